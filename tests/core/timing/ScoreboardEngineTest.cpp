// The scoreboard engine on a recording port: freeze and queue, the running clock, character boards, the
// send queue of a slow port, and the ways out through a shared timer port or the timer-printer library.

#include "core/timing/DeviceScoreboardEngine.h"

#include "core/timing/DeviceLayer.h"

#include "core/files/Defaults.h"
#include "core/timing/ScoreboardFrames.h"
#include "core/timing/ScoreboardTestPatterns.h"
#include "core/timing/ScoreboardTestRun.h"
#include "core/timing/TimerPorts.h"
#include "support/DeviceFakes.h"
#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::string_literals;

namespace {

using Frames = std::vector<std::string>;

// The two numbers must differ, since tests put the board on the timer's line by naming port 3 in
// both settings and then check which of the two fakes was written to.
constexpr int ScoreboardPort = 4;
constexpr int TimerPort = 3;

// Expected frames come from the same line table that the frames tests check byte by byte, so the
// tests here are about when and where a frame goes out. Place 0 leaves the place blank, and the
// default context stands for a single board.
std::string AlgeResult(const std::string& bib, int32_t t) {
    ScoreboardContext c;
    return ScoreboardLine(2).Result(ScoreboardResult{bib, 0, t, 1, 'G', ""}, c);
}

// The elapsed time e is in milliseconds, but this board's clock shows whole seconds, so every e
// within one second gives the same frame.
std::string AlgeClock(const std::string& bib, int32_t e) {
    ScoreboardContext c;
    return ScoreboardLine(2).Clock(ScoreboardClock{bib, e}, c);
}

const std::string AlgeBlank = "          :  :  .   \r";

// Tests drive the engine by hand: Board picks the type, Run moves the clock and ticks the engine,
// and Sent takes what reached the board's port since the last call. Nothing happens between ticks,
// so a frame seen without a Run was sent by the call itself.
class ScoreboardEngineTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // Defaults is shared by the whole test program, so the old value is kept for TearDown to
        // put back.
        savedFreeze_ = Defaults.TimingData.SBDT;
        // The freeze is ten seconds here, and the run lengths in the tests are built on it: a
        // result shown at 100 ms holds the board until 10100 ms.
        Defaults.TimingData.SBDT = 10;
        dev.PTB = &ptb;
        ports.AttachLinks(&timer, &sb, nullptr);
        Board(2);
        engine.InitScoreboardState();
    }
    void TearDown() override { Defaults.TimingData.SBDT = savedFreeze_; }

    // The board type on its own port.
    void Board(int type, int baud = 0) {
        dev.TimingData.SBIndex = static_cast<int8_t>(type);
        dev.TimingData.SBPort = ScoreboardPort;
        dev.TimingData.SBBaud = static_cast<uint16_t>(baud);
        ports.C.SBPort = std::to_string(ScoreboardPort);
        // With no timer port named the board has its line to itself. Tests that share the timer's
        // line must therefore set both names after calling Board, or this line undoes them.
        ports.C.TimerPort = "none";
        sb.Open(ScoreboardPort, ScoreboardLineSettings(type, baud));
    }
    // Ticks of 100 ms for ms milliseconds.
    void Run(int64_t ms) {
        // Time moves before the check, so Run(100) is exactly one tick, seen 100 ms later. A
        // length that is no multiple of 100 is rounded up: Run(250) makes three ticks.
        for (int64_t t = 0; t < ms; t += 100) {
            clock.Advance(100);
            engine.CheckScoreboard();
        }
    }
    Frames Sent() {
        Frames frames = std::move(sb.Writes);
        // A vector that was moved from has no guaranteed content, so it is cleared to make sure
        // the next call returns new frames only.
        sb.Writes.clear();
        return frames;
    }
    int32_t Now() { return clock.TimeOfDay; }

    ScopedPrompter prompter;
    ScopedClock clock;
    TimingDevice dev;
    // Members are built in the order they are declared. The ports need the device, and the engine
    // needs both, so the engine has to stay below them.
    TimerPorts ports{dev};
    FakeSerialPort timer{{TimerPort}};
    FakeSerialPort sb{{ScoreboardPort}};
    FakePTB ptb;
    DeviceScoreboardEngine engine{ports, dev};

