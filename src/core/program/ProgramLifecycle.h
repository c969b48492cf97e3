#pragma once
// The life of the program: the start-up that the main window runs when it is first shown, the check that
// refuses commands while a timing screen is open, the close check and the shut-down. Start-up and shut-down
// are lists of named steps in their order, so that each step has one place and a test can read the order.

#include "core/files/RaceFile.h"
#include "core/seams/Installed.h"
#include "core/timing/TimingScreens.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A step of another unit (the device layer, the remote stations, the live-results sender, ...) goes through
// that unit's installed interface.
struct LifecycleStep {
    std::string Name;
    // False ends the sequence there (the shut-down's save, when the operator chooses to stay).
    std::function<bool()> Run;
    // Once the program is to end (CloseWanted), only such steps still run: nothing more is written or asked.
    bool EvenWhenEnding = false;
};

// What the start-up needs of the main window itself.
class MainWindowSeam {
public:
    virtual ~MainWindowSeam() = default;
    // The race date picker shows today; its earliest date is 1 July 2000.
    virtual void ResetRaceDatePicker() = 0;
    // The about box as a splash window with the given text, painted before the next step runs.
    virtual void ShowSplash(const std::string& text) = 0;
    virtual void CloseSplash() = 0;
    virtual void SetupCompGrid() = 0;
    // The handicap accuracy and the default price of the settings on the header page.
    virtual void ShowSettingsOnHeaderPage() = 0;
    virtual void SetCaption() = 0;
    virtual void ShowHeaderPage() = 0;
    // The clock timer and the grid refresh.
    virtual void StartMainTimers() = 0;
    virtual void SetStatusPanel(int panel, const std::string& text) = 0;
    // The ski-area window, modally.
    virtual void ShowSkiAreaWindow() = 0;
    // Asks the window to close: the close query and, when it allows, the shut-down follow.
    virtual void CloseMainWindow() = 0;
};
template <> MainWindowSeam& NullSeam<MainWindowSeam>();

// Runs the steps in order. A step that throws is reported with the error's text and the sequence goes on;
// false when a step ended the sequence. While CloseWanted is set only the steps that run even then run.
bool RunSteps(const std::vector<LifecycleStep>& steps);

// The windows that live as long as the program, by object name, in the order the program entry creates
// them; the entry creates those that this program has.
std::vector<std::string> LongLivedWindows();

std::vector<LifecycleStep> StartupSteps(MainWindowSeam& window);
// The shut-down, run once the close was allowed.
std::vector<LifecycleStep> ShutdownSteps();

// Sets the caption of the main window in force (Installed<MainWindowSeam>).
void SetCaption();

// ---- State of the main window that other units read and set ----

// Set by Exit on the first-run welcome window: the next clock tick ends the program without saving.
extern bool CloseWanted;
inline constexpr const char* CloseWhileTimingMessage = "Timing being used\r\rCannot close the program while timing";

inline constexpr const char* RaceNotSavedQuestion =
    "The race could not be saved.\r\rRetry to save it again, or Cancel to keep the program running.";

// Asked once a save kept a file of the race's name that holds another race: the operator stays, or exits
// without saving after a confirmation that says what is lost.
inline constexpr const char* ExitWithoutSavingQuestion =
    "The race on screen is not saved: a race file of its name holds another race.\r\rExit without saving it?\r\r"
    "(No keeps the program running: change the Race Description or Race Date, and the race is saved under its "
    "new name.)";
// The confirmation's text: what is lost when the program ends now.
std::string UnsavedRaceConfirmation();
// True when the operator chose, and confirmed, to exit without saving the race on screen.
bool ExitWithoutSavingConfirmed();

// Saves the race into the data folder; when that fails the operator may retry until it works. When he kept a
// file of the race's name that holds another race, he is asked once whether to exit without saving. False
// when he chose to stay: the program must not end then.
bool SaveRaceOrStay();
// The clock timer's autosave: the race is saved once more than a minute has passed since the last save.
void Autosave(int64_t nowMonotonicMs);

// File > Save: saves and says so only when the file was written.
inline constexpr const char* EmptyRaceNotSavedMessage =
    "The race is empty: there is nothing to save yet.\r\rIt is saved as soon as it holds competitors, weather, "
    "comments or a status other than 'Needs to be sent'.";
void SaveRaceCommand();
// File > Exit: saves the race, then asks the main window to close. The save comes first so that a close
// that is refused (while timing) has saved all the same. A file of another race under the race's name is
// asked about once: the shut-down that follows does not ask again.
void ExitCommand(MainWindowSeam& window);

// The close query: false (after the error) while timing, or when the race could not be saved and the
// operator chose to stay.
bool CanCloseProgram();
