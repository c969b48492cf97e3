#pragma once
// Where long data operations tell the operator how far they are: the results-server exchange's progress
// window when it is showing, otherwise the start-up splash (the about box's comment line). The windows
// plug in their own display; until then nothing is shown.

#include <functional>
#include <string>
#include <vector>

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

ProgressDisplay& Progress();
// nullptr puts the silent default back.
void SetProgressDisplay(ProgressDisplay* display);

// A display that keeps what it was given, for tests and for running without windows.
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
    ScopedProgress();
    ~ScopedProgress();
    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
    RecordingProgress* operator->() { return &recording_; }
    RecordingProgress& operator*() { return recording_; }

private:
    RecordingProgress recording_;
    ProgressDisplay* previous_;
};