private:
    uint16_t savedFreeze_ = 0;
};

// The first result goes out at 100 ms. At 10000 ms only 9.9 s of its freeze are over, so the
// second must still wait; it follows within the next two ticks and then gets a full freeze of its
// own before the blank.
TEST_F(ScoreboardEngineTest, ASecondResultWaitsForTheFirstOnesFreezeAndTheBoardIsBlankedAfterIt) {
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    engine.ResultToScoreboard(1, "8", 0, 70000, 1, 'S');
    Run(100);
    EXPECT_EQ(Sent(), Frames{AlgeResult("7", 65230)});
    Run(9900);
    EXPECT_EQ(Sent(), Frames{}) << "not before the freeze has passed";
    Run(200);
    EXPECT_EQ(Sent(), Frames{AlgeResult("8", 70000)});
    Run(10100);
    EXPECT_EQ(Sent(), Frames{AlgeBlank});
    EXPECT_EQ(engine.ScoreboardState[1].State, BoardState::Idle);
}

// No tick runs here, so nothing leaves the queue and the twenty-first result finds it full. The
// start time is set by hand after the queue is filled, because a result stops the clock; finding
// it at 0 proves that the dropped result did so too.
TEST_F(ScoreboardEngineTest, AFullQueueCountsTheResultItDropsAndStopsTheClockAllTheSame) {
    for (int i = 1; i <= 20; ++i)
        engine.ResultToScoreboard(1, std::to_string(i), 0, 30000 + i, 1, 'G');
    engine.ScoreboardState[1].StartTime = Now();
    engine.ResultToScoreboard(1, "21", 0, 31000, 1, 'G');
    EXPECT_EQ(engine.ScoreboardState[1].Messages.size(), 20u);
    EXPECT_EQ(engine.DroppedResults, 1);
    EXPECT_EQ(engine.ScoreboardState[1].StartTime, 0);
}

// The engine folds board 2 onto board 1 when the type drives a single board, so callers may pass a
// course number without knowing the type.
TEST_F(ScoreboardEngineTest, AResultForBoardTwoOfAOneBoardTypeGoesToBoardOne) {
    engine.ResultToScoreboard(2, "7", 0, 65230, 1, 'G');
    EXPECT_EQ(engine.ScoreboardState[1].Messages.size(), 1u);
    EXPECT_TRUE(engine.ScoreboardState[2].Messages.empty());
}

// Both sides of the range are tried, 0 and 3. The empty queue shows that the refused result was
// not put on board 1 instead.
TEST_F(ScoreboardEngineTest, BoardNumbersOutsideOneAndTwoAreRefusedBeforeAnythingChanges) {
    EXPECT_THROW(engine.ResultToScoreboard(3, "7", 0, 65230, 1, 'G'), std::out_of_range);
    EXPECT_THROW(engine.ScoreboardCountFrom(0, "7", Now()), std::out_of_range);
    EXPECT_THROW(engine.ClearScoreboardCount(3), std::out_of_range);
    EXPECT_TRUE(engine.ScoreboardState[1].Messages.empty());
}

// The start lies 2.5 s back, so the first tick shows 2.6 s. After that a step is due once a whole
// second has been passed, not when it is just reached: nothing at 3.0 s, a frame at 3.1 s, nothing
// at 4.0 s, a frame at 4.1 s. Counting from the last frame sent would drift out of phase with the
// racer's start.
TEST_F(ScoreboardEngineTest, TheClockStepsOnceASecondInPhaseWithTheStart) {
    engine.ScoreboardCountFrom(1, "9", Now() - 2500);
    Run(100);
    EXPECT_EQ(Sent(), Frames{AlgeClock("9", 2600)}) << "the first step is at once";
    Run(400); // 3.0 s: the third second is not past yet
    EXPECT_EQ(Sent(), Frames{});
    Run(100);
    EXPECT_EQ(Sent(), Frames{AlgeClock("9", 3100)});
    Run(900);
    EXPECT_EQ(Sent(), Frames{});
    Run(100);
    EXPECT_EQ(Sent(), Frames{AlgeClock("9", 4100)});
}

