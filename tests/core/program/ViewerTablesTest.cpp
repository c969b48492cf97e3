/*
 * Compares the texts shown in the viewer windows with the tables and functions that do the real
 * scoring, so that a displayed range, percentile or label cannot drift from what a racer is given.
 * Handicap cells and points rows are parsed back into numbers and fed to MedalForHandicap and
 * HandicapToPoints. The tests for the league rules check captions and line positions. Those for
 * the course names check which pairs are stored in Defaults and which are refused with a warning.
 */
#include "core/program/ViewerTables.h"

#include "core/program/CourseNames.h"
#include "core/program/LeagueRules.h"
#include "core/race/PointsTables.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

TEST(ViewerTablesTest, DiscountRowsFollowTheDiscountTable) {
    std::vector<DiscountViewRow> rows = DiscountViewRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].Description, "Alpine Skier");
    // Discounts are right-aligned to six characters, which is why they are parsed back to numbers
    // below.
    EXPECT_EQ(rows[0].Discount, "     0");
    EXPECT_EQ(rows[8].Description, "Snowboard Physically Disabled");
    EXPECT_EQ(rows[8].Discount, "    35");
    // Discounts is numbered from 1 and the view rows from 0, hence the shift.
    for (int i = 1; i <= NumDiscounts; ++i)
        EXPECT_EQ(StrToIntSafe(rows[static_cast<std::size_t>(i - 1)].Discount), Discounts[i].Discount);
}

TEST(ViewerTablesTest, TheHandicapTableGivesEachMedalItsRangeOfTheChosenSex) {
    EXPECT_EQ(HandicapTableCaption(0), "Male Handicap Table");
    EXPECT_EQ(HandicapTableCaption(1), "Female Handicap Table");
    std::vector<HandicapTableRow> women = HandicapTableCells(1, 1);
    // Three heading rows come before the 20 age groups, so group a stands in row a + 2: group 3 is
    // row 5 and group 20 is row 22.
    ASSERT_EQ(women.size(), 23u);
    EXPECT_THAT(women[1], ElementsAre("MEDAL EARNED", "DOUBLE BLACK", "GOLD", "SILVER", "BRONZE", "RACER"));
    EXPECT_EQ(women[2][2], "            HANDICAP");
    // An alpine woman of 12 (group 3): up to 29 DBD, 30 to 41 gold, 42 to 56 silver, 57 to 83 bronze.
    EXPECT_THAT(women[5], ElementsAre("11 - 15", " 0.00 - 29.99", " 30.00 - 41.99", " 42.00 - 56.99", " 57.00 - 83.99",
                                      " 84.00 - 999"));
    std::vector<HandicapTableRow> men = HandicapTableCells(1, 0);
    EXPECT_EQ(men[3][0], "1 - 5");
    EXPECT_EQ(men[4][0], "6 - 10");
    EXPECT_EQ(men[22][0], "96+");
    // Every range ends where the medal of a handicap in whole percent changes, for both sexes.
    for (int offset = 0; offset <= 1; ++offset) {
        const char sex = offset == 1 ? 'F' : 'M';
        std::vector<HandicapTableRow> rows = HandicapTableCells(1, offset);
        for (int a = 1; a <= NumAgeGroups; ++a) {
            // The age labels do not depend on the sex, so those of the men's table serve as the
            // reference for both.
            EXPECT_EQ(rows[static_cast<std::size_t>(a + 2)][0], men[static_cast<std::size_t>(a + 2)][0]);
            // In the order of the table's columns 1 to 4. The last column, RACER, has no further
            // medal beyond it and is not checked.
            const char* const medals[] = {"DBD", "Gold", "Silver", "Bronze"};
            for (int level = 1; level <= 4; ++level) {
                const std::string& cell = rows[static_cast<std::size_t>(a + 2)][static_cast<std::size_t>(level)];
                // Cuts the whole percent out of the range's upper end. In " 30.00 - 41.99" the
                // dash is at index 7 and the text has 14 characters, so two characters are taken
                // from index 9: "41". The ".99" is dropped.
                const int top = StrToIntSafe(cell.substr(cell.find("- ") + 2, cell.size() - cell.find("- ") - 5));
                std::string medal;
                // An upper end of 41 is tried at 4199 hundredths, which must still earn the
                // column's medal, and then at 4200, which must not. One below the age limit is an
                // age inside the group.
                MedalForHandicap(top * 100 + 99, AgeLimit[a] - 1, sex, 'A', 1, medal);
                EXPECT_EQ(medal, medals[level - 1]) << sex << a << " " << cell;
                MedalForHandicap((top + 1) * 100, AgeLimit[a] - 1, sex, 'A', 1, medal);
                EXPECT_NE(medal, medals[level - 1]) << sex << a << " " << cell;
            }
        }
    }
}

