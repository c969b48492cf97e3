/*
 * Checks the body lines that RaceResults and CombinedResults write into a ReportBuffer for
 * competitors first to last of the race. Tests add competitors and runs, call the report and
 * compare lines at fixed indexes. The body starts at 11 behind an 11-line title, or at 9 for the
 * age group and combined reports, where a group heading of six lines may come first. Each report
 * call starts the buffer afresh, so r can be reused. Handicaps are the percentage by which a time
 * exceeds the course's par time.
 */
#include "core/exchange/ResultsReports.h"
#include "core/program/NewRace.h"

#include "core/exchange/ReportTestRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> From(const ReportBuffer& r, std::size_t first) {
    return std::vector<std::string>(r.Lines.begin() + static_cast<std::ptrdiff_t>(first), r.Lines.end());
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

class ResultsReportsTest : public ReportRaceTest {
protected:
    // The base class sets up the race first, then par is added. With a par of 40.00 on course 1,
    // 0.40 s is one percent: 42.00 gives 5.00 and 44.80 gives 12.00. Course 2 has no par unless a
    // test sets it.
    void SetUp() override {
        ReportRaceTest::SetUp();
        SetPar(1, "Pat Pace", 0, 40000, 40000);
    }
    ReportBuffer r;
};

TEST_F(ResultsReportsTest, ResultsListEveryRunAndMarkOnlyTheFirstBestRun) {
    SetPar(2, "Pat Pace", 0, 50000, 50000);
    const int i = AddComp("12", "Ann", "Smith", 30, 'F');
    Race.Comps[i].Initial = 'B';
    // Runs are numbered per course, so Blue starts at 1 again. Runs 2 and 3 on Red tie at 5.00
    // percent and only the earlier one is marked best. The 60.00 on Blue is 20 percent over its
    // par of 50.00.
    AddRun(i, 1, RunFinished, 52000);
    AddRun(i, 1, RunFinished, 42000);
    AddRun(i, 1, RunFinished, 42000);
    AddRun(i, 2, RunFinished, 60000);
    RaceResults(Race, r, 1, 1, ResultsReport, 0);
    const std::string blanks(45, ' ');
    const std::vector<std::string> expected = {
        "12      Ann B Smith       30  F              Red    1    52.00   30.00  S",
        blanks + "Red    2    42.00    5.00  D    best",
        blanks + "Red    3    42.00    5.00  D",
        blanks + "Blue   1  1:00.00   20.00  D",
    };
    EXPECT_EQ(From(r, 11), expected);
}

TEST_F(ResultsReportsTest, ResultsShowDisciplineDnsAndRunsThatDidNotFinish) {
    // Age 0 and a blank sex print as question marks, and a competitor without runs gets one DNS
    // line. The disqualified run has a time of 47.00, which must not be shown; a run still on
    // course leaves its result blank.
    const int a = AddComp("3", "Bo", "Lund", 0, ' ', 'S');
    const int b = AddComp("4", "Cy", "Moe", 41, 'M');
    AddRun(b, 1, RunDNF, 0);
    AddRun(b, 1, RunDSQ, 47000);
    AddRun(b, 1, RunOnCourse, 0);
    RaceResults(Race, r, a, b, ResultsReport, 0);
    const std::string blanks(45, ' ');
    const std::vector<std::string> expected = {
        "3       Bo Lund            ?  ?  Snowboard                 DNS",
        "4       Cy Moe            41  M              Red    1      DNF          ",
        blanks + "Red    2      DSQ          ",
        blanks + "Red    3                   ",
    };
    EXPECT_EQ(From(r, 11), expected);
}

TEST_F(ResultsReportsTest, CourseWithoutParTimeShowsADashForTheHandicap) {
    const int i = AddComp("8", "Di", "Ng", 30, 'M');
    AddRun(i, 2, RunFinished, 60000);
    RaceResults(Race, r, 1, 1, ResultsReport, 0);
    // The medal letter is taken from RunMedalLetter, so this test checks only that the report
    // shows the same letter, with a dash in place of the handicap.
    const std::string medal(1, RunMedalLetter(Race, Race.Comps[i], 1, 2));
    EXPECT_EQ(r.Lines[11], "8       Di Ng             30  M              Blue   1  1:00.00    -     " + medal);
    EXPECT_EQ(r.Lines[7], std::string(17, ' '));
}

