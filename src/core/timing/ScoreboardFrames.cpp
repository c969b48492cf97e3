/*
 * Builds the byte strings that each scoreboard type expects for a blank board, a result and a
 * running clock. The functions keep no state: a frame follows from the result or clock and the
 * context passed in. Most builders split the time with SplitBoardTime, format the parts with the
 * shared field helpers and join them between the control characters of their board. Column
 * positions carry the meaning, so the blank, result and clock frames of a type have to agree on
 * their widths. An empty string or an empty list stands for no frame.
 */
#include "core/timing/ScoreboardFrames.h"

#include "core/race/TextAndTime.h"
#include "core/timing/ScoreboardFields.h"

#include <algorithm>

namespace {

char BoardDigit(const ScoreboardContext& c) {
    return c.Board == 2 ? '2' : '1';
}

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The blank line of the ALGE-like boards: 10 blanks ":" 2 blanks ":" 2 blanks "." 3 blanks CR.
std::string AlgeBlankLine() {
    return Blanks(10) + ":" + Blanks(2) + ":" + Blanks(2) + "." + Blanks(3) + CR;
}

// One-digit minutes: under a minute a blank and RightNumber(s,2), else the minutes and ZeroNumber(s,2).
std::string MinuteSeconds(const BoardTime& t) {
    // 5 s gives "  5" and 65 s gives "105", three characters each; from ten minutes on the text
    // grows to four.
    return t.m == 0 ? " " + RightNumber(t.s, 2) : std::to_string(t.m) + ZeroNumber(t.s, 2);
}

// Leading "0"s of positions from..to (1-based) become "?", up to the first other digit.
void QueryLeadingZeros(std::string& frame, std::size_t from, std::size_t to) {
    // The position counts the frame's first byte as 1, hence the i - 1. The scan ends at the first
    // digit other than 0, so zeros inside a number stay.
    for (std::size_t i = from; i <= to && i <= frame.size(); ++i) {
        if (frame[i - 1] != '0') return;
        frame[i - 1] = '?';
    }
}

// What a character board shows for a time, from the minute digit on: one minute digit, so a time of ten
// minutes or more shows the largest time the digits hold rather than a wrong one.
BoardTime CharacterBoardTime(BoardTime t) {
    // 12:03.00 becomes 9:59.99. Thousandths and hundredths are set together so that the fields
    // still agree.
    if (t.m >= 10) t = BoardTime{9, 59, 999, 99};
    return t;
}

std::string CharacterMinuteDigit(const BoardTime& t) {
    return t.m == 0 ? " " : std::to_string(t.m % 10);
}

// The tens digit is blank only while the minute digit is blank too: 7 s shows " 7", but 1:07 keeps
// its zero and shows "107".
std::string CharacterTensOfSeconds(const BoardTime& t) {
    return t.m == 0 && t.s < 10 ? " " : std::to_string(t.s / 10);
}

// Only the first letter of the course name decides the mark, in either case. An empty name,
// another letter or a single-course screen gives one blank, so the column keeps its width.
std::string CourseMark(const ScoreboardResult& r, const ScoreboardContext& c) {
    if (!c.DualCourseShowing) return " ";
    const std::string& name = r.Crs == 2 ? c.Course2Name : c.Course1Name;
    const char first = name.empty() ? ' ' : name.front();
    if (first == 'Y' || first == 'y') return std::string(1, VT);
    if (first == 'G' || first == 'g') return std::string(1, FF);
    return " ";
}

std::string Reversed(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// The Phoenix board's bib digits: the first, a blank, the last two; 4 blanks without a bib or for a bib the
// four positions cannot hold.
std::string PhoenixBib(const std::string& bib) {
    // Bib 123 gives "1 23" and bib 7 gives three blanks and "7". Padding to three digits first is
    // what makes both substr calls valid.
    const int32_t n = BibNumber(bib);
    if (n == 0 || n > 999) return Blanks(4);
    const std::string b = RightNumber(n, 3);
    return b.substr(0, 1) + " " + b.substr(1, 2);
}

char PhoenixMedal(char medal) {
    switch (medal) {
    case 'P':
        return 'p';
    case 'G':
        return '6';
    case 'S':
        return '5';
    case 'B':
        return 'b';
    // An unlisted letter still fills its column, so the time after it does not move.
    default:
        return ' ';
    }
}

// The Phoenix board has two seconds digits and no minutes: a time is shown in whole seconds up to 99.99.
std::string PhoenixSeconds(const BoardTime& t, bool withHundredths) {
    // Minutes are folded into seconds, so 1:23.45 counts as 83 seconds. The dot stands between the
    // two seconds digits: the text is "8.345", or "8.3" and two blanks without hundredths.
    int64_t seconds = static_cast<int64_t>(t.m) * 60 + t.s;
    int32_t h = t.h;
    // Hundredths are raised together with the seconds; otherwise 100.05 s would show as 99.05
    // instead of the limit.
    if (seconds > 99) {
        seconds = 99;
        h = 99;
    }
    const std::string s = RightNumber(seconds, 2);
    return s.substr(0, 1) + "." + s.substr(1, 1) + (withHundredths ? ZeroNumber(h, 2) : Blanks(2));
}

std::string HL990Head() {
    return std::string(1, STX) + "L0" + TAB + "A";
}

std::string Mode801Head(char line) {
    return std::string(1, STX) + "L" + line + TAB + "A";
}

std::string Mode801Time(const BoardTime& t) {
    // Under a minute the colon is replaced by a blank, so 5 s and 65 s both take five characters:
    // four blanks and "5", or " 1:05".
    return t.m == 0 ? Blanks(3) + RightNumber(t.s, 2) : RightNumber(t.m, 2) + ":" + ZeroNumber(t.s, 2);
}

char IntensityDigit(const ScoreboardContext& c) {
    // Settings 0, 1 and 2 give the digits '3', '2' and '1'. The clamp keeps a setting outside that
    // range from producing another character.
    return static_cast<char>('0' + 3 - std::clamp(c.TAG980intensity, 0, 2));
}

// Bib 12 with 65430 ms gives "12  1:05.43 " followed by the details. Bib and details pass through
// BoardText because a control character in them would end up inside the frame.
std::string MicrotabResultText(const ScoreboardResult& r) {
    const BoardTime t = SplitBoardTime(r.T);
    std::string text = LeftIn(BoardText(TrimBlanks(r.Bib)), 4);
    text += t.m == 0 ? ZeroNumber(t.s, 2) : std::to_string(t.m) + ":" + ZeroNumber(t.s, 2);
    text += "." + ZeroNumber(t.h, 2) + " ";
    return text + BoardText(r.Details);
}

std::string MicrotabClockText(const ScoreboardClock& k) {
    const BoardTime t = SplitBoardTime(k.Elapsed);
    // Unlike MS2, seconds under a minute are zero-padded: 5 s gives "  :05". The time keeps five
    // characters, so the display text does not shift when the clock reaches one minute.
    const std::string time = t.m == 0 ? "  :" + ZeroNumber(t.s, 2) : RightNumber(t.m, 2) + ":" + ZeroNumber(t.s, 2);
    return LeftIn(BoardText(TrimBlanks(k.Bib)), 4) + time;
}

} // namespace

// ---- Microgate displays ----

std::string MicrotabFrame(const std::string& payload) {
    // The checksum covers ESC, the payload and ETX. For payload "Ar" the ASCII codes 27, 65, 114
    // and 3 add up to 209, and 209 % 128 gives 81 as the last byte.
    const std::string body = ESC + payload + ETX;
    unsigned sum = 0;
    // Bytes of 0x80 and above must not carry the checksum past 7 bits.
    for (char ch : body)
        sum = (sum + static_cast<unsigned char>(ch)) % 128;
    // The checksum can be 0, so a frame may end in a NUL byte; its length has to come from the
    // string, not from a search for a terminator.
    return body + static_cast<char>(sum);
}

std::string MicrotabText(char display, const std::string& text) {
    return MicrotabFrame(std::string(1, display) + "S00" + PadRight(BoardText(text), 20));
}

std::string MicrotabScroll(char display, const std::string& text, const ScoreboardContext& c) {
    // A width setting other than 2 or 3 counts as one unit, "09". The speed is clamped to 0..99
    // because its field holds exactly two digits.
    const char* width = c.MTBW == 3 ? "27" : c.MTBW == 2 ? "18" : "09";
    std::string frames = MicrotabFrame(std::string(1, display) + "O00" + width + "0" +
                                       ZeroNumber(std::clamp(c.MTSS, 0, 99), 2) + BoardText(text) + Blanks(3));
    // Display 'A' gets a second complete frame with its own checksum, joined to the first in one
    // string.
    if (display == 'A') frames += MicrotabFrame("Ar");
    return frames;
}

std::string MicrotabReset(char display) {
    return MicrotabFrame(std::string(1, display) + "R");
}

char MicrotabDisplay(int sbIndex, int board) {
    // Only type 20 tells the boards apart, as 'B' and 'C'; with another type both boards share
    // display 'A'. The builders below pass 19 or 20 themselves, so the display follows from the
    // builder chosen.
    if (sbIndex != 20) return 'A';
    return board == 2 ? 'C' : 'B';
}

// Handicap "12" and medal "Gold" give "HC=12 Gold " before the last name. Without a handicap the
// medal name is left out as well, and numericOnly drops only the last name.
std::string MicrotabDetails(const std::string& handicap, const std::string& medalName, const std::string& lastName,
                            bool numericOnly) {
    std::string text;
    if (!handicap.empty()) text = "HC=" + handicap + " " + medalName + " ";
    if (!numericOnly) text += lastName;
    return text;
}

// ---- Character boards ----

std::string CharacterFrame(int board, int position, char ch) {
    std::string frame;
    frame += board == 2 ? '1' : '0';
    // Positions are counted down on the wire: position 1 is sent as '9' and position 10 as '0'.
    // The clamp keeps the address a single digit.
    frame += static_cast<char>('0' + std::clamp(10 - position, 0, 9));
    // Digits and blanks go out as they are, while a few letters have a byte of their own. For a
    // character outside these cases the frame holds just the board, the position and CR.
    if (ch == ' ' || (ch >= '0' && ch <= '9'))
        frame += ch;
    else if (ch == 'R' || ch == 'r')
        frame += '\xD0';
    else if (ch == 'B' || ch == 'b')
        frame += '\xFC';
    else if (ch == 'p')
        frame += '\xF3';
    return frame + CR;
}

std::string CharacterClockStart(const std::string& bib) {
    const int32_t n = BibNumber(bib);
    // The digit check is needed besides the range: it keeps out a bib that reads as a number but
    // holds other characters. Both outcomes are ten characters long, the length of CharacterBlank
    // and CharacterResult.
    if (n < 1 || n > 999 || !IsAllDigits(bib)) return Blanks(10);
    return RightNumber(n, 3) + Blanks(7);
}

// ---- Daktronics text line ----

namespace {

std::string DakTimeOfDay(int32_t ms) {
    // Clamping to one day keeps the hour within 0..23, which the am/pm split relies on.
    const int32_t minutes = std::clamp(ms, 0, 86399999) / 60000;
    const int hour = minutes / 60;
    // Hours 0 and 12 both show as 12: five past midnight is "12:05 am", and 47220000 ms is " 1:07
    // pm".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return RightIn(std::to_string(hour12) + ":" + ZeroNumber(minutes % 60, 2) + (hour < 12 ? " am" : " pm"), 8);
}

std::string DakFields(const DakCourse& c) {
    // The widths 10, 20, 2, 1, 7, 6, 8 and 6 add up to 60 columns per course. The time is trimmed
    // first so that its own padding does not widen the field; age 0 means unknown and leaves
    // blanks.
    return RightIn(BoardText(c.Bib), 10) + PadRight(BoardText(c.Name), 20) +
           (c.Age == 0 ? Blanks(2) : RightNumber(c.Age, 2)) + PadRight(BoardText(c.Sex), 1) +
           RightIn(TrimBlanks(BoardText(c.Time)), 7) + RightIn(BoardText(c.Handicap), 6) +
           PadRight(BoardText(c.Medal), 8) + Blanks(6);
}

} // namespace

std::string DAK7000Line(int32_t timeOfDayMs, int numCourses, const DakCourse& course1, const DakCourse& course2) {
    // Both courses are written whatever numCourses says, so the second course's columns stay in
    // place when only one is in use.
    return STX + DakTimeOfDay(timeOfDayMs) + RightNumber(numCourses, 1) + DakFields(course1) + DakFields(course2) + CR +
           LF;
}

// ---- The finished-list line of type 11 ----

std::string FinisherColumns(const FinisherRun& run) {
    // The 50 blanks match the full line: bib 3, names 10 and 10, time 7, handicap and medal 9,
    // team 11. Each status below has to add 16 characters, or the team column moves.
    if (run.Kind == FinisherRun::Status::NotFound) return Blanks(50);
    std::string text =
        LeftIn(BoardText(run.Bib), 3) + PadRight(BoardText(run.FirstName), 10) + PadRight(BoardText(run.LastName), 10);
    switch (run.Kind) {
    case FinisherRun::Status::Finished:
        text += TimeIn(run.Time, 7, 2);
        // Without a par the nine blanks replace the handicap's three columns and the medal name's
        // six.
        text += run.HasPar ? RightNumber(run.Handicap, 3) + LeftIn(run.MedalName, 6) : Blanks(9);
        break;
    case FinisherRun::Status::DSQ:
        text += RightIn("DSQ", 7) + Blanks(9);
        break;
    default:
        // A run that did not finish keeps the team in its column.
        text += Blanks(16);
        break;
    }
    return text + PadRight(BoardText(run.Team), 11);
}

std::string FinishedLineFrame(const std::string& line) {
    return CR + std::string("001") + Blanks(4) + PadRight(BoardText(line), 100) + CR;
}

// ---- Frames by type ----

namespace BoardFrame {

BoardFrames Nothing(const ScoreboardContext&) {
    // An empty list means that no frame is sent for blanking, unlike a frame made of blanks.
    return {};
}

std::string NoResult(const ScoreboardResult&, const ScoreboardContext&) {
    return {};
}

std::string NoClock(const ScoreboardClock&, const ScoreboardContext&) {
    return {};
}

BoardFrames SouthernCrossBlank(const ScoreboardContext& c) {
    // The frame starts and ends with a NUL byte, so it must be handled by length. The 25 blanks
    // equal the columns between board digit and LF in SouthernCrossResult.
    return {NUL + std::string("S") + BoardDigit(c) + Blanks(25) + LF + NUL};
}

std::string EmptyResult(const ScoreboardResult&, const ScoreboardContext&) {
    return {};
}

BoardFrames Tag50xBlank(const ScoreboardContext&) {
    return {"\xFF" + std::string(13, '?') + CR};
}

std::string Tag50xResult(const ScoreboardResult& r, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(r.T);
    const int32_t bib = BibNumber(r.Bib);
    // Three bib digits: a bib they cannot hold is shown as no bib rather than as another racer's.
    std::string frame = "\xFF" + ZeroNumber(bib > 999 ? 0 : bib, 3) + "0" + ZeroNumber(t.m, 2) + ZeroNumber(t.s, 2) +
                        ZeroNumber(t.h, 2) + PlaceField(r.Place, 3) + CR;
    // Positions 2 and 3 are the first two bib digits; the third is left alone, so no bib still
    // shows one 0.
    QueryLeadingZeros(frame, 2, 3);
    QueryLeadingZeros(frame, 6, 8);
    return frame;
}

std::string Tag50xClock(const ScoreboardClock& k, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(k.Elapsed);
    std::string frame = "\xFF???0" + ZeroNumber(t.m, 2) + ZeroNumber(t.s, 2) + "??000" + CR;
    QueryLeadingZeros(frame, 6, 8);
    return frame;
}

BoardFrames AlgeBlank(const ScoreboardContext&) {
    return {AlgeBlankLine()};
}

std::string AlgeResult(const ScoreboardResult& r, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(r.T);
    // Bib 12 with 83456 ms and place 3 gives " 12       : 1:23.456 3". The colons and the dot fall
    // in the same columns as in AlgeBlankLine, with the place added behind.
    return CR + B3(r.Bib) + Blanks(7) + ":" + MS2(t) + "." + ZeroNumber(t.f, 3) + PlaceField(r.Place, 2) + CR;
}

std::string AlgeClock(const ScoreboardClock& k, const ScoreboardContext&) {
    return CR + B3(k.Bib) + Blanks(7) + ":" + MS2(SplitBoardTime(k.Elapsed)) + "." + CR;
}

BoardFrames CharacterBlank(const ScoreboardContext&) {
    return {Blanks(10)};
}

std::string CharacterResult(const ScoreboardResult& r, const ScoreboardContext&) {
    // The time is capped before it is split into digits, so the minute takes one column. Bib 45,
    // place 3 and 67890 ms give " 45 310789", ten characters in all.
    const BoardTime t = CharacterBoardTime(SplitBoardTime(r.T));
    const int32_t bib = BibNumber(r.Bib);
    std::string text = bib >= 1 && bib <= 999 ? RightNumber(bib, 3) : Blanks(3);
    // A place above 99 shows as 99, because a third digit would push the time out of its columns.
    text += r.Place <= 0 ? Blanks(2) : r.Place > 99 ? "99" : RightNumber(r.Place, 2);
    return text + CharacterMinuteDigit(t) + CharacterTensOfSeconds(t) + std::to_string(t.s % 10) + ZeroNumber(t.h, 2);
}

std::string CharacterClock(const ScoreboardClock& k, const ScoreboardContext&) {
    const BoardTime t = CharacterBoardTime(SplitBoardTime(k.Elapsed));
    // These five characters cover only the time columns, the second half of the ten; the bib is
    // not repeated here and comes from CharacterClockStart.
    return CharacterMinuteDigit(t) + CharacterTensOfSeconds(t) + std::to_string(t.s % 10) + Blanks(2);
}

std::string SouthernCrossResult(const ScoreboardResult& r, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(r.T);
    return NUL + std::string("S") + BoardDigit(c) + B3(r.Bib) + Blanks(3) + PlaceField(r.Place, 3) + Blanks(6) +
           RightNumber(static_cast<int64_t>(t.m) * 1000 + t.s, 5) + "." + ZeroNumber(t.h, 2) + Blanks(2) + LF + NUL;
}

std::string SouthernCrossBib(const std::string& bib, const ScoreboardContext& c) {
    return NUL + std::string("S") + BoardDigit(c) + B3(bib) + Blanks(22) + LF + NUL;
}

BoardFrames CP705Blank(const ScoreboardContext&) {
    return {"A" + Blanks(22) + CR};
}

std::string CP705Result(const ScoreboardResult& r, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(r.T);
    // The course mark takes the column of the tens of minutes, so mark and time together are as
    // wide as MS2 in the clock frame. From ten minutes on the line grows by one character.
    const std::string time = t.m == 0 ? " :" + RightNumber(t.s, 2) : std::to_string(t.m) + ":" + ZeroNumber(t.s, 2);
    return "A" + B3(r.Bib) + Blanks(8) + CourseMark(r, c) + time + "." + ZeroNumber(t.f, 3) + PlaceField(r.Place, 2) +
           CR;
}

std::string CP705Clock(const ScoreboardClock& k, const ScoreboardContext&) {
    return "A" + B3(k.Bib) + Blanks(8) + MS2(SplitBoardTime(k.Elapsed)) + "." + Blanks(5) + CR;
}

BoardFrames HL990Blank(const ScoreboardContext&) {
    return {HL990Head() + Blanks(3) + TAB + Blanks(5) + ":" + Blanks(2) + "." + Blanks(3) + TAB + CR + LF};
}

std::string HL990Result(const ScoreboardResult& r, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(r.T);
    // The three blanks before MS2 put its colon under the one in HL990Blank.
    return HL990Head() + B3(r.Bib) + TAB + Blanks(3) + MS2(t) + "." + ZeroNumber(t.f, 3) + TAB + CR + LF;
}

std::string HL990Clock(const ScoreboardClock& k, const ScoreboardContext&) {
    return HL990Head() + B3(k.Bib) + TAB + Blanks(3) + MS2(SplitBoardTime(k.Elapsed)) + "." + Blanks(3) + TAB + CR + LF;
}

namespace {

std::string LetterOf(const ScoreboardContext& c, char board1, char board2) {
    return std::string(1, c.Board == 2 ? board2 : board1);
}

} // namespace

BoardFrames DualAlgeBlank(const ScoreboardContext& c) {
    return {LetterOf(c, 'B', 'D') + AlgeBlankLine()};
}

std::string DualAlgeResult(const ScoreboardResult& r, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(r.T);
    return CR + LetterOf(c, 'B', 'D') + B3(r.Bib) + Blanks(7) + ":" + MS2(t) + "." + ZeroNumber(t.f, 3) +
           PlaceField(r.Place, 2) + CR;
}

std::string DualAlgeClock(const ScoreboardClock& k, const ScoreboardContext& c) {
    return CR + LetterOf(c, 'B', 'D') + B3(k.Bib) + Blanks(7) + ":" + MS2(SplitBoardTime(k.Elapsed)) + "." + CR;
}

BoardFrames PhoenixBlank(const ScoreboardContext& c) {
    return {LetterOf(c, 'A', 'B') + AlgeBlankLine()};
}

std::string PhoenixResult(const ScoreboardResult& r, const ScoreboardContext& c) {
    // Nine blanks, four for the bib, a blank, the medal and five for the time make 20 columns, the
    // length of the blank line without its CR.
    return CR + LetterOf(c, 'A', 'B') + Blanks(9) + PhoenixBib(r.Bib) + " " + PhoenixMedal(r.ShortMedal) +
           PhoenixSeconds(SplitBoardTime(r.T), true) + CR;
}

std::string PhoenixClock(const ScoreboardClock& k, const ScoreboardContext& c) {
    // The bib stands in the columns the result frame gives it.
    return CR + LetterOf(c, 'A', 'B') + Blanks(9) + PhoenixBib(k.Bib) + Blanks(2) +
           PhoenixSeconds(SplitBoardTime(k.Elapsed), false) + CR;
}

std::string FinishedLineResult(const ScoreboardResult& r, const ScoreboardContext&) {
    return FinishedLineFrame(r.Details);
}

BoardFrames ElectronumericsBlank(const ScoreboardContext&) {
    return {"#" + Blanks(8) + CR};
}

std::string ElectronumericsResult(const ScoreboardResult& r, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(r.T);
    // Bib 7 with 65430 ms gives "#  710543": three columns for the bib, three for minute and
    // seconds, two for hundredths.
    return "#" + B3(r.Bib) + MinuteSeconds(t) + ZeroNumber(t.h, 2) + CR;
}

std::string ElectronumericsClock(const ScoreboardClock& k, const ScoreboardContext&) {
    return "#" + B3(k.Bib) + MinuteSeconds(SplitBoardTime(k.Elapsed)) + Blanks(2) + CR;
}

BoardFrames Mode000Blank(const ScoreboardContext&) {
    return {HL990Head() + Blanks(9) + TAB + CR + LF};
}

std::string Mode000Result(const ScoreboardResult& r, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(r.T);
    // The course number has its own column only on a dual-course screen; otherwise a blank holds
    // the place. A Crs other than 2 counts as course 1.
    const std::string course = c.DualCourseShowing ? std::to_string(r.Crs == 2 ? 2 : 1) : " ";
    return HL990Head() + B3(r.Bib) + course + MinuteSeconds(t) + ZeroNumber(t.h, 2) + TAB + CR + LF;
}

std::string Mode000Clock(const ScoreboardClock& k, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(k.Elapsed);
    // The clock has no course mark and uses that column for the tens of minutes, so the seconds
    // stand where the result shows them.
    const std::string time = t.m == 0 ? Blanks(2) + RightNumber(t.s, 2) : RightNumber(t.m, 2) + ZeroNumber(t.s, 2);
    return HL990Head() + B3(k.Bib) + time + Blanks(2) + TAB + CR + LF;
}

BoardFrames Mode801Blank(const ScoreboardContext& c) {
    // Board 1 is line '0' and board 2 is line '1'.
    return {Mode801Head(static_cast<char>('0' + c.Board - 1)) + Blanks(3) + TAB + Blanks(8) + "." + Blanks(3) + TAB +
            CR + LF};
}

std::string Mode801Result(const ScoreboardResult& r, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(r.T);
    // A result picks its line by course, whereas the blank and clock frames pick it by board.
    const char line = c.DualCourseShowing && r.Crs == 2 ? '1' : '0';
    return Mode801Head(line) + B3(r.Bib) + TAB + Blanks(3) + Mode801Time(t) + "." + ZeroNumber(t.f, 3) + TAB + CR + LF;
}

std::string Mode801Clock(const ScoreboardClock& k, const ScoreboardContext& c) {
    return Mode801Head(static_cast<char>('0' + c.Board - 1)) + B3(k.Bib) + TAB + Blanks(3) +
           Mode801Time(SplitBoardTime(k.Elapsed)) + "." + Blanks(3) + TAB + CR + LF;
}

BoardFrames ChronomixBlank(const ScoreboardContext&) {
    // The zeros are a separate string because a hex escape takes in the hex digits that follow it;
    // written as one literal they would become part of the escape.
    return {"\x80" + std::string("000000") + CR + LF};
}

// The digits go least significant first; ten minutes and more add the tens of minutes at the end instead of
// blanking the board.
std::string ChronomixResult(const ScoreboardResult& r, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(r.T);
    // 83450 ms builds "123450", which is sent as "054321". 12:03.45 builds "1203450" and is sent
    // as "0543021", with the extra digit last.
    return "\x80" + Reversed(std::to_string(t.m) + ZeroNumber(t.s, 2) + ZeroNumber(t.h, 2) + "0") + CR + LF;
}

std::string ChronomixClock(const ScoreboardClock& k, const ScoreboardContext&) {
    const BoardTime t = SplitBoardTime(k.Elapsed);
    // Three zeros stand for the hundredths and the filler digit, so 1:23 is sent as "000321" and
    // the digits land where the result puts them.
    return "\x80" + Reversed(std::to_string(t.m) + ZeroNumber(t.s, 2) + "000") + CR + LF;
}

BoardFrames HL980Blank(const ScoreboardContext&) {
    BoardFrames frames;
    // Nine frames, one for each line '1' to '9', while the result and clock frames write to line
    // '1' only.
    for (char n = '1'; n <= '9'; ++n)
        frames.push_back(STX + std::string(1, n) + "1" + Blanks(8) + LF);
    return frames;
}

std::string HL980Result(const ScoreboardResult& r, const ScoreboardContext& c) {
    return STX + std::string("1") + IntensityDigit(c) + TimeIn(r.T, 8, 2) + LF;
}

std::string HL980Clock(const ScoreboardClock& k, const ScoreboardContext& c) {
    const BoardTime t = SplitBoardTime(k.Elapsed);
    // The time takes five columns and the three blanks after it fill up the result's eight, which
    // clears decimals left from an earlier result.
    const std::string time = t.m == 0 ? RightNumber(t.s, 5) : TimeIn(k.Elapsed, 5, 0);
    return STX + std::string("1") + IntensityDigit(c) + time + Blanks(3) + LF;
}

BoardFrames MicrotabBlank1(const ScoreboardContext& c) {
    return {MicrotabReset(MicrotabDisplay(19, c.Board))};
}

BoardFrames MicrotabBlank2(const ScoreboardContext& c) {
    return {MicrotabReset(MicrotabDisplay(20, c.Board))};
}

std::string MicrotabResult1(const ScoreboardResult& r, const ScoreboardContext& c) {
    // Results scroll because bib, time and details can exceed the display, while the clock
    // builders below send a plain text frame through MicrotabText.
    return MicrotabScroll(MicrotabDisplay(19, c.Board), MicrotabResultText(r), c);
}

std::string MicrotabResult2(const ScoreboardResult& r, const ScoreboardContext& c) {
    return MicrotabScroll(MicrotabDisplay(20, c.Board), MicrotabResultText(r), c);
}

std::string MicrotabClock1(const ScoreboardClock& k, const ScoreboardContext& c) {
    return MicrotabText(MicrotabDisplay(19, c.Board), MicrotabClockText(k));
}

std::string MicrotabClock2(const ScoreboardClock& k, const ScoreboardContext& c) {
    return MicrotabText(MicrotabDisplay(20, c.Board), MicrotabClockText(k));
}

} // namespace BoardFrame
