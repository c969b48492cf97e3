#pragma once
#include "core/seams/ProgressDisplay.h"

#include <functional>
#include <string>
#include <vector>

// A display that keeps what it was given, for tests.
class RecordingProgress : public ProgressDisplay {
public:
    bool ProgressShowing() override { return Showing; }
    void AddProgressLine(const std::string& text) override { Lines.push_back(text); }
    void ReplaceLastProgressLine(const std::string& text) override;
    void ShowSplashText(const std::string& text) override { Splash.push_back(text); }
    void ProcessMessages() override;

    bool Showing = false;
    std::vector<std::string> Lines;  // the progress window's list
    std::vector<std::string> Splash; // every text the splash showed, in order
    int MessageRuns = 0;
    // Run at every ProcessMessages, as a timer or a click would run inside a long step.
    std::function<void()> DuringMessages;
};

// Installs a RecordingProgress for the life of a scope and puts the previous display back.
class ScopedProgress {
public:
    ScopedProgress() : install_(recording_) {}
    RecordingProgress* operator->() { return &recording_; }
    RecordingProgress& operator*() { return recording_; }

private:
    RecordingProgress recording_;
    ScopedInstall<ProgressDisplay> install_;
};
