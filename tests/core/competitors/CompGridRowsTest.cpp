#include "core/competitors/CompGridRows.h"
#include "core/program/NewRace.h"

#include "core/files/Defaults.h"

#include <vector>

#include "support/RaceFixture.h"

namespace {

class CompGridRowsTest : public RaceFixture {
protected:
    // Refreshes until the round is complete and the next one has started over.
    void FullRound(const CompGridContext& context = {}) {
        for (int i = 0; i <= Race.NumComps; ++i)
            grid.RefreshRow(Race, context);
    }
    CompGridRows grid;
};

TEST_F(CompGridRowsTest, StartsWithTheHeaderAndOneEmptyRow) {
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 0), "Bib");
    EXPECT_EQ(grid.Cell(12, 0), "VLM Points");
    EXPECT_EQ(grid.Cell(0, 1), "");
    grid.Setup(true);
    EXPECT_EQ(grid.Cell(8, 0), " Group");
    EXPECT_EQ(grid.Cell(12, 0), "Disc. Time");
}

TEST_F(CompGridRowsTest, ShowsTheCompetitorsFields) {
    int i = AddComp("12", 'F', 17);
    CompType& c = Race.Comps[i];
    c.FirstName = "Ann";
    c.Initial = 'B';
    c.LastName = "Smith";
    c.City = "Aspen";
    c.State = "CO";
    c.Zip = "81611";
    c.Birthdate = 19980305;
    AddRun(i, 1, RunFinished, 45000);
    AddRun(i, 2, RunDNF, 0);
    grid.RefreshRow(Race, {});
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "12");
    EXPECT_EQ(grid.Cell(1, 1), "Ann B Smith");
    EXPECT_EQ(grid.Cell(2, 1), "Aspen CO");
    EXPECT_EQ(grid.Cell(3, 1), "81611");
    EXPECT_EQ(grid.Cell(4, 1), "3/5/98");
    EXPECT_EQ(grid.Cell(5, 1), "  17");
    EXPECT_EQ(grid.Cell(6, 1), "   F");
    EXPECT_EQ(grid.Cell(7, 1), "   2");
}

// A man of 30 on alpine skis, course 1 with a par time of 40.00 s.
class CompGridResultsTest : public CompGridRowsTest {
protected:
    void SetUp() override {
        CompGridRowsTest::SetUp();
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        SetPars(40000, 0);
        comp = AddComp("5", 'M', 30);
        PointsColumn = PointsColumnUse::Misc1;
    }
    void TearDown() override { PointsColumn = PointsColumnUse::Points; }
    CompGridRowTexts Row() { return CompGridRowText(Race, comp, false); }
    int comp = 0;
};

TEST_F(CompGridResultsTest, TheBestRunWithHandicapMedalAndTheImprovementForTheNextMedal) {
    AddRun(comp, 1, RunFinished, 44000); // 10.00 %: gold for a man of 30
    AddRun(comp, 1, RunFinished, 45000);
    CompGridRowTexts t = Row();
    EXPECT_EQ(t[8], "44.00 Red Crs");
    EXPECT_EQ(t[9], "  10.00");
    EXPECT_EQ(t[10], "Gold");
    // DBD needs at most 8.99 %: 43.59 s on this course.
    EXPECT_EQ(t[11], "-0.41 for DBD");
}

TEST_F(CompGridResultsTest, TheHighestMedalNeedsNoImprovementAndAnUnknownAgeGetsNone) {
    AddRun(comp, 1, RunFinished, 43500);
    EXPECT_EQ(Row()[10], "DBD");
    EXPECT_EQ(Row()[11], "");
    NewRace(Race);
    SetPars(40000, 0);
    comp = AddComp("6", 'M', 0);
    AddRun(comp, 1, RunFinished, 44000);
    EXPECT_EQ(Row()[8], "44.00 Red Crs");
    EXPECT_EQ(Row()[11], "");
}

TEST_F(CompGridResultsTest, WithoutABestRunTheFastestRunShowsAndAFailedRunNeverHidesAFinishedOne) {
    struct Case {
        std::vector<std::pair<int, int32_t>> runs; // course, time (0 = DNF)
        const char* best;
    };
    const Case cases[] = {{{{1, 0}}, "DNF Red Crs"},
                          {{{2, 47000}}, "47.00 Blue Crs"},
                          {{{2, 0}, {2, 47000}}, "47.00 Blue Crs"},
                          {{{2, 48000}, {2, 47000}, {2, 0}}, "47.00 Blue Crs"},
                          {{}, ""}};
    for (const Case& c : cases) {
        NewRace(Race);
        SetPars(40000, 0);
        comp = AddComp("7");
        for (const auto& [course, time] : c.runs)
            AddRun(comp, course, time ? RunFinished : RunDNF, time);
        CompGridRowTexts t = Row();
        EXPECT_EQ(t[8], c.best) << c.best;
        EXPECT_EQ(t[9] + t[10] + t[11], "") << c.best;
    }
}

