/*
 * Runs the program's start-up and shut-down as ordered lists of steps and decides what happens to
 * the unsaved race on the way out. RunSteps walks a list and reads CloseWanted before each step,
 * so a step can cut the rest short by setting it. Other units and the main window are reached
 * through their installed interfaces. ExitCommand, SaveRaceOrStay and the shut-down list share
 * exitDecided, so that the operator's choice to leave without saving is asked for once.
 */
#include "core/program/ProgramLifecycle.h"

#include "core/competitors/CompCommands.h"
#include "core/files/LogSerialPort.h"
#include "core/files/RaceFile.h"
#include "core/files/SeasonArchive.h"
#include "core/files/SetDataPath.h"
#include "core/files/SkiArea.h"
#include "core/files/ZipLookup.h"
#include "core/program/MainStatus.h"
#include "core/program/ProgramStartup.h"
#include "core/program/RaceFileCommands.h"
#include "core/program/SkiAreaChoice.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgramUnits.h"
#include "core/seams/Prompter.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/timing/ComPortLists.h"
#include "core/timing/DeviceLayer.h"

#include <exception>

// Cleared by the first start-up step, then set when the data folder cannot be set up or
// LoadTimingSettings returns false.
bool CloseWanted = false;
bool UncleanEndFound = false;

namespace {

// Set by Exit while the close that it asks for runs: the operator has already decided about the save.
bool exitDecided = false;

// In force while no main window is installed: each call reports what was asked for and does
// nothing else, so a sequence of steps can still run to its end.
class NoMainWindow : public MainWindowSeam {
public:
    void ResetRaceDatePicker() override { Missing("race date"); }
    void ShowSplash(const std::string&) override { Missing("splash"); }
    void CloseSplash() override { Missing("splash"); }
    void SetupCompGrid() override { Missing("competitor grid"); }
    void ShowSettingsOnHeaderPage() override { Missing("header page"); }
    void SetCaption() override { Missing("caption"); }
    void ShowHeaderPage() override { Missing("header page"); }
    void StartMainTimers() override { Missing("timers"); }
    void SetStatusPanel(int, const std::string&) override { Missing("status panel"); }
    void ShowSkiAreaWindow() override { Missing("ski-area window"); }
    void CloseMainWindow() override { Missing("close"); }

private:
    static void Missing(const char* what) { ReportMissingSeam("main window", what); }
};

LifecycleStep Step(std::string name, std::function<bool()> run) {
    return {std::move(name), std::move(run)};
}
// A step that runs also once the program is to end.
LifecycleStep Always(std::string name, std::function<bool()> run) {
    LifecycleStep step{std::move(name), std::move(run)};
    step.EvenWhenEnding = true;
    return step;
}
// A step that always lets the sequence go on.
std::function<bool()> Do(std::function<void()> action) {
    // Since the wrapped action can't return false, it can affect the sequence only by setting
    // CloseWanted.
    return [action = std::move(action)] {
        action();
        return true;
    };
}

} // namespace

bool RunSteps(const std::vector<LifecycleStep>& steps) {
    for (const LifecycleStep& step : steps) {
        // A step without a function is passed over. The flag is read anew each time, so it takes
        // effect from the step after the one that set it.
        if (!step.Run || (CloseWanted && !step.EvenWhenEnding)) continue;
        try {
            // False leaves at once, so even steps marked EvenWhenEnding are not run after it. A
            // step that throws counts as done instead, and the next one follows.
            if (!step.Run()) return false;
        } catch (const std::exception& e) {
            // Each step is guarded on its own: the start-up and the shut-down go on with what they have.
            ShowError(e.what());
        }
    }
    return true;
}

std::vector<std::string> LongLivedWindows() {
    return {
        "MainForm",
        "TimingLogForm",
        "SingleCourseForm",
        "TimingPopUpForm",
        "DualCourseForm",
        "MoveForm",
        "LogSerialOutputForm",
        "SkiAreaForm",
        "RemoteRegistrationForm",
        "TimingTestForm",
        "EditCompForm",
        "ConnectionProgressForm",
        "TargetTimesSelectionForm",
        "ConnectToVelmoraForm",
        "ViewMedalHandicapForm",
        "SummitSRT1000Form",
        "SRT1000OptionsForm",
        "HighSchoolRulesForm",
        "USBTimyForm",
        "RTManageAttachmentsForm",
        "PrintForm",
        "RTMessageForm",
        "ChipIDsForm",
        "ROCSingleCourseForm",
        "FilesSentForm",
        "SoftwareChangesForm",
        "ViewVLMPointsForm",
    };
}

