#pragma once
// Where long data operations tell the operator how far they are: the results-server exchange's progress
// window when it is showing, otherwise the start-up splash (the about box's comment line). The windows
// plug in their own display; until then nothing is shown.

#include "core/seams/Installed.h"

#include <string>

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Whether the exchange's progress window is on screen.
    virtual bool ProgressShowing() = 0;
    virtual void AddProgressLine(const std::string& text) = 0;
    virtual void ReplaceLastProgressLine(const std::string& text) = 0;
    virtual void ShowSplashText(const std::string& text) = 0;
    // Lets pending window messages run, so that the screen repaints during a long step.
    virtual void ProcessMessages() = 0;
};
template <> ProgressDisplay& NullSeam<ProgressDisplay>();

// Without an installed display nothing is shown: a long step reports no progress, which is no error.
inline ProgressDisplay& Progress() {
    return Installed<ProgressDisplay>::Get();
}
