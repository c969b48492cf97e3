/*
 * Supplies the fallback objects for the two window interfaces, which open nothing and instead
 * report through ReportMissingSeam which window was asked for, so a command chosen without an
 * installed window leaves a message and does not call through a null pointer.
 */
#include "gui/program/MainMenuWindows.h"

namespace {

class NoMainMenuWindows : public MainMenuWindows {
public:
    void ShowSkiArea() override { ReportMissingSeam("main-menu window", "ski area"); }
    void ShowSoftwareChanges() override { ReportMissingSeam("main-menu window", "list of improvements"); }
    void ShowTimingLog() override { ReportMissingSeam("main-menu window", "timing log"); }
    void ShowLogSerialOutput() override { ReportMissingSeam("main-menu window", "timing-log serial port"); }
    void ShowSingleCourse() override { ReportMissingSeam("main-menu window", "single course"); }
    void ShowROCSingleCourse() override { ReportMissingSeam("main-menu window", "race of champions"); }
    void ShowDualCourse() override { ReportMissingSeam("main-menu window", "dual course"); }
    void ShowTimingSetup() override { ReportMissingSeam("main-menu window", "timing set-up"); }
    void ShowVLMPoints() override { ReportMissingSeam("main-menu window", "points"); }
    void ShowHighSchoolRules() override { ReportMissingSeam("main-menu window", "league rules"); }
    void EditCompetitorOfGrid(int) override { ReportMissingSeam("main-menu window", "competitor grid"); }
    void ConnectToVelmora() override { ReportMissingSeam("main-menu window", "connect"); }
    void ShowFilesSent() override { ReportMissingSeam("main-menu window", "files sent"); }
    void ShowRemoteRegistration() override { ReportMissingSeam("main-menu window", "remote registration"); }
};

class NoPacesetterEditor : public PacesetterEditor {
public:
    bool EditPacesetters() override {
        // The report comes first, then false tells the caller that no editor was shown, so it must
        // not expect the pacesetter list to have changed.
        ReportMissingSeam("pacesetter list editor", "edit");
        return false;
    }
};

} // namespace

// The static object is built on the first call and lives until the program ends, so the returned
// reference stays valid. It holds no state, and every caller can share it.
template <> MainMenuWindows& NullSeam<MainMenuWindows>() {
    static NoMainMenuWindows none;
    return none;
}

template <> PacesetterEditor& NullSeam<PacesetterEditor>() {
    static NoPacesetterEditor none;
    return none;
}
