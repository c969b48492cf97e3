#pragma once
// Pieces of report lines that several report families share: columns of a competitor, its best run, and
// padding that never cuts a bib or a time (a cut bib or time would print a different competitor or result).

#include "core/race/Race.h"
#include "core/race/Sort.h"

#include <cstdint>
#include <string>

bool KnownSex(char Sex);
// Width characters; a question mark in the last place when the age is unknown.
std::string AgeText(int32_t Age, int Width);
const std::string& CourseName(int Course);
// A run as FormatRunTime shows it, except that a long time is never cut.
std::string RunText(RaceType& race, CompType& Comp, int N, int Course);
// Run N in list order, the same way.
std::string RunTextAny(RaceType& race, const CompType& Comp, int N);
// A time that fills its column gets a blank in front, so that it never runs into the column before it.
std::string Separated(const std::string& Text);
// Padded to Width; a longer text is kept whole and followed by one blank.
std::string PadRightWhole(const std::string& S, int Width);
// Padded to Width; a longer text is kept whole.
std::string PadLeftWhole(const std::string& S, int Width);

struct BestRunType {
    int Course = 0;
    int32_t Time = 0;
    int32_t Handicap = 0;
    char Medal = 0;
};
BestRunType BestOf(RaceType& race, const CompType& Comp);

// "DNS" without runs, "DNF" or "DSQ" when the first run in list order has that status, else ''.
std::string NoResultText(RaceType& race, const CompType& Comp);

// A stable sort of race.Comps First..Last on a key computed once per competitor.
template <typename KeyOf> void SortBlockByKey(RaceType& race, int First, int Last, bool Ascending, KeyOf keyOf) {
    for (int i = First; i <= Last; ++i)
        SortKeys[i] = keyOf(race.Comps[i]);
    SortByKeys(race, First, Last, Ascending);
}
