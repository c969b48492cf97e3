#include "core/files/SeasonArchive.h"

#include "core/files/ProgramIdentity.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"

#include <filesystem>
#include <system_error>
#include <vector>

std::string SeasonBackupFolderName() {
    return std::string("backup_") + SeasonFirstYear + "_" + SeasonSecondYear;
}

bool BelongsToPastSeason(const std::string& name) {
    auto startsWith = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    // Characters 3..6 of a racer database and 6..9 of a team-names file hold the season's first year.
    if (startsWith("Velmora")) return true;
    if (startsWith("DB20")) return name.substr(2, 4) != SeasonFirstYear;
    if (startsWith("Teams20")) return name.substr(5, 4) != SeasonFirstYear;
    return false;
}

void ArchiveOldSeason() {
    namespace fs = std::filesystem;
    const fs::path backup = DataFile(SeasonBackupFolderName());
    std::error_code error;
    if (fs::exists(backup, error) || error) return;
    fs::create_directories(backup, error);
    if (error) return;
    std::vector<fs::path> moving;
    for (const fs::directory_entry& entry : fs::directory_iterator(backup.parent_path(), error))
        if (BelongsToPastSeason(entry.path().filename().string())) moving.push_back(entry.path());
    for (const fs::path& from : moving) {
        std::error_code ignored;
        fs::rename(from, backup / from.filename(), ignored);
    }
    ClearSentRaces();
}
