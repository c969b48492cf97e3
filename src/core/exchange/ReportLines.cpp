/*
 * Builds the text pieces that the report lines are put together from. Run times go through
 * ReportTime when the run finished and through the general run format otherwise, while the padding
 * helpers keep long values whole at the cost of shifting the columns after them.
 */
#include "core/exchange/ReportLines.h"

#include "core/exchange/ReportBuffer.h"
#include "core/files/Defaults.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"

bool KnownSex(char Sex) {
    return Sex == 'F' || Sex == 'M';
}

std::string AgeText(int32_t Age, int Width) {
    return Age == 0 ? Spaces(Width - 1) + "?" : IntToStrRight(Age, Width);
}

const std::string& CourseName(int Course) {
    return Course == 1 ? Defaults.Course1Name : Defaults.Course2Name;
}

std::string RunText(RaceType& race, CompType& Comp, int N, int Course) {
    // An unfinished run has no time to protect from cutting, so its text comes from FormatRunTime.
    if (RunStatus(race, Comp, N, Course) == RunFinished) return ReportTime(RunTime(race, Comp, N, Course), 8);
    return FormatRunTime(race, Comp, N, Course);
}

std::string RunTextAny(RaceType& race, const CompType& Comp, int N) {
    if (RunStatusAny(race, Comp, N) == RunFinished) return ReportTime(RunTimeAny(race, Comp, N), 8);
    return FormatRunTimeAny(race, Comp, N);
}

std::string Separated(const std::string& Text) {
    // "1:02.34" becomes " 1:02.34", while " 59.12" and an empty text stay as they are.
    return !Text.empty() && Text.front() != ' ' ? " " + Text : Text;
}

std::string PadRightWhole(const std::string& S, int Width) {
    // A text of exactly Width also gets the extra blank: a four-character bib in a column of 4
    // takes five places.
    return static_cast<int>(S.size()) < Width ? PadRight(S, Width) : S + " ";
}

std::string PadLeftWhole(const std::string& S, int Width) {
    return static_cast<int>(S.size()) < Width ? PadLeft(S, Width) : S;
}

BestRunType BestOf(RaceType& race, const CompType& Comp) {
    BestRunType b;
    BestRun(race, Comp, b.Course, b.Time, b.Handicap, b.Medal);
    return b;
}

std::string NoResultText(RaceType& race, const CompType& Comp) {
    // Must come first, since the status of run 1 is asked for below.
    if (TotalRuns(race, Comp) == 0) return "DNS";
    const int32_t first = RunStatusAny(race, Comp, 1);
    if (first == RunDNF) return "DNF";
    if (first == RunDSQ) return "DSQ";
    return "";
}
