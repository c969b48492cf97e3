/*
 * Gives the program a fallback scoreboard engine and works out the board count from the scoreboard
 * type through ScoreboardLine. The fallback answers the count like a real engine but only reports
 * each send request as a missing seam.
 */
#include "core/timing/ScoreboardEngine.h"

#include "core/timing/ScoreboardTypes.h"
#include "core/timing/TimingDevice.h"

namespace {

// Counts the boards of the configured type, so that the screens lay out as they will, and sends nothing.
class NoScoreboards : public ScoreboardEngine {
public:
    // The type is read at each call, so a changed setting counts at once.
    int NumberOfBoards() override { return BoardsOfType(DeviceLayer.TimingData.SBIndex); }
    void ResultToScoreboard(int, const std::string&, int32_t, int32_t, int32_t, char) override {
        ReportMissingSeam("scoreboard engine", "result");
    }
    void ScoreboardCountFrom(int, const std::string&, int32_t) override {
        ReportMissingSeam("scoreboard engine", "running clock");
    }
    void ClearScoreboardCount(int) override { ReportMissingSeam("scoreboard engine", "clear"); }
    void DataToDAK7000(int, const DakCourse&, const DakCourse&) override {
        ReportMissingSeam("scoreboard engine", "Daktronics line");
    }
};

} // namespace

template <> ScoreboardEngine& NullSeam<ScoreboardEngine>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoScoreboards none;
    return none;
}

int BoardsOfType(int sbIndex) {
    return ScoreboardLine(sbIndex).Boards;
}
