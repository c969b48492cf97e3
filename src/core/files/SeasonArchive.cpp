/*
 * Moves the files of past seasons into a backup folder once per season, then archives and empties
 * the list of sent races. ArchiveOldSeason picks the files with BelongsToPastSeason and leaves the
 * list to ArchiveSentRaces, which clears it only when there was nothing to keep or the copy was
 * written.
 */
#include "core/files/SeasonArchive.h"

#include "core/files/AtomicFile.h"
#include "core/files/ProgramIdentity.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <algorithm>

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
    // With a first year of "2015", "DB2014" followed by anything yields "2014" and is moved, while
    // "DB2015" stays. A later year differs too and also counts as past.
    if (startsWith("DB20")) return name.substr(2, 4) != SeasonFirstYear;
    if (startsWith("Teams20")) return name.substr(5, 4) != SeasonFirstYear;
    return false;
}

namespace {

// The list is emptied for the new season, but what it held is kept beside the season's files and the
// operator is told, races not yet sent included.
void ArchiveSentRaces(const std::filesystem::path& backup) {
    const std::string rows = SentRacesText();
    const int unsent = NumberToSend();
    if (!rows.empty()) {
        const std::filesystem::path kept = backup / ArchivedSentRacesName;
        try {
            WriteFileAtomic(kept, rows);
        } catch (const FileWriteError& e) {
            ShowError(std::string("The list of sent races could not be archived; it is kept.\r\r") + e.what());
            // Leaving here skips the clearing below, so the rows stay in memory.
            return;
        }
        const auto races = static_cast<int>(std::count(rows.begin(), rows.end(), '\n'));
        ShowInformation("The list of sent races of the past season was archived in " + kept.string() + ":\r\r" +
                        std::to_string(races) + Plural(" race", races) + ", " + std::to_string(unsent) +
                        " of them still to be sent.\r\rThe list starts empty for the new season.");
    }
    ClearSentRaces();
}

} // namespace

void ArchiveOldSeason() {
    namespace fs = std::filesystem;
    const fs::path backup = DataFile(SeasonBackupFolderName());
    std::error_code error;
    // The folder itself is the mark that the season was archived. When its existence can't be
    // determined, nothing is touched either.
    if (fs::exists(backup, error) || error) return;
    fs::create_directories(backup, error);
    if (error) return;
    // Paths are gathered before the first rename, because changing a folder during its iteration
    // leaves it unspecified which entries are seen.
    std::vector<fs::path> moving;
    for (const fs::directory_entry& entry : fs::directory_iterator(backup.parent_path(), error))
        if (BelongsToPastSeason(entry.path().filename().string())) moving.push_back(entry.path());
    for (const fs::path& from : moving) {
        std::error_code ignored;
        fs::rename(from, backup / from.filename(), ignored);
    }
    ArchiveSentRaces(backup);
}
