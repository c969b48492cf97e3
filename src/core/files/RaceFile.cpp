#include "core/files/RaceFile.h"

#include "core/files/Defaults.h"
#include "core/files/LineCodec.h"
#include "core/files/SentRaces.h"
#include "core/files/SeriesNames.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/files/SkiArea.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/Race.h"
#include "core/race/RawTimerData.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/race/TimingLogPages.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

int64_t TimeSaved = 0;
int64_t RaceLoadedTime = 0;

namespace {

// The files that hold the race in memory: the ones it was read from or written to since it was created.
// Any other file of the same name holds another race.
std::set<std::string> filesOfThisRace;

// A run's imported-line identity as 16 hexadecimal digits: the file's numbers are 32-bit.
std::string ImportedLineText(uint64_t identity) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, identity >>= 4)
        text[static_cast<std::size_t>(i)] = digits[identity & 0xF];
    return text;
}

bool ParseImportedLineText(const std::string& text, uint64_t& identity) {
    if (text.empty() || text.size() > 16) return false;
    identity = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        identity = identity << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}
// The file of another race that the operator has kept rather than replace it with this race.
std::string keptOtherRace;

// Makes relative and absolute spellings of one path compare equal in filesOfThisRace. The work is
// on the text of the path, so the file need not exist. If the absolute path cannot be formed,
// fs::absolute gives an empty path and the path as passed in is used instead.
std::string FileKey(const fs::path& path) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).lexically_normal().string();
}

// ---- The race date in the file: "m/d/yy", whatever the locale ----

std::string FileDate(int32_t date) {
    // The date is one number, yyyymmdd: 20240307 gives year 2024, month 3, day 7 and the text
    // "3/7/24". With two year digits written and 2000 added on reading, years 2000 to 2099 come
    // back unchanged.
    int year = date / 10000, month = date / 100 % 100, day = date % 100;
    return std::to_string(month) + "/" + std::to_string(day) + "/" + IntToStrZero(year % 100, 2);
}

// Century years count only when divisible by 400: 2000 is a leap year, 2100 is not. ParseFileDate
// can meet such years, since it also takes four-digit ones.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A two-digit year is 20yy (the race-date picker starts in 2000); four digits are taken as they are.
bool ParseFileDate(const std::string& text, int32_t& date) {
    std::string t = TrimBlanks(text);
    std::size_t a = t.find('/');
    // With no first slash, a is already npos and is passed on to b, so the one test below covers a
    // missing first and a missing second slash.
    std::size_t b = a == std::string::npos ? a : t.find('/', a + 1);
    if (b == std::string::npos) return false;
    // The last part takes the whole rest of the text, so a third slash ends up in it and fails the
    // digit test.
    std::string parts[3] = {t.substr(0, a), t.substr(a + 1, b - a - 1), t.substr(b + 1)};
    for (const std::string& p : parts)
        if (p.empty() || p.size() > 4 || !IsAllDigits(p)) return false;
    int month = StrToIntSafe(parts[0]), day = StrToIntSafe(parts[1]), year = StrToIntSafe(parts[2]);
    // "7" and "07" both become 2007, and "2024" stays as it is. A year of three digits is refused,
    // as it fits neither form.
    if (parts[2].size() <= 2)
        year += 2000;
    else if (parts[2].size() != 4)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    // February gets its 29th day here: 2/29/24 passes, while 2/29/23 is refused because last stays
    // 28.
    int last = days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > last) return false;
    // Reached only when all checks have passed, so the caller's date is untouched when the result
    // is false.
    date = year * 10000 + month * 100 + day;
    return true;
}

std::string YesNo(bool b) {
    return b ? "Y" : "N";
}

// A zero character means "not set" and becomes an empty text, which lets ElementIfSet leave the
// element out. That matters for the competitor fields: the reader's FirstChar fails the whole read
// on an empty value.
std::string OneChar(char c) {
    return c == 0 ? std::string() : std::string(1, c);
}

std::string ChoiceText(const std::vector<std::string>& choices, int index) {
    return index >= 0 && index < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(index)] : "";
}

// A log or raw-data line is carried whole: "<" would end the value, so it becomes the single angle quote of
// the code page, and a line longer than a value goes on in the next ones.
constexpr char LessThanStandIn = '\x8B';

// Cuts at MaxValueChars, because FileValue would drop whatever lies beyond it: a line of 2,000
// characters becomes pieces of 998, 998 and 4. The reader does not join them again, so they come
// back as three lines, and the angle quotes stay in place of "<".
std::vector<std::string> CarriedLines(std::string line) {
    for (char& c : line)
        if (c == '<') c = LessThanStandIn;
    std::vector<std::string> pieces;
    // The test comes after the body so that an empty line still gives one empty piece, and blank
    // log lines keep their place in the file.
    do {
        pieces.push_back(line.substr(0, MaxValueChars));
        line.erase(0, MaxValueChars);
    } while (!line.empty());
    return pieces;
}

// ---- Writing ----

