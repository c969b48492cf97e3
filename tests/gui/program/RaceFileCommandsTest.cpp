// The File menu's race commands through the real main window, on race files of a temporary data folder.

#include "gui/program/MainWindowFixture.h"

#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/program/RaceFileCommands.h"
#include "gui/program/HeaderPageWidget.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Every test starts from a full race that was saved, cleared and opened again from the data
// folder, so the race in memory and raceFile agree at first. A test then changes Race in memory,
// runs a menu command and reads the file back with InFile to learn what reached the disk.
class RaceFileCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartProgram());
        FillRace(MaxComps);
        Race.HeaderPage.RaceDescription = "Club Race";
        ASSERT_TRUE(SaveRace(Race, DataPath));
        raceFile = install.DataFolderPath() / RaceFileName(Race);
        savedBytes = ReadWholeFile(raceFile);
        // Emptied first, so that the competitor count after Open1 can only come from the file.
        NewRace(Race);
        prompter->File(raceFile.string());
        Trigger("Open1");
        ASSERT_EQ(Race.NumComps, MaxComps);
        EXPECT_TRUE(prompter->Messages.empty()); // from the data folder: no question
        prompter->Clear();
    }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
    // Runs Work on a race of its own; the race on screen is put back afterwards.
    template <typename F> static void Aside(F work) {
        // FillRace and the change functions work on the global Race itself, so a second race is
        // built in its place while this copy waits.
        const auto kept = std::make_unique<RaceType>(Race);
        const RaceHeaderPageType page = Race.HeaderPage;
        // Not NewRace: the program would forget which files hold the race on screen.
        Race.Comps.Fill(CompType{});
        // With 1500 competitors on screen and 40 in the other race, slots 41 to 1500 would
        // otherwise keep competitors and runs of the race on screen.
        Race.Runs.Fill(RunType{});
        Race.NumComps = 0;
        work();
        // Reached whenever work returns, also early through a failed ASSERT, but not after an
        // exception.
        Race = *kept;
        Race.HeaderPage = page;
    }
    // A race of its own, written as the program writes it, in another folder.
    static fs::path WriteOtherRace(const fs::path& folder, const std::string& description, int comps,
                                   const std::function<void()>& change = {}) {
        fs::path file;
        Aside([&] {
            FillRace(comps);
            if (change) change();
            // Set before the file name is made, because RaceFileName builds it from the race, and
            // after change, so that change cannot override it.
            Race.HeaderPage.RaceDescription = description;
            fs::create_directories(folder);
            file = folder / RaceFileName(Race);
            WriteWholeFile(file, RaceFileBytes(Race));
        });
        return file;
    }
    // The first competitor's last name and the count of competitors of a race file.
    static std::string InFile(const fs::path& file) {
        std::string seen;
        Aside([&] {
            // A file that does not load leaves seen empty, so a comparison with a text such as
            // Onscreen/1500 fails.
            if (LoadRace(Race, file.string(), 2))
                seen = Race.Comps[1].LastName.str() + "/" + std::to_string(Race.NumComps);
        });
        return seen;
    }
    std::vector<std::string> Texts() { return prompter->Texts(); }

    fs::path raceFile;
    // The complete contents of raceFile after the first save, from which a test can cut a damaged
    // file.
    std::string savedBytes;
    TempFolder elsewhere;
};

TEST_F(RaceFileCommandsTest, OpeningFromAnotherFolderAsksOnceAndSavesIntoTheDataFolderAfterwards) {
    const fs::path other = WriteOtherRace(elsewhere.Path(), "Night Race", 40);
    // Changed in memory only: raceFile can hold this name later only if Open1 saved the race
    // first.
    Race.Comps[1].LastName = "Onscreen";
    prompter->File(other.string());
    prompter->Answer(MsgAnswer::OK);
    Trigger("Open1");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_NE(prompter->Messages[0].Text.find("You are opening a file from a folder other than the Velmora working"),
              std::string::npos);
    EXPECT_EQ(Race.NumComps, 40);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Night Race");
    // The race that was on screen was saved before it was replaced.
    EXPECT_EQ(InFile(raceFile), "Onscreen/1500");
    // The open race came from elsewhere, yet its next save goes to the data folder under the same
    // file name.
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_TRUE(fs::exists(install.DataFolderPath() / other.filename()));
}

TEST_F(RaceFileCommandsTest, AFileOfTheSameNameInTheDataFolderIsAskedAboutTooAndCancelKeepsTheRace) {
    const fs::path other = elsewhere / raceFile.filename().string();
    fs::copy_file(raceFile, other);
    prompter->File(other.string());
    // Two questions are expected in this order: OK accepts the other folder, then Cancel turns
    // down the caution about the equal name.
    prompter->Answer(MsgAnswer::OK);
    prompter->Answer(MsgAnswer::Cancel);
    // The copy was made before this edit, so loading it would bring the old name back.
    Race.Comps[1].LastName = "Onscreen";
    Trigger("Open1");
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[1].Text.substr(0, 20), "****    CAUTION    *");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Onscreen");
}