// The medal column tells a competitor who cannot be placed in a medal table (letter blank) from a run worth
// no medal ("-"); neither offers an improvement.
TEST_F(CompGridResultsTest, TheMedalColumnTellsAnUnscorableCompetitorFromARunWithoutMedal) {
    struct Case {
        char Sex;
        int32_t Age;
        int32_t Time;
        const char* Medal;
    } cases[] = {{'M', 30, 44000, "Gold"},
                 {'M', 30, 80000, "-"},
                 {' ', 30, 44000, " "},
                 {'M', 0, 44000, " "},
                 {'F', 100, 44000, " "}};
    for (const Case& c : cases) {
        NewRace(Race);
        SetPars(40000, 0);
        comp = AddComp("8", c.Sex, c.Age);
        AddRun(comp, 1, RunFinished, c.Time);
        CompGridRowTexts t = Row();
        EXPECT_EQ(t[10], c.Medal) << c.Sex << c.Age;
        if (c.Medal[0] != 'G') {
            EXPECT_EQ(t[11], "") << c.Sex << c.Age;
        }
    }
}

TEST_F(CompGridResultsTest, TheLastColumnShowsTheChosenValue) {
    CompType& c = Race.Comps[comp];
    c.TeamName[1] = "Family A";
    c.TeamName[3] = "Club C";
    c.Misc[1] = "one";
    c.Misc[2] = "two";
    c.Misc[3] = "three";
    c.Discipline = 'S';
    AddRun(comp, 1, RunFinished, 44000);
    AddRun(comp, 1, RunFinished, 45000);
    AddRun(comp, 2, RunFinished, 46000);
    const std::pair<PointsColumnUse, const char*> cases[] = {{PointsColumnUse::SeriesLeagueTeam, "Family A"},
                                                             {PointsColumnUse::SkiClubTeam, "Club C"},
                                                             {PointsColumnUse::Discipline, "Snowboarder"},
                                                             {PointsColumnUse::Misc1, "one"},
                                                             {PointsColumnUse::Misc2, "two"},
                                                             {PointsColumnUse::Misc3, "three"},
                                                             {PointsColumnUse::CombinedBest, "1:30.00"},
                                                             {PointsColumnUse::CombinedSingle, "1:29.00"}};
    for (const auto& [use, text] : cases) {
        PointsColumn = use;
        EXPECT_EQ(Row()[12], text) << text;
    }
    c.Discipline = 'A';
    PointsColumn = PointsColumnUse::Discipline;
    EXPECT_EQ(Row()[12], "");
    PointsColumn = PointsColumnUse::Points;
    EXPECT_EQ(Row()[12].size(), 10u);
    EXPECT_EQ(Row()[12].substr(7), "   ");
}

TEST_F(CompGridResultsTest, RaceOfChampionsColumns) {
    CompType& c = Race.Comps[comp];
    c.Misc[1] = "Qualifier 2";
    c.ROCHC = 5000;
    AddRun(comp, 1, RunFinished, 50000);
    int other = AddComp("8", 'M', 30);
    Race.Comps[other].ROCHC = 0;
    AddRun(other, 1, RunFinished, 48000);
    CompGridRowTexts t = CompGridRowText(Race, comp, true);
    EXPECT_EQ(t[8], "Alpine M");
    EXPECT_EQ(t[9], "Qualifier 2");
    EXPECT_EQ(t[10], "  5.000");
    EXPECT_EQ(t[11], "50.00 (2)");
    EXPECT_EQ(t[12], "47.61 (1)");
    int dnf = AddComp("9", 'M', 30);
    AddRun(dnf, 1, RunDNF, 0);
    t = CompGridRowText(Race, dnf, true);
    EXPECT_EQ(t[11], "DNF");
    EXPECT_EQ(t[12], "");
}

TEST_F(CompGridRowsTest, BirthDates) {
    const std::pair<int32_t, const char*> cases[] = {
        {19980305, "3/5/98"}, {20051231, "12/31/05"}, {20000101, "1/1/00"}, {0, ""}};
    for (const auto& [date, text] : cases)
        EXPECT_EQ(GridBirthDate(date), text) << date;
}

