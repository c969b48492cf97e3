#pragma once
// The windows that the main window's menus and its start-up open. The program installs its own windows.

#include "core/seams/Installed.h"

class MainMenuWindows {
public:
    virtual ~MainMenuWindows() = default;
    // The ski-area window, modally: Edit > System Number and the start-up.
    virtual void ShowSkiArea() = 0;
    // The release notes, modally: Help > List of Improvements.
    virtual void ShowSoftwareChanges() = 0;
    // The timing-log window, without blocking: Timing > Timing Log > View.
    virtual void ShowTimingLog() = 0;
    // The choice of the log's serial port, modally: Timing > Timing Log > Output to Serial Port.
    virtual void ShowLogSerialOutput() = 0;
    // The single-course timing screen, without blocking: Timing > Single Course.
    virtual void ShowSingleCourse() = 0;
    // The race-of-champions timing screen, without blocking: its Timing menu item.
    virtual void ShowROCSingleCourse() = 0;
    // The dual-course timing screen, without blocking: its Timing menu item.
    virtual void ShowDualCourse() = 0;
    // The timing set-up and test window, modally: Timing > Setup & Test.
    virtual void ShowTimingSetup() = 0;
    // The points viewer, modally: View > VLM Points.
    virtual void ShowVLMPoints() = 0;
    // The league rules, modally: the header page's rules button.
    virtual void ShowHighSchoolRules() = 0;
    // Competitor Index selected in the competitor grid and edited by the main window's edit command: the
    // timing screens' "Lookup / Edit".
    virtual void EditCompetitorOfGrid(int Index) = 0;
    // Saves the race, then the results-server exchange window, modally (Internet > Connect and the connect
    // buttons); while an exchange runs, its progress window comes to the front instead.
    virtual void ConnectToVelmora() = 0;
    // Saves the race, then the sent-races list, modally: Internet > Files Sent.
    virtual void ShowFilesSent() = 0;
    // The remote registration window, modally: Edit > Remote Registration.
    virtual void ShowRemoteRegistration() = 0;
};
template <> MainMenuWindows& NullSeam<MainMenuWindows>();

// The pacesetter list editor, shown modally when a course's pacesetter choice finds no pacesetters.
class PacesetterEditor {
public:
    virtual ~PacesetterEditor() = default;
    // False when there is no editor to show.
    virtual bool EditPacesetters() = 0;
};
template <> PacesetterEditor& NullSeam<PacesetterEditor>();
