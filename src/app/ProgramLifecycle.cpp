/*
 * Describes start-up and shut-down as ordered lists of named steps, which RunSteps carries out one
 * after another. Entries made by Waiting hold a place in the order and name a subsystem but have
 * nothing to run, so they are passed over. The flags in TimingScreens decide whether closing, or a
 * command that asks CheckIfTiming, is refused. The free SetCaption uses the window given to
 * InstallMainWindow, whereas the start-up steps use the one passed to StartupSteps.
 */
#include "app/ProgramLifecycle.h"

#include "data/Clock.h"
#include "data/Prompter.h"

#include <exception>

bool CloseWanted = false;
int64_t TimeSaved = 0;
int64_t RaceLoadedTime = 0;
TimingScreensType TimingScreens;

namespace {

// Not owned here. It must be set back to null before the window it points to is destroyed, or
// SetCaption would call into a dead object.
MainWindowSeam* installedWindow = nullptr;

// The subsystems that fill the steps still waiting.
constexpr const char* DataFolderUnit = "data folder and settings file";
constexpr const char* RaceFileUnit = "race file";
constexpr const char* RacerDatabase = "racer database";
constexpr const char* DeviceLayer = "timing devices (set-up window, timer and scoreboard ports)";
constexpr const char* RemoteStations = "remote registration stations";
constexpr const char* LiveResults = "live-results sender";
constexpr const char* ResultsServer = "results-server exchange (upgrade download)";
constexpr const char* TimingLogCopy = "timing-log serial copy";
constexpr const char* CompetitorCommands = "competitor commands (find)";
constexpr const char* MappedImport = "import with column mapping";
constexpr const char* SkiAreaIdentity = "installation identity";
constexpr const char* ZipCodes = "zip-code look-up";

LifecycleStep Step(std::string name, std::function<bool()> run) {
    return {std::move(name), "", std::move(run)};
}
// The null function is the mark that RunSteps tests for; calling an empty std::function would
// throw.
LifecycleStep Waiting(std::string name, const char* subsystem) {
    return {std::move(name), subsystem, nullptr};
}
// A step that always lets the sequence go on.
std::function<bool()> Do(std::function<void()> action) {
    // The action is moved into the closure, so the step still has it after this call has returned.
    return [action = std::move(action)] {
        action();
        return true;
    };
}

} // namespace

// A step that returns false ends the sequence, while one that throws is reported and the next step
// still runs. If the first of three steps throws and the second returns false, the third is not
// run and the result is false. True therefore means that no step refused, not that all succeeded.
bool RunSteps(const std::vector<LifecycleStep>& steps) {
    for (const LifecycleStep& step : steps) {
        if (!step.Run) continue;
        try {
            if (!step.Run()) return false;
        } catch (const std::exception& e) {
            // Each step is guarded on its own: the start-up and the shut-down go on with what they have.
            ShowError(e.what());
        }
    }
    return true;
}

std::vector<LifecycleStep> StartupSteps(MainWindowSeam& window) {
    // The steps capture this pointer, not a copy of the window, so the window must live until the
    // returned list has been run.
    MainWindowSeam* w = &window;
    return {
        Waiting("InitDataFolder", DataFolderUnit),
        Step("ClearCloseWanted", Do([] { CloseWanted = false; })),
        Waiting("ClearLiveResultsBusyFlags", LiveResults),
        Waiting("ProgramStartup", DataFolderUnit),
        Waiting("ArchiveOldSeason", DataFolderUnit),
        Waiting("FillComPortLists", DeviceLayer),
        Waiting("ClearSerialPortForLog", TimingLogCopy),
        Step("ResetRaceDatePicker", Do([w] { w->ResetRaceDatePicker(); })),
        Step("ShowSplash", Do([w] { w->ShowSplash("Loading Teams - Please Wait . . ."); })),
        Step("SetupCompGrid", Do([w] { w->SetupCompGrid(); })),
        Waiting("LoadTimingSettings", DataFolderUnit),
        Step("ShowSettingsOnHeaderPage", Do([w] { w->ShowSettingsOnHeaderPage(); })),
        Step("SetCaption", Do([w] { w->SetCaption(); })),
        Step("RestartAutosave", Do([] { TimeSaved = SystemClock().MonotonicMs(); })),
        Waiting("SetZipCodeFolder", ZipCodes),
        Step("ShowHeaderPage", Do([w] { w->ShowHeaderPage(); })),
        Waiting("OpenDatabase", RacerDatabase),
        Step("SetRaceLoadedTime", Do([] { RaceLoadedTime = SystemClock().MonotonicMs(); })),
        Step("CloseSplash", Do([w] { w->CloseSplash(); })),
        Step("StartMainTimers", Do([w] { w->StartMainTimers(); })),
        Waiting("StartRemoteStatusTimer", RemoteStations),
        Waiting("InitializeTimingDevices", DeviceLayer),
        Waiting("SetImportFolder", MappedImport),
        Step("ShowMakerLine", Do([w] { w->SetStatusPanel(0, "     Velmora by: Halvexa"); })),
        Waiting("AskForSkiArea", SkiAreaIdentity),
        Waiting("ClearLastFindText", CompetitorCommands),
        Waiting("ResetLiveResultsChangeCheck", LiveResults),
        Waiting("StartLiveResultsTimers", LiveResults),
    };
}

std::vector<LifecycleStep> ShutdownSteps() {
    return {
        Waiting("CloseRemotePorts", RemoteStations), Waiting("SaveRace", RaceFileUnit),
        Waiting("CloseDatabase", RacerDatabase),     Waiting("StartUpgradeProgram", ResultsServer),
        Waiting("CloseTimerPorts", DeviceLayer),
    };
}

// True means that timing is on and the user has been warned, so the caller has to give up its
// command. The sense is the reverse of CanCloseProgram, where true means go ahead.
bool CheckIfTiming() {
    if (!TimingScreens.SingleCourse && !TimingScreens.DualCourse) return false;
    ShowWarning(TimingRefusalMessage);
    return true;
}

bool CanCloseProgram() {
    if (TimingScreens.SingleCourse || TimingScreens.DualCourse) {
        ShowError(CloseWhileTimingMessage);
        return false;
    }
    return true;
}

void InstallMainWindow(MainWindowSeam* window) {
    installedWindow = window;
}

MainWindowSeam* MainWindowInstalled() {
    return installedWindow;
}

void SetCaption() {
    // Does nothing while no window is installed, so it can be called before the window exists.
    if (installedWindow) installedWindow->SetCaption();
}