std::vector<LifecycleStep> StartupSteps(MainWindowSeam& window) {
    // The steps keep this bare pointer, so the window must outlive the returned list. The order
    // matters: InitDataFolder comes before ProgramStartup, which may fall back on DataFolder, and
    // TimeSaved is set before the main timers start, so that the first autosave is counted from
    // the start-up.
    MainWindowSeam* w = &window;
    return {
        // Before the data folder: a folder that cannot be found ends the program at the first clock tick.
        Step("ClearCloseWanted", Do([] { CloseWanted = false; })),
        Step("InitDataFolder", Do([] {
                 try {
                     InitDataFolder();
                 } catch (const std::exception&) {
                     // Set before the error is passed on: RunSteps shows its text, then skips all
                     // but CloseSplash and StartMainTimers. The timers have to start even then,
                     // because it is the clock tick that ends the program.
                     CloseWanted = true;
                     throw;
                 }
             })),
        Step("ClearLiveResultsBusyFlags", Do([] { Installed<LiveResultsSender>::Get().ClearLiveResultsBusyFlags(); })),
        Step("ProgramStartup", Do(ProgramStartup)),
        Step("ArchiveOldSeason", Do(ArchiveOldSeason)),
        Step("FillComPortLists", Do(FillComPortLists)),
        Step("ClearSerialPortForLog", Do([] { SerialPortForLog = 0; })),
        Step("ResetRaceDatePicker", Do([w] { w->ResetRaceDatePicker(); })),
        Step("ShowSplash", Do([w] { w->ShowSplash("Loading Teams - Please Wait . . ."); })),
        Step("SetupCompGrid", Do([w] { w->SetupCompGrid(); })),
        Step("LoadTimingSettings", Do([] {
                 // False means that the operator chose to leave, so nothing after this step opens
                 // the database or asks for a ski area.
                 if (!LoadTimingSettings()) CloseWanted = true;
             })),
        Step("ReopenAfterUncleanEnd", Do([] {
                 // Has to come after ProgramStartup, whose NewRace would empty a race reopened
                 // earlier.
                 if (UncleanEndFound) ReopenAfterUncleanEnd(Race);
             })),
        Step("ShowSettingsOnHeaderPage", Do([w] { w->ShowSettingsOnHeaderPage(); })),
        Step("SetCaption", Do([w] { w->SetCaption(); })),
        Step("RestartAutosave", Do([] { TimeSaved = SystemClock().MonotonicMs(); })),
        Step("SetZipCodeFolder", Do([] { ZipPath = DataPath; })),
        Step("ShowHeaderPage", Do([w] { w->ShowHeaderPage(); })),
        Step("OpenDatabase", Do(OpenDatabase)),
        Step("SetRaceLoadedTime", Do([] { RaceLoadedTime = SystemClock().MonotonicMs(); })),
        Always("CloseSplash", Do([w] { w->CloseSplash(); })),
        Always("StartMainTimers", Do([w] { w->StartMainTimers(); })),
        Step("StartRemoteStatusTimer", Do([] { Installed<RemoteStationPorts>::Get().StartRemoteStatusTimer(); })),
        Step("InitializeTimingDevices", Do(InitializeTimingDevices)),
        Step("SetImportFolder", Do([] { Installed<MappedImport>::Get().SetImportFolder(); })),
        Step("ShowMakerLine", Do([w] { w->SetStatusPanel(0, MakerPanelText); })),
        Step("AskForSkiArea", Do([w] {
                 // Number 0 stands for no ski area chosen yet; with any other number neither the
                 // message nor the window appears.
                 if (SkiArea.Number != 0) return;
                 ShowInformation(SkiAreaNeededMessage);
                 w->ShowSkiAreaWindow();
             })),
        Step("ClearLastFindText", Do([] { LastFindText.clear(); })),
        Step("ResetLiveResultsChangeCheck",
             Do([] { Installed<LiveResultsSender>::Get().ResetLiveResultsChangeCheck(); })),
        Step("StartLiveResultsTimers", Do([] { Installed<LiveResultsSender>::Get().StartLiveResultsTimers(); })),
    };
}

