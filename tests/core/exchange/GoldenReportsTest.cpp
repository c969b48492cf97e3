// Whole reports of the sample race, byte for byte as the saved text file holds them, against the files in
// tests/fixtures/reports. VELMORA_UPDATE_GOLDEN=1 writes the files afresh (review the difference before
// committing it).

#include "core/exchange/LeagueReports.h"
#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/exchange/ResultsReports.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Sort.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// VELMORA_FIXTURES has to be a string constant set at build time. The reports folder below it must
// exist already, because opening an output stream creates a file but no folder.
std::string GoldenPath(const std::string& name) {
    return std::string(VELMORA_FIXTURES) + "/reports/" + name;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(a, la));
        const bool moreWanted = static_cast<bool>(std::getline(b, lb));
        // Reached with differing texts when just the last line end differs: "a" and "a\n" both
        // give one line "a". The byte comparison in ExpectGolden still fails then, with this text
        // as its message.
        if (!more && !moreWanted) return "no line differs";
        // Comparing the two read results as well catches an extra blank line at the end. With
        // "a\n" against "a\n\n" the second round has la and lb both empty, yet one text still had
        // a line.
        if (la != lb || more != moreWanted) return "line " + std::to_string(n) + ":\n got: " + la + "\nwant: " + lb;
    }
}

// Compares a report with its golden file, or writes the file and compares nothing when the
// variable is set. The variable's presence counts and not its value, so setting it to 0 also
// writes.
void ExpectGolden(const std::string& name, const std::string& bytes) {
    const std::string path = GoldenPath(name);
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    const std::string want = ReadAll(path);
    // Comparing inside EXPECT_TRUE keeps a failure to the one differing line, where EXPECT_EQ
    // would print both reports whole. The streamed message, and so FirstDifference, is evaluated
    // just on failure.
    EXPECT_TRUE(bytes == want) << name << " differs at " << FirstDifference(bytes, want);
}

} // namespace

class GoldenReportsTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        LoadSampleRace(60);
    }

    // The report as the preview shows it and the text file holds it; every golden report has a page break.
    std::string Shown() {
        // FinishReport comes before the count and the text, so both see the finished lines. It
        // works on r itself, so call Shown once for each report built.
        r.FinishReport();
        EXPECT_GE(CountPageMarkers(r.Lines), 2);
        return ReportTextFile(r.Lines);
    }

    ReportBuffer r;
};

TEST_F(GoldenReportsTest, Results) {
    RaceResults(Race, r, 1, Race.NumComps, ResultsReport, 0);
    // Shown has to run before the rich text is made: it finishes the report, and both files are
    // then written from the same r.Lines.
    const std::string text = Shown();
    ExpectGolden("results.txt", text);
    ExpectGolden("results.doc", ReportRichTextFile(r.Lines));
}

TEST_F(GoldenReportsTest, BestResultOnly) {
    RaceResults(Race, r, 1, Race.NumComps, BestResultReport, 0);
    ExpectGolden("best-result.txt", Shown());
}

TEST_F(GoldenReportsTest, CombinedInRaceOrderHaveNoGroups) {
    const struct {
        int Type;
        const char* File;
    } cases[] = {{CombinedSingleCourseType, "combined-single.txt"},
                 {CombinedBestEachCourseType, "combined-best-each.txt"},
                 {CombinedEitherCourseType, "combined-either.txt"}};
    // Nothing here sorts the competitors, so one loaded race serves all three cases. r is carried
    // over too, so the files match only if each report starts its lines afresh.
    for (const auto& c : cases) {
        CombinedResults(Race, r, 1, Race.NumComps, c.Type);
        ExpectGolden(c.File, Shown());
    }
}

