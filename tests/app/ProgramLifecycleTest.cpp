/*
 * Runs the start-up and shutdown sequences without the real program around them. StartupSteps and
 * ShutdownSteps give lists of named steps, and RunSteps carries a list out in order.
 * RecordingWindow takes the place of the main window and logs its calls, ManualClock supplies the
 * time and ScopedPrompter collects the messages shown. The steps and the timing checks work on
 * globals such as CloseWanted, TimeSaved and TimingScreens, so a test sets the ones it depends on,
 * and the clock and the timing screens are put back before the next test.
 */
#include "app/ProgramLifecycle.h"

#include "data/Clock.h"
#include "data/ScriptedPrompter.h"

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
    void SetStatusPanel(int panel, const std::string& text) override {
        Calls.push_back("panel" + std::to_string(panel) + ":" + text);
    }
    void ShowSkiAreaWindow() override { Calls.push_back("ski area"); }
    std::vector<std::string> Calls;
};

// Keeps just the names, so two sequences can be compared without running a step, and a step
// without a Run is listed like the others.
std::vector<std::string> Names(const std::vector<LifecycleStep>& steps) {
    std::vector<std::string> names;
    for (const LifecycleStep& s : steps)
        names.push_back(s.Name);
    return names;
}

TEST(ProgramLifecycle, StartupStepsInTheirOrder) {
    RecordingWindow window;
    const std::vector<std::string> expected = {"InitDataFolder",
                                               "ClearCloseWanted",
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
    // Nothing is run here; the window is needed because the steps are built around it. Adding,
    // dropping or moving a step means changing the list above too.
    EXPECT_EQ(Names(StartupSteps(window)), expected);
}

TEST(ProgramLifecycle, StartupAsksTheWindowInOrderAndSetsTheAutosaveMinute) {
    ManualClock clock;
    SetClock(&clock);
    RecordingWindow window;
    // Starts as the opposite of what is expected below, so the check passes only if a start-up
    // step really clears it.
    CloseWanted = true;
    TimeSaved = 0;
    EXPECT_TRUE(RunSteps(StartupSteps(window)));
    EXPECT_FALSE(CloseWanted);
    EXPECT_EQ(TimeSaved, clock.Monotonic);
    EXPECT_EQ(RaceLoadedTime, clock.Monotonic);
    // Nine calls come from 28 steps, since a step that does not touch the window leaves no entry.
    // There is no "ski area" entry, so AskForSkiArea must not open that window in this state.
    const std::vector<std::string> expected = {
        "date",   "splash:Loading Teams - Please Wait . . .", "grid", "settings", "caption", "header", "close splash",
        "timers", "panel0:     Velmora by: Halvexa"};
    EXPECT_EQ(window.Calls, expected);
    // The clock is a local variable, so the global pointer to it has to go before the test
    // returns. The checks above are EXPECT and not ASSERT, so a failed one does not skip this
    // line.
    SetClock(nullptr);
}

TEST(ProgramLifecycle, EveryStepThatWaitsNamesItsSubsystemAndDoesNothing) {
    RecordingWindow window;
    for (const auto& steps : {StartupSteps(window), ShutdownSteps()})
        for (const LifecycleStep& step : steps)
            EXPECT_EQ(step.WaitsFor.empty(), static_cast<bool>(step.Run)) << step.Name;
}

TEST(ProgramLifecycle, ShutdownStepsInTheirOrder) {
    // The order is the point: a change that moved SaveRace behind CloseDatabase, for example,
    // would fail here.
    const std::vector<std::string> expected = {"CloseRemotePorts", "SaveRace", "CloseDatabase", "StartUpgradeProgram",
                                               "CloseTimerPorts"};
    EXPECT_EQ(Names(ShutdownSteps()), expected);
}

TEST(ProgramLifecycle, AFailingStepIsReportedAndTheSequenceGoesOnUnlessAStepStopsIt) {
    ScopedPrompter prompter;
    std::vector<int> ran;
    std::vector<LifecycleStep> steps = {{"one", "",
                                         [&] {
                                             ran.push_back(1);
                                             throw std::runtime_error("Unable to open file DB2015.dat");
                                             // Not reached after the throw, but it gives the
                                             // lambda its bool result; without it the lambda would
                                             // return void and would not fit a step's Run.
                                             return true;
                                         }},
                                        {"later", "subsystem", nullptr},
                                        {"two", "",
                                         [&] {
                                             ran.push_back(2);
                                             return true;
                                         }},
                                        {"stop", "",
                                         [&] {
                                             ran.push_back(3);
                                             // False is the way a step ends the sequence; an
                                             // exception does not end it.
                                             return false;
                                         }},
                                        {"never", "", [&] {
                                             ran.push_back(4);
                                             return true;
                                         }}};
    EXPECT_FALSE(RunSteps(steps));
    // Step 1 is logged before it throws, "later" has no Run and is passed over, 2 runs in spite of
    // the earlier failure, and 3 stops the sequence before 4.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // ASSERT, because the next two lines index Messages[0]. The step that was passed over and the
    // one that stopped add no message of their own.
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(prompter->Messages[0].Text, "Unable to open file DB2015.dat");
}

TEST(ProgramLifecycle, TimingScreensRefuseCommandsAndTheClose) {
    struct Case {
        bool single, dual, refused;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        // Made anew for each case, so the counts below start from an empty list.
        ScopedPrompter prompter;
        TimingScreens = {c.single, c.dual};
        // This call and the next both run before the messages are looked at. In a refused case the
        // pair leaves two entries, the warning first and then the error about closing, so swapping
        // the calls could change the indexes used below.
        EXPECT_EQ(CheckIfTiming(), c.refused);
        EXPECT_EQ(CanCloseProgram(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(prompter->Messages.size(), 2u);
            EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
            EXPECT_EQ(prompter->Messages[0].Text, TimingRefusalMessage);
            EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Error);
            EXPECT_EQ(prompter->Messages[1].Text, "Timing being used\r\rCannot close the program while timing");
        } else {
            EXPECT_TRUE(prompter->Messages.empty());
        }
    }
    // TimingScreens is global; left set from the last case, it would make later tests look as if
    // timing were in progress.
    TimingScreens = {};
}

} // namespace
