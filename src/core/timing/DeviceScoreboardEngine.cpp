/*
 * Drives up to two scoreboards as small state machines, with frames built by the function table of
 * the configured board type. ResultToScoreboard queues results and ScoreboardCountFrom records a
 * racer's start; CheckScoreboard then moves each board between Freeze (a result stands), Clock
 * (time runs) and Idle (blank). Both paths share the board's entry in ScoreboardState, where a
 * StartTime of 0 means there is no clock to return to. Character boards work differently from the
 * rest: their wanted text is kept in Display and CharacterSender brings the board into line one
 * character at a time.
 */
#include "core/timing/DeviceScoreboardEngine.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/timing/ScoreboardFields.h"
#include "core/timing/ScoreboardTestPatterns.h"
#include "core/timing/TimerPorts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr int64_t DayMs = 86400000;
constexpr int64_t HalfDayMs = DayMs / 2;

void RequireBoard(int board) {
    if (board < 1 || board > 2) throw std::out_of_range("scoreboard number " + std::to_string(board));
}

// How long ago a time of day was: a start before midnight seen after it is a few minutes old, not a day.
int64_t MsSince(int32_t startTod, int32_t nowTod) {
    // The difference is folded to within half a day either way. A start at 86,390,000 seen at
    // 10,000 gives -86,380,000, and a day more makes 20,000 ms. A start slightly ahead of the
    // present time becomes 0 instead of a negative age.
    int64_t ago = static_cast<int64_t>(nowTod) - startTod;
    if (ago < -HalfDayMs) ago += DayMs;
    if (ago > HalfDayMs) ago -= DayMs;
    return std::max<int64_t>(ago, 0);
}

int32_t ClampMs(int64_t ms) {
    return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

// The latest run of a competitor on a course; nullptr when there is none.
RunType* LatestRun(RaceType& race, CompType& comp, int course, int& runNo) {
    // runNo is also a result for the caller, who needs it for the time, handicap and medal of the
    // same run; it is 0 when the competitor has no run on the course.
    runNo = CountRuns(race, comp, course);
    return runNo >= 1 ? GetRun(race, comp, runNo, course) : nullptr;
}

} // namespace

DeviceScoreboardEngine::DeviceScoreboardEngine(TimerPorts& ports, TimingDevice& device)
    : ports_(ports), dev_(device), sender_(ports, device) {}

const ScoreboardLineType& DeviceScoreboardEngine::Row() const {
    return ScoreboardLine(dev_.TimingData.SBIndex);
}

int64_t DeviceScoreboardEngine::Now() const {
    return SystemClock().MonotonicMs();
}

int32_t DeviceScoreboardEngine::FreezeMs() const {
    // 0 selects the default of 10 seconds, and other values are raised to at least 3: a setting of
    // 1 gives 3,000 ms, a setting of 5 gives 5,000 ms.
    const int seconds = Defaults.TimingData.SBDT;
    if (seconds == 0) return ScoreboardDefaultFreezeSeconds * 1000;
    return std::max(seconds, ScoreboardLeastFreezeSeconds) * 1000;
}

ScoreboardContext DeviceScoreboardEngine::Context(int board) const {
    ScoreboardContext c;
    c.Board = board;
    c.DualCourseShowing = dev_.Showing == TimingScreen::DualCourseScreen;
    c.Course1Name = Defaults.Course1Name;
    c.Course2Name = Defaults.Course2Name;
    c.TAG980intensity = dev_.TimingData.TAG980intensity;
    c.MTSS = dev_.TimingData.MTSS;
    c.MTBW = dev_.TimingData.MTBW;
    return c;
}

bool& DeviceScoreboardEngine::Scrolling(char display) {
    return MicrotabScrolling[display == 'C' ? 2 : 1];
}

int DeviceScoreboardEngine::NumberOfBoards() {
    return Row().Boards;
}

void DeviceScoreboardEngine::SendFrame(int b, const std::string& frame, FrameKind kind) {
    const int type = dev_.TimingData.SBIndex;
    if (Row().Kind == BoardKind::Microtab) {
        // A result scrolls; a reset (the blank frame) stops the scroll.
        if (kind == FrameKind::Result) Scrolling(MicrotabDisplay(type, b)) = true;
    }
    sender_.SendToScoreboard(frame, kind);
}

