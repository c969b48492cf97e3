#include "core/timing/ScoreboardEngine.h"

#include "core/timing/TimingDevice.h"

namespace {

// Counts the boards of the configured type, so that the screens lay out as they will, and sends nothing.
class NoScoreboards : public ScoreboardEngine {
public:
    int NumberOfBoards() override { return BoardsOfType(DeviceLayer.TimingData.SBIndex); }
    void ResultToScoreboard(int, const std::string&, int32_t, int32_t, int32_t, char) override {
        ReportMissingSeam("scoreboard engine", "result");
    }
    void ScoreboardCountFrom(int, const std::string&, int32_t) override {
        ReportMissingSeam("scoreboard engine", "running clock");
    }
    void ClearScoreboardCount(int) override { ReportMissingSeam("scoreboard engine", "clear"); }
};

} // namespace

template <> ScoreboardEngine& NullSeam<ScoreboardEngine>() {
    static NoScoreboards none;
    return none;
}

int BoardsOfType(int sbIndex) {
    switch (sbIndex) {
    case 4:
    case 6:
    case 9:
    case 10:
    case 14:
    case 15:
    case 20:
        return 2;
    default:
        return 1;
    }
}