TEST_F(ResultsReportsTest, RunsOfAnHourAreNotCut) {
    const int i = AddComp("9", "Ed", "Slow", 30, 'M');
    AddRun(i, 1, RunFinished, 3725430);
    RaceResults(Race, r, 1, 1, ResultsReport, 0);
    EXPECT_NE(r.Lines[11].find("Red    1 1:02:05.43"), std::string::npos) << r.Lines[11];
}

TEST_F(ResultsReportsTest, BestResultLineHasTeamTimeHandicapAndMedal) {
    const int i = AddComp("7", "Bo", "Lund", 30, 'M', 'S');
    Race.Comps[i].TeamName[1] = "Hill Team";
    // 44.80 is 12 percent over par. That earns a D for this snowboarder, while an alpine man of
    // the same age gets gold for it.
    AddRun(i, 1, RunFinished, 44800);
    RaceResults(Race, r, 1, 1, BestResultReport, 0);
    EXPECT_EQ(r.Lines[11], "7       Bo Lund          Hill Team           30   M     S    44.80   12.00  D");
}

TEST_F(ResultsReportsTest, BestResultWithoutABestRunSaysWhy) {
    struct Case {
        std::vector<int32_t> Statuses;
        std::string Tail;
    };
    const Case cases[] = {
        {{}, "      DNS"}, {{RunDNF, RunFinished}, "      DNF"}, {{RunDSQ}, "      DSQ"}, {{RunOnCourse}, "      "}};
    for (const Case& c : cases) {
        // NewRace drops the previous case's competitor, so the new one is number 1 again, the one
        // the report is asked for.
        NewRace(Race);
        SetPar(1, "Pat Pace", 0, 40000, 40000);
        const int i = AddComp("1", "Al", "Bee", 30, 'M');
        // Course 2 has no par time: a finished run there is no best run.
        for (int32_t status : c.Statuses)
            AddRun(i, 2, status, status == RunDNF || status == RunOnCourse ? 0 : 45000);
        RaceResults(Race, r, 1, 1, BestResultReport, 0);
        EXPECT_EQ(r.Lines[11].substr(57), c.Tail);
    }
}

TEST_F(ResultsReportsTest, AgeGroupReportOpensTheFirstGroupOfAnySmallBlock) {
    for (int n = 1; n <= 2; ++n) {
        NewRace(Race);
        for (int k = 1; k <= n; ++k)
            AddComp(std::to_string(k), "Fay", "Ode", 28, 'F');
        RaceResults(Race, r, 1, n, AgeGroupReport, 0);
        // 9 title lines and two blank ones put the heading at 11; medals, column names and a rule
        // follow, so competitors start at 15. Blocks of one and of two must both open their group.
        EXPECT_EQ(r.Lines[11], "Female age 26 to 30") << n;
        EXPECT_EQ(r.Lines[13], "Bib       Name                              Age Sex   Div     Time    H/C Medal");
        EXPECT_EQ(r.Lines.size(), 15u + static_cast<std::size_t>(n));
    }
}

TEST_F(ResultsReportsTest, AgeGroupStartingLowOnAPageMovesToTheNextPage) {
    for (int k = 1; k <= 36; ++k)
        AddComp(std::to_string(k), "Gil", "Ray", 30, 'M');
    const int last = AddComp("99", "Hal", "Ray", 40, 'M');
    // Four lines are left on the page, fewer than the six of a heading, so they stay empty. Page 2
    // starts at 61, and 9 title lines and two blank ones bring the new heading to 72.
    RaceResults(Race, r, 1, last, AgeGroupReport, 0);
    // 9 title lines, 6 lines of the first heading, 36 competitors: line 51 of the page.
    EXPECT_EQ(std::vector<std::string>(r.Lines.begin() + 51, r.Lines.begin() + 55), std::vector<std::string>(4, ""));
    EXPECT_EQ(r.Lines[61].substr(70), "    Page 2");
    EXPECT_EQ(r.Lines[72], "Male age 36 to 40");
    EXPECT_EQ(r.Lines.back().substr(0, 8), "99      ");
}

