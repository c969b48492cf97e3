/*
 * Enters small fields of racers, runs the high school team report for one state and checks both
 * the marks it writes into the competitors and the lines it prints. Racers are looked up by name
 * after a report, because it rearranges the competitors and the indexes from entry no longer hold.
 * Points are kept in thousandths, so 58500 is 58.5 points, and times in thousandths of a second.
 * The last test goes through the menu command instead, to cover its questions and refusals.
 */
#include "core/exchange/LeagueReports.h"

#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

class LeagueReportsTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        SetPar(1, "Pat Pace", 0, 40000, 40000);
    }

    // A racer of School with two runs whose combined time is Combined (0: one run only).
    static int Racer(const std::string& name, const std::string& school, char sex, int32_t combined,
                     const std::string& cls = "") {
        // The start number is the next free index as text, so numbers stay distinct within a test.
        const int i = AddComp(std::to_string(Race.NumComps + 1), "Al", name, 16, sex);
        Race.Comps[i].TeamName[3] = school;
        Race.Comps[i].Misc[1] = cls;
        // The second run takes the remainder, so an odd total is still met exactly: 90001 becomes
        // 45000 and 45001.
        AddRun(i, 1, RunFinished, combined != 0 ? combined / 2 : 45000);
        if (combined != 0) AddRun(i, 1, RunFinished, combined - combined / 2);
        return i;
    }

    // Returns the first match, so last names must differ within a test. The reference points into
    // the competitor array and may show another racer after the next report. An unknown name fails
    // the test but still yields an empty competitor, static so that the reference stays valid.
    static const CompType& Named(const std::string& name) {
        for (int i = 1; i <= Race.NumComps; ++i)
            if (Race.Comps[i].LastName.str() == name) return Race.Comps[i];
        static const CompType none;
        ADD_FAILURE() << name;
        return none;
    }

    void Report(int state) {
        Race.HeaderPage.HighSchool = state;
        HighSchoolResults(Race, r, 1, Race.NumComps);
    }

    bool Shows(const std::string& text) const {
        for (const std::string& line : r.Lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The team heading of the class (sex letter or class) and school.
    std::string Heading(const std::string& cls, const std::string& school) const {
        // The closing quote is part of the search text, so a school whose name merely begins with
        // the given one does not match.
        const std::string start = "Class : " + cls + "  Team : '" + school + "'";
        for (const std::string& line : r.Lines)
            if (line.rfind(start, 0) == 0) return TrimBlanks(line.substr(start.size()));
        return "no heading";
    }

    ReportBuffer r;
};

// Points go down by one from 60. B1 and C1 share second and third, (59 + 58) / 2 = 58.5 each.
// Aspen scores with three, 60 + 57 + 56 = 173; its fourth gets 0 and leaves 55 to B2, who would
// have 54 if A4 used up a value.
TEST_F(LeagueReportsTest, ColoradoTiedScorersShareTheAverageAndAFourthMemberUsesNoPoints) {
    Racer("A1", "Aspen", 'F', 90000);
    Racer("B1", "Basalt", 'F', 91000);
    Racer("C1", "Carbondale", 'F', 91000);
    Racer("A2", "Aspen", 'F', 92000);
    Racer("A3", "Aspen", 'F', 93000);
    Racer("A4", "Aspen", 'F', 94000);
    Racer("B2", "Basalt", 'F', 95000);
    Report(Colorado);
    EXPECT_EQ(Named("A1").TeamPoints, 60000);
    EXPECT_EQ(Named("B1").TeamPoints, 58500);
    EXPECT_EQ(Named("C1").TeamPoints, 58500);
    EXPECT_EQ(Named("A2").TeamPoints, 57000);
    EXPECT_EQ(Named("A3").TeamPoints, 56000);
    EXPECT_EQ(Named("A4").TeamPoints, 0);
    EXPECT_FALSE(Named("A4").CountsForTeam);
    EXPECT_EQ(Named("B2").TeamPoints, 55000);
    EXPECT_EQ(Named("A1").TeamTotal, 173000);
    EXPECT_EQ(Named("A1").TeamPlace, 1);
    EXPECT_EQ(Named("B1").TeamPlace, 2);
    // The shared half point is printed, not dropped.
    EXPECT_TRUE(Shows("  58.5  "));
}

// Low points win here and non-scorers do use up places, unlike in Colorado: Auburn's fifth and
// sixth take 5 and 6, so B1 gets 7. Auburn totals 1 + 2 + 3 + 4 = 10, Bangor 7 + 3 * 8 = 31.
TEST_F(LeagueReportsTest, MaineTiedScorerKeepsItsPointsWhenTheTiedRacerBeforeItDidNotScore) {
    for (int k = 1; k <= 6; ++k)
        Racer("A" + std::to_string(k), "Auburn", 'M', 90000 + k * 1000);
    // Auburn's fifth and sixth do not score; Bangor's racer has the sixth's time.
    Racer("B1", "Bangor", 'M', 96000);
    Racer("A7", "Auburn", 'M', 97000);
    Report(Maine);
    EXPECT_EQ(Named("A4").TeamPoints, 4000);
    EXPECT_EQ(Named("A6").TeamPoints, 0);
    EXPECT_EQ(Named("B1").TeamPoints, 7000); // a place of its own, not the non-scorer's 0
    EXPECT_EQ(Named("A7").TeamPoints, 0);
    // Bangor's three missing scorers are charged the highest points + 1.
    EXPECT_EQ(Named("B1").TeamTotal, 7000 + 3 * 8000);
    EXPECT_EQ(Named("A1").TeamTotal, 10000);
}

TEST_F(LeagueReportsTest, NewHampshireTiedScorerIsNotGivenTheStrangersZero) {
    for (int k = 1; k <= 5; ++k)
        Racer("A" + std::to_string(k), "Amherst", 'M', 90000 + k * 1000);
    Racer("B1", "Bedford", 'M', 95000); // tied with Amherst's fifth, who scores nothing
    Report(NewHampshire);
    EXPECT_EQ(Named("A5").TeamPoints, 0);
    // B1 shares the time of fifth and sixth place and gets half a point less than 96, so the tie
    // is still averaged although A5 ends with 0. Copying the points of the tied racer before it
    // would give B1 that 0.
    EXPECT_EQ(Named("B1").TeamPoints, 96000 - 500);
    EXPECT_EQ(Heading("M", "Bedford"), "Team requirements were not met");
}

// The field has six racers, so X gets 6 + 1 = 7 points. The first four make the total, 1 + 2 + 3 +
// 4 = 10, and the first tie break adds the fifth racer's 5 to reach 15.
TEST_F(LeagueReportsTest, MichiganRacerWithoutCombinedTimeGetsOneMoreThanTheField) {
    for (int k = 1; k <= 5; ++k)
        Racer("A" + std::to_string(k), "Alpena", 'F', 90000 + k * 1000);
    Racer("X", "Alpena", 'F', 0);
    Report(Michigan);
    EXPECT_EQ(Named("X").TeamPoints, 7000);
    EXPECT_EQ(Named("A1").TeamTotal, 10000);
    EXPECT_EQ(Named("A1").TeamTieBreak1, 15000);
}

TEST_F(LeagueReportsTest, EqualSchoolsKeepTheirOrderAndShareThePlace) {
    Racer("P1", "Pine", 'M', 90000);
    Racer("O1", "Oak", 'M', 90000);
    Racer("P2", "Pine", 'M', 92000);
    Racer("O2", "Oak", 'M', 92000);
    Report(Colorado);
    EXPECT_EQ(Named("O1").TeamTotal, Named("P1").TeamTotal);
    EXPECT_EQ(Named("O1").TeamPlace, 1);
    EXPECT_EQ(Named("P1").TeamPlace, 1);
    // Pine was entered first, yet Oak's two racers now stand at 1 and 2 and Pine's at 3 and 4.
    // Each tie splits its points evenly, so the totals are equal and both schools are placed
    // first.
    EXPECT_EQ(Race.Comps[1].TeamName[3].str(), "Oak");
    EXPECT_EQ(Race.Comps[3].TeamName[3].str(), "Pine");
}

// Runs three reports on one race. The first two set CountsForTeam on the four racers, so the last
// one must clear it: a varsity of four falls short of six, and a mark left standing would show
// here.
TEST_F(LeagueReportsTest, MarksOfAnEarlierReportAreNotKept) {
    for (int k = 1; k <= 4; ++k)
        Racer("M" + std::to_string(k), "Mesa", 'M', 90000 + k * 1000);
    Report(Michigan);
    EXPECT_TRUE(Named("M4").CountsForTeam);
    Report(Connecticut); // junior varsity needs 4 combined times: it has them
    EXPECT_TRUE(Named("M4").CountsForTeam);
    Race.Comps[1].Misc[1] = "V";
    for (int i = 2; i <= 4; ++i)
        Race.Comps[i].Misc[1] = "V";
    Report(Connecticut); // varsity needs 6
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Race.Comps[i].CountsForTeam) << i;
    EXPECT_EQ(Heading("V", "Mesa"), "Team requirements were not met");
}