TEST_F(CompGridRowsTest, RefreshesFiveRowsPerStepInARoundRobinAndWritesOnlyChangedCells) {
    for (int n = 1; n <= 3; ++n)
        AddComp(std::to_string(n));
    CompGridStep first = grid.RefreshRow(Race, {});
    EXPECT_EQ(first.Row, 1);
    EXPECT_EQ(first.ChangedCols & 1u, 1u); // the bib was new
    grid.RefreshRow(Race, {});
    grid.RefreshRow(Race, {});
    CompGridStep end = grid.RefreshRow(Race, {});
    EXPECT_EQ(end.Row, 0); // the round is complete
    EXPECT_EQ(grid.CompDisplayed, 0);
    CompGridStep again = grid.RefreshRow(Race, {});
    EXPECT_EQ(again.Row, 1);
    EXPECT_EQ(again.ChangedCols, 0u);
    Race.Comps[1].LastName = "Jones";
    FullRound();
    grid.RefreshRow(Race, {});
    EXPECT_EQ(grid.Cell(1, 1), " Jones");
}

TEST_F(CompGridRowsTest, ShrinksAtTheEndOfTheRoundAfterARaceWasReplaced) {
    for (int n = 1; n <= 300; ++n)
        AddComp(std::to_string(n));
    FullRound();
    EXPECT_EQ(grid.RowCount(), 301);
    NewRace(Race);
    for (int n = 1; n <= 20; ++n)
        AddComp(std::to_string(n));
    FullRound();
    EXPECT_EQ(grid.RowCount(), 21);
    EXPECT_EQ(grid.Cell(0, 20), "20");
}

TEST_F(CompGridRowsTest, AnEmptyRaceKeepsOneEmptyRow) {
    AddComp("7");
    FullRound();
    ASSERT_EQ(grid.Cell(0, 1), "7");
    NewRace(Race);
    CompGridStep step = grid.RefreshRow(Race, {});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_TRUE(step.RowOneCleared);
    EXPECT_FALSE(grid.RefreshRow(Race, {}).RowOneCleared);
}

TEST_F(CompGridRowsTest, KeepsAnEmptyDropRowWhileTheMoveWindowShows) {
    for (int n = 1; n <= 4; ++n)
        AddComp(std::to_string(n));
    CompGridContext moving;
    moving.MoveWindowShowing = true;
    FullRound(moving);
    EXPECT_EQ(grid.RowCount(), 6);
    FullRound();
    EXPECT_EQ(grid.RowCount(), 5);
}

TEST_F(CompGridRowsTest, SelectsANewLastRowUnlessTheRaceWasJustLoadedOrABlockIsSelected) {
    struct Case {
        bool justLoaded;
        bool block;
        bool selects;
    };
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case& c : cases) {
        NewRace(Race);
        CompGridRows fresh;
        AddComp("1");
        AddComp("2");
        CompGridContext context;
        context.RaceJustLoaded = c.justLoaded;
        context.BlockSelected = c.block;
        fresh.RefreshRow(Race, context); // row 1 exists already
        CompGridStep grows = fresh.RefreshRow(Race, context);
        EXPECT_EQ(grows.SelectRow, c.selects ? 2 : 0) << c.justLoaded << c.block;
        EXPECT_EQ(grows.NewRowCount, 3);
    }
}

TEST_F(CompGridRowsTest, NextRowCountForetellsEveryStep) {
    for (int n = 1; n <= 6; ++n)
        AddComp(std::to_string(n));
    CompGridContext moving;
    moving.MoveWindowShowing = true;
    for (int step = 0; step < 30; ++step) {
        if (step == 14) Race.NumComps = 2;
        const CompGridContext& context = step % 9 == 8 ? moving : CompGridContext{};
        int foretold = grid.NextRowCount(Race, context);
        EXPECT_EQ(grid.RefreshRow(Race, context).NewRowCount, foretold) << step;
    }
}

TEST(CompGridColumnWidths, GivesPixelsBeyond800ToTheColumnsInTurn) {
    auto base = CompGridColumnWidths(false, 800);
    EXPECT_EQ(base[0], 55);
    EXPECT_EQ(base[11], 105);
    EXPECT_EQ(CompGridColumnWidths(false, 640), base);
    auto wider = CompGridColumnWidths(false, 813);
    for (int c = 0; c < CompGridCols; ++c)
        EXPECT_EQ(wider[c], base[c] + 1) << c;
    auto more = CompGridColumnWidths(false, 815);
    EXPECT_EQ(more[0], base[0] + 2);
    EXPECT_EQ(more[1], base[1] + 2);
    EXPECT_EQ(more[2], base[2] + 1);
    EXPECT_EQ(CompGridColumnWidths(true, 800)[9], 110);
}

} // namespace
