// A race that is not the one on screen is scored and reported exactly as it would be on screen: the reports
// read the header page, the slalom choice and the high-school state from the race they are given.

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/Scoring.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class ScratchRaceReportTest : public ReportRaceTest {
protected:
    // Every report the scratch race can give, in one fixed order: each command sorts the race it is given.
    std::vector<std::string> Reports(RaceType& race) {
        // The high-school check asks before it counts only two runs of a racer who has more.
        prompter->Answers.assign(4, MsgAnswer::OK);
        const ReportCommand commands[] = {
            ReportCommand::StartList,      ReportCommand::RaceResults,          ReportCommand::ShortReport,
            ReportCommand::ByAgeGroup,     ReportCommand::CombinedSingleCourse, ReportCommand::ImprovementNeeded,
            ReportCommand::HighSchoolTeam, ReportCommand::FinancialSummary};
        std::vector<std::string> texts;
        for (ReportCommand command : commands) {
            ReportBuffer r;
            EXPECT_TRUE(RunReportCommand(race, command, 1, race.NumComps, r)) << static_cast<int>(command);
            r.FinishReport();
            texts.push_back(ReportTextFile(r.Lines));
        }
        return texts;
    }

    ScopedPrompter prompter;
};

TEST_F(ScratchRaceReportTest, AScratchRaceReportsAsTheRaceOnScreenWould) {
    LoadSampleRace(60);
    Race.HeaderPage.RaceDescription = "Scratch Cup";
    Race.HeaderPage.SlalomLeft = true;
    Race.HeaderPage.HighSchool = 1;
    auto scratch = std::make_unique<RaceType>(Race);
    auto sameRace = std::make_unique<RaceType>(Race);

    // The race on screen is another race altogether.
    NewRace(Race);
    Race.HeaderPage.RaceDescription = "Other Race";
    EXPECT_EQ(CourseGS_SL(*scratch, 1), 2);
    EXPECT_EQ(CourseGS_SL(Race, 1), 1);
    const std::vector<std::string> fromScratch = Reports(*scratch);

    std::swap(Race, *sameRace);
    const std::vector<std::string> onScreen = Reports(Race);
    ASSERT_EQ(fromScratch.size(), onScreen.size());
    for (std::size_t k = 0; k < onScreen.size(); ++k)
        EXPECT_EQ(fromScratch[k], onScreen[k]) << "report " << k;
    EXPECT_NE(fromScratch[1].find("Scratch Cup"), std::string::npos);
    EXPECT_NE(fromScratch[6].find("High School Team Scoring"), std::string::npos);
}

} // namespace