// The save stands before the database, the upgrade program and the timer ports: when
// SaveRaceOrStay returns false, RunSteps stops there and those three are left as they are for the
// program that keeps running.
std::vector<LifecycleStep> ShutdownSteps() {
    return {
        Step("CloseRemotePorts", Do([] { Installed<RemoteStationPorts>::Get().CloseRemotePorts(); })),
        Step("SaveRace", SaveRaceOrStay),
        Step("CloseDatabase", Do(CloseDatabase)),
        Step("StartUpgradeProgram", Do([] { Installed<ResultsServerExchange>::Get().StartUpgradeProgram(); })),
        Step("CloseTimerPorts", Do(CloseTimerPorts)),
    };
}

std::string UnsavedRaceConfirmation() {
    return "Exit without saving?\r\rThis is lost: the race on screen (" + RaceFileName(Race) + ", " +
           CompCountText(Race) + ", and its timing log).\r\rOK exits without saving, Cancel keeps the program running.";
}

bool ExitWithoutSavingConfirmed() {
    // The second question, which names what is lost, is put only after a Yes to the first;
    // refusing either one keeps the program running.
    return ConfirmYesNo(ExitWithoutSavingQuestion) && ConfirmOKCancel(UnsavedRaceConfirmation());
}

bool SaveRaceOrStay() {
    // ExitCommand has already saved or had the loss confirmed, so neither the save nor its
    // questions are repeated.
    if (exitDecided) return true;
    for (;;) {
        switch (SaveRaceOutcome(Race, DataPath)) {
        case RaceSaveOutcome::Saved:
            return true;
        case RaceSaveOutcome::KeptOtherRace:
            return ExitWithoutSavingConfirmed();
        case RaceSaveOutcome::Failed:
            // Retry falls out of the switch and the loop saves again; any other answer means
            // staying.
            if (Prompt().Message(MsgKind::Error, RaceNotSavedQuestion, MsgButtons::RetryCancel) != MsgAnswer::Retry)
                return false;
        }
    }
}

void Autosave(int64_t nowMonotonicMs) {
    if (AutosaveDue(nowMonotonicMs)) AutosaveRace(Race, DataPath);
}

void SaveRaceCommand() {
    // Read before the save and used only after it succeeded: an empty race then gets its own
    // message instead of a file name that was never written.
    const bool empty = RaceIsEmpty(Race);
    if (!SaveRace(Race, DataPath)) return;
    if (empty) {
        ShowInformation(EmptyRaceNotSavedMessage);
        return;
    }
    ShowInformation("Race Saved as : " + RaceFileName(Race) +
                    "\r\rNote: To reduce the risk of losing data the current\rRace is automatically saved every "
                    "minute and when \rexiting the software");
}

void ExitCommand(MainWindowSeam& window) {
    // Only a kept file of another race is settled here. After a failed save the close still goes
    // ahead, and SaveRaceOrStay then saves again and offers the retry.
    if (SaveRaceOutcome(Race, DataPath) == RaceSaveOutcome::KeptOtherRace) {
        if (!ExitWithoutSavingConfirmed()) return;
        exitDecided = true;
    }
    // exitDecided holds only during this call, so the shut-down has to run inside it for
    // SaveRaceOrStay to see the decision.
    window.CloseMainWindow();
    // A close that was refused leaves the next one to ask again.
    exitDecided = false;
}

bool CanCloseProgram() {
    if (AnyTimingScreenShowing()) {
        ShowError(CloseWhileTimingMessage);
        return false;
    }
    return true;
}

template <> MainWindowSeam& NullSeam<MainWindowSeam>() {
    static NoMainWindow none;
    return none;
}

void SetCaption() {
    Installed<MainWindowSeam>::Get().SetCaption();
}
