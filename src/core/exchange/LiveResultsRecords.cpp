/*
 * Turns race data into the text records for the live-results service: header, competitor, result,
 * deletion and on-course. Most records are a kind such as "*=C" followed by "|key=value" fields,
 * whose free text LTText has trimmed and escaped. CompLTID ties the records together: it draws a
 * competitor's identifier on first use and stores it, and the competitor, result and on-course
 * records then carry the same one. That is why these functions take the competitor or the race by
 * non-const reference.
 */
#include "core/exchange/LiveResultsRecords.h"

#include "core/files/Defaults.h"
#include "core/files/SkiArea.h"
#include "core/race/Places.h"
#include "core/race/Random.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/timing/TimingGrid.h"

#include <algorithm>
#include <cstring>

LiveResultsSiteType LiveResultsSite;

int32_t LTAcknowledgement(int32_t Number) {
    return Number * LiveResultsSite.AckFactor + LiveResultsSite.AckOffset;
}

void RandomLTID(std::string& S) {
    for (int i = 0; i < 5; ++i) {
        // The codes run from 'A' to 'z'. With the backslash replaced, none is '|' or '=', so the
        // identifier can go into a record unescaped.
        int code = 65 + RandomInt(122 - 65 + 1);
        if (code == '\\') code = '{';
        S += static_cast<char>(code);
    }
}

namespace {

bool KeptAsItIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero, so code 0 is ruled out first.
    return c != 0 && std::strchr("!#$%()*+,-./=[\\]^_`~@", c) != nullptr;
}

} // namespace

// Works in two passes: the first replaces or drops characters, the second writes whatever may not
// stand as it is as its byte number in braces. "A & B?" becomes "A+and+B{63}".
std::string LTEscape(const std::string& S) {
    std::string first;
    first.reserve(S.size());
    for (char c : S) {
        switch (c) {
        case ' ':
            first += '+';
            break;
        case '\'':
            first += '`';
            break;
        case '|':
        case '~':
        case '#':
            break;
        case '&':
            first += "and";
            break;
        default:
            first += c;
        }
    }
    std::string out;
    out.reserve(first.size());
    for (char c : first) {
        // Without the cast, bytes above 127 could be negative and print a minus sign.
        const auto code = static_cast<unsigned char>(c);
        if (KeptAsItIs(code))
            out += c;
        else
            out += "{" + std::to_string(code) + "}";
    }
    return out;
}

std::string LTText(const std::string& S) {
    return LTEscape(TrimBlanks(S));
}

// An empty value drops the whole field, so a reader must take a missing key as empty; LTIntField
// does the same for 0.
std::string LTField(const std::string& Key, const std::string& Value) {
    return Value.empty() ? std::string() : "|" + Key + "=" + Value;
}

std::string LTIntField(const std::string& Key, int32_t Value) {
    return Value == 0 ? std::string() : "|" + Key + "=" + std::to_string(Value);
}

LTHeaderSource LTHeaderSourceOf(const RaceType& race) {
    LTHeaderSource s;
    s.SkiAreaName = SkiArea.Name;
    s.SkiAreaNumber = SkiArea.Number;
    s.SystemNumber = SystemNumber();
    s.RaceDate = race.HeaderPage.RaceDate;
    s.RaceDescription = race.HeaderPage.RaceDescription;
    s.Weather = race.HeaderPage.Weather;
    s.RaceComments = race.HeaderPage.RaceComments;
    s.Course1Name = Defaults.Course1Name;
    s.Course2Name = Defaults.Course2Name;
    s.Logo = Defaults.TamselLogo;
    return s;
}

std::string LTPacesetterText(const HeaderType& Header, int Course) {
    // The three '$' are always written, so the parts keep their positions when one is blank, and
    // the field is never dropped as empty.
    return Header.Pacesetter[Course].Name + "$" +
           TrimBlanks(FormatScaledBlank(Header.Pacesetter[Course].Handicap, 5, 2)) + "$" +
           TrimBlanks(FormatTime(Header.PacesetterTime[Course], 7, 2)) + "$" +
           TrimBlanks(FormatTime(Header.ParTime[Course], 7, 2));
}

