/*
 * Steps through the scoreboard test of the chosen board type. Begin and Next both go through Send,
 * which asks the type's table row for the step, hands it to the engine and returns the pause.
 * Stop, or a type without steps, leads to Finish, which blanks the boards.
 */
#include "core/timing/ScoreboardTestRun.h"

#include "core/timing/DeviceScoreboardEngine.h"
#include "core/timing/TimingDevice.h"

bool ScoreboardTestRun::SecondBoardLabel() const {
    switch (Type) {
    case 4:
    case 6:
    case 9:
    case 10:
    case 11:
    case 15:
    case 20:
        return true;
    default:
        return false;
    }
}

int ScoreboardTestRun::Begin() {
    // Type is taken once here, so choosing another type during the test does not change which
    // pattern Next and Finish work with.
    Type = dev_.TimingData.SBIndex;
    StepNumber = 0;
    Shows.clear();
    TestingScoreboard = true;
    if (!ScoreboardLine(Type).Test) {
        Finish();
        return 0;
    }
    return Send();
}

int ScoreboardTestRun::Next() {
    if (!TestingScoreboard) return 0;
    ++StepNumber;
    return Send();
}

int ScoreboardTestRun::Send() {
    ScoreboardContext c;
    c.TAG980intensity = dev_.TimingData.TAG980intensity;
    c.MTSS = dev_.TimingData.MTSS;
    c.MTBW = dev_.TimingData.MTBW;
    const ScoreboardTestStep step = ScoreboardLine(Type).Test(StepNumber, c);
    engine_.SendTestStep(step, StepNumber);
    Shows = step.Shows;
    return step.PauseMs;
}

void ScoreboardTestRun::Stop() {
    if (!TestingScoreboard) return;
    Finish();
}

void ScoreboardTestRun::Finish() {
    TestingScoreboard = false;
    Shows.clear();
    engine_.ClearScoreboards();
    // The character boards are shown all ten positions again by the engine.
    if (ScoreboardLine(Type).Kind == BoardKind::Characters) engine_.InitScoreboardState();
}
