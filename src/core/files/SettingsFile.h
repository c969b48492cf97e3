#pragma once
// The settings file "Defaults.VLM" of the data folder: the settings record Defaults and the state of other
// windows that lives beside it (the installation's identity, the serial remote stations, the timing-log port,
// the sent-races list and the remembered series names). One running key position serves the whole file.
//
// Reading never stops at a bad line or element: it is skipped and the rest is read, and a file that did not
// read cleanly is kept beside the new one ("Defaults.VLM.unreadable") before anything replaces it.

#include "core/files/Defaults.h"
#include "core/files/LineCodec.h"
#include "core/files/SentRaces.h"
#include "core/files/SkiArea.h"
#include "core/race/Checked.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* SettingsFileName = "Defaults.VLM";
inline constexpr const char* UnreadableSettingsSuffix = ".unreadable";

struct RemoteStationSetting {
    FixedText<20> Name;
    int32_t Port = 0; // 0 = none
    bool operator==(const RemoteStationSetting&) const = default;
};

// Everything the file holds, gathered in one record.
struct SettingsType {
    DefaultsType Defaults;
    SkiAreaType SkiArea;
    std::string CurrentRace; // written for reference, never read back
    Array1<RemoteStationSetting, 1, 2> Remote;
    int32_t SerialPortForLog = 0;
    SentRacesType SentRaces;
    std::vector<std::string> SeriesNames;
    bool operator==(const SettingsType&) const = default;
};

// Reading the settings opens the ports they name through Installed<RemoteStationPorts> and
// Installed<TimingLogSerialPort>, and hands the timer settings to Installed<TimingDeviceSettings>.

// The factory settings.
void DefaultDefaults(DefaultsType& Defaults);

// The file's records as the program holds them now, and back.
SettingsType CurrentSettings();
void ApplySettings(const SettingsType& settings);

void WriteSettings(DataFileWriter& file, const SettingsType& settings);
// Reads the file's elements into settings, which holds on entry what stays where the file says nothing. False
// when a line did not decode, an element was out of its range or the file ended before its root closed; the
// rest of the file was read all the same.
bool ReadSettings(DataFileReader& file, SettingsType& settings);

// Writes the file from the current state; a failure shows "Unable to Save Defaults File" and leaves the old
// file whole.
void SaveDefaults();
// Reads the file at start-up and applies it, opening the ports it names; without a file, runs the first start.
// False when the operator left on the welcome window: nothing was read or written, and the program ends. Then
// race is a new race.
bool LoadDefaults(RaceType& race);