std::string DeviceScoreboardEngine::ResultDetails(const std::string& bib, int32_t crs) const {
    const ScoreboardLineType& row = Row();
    if (!TimedRace) return {};
    RaceType& race = *TimedRace;
    // For this kind of board the bib and course passed in are not used. The line is rebuilt from
    // the finished lists of both courses each time.
    if (row.Sending == ResultSending::AtOnceOnly) {
        // The finished line: the top finisher of each course's list on the open timing screen.
        std::array<std::string, 2> bibs = TopFinishers ? TopFinishers() : std::array<std::string, 2>{};
        std::string line;
        for (int course = 1; course <= 2; ++course) {
            // A fresh run for each course keeps the first course's data out of the second. Columns
            // are added even when a course has no finisher, so the second course's part still
            // follows the first's.
            FinisherRun run;
            int index = 0;
            const std::string& top = bibs[static_cast<std::size_t>(course - 1)];
            if (!top.empty() && FindCompByBib(race, top, index)) {
                CompType& comp = race.Comps[index];
                run.Bib = comp.Bib;
                run.FirstName = comp.FirstName;
                run.LastName = comp.LastName;
                run.Team = comp.TeamName[3];
                int runNo = 0;
                const RunType* r = LatestRun(race, comp, course, runNo);
                run.Kind = !r                         ? FinisherRun::Status::Other
                           : r->Status == RunFinished ? FinisherRun::Status::Finished
                           : r->Status == RunDSQ      ? FinisherRun::Status::DSQ
                                                      : FinisherRun::Status::Other;
                if (run.Kind == FinisherRun::Status::Finished) {
                    run.Time = RunTime(race, comp, runNo, course);
                    run.HasPar = race.Header.ParTime[course] != 0;
                    run.Handicap = RunHandicap(race, comp, runNo, course);
                    run.MedalName = MedalName(RunMedalLetter(race, comp, runNo, course));
                }
            }
            line += FinisherColumns(run);
        }
        return line;
    }
    if (row.Kind != BoardKind::Microtab) return {};
    int index = 0;
    if (!FindCompByBib(race, bib, index)) return {};
    CompType& comp = race.Comps[index];
    const int course = crs == 2 ? 2 : 1;
    std::string handicap, medal;
    int runNo = 0;
    const RunType* r = LatestRun(race, comp, course, runNo);
    // Without a par time there is no handicap or medal, so both texts stay blank and the details
    // carry the name alone.
    if (r && r->Status == RunFinished && race.Header.ParTime[course] != 0) {
        handicap = FormatScaled(RunHandicap(race, comp, runNo, course), 0, 2);
        medal = MedalName(RunMedalLetter(race, comp, runNo, course));
    }
    return MicrotabDetails(handicap, medal, comp.LastName, dev_.TimingData.MTNO);
}

void DeviceScoreboardEngine::ResultToScoreboard(int BoardNum, const std::string& Bib, int32_t Place, int32_t T,
                                                int32_t Crs, char ShortMedal) {
    RequireBoard(BoardNum);
    // A type with one board shows the results of both courses on it, so a result for board 2 joins
    // the queue of board 1.
    if (BoardNum == 2 && NumberOfBoards() == 1) BoardNum = 1;
    ScoreboardStateType& st = ScoreboardState[BoardNum];
    // The racer has finished, so the clock must not come back after the freeze. This comes before
    // the early returns, so it also holds for a result that is then not sent or is dropped.
    st.StartTime = 0;
    const ScoreboardLineType& row = Row();
    if (row.Sending == ResultSending::NotSent) return;
    // With 20 frames waiting, a further result is counted and dropped before its frame is built.
    // Boards that are sent results only at once have no queue to fill.
    if (row.Sending != ResultSending::AtOnceOnly && st.Messages.size() >= ScoreboardQueueLength) {
        ++DroppedResults;
        return;
    }
    ScoreboardResult r{Bib, Place, T, Crs, ShortMedal, ResultDetails(Bib, Crs)};
    std::string frame = row.Result(r, Context(BoardNum));
    if (row.Sending == ResultSending::AtOnceAndQueued || row.Sending == ResultSending::AtOnceOnly)
        SendFrame(BoardNum, frame, FrameKind::Result);
    if (row.Sending == ResultSending::AtOnceOnly) return;
    // The 200-character limit applies to the queued copy; a frame sent at once has already gone
    // out whole.
    if (frame.size() > ScoreboardFrameLimit) frame.resize(ScoreboardFrameLimit);
    st.Messages.push_back(std::move(frame));
    // LastMessageAt is left alone on purpose: if the last result has had its time, the next tick
    // shows this one, otherwise it waits its turn. On a fresh board NoMoment lies so far back that
    // the freeze counts as over.
    st.State = BoardState::Freeze;
}