TEST_F(ResultsReportsTest, AgeGroupSeparatorsFollowTheMedalsGiven) {
    // Men of 30 against a par of 40.00: 5 % DBD, 12 % gold, 20 % silver, 40 % bronze, 60 % no medal.
    struct Case {
        int32_t First;
        int32_t Second; // 0: a run that did not finish
        char SecondDiscipline;
        std::string Separator;
    };
    // DBD and gold form one section, silver and bronze the next, and a separator appears where the
    // section changes. Gold to silver gets "Silver/Bronze", silver to bronze nothing. Gold to no
    // medal goes straight to "No medal". A change of discipline gives "Non Alpine" instead, and a
    // DNF gives no separator.
    const Case cases[] = {
        {42000, 56000, 'A', "Silver/Bronze"},
        {44800, 48000, 'A', "Silver/Bronze"},
        {44800, 64000, 'A', "No medal"},
        {56000, 64000, 'A', "No medal"},
        {48000, 56000, 'A', ""},
        {42000, 44800, 'A', ""},
        {44800, 64000, 'S', "Non Alpine"},
        {44800, 0, 'A', ""},
        {64000, 64000, 'A', ""},
    };
    for (const Case& c : cases) {
        NewRace(Race);
        SetPar(1, "Pat Pace", 0, 40000, 40000);
        const int a = AddComp("1", "Ike", "Ash", 30, 'M');
        const int b = AddComp("2", "Jo", "Ash", 30, 'M', c.SecondDiscipline);
        AddRun(a, 1, RunFinished, c.First);
        AddRun(b, 1, c.Second == 0 ? RunDNF : RunFinished, c.Second);
        RaceResults(Race, r, a, b, AgeGroupReport, 0);
        const std::vector<std::string> body = From(r, 15);
        SCOPED_TRACE(std::to_string(c.First) + " then " + std::to_string(c.Second));
        ASSERT_EQ(body.size(), c.Separator.empty() ? 2u : 3u);
        if (!c.Separator.empty()) {
            EXPECT_EQ(body[1], c.Separator);
        }
        EXPECT_EQ(body.back().substr(0, 2), "2 ");
    }
}

TEST_F(ResultsReportsTest, AgeGroupHeadingsNameTheGroupAndItsMedalStandards) {
    struct Case {
        int Group;
        std::string Heading;
    };
    // Groups span five years. Women's group g ends at age 5 * g, so 3 is 11 to 15; for men 30 is
    // taken off first, so 37 is the seventh group, 31 to 35. Group 61 has no medal line and is one
    // line shorter.
    const Case cases[] = {{1, "Female 5 and under"},
                          {3, "Female age 11 to 15"},
                          {37, "Male age 31 to 35"},
                          {50, "Male age 96 to 100"},
                          {61, "Unknown Age Group - sex or age missing"}};
    for (const Case& c : cases) {
        r.Clear(AgeGroupReport);
        AgeGroupHeader(Race, r, c.Group);
        EXPECT_EQ(r.Lines[2], c.Heading);
        EXPECT_EQ(r.Lines.size(), c.Group == 61 ? 5u : 6u);
    }
    r.Clear(AgeGroupReport);
    AgeGroupHeader(Race, r, 3);
    EXPECT_EQ(r.Lines[3], "  GS Medals:  P = 29.99 or less  G = 30-41.99   S = 42-56.99    B = 57-83.99  ");

    r.Clear(AgeGroupReport);
    AgeGroupHeader(Race, r, 1);
    EXPECT_EQ(r.Lines[3], "  GS Medals:  P = 99.99 or less  G = 100-119.99  S = 120-140.99  B = 141-185.99");

    // With slalom on one course only, a GS line and an SL line are both printed. Once both courses
    // are slalom, the SL line takes the place of the GS line.
    Race.HeaderPage.SlalomRight = true;
    r.Clear(AgeGroupReport);
    AgeGroupHeader(Race, r, 31);
    EXPECT_EQ(r.Lines[3], "  GS Medals:  P = 84.99 or less  G = 85-105.99  S = 106-129.99  B = 130-180.99");
    EXPECT_EQ(r.Lines[4].substr(0, 17), "  SL Medals:  P =");
    Race.HeaderPage.SlalomLeft = true;
    r.Clear(AgeGroupReport);
    AgeGroupHeader(Race, r, 31);
    EXPECT_EQ(r.Lines[3].substr(0, 17), "  SL Medals:  P =");
    EXPECT_EQ(r.Lines.size(), 6u);
}

