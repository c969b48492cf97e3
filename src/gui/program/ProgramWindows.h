/*
 * One object stands behind five interfaces, so a caller needs to know the interface it uses and
 * none of the form classes. The object works on a set of window pointers that it copies when it is
 * built and does not own, so the windows must outlive the last call made through it. Text crosses
 * the interfaces as std::string, which keeps QString out of the callers.
 */
#pragma once
// The windows that other units reach through their seams: the first-run windows of the settings reader, the
// progress display of the long data operations (the progress window, else the start-up splash) and the
// windows the main window's menus open.

#include "core/seams/FirstRun.h"
#include "core/seams/ProgressDisplay.h"
#include "core/timing/TimingSetupWindows.h"
#include "gui/program/MainMenuWindows.h"

// Forward declarations are enough because only pointers are held here; the full form classes are
// needed where the methods are defined.
class TConnectionProgressForm;
class TConnectToVelmoraForm;
class TFilesSentForm;
class TMainForm;
class TSkiAreaForm;
class TSoftwareChangesForm;
class TTimingLogForm;
class TLogSerialOutputForm;
class TTimingTestForm;
class TSummitSRT1000Form;
class TSRT1000OptionsForm;
class TUSBTimyForm;
class THighSchoolExplanationForm;
class TViewVLMPointsForm;
class TSingleCourseForm;
class TROCSingleCourseForm;
class TDualCourseForm;
class TRemoteRegistrationForm;

// Borrowed pointers, null until they are filled in. Apart from PortsChanged, which accepts a null
// TimingTest, the methods use their window without a test, so a window must be in the set before
// its command can arrive.
struct ProgramWindowSet {
    TMainForm* Main = nullptr;
    TSkiAreaForm* SkiArea = nullptr;
    TConnectionProgressForm* Progress = nullptr;
    TSoftwareChangesForm* SoftwareChanges = nullptr;
    TTimingLogForm* TimingLog = nullptr;
    TLogSerialOutputForm* LogSerialOutput = nullptr;
    TTimingTestForm* TimingTest = nullptr;
    TSummitSRT1000Form* SummitSRT1000 = nullptr;
    TSRT1000OptionsForm* SRT1000Options = nullptr;
    TUSBTimyForm* USBTimy = nullptr;
    THighSchoolExplanationForm* HighSchoolRules = nullptr;
    TViewVLMPointsForm* VLMPoints = nullptr;
    TSingleCourseForm* SingleCourse = nullptr;
    TROCSingleCourseForm* ROCSingleCourse = nullptr;
    TDualCourseForm* DualCourse = nullptr;
    TConnectToVelmoraForm* ConnectToVelmora = nullptr;
    TFilesSentForm* FilesSent = nullptr;
    TRemoteRegistrationForm* RemoteRegistration = nullptr;
};

class ProgramWindows : public FirstRunWindows,
                       public ProgressDisplay,
                       public MainMenuWindows,
                       public PacesetterEditor,
                       public TimingSetupWindows {
public:
    // The set is copied: filling in a pointer in the caller's struct afterwards has no effect
    // here.
    explicit ProgramWindows(const ProgramWindowSet& windows) : windows_(windows) {}

    // FirstRunWindows
    WelcomeAnswer RunWelcome() override;
    // Unlike ShowSkiArea, which opens the same window, this closes the splash first.
    void RunSkiAreaDialog() override;

    // ProgressDisplay
    bool ProgressShowing() override;
    void AddProgressLine(const std::string& text) override;
    void ReplaceLastProgressLine(const std::string& text) override;
    void ShowSplashText(const std::string& text) override;
    // Handlers may run inside this call, so a caller's data can have changed when it returns.
    void ProcessMessages() override;

    // MainMenuWindows
    void ShowSkiArea() override;
    void ShowSoftwareChanges() override;
    void ShowTimingLog() override;
    void ShowLogSerialOutput() override;
    void ShowSingleCourse() override;
    void ShowROCSingleCourse() override;
    void ShowDualCourse() override;
    void ShowTimingSetup() override;
    void ShowVLMPoints() override;
    void ShowHighSchoolRules() override;
    void EditCompetitorOfGrid(int Index) override;
    void ConnectToVelmora() override;
    void ShowFilesSent() override;
    void ShowRemoteRegistration() override;

    // PacesetterEditor
    bool EditPacesetters() override;

    // TimingSetupWindows
    void ShowUSBTimy() override;
    void ShowSummitSRT1000() override;
    void ShowSRT1000Options() override;
    void ShowPTBOptions() override;
    // May be called without a set-up window.
    void PortsChanged() override;

private:
    ProgramWindowSet windows_;
};