TEST_F(LeagueReportsTest, ConnecticutVarsityWithSixthMemberWithoutCombinedTimeIsNotRanked) {
    for (int k = 1; k <= 5; ++k)
        Racer("V" + std::to_string(k), "Essex", 'M', 90000 + k * 1000, "V");
    Racer("V6", "Essex", 'M', 0, "V");
    for (int k = 1; k <= 4; ++k)
        Racer("J" + std::to_string(k), "Essex", 'F', 90000 + k * 1000, "JV");
    Report(Connecticut);
    // The largest 32-bit integer stands for a team without a valid total, so such a team compares
    // behind any real time. Essex has six varsity members but just five combined times.
    EXPECT_EQ(Named("V1").TeamTotal, 2147483647);
    EXPECT_EQ(Named("J1").TeamTotal, 91000 + 92000 + 93000 + 94000);
    // 91 + 92 + 93 + 94 seconds are 370, printed as 6:10.00. The two classes of one school are
    // separate teams, so the varsity's failure does not affect this rank.
    EXPECT_EQ(Heading("JV", "Essex"), "Total Time :  6:10.00   Rank : 1st");
    EXPECT_EQ(Heading("V", "Essex"), "Team requirements were not met");
}

TEST_F(LeagueReportsTest, MenuAsksForTheStateAndForMoreThanTwoResults) {
    ScopedPrompter p;
    const int i = Racer("A1", "Aspen", 'F', 90000);
    // The third finished run is what makes the command ask its question further down.
    AddRun(i, 1, RunFinished, 46000);
    r.Clear(1);
    // A line put in beforehand shows that a refused command leaves the previous report untouched.
    r.AddLine("earlier report");
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::HighSchoolTeam, 1, 1, r));
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::COHighSchoolPoints, 1, 1, r));
    ASSERT_EQ(p->Messages.size(), 2u);
    EXPECT_EQ(p->Messages[0].Text, NoHighSchoolStateText);
    EXPECT_EQ(r.Lines, std::vector<std::string>{"earlier report"});

    Race.HeaderPage.HighSchool = Colorado;
    p->Clear();
    // No answer is queued, and the prompter then acts as if Cancel was pressed. With OK queued
    // below, the same call goes through.
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::HighSchoolTeam, 1, 1, r)); // Cancel
    ASSERT_EQ(p->Messages.size(), 1u);
    EXPECT_EQ(p->Messages[0].Text, "The following competitor(s) have more than 2 results!\r\r1  \r\rNote that for High "
                                   "School Team calculations the\rfirst 2 times are used. Any times after these "
                                   "will\rbe ignored!\r\rContinue?");
    p->Answer(MsgAnswer::OK);
    EXPECT_TRUE(RunReportCommand(Race, ReportCommand::HighSchoolTeam, 1, 1, r));
    EXPECT_EQ(r.ReportType, 12);
}
