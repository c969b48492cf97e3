/*
 * Checks the body text of the start lists, the financial reports and the improvement report. Tests
 * fill the shared Race and usually call RaceResults with a report type, which leads to the
 * matching layout; the empty-race test goes through RunReportCommand, where the warning is raised.
 * Comparisons leave out the title block, so they hold whatever its height.
 */
#include "core/exchange/StartListReports.h"

#include "core/exchange/FinancialReports.h"
#include "core/exchange/ImprovementReports.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

class StartListReportsTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        SetPar(1, "Pat Pace", 0, 40000, 40000);
    }

    // The lines below the title block. Call it after a report has been written: with fewer lines
    // than TitleBlockLines() the range would be invalid.
    std::vector<std::string> Body() const { return {r.Lines.begin() + r.TitleBlockLines(), r.Lines.end()}; }

    ReportBuffer r;
};

// The second bib fills all eight columns, so a blank is added and the rest of that row moves one
// column right rather than running into the name.
TEST_F(StartListReportsTest, StartListShowsHomeTownDisciplineAndSeriesTeam) {
    const int i = AddComp("12", "Ann", "Smith", 30, 'F', 'S');
    Race.Comps[i].City = "Vail";
    Race.Comps[i].State = "CO";
    Race.Comps[i].TeamName[1] = "Hill Runners";
    AddComp("ABCDEFGH", "Bo", "Lund", 0, ' ');
    RaceResults(Race, r, 1, 2, StartListReport, 0);
    EXPECT_EQ(Body(), (std::vector<std::string>{
                          "12      Ann Smith         Vail CO             30    F  Snowboard   Hill Runners",
                          "ABCDEFGH Bo Lund           " + std::string(17, ' ') + "    ?    ?" + std::string(14, ' '),
                      }));
}

// Numbering starts at 1 for the block, although its first competitor is the second of the race.
// The run shown is the first in the list, Blue 45.12, not the faster 41.00 on Red.
TEST_F(StartListReportsTest, AlternateStartListNumbersTheBlockKeepsLongBibsAndCreatesNoRun) {
    AddComp("1", "Al", "First", 20, 'M');
    const int a = AddComp("1234567", "Ann", "Smith", 30, 'F');
    Race.Comps[a].TeamName[3] = "Ski Club";
    AddRun(a, 2, RunFinished, 45120);
    AddRun(a, 1, RunFinished, 41000);
    const int b = AddComp("77", "Bo", "Lund", 0, ' ');
    RaceResults(Race, r, a, b, AlternateStartListReport, 0);
    EXPECT_EQ(Body(), (std::vector<std::string>{
                          "1   1234567 Ann Smith                          30 F Blue     45.12  Ski Club",
                          "2   77  Bo Lund                             ? ?                 ",
                      }));
    // Producing the list must leave the race unchanged: looking up the run of a competitor who has
    // none may not add one.
    EXPECT_EQ(TotalRuns(Race, Race.Comps[b]), 0);
}

// Amounts are in cents, and equal payments share a line: 2 x 2500 gives $50.00, and with 1000 more
// the total is $60.00. The singular has an extra blank to keep the text width.
TEST_F(StartListReportsTest, FinancialSummaryHasALinePerAmountThenTheTotal) {
    for (int32_t paid : {2500, 2500, 1000})
        Race.Comps[AddComp(std::to_string(Race.NumComps + 1), "Al", "Payer", 30, 'M')].Paid = paid;
    RaceResults(Race, r, 1, 3, FinancialSummaryReport, 0);
    const std::vector<std::string> want = {
        PadLeft("2 Competitors paid $25.00", 70) + "    $50.00",
        PadLeft("1  Competitor paid $10.00", 70) + "    $10.00",
        "",
        std::string(80, '_'),
        PadLeft("TOTAL: 3 Competitors           ", 70) + "    $60.00",
    };
    EXPECT_EQ(Body(), want);
}

// The subtotal is followed by its own empty line and then by the one that precedes the rule, hence
// two in a row.
TEST_F(StartListReportsTest, FinancialDetailedShowsEachCompetitorAndAnEmptyLineAfterEachSubtotal) {
    const int a = AddComp("5", "Ann", "Smith", 30, 'F');
    Race.Comps[a].Paid = 1500;
    AddRun(a, 1, RunFinished, 41000);
    RaceResults(Race, r, 1, 1, FinancialDetailedReport, 0);
    const std::vector<std::string> want = {
        "5       " + PadRight("Ann Smith", 20) + std::string(20, ' ') + " 30      1      $15.00",
        PadLeft("1  Competitor paid $15.00", 70) + "    $15.00",
        "",
        "",
        std::string(80, '_'),
        PadLeft("TOTAL: 1 Competitors           ", 70) + "    $15.00",
    };
    EXPECT_EQ(Body(), want);
}

TEST_F(StartListReportsTest, FinancialReportOfAnEmptyRaceWarnsAndShowsNothing) {
    // Has to exist before the commands run, since it records the messages they show.
    ScopedPrompter p;
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::FinancialSummary, 1, 0, r));
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::FinancialDetailed, 1, 0, r));
    ASSERT_EQ(p->Messages.size(), 2u);
    EXPECT_EQ(p->Messages[0].Text, "Financial Report\r\rNo competitors in race yet!");
    EXPECT_EQ(p->Messages[0].Kind, MsgKind::Warning);
}

TEST_F(StartListReportsTest, ImprovementNeededOnlyForAKnownAgeBelowTheTopMedal) {
    const int slow = AddComp("1", "Al", "Slow", 40, 'M');
    AddRun(slow, 1, RunFinished, 60000);
    const int fast = AddComp("2", "Bo", "Fast", 40, 'M');
    AddRun(fast, 1, RunFinished, 40500);
    const int noAge = AddComp("3", "Cy", "Ageless", 0, 'M');
    AddRun(noAge, 1, RunFinished, 60000);
    AddComp("4", "Di", "None", 40, 'F');
    RaceResults(Race, r, 1, 4, ImprovementReport, 0);
    const std::vector<std::string> body = Body();
    ASSERT_EQ(body.size(), 4u);
    // Only the first 38 columns are compared, which leaves the wording of the advice open.
    EXPECT_EQ(body[0].substr(0, 38), "1      Al Slow         " + std::string(15, ' '));
    EXPECT_NE(body[0].find(" for "), std::string::npos);
    EXPECT_EQ(body[1].find(" for "), std::string::npos) << body[1];
    EXPECT_NE(body[1].find("DBD"), std::string::npos) << body[1];
    EXPECT_EQ(body[2].find(" for "), std::string::npos);
    EXPECT_EQ(body[3], "4      Di None         " + std::string(15, ' '));
}