namespace {

std::string SlashDate(int32_t Date) {
    // An unset date gives an empty text, for which LTField leaves the field out.
    if (Date <= 0) return "";
    return IntToStrZero(Date / 10000, 4) + "/" + IntToStrZero(Date / 100 % 100, 2) + "/" + IntToStrZero(Date % 100, 2);
}

std::string FirstLetter(const std::string& CourseName) {
    const std::string name = TrimBlanks(CourseName);
    return LTEscape(name.substr(0, name.empty() ? 0 : 1));
}

std::string CourseLetter(int Course, const std::string& Course1Name, const std::string& Course2Name) {
    return FirstLetter(Course == 2 ? Course2Name : Course1Name);
}

std::string CompLTID(CompType& Comp) {
    if (Comp.LTID.empty()) RandomLTID(Comp.LTID);
    return Comp.LTID;
}

} // namespace

std::string LTHeaderRecord(const RaceType& race, const LTHeaderSource& Source) {
    return "*=H" + LTField("r", LTText(Source.SkiAreaName)) + LTIntField("n", Source.SkiAreaNumber) +
           LTIntField("sn", Source.SystemNumber) + LTField("st", SlashDate(Source.RaceDate)) +
           LTField("rn", LTText(Source.RaceDescription)) + LTField("t1", LTText(Source.Weather)) +
           LTField("t2", LTText(Source.RaceComments)) + LTField("c1", LTText(Source.Course1Name)) +
           LTField("c2", LTText(Source.Course2Name)) + LTField("p1", LTText(LTPacesetterText(race.Header, 1))) +
           LTField("p2", LTText(LTPacesetterText(race.Header, 2))) + LTField("rg", LTText(Source.Logo));
}

std::string LTCompRecord(CompType& Comp) {
    std::string record = "*=C" + LTField("b", LTText(Comp.Bib)) + LTField("i", LTText(Comp.ID)) +
                         LTField("n", LTText(CompDisplayName(Comp))) + LTField("h", LTText(CompHomeTown(Comp))) +
                         LTIntField("c", AgeGroup(Comp));
    if (Comp.Discipline != 'A' && Comp.Discipline != 0) record += LTField("s", LTText(std::string(1, Comp.Discipline)));
    return record + LTField("I", CompLTID(Comp));
}

std::string LTResultRecord(RaceType& race, CompType& Comp, const std::string& Course1Name,
                           const std::string& Course2Name) {
    std::string record = "*=R" + LTField("x", CompLTID(Comp));
    const int total = TotalRuns(race, Comp);
    // Without runs the record holds the identifier alone.
    if (total == 0) return record;
    int bestCourse = 0;
    int32_t bestTime = 0, bestHandicap = 0;
    char bestLetter = 0;
    BestRun(race, Comp, bestCourse, bestTime, bestHandicap, bestLetter);
    bool marked = false;
    // Newest first and at most ten: with 12 runs n goes from 12 down to 3.
    for (int n = total; n >= 1 && n > total - 10; --n) {
        int course = 0, courseRun = 0;
        const RunType* run = GetRunAny(race, Comp, n, course, courseRun);
        if (!run) continue;
        const std::string result = TrimBlanks(FormatRunTime(race, Comp, courseRun, course));
        // A run without a result adds no entry, so no mark can land on the entry of another run.
        if (result.empty()) continue;
        const int32_t handicap = RunHandicap(race, Comp, courseRun, course);
        record += "|y=" + CourseLetter(course, Course1Name, Course2Name) + "=" + LTEscape(result) + "=" +
                  LTText(FormatScaled(handicap, 0, 2)) + "=" +
                  LTText(std::string(1, RunMedalLetter(race, Comp, courseRun, course)));
        // Only a finished run can be the best one: a DNF's handicap of 0 equals that of a run under par.
        if (bestTime != 0 && course == bestCourse && run->Status == RunFinished && handicap == bestHandicap) {
            record += "=Y";
            marked = true;
        }
    }
    // When the best run is older than the ten listed, for example, it has had no mark yet and is
    // added as an extra entry of its own.
    if (!marked && bestTime != 0)
        record += "|y=" + CourseLetter(bestCourse, Course1Name, Course2Name) + "=" +
                  LTText(FormatTime(bestTime, 8, 2)) + "=" + LTText(FormatScaled(bestHandicap, 0, 2)) + "=" +
                  LTText(std::string(1, bestLetter)) + "=Y";
    return record;
}

