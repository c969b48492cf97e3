#pragma once
// The names of the files exchanged with the results server, and the choice of the update to fetch.

#include <cstdint>
#include <string>
#include <vector>

// The product's site as the exchange's captions and messages name it.
inline constexpr const char* ResultsSiteName = "Velmora.com";

// The installation's part of every name: the ski-area number with at least three digits, then the system
// number. A ski-area number of four digits or more makes this longer; the update names are told apart by
// their whole length (UpdateNameFor), so such an area never takes another area's files.
std::string InstallationCode(int32_t SkiAreaNumber, int32_t SystemNumber);

std::string ConnectMarkerName(const std::string& code);
// Blanks become "_".
std::string RaceUploadName(const std::string& RaceFile);
// The upload name with its last four characters replaced by "done".
std::string RaceMarkerName(const std::string& UploadName);
std::string DBMarkerName(const std::string& code, const std::string& DBDate);

inline constexpr const char* CompleteUpdateName = "update0000.zip";

// An incremental update of this installation: "update" + code + an eight-character number + the
// eight-digit date + ".zip".
struct UpdateName {
    std::string Name;
    int64_t Number = -1;
    std::string Date;
};
bool UpdateNameFor(const std::string& name, const std::string& code, UpdateName& update);

// Where the update's date starts in its name (the database date of the settings comes from there).
int UpdateDatePosition(const std::string& code);

// The update to fetch from a listing: with CompleteUpdate the complete update when listed, otherwise the
// incremental update of this installation with the greatest number (then the latest date; then the one
// listed last). Names that are not plain file names are never chosen. "" when none.
std::string ChooseUpdate(const std::vector<std::string>& listing, const std::string& code, bool CompleteUpdate);

// "m/d/yy h:nn am/pm": month and day without leading zeros, the year in two digits, the hour 1 to 12.
std::string SentDateText(int32_t Date, int32_t TimeOfDayMs);