// Writes the race into a data-file writer.
class RaceWriter {
public:
    // Holds references to both, so the buffer and the race must outlive the writer. Make a new
    // RaceWriter for each file: keyPos_ starts at 1 and would otherwise run on from the previous
    // file, while a reader starts at 1 again.
    RaceWriter(DataFileWriter& file, RaceType& race) : file_(file), race_(race) {}

    void Write() {
        Line(XMLDeclaration);
        Line("<TamselRace>");
        Header();
        // Counted once for the whole file: counting each competitor's places over the race would cost a pass
        // of the race per competitor.
        if (race_.HeaderPage.ROC) rocPlaces_ = ROCPlacesOfRace(race_);
        for (int i = 1; i <= race_.NumComps; ++i)
            Comp(i);
        TimingLogBlock();
        RawDataBlock();
        Line("</TamselRace>");
    }

private:
    void Line(std::string_view line) { WriteXMLLine(file_, keyPos_, line); }
    // A "<" would end the value where it stands: a text keeps it as the log lines do, as the angle quote.
    void Element(int indent, std::string_view tag, std::string_view value) {
        if (value.find('<') == std::string_view::npos) {
            WriteXMLElement(file_, keyPos_, indent, tag, value);
            return;
        }
        std::string carried(value);
        std::replace(carried.begin(), carried.end(), '<', LessThanStandIn);
        WriteXMLElement(file_, keyPos_, indent, tag, carried);
    }
    void Element(int indent, std::string_view tag, int64_t value) {
        WriteXMLElement(file_, keyPos_, indent, tag, value);
    }
    void ElementIfSet(std::string_view tag, std::string_view value) {
        if (!value.empty()) Element(2, tag, value);
    }
    void ElementIfSet(std::string_view tag, int64_t value) {
        if (value != 0) Element(2, tag, value);
    }

    void Header() {
        const RaceHeaderPageType& page = race_.HeaderPage;
        const HeaderType& h = race_.Header;
        Line("<Header>");
        Element(2, "SoftwareVersion", RaceFileVersion);
        Element(2, "SkiAreaName", SkiArea.Name);
        Element(2, "SkiAreaNumber", SkiArea.Number);
        Element(2, "SystemNumber", SystemNumber());
        Element(2, "Course1Name", Defaults.Course1Name);
        Element(2, "Course2Name", Defaults.Course2Name);
        Element(2, "Date", FileDate(page.RaceDate));
        Element(2, "Description", page.RaceDescription);
        ElementIfSet("Weather", page.Weather);
        Element(2, "SchoolRace", ChoiceText(HighSchoolChoices, page.HighSchool));
        Element(2, "SeriesName", page.SeriesName);
        Element(2, "SeriesMethod", ChoiceText(SeriesMethodChoices, page.SeriesMethod));
        Element(2, "SeriesCombined", YesNo(page.SeriesDual));
        Element(2, "SeriesNumRaces", page.NumberRacesThatCount);
        Element(2, "NumInFamilyFriendsTeam", Defaults.NumInFamilyFriendsTeam);
        Element(2, "AtLeastNumInFamilyFriendsTeam", Defaults.AtLeastNumInFamilyFriendsTeam);
        Element(2, "AtLeastSexInFamilyFriendsTeam", OneChar(Defaults.AtLeastSexInFamilyFriendsTeam));
        ElementIfSet("Comments", page.RaceComments);
        Element(2, "Optiv", YesNo(page.Optiv));
        Element(2, "ROC", YesNo(page.ROC));
        Element(2, "SlalomLeft", YesNo(page.SlalomLeft));
        Element(2, "SlalomRight", YesNo(page.SlalomRight));
        Element(2, "Status", page.Status);
        Element(2, "LTID", h.LTID);
        Element(2, "LTsend", YesNo(page.LTSend));
        Element(2, "LTsent", h.LTsent);
        Element(2, "LTOnCourseSent", h.LTOnCourseSent);
        for (int c = 1; c <= 2; ++c) {
            if (h.Pacesetter[c].Name.empty()) continue;
            Line("  <Pacesetter>");
            Element(4, "Course", c);
            Element(4, "ID", h.PacesetterNum[c]);
            Element(4, "NID", h.Pacesetter[c].ID);
            Element(4, "Name", h.Pacesetter[c].Name);
            Element(4, "Handicap", h.Pacesetter[c].Handicap);
            Element(4, "Time", h.PacesetterTime[c]);
            Line("  </Pacesetter>");
        }
        Line("</Header>");
    }