// The start is at 86397000 ms of the day and the last tick at 3100 ms of the next. A plain
// difference would be negative; with a day of 86400000 ms added it is 6100.
TEST_F(ScoreboardEngineTest, AClockRunsOnAcrossMidnight) {
    clock.TimeOfDay = 86400000 - 2000;
    engine.ScoreboardCountFrom(1, "9", clock.TimeOfDay - 1000);
    Run(100);
    Sent();
    Run(5000); // now 00:00:03.1
    const Frames frames = Sent();
    ASSERT_FALSE(frames.empty());
    // The real elapsed time is 6100 ms, which gives the same frame as 6000.
    EXPECT_EQ(frames.back(), AlgeClock("9", 6000));
}

TEST_F(ScoreboardEngineTest, AClockTakenBackByTheComputerClockDoesNotStopTheBoard) {
    engine.ScoreboardCountFrom(1, "9", Now());
    Run(100);
    Sent();
    clock.TimeOfDay -= 3600000; // the clock is set back an hour
    Run(2000);
    // In all 2100 ms of ticks have passed since the start, and the frames follow them as if the
    // time of day had not moved. Elapsed time read from the time of day alone would be an hour
    // off.
    EXPECT_EQ(Sent(), (Frames{AlgeClock("9", 1100), AlgeClock("9", 2100)}));
}

// The start falls at 100 ms, together with the result's frame. The clock is held back but its
// start is kept, so the first frame after the freeze shows about ten seconds instead of beginning
// at zero.
TEST_F(ScoreboardEngineTest, ARacerWhoStartsDuringTheFreezeGetsHisClockWhenItEnds) {
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(100);
    Sent();
    engine.ScoreboardCountFrom(1, "9", Now());
    Run(3000);
    EXPECT_EQ(Sent(), Frames{}) << "the result stays for its whole freeze";
    Run(7200);
    EXPECT_EQ(Sent(), Frames{AlgeClock("9", 10200)}) << "the time since that racer's start";
}

// Clearing only takes the clock away; the result on show keeps its time. No frame may come from
// the call itself, and the blank is left to the tick that ends the freeze.
TEST_F(ScoreboardEngineTest, ClearingTheClockDuringAFreezeBlanksTheBoardOnlyWhenTheFreezeEnds) {
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(100);
    Sent();
    engine.ClearScoreboardCount(1);
    EXPECT_EQ(Sent(), Frames{});
    Run(10100);
    EXPECT_EQ(Sent(), Frames{AlgeBlank});
}

// With no freeze to respect, the blank comes from the call, before any tick.
TEST_F(ScoreboardEngineTest, ClearingARunningClockBlanksAtOnce) {
    engine.ScoreboardCountFrom(1, "9", Now());
    Run(100);
    Sent();
    engine.ClearScoreboardCount(1);
    EXPECT_EQ(Sent(), Frames{AlgeBlank});
}

// Shown is what the board has and Display what it should have; each send brings one differing
// position into line. Here the 7 and the 3 differ. The 3 stands five places from the right end,
// counted from 0, and goes first as position 5, then the 7 as position 7. Once both strings agree
// nothing more is sent.
TEST_F(ScoreboardEngineTest, ACharacterBoardGetsItsRightmostChangeFirstOneEvery200Ms) {
    Board(3);
    engine.InitScoreboardState();
    engine.ScoreboardState[1].Shown = std::string(10, ' ');
    engine.ScoreboardState[1].Display = "  7 3     ";
    Run(100);
    EXPECT_EQ(Sent(), Frames{}) << "200 ms since the state was set up";
    Run(200);
    EXPECT_EQ(Sent(), Frames{"053\r"});
    Run(100);
    EXPECT_EQ(Sent(), Frames{});
    Run(200);
    EXPECT_EQ(Sent(), Frames{"077\r"});
    Run(1000);
    EXPECT_EQ(Sent(), Frames{});
}

