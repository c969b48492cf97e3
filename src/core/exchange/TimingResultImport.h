#pragma once
// The import of a Brower timing system's result file: one result per line in fixed columns (sequence 1-7,
// bib 9-13, status 15-19, time 23-30), each added as a run on course 1 to the competitor of its bib.
//
// The import is whole or not at all: a line that cannot be read, or a result the race has no room for,
// leaves the race as it was and names its line. A result that an earlier import of the file already added
// (the same competitor, status and time, on a run that such an import made) is not added again.

#include "core/race/RaceDecl.h"

#include <cstdint>
#include <string>
#include <vector>

// One result line of the file.
struct TimingResultLine {
    int LineNumber = 0; // 1-based line of the file
    std::string Bib;
    bool DNF = false;
    int32_t Hundredths = 0; // the run time; 0 only for a DNF without a time
};

// Reads the file's text. False, with the line number and what is wrong with it, at the first line that
// cannot be read; headings, blank lines and bib "0" are skipped.
bool ParseTimingResults(const std::string& text, std::vector<TimingResultLine>& results, int& badLine,
                        std::string& problem);

// A time column: seconds with an optional fraction ("45.67", "123.4"), or minutes and seconds ("1:23.45",
// also "1:02:03.4"). False when it is none of these or not below 24 hours.
bool ParseResultTime(const std::string& text, int32_t& hundredths);

struct TimingResultCounts {
    int Existing = 0;  // results added to competitors the race had
    int Added = 0;     // results that created their competitor
    int Temporary = 0; // forerunner and pacesetter results, in their temporary slots
    int AlreadyIn = 0; // results an earlier import had added
};

// Adds the results to the race. False, with the race as it was, the line number and the reason, when one of
// them cannot be added (no competitor slot, no temporary slot, no free run).
bool AddTimingResults(RaceType& race, const std::vector<TimingResultLine>& results, TimingResultCounts& counts,
                      int& badLine, std::string& problem);

// "Results for " + existing + " existing competitors and " + added + " new competitors added.", and what
// else happened to the file's results.
std::string TimingResultReport(const TimingResultCounts& counts);

inline constexpr const char* BrowerFileError = "Error with Brower file\r\r";

// File > Import > Import Brower Timing File: refused while timing; the operator chooses the file, its
// results are added and the counts reported.
void ImportBrowerTimingFile(RaceType& race);