    void Comp(int index) {
        CompType& c = race_.Comps[index];
        Line("<Comp>");
        ElementIfSet("Bib", c.Bib.str());
        ElementIfSet("ID", c.ID.str());
        ElementIfSet("LastName", c.LastName.str());
        ElementIfSet("FirstName", c.FirstName.str());
        ElementIfSet("Initial", OneChar(c.Initial));
        ElementIfSet("Address", c.Address.str());
        ElementIfSet("Zip", c.Zip.str());
        ElementIfSet("City", c.City.str());
        ElementIfSet("State", c.State.str());
        ElementIfSet("Country", c.Country.str());
        ElementIfSet("EMail", c.EMail.str());
        ElementIfSet("Birthdate", c.Birthdate);
        ElementIfSet("Age", c.Age);
        ElementIfSet("Sex", OneChar(c.Sex));
        ElementIfSet("Snowboard", OneChar(c.Discipline));
        ElementIfSet("Paid", c.Paid);
        static const char* const teamTags[] = {"TeamName1", "TeamName2", "TeamName3"};
        static const char* const miscTags[] = {"Misc1", "Misc2", "Misc3"};
        static const char* const chipTags[] = {"ChipID", "ChipID2", "ChipID3", "ChipID4"};
        for (int t = 1; t <= 3; ++t)
            ElementIfSet(teamTags[t - 1], c.TeamName[t].str());
        for (int m = 1; m <= 3; ++m)
            ElementIfSet(miscTags[m - 1], c.Misc[m].str());
        for (int k = 1; k <= 4; ++k)
            ElementIfSet(chipTags[k - 1], c.ChipIDs[k]);
        ElementIfSet("LTID", c.LTID);
        ElementIfSet("LTSent", c.LTSent);
        ElementIfSet("LTRSent", c.LTRSent);
        if (race_.HeaderPage.ROC) RaceOfChampions(c, index);
        int total = TotalRuns(race_, c);
        for (int n = 1; n <= total; ++n) {
            int course = 0, courseRunNo = 0;
            Run(*GetRunAny(race_, c, n, course, courseRunNo));
        }
        Line("</Comp>");
    }

    // Values the results server reads; the first course-1 run is looked at only when there is one, since
    // asking for a missing run would create it.
    void RaceOfChampions(CompType& c, int index) {
        Element(2, "ROCHC", c.ROCHC);
        int group = ROCGroup(c);
        Element(2, "ROCGroupNum", group);
        Element(2, "ROCGroupDescription", ROCGroupName(group));
        Element(2, "ROCResult", CountRuns(race_, c, 1) > 0 ? TrimBlanks(FormatRunTime(race_, c, 1, 1)) : "");
        const int32_t byTime = rocPlaces_.ByTime[static_cast<std::size_t>(index)];
        Element(2, "ROCRankByResult", byTime < 1 ? 9999 : byTime);
        Element(2, "ROCAdjusted", TrimBlanks(FormatTime(ROCAdjustedTime(race_, c), 8, 2)));
        const int32_t byAdjusted = rocPlaces_.ByAdjustedTime[static_cast<std::size_t>(index)];
        Element(2, "ROCRankByAdjustedTime", byAdjusted == 0 ? 9999 : byAdjusted);
    }

    // A run on course has no finish: its Result is minus its start, which the reader brings back on course.
    void Run(const RunType& run) {
        Line("  <Time>");
        Element(4, "StartTOD", run.StartTOD);
        Element(4, "FinishTOD", run.FinishTOD);
        Element(4, "Course", run.Course);
        // Before the Result, which makes the run when the file is read.
        if (run.ImportedLine != 0) Element(4, "ImportedLine", ImportedLineText(run.ImportedLine));
        if (run.Status == RunDNF)
            Element(4, "Result", "DNF");
        else if (run.Status == RunDSQ)
            Element(4, "Result", "DSQ");
        else
            Element(4, "Result", static_cast<int64_t>(run.FinishTOD) - run.StartTOD);
        Line("  </Time>");
    }

    void LogLine(const std::string& line) {
        for (const std::string& piece : CarriedLines(line))
            Element(2, "L", piece);
    }

    void TimingLogBlock() {
        Line("<TimingLog>");
        for (int p = 1; p <= race_.TimingLogPages.NumberPages(); ++p)
            for (const std::string& line : TimingLogPageLines(race_.TimingLogPages, p))
                LogLine(TrimBlanks(line));
        Line("</TimingLog>");
    }

    void RawDataBlock() {
        Line("<RawData>");
        for (const std::string& line : race_.RawTimerData.Lines)
            LogLine(line);
        Line("</RawData>");
    }

    DataFileWriter& file_;
    RaceType& race_;
    ROCPlaceTable rocPlaces_;
    int keyPos_ = 1;
};

// ---- Reading ----

class ReadError : public std::runtime_error {
public:
    // Ends a read from however deep in the nested blocks. ReadRaceFile catches it together with
    // DataFileError and turns either into false, so it does not leave the reading code.
    explicit ReadError(const std::string& what) : std::runtime_error(what) {}
};

// The race a file is read into, kept from read to read so that a read allocates little. A whole race read is
// swapped with the race in memory, so that afterwards this holds the race that was replaced.
RaceType& ScratchRace() {
    // Built on first use and kept on the heap for the rest of the program. There is just one, so
    // two reads must not be under way at the same time.
    static const std::unique_ptr<RaceType> race = std::make_unique<RaceType>();
    return *race;
}

// What a file gave, held apart from the race in memory until the whole file was read.
struct RaceFileContents {
    RaceType& Scratch = ScratchRace();
    bool HasIdentity = false;
    std::string SkiAreaName, SkiAreaNumber, SystemNumber;
    bool HasStatus = false;
    bool HasTimingLog = false;
    std::vector<std::string> LogLines;
    bool HasRawData = false;
    int Dropped = 0; // competitors beyond the 1,500 a race holds
};

