/*
 * Discards all progress text and answers that no progress window is showing. Nothing goes to
 * standard error, because running without a display is allowed.
 */
#include "core/seams/ProgressDisplay.h"

namespace {

class SilentProgress : public ProgressDisplay {
public:
    bool ProgressShowing() override { return false; }
    void AddProgressLine(const std::string&) override {}
    void ReplaceLastProgressLine(const std::string&) override {}
    void ShowSplashText(const std::string&) override {}
    void ProcessMessages() override {}
};

} // namespace

template <> ProgressDisplay& NullSeam<ProgressDisplay>() {
    static SilentProgress silent;
    return silent;
}
