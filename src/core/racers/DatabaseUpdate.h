#pragma once
// The update files of the results server: new, changed and deleted racers, team names and messages for the
// operator, one of which may announce a program upgrade. The exchange extracts a file into the folder
// "db_updates" of the data folder and applies it here; one running key position serves the whole file.

#include <string>

inline constexpr const char* UpdateFolderName = "db_updates";

// A name that stays inside its folder: not empty, no path separator, no "..", no control character.
bool IsPlainFileName(const std::string& name);

// Applies the update file FileName of the update folder to the racer database and the team names, shows
// its messages, and on success records the eight characters of the name from DatePosition (0-based; 18,
// characters 19 to 26, unless the installation's part of the name is longer) as the database date. While a
// long file is read, pending window messages run every few milliseconds.
// An update that fails part-way shows "Unable to update Database" and is not recorded, so that the next
// exchange fetches it again; what it saved until then stays saved. UpgradeFile is set only when the
// operator accepts an announced upgrade. True when the whole file was applied.
bool ApplyDatabaseUpdates(const std::string& FileName, std::string& UpgradeFile, int DatePosition = 18);