// The result fills the bib, place and time columns. The next starter's bib FA is not a number and
// cannot be shown, so the first five columns, bib and place, must turn blank or the clock would
// seem to belong to bib 7. The run of 10200 ms outlasts the freeze.
TEST_F(ScoreboardEngineTest, AForerunnersClockOnACharacterBoardDoesNotShowTheLastFinisher) {
    Board(3);
    engine.ResultToScoreboard(1, "7", 3, 65230, 1, 'G');
    Run(100);
    EXPECT_EQ(engine.ScoreboardState[1].Display, "  7 310523");
    engine.ScoreboardCountFrom(1, "FA", Now());
    Run(10200);
    EXPECT_EQ(engine.ScoreboardState[1].Display.substr(0, 5), "     ");
}

// Whether a type shows a clock can depend on the baud rate as well as on the type. The last run is
// longer than a freeze, so it also shows that no blank follows a result that was never sent.
TEST_F(ScoreboardEngineTest, TagAt1200BaudShowsResultsButNoClockAndDaktronicsShowsNeither) {
    Board(1, 1200);
    engine.ScoreboardCountFrom(1, "9", Now());
    Run(3000);
    EXPECT_EQ(Sent(), Frames{});
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(100);
    EXPECT_EQ(Sent().size(), 1u);

    Board(17);
    engine.ScoreboardCountFrom(1, "9", Now());
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(12000);
    EXPECT_EQ(Sent(), Frames{});
}

TEST_F(ScoreboardEngineTest, SouthernCrossGetsItsBibFrameAndRunsItsOwnClock) {
    Board(5);
    engine.ScoreboardCountFrom(1, "7", Now());
    // The s suffix is needed because the frame begins with a NUL, where a plain C string would
    // already end.
    EXPECT_EQ(Sent(), Frames{"\0S1  7"s + std::string(22, ' ') + "\n\0"s});
    Run(5000);
    EXPECT_EQ(Sent(), Frames{});
    // No next clock step is due, since the board counts by itself after the bib frame.
    EXPECT_EQ(engine.ScoreboardState[1].ClockResumeAt, NoMoment);
}

// This type gets the result twice: once from the call, without waiting for the queue, and once
// when the queue reaches it on a tick.
TEST_F(ScoreboardEngineTest, HL990SendsItsResultAtOnceAndShowsItInTurn) {
    Board(8);
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    EXPECT_EQ(Sent().size(), 1u);
    Run(100);
    EXPECT_EQ(Sent().size(), 1u);
}

// On this type board 2 is display C. A scrolling result would go on running over the clock, so
// when the freeze ends a reset goes out before the first clock frame, and the scrolling flag is
// cleared with it.
TEST_F(ScoreboardEngineTest, MicrotabClockStopsARunningScrollFirst) {
    Board(20);
    engine.ResultToScoreboard(2, "7", 0, 65230, 1, 'G');
    Run(100);
    EXPECT_TRUE(engine.MicrotabScrolling[2]);
    engine.ScoreboardCountFrom(2, "9", Now());
    Sent();
    Run(10200);
    const Frames frames = Sent();
    ASSERT_EQ(frames.size(), 2u);
    // The literal after this is split because a hex escape takes in every hex digit that follows,
    // and the C would become part of it.
    EXPECT_EQ(frames[0], MicrotabReset('C'));
    EXPECT_EQ(frames[1].substr(0, 5), "\x1b"
                                      "CS00");
    EXPECT_FALSE(engine.MicrotabScrolling[2]);
}

// Both settings name the timer's open port, so a frame sent by mistake would reach the timer. The
// run goes past a whole freeze to catch a late blank as well.
TEST_F(ScoreboardEngineTest, TypeNoneSendsNothingEvenOnTheTimersLine) {
    Board(0);
    timer.Open(TimerPort, SerialLineSettings{9600});
    ports.C.SBPort = ports.C.TimerPort = std::to_string(TimerPort);
    engine.ClearScoreboards();
    engine.ScoreboardCountFrom(1, "9", Now());
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(12000);
    EXPECT_EQ(timer.Written, "");
    EXPECT_EQ(sb.Written, "");
}

