/*
 * Runs the program's start-up and shut-down as lists of named steps and checks their order, their
 * effects and how they stop. RunSteps carries out the steps one after another; a step that returns
 * false ends the sequence, while one that throws is reported and the next step follows. Start-up
 * runs on a temporary installation with a scripted operator, a test clock and a window that only
 * records calls. A start-up that cannot go on sets CloseWanted and still runs to its end, so the
 * result of RunSteps alone does not tell whether the program stays open. The tests share globals
 * such as Race, SkiArea and DataPath, which start-up fills.
 */
#include "core/program/ProgramLifecycle.h"
#include "support/ManualClock.h"
#include "support/ScriptedFirstRun.h"

#include "core/files/RaceFile.h"
#include "core/files/SeasonArchive.h"
#include "core/files/SetDataPath.h"
#include "core/files/ZipLookup.h"
#include "core/seams/Clock.h"
#include "core/seams/FirstRun.h"
#include "core/timing/ComPortLists.h"
#include "support/ScriptedPrompter.h"

#include "support/Installation.h"
#include "support/RecordingSettingsTargets.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what the start-up asked of the main window, in order.
class RecordingWindow : public MainWindowSeam {
public:
    void ResetRaceDatePicker() override { Calls.push_back("date"); }
    void ShowSplash(const std::string& text) override { Calls.push_back("splash:" + text); }
    void CloseSplash() override { Calls.push_back("close splash"); }
    void SetupCompGrid() override { Calls.push_back("grid"); }
    void ShowSettingsOnHeaderPage() override { Calls.push_back("settings"); }
    void SetCaption() override { Calls.push_back("caption"); }
    void ShowHeaderPage() override { Calls.push_back("header"); }
    void StartMainTimers() override { Calls.push_back("timers"); }
    // Panel number and text go into one entry, so a single comparison covers both.
    void SetStatusPanel(int panel, const std::string& text) override {
        Calls.push_back("panel" + std::to_string(panel) + ":" + text);
    }
    void ShowSkiAreaWindow() override { Calls.push_back("ski area"); }
    void CloseMainWindow() override { Calls.push_back("close"); }
    // One list for all methods, so that the order between different calls can be checked too.
    std::vector<std::string> Calls;
};

std::vector<std::string> Names(const std::vector<LifecycleStep>& steps) {
    std::vector<std::string> names;
    for (const LifecycleStep& s : steps)
        names.push_back(s.Name);
    return names;
}

TEST(ProgramLifecycle, StartupStepsInTheirOrder) {
    // The steps are only built here, not run; the window is needed because some of them act on it.
    RecordingWindow window;
    // ClearCloseWanted has to stay ahead of the steps that may ask for the end, such as a start
    // without a documents folder, or it would wipe out their request. ShowSplash and CloseSplash
    // enclose the loading, and the main timers start only after the splash has gone.
    const std::vector<std::string> expected = {"ClearCloseWanted",
                                               "InitDataFolder",
                                               "ClearLiveResultsBusyFlags",
                                               "ProgramStartup",
                                               "ArchiveOldSeason",
                                               "FillComPortLists",
                                               "ClearSerialPortForLog",
                                               "ResetRaceDatePicker",
                                               "ShowSplash",
                                               "SetupCompGrid",
                                               "LoadTimingSettings",
                                               "ShowSettingsOnHeaderPage",
                                               "SetCaption",
                                               "RestartAutosave",
                                               "SetZipCodeFolder",
                                               "ShowHeaderPage",
                                               "OpenDatabase",
                                               "SetRaceLoadedTime",
                                               "CloseSplash",
                                               "StartMainTimers",
                                               "StartRemoteStatusTimer",
                                               "InitializeTimingDevices",
                                               "SetImportFolder",
                                               "ShowMakerLine",
                                               "AskForSkiArea",
                                               "ClearLastFindText",
                                               "ResetLiveResultsChangeCheck",
                                               "StartLiveResultsTimers"};
    EXPECT_EQ(Names(StartupSteps(window)), expected);
}

// A start-up with the real data routines on a documents folder of the test's own.
class StartupTest : public ::testing::Test {
protected:
    // The identity the scripted operator gives on a first start. Tests with a prepared data folder
    // do not get to see it.
    void SetUp() override { firstRun.Chosen = {"North Bowl", 812, "2"}; }
    bool Start() { return RunSteps(StartupSteps(window)); }
    bool InDataFolder(const char* name) const { return std::filesystem::exists(install.DataFolderPath() / name); }

    ScopedClock clock;
    ScopedPrompter prompter;
    Installation install;
    ScriptedFirstRun firstRun;
    // Declared after firstRun because it refers to it: members are destroyed in reverse order, so
    // the installation ends before the object does.
    ScopedInstall<FirstRunWindows> firstRunInstall{firstRun};
    RecordingWindow window;
};

