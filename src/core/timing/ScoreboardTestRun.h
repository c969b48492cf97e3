#pragma once
// The scoreboard test of the set-up window as steps: each step sends the type's pattern and says what every
// board should show and how long it stays; the window's timer asks for the next step after the pause, so
// the test never runs a loop of its own and can be stopped or closed at any step.

#include "core/timing/ScoreboardTypes.h"

#include <string>
#include <vector>

class DeviceScoreboardEngine;
class TimingDevice;

class ScoreboardTestRun {
public:
    ScoreboardTestRun(DeviceScoreboardEngine& engine, TimingDevice& device) : engine_(engine), dev_(device) {}

    // "&Test Scoreboard": the first step's pause, or 0 when the type has no steps (the test then ends at
    // once, its boards blanked).
    int Begin();
    // The next step's pause; 0 once the test was stopped.
    int Next();
    // "Stop &Test", or the window closing: the boards are blanked and put back into the engine's state.
    void Stop();

    bool TestingScoreboard = false;
    int Type = 0;
    int StepNumber = 0;
    std::vector<std::string> Shows; // what each board should show now
    // The second board's label shows for the two-board types tested as two boards.
    bool SecondBoardLabel() const;
    bool DaktronicsBox() const { return Type == ScoreboardDaktronics7000; }

private:
    int Send();
    void Finish();

    DeviceScoreboardEngine& engine_;
    TimingDevice& dev_;
};