// Equal port names are what makes the engine write through the timer's link.
TEST_F(ScoreboardEngineTest, AScoreboardOnTheTimersPortWritesThere) {
    timer.Open(TimerPort, SerialLineSettings{9600});
    ports.C.SBPort = ports.C.TimerPort = std::to_string(TimerPort);
    engine.BlankScoreboard(1);
    EXPECT_EQ(timer.Written, AlgeBlank);
    EXPECT_EQ(sb.Written, "");
}

// The key pad timer's line takes no board frames at all, neither on the serial port nor through
// the timer-printer library.
TEST_F(ScoreboardEngineTest, OnTheKeyPadTimersLineNothingReachesTheScoreboard) {
    timer.Open(TimerPort, SerialLineSettings{9600});
    dev.TimingData.Index = TimerKeyPads;
    ports.C.SBPort = ports.C.TimerPort = std::to_string(TimerPort);
    engine.BlankScoreboard(1);
    EXPECT_EQ(timer.Written, "");
    EXPECT_TRUE(ptb.Lines.empty());
}

// The blank without its NULs is S1, 25 spaces and a line feed, 28 characters. The cut to 23 leaves
// S1 and 21 spaces, so the frame's own line feed falls away and only the leading one remains.
TEST_F(ScoreboardEngineTest, TheTimerPrinterLibraryLineLeavesOutTheNulOfAFrame) {
    Board(5);
    dev.TimingData.Index = TimerPTBLibrary;
    dev.PTBOpen = true;
    ports.C.SBPort = ports.C.TimerPort = std::to_string(TimerPort);
    engine.BlankScoreboard(1);
    ASSERT_EQ(ptb.Lines.size(), 1u);
    // LF, the frame without its NULs, cut to 23, and the ending NUL.
    EXPECT_EQ(ptb.Lines[0], "\nS1" + std::string(21, ' ') + "\0"s);
}

TEST_F(ScoreboardEngineTest, AFullSendQueueDropsTheOldestClockFrameNeverAResultAndCountsIt) {
    sb.Free = 0; // the board's line is stuck
    engine.ScoreboardCountFrom(1, "9", Now());
    // One clock frame falls due in each of these seconds, which is more than the queue holds, so
    // some must be dropped.
    for (int i = 0; i < 40; ++i)
        Run(1000);
    EXPECT_EQ(engine.Sender().Waiting(), ScoreboardSender::QueueLimit);
    const int64_t dropped = engine.Sender().DroppedClockFrames;
    EXPECT_GT(dropped, 0);
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(100);
    // The result needs a place in the full queue and takes that of one more clock frame. An old
    // clock value is worthless, a lost result is not.
    EXPECT_EQ(engine.Sender().DroppedClockFrames, dropped + 1);
    sb.Free = 4096;
    Run(100);
    const Frames frames = Sent();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), AlgeResult("7", 65230));
    EXPECT_EQ(engine.Sender().DroppedOtherFrames, 0);
}

// Frames for a closed port are not kept, so old results do not pour out when the port is opened
// again.
TEST_F(ScoreboardEngineTest, AClosedPortLosesItsFramesSilently) {
    sb.Lose();
    engine.ResultToScoreboard(1, "7", 0, 65230, 1, 'G');
    Run(100);
    EXPECT_TRUE(engine.ScoreboardState[1].Messages.empty()) << "the engine goes on as if sent";
    EXPECT_EQ(engine.Sender().Waiting(), 0u);
}

TEST_F(ScoreboardEngineTest, AMicrotabResultNamesTheCompetitorWithHandicapAndMedal) {
    Board(19);
    const int i = AddComp("12");
    // The tab must come out as a space in the frame.
    Race.Comps[i].LastName = "Sam\tple";
    AddRun(i, 1, RunFinished, 44000);
    // The run of 44.00 against a par of 40.00 is ten percent over, which gives the handicap 10.00.
    SetPars(40000, 0);
    engine.TimedRace = &Race;
    engine.ResultToScoreboard(1, "12", 0, 44000, 0, 'G');
    // The text is built when a result is queued, so this setting changes the second message and
    // leaves the first with its name.
    dev.TimingData.MTNO = true;
    engine.ResultToScoreboard(1, "12", 0, 44000, 0, 'G');
    const std::deque<std::string>& queued = engine.ScoreboardState[1].Messages;
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_NE(queued[0].find("12  44.00 HC=10.00 Gold Sam ple   \x03"), std::string::npos) << queued[0];
    EXPECT_NE(queued[1].find("12  44.00 HC=10.00 Gold    \x03"), std::string::npos) << queued[1];
}

