/*
 * Carries out the File menu's race commands. Those that replace the race first refuse while timing
 * is on, then save the race on screen, and touch it only once its replacement is certain to be
 * wanted. Open and Copy Competitors share ReplaceRaceFromFile and differ in the mode they pass to
 * the reader. Functions return false when the operator cancels or a step fails, and true once the
 * race was replaced.
 */
#include "core/program/RaceFileCommands.h"
#include "core/program/NewRace.h"

#include "core/files/LineCodec.h"
#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/ProgramUnits.h"
#include "core/seams/Prompter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

inline constexpr const char* NotSavedQuestion =
    "The race on screen could not be saved.\r\rRetry to save it again, or Cancel to keep it on screen.";
inline constexpr const char* OtherRaceQuestion =
    "The race on screen is not saved: a race file of its name holds another race.\r\rReplace it on screen "
    "without saving it?\r\r(No keeps it: change the Race Description or Race Date, and the race is saved under "
    "its new name.)";

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Compares the folders themselves, so two spellings or a link to the same folder match. When
    // that fails, for instance because a folder does not exist, the cleaned-up paths are compared
    // instead.
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

FileChoice RaceFileChoice(const std::string& title) {
    FileChoice choice;
    choice.Title = title;
    choice.Folder = DataPath;
    choice.Filter = RaceFileFilter;
    choice.DefaultExt = "race";
    return choice;
}

std::optional<std::string> ReadBytes(const std::string& fileName) {
    // Binary mode keeps line ends and control bytes as they are in the file. An empty file gives
    // an empty string, while nullopt is kept for a file that can't be opened or read.
    std::ifstream in(fs::path(fileName), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Saves the race in memory, then reads the file; the race is replaced only when the whole file reads.
bool ReplaceRaceFromFile(RaceType& race, const std::string& fileName, int mode) {
    // Saved before the file is read: if the operator picks the file of the race on screen, the
    // bytes read already include this save.
    if (!SaveBeforeReplacing(race)) return false;
    std::optional<std::string> bytes = ReadBytes(fileName);
    // The trial read works on the bytes in memory and comes before NewRace, so an unreadable file
    // leaves the race on screen untouched. The same bytes are loaded below, even if the file
    // changes meanwhile.
    if (!bytes || !RaceFileReads(*bytes, mode)) {
        ShowError("Unable to Read Race File\r\r" + fileName);
        return false;
    }
    NewRace(race);
    if (!LoadRaceBytes(race, *bytes, fileName, mode)) return false;
    RaceReplaced(race);
    return true;
}

// A bib held by an earlier competitor is emptied, so that timing never finds two competitors for one bib.
void EmptyRepeatedBibs(RaceType& race, const std::string& fileName) {
    std::unordered_set<std::string> held;
    std::string repeated;
    for (int i = 1; i <= race.NumComps; ++i) {
        CompType& c = race.Comps[i];
        // Blank bibs may repeat. Others are compared in upper case and the first holder keeps his:
        // with "12a", "" and "12A" only the third competitor loses the bib.
        if (c.Bib.str().empty() || held.insert(UpperCase(c.Bib)).second) continue;
        // The text is gathered before the bib is cleared, as the warning has to name it.
        repeated += "\rBib " + c.Bib.str() + ", " + CompDisplayName(c);
        c.Bib = "";
    }
    if (!repeated.empty())
        ShowWarning("Bibs held twice in " + fileName + "\r\rThese competitors were copied without a bib:\r" + repeated);
}

} // namespace

bool SaveBeforeReplacing(RaceType& race) {
    for (;;) {
        switch (SaveRaceOutcome(race, DataPath)) {
        case RaceSaveOutcome::Saved:
            return true;
        case RaceSaveOutcome::KeptOtherRace:
            // Yes returns true although nothing was saved: the result says that the race may be
            // replaced, not that it is on disk.
            return ConfirmYesNo(OtherRaceQuestion);
        case RaceSaveOutcome::Failed:
            if (Prompt().Message(MsgKind::Error, NotSavedQuestion, MsgButtons::RetryCancel) != MsgAnswer::Retry)
                return false;
        }
    }
}

bool New1Click(RaceType& race) {
    if (CheckIfTiming()) return false;
    if (!SaveBeforeReplacing(race)) return false;
    NewRace(race);
    // NewRace leaves the caption alone, so it is set here; when a file is opened RaceReplaced does
    // it.
    SetCaption();
    return true;
}

bool Open1Click(RaceType& race) {
    if (CheckIfTiming()) return false;
    // Lives until the function returns, and so spans the dialogs, the save and the load.
    LiveResultsPause pause;
    std::string fileName;
    if (!Prompt().OpenFileName(RaceFileChoice("Open Velmora File (Race)"), fileName)) return false;
    const fs::path chosen(fileName);
    if (!SameFolder(chosen.parent_path(), fs::path(NativeFolder(DataPath)))) {
        if (!ConfirmOKCancel(fileName + "\r\r" +
                             "You are opening a file from a folder other than the Velmora working folder." + "\r\r" +
                             "PLEASE NOTE that once opened and as you work with the file it will be saved" + "\r" +
                             "to the working folder and not to the location it was opened." + "\r\r" +
                             "(Velmora working folder : " + DataPath + ")" + "\r\r" + "Continue?"))
            return false;
        std::error_code error;
        // Only the file name counts, since the opened race will be saved into the working folder.
        // An error during the look-up counts as no such file, and the caution is then not shown.
        if (fs::exists(DataFile(chosen.filename().string()), error) &&
            !ConfirmOKCancel("****    CAUTION    ****    CAUTION    ****    CAUTION    ****\r\r" + fileName + "\r\r" +
                             "A file already exists with this name in the Velmora working folder!!!" + "\r\r" +
                             "There is a risk of overwriting newer data." + "\r\r" + "Continue?"))
            return false;
    }
    return ReplaceRaceFromFile(race, fileName, 1);
}

void SaveAs1Click() {
    ShowInformation("Save As\r\rThis software bases the file name on the 'Race Description'\rin the 'Race "
                    "Header/Pacesetters' tab. To save the race with\ra different name, just change the Race "
                    "Description.");
}

void Tospecify1Click(RaceType& race) {
    FileChoice choice = RaceFileChoice("Save File To (Race)");
    choice.FileName = RaceFileName(race);
    choice.Filter = "Velmora Race File|" + RaceFileName(race);
    std::string fileName;
    // Cancel returns before either save, so nothing is written.
    if (!Prompt().SaveFileName(choice, fileName)) return;
    // The copy keeps the race's own name: only the folder of the choice counts. A failed save into the data
    // folder still leaves the copy to be written.
    SaveRace(race, DataPath);
    SaveRace(race, fs::path(fileName).parent_path().string());
}

bool CopyCompetitorsfromAnotherRace1Click(RaceType& race) {
    if (CheckIfTiming()) return false;
    std::string fileName;
    if (!Prompt().OpenFileName(RaceFileChoice("Copy Competitors from Velmora File (Race)"), fileName)) return false;
    // The bibs are checked only after the load, on the race in memory; the file that was copied
    // from is not changed.
    if (!ReplaceRaceFromFile(race, fileName, 2)) return false;
    EmptyRepeatedBibs(race, fileName);
    return true;
}
