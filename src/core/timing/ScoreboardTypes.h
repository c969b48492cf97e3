#pragma once
// The scoreboard types as the set-up window offers them, one row each: the list text, how many boards it
// drives, the baud rates it runs at, its parity and data bits (all use one stop bit), the functions that
// build its frames, how its results and clock reach the board, and its test pattern.

#include "core/timing/ScoreboardFrames.h"
#include "core/timing/TimerTables.h"

#include <string>
#include <vector>

constexpr int NumScoreboardTypes = 21; // SBIndex 0..20

// The types the engine and the windows treat specially.
constexpr int ScoreboardNone = 0;
constexpr int ScoreboardTag50x = 1;
constexpr int ScoreboardFinishedLines = 11;
// The type whose text output is driven by the timing screens' own timer.
constexpr int ScoreboardDaktronics7000 = 17;
constexpr int ScoreboardHL980 = 18;
constexpr int ScoreboardMicrotab = 19;
constexpr int ScoreboardTwoMicrotabs = 20;

// How a result reaches the board.
enum class ResultSending {
    Queued,          // shown in turn, each for the freeze time
    AtOnceAndQueued, // sent when it arrives, then shown in turn as well
    AtOnceOnly,      // sent when it arrives, never queued
    NotSent,         // the type's results travel another way
};

// What the board shows while a racer is on course.
enum class ClockShowing {
    Running,  // a clock frame every second
    OnItsOwn, // the board runs its clock itself: a bib frame at the start, no clock frames
    NotShown, // nothing
};

// What the board is.
enum class BoardKind {
    Frames,     // frames go straight to the line
    Characters, // ten characters kept by the engine, sent one changed position at a time
    Microtab,   // Microgate displays with a scrolling text that must be reset before a static one
};

// One step of the scoreboard test: the frames sent, what each board should show, and the pause after it.
struct ScoreboardTestStep {
    BoardFrames Frames;
    std::vector<std::string> Shows; // one text per board
    int PauseMs = 3000;
    bool Daktronics = false; // no frames: the Daktronics line with the test racers of the step
};
// The test step `step` (0, 1, 2, ...) of a type.
using TestPattern = ScoreboardTestStep (*)(int step, const ScoreboardContext& c);

struct ScoreboardLineType {
    std::string Text;
    int Boards = 1;
    std::vector<int> Bauds; // empty for "none": the baud list is emptied and disabled
    char Parity = 'N';
    int DataBits = 8;

    BoardFrames (*Blank)(const ScoreboardContext&) = BoardFrame::Nothing;
    std::string (*Result)(const ScoreboardResult&, const ScoreboardContext&) = BoardFrame::NoResult;
    std::string (*Clock)(const ScoreboardClock&, const ScoreboardContext&) = BoardFrame::NoClock;
    // The frame sent when a clock starts, for boards that run their clock themselves.
    std::string (*ClockStart)(const std::string& bib, const ScoreboardContext&) = nullptr;
    ResultSending Sending = ResultSending::Queued;
    ClockShowing Showing = ClockShowing::Running;
    BoardKind Kind = BoardKind::Frames;
    TestPattern Test = nullptr; // nullptr: the test has no steps
};

// A type outside 0..20 reads as "none".
const ScoreboardLineType& ScoreboardLine(int sbIndex);
std::vector<std::string> ScoreboardTypeItems();
// The line a scoreboard port opens with: the chosen baud (the type's first when 0 or not offered).
SerialLineSettings ScoreboardLineSettings(int sbIndex, int baud);