// The frame is built from the bibs that TopFinishers returns and from the race, not from the
// result passed in: the run is a DNF, so its time columns stay blank although 44000 was given. The
// empty second bib fills its half with 50 spaces. Nothing is queued, so no freeze applies.
TEST_F(ScoreboardEngineTest, TheFinishedLineShowsTheTopFinisherAtOnce) {
    Board(11);
    const int i = AddComp("12");
    Race.Comps[i].FirstName = "Tom";
    Race.Comps[i].LastName = "Hale";
    Race.Comps[i].TeamName[3] = "Ski Club";
    AddRun(i, 1, RunDNF, 0);
    engine.TimedRace = &Race;
    engine.TopFinishers = [] { return std::array<std::string, 2>{"12", ""}; };
    engine.ResultToScoreboard(1, "12", 0, 44000, 0, 'G');
    const Frames frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0],
              "\r001    12 Tom       Hale      " + std::string(16, ' ') + "Ski Club   " + std::string(50, ' ') + "\r");
    EXPECT_TRUE(engine.ScoreboardState[1].Messages.empty());
}

// The call is harmless with any other type selected: the first one sends nothing on an ALGE board.
// The line that was sent is also kept in LastDAK7000Line.
TEST_F(ScoreboardEngineTest, TheDaktronicsLineGoesOnlyToThatBoardOnItsPort) {
    DakCourse racer{"12", "Anna Sample", 34, "F", "31.45", "", ""};
    engine.DataToDAK7000(1, racer, {});
    EXPECT_EQ(Sent(), Frames{});
    Board(17);
    engine.DataToDAK7000(1, racer, {});
    const Frames frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 132u);
    EXPECT_EQ(engine.LastDAK7000Line, frames[0]);
}

// An empty message still sends a frame. The expected one takes MTSS and MTBW from the device, as
// the engine does.
TEST_F(ScoreboardEngineTest, AMicrotabMessageScrollsOnTheFirstDisplay) {
    Board(20);
    engine.MicrotabMessage("");
    ScoreboardContext c;
    c.MTSS = dev.TimingData.MTSS;
    c.MTBW = dev.TimingData.MTBW;
    EXPECT_EQ(Sent(), Frames{MicrotabScroll('B', "", c)});
}

// Begin sends the first step, and Begin and Next both return the milliseconds until the next one,
// with 0 for the end. Stop blanks the board, and a Next that comes late must not light it again.
TEST_F(ScoreboardEngineTest, TheTestSendsEachStepAndStoppingBlanksTheBoard) {
    ScoreboardTestRun test(engine, dev);
    EXPECT_EQ(test.Begin(), 3000);
    EXPECT_EQ(Sent(), Frames{"\r        11:11:11.11 \r"});
    EXPECT_EQ(test.Shows, std::vector<std::string>{"11:11:11.11"});
    EXPECT_EQ(test.Next(), 3000);
    EXPECT_EQ(Sent(), Frames{"\r        22:22:22.22 \r"});
    test.Stop();
    EXPECT_FALSE(test.TestingScoreboard);
    EXPECT_EQ(Sent(), Frames{AlgeBlank});
    EXPECT_EQ(test.Next(), 0) << "no step after the stop";
    EXPECT_EQ(Sent(), Frames{});
}

TEST_F(ScoreboardEngineTest, ATypeWithoutTestStepsEndsAtOnceWithItsBoardsBlanked) {
    Board(14);
    ScoreboardTestRun test(engine, dev);
    EXPECT_EQ(test.Begin(), 0);
    EXPECT_FALSE(test.TestingScoreboard);
    EXPECT_EQ(Sent().size(), 2u) << "both boards blanked";
}

