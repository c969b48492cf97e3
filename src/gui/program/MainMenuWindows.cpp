#include "gui/program/MainMenuWindows.h"

namespace {

class NoMainMenuWindows : public MainMenuWindows {
public:
    void ShowSkiArea() override { ReportMissingSeam("main-menu window", "ski area"); }
    void ShowSoftwareChanges() override { ReportMissingSeam("main-menu window", "list of improvements"); }
    void ShowTimingLog() override { ReportMissingSeam("main-menu window", "timing log"); }
};

class NoPacesetterEditor : public PacesetterEditor {
public:
    void EditPacesetters() override { ReportMissingSeam("pacesetter list editor", "edit"); }
};

} // namespace

template <> MainMenuWindows& NullSeam<MainMenuWindows>() {
    static NoMainMenuWindows none;
    return none;
}

template <> PacesetterEditor& NullSeam<PacesetterEditor>() {
    static NoPacesetterEditor none;
    return none;
}