void DeviceScoreboardEngine::ScoreboardCountFrom(int BoardNum, const std::string& Bib, int32_t StartTime) {
    RequireBoard(BoardNum);
    ScoreboardStateType& st = ScoreboardState[BoardNum];
    // A board in Freeze keeps showing its result. The start is still recorded below, and
    // CheckOneBoard turns to the clock once the queue is empty.
    if (st.State == BoardState::Idle) st.State = BoardState::Clock;
    st.StartTime = StartTime;
    // Turns the time of day into a moment on the monotonic clock. If the start was 2,500 ms ago
    // and Now() is 50,000, StartedAt becomes 47,500, and later changes to the system time no
    // longer affect the running time.
    st.StartedAt = Now() - MsSince(StartTime, SystemClock().TimeOfDayMs());
    ScoreboardClockBib[BoardNum] = Bib;
    if (st.State != BoardState::Clock) return; // shown when the result's freeze ends
    ClockStarts(BoardNum);
    if (dev_.TimingData.SBIndex == ScoreboardMicrotab) {
        sender_.SendToScoreboard(MicrotabReset('A'));
        Scrolling('A') = false;
    }
}

void DeviceScoreboardEngine::ClockStarts(int b) {
    ScoreboardStateType& st = ScoreboardState[b];
    st.ClockResumeAt = Now() + ScoreboardClockResumeMs;
    // Forgets the last second shown, so that RunningClock draws at its next call instead of
    // waiting out a second of the previous racer.
    st.LastClockSecond = NoMoment;
    st.State = BoardState::Clock;
    const ScoreboardLineType& row = Row();
    if (row.ClockStart) sender_.SendToScoreboard(row.ClockStart(ScoreboardClockBib[b], Context(b)));
    if (row.Kind == BoardKind::Characters) st.Display = CharacterClockStart(ScoreboardClockBib[b]);
}

void DeviceScoreboardEngine::ClearScoreboardCount(int BoardNum) {
    RequireBoard(BoardNum);
    ScoreboardStateType& st = ScoreboardState[BoardNum];
    st.StartTime = 0;
    // A result on show is not cut short. With StartTime at 0 the board goes blank by itself when
    // the freeze ends.
    if (st.State == BoardState::Clock) BlankScoreboard(BoardNum);
}

void DeviceScoreboardEngine::BlankScoreboard(int Board) {
    RequireBoard(Board);
    ScoreboardStateType& st = ScoreboardState[Board];
    const ScoreboardLineType& row = Row();
    if (row.Kind == BoardKind::Characters) {
        // Nothing is sent here for a character board; CharacterSender overwrites the old
        // characters one by one in the following ticks.
        st.Display = std::string(10, ' ');
    } else {
        for (const std::string& frame : row.Blank(Context(Board)))
            sender_.SendToScoreboard(frame);
        if (row.Kind == BoardKind::Microtab) Scrolling(MicrotabDisplay(dev_.TimingData.SBIndex, Board)) = false;
    }
    st.State = BoardState::Idle;
}

void DeviceScoreboardEngine::ClearScoreboards() {
    for (int b = 1; b <= NumberOfBoards(); ++b)
        BlankScoreboard(b);
}

void DeviceScoreboardEngine::InitScoreboardState() {
    const int64_t now = Now();
    for (int b = 1; b <= 2; ++b) {
        ScoreboardStateType fresh;
        // Holds back the first character for one interval. A fresh entry has 'x' in each position
        // of Shown and blanks in Display, so all ten positions differ and the whole board is
        // rewritten.
        fresh.LastCharSent = now;
        ScoreboardState[b] = std::move(fresh);
    }
}

void DeviceScoreboardEngine::CheckScoreboard() {
    sender_.Flush();
    for (int b = 1; b <= NumberOfBoards(); ++b)
        CheckOneBoard(b);
}

void DeviceScoreboardEngine::CheckOneBoard(int b) {
    ScoreboardStateType& st = ScoreboardState[b];
    const ScoreboardLineType& row = Row();
    const int64_t now = Now();
    if (st.State == BoardState::Clock) {
        // At 1200 baud this type gets no running clock frames; it keeps what ClockStarts sent.
        const bool slowTag = dev_.TimingData.SBIndex == ScoreboardTag50x &&
                             ScoreboardLineSettings(ScoreboardTag50x, dev_.TimingData.SBBaud).Baud == 1200;
        if (row.Showing == ClockShowing::OnItsOwn) {
            if (st.ClockResumeAt != NoMoment && now > st.ClockResumeAt) st.ClockResumeAt = NoMoment;
        } else if (row.Showing == ClockShowing::Running && !slowTag) {
            RunningClock(b);
        }
    } else if (st.State == BoardState::Freeze && now - st.LastMessageAt > FreezeMs()) {
        // When a freeze is over, the next waiting result comes first, then the clock of a racer
        // still on course, then a blank board. The state stays Freeze after a frame is shown, so
        // the last result also stands for its full time.
        if (!st.Messages.empty()) {
            if (row.Kind == BoardKind::Characters)
                st.Display = LeftIn(st.Messages.front().substr(0, 10), 10);
            else
                SendFrame(b, st.Messages.front(), FrameKind::Result);
            st.LastMessageAt = now;
            st.Messages.pop_front();
        } else if (st.StartTime != 0) {
            ClockStarts(b);
        } else {
            BlankScoreboard(b);
        }
    }
    // Runs in each state, since blanking and results also reach a character board through Display.
    if (row.Kind == BoardKind::Characters) CharacterSender(b);
}