TEST(ViewerTablesTest, ThePointsListShowsTheColumnOfTheChosenSexAndAgeGroup) {
    // The age group index counts from 0. Women use columns 1 to 20 and men 31 to 50, so index 19
    // gives 20 for a woman and index 0 gives 31 for a man.
    EXPECT_EQ(PointsViewColumn(1, 19), 20); // Female, 96+
    EXPECT_EQ(PointsViewColumn(0, 0), 31);  // Male, 1-5
    EXPECT_EQ(PointsListLabel(1, 19), "List for Female Ages 96+");
    EXPECT_EQ(PointsListLabel(0, 18), "List for Male Ages 91-95");
    EXPECT_EQ(std::string(PointsAgeGroupItems[17]), "86-90");
    std::vector<PointsViewRow> rows = PointsViewRows(1, 19);
    // The list runs from the best percentile down while the table runs the other way: list index r
    // shows table row 100 - r, so index 50 is row 50 and index 99 is row 1.
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[0].Percentile, "100");
    EXPECT_EQ(rows[0].Handicap, "   49.66"); // row 100 of column 20
    EXPECT_EQ(rows[50].Percentile, "50");
    EXPECT_EQ(rows[50].Handicap, "  117.38");
    EXPECT_EQ(rows[99].Percentile, "1");
    EXPECT_EQ(rows[99].Handicap, "  999.99");
    // Each row is the handicap at which the points reach its percentile (a row equal to the one below it is
    // passed by that one).
    for (int sex = 0; sex <= 1; ++sex)
        for (int age = 0; age < 20; ++age) {
            std::vector<PointsViewRow> list = PointsViewRows(sex, age);
            const int column = PointsViewColumn(sex, age);
            // Indexes 1 to 98 cover table rows 99 down to 2, so row + 1 stays inside the table.
            for (int r = 1; r < 99; ++r) {
                const int row = 100 - r;
                // When two neighbouring rows are equal, the lookup gives the points of the higher
                // one, so the lower row's percentile cannot be reached with that handicap.
                if (PointsTable[row + 1][column] == PointsTable[row][column]) continue;
                const int32_t handicap = ParseHundredths(list[static_cast<std::size_t>(r)].Handicap);
                // Points are in hundredths, so row 63 stands for 6300. Ages above 98 get the
                // lowest points whatever the handicap, and two below the group's limit avoids them
                // in the last group.
                EXPECT_EQ(HandicapToPoints(handicap, AgeLimit[age + 1] - 2, sex == 1 ? 'F' : 'M', 'A'), row * 100)
                    << sex << " " << age << " " << r;
            }
        }
}

TEST(ViewerTablesTest, TheWorkedExampleOfThePointsViewHoldsForTheTable) {
    // The example is worked from the list it names.
    std::vector<PointsViewRow> men56to60 = PointsViewRows(0, 11);
    // List index 100 - 63 = 37 holds percentile 63. Group index 11 is ages 56-60, the group of the
    // 59-year-old in the example.
    EXPECT_EQ(men56to60[100 - 63].Percentile, "63");
    const std::string at63 = TrimBlanks(men56to60[100 - 63].Handicap);
    const std::string at62 = TrimBlanks(men56to60[100 - 62].Handicap);
    EXPECT_EQ(at63, "22.99");
    const std::string text = PointsExampleText();
    // The handicaps and the points are put in from the live table, so a change to the table makes
    // a fixed example text fail here.
    EXPECT_EQ(text, "Example: a man of 59 with a handicap of 23.05 falls between 63 (" + at63 + ") and 62 (" + at62 +
                        ") in the list for men of 56-60, and earns " +
                        FormatScaled(HandicapToPoints(2305, 59, 'M', 'A'), 0, 2) + " VLM Points.");
    const int32_t points = HandicapToPoints(2305, 59, 'M', 'A');
    // 23.05 is a little worse than the 22.99 of percentile 63, so the points must fall strictly
    // between those of 62 and 63.
    EXPECT_GT(points, 6200);
    EXPECT_LT(points, 6300);
}

TEST(ViewerTablesTest, EachAgeGroupItemNamesTheAgesOfItsGroup) {
    for (int g = 1; g <= NumAgeGroups; ++g) {
        const std::string item = PointsAgeGroupItems[static_cast<std::size_t>(g - 1)];
        // A group starts one year after the limit of the group before it: limits 55 and 60 give
        // "56-60". The first group starts at 1 and the last has no upper age.
        const std::string expected =
            g == NumAgeGroups ? std::to_string(AgeLimit[g - 1] + 1) + "+"
                              : std::to_string(g == 1 ? 1 : AgeLimit[g - 1] + 1) + "-" + std::to_string(AgeLimit[g]);
        EXPECT_EQ(item, expected);
    }
}

