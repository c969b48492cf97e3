#pragma once
// The settings of the installation (global Defaults), kept in the settings file.

#include "core/files/ImportOptions.h"
#include "core/files/TimingData.h"
#include "core/race/Checked.h"
#include "core/race/Race.h"

#include <cstdint>
#include <string>

struct DefaultsType {
    Array1<std::string, 1, 6> RecentRace; // file names, newest first; "" = unused
    PacesetterListType Pacesetter;
    std::string Course1Name;
    std::string Course2Name;
    TimingDataType TimingData;
    FixedText<8> DBDate; // yyyymmdd, "00000000" = none
    int32_t NumInFamilyFriendsTeam = 0;
    int32_t AtLeastNumInFamilyFriendsTeam = 0;
    char AtLeastSexInFamilyFriendsTeam = 0;
    int32_t NumInResortTeam = 0;
    int32_t AtLeastNumInResortTeam = 0;
    char AtLeastSexInResortTeam = 0;
    ImportType ImportOptions;
    int32_t HandicapAccuracy = 0; // 0 two decimals, 1 one, 2 none
    int32_t DefaultPrice = 0;     // cents
    std::string TamselLogo;
    bool operator==(const DefaultsType&) const = default;
};

extern DefaultsType Defaults;

// The settings' default price as the header page shows it ("12.50").
std::string DefaultPriceText();
