#pragma once
// What the timing screens ask of the scoreboard engine: a finisher's result, the running clock of the racer
// next to finish, the end of that clock, and the Daktronics text line. The engine itself queues the frames
// and sends them on its own tick; until it is installed the calls go nowhere.

#include "core/seams/Installed.h"
#include "core/timing/ScoreboardTypes.h"

#include <cstdint>
#include <string>

class ScoreboardEngine {
public:
    virtual ~ScoreboardEngine() = default;
    // 1 or 2 boards, by the configured board type.
    virtual int NumberOfBoards() = 0;
    // Queues a result: T the run time in ms, Place 0 for none, Crs 1 or 2 (0 counts as 1), the medal letter.
    virtual void ResultToScoreboard(int BoardNum, const std::string& Bib, int32_t Place, int32_t T, int32_t Crs,
                                    char ShortMedal) = 0;
    // Runs the clock of Bib from StartTime (computer time of day, ms), after any result being shown.
    virtual void ScoreboardCountFrom(int BoardNum, const std::string& Bib, int32_t StartTime) = 0;
    virtual void ClearScoreboardCount(int BoardNum) = 0;
    // The Daktronics line of one or two courses; sent only when the stored settings name that board.
    virtual void DataToDAK7000(int NumCourses, const DakCourse& Course1, const DakCourse& Course2) = 0;
};
template <> ScoreboardEngine& NullSeam<ScoreboardEngine>();

// How many boards a scoreboard type drives: 2 for the dual-board types, else 1 ("none" included).
int BoardsOfType(int sbIndex);

// The engine in force.
inline ScoreboardEngine& Scoreboards() {
    return Installed<ScoreboardEngine>::Get();
}
