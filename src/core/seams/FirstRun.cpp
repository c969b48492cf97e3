/*
 * Fallback for the first-start windows: both calls only report the missing window, and the welcome
 * answers Exit, never Next.
 */
#include "core/seams/FirstRun.h"

namespace {

class NoFirstRunWindows : public FirstRunWindows {
public:
    WelcomeAnswer RunWelcome() override {
        ReportMissingSeam("first-run window", "welcome");
        return WelcomeAnswer::Exit;
    }
    void RunSkiAreaDialog() override { ReportMissingSeam("first-run window", "ski area"); }
};

} // namespace

template <> FirstRunWindows& NullSeam<FirstRunWindows>() {
    static NoFirstRunWindows none;
    return none;
}
