#pragma once
// The windows that core routines reach through their seams: the first-run windows of the settings reader
// and the progress display of the long data operations (the progress window, else the start-up splash).

#include "core/seams/FirstRun.h"
#include "core/seams/ProgressDisplay.h"

class TConnectionProgressForm;
class TMainForm;
class TSkiAreaForm;

class ProgramWindows : public FirstRunWindows, public ProgressDisplay {
public:
    ProgramWindows(TMainForm* main, TSkiAreaForm* skiArea, TConnectionProgressForm* progress)
        : main_(main), skiArea_(skiArea), progress_(progress) {}

    // FirstRunWindows
    WelcomeAnswer RunWelcome() override;
    void RunSkiAreaDialog() override;

    // ProgressDisplay
    bool ProgressShowing() override;
    void AddProgressLine(const std::string& text) override;
    void ReplaceLastProgressLine(const std::string& text) override;
    void ShowSplashText(const std::string& text) override;
    void ProcessMessages() override;

private:
    TMainForm* main_;
    TSkiAreaForm* skiArea_;
    TConnectionProgressForm* progress_;
};
