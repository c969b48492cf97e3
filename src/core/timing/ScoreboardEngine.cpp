#include "core/timing/ScoreboardEngine.h"

#include "core/timing/TimingDevice.h"

namespace {

class SilentScoreboards : public ScoreboardEngine {
public:
    int NumberOfBoards() override { return BoardsOfType(DeviceLayer.TimingData.SBIndex); }
    void ResultToScoreboard(int, const std::string&, int32_t, int32_t, int32_t, char) override {}
    void ScoreboardCountFrom(int, const std::string&, int32_t) override {}
    void ClearScoreboardCount(int) override {}
};

SilentScoreboards silent;
ScoreboardEngine* current = &silent;

} // namespace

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

ScoreboardEngine& Scoreboards() {
    return *current;
}

void SetScoreboards(ScoreboardEngine* engine) {
    current = engine ? engine : &silent;
}
