#pragma once
// Once per season the files of past seasons leave the data folder for a backup folder of their own.

#include <string>

// "backup_2015_16".
std::string SeasonBackupFolderName();
// Whether a file of the data folder belongs to a past season (or to the program's own earlier files).
bool BelongsToPastSeason(const std::string& name);
// Moves those files into the backup folder and empties the sent-races list (its rows kept in the backup
// folder, and the operator told so), unless the folder exists: then
// the season was archived before and nothing happens. A move that fails leaves that file where it is.
void ArchiveOldSeason();
