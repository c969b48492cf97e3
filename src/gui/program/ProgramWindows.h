#pragma once
// The windows that other units reach through their seams: the first-run windows of the settings reader, the
// progress display of the long data operations (the progress window, else the start-up splash) and the
// windows the main window's menus open.

#include "core/seams/FirstRun.h"
#include "core/seams/ProgressDisplay.h"
#include "gui/program/MainMenuWindows.h"

class TConnectionProgressForm;
class TMainForm;
class TSkiAreaForm;
class TSoftwareChangesForm;
class TTimingLogForm;

struct ProgramWindowSet {
    TMainForm* Main = nullptr;
    TSkiAreaForm* SkiArea = nullptr;
    TConnectionProgressForm* Progress = nullptr;
    TSoftwareChangesForm* SoftwareChanges = nullptr;
    TTimingLogForm* TimingLog = nullptr;
};

class ProgramWindows : public FirstRunWindows, public ProgressDisplay, public MainMenuWindows {
public:
    explicit ProgramWindows(const ProgramWindowSet& windows) : windows_(windows) {}

    // FirstRunWindows
    WelcomeAnswer RunWelcome() override;
    void RunSkiAreaDialog() override;

    // ProgressDisplay
    bool ProgressShowing() override;
    void AddProgressLine(const std::string& text) override;
    void ReplaceLastProgressLine(const std::string& text) override;
    void ShowSplashText(const std::string& text) override;
    void ProcessMessages() override;

    // MainMenuWindows
    void ShowSkiArea() override;
    void ShowSoftwareChanges() override;
    void ShowTimingLog() override;

private:
    ProgramWindowSet windows_;
};
