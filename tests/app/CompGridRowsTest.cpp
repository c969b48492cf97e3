/*
 * Checks the rows and column widths of the competitor grid. Most tests fill Race through the
 * fixture, step the grid with RefreshRow and compare cells, row counts or the returned
 * CompGridStep. Row 0 is the header and competitors follow from row 1, with one empty row when
 * there are none. The grid keeps its place between calls, so the number of calls in a test
 * matters.
 */
#include "app/CompGridRows.h"

#include "../data/RaceFixture.h"

namespace {

class CompGridRowsTest : public RaceFixture {
protected:
    // Refreshes until the round is complete and the next one has started over.
    void FullRound(const CompGridContext& context = {}) {
        // One call more than there are competitors, since the call that ends the round is a step
        // of its own: three competitors need four calls.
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
    // One call is enough: the only competitor goes into row 1, which exists from the start.
    grid.RefreshRow(Race, {});
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "12");
    EXPECT_EQ(grid.Cell(1, 1), "Ann B Smith");
    EXPECT_EQ(grid.Cell(2, 1), "Aspen CO");
    EXPECT_EQ(grid.Cell(3, 1), "81611");
    EXPECT_EQ(grid.Cell(4, 1), "3/5/98");
    // Padded on the left to four characters, as are the next two columns.
    EXPECT_EQ(grid.Cell(5, 1), "  17");
    EXPECT_EQ(grid.Cell(6, 1), "   F");
    EXPECT_EQ(grid.Cell(7, 1), "   2");
}

TEST_F(CompGridRowsTest, BirthDates) {
    // Dates are packed as year, month and day: 19980305 loses its leading zeros and century, and 0
    // gives an empty text.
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
    // Row 1 was just refreshed, so the round must pass its end before the new name shows.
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
    // These 21 calls end the round, which cuts the 300 old rows to 20 plus the header.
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
    // Reported once: the row is already empty on the second call.
    EXPECT_FALSE(grid.RefreshRow(Race, {}).RowOneCleared);
}

TEST_F(CompGridRowsTest, KeepsAnEmptyDropRowWhileTheMoveWindowShows) {
    for (int n = 1; n <= 4; ++n)
        AddComp(std::to_string(n));
    CompGridContext moving;
    moving.MoveWindowShowing = true;
    FullRound(moving);
    // Header, four competitors and the empty row, which is gone again after a round without the
    // window.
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
        // A new grid for each case, so that it starts with one empty row and has to grow for the
        // second competitor.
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
        // Drops competitors midway, so that the forecast is also checked for a shrinking race.
        if (step == 14) Race.NumComps = 2;
        // The window shows at steps 8, 17 and 26.
        const CompGridContext& context = step % 9 == 8 ? moving : CompGridContext{};
        // Asked first, because RefreshRow moves the grid on.
        int foretold = grid.NextRowCount(Race, context);
        EXPECT_EQ(grid.RefreshRow(Race, context).NewRowCount, foretold) << step;
    }
}

TEST(CompGridColumnWidths, GivesPixelsBeyond800ToTheColumnsInTurn) {
    auto base = CompGridColumnWidths(false, 800);
    EXPECT_EQ(base[0], 55);
    EXPECT_EQ(base[11], 105);
    EXPECT_EQ(CompGridColumnWidths(false, 640), base);
    // 13 pixels beyond 800 give each column one.
    auto wider = CompGridColumnWidths(false, 813);
    for (int c = 0; c < CompGridCols; ++c)
        EXPECT_EQ(wider[c], base[c] + 1) << c;
    // With 15 beyond 800, the two left over go to columns 0 and 1.
    auto more = CompGridColumnWidths(false, 815);
    EXPECT_EQ(more[0], base[0] + 2);
    EXPECT_EQ(more[1], base[1] + 2);
    EXPECT_EQ(more[2], base[2] + 1);
    EXPECT_EQ(CompGridColumnWidths(true, 800)[9], 110);
}

} // namespace