TEST_F(ResultsReportsTest, CombinedSingleCourseLine) {
    const int a = AddComp("5", "Cy", "Doe", 30, 'F');
    // The times add up to 10:03.00, but the handicap is that of the better run: (301 - 40) / 40 =
    // 652.50 percent. With a single finished run the second result reads DNS and the sum stays
    // blank, yet handicap and medal are shown.
    AddRun(a, 1, RunFinished, 301000);
    AddRun(a, 1, RunFinished, 302000);
    const int b = AddComp("6", "Di", "Doe", 0, 'M');
    AddRun(b, 1, RunDNF, 0);
    const int c = AddComp("7", "Ev", "Doe", 30, 'M');
    AddRun(c, 1, RunFinished, 45000);
    CombinedResults(Race, r, a, c, CombinedSingleCourseType);
    EXPECT_EQ(TrimBlanks(r.Lines[0].substr(0, 70)), "VELMORA RESULTS - Combined Results from Single Course");
    // Picking lines by bib keeps the group headings between them from shifting the indexes.
    std::vector<std::string> lines;
    for (const std::string& line : r.Lines)
        if (line.size() > 1 && line[0] >= '5' && line[0] <= '7' && line[1] == ' ') lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "5       Cy Doe                   30    F  5:01.00 5:02.00  10:03.00  652.50    -");
    EXPECT_EQ(lines[1], "6       Di Doe                    ?    M      DNF     DNS         ");
    EXPECT_EQ(lines[2], "7       Ev Doe                   30    M    45.00     DNS            12.50    G");
}

TEST_F(ResultsReportsTest, CombinedBestEachCourseCountsTheBestRunAfterADnf) {
    SetPar(2, "Pat Pace", 0, 50000, 50000);
    const int a = AddComp("5", "Cy", "Doe", 30, 'F');
    // Course 1 is 12.50 percent over par and course 2 exactly on par, so the handicap shown is
    // 0.00. The DNF does not hide the later finished run.
    AddRun(a, 1, RunFinished, 45000);
    AddRun(a, 2, RunDNF, 0);
    AddRun(a, 2, RunFinished, 50000);
    CombinedResults(Race, r, a, a, CombinedBestEachCourseType);
    EXPECT_EQ(TrimBlanks(r.Lines[0].substr(0, 70)), "VELMORA RESULTS - Combined Results from Dual");
    EXPECT_EQ(r.Lines.back(), "5       Cy Doe                   30    F    45.00   50.00  1:35.00    0.00    D");
}

TEST_F(ResultsReportsTest, CombinedEitherCourseTakesTheFirstTwoRunsOfTheList) {
    const int a = AddComp("5", "Cy", "Doe", 30, 'F');
    // The first two runs in order of entry give 50.00 + 45.00 = 1:35.00, whatever their course.
    // The handicap of 2.50 still comes from the third run, 41.00 against 40.00.
    AddRun(a, 2, RunFinished, 50000);
    AddRun(a, 1, RunFinished, 45000);
    AddRun(a, 1, RunFinished, 41000);
    const int b = AddComp("6", "Di", "Doe", 30, 'F');
    AddRun(b, 1, RunDSQ, 46000);
    CombinedResults(Race, r, a, b, CombinedEitherCourseType);
    EXPECT_EQ(r.Lines[r.Lines.size() - 2],
              "5       Cy Doe                   30    F    50.00   45.00  1:35.00    2.50    D");
    EXPECT_EQ(r.Lines.back(), "6       Di Doe                   30    F      DSQ     DNS         ");
}

