#pragma once
// The import whose columns are the ticked competitor fields in the listed order. Each record adds a
// competitor or, for a bib the race has and on the operator's word, overwrites that competitor's personal
// fields; runs are never touched. A field the record does not reach leaves its value as it was.

#include "core/exchange/DelimitedText.h"
#include "core/race/Race.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int FixedImportFieldCount = 18;
constexpr std::size_t FixedImportMaxFields = 50;

// The items of the field list, in the order of the file's columns.
extern const std::array<const char*, FixedImportFieldCount> FixedImportFields;

struct FixedImportChoice {
    std::array<bool, FixedImportFieldCount> Fields;
    char Separator = CommaSeparator;
    int LinesToIgnore = 0;
    FixedImportChoice() { Fields.fill(true); }
};

// The items ticked, in list order: field k of a record is for the k-th of them.
std::vector<int> FixedImportColumns(const FixedImportChoice& choice);

// Month, day and year with any separators but blanks and digits; a two-digit year is 2000..2015 or
// 1916..1999.
bool FixedImportBirthDate(const std::string& text, int32_t& Date);

inline constexpr const char* FixedImportDuplicateQuestion =
    "There are bib numbers in the import that already exist!\r\rPress 'OK' to accept this data (times will not "
    "be overwritten or lost)\rOr press 'Cancel' to ignore any duplicate competitor data";

// Imports the records into the race; the first record whose bib the race has asks whether duplicates
// overwrite. False, with the race as it was, the line and the reason, when the race has no room for the
// file. Added counts new and overwritten competitors.
bool ApplyFixedImport(RaceType& race, const FixedImportChoice& choice, const std::vector<DelimitedRecord>& records,
                      int32_t RaceDate, int& Added, int& badLine, std::string& problem);

// The OK button: reads the file and imports it, then reports the count or why nothing was imported.
void RunFixedImport(RaceType& race, const FixedImportChoice& choice, const std::string& path, int32_t RaceDate);