std::string LTDeletionRecord(const HeaderType& Header) {
    return "*=D" + Header.LTDeleted;
}

namespace {

// A running time as the screens show it ('  1:05', '    42', '1:05 DSQ'): read without any message box.
bool ReadRunningTime(const std::string& Cell, int32_t& Ms) {
    std::string text = TrimBlanks(Cell);
    // find returns npos when there is no blank, and substr then keeps the whole text. '1:05 DSQ'
    // becomes '1:05' and reaches ParseTimeText as '1:05.'.
    text = text.substr(0, text.find(' '));
    if (text.empty() || text.size() > 12) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ':'; })) return false;
    if (std::count(text.begin(), text.end(), ':') > 2) return false;
    text += ".";
    return ParseTimeText(text, Ms);
}

void AddOnCourse(RaceType& race, const TimingGrid& Grid, int Row, int TimeColumn, const std::string& Letter,
                 std::string& Content, std::string& Text) {
    // Bounds are checked here because the caller walks the right list by the left list's row
    // count.
    if (Row >= Grid.RowCount() || TimeColumn >= Grid.ColCount()) return;
    const std::string bib = TrimBlanks(Grid.Cell(0, Row));
    const std::string& time = Grid.Cell(TimeColumn, Row);
    if (bib.empty() || TrimBlanks(time).empty()) return;
    int index = 0;
    int32_t ms = 0;
    if (!FindCompByBib(race, bib, index) || !ReadRunningTime(time, ms)) return;
    const std::string id = CompLTID(race.Comps[index]);
    // Content holds identifiers only, so it stays the same while just the running times advance;
    // Text adds the course letter and whole seconds, 65000 ms giving 65.
    Content += "|q=" + id;
    Text += "|q=" + id + "=" + Letter + "=" + std::to_string(ms / 1000);
}

} // namespace

void LTOnCourseRecord(RaceType& race, const LTOnCourseLists& Lists, const std::string& Course1Name,
                      const std::string& Course2Name, std::string& Content, std::string& Text) {
    // Both texts are started afresh, and remain a bare "*=OC" when no usable list or racer is
    // found.
    Content = "*=OC";
    Text = "*=OC";
    const std::string letter1 = FirstLetter(Course1Name);
    // A single list wins over the pair; rows are read from the last to the first.
    if (Lists.Single) {
        for (int row = Lists.Single->RowCount() - 1; row >= 0; --row)
            AddOnCourse(race, *Lists.Single, row, 7, letter1, Content, Text);
        return;
    }
    if (!Lists.Left || !Lists.Right) return;
    const std::string letter2 = FirstLetter(Course2Name);
    for (int row = Lists.Left->RowCount() - 1; row >= 0; --row) {
        AddOnCourse(race, *Lists.Left, row, 4, letter1, Content, Text);
        AddOnCourse(race, *Lists.Right, row, 4, letter2, Content, Text);
    }
}

std::string RaceLiveResultsMarks::LTResultRecord(const CompType& comp) {
    // The free function may draw an identifier into the competitor, and comp is const, so a copy
    // is passed. An identifier drawn this way is not stored in comp. The leading :: reaches the
    // free function, which the member of the same name hides.
    CompType copy = comp;
    return ::LTResultRecord(race_, copy, Defaults.Course1Name, Defaults.Course2Name);
}

std::string RaceLiveResultsMarks::LTCompRecord(const CompType& comp) {
    CompType copy = comp;
    return ::LTCompRecord(copy);
}