// Reads into the contents' race, which starts empty. Room is how many competitors it may take. Each block
// dispatches its tags through a table; a tag a block does not know is passed over.
class RaceReader {
public:
    // Mode 1 reads the whole race. Mode 2 takes the competitors without their runs and stores
    // nothing from the header, the log or the raw data. In both modes each line is still decoded,
    // because the key position has to move over it.
    RaceReader(DataFileReader& file, int mode, int room, RaceFileContents& out)
        : file_(file), mode_(mode), room_(room), out_(out), race_(out.Scratch) {}

    void Read() {
        static const Table<Handler> blocks = {
            {"Header", [](RaceReader& r) { r.Header(); }},
            {"Comp", [](RaceReader& r) { r.Comp(); }},
            {"TimingLog", [](RaceReader& r) { r.Lines("/TimingLog", r.out_.HasTimingLog, r.out_.LogLines); }},
            {"RawData", [](RaceReader& r) { r.Lines("/RawData", r.out_.HasRawData, r.race_.RawTimerData.Lines); }},
        };
        do
            Next();
        while (tag_ != "TamselRace");
        for (Next(); tag_ != "/TamselRace"; Next())
            Dispatch(blocks);
    }

private:
    using Handler = void (*)(RaceReader&);
    using CompHandler = void (*)(RaceReader&, CompType&);
    // The keys are views of string literals, which live as long as the program, so the static
    // tables can hold them without copies.
    template <typename H> using Table = std::unordered_map<std::string_view, H>;

    // A file that ends before its root is closed was cut short: it is not a whole race.
    void Next() {
        // This check also ends each loop in the class that waits for a closing tag; without it a
        // missing tag would keep the loop running on the empty results ReadXMLLine gives at the
        // end of the file.
        if (file_.Eof()) throw ReadError("the file ends before </TamselRace>");
        ReadXMLLine(file_, keyPos_, tag_, value_, int_);
    }

    template <typename H, typename... Args> void Dispatch(const Table<H>& table, Args&... args) {
        // The lookup is finished before the handler runs, so a handler may call Next and overwrite
        // tag_. Block handlers do so and return with tag_ on their own closing tag, from where the
        // caller's loop goes on.
        auto it = table.find(tag_);
        if (it != table.end()) it->second(*this, args...);
    }

    bool Yes() const { return value_ == "Y"; }

    void Header() {
        static const Table<Handler> fields = {
            {"SkiAreaName", [](RaceReader& r) { r.out_.SkiAreaName = r.value_; }},
            {"SkiAreaNumber", [](RaceReader& r) { r.out_.SkiAreaNumber = r.value_; }},
            {"SystemNumber",
             [](RaceReader& r) {
                 r.out_.SystemNumber = r.value_;
                 r.out_.HasIdentity = true;
             }},
            {"Date",
             [](RaceReader& r) {
                 if (!ParseFileDate(r.value_, r.race_.HeaderPage.RaceDate))
                     throw ReadError("invalid date '" + r.value_ + "'");
             }},
            {"Description", [](RaceReader& r) { r.race_.HeaderPage.RaceDescription = r.value_; }},
            {"Weather", [](RaceReader& r) { r.race_.HeaderPage.Weather = r.value_; }},
            {"SchoolRace", [](RaceReader& r) { r.Choose(HighSchoolChoices, r.race_.HeaderPage.HighSchool); }},
            {"SeriesName", [](RaceReader& r) { r.race_.HeaderPage.SeriesName = r.value_; }},
            {"SeriesMethod", [](RaceReader& r) { r.Choose(SeriesMethodChoices, r.race_.HeaderPage.SeriesMethod); }},
            {"SeriesCombined", [](RaceReader& r) { r.race_.HeaderPage.SeriesDual = r.Yes(); }},
            {"SeriesNumRaces",
             [](RaceReader& r) {
                 if (r.int_ < 0 || r.int_ > MaxRacesThatCount) throw ReadError("races that count " + r.value_);
                 r.race_.HeaderPage.NumberRacesThatCount = r.int_;
             }},
            {"Comments", [](RaceReader& r) { r.race_.HeaderPage.RaceComments = r.value_; }},
            {"Optiv", [](RaceReader& r) { r.race_.HeaderPage.Optiv = r.Yes(); }},
            {"ROC", [](RaceReader& r) { r.race_.HeaderPage.ROC = r.Yes(); }},
            {"SlalomLeft", [](RaceReader& r) { r.race_.HeaderPage.SlalomLeft = r.Yes(); }},
            {"SlalomRight", [](RaceReader& r) { r.race_.HeaderPage.SlalomRight = r.Yes(); }},
            {"Status", [](RaceReader& r) { r.out_.HasStatus = true; }},
            {"LTID", [](RaceReader& r) { r.race_.Header.LTID = r.int_; }},
            {"LTsend", [](RaceReader& r) { r.race_.HeaderPage.LTSend = r.Yes(); }},
            {"LTsent", [](RaceReader& r) { r.race_.Header.LTsent = r.value_; }},
            {"LTOnCourseSent", [](RaceReader& r) { r.race_.Header.LTOnCourseSent = r.value_; }},
            {"Pacesetter", [](RaceReader& r) { r.Pacesetter(); }},
        };
        for (Next(); tag_ != "/Header"; Next())
            if (mode_ == 1) Dispatch(fields);
    }

