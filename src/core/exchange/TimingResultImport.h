#pragma once
// The import of a Brower timing system's result file: one result per line in fixed columns (sequence 1-7,
// bib 9-13, status 15-19, time 23-30), each added as a run on course 1 to the competitor of its bib.
//
// The import is whole or not at all: a line that cannot be read, or a result the race has no room for,
// leaves the race as it was and names its line. Lines end in CR LF, LF or CR; a UTF-8 byte-order mark in front
// of the first is passed over. A result line holds nothing outside its fields (a bib or a time too wide for its
// columns would be read cut), its status is blank or "DNF" in any case, and its bib holds no control character.
//
// Each run an import adds keeps the identity of its line: the file's full path, the line's number and its text
// (trailing blanks aside). Importing the file again, also after the race was saved and loaded, passes over
// exactly the lines it took before, so a file the timing system has since lengthened gives only its new lines,
// and an equal result from another file, or one timed or typed here, is still taken.

#include "core/race/RaceDecl.h"

#include <cstdint>
#include <istream>
#include <string>
#include <unordered_set>
#include <vector>

// One result line of the file.
struct TimingResultLine {
    int LineNumber = 0; // 1-based line of the file
    uint64_t Identity = 0;
    std::string Bib;
    bool DNF = false;
    int32_t Hundredths = 0; // the run time; 0 only for a DNF without a time
};

// What the race can take from a file: the identities of the lines its runs came from, and its free runs.
struct TimingResultRoom {
    std::unordered_set<uint64_t> Taken;
    int FreeRuns = 0;
};
TimingResultRoom RoomForTimingResults(const RaceType& race);

// The name a file's lines carry in their identities: its full path, symbolic links and "." and ".." resolved.
std::string TimingResultFileIdentity(const std::string& path);

// Reads the file from In, line by line; FileIdentity names the file in each line's identity. False, with the
// line number and what is wrong with it, at the first line that cannot be read, or at the first result that
// no longer fits the room's free runs (so a huge file is not read to its end). Headings, blank lines and bib
// "0" are skipped; lines the room has taken are kept, for the import to count.
bool ParseTimingResults(std::istream& in, const std::string& fileIdentity, const TimingResultRoom& room,
                        std::vector<TimingResultLine>& results, int& badLine, std::string& problem);
// The same for a text, without a limit on runs.
bool ParseTimingResults(const std::string& text, std::vector<TimingResultLine>& results, int& badLine,
                        std::string& problem);

// A time column: seconds with an optional fraction ("45.67", "123.4"), or minutes and seconds ("1:23.45",
// also "1:02:03.4"). False when it is none of these or not below 24 hours.
bool ParseResultTime(const std::string& text, int32_t& hundredths);

struct TimingResultCounts {
    int Existing = 0;  // results added to competitors the race had
    int Added = 0;     // results that created their competitor
    int Temporary = 0; // forerunner and pacesetter results, in their temporary slots
    int AlreadyIn = 0; // lines an earlier import had taken
};

// Adds the results whose lines no run of the race came from. False, with the race as it was, the line number
// and the reason, when one of them cannot be added (no competitor slot, no temporary slot, no free run, a
// damaged run list).
bool AddTimingResults(RaceType& race, const std::vector<TimingResultLine>& results, TimingResultCounts& counts,
                      int& badLine, std::string& problem);

// "Results for " + existing + " existing competitors and " + added + " new competitors added.", and what
// else happened to the file's results.
std::string TimingResultReport(const TimingResultCounts& counts);

inline constexpr const char* BrowerFileError = "Error with Brower file\r\r";

// File > Import > Import Brower Timing File: refused while timing; the operator chooses the file, its
// results are added and the counts reported.
void ImportBrowerTimingFile(RaceType& race);
