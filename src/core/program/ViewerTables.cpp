/*
 * Turns the scoring tables into display text for the viewers. The points functions share
 * PointsViewColumn, so rows and worked example read the same column for the same choice, and
 * PointsListLabel limits its indexes in the same way.
 */
#include "core/program/ViewerTables.h"

#include "core/race/PointsTables.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

std::vector<DiscountViewRow> DiscountViewRows() {
    std::vector<DiscountViewRow> rows;
    for (const DiscountType& d : Discounts)
        rows.push_back({d.Name, IntToStrRight(d.Discount, 6)});
    return rows;
}

std::string HandicapTableCaption(int tableOffset) {
    return tableOffset == 1 ? "Female Handicap Table" : "Male Handicap Table";
}

// Any tableOffset other than 1 gives the male table.
std::vector<HandicapTableRow> HandicapTableCells(int GS_SL, int tableOffset) {
    std::vector<HandicapTableRow> rows = {
        {"RACER %", "Top 10%", "Next 15%", "Next 20%", "Next 25%", ""},
        {"MEDAL EARNED", "DOUBLE BLACK", "GOLD", "SILVER", "BRONZE", "RACER"},
        {"AGE CATEGORY", "DIAMOND", "            HANDICAP", "EARNED", "", ""},
    };
    const int f = tableOffset == 1 ? 1 : 0;
    // The standard of medal level 1 (DBD) .. 4 (bronze) in whole percent.
    auto s = [&](int level, int a) { return std::to_string(MedalStandards[GS_SL][2 * level + f][a]); };
    // Each range starts one whole percent above the previous medal's standard, so the ranges meet
    // without overlap. Standards of 20 and 25 give "0.00 - 20.99" and then "21.00 - 25.99".
    auto next = [&](int level, int a) { return std::to_string(MedalStandards[GS_SL][2 * level + f][a] + 1); };
    for (int a = 1; a <= NumAgeGroups; ++a) {
        HandicapTableRow row;
        // AgeLimit holds the last age of a group, so a group starts one year after the limit
        // before it; the last group is open-ended.
        if (a == 1)
            row[0] = "1 - " + std::to_string(AgeLimit[1]);
        else if (a < NumAgeGroups)
            row[0] = std::to_string(AgeLimit[a - 1] + 1) + " - " + std::to_string(AgeLimit[a]);
        else
            row[0] = std::to_string(AgeLimit[NumAgeGroups - 1] + 1) + "+";
        row[1] = " 0.00 - " + s(1, a) + ".99";
        for (int level = 2; level <= 4; ++level)
            row[static_cast<std::size_t>(level)] = " " + next(level - 1, a) + ".00 - " + s(level, a) + ".99";
        row[5] = " " + next(4, a) + ".00 - 999";
        rows.push_back(row);
    }
    return rows;
}

// "91-95": the age group's own ages, which do not overlap the "86-90" before it.
const std::array<const char*, 20> PointsAgeGroupItems = {"1-5",   "6-10",  "11-15", "16-20", "21-25", "26-30", "31-35",
                                                         "36-40", "41-45", "46-50", "51-55", "56-60", "61-65", "66-70",
                                                         "71-75", "76-80", "81-85", "86-90", "91-95", "96+"};

namespace {
// An index of -1, as list boxes give for no selection, becomes the first choice; one past the end
// becomes the last.
int ClampedIndex(int index, int count) {
    return index < 0 ? 0 : index >= count ? count - 1 : index;
}
} // namespace

// Men aged "56-60" have index 11 and so column 42; women of that age have column 12.
int PointsViewColumn(int sexIndex, int ageIndex) {
    const int age = ClampedIndex(ageIndex, static_cast<int>(PointsAgeGroupItems.size()));
    return ClampedIndex(sexIndex, 2) == 1 ? 1 + age : 31 + age;
}

std::string PointsListLabel(int sexIndex, int ageIndex) {
    return std::string("List for ") + PointsSexItems[static_cast<std::size_t>(ClampedIndex(sexIndex, 2))] + " Ages " +
           PointsAgeGroupItems[static_cast<std::size_t>(
               ClampedIndex(ageIndex, static_cast<int>(PointsAgeGroupItems.size())))];
}

std::vector<PointsViewRow> PointsViewRows(int sexIndex, int ageIndex) {
    const int column = PointsViewColumn(sexIndex, ageIndex);
    std::vector<PointsViewRow> rows;
    // The table's row index is the percentile itself, so counting r up from 1 lists 100 first.
    for (int r = 1; r <= PointsRows; ++r)
        rows.push_back({std::to_string(101 - r), FormatScaled(PointsTable[101 - r][column], 8, 2)});
    return rows;
}

std::string PointsExampleText() {
    constexpr int age = 59;
    const int sexIndex = 0;
    // Age groups count from 1, the choices from 0.
    const int ageIndex = AgeGroupOfAge(age) - 1;
    const int column = PointsViewColumn(sexIndex, ageIndex);
    const int32_t at63 = PointsTable[63][column];
    const int32_t at62 = PointsTable[62][column];
    // Lies 27 hundredths of the way from row 63 to row 62. Multiplying before dividing keeps the
    // integer fraction: 30000 and 31000 give 30270, whereas 27 / 100 alone would be 0.
    const int32_t handicap = at63 + (at62 - at63) * 27 / 100;
    return "Example: a man of " + std::to_string(age) + " with a handicap of " + FormatScaled(handicap, 0, 2) +
           " falls between 63 (" + FormatScaled(at63, 0, 2) + ") and 62 (" + FormatScaled(at62, 0, 2) +
           ") in the list for men of " + PointsAgeGroupItems[static_cast<std::size_t>(ageIndex)] + ", and earns " +
           FormatScaled(HandicapToPoints(handicap, age, 'M', 'A'), 0, 2) + " VLM Points.";
}
