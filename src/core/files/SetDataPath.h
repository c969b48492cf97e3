#pragma once
// Where the program's files live, and the first steps of start-up. The data folder is a registry value of the
// current user ("Data Folder", default "<my documents>\Velmora\"); a second, read-only value ("Path") can point
// the program elsewhere. Folder values may use "\" or "/" as separators; DataFolder and DataPath hold the native
// form with one trailing separator, and files are reached through DataFile, never by appending to the text.

#include "core/race/Checked.h"

#include <filesystem>
#include <string>

struct DefaultsType;
struct RemoteRegistrationType;

inline constexpr const char* DataFolderValueName = "Data Folder";
inline constexpr const char* PathValueName = "Path";
inline constexpr const char* DefaultDataFolderValue = "<my documents>\\Velmora\\";
inline constexpr const char* MyDocumentsPlaceholder = "<my documents>";

// The user's documents folder, without a trailing separator.
extern std::string MyDocumentsPath;
// The folder of the race files, the settings file, the team-names file and the racer database.
extern std::string DataPath;
// The default data folder, always ending with a backslash.
extern std::string DataFolder;
// MyDocumentsPath comes from the installed DocumentsFolder (core/seams/DocumentsFolder.h).

// MyDocumentsPath and DataFolder. Throws std::runtime_error("Could not determine My Documents path").
void InitDataFolder();
// Folder := the "Data Folder" value with its placeholder expanded; true when that is not empty. An unreadable
// registry shows "Error reading from registry".
bool ReadDataFolder(std::string& Folder);
// Writes Folder (placeholder kept) as "Data Folder" and creates the expanded folder when it is missing.
void WriteDataFolder(const std::string& Folder);
std::string ExpandMyDocuments(const std::string& S);
// Creates the folder when it is missing.
void CreateFolder(const std::string& folder);

// FileName first in the list; an older entry of the same name goes.
void UpdateRecentFiles(Array1<std::string, 1, 6>& RecentFiles, const std::string& FileName);
std::string CourseName(const DefaultsType& Defaults, int Course);
void InitRemoteSlot(RemoteRegistrationType& Slot, int Num);

// A folder value in native form with exactly one trailing separator ("" stays "").
std::string NativeFolder(const std::string& folder);
// A file of the data folder.
std::filesystem::path DataFile(const std::string& name);