    // A text that names no item leaves the choice as it was.
    void Choose(const std::vector<std::string>& choices, int32_t& index) {
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == value_) index = static_cast<int32_t>(i);
    }

    // The course's fields are checked indexes: a course other than 1 or 2 fails the read.
    void Pacesetter() {
        static const Table<Handler> fields = {
            {"Course", [](RaceReader& r) { r.course_ = r.int_; }},
            {"ID", [](RaceReader& r) { r.race_.Header.PacesetterNum[r.course_] = r.int_; }},
            {"NID", [](RaceReader& r) { r.race_.Header.Pacesetter[r.course_].ID = r.value_; }},
            {"Name", [](RaceReader& r) { r.race_.Header.Pacesetter[r.course_].Name = r.value_; }},
            {"Handicap", [](RaceReader& r) { r.race_.Header.Pacesetter[r.course_].Handicap = r.int_; }},
            {"Time",
             [](RaceReader& r) {
                 r.race_.Header.PacesetterTime[r.course_] = r.Checked(r.int_, 0, MsPerDay - 1, "pacesetter time");
                 SetParTimes(r.race_);
             }},
        };
        for (Next(); tag_ != "/Pacesetter"; Next())
            Dispatch(fields);
    }

    // A number outside what the program can hold is a damaged file.
    static int32_t Checked(int32_t value, int32_t low, int32_t high, const char* what) {
        if (value < low || value > high) throw ReadError(std::string(what) + " out of range: " + std::to_string(value));
        return value;
    }

    char FirstChar(const char* what) {
        // An empty value has no first character to take, so it fails the read. The writer leaves
        // such elements out, as OneChar and ElementIfSet do for a character that is not set.
        if (value_.empty()) throw ReadError(std::string("empty ") + what);
        return value_[0];
    }

    void Comp() {
        static const Table<CompHandler> fields = {
            {"Bib", [](RaceReader& r, CompType& c) { c.Bib = r.value_; }},
            {"ID", [](RaceReader& r, CompType& c) { c.ID = r.value_; }},
            {"LastName", [](RaceReader& r, CompType& c) { c.LastName = r.value_; }},
            {"FirstName", [](RaceReader& r, CompType& c) { c.FirstName = r.value_; }},
            {"Initial", [](RaceReader& r, CompType& c) { c.Initial = r.FirstChar("Initial"); }},
            {"Address", [](RaceReader& r, CompType& c) { c.Address = r.value_; }},
            {"Zip", [](RaceReader& r, CompType& c) { c.Zip = r.value_; }},
            {"City", [](RaceReader& r, CompType& c) { c.City = r.value_; }},
            {"State", [](RaceReader& r, CompType& c) { c.State = r.value_; }},
            {"Country", [](RaceReader& r, CompType& c) { c.Country = r.value_; }},
            {"EMail", [](RaceReader& r, CompType& c) { c.EMail = r.value_; }},
            {"Birthdate", [](RaceReader& r, CompType& c) { c.Birthdate = r.int_; }},
            {"Age", [](RaceReader& r, CompType& c) { c.Age = r.int_; }},
            {"Sex", [](RaceReader& r, CompType& c) { c.Sex = r.FirstChar("Sex"); }},
            {"Snowboard", [](RaceReader& r, CompType& c) { c.Discipline = r.FirstChar("Snowboard"); }},
            {"Paid", [](RaceReader& r, CompType& c) { c.Paid = r.Checked(r.int_, 0, MaxPaid, "payment"); }},
            {"TeamName1", [](RaceReader& r, CompType& c) { c.TeamName[1] = r.value_; }},
            {"TeamName2", [](RaceReader& r, CompType& c) { c.TeamName[2] = r.value_; }},
            {"TeamName3", [](RaceReader& r, CompType& c) { c.TeamName[3] = r.value_; }},
            {"Misc1", [](RaceReader& r, CompType& c) { c.Misc[1] = r.value_; }},
            {"Misc2", [](RaceReader& r, CompType& c) { c.Misc[2] = r.value_; }},
            {"Misc3", [](RaceReader& r, CompType& c) { c.Misc[3] = r.value_; }},
            {"ChipID", [](RaceReader& r, CompType& c) { c.ChipIDs[1] = r.value_; }},
            {"ChipID2", [](RaceReader& r, CompType& c) { c.ChipIDs[2] = r.value_; }},
            {"ChipID3", [](RaceReader& r, CompType& c) { c.ChipIDs[3] = r.value_; }},
            {"ChipID4", [](RaceReader& r, CompType& c) { c.ChipIDs[4] = r.value_; }},
            {"LTID", [](RaceReader& r, CompType& c) { c.LTID = r.value_; }},
            {"LTSent", [](RaceReader& r, CompType& c) { c.LTSent = r.value_; }},
            {"LTRSent", [](RaceReader& r, CompType& c) { c.LTRSent = r.value_; }},
            {"ROCHC", [](RaceReader& r, CompType& c) { c.ROCHC = r.int_; }},
            {"Time", [](RaceReader& r, CompType& c) { r.Run(c); }},
        };
        if (race_.NumComps >= room_) {
            ++out_.Dropped;
            do
                Next();
            while (tag_ != "/Comp");
            return;
        }
        int index = race_.NumComps + 1;
        race_.Comps[index] = CompType{};
        race_.NumComps = index;
        CompType& c = race_.Comps[index];
        for (Next(); tag_ != "/Comp"; Next())
            Dispatch(fields, c);
    }

    // Each Result adds the next run of the current course. A negative or zero Result without a finish is the
    // form of a run still on course: it comes back on course with its start.
    void Run(CompType& c) {
        static const Table<CompHandler> fields = {
            {"StartTOD", [](RaceReader& r, CompType&) { r.start_ = r.int_; }},
            {"FinishTOD", [](RaceReader& r, CompType&) { r.finish_ = r.int_; }},
            {"Course", [](RaceReader& r, CompType&) { r.course_ = r.int_; }},
            {"ImportedLine",
             [](RaceReader& r, CompType&) {
                 if (!ParseImportedLineText(r.value_, r.importedLine_))
                     throw ReadError("imported line '" + r.value_ + "'");
             }},
            {"Result",
             [](RaceReader& r, CompType& comp) {
                 if (r.course_ == 1 || r.course_ == 2) r.SetRun(*AppendRun(r.race_, comp, r.course_, r.freeRun_));
             }},
        };
        start_ = 0;
        finish_ = 0;
        importedLine_ = 0;
        for (Next(); tag_ != "/Time"; Next())
            if (mode_ == 1) Dispatch(fields, c);
    }

    // Every time of day lies within one day; anything else is a damaged file, not a run to score.
    static void CheckTimeOfDay(int64_t ms) {
        if (ms < 0 || ms >= MsPerDay) throw ReadError("time of day out of range: " + std::to_string(ms));
    }

    void SetRun(RunType& run) {
        run.ImportedLine = importedLine_;
        if (value_ == "DNF" || value_ == "DSQ") {
            run.Status = value_ == "DNF" ? RunDNF : RunDSQ;
        } else if (start_ != 0 && finish_ != 0) {
            CheckTimeOfDay(start_);
            CheckTimeOfDay(finish_);
            run.Status = RunFinished;
            run.StartTOD = start_;
            run.FinishTOD = finish_;
        } else if (finish_ == 0 && int_ <= 0) {
            const int64_t start = start_ != 0 ? int64_t{start_} : -int64_t{int_};
            CheckTimeOfDay(start);
            run.Status = RunOnCourse;
            run.StartTOD = static_cast<int32_t>(start);
        } else {
            CheckTimeOfDay(int64_t{int_} + 1);
            run.Status = RunFinished;
            run.StartTOD = 1;
            run.FinishTOD = int_ + 1;
        }
    }

    void Lines(const char* end, bool& has, std::vector<std::string>& lines) {
        // The flag is set at the opening tag, so an empty block still counts as present. Clearing
        // the list makes a repeated block replace the earlier one instead of adding to it.
        if (mode_ == 1) {
            has = true;
            lines.clear();
        }
        for (Next(); tag_ != end; Next())
            if (mode_ == 1 && tag_ == "L") lines.push_back(value_);
    }

    DataFileReader& file_;
    int mode_;
    int room_;
    RaceFileContents& out_;
    RaceType& race_;
    int keyPos_ = 1;
    int course_ = 1;
    int32_t start_ = 0, finish_ = 0; // of the run being read
    uint64_t importedLine_ = 0;
    int freeRun_ = 1; // the scratch race fills its run pool from the bottom
    std::string tag_, value_;
    int32_t int_ = 0;
};

