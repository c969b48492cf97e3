// The timing screen's writes: the race goes to disk when a timing decision changed it, once for a burst, and
// never for a tick that changed nothing.

#include "core/timing/TimedRaceKeeper.h"

#include "core/files/AtomicFile.h"
#include "core/files/DataFolderTest.h"
#include "core/files/RaceFile.h"
#include "core/files/RaceFileTestRace.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/timing/TimingLog.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace race_file_test;

namespace {

class TimedRaceKeeperTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Race.NumComps = 2;
        Race.Comps[1].Bib = "1";
        Race.Comps[2].Bib = "2";
    }

    std::filesystem::path RacePath() const { return folder / RaceFileName(Race); }
    // Whether the keeper wrote the race file: it is taken away before each step.
    bool Wrote() {
        const bool written = std::filesystem::exists(RacePath());
        std::filesystem::remove(RacePath());
        return written;
    }

    TimedRaceKeeper keeper;
};

TEST_F(TimedRaceKeeperTest, EveryKindOfTimingChangeIsWrittenAndAnUnchangedRaceIsNot) {
    keeper.Reset(Race);
    EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_FALSE(Wrote());

    RunType* run = GetRun(Race, Race.Comps[1], 1, 1);
    run->Status = RunOnCourse;
    run->StartTOD = 36000000;
    // A burst: the start, its log line and the next start share one write.
    AddToLog("St  10:00:00.000 bib 1");
    GetRun(Race, Race.Comps[2], 1, 1)->StartTOD = 36010000;
    EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_TRUE(Wrote());
    EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_FALSE(Wrote());

    struct Change {
        const char* What;
        void (*Make)();
    } changes[] = {
        {"finish", [] { GetRun(Race, Race.Comps[1], 1, 1)->FinishTOD = 36045120; }},
        {"status", [] { GetRun(Race, Race.Comps[1], 1, 1)->Status = RunDSQ; }},
        {"log line", [] { AddToLog("Fin 10:00:45.120 bib 1"); }},
        {"bib", [] { Race.Comps[2].Bib = "22"; }},
        {"pacesetter time", [] { Race.Header.PacesetterTime[1] = 45000; }},
        {"new competitor", [] { Race.Comps[++Race.NumComps].Bib = "3"; }},
    };
    for (const Change& c : changes) {
        c.Make();
        EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath)) << c.What;
        EXPECT_TRUE(Wrote()) << c.What;
    }
}

TEST_F(TimedRaceKeeperTest, TheWrittenFileHoldsTheRunsAndTheLogOfTheDecision) {
    RunType* run = GetRun(Race, Race.Comps[1], 1, 1);
    run->Status = RunFinished;
    run->StartTOD = 36000000;
    run->FinishTOD = 36045120;
    AddToLog("Fin 10:00:45.120 bib 1");
    ASSERT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    const std::string name = RacePath().string();
    ResetInstallation();
    ASSERT_TRUE(LoadRace(Race, name, 1));
    int one = 0;
    ASSERT_TRUE(FindCompByBib(Race, "1", one));
    EXPECT_EQ(RunTime(Race, Race.Comps[one], 1, 1), 45120);
    const std::vector<std::string> page = TimingLogPageLines(Race.TimingLogPages, 1);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.back().rfind("Fin 10:00:45.120 bib 1", 0), 0u);
}

// A save that cannot be made is reported once for the decision, not again at every tick.
TEST_F(TimedRaceKeeperTest, AFailedWriteIsReportedOnceAndTriedAgainWithTheNextDecision) {
    const auto raceFileErrors = [this] {
        int n = 0;
        for (const std::string& text : prompter->Texts())
            n += text == "Unable to Save Race File";
        return n;
    };
    SetAtomicFileFault({AtomicFault::Rename, 0});
    AddToLog("St  10:00:00.000 bib 1");
    EXPECT_FALSE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_EQ(raceFileErrors(), 1);
    SetAtomicFileFault({});
    AddToLog("St  10:00:10.000 bib 2");
    EXPECT_TRUE(keeper.KeepOnDisk(Race, DataPath));
    EXPECT_TRUE(Wrote());
    EXPECT_EQ(raceFileErrors(), 1);
}

} // namespace