// The orders the report menu sorts the block into before these reports.
TEST_F(GoldenReportsTest, ByAgeGroup) {
    const int n = Race.NumComps;
    // The sorts go from the least to the most important key: the result is ordered by age group,
    // then discipline, then handicap. That holds as long as each sort leaves equal competitors in
    // the order it found them, so the calls cannot be swapped.
    SortByBestHandicap(Race, 1, n, true);
    SortByDiscipline(Race, 1, n, true);
    SortByAgeGroup(Race, 1, n, true);
    RaceResults(Race, r, 1, n, AgeGroupReport, 0);
    ExpectGolden("age-group.txt", Shown());
}

TEST_F(GoldenReportsTest, CombinedByAgeGroup) {
    const struct {
        int Type;
        void (*Sort)(RaceType&, int, int, bool);
        const char* File;
    } cases[] = {{CombinedSingleCourseType, SortByCombinedSingleCourse, "combined-single-by-age.txt"},
                 {CombinedBestEachCourseType, SortByCombinedBestEachCourse, "combined-best-each-by-age.txt"},
                 {CombinedEitherCourseType, SortByCombinedEitherCourse, "combined-either-by-age.txt"}};
    for (const auto& c : cases) {
        // The sorts rearrange the competitors, so each case loads the race again. Otherwise a tie
        // in the second case could be settled by the order the first case left.
        LoadSampleRace(60);
        c.Sort(Race, 1, Race.NumComps, true);
        SortByAgeGroup(Race, 1, Race.NumComps, true);
        CombinedResults(Race, r, 1, Race.NumComps, c.Type);
        ExpectGolden(c.File, Shown());
    }
}

TEST_F(GoldenReportsTest, RaceOfChampions) {
    // Time first, group second: the later sort sets the main order, and the times order the
    // competitors inside each group.
    SortByROCAdjustedTime(Race, 1, Race.NumComps, true);
    SortByROCGroup(Race, 1, Race.NumComps, true);
    RaceResults(Race, r, 1, Race.NumComps, ROCReport, 0);
    ExpectGolden("race-of-champions.txt", Shown());
}

// Every item of the report menu on the sample race with teams, schools and entry money: the menu's sorts,
// then its report, as the preview shows it. Items that give the same report as a test above share its file.
class GoldenMenuReportsTest : public GoldenReportsTest {
protected:
    void SetUp() override {
        GoldenReportsTest::SetUp();
        Defaults.NumInFamilyFriendsTeam = 4;
        Defaults.AtLeastNumInFamilyFriendsTeam = 1;
        Defaults.AtLeastSexInFamilyFriendsTeam = 'F';
        Defaults.NumInResortTeam = 3;
        Defaults.AtLeastNumInResortTeam = 0;
        Defaults.AtLeastSexInResortTeam = 'M';
    }

    std::string Built(ReportCommand command, int courses = 0) {
        LoadSampleRace(60); // a new race: the header page starts afresh
        // Set after loading, since loading would wipe it. A test chooses the state through the
        // member before it calls Built.
        Race.HeaderPage.HighSchool = state;
        // A command that refuses is reported here but does not stop the test. The number of pages
        // is left to the callers, as it differs between reports.
        EXPECT_TRUE(RunReportCommand(Race, command, 1, Race.NumComps, r, courses));
        r.FinishReport();
        return ReportTextFile(r.Lines);
    }

    // Lives as long as the test, so questions a command asks go to this prompter and no message
    // box waits for a user.
    ScopedPrompter prompter;
    int state = NoHighSchool;
};

struct MenuGolden {
    ReportCommand Command;
    const char* File;
    int MinimumPages;
};

