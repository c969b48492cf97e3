#pragma once
// The scoreboard engine of the device layer: up to two boards of the configured type, each with its queue of
// results shown one after another for the freeze time, the running clock of the racer on course between
// results, and the blanking of a board that has nothing to show. Its tick runs every 100 ms for the life of
// the program. All intervals and the running clock are measured on the monotonic clock, so midnight or a
// clock set back neither freezes a board nor shows a wrong time.

#include "core/race/Checked.h"
#include "core/race/RaceDecl.h"
#include "core/timing/ScoreboardEngine.h"
#include "core/timing/ScoreboardSender.h"
#include "core/timing/ScoreboardTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class TimerPorts;
class TimingDevice;

constexpr std::size_t ScoreboardQueueLength = 20;
constexpr std::size_t ScoreboardFrameLimit = 200;
constexpr int32_t ScoreboardClockResumeMs = 2000;
constexpr int32_t ScoreboardCharacterMs = 200;
constexpr int ScoreboardLeastFreezeSeconds = 3;
constexpr int ScoreboardDefaultFreezeSeconds = 10;

enum class BoardState { Clock = 2, Freeze = 3, Idle = 4 };

constexpr int64_t NoMoment = INT64_MIN / 4;

struct ScoreboardStateType {
    std::string Display = std::string(10, ' '); // what a character board should show
    std::string Shown = std::string(10, 'x');   // what was last sent to it, position by position
    int64_t LastCharSent = NoMoment;
    std::deque<std::string> Messages; // queued frames, oldest first
    BoardState State = BoardState::Idle;
    int64_t ClockResumeAt = NoMoment; // a board that runs its own clock is due its start then
    int64_t LastMessageAt = NoMoment; // the start of the freeze of the frame last shown
    int64_t LastClockSecond = NoMoment;
    int32_t StartTime = 0; // time of day of the start of the racer whose clock runs; 0 = no clock
    int64_t StartedAt = 0; // the same moment on the monotonic clock
};

class DeviceScoreboardEngine : public ScoreboardEngine {
public:
    DeviceScoreboardEngine(TimerPorts& ports, TimingDevice& device);

    int NumberOfBoards() override;
    void ResultToScoreboard(int BoardNum, const std::string& Bib, int32_t Place, int32_t T, int32_t Crs,
                            char ShortMedal) override;
    void ScoreboardCountFrom(int BoardNum, const std::string& Bib, int32_t StartTime) override;
    void ClearScoreboardCount(int BoardNum) override;
    void DataToDAK7000(int NumCourses, const DakCourse& Course1, const DakCourse& Course2) override;

    // The 100-ms tick.
    void CheckScoreboard();
    void BlankScoreboard(int Board);
    void ClearScoreboards();
    void InitScoreboardState();
    // A text to a Microgate display as a scrolling message (an empty text clears it).
    void MicrotabMessage(const std::string& text);
    // One step of the scoreboard test.
    void SendTestStep(const ScoreboardTestStep& step, int stepNumber);

    void SendToScoreboard(const std::string& text, FrameKind kind = FrameKind::Other) {
        sender_.SendToScoreboard(text, kind);
    }
    ScoreboardSender& Sender() { return sender_; }

    // The race whose competitors the Microgate and finished-line texts name; none until the program sets it.
    RaceType* TimedRace = nullptr;
    // The bibs at the top of the open timing screen's finished lists of course 1 and course 2 (empty when
    // none): the finished line of type 11 shows them.
    std::function<std::array<std::string, 2>()> TopFinishers;

    Array1<ScoreboardStateType, 1, 2> ScoreboardState;
    Array1<std::string, 1, 2> ScoreboardClockBib;
    Array1<bool, 1, 2> MicrotabScrolling{};
    int64_t DroppedResults = 0;  // results that found the board's queue full
    std::string LastDAK7000Line; // for the set-up window's Daktronics output box

private:
    const ScoreboardLineType& Row() const;
    ScoreboardContext Context(int board) const;
    int64_t Now() const;
    bool& Scrolling(char display);
    void CheckOneBoard(int b);
    void RunningClock(int b);
    void ResumeClock(int b);
    void ClockStarts(int b);
    void CharacterSender(int b);
    void SendFrame(int b, const std::string& frame, FrameKind kind);
    std::string ResultDetails(const std::string& bib, int32_t crs) const;
    int32_t FreezeMs() const;

    TimerPorts& ports_;
    TimingDevice& dev_;
    ScoreboardSender sender_;
};