TEST_F(StartupTest, TheFirstStartMakesTheDataFolderAsksForTheIdentityAndOpensAnEmptyRace) {
    // Set to zero so that the later comparison with the clock shows that start-up itself set the
    // time.
    TimeSaved = 0;
    EXPECT_TRUE(Start());
    EXPECT_EQ(firstRun.WelcomeShown, 1);
    EXPECT_EQ(firstRun.SkiAreaShown, 1);
    EXPECT_EQ(DataPath, NativeFolder(install.DataFolderPath().string()));
    EXPECT_EQ(ZipPath, DataPath);
    EXPECT_TRUE(InDataFolder("Defaults.VLM"));
    EXPECT_TRUE(InDataFolder("DB2015.dat"));
    EXPECT_TRUE(InDataFolder("backup_2015_16"));
    EXPECT_TRUE(DatabaseIsOpen());
    EXPECT_EQ(SkiArea, (SkiAreaType{"North Bowl", 812, "2"}));
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Daily Velmora");
    EXPECT_EQ(ComPortChoices(), (std::vector<std::string>{"none", "1", "4"}));
    EXPECT_FALSE(CloseWanted);
    // The test never moves the clock, so both times must equal its reading exactly.
    EXPECT_EQ(TimeSaved, clock.Monotonic);
    EXPECT_EQ(RaceLoadedTime, clock.Monotonic);
    // Only steps that reach the window appear here, which is why the list is much shorter than the
    // list of steps. "ski area" is missing because the first-run window has already supplied a
    // name and number.
    const std::vector<std::string> expected = {
        "date",   "splash:Loading Teams - Please Wait . . .", "grid", "settings", "caption", "header", "close splash",
        "timers", "panel0:     Velmora by: Halvexa"};
    EXPECT_EQ(window.Calls, expected);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(StartupTest, AnExistingDataFolderStartsWithoutTheFirstRunWindows) {
    // With the folder and an identity in place, the name from the file must win over the scripted
    // "North Bowl".
    install.PrepareDataFolder({"Alpine Test Area", 37, "3"});
    EXPECT_TRUE(Start());
    EXPECT_EQ(firstRun.WelcomeShown, 0);
    EXPECT_EQ(SkiArea, (SkiAreaType{"Alpine Test Area", 37, "3"}));
    EXPECT_TRUE(DatabaseIsOpen());
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(StartupTest, WithoutASkiAreaTheStartUpAsksForOne) {
    install.PrepareDataFolder({"", 0, "1"});
    EXPECT_TRUE(Start());
    ASSERT_EQ(prompter->Texts(), (std::vector<std::string>{"A Ski Area Name and Number must be selected!"}));
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
    // The message comes with the window for choosing a ski area, and opening it is the last thing
    // start-up asks of the main window.
    EXPECT_EQ(window.Calls.back(), "ski area");
}

TEST_F(StartupTest, ExitOnTheWelcomeWindowWritesNothingAndEndsAtTheNextTick) {
    firstRun.Welcome = FirstRunWindows::WelcomeAnswer::Exit;
    // Exit does not stop the sequence: RunSteps still returns true, and the wish to end is carried
    // by CloseWanted. The steps that follow must therefore leave the disk alone by themselves.
    EXPECT_TRUE(Start());
    EXPECT_TRUE(CloseWanted);
    EXPECT_EQ(firstRun.SkiAreaShown, 0);
    EXPECT_FALSE(InDataFolder("Defaults.VLM"));
    EXPECT_FALSE(InDataFolder("DB2015.dat"));
    EXPECT_FALSE(DatabaseIsOpen());
    // The splash goes and the clock timer starts, so that its first tick can end the program.
    EXPECT_EQ(window.Calls.back(), "timers");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(StartupTest, WithoutADocumentsFolderTheProgramSaysSoAndEnds) {
    // Leaves the documents folder unknown for the rest of this test, in place of the one the
    // fixture provides.
    ScopedDocumentsFolder unknown;
    EXPECT_TRUE(Start());
    EXPECT_TRUE(CloseWanted);
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{"Could not determine My Documents path"}));
    EXPECT_EQ(firstRun.WelcomeShown, 0);
    EXPECT_FALSE(DatabaseIsOpen());
}

TEST_F(StartupTest, TheShutDownClosesTheDatabase) {
    install.PrepareDataFolder();
    Start();
    ASSERT_TRUE(DatabaseIsOpen());
    EXPECT_TRUE(RunSteps(ShutdownSteps()));
    EXPECT_FALSE(DatabaseIsOpen());
}

TEST_F(StartupTest, ExitSavesTheRaceBeforeItAsksTheWindowToClose) {
    install.PrepareDataFolder();
    Start();
    Race.HeaderPage.Weather = "Sunny";
    // What the close finds on disk: the save comes first, so a refused close has saved all the same.
    struct ClosingWindow : RecordingWindow {
        // The file is looked for at the moment of the call. A check after ExitCommand could not
        // tell a save before the close from one after it.
        void CloseMainWindow() override { SavedWhenClosed = std::filesystem::exists(DataFile(RaceFileName(Race))); }
        bool SavedWhenClosed = false;
    } closing;
    ExitCommand(closing);
    EXPECT_TRUE(closing.SavedWhenClosed);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(StartupTest, AShutDownOverAFileOfAnotherRaceAsksOnceAndMayEndWithoutSaving) {
    install.PrepareDataFolder();
    Start();
    Race.HeaderPage.Weather = "Sunny";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    // The file stays on disk, but the program no longer counts it as its own. Saving the same race
    // then meets a file that seems to belong to another race and has to ask.
    ForgetRaceFiles();
    prompter->Answer(MsgAnswer::No); // keep the other race
    prompter->Answer(MsgAnswer::No); // stay
    EXPECT_FALSE(RunSteps(ShutdownSteps()));
    ASSERT_EQ(prompter->Texts().size(), 2u);
    EXPECT_EQ(prompter->Texts()[1], ExitWithoutSavingQuestion);
    // The refusal stops the sequence at SaveRace, and CloseDatabase comes after it, so the
    // operator can go on working with an open database.
    EXPECT_TRUE(DatabaseIsOpen());

    prompter->Clear();
    // The answers in order: do not overwrite the other race, do exit without saving, and confirm
    // the loss. Only all three together let the shut-down go on.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::OK})
        prompter->Answer(answer);
    EXPECT_TRUE(RunSteps(ShutdownSteps()));
    ASSERT_EQ(prompter->Texts().size(), 3u);
    EXPECT_EQ(prompter->Texts()[2], UnsavedRaceConfirmation());
    EXPECT_EQ(prompter->Messages[2].Buttons, MsgButtons::OKCancel);
    EXPECT_FALSE(DatabaseIsOpen());
}

TEST_F(StartupTest, TheRemoteStationStepsReachTheirUnit) {
    install.PrepareDataFolder();
    // Has to be in place before the start, because the first recorded step belongs to start-up.
    ScopedSettingsTargets units;
    Start();
    EXPECT_EQ(units->Steps, std::vector<std::string>{"StartRemoteStatusTimer"});
    // Emptied so that the next comparison holds the steps of the shut-down alone.
    units->Steps.clear();
    EXPECT_TRUE(RunSteps(ShutdownSteps()));
    EXPECT_EQ(units->Steps, std::vector<std::string>{"CloseRemotePorts"});
}

TEST(ProgramLifecycle, ShutdownStepsInTheirOrder) {
    // SaveRace stands before CloseDatabase so that a refused save can still end the shut-down with
    // the database open. The timer ports are closed last.
    const std::vector<std::string> expected = {"CloseRemotePorts", "SaveRace", "CloseDatabase", "StartUpgradeProgram",
                                               "CloseTimerPorts"};
    EXPECT_EQ(Names(ShutdownSteps()), expected);
}

TEST(ProgramLifecycle, AFailingStepIsReportedAndTheSequenceGoesOnUnlessAStepStopsIt) {
    ScopedPrompter prompter;
    std::vector<int> ran;
    std::vector<LifecycleStep> steps = {{"one",
                                         [&] {
                                             // Noted before the throw, so the list shows that the
                                             // failing step did begin.
                                             ran.push_back(1);
                                             throw std::runtime_error("Unable to open file DB2015.dat");
                                             // Never reached, but it gives the lambda its bool
                                             // return type, which a body with only a throw would
                                             // not have.
                                             return true;
                                         }},
                                        {"nothing", nullptr},
                                        {"two",
                                         [&] {
                                             ran.push_back(2);
                                             return true;
                                         }},
                                        {"stop",
                                         [&] {
                                             ran.push_back(3);
                                             // False is the only way to stop the sequence here:
                                             // the exception in "one" and the missing action in
                                             // "nothing" both let it go on.
                                             return false;
                                         }},
                                        {"never", [&] {
                                             ran.push_back(4);
                                             return true;
                                         }}};
    EXPECT_FALSE(RunSteps(steps));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // Only the exception leads to a message. A step without an action is passed over silently, and
    // a stop by false says nothing of its own.
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(prompter->Messages[0].Text, "Unable to open file DB2015.dat");
}

TEST(ProgramLifecycle, TimingScreensRefuseCommandsAndTheClose) {
    struct Case {
        bool single, dual, refused;
    };
    // A timing screen of either kind is enough to refuse. The prompter is new in each round, so
    // the message counts start from zero.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        ScopedPrompter prompter;
        TimingScreens = {c.single, c.dual};
        EXPECT_EQ(CheckIfTiming(), c.refused);
        EXPECT_EQ(CanCloseProgram(), !c.refused);
        if (c.refused) {
            // One message from each call, in the order of the calls: a warning for the refused
            // command, then an error for the refused close.
            ASSERT_EQ(prompter->Messages.size(), 2u);
            EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
            EXPECT_EQ(prompter->Messages[0].Text, TimingRefusalMessage);
            EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Error);
            EXPECT_EQ(prompter->Messages[1].Text, "Timing being used\r\rCannot close the program while timing");
        } else {
            EXPECT_TRUE(prompter->Messages.empty());
        }
    }
    // TimingScreens is global; left set, it would make later tests appear to be timing.
    TimingScreens = {};
}

} // namespace