// The x is a mark that no displayed digit or space equals, so after the test every position counts
// as changed and is sent again.
TEST_F(ScoreboardEngineTest, TheCharacterBoardTestEndsWithEveryPositionSentAgain) {
    Board(4);
    ScoreboardTestRun test(engine, dev);
    EXPECT_EQ(test.Begin(), 333);
    EXPECT_EQ(Sent(), (Frames{"001\r", "106\r"})) << "board 2's digit five on";
    EXPECT_TRUE(test.SecondBoardLabel());
    test.Stop();
    EXPECT_EQ(engine.ScoreboardState[2].Shown, std::string(10, 'x'));
}

// Steps are counted from 0 and each family wraps in its own way. Dual ALGE runs through five
// digits, so step 4 shows 0 and step 5 shows 1 again. The Daktronics racers show the step plus
// one, so step 18 gives 19 and step 30 starts over at 1.
TEST(ScoreboardTestPatterns, DigitsStepAsEachBoardFamilyWants) {
    ScoreboardContext c;
    // Southern Cross: board 1 from 0, board 2 from 9.
    EXPECT_EQ(TestPatterns::TwoSouthernCross(0, c).Shows,
              (std::vector<std::string>{std::string(23, '0'), std::string(23, '9')}));
    EXPECT_EQ(TestPatterns::TwoSouthernCross(1, c).Shows[1], std::string(23, '0'));
    // Dual ALGE: 1 to 4, then 0.
    EXPECT_EQ(TestPatterns::DualAlge(4, c).Shows[0], "00:00:00.00");
    EXPECT_EQ(TestPatterns::DualAlge(5, c).Shows[0], "11:11:11.11");
    EXPECT_EQ(TestPatterns::Chronomix(9, c).Frames[0], "\x80"
                                                       "000000\r\n");
    EXPECT_EQ(TestPatterns::HL980(0, c).Frames.size(), 9u);
    EXPECT_EQ(TestPatterns::HL980(1, c).Shows[0], "The Board Number");
    EXPECT_EQ(TestPatterns::FinishedLines(0, c).Frames.size(), 3u);
    DakCourse one, two;
    DAK7000TestRacers(18, one, two);
    EXPECT_EQ(one.Time, "19");
    DAK7000TestRacers(19, one, two);
    EXPECT_EQ(one.Medal, "Gold");
    DAK7000TestRacers(30, one, two);
    EXPECT_EQ(one.Time, "1") << "the count restarts after 30";
}

// This test works on the program's shared ports, device and engine. It has to put the settings
// back and detach the links at the end, since the fakes are local and would leave dangling
// pointers behind.
TEST(ScoreboardShutDown, WaitingFramesGoOutBeforeThePortsClose) {
    ScopedPrompter prompter;
    ScopedClock clock;
    FakeSerialPort timer{{TimerPort}};
    FakeSerialPort sb{{ScoreboardPort}};
    DevicePorts.AttachLinks(&timer, &sb, nullptr);
    DevicePorts.C.TimerPort = "none";
    DevicePorts.C.SBPort = std::to_string(ScoreboardPort);
    const TimingDataType saved = DeviceLayer.TimingData;
    DeviceLayer.TimingData.SBIndex = 2;
    sb.Open(ScoreboardPort, ScoreboardLineSettings(2, 0));
    sb.Free = 0;
    DeviceScoreboards.BlankScoreboard(1);
    EXPECT_EQ(DeviceScoreboards.Sender().Waiting(), 1u);
    // The line is free again but no tick follows, so only the closing itself can send the waiting
    // blank.
    sb.Free = 4096;
    CloseTimerPorts();
    EXPECT_EQ(sb.Written, AlgeBlank);
    EXPECT_FALSE(sb.IsOpen());
    EXPECT_EQ(DeviceScoreboards.Sender().Waiting(), 0u);
    DevicePorts.AttachLinks(nullptr, nullptr, nullptr);
    DevicePorts.Reset();
    DeviceLayer.TimingData = saved;
}

} // namespace