TEST_F(ResultsReportsTest, CombinedBlockOutOfAgeGroupOrderIsListedWithoutHeadings) {
    AddComp("1", "Al", "Bee", 30, 'F');
    AddComp("2", "Bo", "Bee", 30, 'M');
    AddComp("3", "Cy", "Bee", 30, 'F');
    // Woman, man, woman would open the same group twice, so headings are left out: 9 title lines,
    // one blank and three competitors make 13.
    CombinedResults(Race, r, 1, 3, CombinedSingleCourseType);
    ASSERT_EQ(r.Lines.size(), 13u);
    EXPECT_EQ(r.Lines[9], "");
    EXPECT_EQ(r.Lines[10].substr(0, 2), "1 ");
    EXPECT_FALSE(Contains(r.Lines, "Bib "));

    // Swapping bib and sex puts both women before the man, and headings return. The women stand at
    // 15 and 16, two blank lines follow, and the men's heading is at 19.
    std::swap(Race.Comps[2].Bib, Race.Comps[3].Bib);
    std::swap(Race.Comps[2].Sex, Race.Comps[3].Sex);
    CombinedResults(Race, r, 1, 3, CombinedSingleCourseType);
    const std::vector<std::string> expected = {
        "",
        "",
        "Female age 26 to 30",
        "  GS Medals:  P = 20.99 or less  G = 21-29.99   S = 30-41.99    B = 42-71.99  ",
        "Bib       Name                   Age  Sex  Result1 Result2 Combined   H/C  Medal",
        std::string(80, '_')};
    EXPECT_EQ(std::vector<std::string>(r.Lines.begin() + 9, r.Lines.begin() + 15), expected);
    EXPECT_EQ(r.Lines[19], "Male age 26 to 30");
}

TEST_F(ResultsReportsTest, RaceOfChampionsGroupsPlacesAndAdjustedTimes) {
    const int a = AddComp("1", "Al", "Fast", 30, 'F');
    Race.Comps[a].City = "Aspen";
    Race.Comps[a].State = "CO";
    Race.Comps[a].Misc[1] = "Gold";
    // ROCHC is in thousandths of a percent. The adjusted time is 50.00 / 1.05 = 47.619, cut to
    // 47.61; a ROCHC of 0 gives no adjusted time. Places count within a group, so the man with
    // 49.00 is also first.
    Race.Comps[a].ROCHC = 5000;
    AddRun(a, 1, RunFinished, 50000);
    const int b = AddComp("2", "Bea", "Late", 30, 'F');
    Race.Comps[b].ROCHC = 1000;
    const int c = AddComp("3", "Cal", "Ode", 30, 'M');
    AddRun(c, 1, RunFinished, 49000);
    RaceResults(Race, r, a, c, ROCReport, 0);
    const std::vector<std::string> expected = {
        "Alpine F",
        "1   Al Fast         Aspen CO       Gold             5.000   50.00 (1)    47.61 (1) ",
        "2   Bea Late                                        1.000",
        "",
        "Alpine M",
        "3   Cal Ode                                         0.000   49.00 (1) ",
    };
    EXPECT_EQ(From(r, 11), expected);
}

TEST_F(ResultsReportsTest, RaceOfChampionsShowsNoPlaceForADisqualifiedRunAndKeepsLongTimesApart) {
    const int a = AddComp("1", "Al", "Dsq", 30, 'F');
    Race.Comps[a].ROCHC = 5000;
    // The disqualified run has the faster time but takes no place and gets no adjusted time, so
    // the slower run is first. 612340 ms fills its column as 10:12.34 and must still stand clear
    // of the handicap.
    AddRun(a, 1, RunDSQ, 50000);
    const int b = AddComp("2", "Bo", "Slow", 30, 'F');
    AddRun(b, 1, RunFinished, 612340);
    RaceResults(Race, r, a, b, ROCReport, 0);
    EXPECT_EQ(r.Lines[12], "1   Al Dsq                                          5.000     DSQ");
    EXPECT_EQ(r.Lines[13], "2   Bo Slow                                         0.000 10:12.34 (1) ");
}