// Reads the file into the contents; the race in memory is not touched.
// A whole race starts from the header page in memory: what the file does not hold stays as it is.
bool ReadRaceFile(DataFileReader& file, const RaceHeaderPageType& startPage, int mode, int room,
                  RaceFileContents& out) {
    EmptyRace(out.Scratch);
    out.Scratch.HeaderPage = startPage;
    ClearTimingLogPages(out.Scratch.TimingLogPages);
    ClearRawTimerData(out.Scratch.RawTimerData);
    try {
        RaceReader(file, mode, room, out).Read();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The file's identity: ask before the installation's ski area or system number follow the file.
void CheckIdentity(const RaceFileContents& in) {
    // Saying No to either question does not stop the load; it just leaves that setting of the
    // installation as it is. The question is put only when the numbers differ, as the && tests
    // that first.
    int32_t number = StrToIntSafe(in.SkiAreaNumber);
    if (number != SkiArea.Number &&
        ConfirmYesNo("Ski Area of the file is different!\r\rCurrently : " + CurrentSkiAreaChoiceText() + "\r" +
                     "File : " + in.SkiAreaName + " (" + in.SkiAreaNumber + ")" + "\r\r" +
                     "Change the current Ski Area information to match the file?")) {
        SkiArea.Name = in.SkiAreaName;
        SkiArea.Number = number;
    }
    // Only a number the system-number choice offers can be taken over.
    std::string system = TrimBlanks(in.SystemNumber);
    // One digit from 1 to 9 is accepted; "0", "12" and an empty text are not, and for those no
    // question is asked.
    bool offered = system.size() == 1 && system[0] >= '1' && system[0] <= '9';
    if (offered && system != SkiArea.SystemNumberText &&
        ConfirmYesNo("System number file is different!\r\rChange the current System number to match the file?"))
        SkiArea.SystemNumberText = system;
}

void CommitWholeRace(RaceType& race, RaceFileContents& in, const std::string& fileName) {
    if (in.HasIdentity) CheckIdentity(in);
    // The log lines are paged as the log pages them; a file without a log or raw data keeps the race's.
    if (in.HasTimingLog)
        for (const std::string& line : in.LogLines)
            AddToLogPages(in.Scratch.TimingLogPages, line);
    else
        in.Scratch.TimingLogPages = race.TimingLogPages;
    if (!in.HasRawData) in.Scratch.RawTimerData = race.RawTimerData;
    using std::swap;
    swap(race, in.Scratch);
    // The status follows the sent-races list, not the file.
    if (in.HasStatus) {
        int row = RowForFile(RaceFileName(race));
        int status = row > 0 ? StatusForRow(row) : -1;
        if (status >= 0) race.HeaderPage.Status = status;
    }
    filesOfThisRace = {FileKey(fileName)};
    keptOtherRace.clear();
}

// The series name being used is remembered for the next races, once it has been typed in full.
void RememberSeriesName(const RaceType& race) {
    const std::string& name = race.HeaderPage.SeriesName;
    if (SeriesNameList.SeriesNameFocused || name.empty()) return;
    for (const std::string& known : SeriesNameList.SeriesNames)
        if (known == name) return;
    SeriesNameList.SeriesNames.push_back(name);
}

// Ask: every save asks again. AskOnce: a file the operator kept is not asked about again.
enum class KeptRaceQuestion { Ask, AskOnce };

// A file of the name that this race never read or wrote holds another race: the operator decides.
bool MayWrite(const fs::path& target, KeptRaceQuestion question) {
    std::error_code error;
    // A file that does not exist, or that this race has read or written, needs no question. The
    // name alone proves nothing, as MakeFileNameSafe can give two descriptions the same one.
    const std::string key = FileKey(target);
    if (!fs::exists(target, error) || filesOfThisRace.count(key)) return true;
    // Keeps the autosave from putting the same question again and again. A save by the operator
    // uses Ask and does not stop here.
    if (question == KeptRaceQuestion::AskOnce && key == keptOtherRace) return false;
    if (ConfirmYesNo("A race file of this name already holds another race:\r\r" + target.filename().string() +
                     "\r\rReplace that race with the race on screen?\r\r(No keeps the file; the race on screen is "
                     "not saved until its Race Description or Race Date is changed.)")) {
        keptOtherRace.clear();
        return true;
    }
    // One file is remembered at a time, so declining for a second name means the first would be
    // asked about again.
    keptOtherRace = key;
    return false;
}

// The competitors read go after those already there.
void CommitCompetitors(RaceType& race, RaceFileContents& in) {
    // LoadRaceFrom limited the read to the free places, so the index stays within MaxComps: 1,498
    // present and 2 read fill slots 1,499 and 1,500. NumComps is raised after the loop because
    // each target index is counted from its old value.
    for (int i = 1; i <= in.Scratch.NumComps; ++i)
        race.Comps[race.NumComps + i] = std::move(in.Scratch.Comps[i]);
    race.NumComps += in.Scratch.NumComps;
}

bool LoadRaceFrom(RaceType& race, DataFileReader& file, const std::string& fileName, int mode) {
    RaceFileContents contents;
    const int room = mode == 1 ? MaxComps : MaxComps - race.NumComps;
    if ((mode != 1 && mode != 2) || !ReadRaceFile(file, race.HeaderPage, mode, room, contents)) {
        ShowError("Unable to Read Race File\r\r" + fileName);
        return false;
    }
    if (mode == 1)
        CommitWholeRace(race, contents, fileName);
    else
        CommitCompetitors(race, contents);
    if (contents.Dropped > 0)
        ShowWarning(std::to_string(contents.Dropped) + " " + Plural("competitor", contents.Dropped) +
                    " of the file not read: a race holds at most " + std::to_string(MaxComps) + " competitors.");
    RaceLoadedTime = SystemClock().MonotonicMs();
    return true;
}

} // namespace

// Works byte by byte with plain ASCII ranges, independent of the locale; an accented letter
// becomes one underscore for each of its bytes. Different texts can meet in one name: "Cup 1" and
// "Cup-1" both give "Cup_1".
std::string MakeFileNameSafe(const std::string& S) {
    std::string safe = S;
    for (char& c : safe) {
        bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!keep) c = '_';
    }
    return safe;
}