TEST(LeagueRulesTest, EachLeagueHasItsCaptionOpeningAndRules) {
    LeagueRulesText colorado = LeagueRulesFor("Colorado");
    EXPECT_EQ(colorado.Caption, "High School Rules - Colorado");
    // The sum is the opening plus the rules. The rules part starts with an empty line, here at
    // index 9, so rule 1 follows at index 10.
    ASSERT_EQ(colorado.Lines.size(), 9u + 14u);
    EXPECT_EQ(colorado.Lines[1], "COLORADO HIGH SCHOOL SCORING");
    EXPECT_EQ(colorado.Lines[9], "");
    EXPECT_EQ(colorado.Lines[10], "1. Team scores are based on total of best 3 scores");
    EXPECT_EQ(colorado.Lines.back(),
              "7. If the total points are the same for more than one team, that position is a tie");

    LeagueRulesText michigan = LeagueRulesFor("Michigan");
    ASSERT_EQ(michigan.Lines.size(), 6u + 12u);
    EXPECT_EQ(michigan.Lines[3], "'Ski Club Team' should be used for the High School Team name or abbreviation.");
    // Both lines are at offset 7 of their rules part: 6 + 7 = 13 for Michigan and 9 + 7 = 16 for
    // Colorado.
    EXPECT_EQ(michigan.Lines[13], colorado.Lines[16]); // the same rule 4
    EXPECT_EQ(LeagueRulesFor("Maine").Lines.size(), 6u + 8u);
    EXPECT_EQ(LeagueRulesFor("Minnesota").Lines.size(), 6u + 12u);
    EXPECT_EQ(LeagueRulesFor("New Hampshire").Caption, "High School Rules - New Hampshire");
    EXPECT_EQ(LeagueRulesFor("Connecticut").Lines[1], "CONNECTICUT INTERSCHOLASTIC SKI LEAGUE");

    // A name that is no league still gives a complete text: a caption without a state and lines
    // that tell the user what to do.
    LeagueRulesText none = LeagueRulesFor("Not a High School Race");
    EXPECT_EQ(none.Caption, "High School Rules");
    EXPECT_THAT(none.Lines, ElementsAre("", "A High School scoring system wasn't selected!", "", ::testing::_, "",
                                        ::testing::StartsWith("A report is then available")));
}

class CourseNamesTest : public RaceFixture {
protected:
    ScopedPrompter prompter;
};

TEST_F(CourseNamesTest, ANamePairIsStoredOnlyWhenBothAreColoursAndTheyDiffer) {
    // Names are trimmed and matched without regard to case before they are compared. " green " is
    // therefore accepted, and "Red" with "RED" counts as the same colour twice.
    const struct {
        const char* left;
        const char* right;
        bool stored;
    } cases[] = {
        {"Yellow", "Green", true}, {" green ", "red", true}, {"Yellow", "Yellow", false}, {"Red", "RED", false},
        {"", "Blue", false},       {"Red", "  ", false},     {"Red", "Rose", false},      {"Purple", "Blue", false},
    };
    for (const auto& c : cases) {
        // Set again for each case, because an accepted pair overwrites both names and would hide
        // whether the next refusal left them alone.
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        prompter->Clear();
        EXPECT_EQ(CourseDescriptionsOK(c.left, c.right), c.stored) << c.left << "|" << c.right;
        // A refusal gives exactly one message, even where a name is blank, and a stored pair gives
        // none.
        EXPECT_EQ(prompter->Messages.size(), c.stored ? 0u : 1u);
        if (c.stored) {
            EXPECT_EQ(Defaults.Course1Name, CourseNameOf(c.left));
            EXPECT_EQ(Defaults.Course2Name, CourseNameOf(c.right));
        } else {
            EXPECT_EQ(Defaults.Course1Name, "Red");
            EXPECT_EQ(Defaults.Course2Name, "Blue");
            EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
        }
    }
    EXPECT_EQ(CourseNameOf(" green "), "Green");
    EXPECT_EQ(CourseNamesProblem("Red", "Rose"), "'Rose' is not one of the course names Red, Blue, Yellow and Green.");
}

TEST_F(CourseNamesTest, EveryPairThatCanBeStoredTellsItsCoursesApartByTheFirstLetter) {
    for (const char* left : CourseNameChoices)
        for (const char* right : CourseNameChoices)
            if (CourseNamesProblem(left, right).empty()) {
                // An empty problem text means the pair is acceptable. Among those pairs the first
                // letter alone must be enough to tell the courses apart.
                EXPECT_NE(left[0], right[0]) << left << "|" << right;
            }
}

} // namespace
