/*
 * Guards the discount table and the points table, and the lookup that turns a handicap into
 * points. Chosen cells and the shape of the columns are checked first, because HandicapToPoints
 * relies on values that fall from row 1 to row 100 when it interpolates between two rows. A row
 * number is the points in whole numbers, while results are in hundredths, from 100 to 10000.
 * Handicaps are in hundredths of a percent.
 */
#include "core/race/PointsTables.h"

#include "support/RaceFixture.h"

#include <set>
#include <string>
#include <utility>

namespace {

class Points : public RaceFixture {};

// Women's age groups fill columns 1 to 20 and men's fill 31 to 50; the columns between them belong
// to no group.
bool UsedColumn(int col) {
    return (col >= 1 && col <= 20) || (col >= 31 && col <= 50);
}

TEST_F(Points, DiscountTableRowsInOrder) {
    struct Row {
        char Code;
        const char* ShortName;
        const char* Name;
        int32_t Discount;
    };
    // Short names hold at most ten characters and are cut in mid-word, keeping a trailing blank as
    // in "Snowboard ". The alpine skier's is empty.
    const Row rows[NumDiscounts] = {
        {'A', "", "Alpine Skier", 0},
        {'S', "Snowboard", "Snowboarder", 10},
        {'T', "Telemark", "Telemarker", 15},
        {'1', "Disabled -", "Disabled - Sit", 30},
        {'2', "Disabled -", "Disabled - Stand", 20},
        {'3', "Visually I", "Visually Impaired", 50},
        {'4', "Deaf", "Deaf", 10},
        {'5', "Intellectu", "Intellectually Disabled", 30},
        {'6', "SB Physica", "Snowboard Physically Disabled", 35},
        {'7', "SB Visuall", "Snowboard Visually Impaired", 60},
        {'8', "Snowboard ", "Snowboard Deaf", 20},
    };
    for (int i = 1; i <= NumDiscounts; ++i) {
        const Row& r = rows[i - 1];
        EXPECT_EQ(Discounts[i].Code, r.Code) << i;
        EXPECT_EQ(DiscountShortName(r.Code), r.ShortName) << r.Code;
        EXPECT_EQ(DiscountName(r.Code), r.Name) << r.Code;
        EXPECT_EQ(DiscountPercent(r.Code), r.Discount) << r.Code;
    }
}

TEST_F(Points, UnknownDisciplineCodesAreComparedExactly) {
    // Small letters do not match the capital codes. An unknown code gets the same answers as 'A',
    // including the name, so callers cannot tell the two apart.
    for (char code : {'s', 'a', 'X', '0', '9', '\0'}) {
        EXPECT_EQ(DiscountPercent(code), 0) << code;
        EXPECT_EQ(DiscountShortName(code), "") << code;
        EXPECT_EQ(DiscountName(code), "Alpine Skier") << code;
    }
}

TEST_F(Points, RowOneIsTheBoundAndColumns21To30AreEmpty) {
    for (int col = 1; col <= PointsColumns; ++col) {
        EXPECT_EQ(PointsTable[1][col], UsedColumn(col) ? 99999 : 0) << col;
        if (UsedColumn(col)) continue;
        for (int row = 1; row <= PointsRows; ++row)
            EXPECT_EQ(PointsTable[row][col], 0) << row << "," << col;
    }
    // One past the last row and one past the last column must throw rather than read a
    // neighbouring value.
    EXPECT_THROW(PointsTable[101][1], RangeError);
    EXPECT_THROW(PointsTable[1][51], RangeError);
}

TEST_F(Points, TellingRowsAndGivenCells) {
    struct Cell {
        int Row, Col;
        int32_t Value;
    };
    // The first and last columns of each sex are sampled at both ends and in the middle. The
    // remaining cells, in columns 37 and 16, are the ones the interpolation cases below are worked
    // from.
    const Cell cells[] = {
        {2, 1, 34002},  {2, 20, 24182},  {2, 31, 40993},  {2, 50, 23250},  {50, 1, 9924},  {50, 20, 11738},
        {50, 31, 9355}, {50, 50, 8235},  {99, 1, 5107},   {99, 20, 5580},  {99, 31, 4112}, {99, 50, 4226},
        {100, 1, 4488}, {100, 20, 4966}, {100, 31, 3467}, {100, 50, 4110}, {45, 37, 2007}, {46, 37, 1979},
        {25, 16, 6620}, {26, 16, 6620},  {27, 16, 6553},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(PointsTable[c.Row][c.Col], c.Value) << "row " << c.Row << " column " << c.Col;
}

TEST_F(Points, ColumnsFallDownwardsAndOnlyTheKnownNeighboursAreEqual) {
    // Equal neighbours leave no gap to interpolate over, so the known ones are listed by place. A
    // new pair elsewhere, or a listed one that stops being equal, fails.
    std::set<std::pair<int, int>> equal; // (column, upper row)
    for (int col = 16; col <= 20; ++col)
        for (int row : {25, 46, 80})
            equal.insert({col, row});
    for (int col = 47; col <= 50; ++col)
        equal.insert({col, 82});
    for (int col = 1; col <= PointsColumns; ++col) {
        if (!UsedColumn(col)) continue;
        for (int row = 1; row < PointsRows; ++row) {
            if (equal.count({col, row}))
                EXPECT_EQ(PointsTable[row][col], PointsTable[row + 1][col]) << "row " << row << " column " << col;
            else
                EXPECT_GT(PointsTable[row][col], PointsTable[row + 1][col]) << "row " << row << " column " << col;
        }
        // Since the columns do not rise downwards, a positive last row means that the whole column
        // is positive.
        EXPECT_GT(PointsTable[PointsRows][col], 0) << col;
    }
}

struct PointsCase {
    int32_t Handicap, Age;
    char Sex, Discipline;
    int32_t Points;
};

TEST_F(Points, HandicapToPointsInterpolatesBetweenRows) {
    // Worked through for the first case: 2000 is 7 below row 45, and the rows are 28 apart, so 7 /
    // 28 = 0.25 is added to 45 and gives 4525. In the last case 4800 lies 307 of 619 below row 99,
    // which gives 99.496 and rounds to 9950.
    const PointsCase cases[] = {
        {2000, 35, 'M', 'A', 4525}, // column 37: below row 45 (2007), above row 46 (1979)
        {2007, 35, 'M', 'A', 4500}, // a row's own value gives that row's points
        {1979, 35, 'M', 'A', 4600},
        {6620, 78, 'F', 'A', 2600}, // rows 25 and 26 of column 16 are equal: row 27 is
                                    // found
        {6553, 78, 'F', 'A', 2700},
        {9924, 3, 'F', 'A', 5000},
        {8235, 98, 'M', 'A', 5000},
        {2000, 35, 'X', 'A', 4525}, // an unknown sex counts as a man
        {2000, 35, ' ', 'A', 4525},
        {2010, 35, 'M', 'S', 4525}, // a snowboarder's 10 comes off the hundredths: 20.10 %
                                    // is looked up as 20.00 %
        {2000, 35, 'M', 0, 4525},   // no discipline: no discount
        {2000, 35, 'M', 'X', 4525}, // unknown discipline: discount 0
        {5, 35, 'M', 'S', 10000},   // the discount stops at 0
        {99999, 35, 'M', 'A', 100},
        {100000, 35, 'M', 'A', 100},
        {2147483647, 35, 'M', 'A', 100},
        {4400, 1, 'F', 'A', 10000}, // at or below row 100
        {4800, 1, 'F', 'A', 9950},  // between rows 99 and 100
    };
    for (const PointsCase& c : cases)
        EXPECT_EQ(HandicapToPoints(c.Handicap, c.Age, c.Sex, c.Discipline), c.Points)
            << c.Handicap << " age " << c.Age << " sex " << c.Sex << " discipline " << c.Discipline;
}

TEST_F(Points, ParOrBetterGivesFullPointsAndAgesOutside1To98GiveTheLeast) {
    for (int32_t age = 1; age <= 98; ++age)
        for (char sex : {'F', 'M'}) {
            EXPECT_EQ(HandicapToPoints(0, age, sex, 'A'), 10000) << age << sex;
            EXPECT_EQ(HandicapToPoints(100000, age, sex, 'A'), 100) << age << sex;
        }
    // The age is decisive even at handicap 0, which would otherwise give full points.
    for (int32_t age : {0, -1, 99, 100, 150})
        for (int32_t h : {0, 2000, 100000})
            EXPECT_EQ(HandicapToPoints(h, age, 'M', 'A'), 100) << age << " " << h;
}

TEST_F(Points, PointsNeverRiseWithTheHandicap) {
    // Ages 78 and 98 bring in columns with equal neighbouring rows, where a wrong step in the
    // lookup could make the points jump back up.
    for (int32_t age : {3, 35, 78, 98})
        for (char sex : {'F', 'M'}) {
            // Starts at the highest possible result, so the first comparison also checks the upper
            // limit.
            int32_t previous = 10000;
            for (int32_t h = 0; h <= 100000; h += 7) {
                const int32_t p = HandicapToPoints(h, age, sex, 'A');
                ASSERT_LE(p, previous) << h << " age " << age << sex;
                ASSERT_GE(p, 100);
                previous = p;
            }
        }
}

} // namespace