// Ski area 42, system 1, the date 20240307 and "Spring Cup" give "VLM 042 03_07_2024
// Spring_Cup.race". System 2 puts its number straight after the area, "VLM 0422", so two systems
// at one ski area do not write to the same name.
std::string RaceFileNameFor(const std::string& Description, int RaceDate) {
    int32_t system = SystemNumber();
    std::string date = IntToStrZero(RaceDate / 100 % 100, 2) + "_" + IntToStrZero(RaceDate % 100, 2) + "_" +
                       IntToStrZero(RaceDate / 10000, 4);
    return "VLM " + IntToStrZero(SkiArea.Number, 3) + (system == 1 ? "" : std::to_string(system)) + " " + date + " " +
           MakeFileNameSafe(Description) + ".race";
}

std::string RaceFileName(const RaceType& race) {
    return RaceFileNameFor(race.HeaderPage.RaceDescription, race.HeaderPage.RaceDate);
}

bool RaceFileOfDescriptionExists(const std::string& Description, int32_t RaceDate) {
    if (DataPath.empty()) return false;
    std::error_code error;
    return fs::exists(DataFile(RaceFileNameFor(Description, RaceDate)), error);
}

bool RaceIsEmpty(const RaceType& race) {
    const RaceHeaderPageType& page = race.HeaderPage;
    return race.NumComps == 0 && page.Weather.empty() && page.RaceComments.empty() && page.Status == 0 &&
           page.HighSchool == 0;
}

