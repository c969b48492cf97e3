/*
 * Finds the default data folder at start-up and gives the small helpers that turn folder texts
 * into usable paths. InitDataFolder has to run first, since it sets MyDocumentsPath, which
 * ExpandMyDocuments puts in place of the placeholder and WriteDataFolder needs before it creates a
 * folder. The registry keeps the placeholder text, while DataFolder holds the expanded native
 * form.
 */
#include "core/files/SetDataPath.h"

#include "core/files/Defaults.h"
#include "core/files/RemoteStations.h"
#include "core/files/SettingsFile.h"
#include "core/files/TimingDeviceSettings.h"
#include "core/race/Random.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/DocumentsFolder.h"
#include "core/seams/Prompter.h"
#include "core/seams/RegistryStore.h"

#include <stdexcept>
#include <system_error>

std::string MyDocumentsPath;
std::string DataPath;
std::string DataFolder;

void CreateFolder(const std::string& folder) {
    if (folder.empty()) return;
    // A folder that cannot be created shows when the first file in it is written.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder), ignored);
}

namespace {

std::string StripTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

} // namespace

std::string NativeFolder(const std::string& folder) {
    if (folder.empty()) return folder;
    std::string native = folder;
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    for (char& c : native)
        if (c == '\\' || c == '/') c = separator;
    // Doubled separators collapse at the end only: where the separator is a backslash, "C:/Race//"
    // becomes "C:\Race\".
    while (native.size() > 1 && native.back() == separator && native[native.size() - 2] == separator)
        native.pop_back();
    if (native.back() != separator) native += separator;
    return native;
}

// While DataPath is empty the result is the bare name, relative to the current directory.
std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(DataPath) / name;
}

std::string ExpandMyDocuments(const std::string& S) {
    std::string out = S;
    std::size_t at = out.find(MyDocumentsPlaceholder);
    // Only the first placeholder is replaced; the inserted path has no trailing separator, so the
    // value must supply its own.
    if (at != std::string::npos) out.replace(at, std::string(MyDocumentsPlaceholder).size(), MyDocumentsPath);
    return out;
}

bool ReadDataFolder(std::string& Folder) {
    std::string value;
    if (!Registry().ReadString(DataFolderValueName, value)) {
        ShowError("Error reading from registry");
        return false;
    }
    Folder = ExpandMyDocuments(value);
    return !Folder.empty();
}

void WriteDataFolder(const std::string& Folder) {
    if (!Registry().WriteString(DataFolderValueName, Folder)) {
        ShowError("Error writing to registry");
        return;
    }
    // With MyDocumentsPath empty, the default value would expand to a folder at the root, so none
    // is created.
    if (!MyDocumentsPath.empty()) CreateFolder(NativeFolder(ExpandMyDocuments(Folder)));
}

void InitDataFolder() {
    DataFolder.clear();
    // Set before ReadDataFolder and WriteDataFolder, which both expand with it.
    MyDocumentsPath = StripTrailingSeparators(Installed<DocumentsFolder>::Get().DocumentsFolderPath());
    if (MyDocumentsPath.empty()) throw std::runtime_error("Could not determine My Documents path");
    std::string folder;
    if (!ReadDataFolder(folder)) {
        WriteDataFolder(DefaultDataFolderValue);
        folder = ExpandMyDocuments(DefaultDataFolderValue);
    }
    DataFolder = NativeFolder(folder);
}

// With A, B, C stored, passing B gives B, A, C; a new name in a full list pushes the sixth out.
void UpdateRecentFiles(Array1<std::string, 1, 6>& RecentFiles, const std::string& FileName) {
    if (RecentFiles[1] == FileName) return;
    Array1<std::string, 1, 6> list;
    list[1] = FileName;
    int next = 2;
    for (const auto& entry : RecentFiles)
        if (entry != FileName && next <= 6) list[next++] = entry;
    RecentFiles = list;
}

std::string CourseName(const DefaultsType& defaults, int Course) {
    // Any number but 2 counts as course 1.
    return Course == 2 ? defaults.Course2Name : defaults.Course1Name;
}

void InitRemoteSlot(RemoteRegistrationType& Slot, int Num) {
    Slot.Port = 0;
    Slot.Name = "Remote #" + std::to_string(Num);
    Slot.LastContact = SystemClock().MonotonicMs();
    Slot.RxBuffer.clear();
}