TEST_F(GoldenMenuReportsTest, EveryMenuItem) {
    const MenuGolden cases[] = {
        {ReportCommand::StartList, "start-list.txt", 2},
        {ReportCommand::AlternateStartList, "start-list-alternate.txt", 2},
        {ReportCommand::RaceResults, "results.txt", 2},
        {ReportCommand::ShortReport, "best-result.txt", 2},
        {ReportCommand::CombinedBestEachCourse, "combined-best-each.txt", 2},
        {ReportCommand::CombinedSingleCourse, "combined-single.txt", 2},
        {ReportCommand::CombinedEitherCourse, "combined-either.txt", 2},
        {ReportCommand::ByAgeGroup, "age-group.txt", 2},
        {ReportCommand::ByAgeGroupCombinedBestEachCourse, "combined-best-each-by-age.txt", 2},
        {ReportCommand::ByAgeGroupCombinedSingleCourse, "combined-single-by-age.txt", 2},
        {ReportCommand::ByAgeGroupCombinedEitherCourse, "combined-either-by-age.txt", 2},
        {ReportCommand::SeriesTeam, "team-series.txt", 2},
        {ReportCommand::ResortTeam, "team-resort.txt", 2},
        {ReportCommand::SkiClubTeam, "team-ski-club.txt", 2},
        {ReportCommand::FinancialSummary, "financial-summary.txt", 1},
        {ReportCommand::FinancialDetailed, "financial-detailed.txt", 2},
        {ReportCommand::ImprovementNeeded, "improvement-needed.txt", 2},
        {ReportCommand::RaceOfChampions, "race-of-champions.txt", 2},
    };
    for (const MenuGolden& c : cases) {
        // Files shared with the tests above tie the menu to the direct calls: the menu must apply
        // the same sorts and give the same bytes. With the update variable set, the test that runs
        // last decides what a shared file holds, so run once more without it.
        const std::string text = Built(c.Command);
        // This also runs while golden files are being written, when ExpectGolden checks nothing,
        // and so stops a report that came out too short from passing unnoticed.
        EXPECT_GE(CountPageMarkers(r.Lines), c.MinimumPages) << c.File;
        ExpectGolden(c.File, text);
    }
}

TEST_F(GoldenMenuReportsTest, TargetTimesOfOneCourseAndOfBoth) {
    const struct {
        int Courses;
        const char* File;
        int Pages;
    } cases[] = {{TargetLeftCourse, "target-times-red.txt", 1},
                 {TargetRightCourse, "target-times-blue.txt", 1},
                 {TargetBothCourses, "target-times-both.txt", 2}};
    for (const auto& c : cases) {
        LoadSampleRace(60);
        // Times are in thousandths of a second, so this is 44.00 seconds. It has to be set between
        // loading and the command, which is why this test does not use Built.
        Race.Header.ParTime[2] = 44000; // course 2 is slalom in the sample race
        ASSERT_TRUE(RunReportCommand(Race, ReportCommand::TargetTimes, 1, Race.NumComps, r, c.Courses));
        r.FinishReport();
        EXPECT_EQ(CountPageMarkers(r.Lines), c.Pages) << c.File;
        ExpectGolden(c.File, ReportTextFile(r.Lines));
    }
}

TEST_F(GoldenMenuReportsTest, HighSchoolTeamsOfEveryState) {
    const char* files[] = {"",
                           "high-school-colorado.txt",
                           "high-school-maine.txt",
                           "high-school-michigan.txt",
                           "high-school-minnesota.txt",
                           "high-school-new-hampshire.txt",
                           "high-school-connecticut.txt"};
    // The member itself is the counter, so Built picks up the current state. The state's value is
    // also the index into files, whose empty first entry fills the place before Colorado; a new
    // state needs its file name at the matching position.
    for (state = Colorado; state <= Connecticut; ++state) {
        prompter->Answer(MsgAnswer::OK); // competitors with three runs: continue
        const std::string text = Built(ReportCommand::HighSchoolTeam);
        EXPECT_GE(CountPageMarkers(r.Lines), 2) << files[state];
        ExpectGolden(files[state], text);
    }
    // The loop leaves state one past Connecticut. The points command needs a state as well, and no
    // answer is queued for it.
    state = Colorado;
    ExpectGolden("high-school-points.txt", Built(ReportCommand::COHighSchoolPoints));
    EXPECT_GE(CountPageMarkers(r.Lines), 2);
}
