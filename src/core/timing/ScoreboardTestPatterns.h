#pragma once
// The scoreboard test's patterns, one function per board family: each step lights every digit of the board
// with one value, so that the operator sees a dead segment or a wrong line setting at once.

#include "core/timing/ScoreboardTypes.h"

namespace TestPatterns {
ScoreboardTestStep SouthernCross(int step, const ScoreboardContext& c);
ScoreboardTestStep TwoSouthernCross(int step, const ScoreboardContext& c);
ScoreboardTestStep Alge(int step, const ScoreboardContext& c);
ScoreboardTestStep CP705(int step, const ScoreboardContext& c);
ScoreboardTestStep Electronumerics(int step, const ScoreboardContext& c);
ScoreboardTestStep DualAlge(int step, const ScoreboardContext& c);
ScoreboardTestStep Phoenix(int step, const ScoreboardContext& c);
ScoreboardTestStep FinishedLines(int step, const ScoreboardContext& c);
ScoreboardTestStep HL990(int step, const ScoreboardContext& c);
ScoreboardTestStep Mode000(int step, const ScoreboardContext& c);
ScoreboardTestStep Mode801(int step, const ScoreboardContext& c);
ScoreboardTestStep HL980(int step, const ScoreboardContext& c);
ScoreboardTestStep Microtab(int step, const ScoreboardContext& c);
ScoreboardTestStep TwoMicrotabs(int step, const ScoreboardContext& c);
ScoreboardTestStep Tag50x(int step, const ScoreboardContext& c);
ScoreboardTestStep Orvane(int step, const ScoreboardContext& c);
ScoreboardTestStep TwoOrvane(int step, const ScoreboardContext& c);
ScoreboardTestStep Chronomix(int step, const ScoreboardContext& c);
ScoreboardTestStep DAK7000(int step, const ScoreboardContext& c);
} // namespace TestPatterns

// The Daktronics test's two sample racers for a step.
void DAK7000TestRacers(int step, DakCourse& course1, DakCourse& course2);
