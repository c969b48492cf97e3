#pragma once
// The two constant tables of the scoring: the disciplines with their discounts, and the points table that
// turns a handicap into points (1.00 to 100.00, held as 100..10000) for an age group and sex.

#include "core/race/Checked.h"

#include <cstdint>
#include <string>

struct DiscountType {
    char Code = 0;
    std::string ShortName; // at most 10 characters, stored already cut
    std::string Name;      // at most 40 characters
    int32_t Discount = 0;  // whole percent
};

constexpr int NumDiscounts = 11;
extern const Array1<DiscountType, 1, NumDiscounts> Discounts;

// PointsTable[Row][Column]: column g holds women of age group g, column g + 30 men of age group g; columns
// 21..30 are zero. Each cell is a handicap in hundredths of a percent; row 1 is a bound no handicap reaches.
constexpr int PointsRows = 100;
constexpr int PointsColumns = 50;
using PointsTableType = Array1<Array1<int32_t, 1, PointsColumns>, 1, PointsRows>;
extern const PointsTableType PointsTable;

// Codes are compared exactly: 0, '' and "Alpine Skier" for an unknown code.
int32_t DiscountPercent(char Code);
std::string DiscountShortName(char Code);
std::string DiscountName(char Code);

// Points 100..10000 of a handicap; 100 for an age outside 1..98.
int32_t HandicapToPoints(int32_t Handicap, int32_t Age, char Sex, char Discipline);