// Makes the same bytes a save would, in a buffer of its own, without touching the disk or the list
// of this race's files.
std::string RaceFileBytes(RaceType& race) {
    DataFileWriter file;
    RaceWriter(file, race).Write();
    return file.TakeBytes();
}

// Afterwards each race file already on disk counts as another race's, and MayWrite asks before
// replacing it, until a load or a save enters its name again.
void ForgetRaceFiles() {
    filesOfThisRace.clear();
    keptOtherRace.clear();
}

namespace {

RaceSaveOutcome SaveRaceAsked(RaceType& race, const std::string& Folder, KeptRaceQuestion question) {
    TimeSaved = SystemClock().MonotonicMs();
    if (RaceIsEmpty(race)) return RaceSaveOutcome::Saved;
    RememberSeriesName(race);
    std::string name = RaceFileName(race);
    fs::path target = fs::path(NativeFolder(Folder)) / name;
    bool saved = false;
    const bool mayWrite = MayWrite(target, question);
    if (mayWrite) {
        try {
            // One buffer serves every save: the file is megabytes, written every minute.
            static DataFileWriter file;
            file.Clear();
            // The file goes to the disk while it is being made; an unchanged one is not written.
            DataFileUpdate update(target);
            file.StreamTo(&update);
            RaceWriter(file, race).Write();
            file.StreamTo(nullptr);
            update.Commit(file.Bytes());
            filesOfThisRace.insert(FileKey(target));
            saved = true;
        } catch (const std::exception&) {
            ShowError("Unable to Save Race File");
        }
    }
    UpdateRecentFiles(Defaults.RecentRace, name);
    // Only a race that is on disk is offered for upload.
    if (saved && race.NumComps >= 1) AddCurrentRace(race);
    SaveDefaults();
    if (saved) return RaceSaveOutcome::Saved;
    return mayWrite ? RaceSaveOutcome::Failed : RaceSaveOutcome::KeptOtherRace;
}

} // namespace

RaceSaveOutcome SaveRaceOutcome(RaceType& race, const std::string& Folder) {
    return SaveRaceAsked(race, Folder, KeptRaceQuestion::Ask);
}

// The result is false both for a failed write and for a kept file; callers that must tell them
// apart need SaveRaceOutcome.
bool AutosaveRace(RaceType& race, const std::string& Folder) {
    return SaveRaceAsked(race, Folder, KeptRaceQuestion::AskOnce) == RaceSaveOutcome::Saved;
}

bool SaveRace(RaceType& race, const std::string& Folder) {
    return SaveRaceOutcome(race, Folder) == RaceSaveOutcome::Saved;
}

bool LoadRace(RaceType& race, const std::string& FileName, int Mode) {
    std::error_code error;
    // A missing file gives false without a message, unlike a file that exists but cannot be read.
    if (!fs::exists(FileName, error)) return false;
    // The optional lets the reader outlive the try block, so that block covers just the reading
    // from disk and not the load that follows.
    std::optional<DataFileReader> file;
    try {
        file.emplace(DataFileReader::FromFile(FileName));
    } catch (const std::exception&) {
        ShowError("Unable to Read Race File\r\r" + FileName);
        return false;
    }
    return LoadRaceFrom(race, *file, FileName, Mode);
}

bool RaceFileReads(const std::string& Bytes, int Mode) {
    if (Mode != 1 && Mode != 2) return false;
    RaceFileContents contents;
    DataFileReader file(Bytes);
    return ReadRaceFile(file, RaceHeaderPageType{}, Mode, MaxComps, contents);
}

// FileName is not opened. It appears in the error message, and in mode 1 it is entered as this
// race's file, so a later save to that name goes ahead without a question.
bool LoadRaceBytes(RaceType& race, const std::string& Bytes, const std::string& FileName, int Mode) {
    DataFileReader file(Bytes);
    return LoadRaceFrom(race, file, FileName, Mode);
}
