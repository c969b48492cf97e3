/*
 * Holds the progress display in force as an unowned pointer that starts at, and falls back to, a
 * silent one, so callers need no null check. ScopedProgress swaps a recording display in and out
 * around it.
 */
#include "data/ProgressDisplay.h"

namespace {

class SilentProgress : public ProgressDisplay {
public:
    bool ProgressShowing() override { return false; }
    void AddProgressLine(const std::string&) override {}
    void ReplaceLastProgressLine(const std::string&) override {}
    void ShowSplashText(const std::string&) override {}
    void ProcessMessages() override {}
};

SilentProgress silent;
ProgressDisplay* current = &silent;

} // namespace

ProgressDisplay& Progress() {
    return *current;
}

void SetProgressDisplay(ProgressDisplay* display) {
    current = display ? display : &silent;
}

void RecordingProgress::ReplaceLastProgressLine(const std::string& text) {
    // An empty list has no last line to replace, so the text becomes the first.
    if (Lines.empty())
        Lines.push_back(text);
    else
        Lines.back() = text;
}

void RecordingProgress::ProcessMessages() {
    // Counted before the callback, which therefore sees its own run included: 1 on the first.
    ++MessageRuns;
    if (DuringMessages) DuringMessages();
}

ScopedProgress::ScopedProgress() : previous_(&Progress()) {
    SetProgressDisplay(&recording_);
}

ScopedProgress::~ScopedProgress() {
    // Runs before recording_ is destroyed, so the pointer in force does not dangle. Nested scopes
    // must end in reverse order.
    SetProgressDisplay(previous_);
}
