#include "core/timing/TimingSetupWindows.h"

namespace {

class NoTimingSetupWindows : public TimingSetupWindows {
public:
    void ShowUSBTimy() override { ReportMissingSeam("timing set-up window", "USB timer"); }
    void ShowSummitSRT1000() override { ReportMissingSeam("timing set-up window", "key-pad timers"); }
    void ShowSRT1000Options() override { ReportMissingSeam("timing set-up window", "key-pad options"); }
    void ShowPTBOptions() override { ReportMissingSeam("timing set-up window", "timer-printer options"); }
    // Without the window there are no controls to bring up to date.
    void PortsChanged() override {}
};

} // namespace

template <> TimingSetupWindows& NullSeam<TimingSetupWindows>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoTimingSetupWindows none;
    return none;
}