TEST_F(RaceFileCommandsTest, CancellingTheDialogLeavesTheRace) {
    Race.Comps[1].LastName = "Onscreen";
    prompter->File(ScriptedPrompter::Cancelled);
    Trigger("Fromspecify1");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Onscreen");
    EXPECT_EQ(Race.NumComps, MaxComps);
    // Shows that the dialog really came up; without this the test would also pass if the action
    // did nothing.
    EXPECT_EQ(prompter->InputPrompts, std::vector<std::string>{"open|Open Velmora File (Race)"});
}

TEST_F(RaceFileCommandsTest, AFileThatDoesNotReadLeavesTheRaceInMemoryAsItWas) {
    const fs::path broken = install.DataFolderPath() / "VLM 037 01_01_2020 Broken.race";
    // Half of a real race file starts out readable and then breaks off, so a load that filled Race
    // as it went would leave traces before it failed.
    WriteWholeFile(broken, savedBytes.substr(0, savedBytes.size() / 2));
    Race.Comps[7].LastName = "Onscreen";
    const auto before = std::make_unique<RaceType>(Race);
    prompter->File(broken.string());
    Trigger("Open1");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to Read Race File\r\r" + broken.string()});
    EXPECT_TRUE(Race == *before);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Club Race");
}

TEST_F(RaceFileCommandsTest, NewSavesTheRaceAndShowsTheHeaderPage) {
    Race.Comps[1].LastName = "Changed";
    Trigger("New1");
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(InFile(raceFile), "Changed/1500"); // the change was saved first
    EXPECT_EQ(Find<QAction>("New1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(RaceFileCommandsTest, NewAndOpenAndCopyAreRefusedWhileTiming) {
    TimingScreens.SingleCourseShowing = true;
    for (const char* command : {"New1", "Open1", "CopyCompetitorsfromAnotherRace1"}) {
        prompter->Clear();
        Trigger(command);
        EXPECT_EQ(Texts(), std::vector<std::string>{TimingRefusalMessage}) << command;
        EXPECT_EQ(Race.NumComps, MaxComps);
    }
    // TimingScreens is shared with the program and not part of the fixture. The loop has only
    // EXPECT checks, so a failed one does not skip this reset.
    TimingScreens.SingleCourseShowing = false;
}

TEST_F(RaceFileCommandsTest, ARaceThatCannotBeSavedIsNotReplacedWithoutTheQuestion) {
    const fs::path other = WriteOtherRace(install.DataFolderPath(), "Night Race", 40);
    // The race file cannot be replaced: its name is taken by a folder.
    fs::remove(raceFile);
    // The entry inside keeps the folder from being removed or replaced the way an empty one could
    // be.
    fs::create_directories(raceFile / "blocked");
    prompter->File(other.string());
    Trigger("Open1"); // unable to save: Retry/Cancel is answered Cancel
    EXPECT_EQ(Race.NumComps, MaxComps);
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Buttons, MsgButtons::RetryCancel);

    prompter->Clear();
    // New has to save first as well, so the same blocked name stops it and the race stays.
    Trigger("New1");
    EXPECT_EQ(Race.NumComps, MaxComps);
    fs::remove_all(raceFile);
}

TEST_F(RaceFileCommandsTest, CopyingCompetitorsGivesANewRaceWithoutRunsAndWithoutABibTwice) {
    // The file holds bib 5 twice.
    const fs::path other = WriteOtherRace(elsewhere.Path(), "Night Race", 40, [] { Race.Comps[9].Bib = "5"; });
    Race.Comps[1].LastName = "Onscreen";
    prompter->File(other.string());
    Trigger("CopyCompetitorsfromAnotherRace1");
    ASSERT_EQ(Race.NumComps, 40);
    int runs = 0, fives = 0;
    for (int i = 1; i <= Race.NumComps; ++i) {
        runs += TotalRuns(Race, Race.Comps[i]);
        fives += Race.Comps[i].Bib.str() == "5";
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(fives, 1);
    // Slot 9 was given the repeated bib, so it loses it but remains among the 40 competitors.
    EXPECT_EQ(Race.Comps[9].Bib.str(), "");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_NE(prompter->Messages[0].Text.find("copied without a bib"), std::string::npos);
    // The race on screen before stays in its file.
    EXPECT_EQ(InFile(raceFile), "Onscreen/1500");
}

TEST_F(RaceFileCommandsTest, CopyToAFolderKeepsTheRacesOwnName) {
    // Only the folder of the chosen path counts: copy.race is not created, and the copy gets the
    // file name of the race.
    prompter->File((elsewhere / "copy.race").string());
    Trigger("Tospecify1");
    EXPECT_FALSE(fs::exists(elsewhere / "copy.race"));
    EXPECT_EQ(InFile(elsewhere / raceFile.filename().string()), InFile(raceFile));
    // Two files that do not load would compare equal as empty strings; the count proves that real
    // contents were compared.
    EXPECT_EQ(InFile(raceFile).substr(InFile(raceFile).find('/')), "/1500");
    EXPECT_EQ(prompter->InputPrompts, std::vector<std::string>{"save|Save File To (Race)"});
}

TEST_F(RaceFileCommandsTest, SaveAsExplainsHowTheNameIsMade) {
    Trigger("SaveAs1");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text.substr(0, 9), "Save As\r\r");
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
}

} // namespace