void DeviceScoreboardEngine::RunningClock(int b) {
    ScoreboardStateType& st = ScoreboardState[b];
    const int64_t now = Now();
    if (st.StartTime == 0) return;
    if (st.LastClockSecond != NoMoment && now - st.LastClockSecond <= 1000) return;
    const int32_t elapsed = ClampMs(now - st.StartedAt);
    const BoardTime t = SplitBoardTime(elapsed);
    // Records the start of the second shown, not the moment of sending, so tick delays do not add
    // up. With StartedAt 47,500 and now 50,530 the board shows 3 seconds and this becomes 50,500;
    // the next frame is due once 51,500 has passed.
    st.LastClockSecond = st.StartedAt + static_cast<int64_t>(t.m) * 60000 + static_cast<int64_t>(t.s) * 1000;
    const ScoreboardLineType& row = Row();
    const std::string frame = row.Clock(ScoreboardClock{ScoreboardClockBib[b], elapsed}, Context(b));
    if (row.Kind == BoardKind::Characters) {
        // The clock takes the right half of the ten positions and leaves the left half from
        // CharacterClockStart. The text is brought to five characters so that Display keeps the
        // length CharacterSender indexes by.
        st.Display.replace(5, 5, LeftIn(frame, 5).substr(0, 5));
        return;
    }
    if (row.Kind == BoardKind::Microtab) {
        const char display = MicrotabDisplay(dev_.TimingData.SBIndex, b);
        // A result may still be scrolling on this display; it is stopped before the first clock
        // frame and the flag is cleared, so the reset is sent once.
        if (Scrolling(display)) {
            sender_.SendToScoreboard(MicrotabReset(display));
            Scrolling(display) = false;
        }
    }
    SendFrame(b, frame, FrameKind::Clock);
}

void DeviceScoreboardEngine::CharacterSender(int b) {
    ScoreboardStateType& st = ScoreboardState[b];
    const int64_t now = Now();
    if (st.LastCharSent != NoMoment && now - st.LastCharSent <= ScoreboardCharacterMs) return;
    // Goes from right to left, so the fast-changing end of a clock is served first. One differing
    // character is sent per call, and Shown records it so that it is not sent again until the
    // wanted character changes.
    for (int i = 10; i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i - 1);
        if (st.Display[at] == st.Shown[at]) continue;
        sender_.SendToScoreboard(CharacterFrame(b, i, st.Display[at]));
        st.Shown[at] = st.Display[at];
        st.LastCharSent = now;
        return;
    }
}

void DeviceScoreboardEngine::DataToDAK7000(int NumCourses, const DakCourse& Course1, const DakCourse& Course2) {
    // The board in use decides, so that choosing another type on the set-up window stops the line at once.
    const TimingDataType& td = dev_.TimingData;
    if (td.SBIndex != ScoreboardDaktronics7000 || td.SBPort == 0) return;
    LastDAK7000Line = DAK7000Line(SystemClock().TimeOfDayMs(), NumCourses, Course1, Course2);
    sender_.SendToScoreboard(LastDAK7000Line);
}

void DeviceScoreboardEngine::MicrotabMessage(const std::string& text) {
    const char display = NumberOfBoards() == 1 ? 'A' : 'B';
    sender_.SendToScoreboard(MicrotabScroll(display, text, Context(1)));
    Scrolling(display) = true;
}

void DeviceScoreboardEngine::SendTestStep(const ScoreboardTestStep& step, int stepNumber) {
    if (step.Daktronics) {
        DakCourse one, two;
        DAK7000TestRacers(stepNumber, one, two);
        // Goes by way of DataToDAK7000, so a test line too is sent only when that board type is in
        // use and has a port.
        DataToDAK7000(2, one, two);
        return;
    }
    for (const std::string& frame : step.Frames)
        sender_.SendToScoreboard(frame);
}
