// A report printed while racers are on the hill never changes who the start arms next.

#include "core/timing/SingleCourseFixture.h"

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/timing/StartOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// Checks that the order in which racers are armed survives a report that may sort the competitors.
// The fixture fills the race, and the parameterised test starts bib 2, runs one report kind on
// that same race and then starts again. The armed bib is read from the start grid, the racers on
// the hill from OnCourse. A separate plain test drives StartOrder directly: Capture fixes the
// order, then NextStartBib looks up successors while the competitor array is swapped, extended and
// given a changed bib.
class StartAfterReportTest : public SingleCourseFixture, public ::testing::WithParamInterface<ReportCommand> {
protected:
    // Six competitors whose every sort key runs against their race order, so a sort of the race reverses it.
    void SetUp() override {
        SingleCourseFixture::SetUp();
        SetPars(30000, 30000);
        Race.HeaderPage.HighSchool = 5;
        for (int bib = 1; bib <= 6; ++bib) {
            // Bib 1 gets F and bib 6 gets A, while the last argument falls from 65 to 15 and the
            // run times from 39000 to 34000.
            const char reversed = static_cast<char>('G' - bib);
            const int i = NamedComp(std::to_string(bib), "Al", std::string("Racer") + reversed, 'M', 75 - 10 * bib);
            CompType& c = Race.Comps[i];
            c.Paid = 100 * bib;
            for (int team = 1; team <= 3; ++team)
                c.TeamName[team] = std::string("Team") + reversed;
            c.Misc[1] = "V";
            c.ROCHC = 1000 * bib;
            AddRun(i, 1, RunFinished, 40000 - 1000 * bib);
            AddRun(i, 2, RunFinished, 40000 - 1000 * bib);
        }
    }
};

TEST_P(StartAfterReportTest, TheRacerArmedAfterTheNextStartIsTheOneBeforeTheReport) {
    Show();
    Arm("2");
    Start(At(10, 0, 0));
    ASSERT_EQ(model->StartGrid().Bib(1), "3");
    ReportBuffer report;
    // The report works on Race itself, not on a copy, so a sort it leaves behind would meet the
    // next start.
    RunReportCommand(Race, GetParam(), 1, Race.NumComps, report, TargetBothCourses);
    EXPECT_EQ(model->StartGrid().Bib(1), "3");
    Start(At(10, 0, 20));
    EXPECT_EQ(OnCourse()[1], "3");
    // A reversed race would fail here: in the order 6, 5, 4, 3, 2, 1 the racer after 3 is 2, not
    // 4.
    EXPECT_EQ(model->StartGrid().Bib(1), "4");
}

INSTANTIATE_TEST_SUITE_P(EveryReportKind, StartAfterReportTest,
                         ::testing::Values(ReportCommand::StartList, ReportCommand::AlternateStartList,
                                           ReportCommand::TargetTimes, ReportCommand::RaceResults,
                                           ReportCommand::ShortReport, ReportCommand::CombinedBestEachCourse,
                                           ReportCommand::CombinedSingleCourse, ReportCommand::CombinedEitherCourse,
                                           ReportCommand::ByAgeGroup, ReportCommand::ByAgeGroupCombinedBestEachCourse,
                                           ReportCommand::ByAgeGroupCombinedSingleCourse,
                                           ReportCommand::ByAgeGroupCombinedEitherCourse, ReportCommand::SeriesTeam,
                                           ReportCommand::ResortTeam, ReportCommand::SkiClubTeam,
                                           ReportCommand::HighSchoolTeam, ReportCommand::COHighSchoolPoints,
                                           ReportCommand::FinancialSummary, ReportCommand::FinancialDetailed,
                                           ReportCommand::ImprovementNeeded, ReportCommand::RaceOfChampions),
                         [](const ::testing::TestParamInfo<ReportCommand>& kind) {
                             // gtest needs suffixes that are unique and alphanumeric, which the
                             // number of the enum value provides.
                             return "Report" + std::to_string(static_cast<int>(kind.param));
                         });

// Competitors added during timing follow the order the start took, in race order; one that left is skipped.
TEST(StartOrderTest, NewcomersFollowAndAbsentCompetitorsAreSkipped) {
    auto owned = std::make_unique<RaceType>();
    RaceType& race = *owned;
    for (const char* bib : {"1", "2", "3"})
        race.Comps[++race.NumComps].Bib = bib;
    StartOrder order;
    order.Capture(race);
    // The array becomes 3, 2, 1 and then gains 9. Read from the array, 9 would follow 1; the
    // captured order still gives 2, puts 9 after 3 and wraps from 9 to 1.
    std::swap(race.Comps[1], race.Comps[3]);
    race.Comps[++race.NumComps].Bib = "9";
    EXPECT_EQ(order.NextStartBib(race, "1"), "2");
    EXPECT_EQ(order.NextStartBib(race, "3"), "9");
    EXPECT_EQ(order.NextStartBib(race, "9"), "1");
    // Bib 2 is now absent and 22 counts as a newcomer. The expected cycle is 1, 3, 9, 22: 9,
    // present in the earlier calls, stays ahead although 22 sits in slot 2 and 9 in slot 4.
    race.Comps[2].Bib = "22";
    EXPECT_EQ(order.NextStartBib(race, "1"), "3");
    EXPECT_EQ(order.NextStartBib(race, "9"), "22");
    EXPECT_EQ(order.NextStartBib(race, "22"), "1");
    // FC is no competitor here and still gets a successor by its letter; an unknown bib such as 77
    // gets an empty string.
    EXPECT_EQ(order.NextStartBib(race, "FC"), "FD");
    EXPECT_EQ(order.NextStartBib(race, "77"), "");
}

} // namespace
