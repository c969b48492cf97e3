#pragma once
// The frames of every scoreboard type as pure functions of what a board should show: the blank frame(s), a
// finisher's result, the running clock and the frame that starts a clock, the Microgate display framing,
// the character boards' one-position frame and the Daktronics text line. The type table points at them.

#include <cstdint>
#include <string>
#include <vector>

constexpr char NUL = '\x00';
constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char TAB = '\x09';
constexpr char LF = '\x0A';
constexpr char VT = '\x0B';
constexpr char FF = '\x0C';
constexpr char CR = '\x0D';
constexpr char ESC = '\x1B';

// What a frame reads besides the values it shows.
struct ScoreboardContext {
    int Board = 1; // 1 or 2
    bool DualCourseShowing = false;
    std::string Course1Name, Course2Name;
    int32_t TAG980intensity = 0; // 0 brightest .. 2 low
    int32_t MTSS = 1;            // hundredths to pause when scrolling
    int32_t MTBW = 1;            // displays wide
};

struct ScoreboardResult {
    std::string Bib;
    int32_t Place = 0; // 0 = none
    int32_t T = 0;     // run time, ms
    int32_t Crs = 0;   // 1 or 2; 0 counts as 1
    char ShortMedal = ' ';
    // Type 11: the 100-character line of the finished lists. Microgate: handicap, medal and name after the time.
    std::string Details;
};

struct ScoreboardClock {
    std::string Bib;
    int32_t Elapsed = 0; // ms since the racer's start
};

using BoardFrames = std::vector<std::string>;

// ---- Microgate displays ----

// ESC, payload, ETX and a checksum that stays within 7 bits.
std::string MicrotabFrame(const std::string& payload);
// A static text on a display ('A', 'B' or 'C'): at most 20 characters are shown.
std::string MicrotabText(char display, const std::string& text);
// A scrolling text of any length; display 'A' also gets its run command.
std::string MicrotabScroll(char display, const std::string& text, const ScoreboardContext& c);
std::string MicrotabReset(char display);
// The display of a board: 'A' for the one-display type, else 'B' for board 1 and 'C' for board 2.
char MicrotabDisplay(int sbIndex, int board);
// The text after the time in a Microgate result: "HC=" handicap, medal name, and the last name unless
// numeric data only.
std::string MicrotabDetails(const std::string& handicap, const std::string& medalName, const std::string& lastName,
                            bool numericOnly);

// ---- Character boards ----

// One changed position (1..10) of a character board; characters the board cannot show leave the frame
// without a character byte.
std::string CharacterFrame(int board, int position, char ch);
// What a character board shows at a clock start: the bib in 3 and 7 blanks; a bib that is not 1..999 (a
// forerunner's) clears the whole display, so the last finisher's bib and place do not stay beside the clock.
std::string CharacterClockStart(const std::string& bib);

// ---- Daktronics text line ----

struct DakCourse {
    std::string Bib, Name;
    int32_t Age = 0;
    std::string Sex, Time, Handicap, Medal;
};
// STX, the time of day as "h:nn am", the number of courses, both courses' fields, CR LF.
std::string DAK7000Line(int32_t timeOfDayMs, int numCourses, const DakCourse& course1, const DakCourse& course2);

// ---- The finished-list line of type 11 ----

struct FinisherRun {
    enum class Status { NotFound, Finished, DSQ, Other } Kind = Status::NotFound;
    std::string Bib, FirstName, LastName, Team;
    int32_t Time = 0;
    bool HasPar = false;
    int32_t Handicap = 0;
    std::string MedalName;
};
// 50 columns for one finisher.
std::string FinisherColumns(const FinisherRun& run);
// CR "001", 4 blanks, the line in 100 columns, CR.
std::string FinishedLineFrame(const std::string& line);

// ---- Frames by type (the table names them) ----

namespace BoardFrame {
BoardFrames Nothing(const ScoreboardContext&);
std::string NoResult(const ScoreboardResult&, const ScoreboardContext&);
std::string NoClock(const ScoreboardClock&, const ScoreboardContext&);

BoardFrames SouthernCrossBlank(const ScoreboardContext& c);
std::string EmptyResult(const ScoreboardResult&, const ScoreboardContext&);
BoardFrames Tag50xBlank(const ScoreboardContext&);
std::string Tag50xResult(const ScoreboardResult& r, const ScoreboardContext&);
std::string Tag50xClock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames AlgeBlank(const ScoreboardContext&);
std::string AlgeResult(const ScoreboardResult& r, const ScoreboardContext&);
std::string AlgeClock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames CharacterBlank(const ScoreboardContext&);
std::string CharacterResult(const ScoreboardResult& r, const ScoreboardContext&);
std::string CharacterClock(const ScoreboardClock& k, const ScoreboardContext&);
std::string SouthernCrossResult(const ScoreboardResult& r, const ScoreboardContext& c);
std::string SouthernCrossBib(const std::string& bib, const ScoreboardContext& c);
BoardFrames CP705Blank(const ScoreboardContext&);
std::string CP705Result(const ScoreboardResult& r, const ScoreboardContext& c);
std::string CP705Clock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames HL990Blank(const ScoreboardContext&);
std::string HL990Result(const ScoreboardResult& r, const ScoreboardContext&);
std::string HL990Clock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames DualAlgeBlank(const ScoreboardContext& c);
std::string DualAlgeResult(const ScoreboardResult& r, const ScoreboardContext& c);
std::string DualAlgeClock(const ScoreboardClock& k, const ScoreboardContext& c);
BoardFrames PhoenixBlank(const ScoreboardContext& c);
std::string PhoenixResult(const ScoreboardResult& r, const ScoreboardContext& c);
std::string PhoenixClock(const ScoreboardClock& k, const ScoreboardContext& c);
std::string FinishedLineResult(const ScoreboardResult& r, const ScoreboardContext&);
BoardFrames ElectronumericsBlank(const ScoreboardContext&);
std::string ElectronumericsResult(const ScoreboardResult& r, const ScoreboardContext&);
std::string ElectronumericsClock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames Mode000Blank(const ScoreboardContext&);
std::string Mode000Result(const ScoreboardResult& r, const ScoreboardContext& c);
std::string Mode000Clock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames Mode801Blank(const ScoreboardContext& c);
std::string Mode801Result(const ScoreboardResult& r, const ScoreboardContext& c);
std::string Mode801Clock(const ScoreboardClock& k, const ScoreboardContext& c);
BoardFrames ChronomixBlank(const ScoreboardContext&);
std::string ChronomixResult(const ScoreboardResult& r, const ScoreboardContext&);
std::string ChronomixClock(const ScoreboardClock& k, const ScoreboardContext&);
BoardFrames HL980Blank(const ScoreboardContext& c);
std::string HL980Result(const ScoreboardResult& r, const ScoreboardContext& c);
std::string HL980Clock(const ScoreboardClock& k, const ScoreboardContext& c);
BoardFrames MicrotabBlank1(const ScoreboardContext& c);
BoardFrames MicrotabBlank2(const ScoreboardContext& c);
std::string MicrotabResult1(const ScoreboardResult& r, const ScoreboardContext& c);
std::string MicrotabResult2(const ScoreboardResult& r, const ScoreboardContext& c);
std::string MicrotabClock1(const ScoreboardClock& k, const ScoreboardContext& c);
std::string MicrotabClock2(const ScoreboardClock& k, const ScoreboardContext& c);
} // namespace BoardFrame
