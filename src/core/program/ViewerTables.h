#pragma once
// The texts of the three table viewers (discounts, the medal handicap table of one sex, the points list of
// one age group and sex), worked out from the scoring tables, so that a viewer shows what the scoring uses.

#include <array>
#include <string>
#include <vector>

// The competitor page's information about the points, shown with its "VLM Points" button.
inline constexpr const char* PointsInformation =
    "VLM Points\r\rThe points level the field: racers of any age and either sex can be compared with one "
    "another.\r\rA racer's best handicap of the day is placed in the list of all the handicaps expected of racers "
    "of the same age and sex. Where it falls in that list, as a percentile, is the racer's points.\r\rThe lists "
    "were built from the results data of the live-results service and broken down into steps of 1 %, so finding "
    "where a handicap falls is simple.\r\rThe points are the basis of team scoring, of some series scoring and of "
    "all rankings.\r\rThe tables, with an example, are in the \"VLM Points\" viewer of the View menu.";

// ---- Discounts ----

struct DiscountViewRow {
    std::string Description;
    std::string Discount; // right-justified in 6 characters
};
inline constexpr std::array<const char*, 2> DiscountViewHeadings = {"Description", "Discount"};
// One row per discipline of the discount table, in its order.
std::vector<DiscountViewRow> DiscountViewRows();

// ---- Medal handicap table ----

constexpr int HandicapTableColumns = 6;
constexpr int HandicapTableRows = 23; // three heading rows, then one row per age group
using HandicapTableRow = std::array<std::string, HandicapTableColumns>;

// "Male Handicap Table" (offset 0) or "Female Handicap Table" (offset 1).
std::string HandicapTableCaption(int tableOffset);
// The cells of the table: headings, then for each age group its ages and the handicap range of each medal.
std::vector<HandicapTableRow> HandicapTableCells(int GS_SL, int tableOffset);

// ---- Points ----

inline constexpr std::array<const char*, 2> PointsSexItems = {"Male", "Female"};
// The age-group choices, one per age group of the points table.
extern const std::array<const char*, 20> PointsAgeGroupItems;
inline constexpr std::array<const char*, 2> PointsViewHeadings = {"Percentile", "Handicap"};

// The points-table column of a choice: 1 + age index for women, 31 + age index for men.
int PointsViewColumn(int sexIndex, int ageIndex);
// "List for " + gender + " Ages " + age group.
std::string PointsListLabel(int sexIndex, int ageIndex);

struct PointsViewRow {
    std::string Percentile; // 100 at the top down to 1
    std::string Handicap;   // the table's handicap at that percentile, in percent with two decimals
};
std::vector<PointsViewRow> PointsViewRows(int sexIndex, int ageIndex);

// The worked example of the points view: a man of 59 with a handicap between the 63rd and the 62nd
// percentile of his list, with the points the table gives him.
std::string PointsExampleText();
