/*
 * Turns competitors into delimited lines and saves them under a name the operator picks.
 * SaveExportFile gets the name and passes the text of ExportFileText to the atomic write; that
 * text and the preview take their lines from the same two functions, ExportHeaderLine and
 * ExportCompLine. A competitor line is built in a fixed order: chosen fields, result groups,
 * combined times. The header walks the same options in the same order, so a change to one order
 * has to be made in the other.
 */
#include "core/exchange/ExportFile.h"

#include "core/exchange/DelimitedText.h"
#include "core/files/AtomicFile.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <filesystem>
#include <system_error>

// The position in this table is the field number used by ExportOptions::Fields, the header loop
// and the switch in AppendField. Moving an entry without its case puts values under the wrong
// caption.
const std::array<ExportFieldName, ExportFieldCount> ExportFields = {{
    {"Bib", "Bib"},
    {"Velmora ID", "Velmora ID"},
    {"Last Name", "Last Name"},
    {"First Name", "First Name"},
    {"Initial", "Initial"},
    {"Address", "Address"},
    {"City", "City"},
    {"State", "State"},
    {"Zip", "Zip"},
    {"Country", "Country"},
    {"Birthdate (mm/dd/yyyy)", "Birthdate"},
    {"Race Age", "Race Age"},
    {"Sex (M/F)", "Sex"},
    {"Discipline Abbrev.", "Discipline"},
    {"Seies/League Team", "Series/League Team"},
    {"Ski Club Team", "Ski Club Team"},
    {"Ski Resort Team", "Ski Resort Team"},
    {"EMail", "EMail"},
    {"VLM Points", "VLM Points"},
    {"Miscellaneous 1", "Miscellaneous 1"},
    {"Miscellaneous 2", "Miscellaneous 2"},
    {"Miscellaneous 3", "Miscellaneous 3"},
    {"High School Points  (create High School Team report first)", "High School Points"},
    {"Age Group", "Age Group"},
}};

const std::array<ExportFieldName, ExportResultItemCount> ExportResultItems = {{
    {"Course", "Course"},
    {"Result  (m:ss.hh/DNF...)", "Result"},
    {"Handicap", "Handicap"},
    {"Medal  (D/G/S/B/-)", "Medal"},
}};

// Indexed by ExportResultsMode, so entry 0 belongs to ResultsNone and entry 4 to ResultsAll.
const std::array<const char*, 5> ExportResultsModes = {"None", "Best Only", "Best from Each Course",
                                                       "First 2 Single Course", "All (all crs 1 then all crs 2)"};

namespace {

// Marks a group without a handicap. A handicap of 0 is a real value and is still written.
constexpr int32_t NoGroupHandicap = -1;

// A line being built: values joined by the separator.
class ExportLine {
public:
    explicit ExportLine(const ExportOptions& options)
        : options_(options), separator_(options.Tab ? TabSeparator : CommaSeparator) {}

    // A number, a bib or a time: never quoted by choice, but still quoted when it holds the separator.
    void Plain(const std::string& value) { Append(DelimitedValue(value, separator_, false)); }
    // A text of the program's own (course names, results, medals).
    void Text(const std::string& value) { Append(DelimitedValue(value, separator_, options_.TextQuoted)); }
    // A text the operator or an import file gave.
    void Typed(const std::string& value) { Text(FormulaSafeText(value)); }
    const std::string& str() const { return line_; }

private:
    void Append(const std::string& value) {
        // The flag, not an empty line_, tells the first value apart: an empty bib followed by an
        // unquoted Smith must give ",Smith". Testing line_ for emptiness would drop that separator
        // and shift the later columns.
        if (!first_) line_ += separator_;
        first_ = false;
        line_ += value;
    }

    const ExportOptions& options_;
    char separator_;
    bool first_ = true;
    std::string line_;
};

std::string CharText(char c) {
    return c == 0 ? std::string() : std::string(1, c);
}

// mm/dd/yy from yyyymmdd; empty for none.
std::string BirthdateText(int32_t date) {
    if (date == 0) return "";
    const std::string digits = std::to_string(date);
    // A date that does not have eight digits is written as it stands, since the cuts below need
    // all eight. 20050317 gives "03", "17" and "05", so "03/17/05".
    if (digits.size() != 8) return digits;
    return digits.substr(4, 2) + "/" + digits.substr(6, 2) + "/" + digits.substr(2, 2);
}

// A time in minutes, or in seconds only; as wide as it needs, so a long time is never cut.
std::string TimeText(int32_t ms, bool secondsOnly) {
    if (secondsOnly) return FormatSecondsHundredths(ms, 0);
    return TrimBlanks(FormatTime(ms, 12, 2));
}

std::string RunText(RaceType& race, CompType& comp, int n, int course, bool secondsOnly) {
    switch (RunStatus(race, comp, n, course)) {
    case RunDNF:
        return "DNF";
    case RunDSQ:
        return "DSQ";
    case RunFinished:
        return TimeText(RunTime(race, comp, n, course), secondsOnly);
    default:
        return "";
    }
}

void AppendField(ExportLine& line, RaceType& race, CompType& comp, int field) {
    switch (field) {
    case 0:
        // The bib is written without forced quotes but still gets the apostrophe: a bib "-5"
        // becomes "'-5".
        return line.Plain(FormulaSafeText(TrimBlanks(comp.Bib)));
    case 1:
        return line.Typed(TrimBlanks(comp.ID));
    case 2:
        return line.Typed(comp.LastName);
    case 3:
        return line.Typed(comp.FirstName);
    case 4:
        return line.Typed(CharText(comp.Initial));
    case 5:
        return line.Typed(comp.Address);
    case 6:
        return line.Typed(comp.City);
    case 7:
        return line.Typed(comp.State);
    case 8:
        return line.Typed(comp.Zip);
    case 9:
        return line.Typed(comp.Country);
    case 10:
        return line.Text(BirthdateText(comp.Birthdate));
    case 11:
        return line.Plain(std::to_string(comp.Age));
    case 12:
        return line.Typed(CharText(comp.Sex));
    case 13:
        return line.Typed(CharText(comp.Discipline));
    case 14:
        // The team captions do not follow the TeamName indices: fields 14, 15 and 16 read entries
        // 1, 3 and 2. SetField in the fixed-column import uses the same pairing.
        return line.Typed(comp.TeamName[1]);
    case 15:
        return line.Typed(comp.TeamName[3]);
    case 16:
        return line.Typed(comp.TeamName[2]);
    case 17:
        return line.Typed(comp.EMail);
    case 18:
        return line.Plain(FormatScaled(CompPoints(race, comp), 0, 2));
    case 19:
        return line.Typed(comp.Misc[1]);
    case 20:
        return line.Typed(comp.Misc[2]);
    case 21:
        return line.Typed(comp.Misc[3]);
    case 22:
        return line.Plain(FormatScaled(comp.TeamPoints / 100, 0, 1));
    default:
        return line.Text(AgeGroupText(comp));
    }
}

// Builds the line of one competitor. Build appends to line_ and never clears it, so an object
// serves for a single call.
class ExportCompBuilder {
public:
    ExportCompBuilder(RaceType& race, const ExportOptions& options, CompType& comp)
        : race_(race), options_(options), comp_(comp), line_(options) {}

    std::string Build() {
        for (int f = 0; f < ExportFieldCount; ++f)
            if (options_.Fields[static_cast<std::size_t>(f)]) AppendField(line_, race_, comp_, f);
        ResultGroups();
        if (options_.CombinedDualCrs) Combined(CombinedBestEachCourse(race_, comp_));
        if (options_.CombinedSingleCrs) Combined(CombinedSingleCourse(race_, comp_));
        return line_.str();
    }

private:
    // ExportResultGroup: course 0 = none, handicap -1 = none, medal '' = none.
    void Group(int course, const std::string& result, int32_t handicap, const std::string& medal) {
        const std::string courseName = course == 1   ? options_.Course1Name
                                       : course == 2 ? options_.Course2Name
                                                     : std::string();
        // An item is left out only when ResultItems says so, never because it is empty, so each
        // group within a file has the same number of fields.
        if (options_.ResultItems[0]) line_.Text(courseName);
        if (options_.ResultItems[1]) line_.Text(result);
        if (options_.ResultItems[2]) line_.Plain(handicap == NoGroupHandicap ? "" : FormatScaled(handicap, 0, 2));
        if (options_.ResultItems[3]) line_.Text(medal);
    }
    void EmptyGroup() { Group(0, "", NoGroupHandicap, ""); }
    std::string Medal(int n, int course) { return TrimBlanks(CharText(RunMedalLetter(race_, comp_, n, course))); }

    // Run N on the course: with its handicap and medal when it finished.
    void RunGroup(int n, int course) {
        const std::string result = RunText(race_, comp_, n, course, options_.SecondsOnly);
        if (RunStatus(race_, comp_, n, course) == RunFinished)
            Group(course, result, RunHandicap(race_, comp_, n, course), Medal(n, course));
        else
            Group(course, result, NoGroupHandicap, "");
    }

    void BestOnly() {
        int course = 0;
        int32_t time = 0, handicap = 0;
        char medal = 0;
        BestRun(race_, comp_, course, time, handicap, medal);
        // A time of 0 is taken as no best run. The line then falls back to run 1 of the first
        // course that has runs: a competitor whose only run is a DNF on course 2 gets that
        // course's name and "DNF".
        if (time != 0)
            return Group(course, TimeText(time, options_.SecondsOnly), handicap, TrimBlanks(CharText(medal)));
        for (int c = 1; c <= 2; ++c)
            if (CountRuns(race_, comp_, c) > 0)
                return Group(c, RunText(race_, comp_, 1, c, options_.SecondsOnly), NoGroupHandicap, "");
        EmptyGroup();
    }

    // Writes exactly one group, an empty one when the course has no runs, so that the group of
    // course 2 keeps its columns when course 1 has nothing to show.
    void BestOfCourse(int course) {
        const int runs = CountRuns(race_, comp_, course);
        const int32_t best = BestTimeOnCourse(race_, comp_, course);
        int chosen = 0;
        if (best == NoTime) {
            chosen = runs > 0 ? 1 : 0;
        } else {
            // The loop stops at the first match, so of equal times the earlier run wins: with
            // 31000, 30500 and 30500 run 2 is chosen.
            for (int n = 1; n <= runs && chosen == 0; ++n)
                if (RunTime(race_, comp_, n, course) == best) chosen = n;
        }
        if (chosen == 0) return EmptyGroup();
        if (RunStatus(race_, comp_, chosen, course) == RunFinished) return RunGroup(chosen, course);
        Group(course, RunText(race_, comp_, 1, course, options_.SecondsOnly), NoGroupHandicap, "");
    }

    void ResultGroups() {
        switch (options_.Results) {
        case ResultsBestOnly:
            return BestOnly();
        case ResultsBestEachCourse:
            BestOfCourse(1);
            return BestOfCourse(2);
        case ResultsFirst2Single:
            // Two groups come out even with fewer runs on course 1: after a single run the second
            // group is empty.
            for (int n = 1; n <= 2; ++n) {
                if (CountRuns(race_, comp_, 1) >= n)
                    RunGroup(n, 1);
                else
                    EmptyGroup();
            }
            return;
        case ResultsAll:
            for (int course = 1; course <= 2; ++course) {
                const int runs = CountRuns(race_, comp_, course);
                for (int n = 1; n <= runs; ++n)
                    RunGroup(n, course);
            }
            return;
        default:
            return;
        }
    }

    // Combined times use the minutes form even with SecondsOnly set. NoTime still writes an empty
    // field, so a second combined time stays in its column.
    void Combined(int32_t time) { line_.Plain(time == NoTime ? "" : TimeText(time, false)); }

    RaceType& race_;
    const ExportOptions& options_;
    CompType& comp_;
    ExportLine line_;
};

// The number of groups the header captions. For the best-only, each-course and first-two modes it
// equals the number that ResultGroups writes on each line.
int DeclaredGroups(int mode) {
    switch (mode) {
    case ResultsBestOnly:
        return 1;
    case ResultsBestEachCourse:
    case ResultsFirst2Single:
    case ResultsAll:
        return 2;
    default:
        return 0;
    }
}

// Only the name is put into upper case, so the ending must be passed in upper case.
bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() && UpperCase(name.substr(name.size() - ending.size())) == ending;
}

} // namespace

// Apostrophes in front are skipped before the test, so "'=A1" counts as formula-like and goes out
// as "''=A1"; an import that takes one off gets "'=A1" back. A text that is empty or holds only
// apostrophes is not formula-like.
bool FormulaLike(std::string_view value) {
    std::size_t first = 0;
    while (first < value.size() && value[first] == '\'')
        ++first;
    return first < value.size() && std::string_view("=+-@").find(value[first]) != std::string_view::npos;
}

std::string FormulaSafeText(const std::string& value) {
    return FormulaLike(value) ? "'" + value : value;
}

// Captions are joined as they stand, without DelimitedValue, which works because none of them
// holds a comma, tab or quote. A new caption with one of these would need quoting.
std::string ExportHeaderLine(const ExportOptions& options) {
    const std::string separator(1, options.Tab ? TabSeparator : CommaSeparator);
    std::string line;
    bool first = true;
    auto add = [&](const std::string& caption) {
        if (!first) line += separator;
        first = false;
        line += caption;
    };
    for (int f = 0; f < ExportFieldCount; ++f)
        if (options.Fields[static_cast<std::size_t>(f)]) add(ExportFields[static_cast<std::size_t>(f)].Header);
    for (int g = 0; g < DeclaredGroups(options.Results); ++g)
        for (int k = 0; k < ExportResultItemCount; ++k)
            if (options.ResultItems[static_cast<std::size_t>(k)])
                add(ExportResultItems[static_cast<std::size_t>(k)].Header);
    if (options.CombinedDualCrs) add("Combined");
    if (options.CombinedSingleCrs) add("Combined");
    return line;
}

std::string ExportCompLine(RaceType& race, const ExportOptions& options, int Index) {
    return ExportCompBuilder(race, options, race.Comps[Index]).Build();
}

std::string ExportFileText(RaceType& race, const ExportOptions& options, int Start, int Fini) {
    std::string text;
    if (options.HeaderLine) text += ExportHeaderLine(options) + "\r\n";
    for (int i = Start; i <= Fini; ++i)
        text += ExportCompLine(race, options, i) + "\r\n";
    return text;
}

std::string ExportPreviewText(RaceType& race, const ExportOptions& options, int Start, int Fini, int MaxLines) {
    std::string text;
    int lines = 0;
    // The header counts towards MaxLines: with 10 lines and a header, at most 9 competitors
    // follow.
    if (options.HeaderLine && lines < MaxLines) {
        text += ExportHeaderLine(options) + "\r\n";
        ++lines;
    }
    for (int i = Start; i <= Fini && lines < MaxLines; ++i, ++lines)
        text += ExportCompLine(race, options, i) + "\r\n";
    return text;
}

// The ending is added, not exchanged: "race.csv" saved as type 2 becomes "race.csv.txt", while
// "race.CSV" as type 1 stays as it is.
std::string ExportFileName(const std::string& name, int FilterIndex) {
    if (FilterIndex == 1 && !EndsWithNoCase(name, ".CSV")) return name + ".csv";
    if (FilterIndex == 2 && !EndsWithNoCase(name, ".TXT")) return name + ".txt";
    return name;
}

std::string ExportNumberText(int Count) {
    return std::to_string(Count) + Plural(" Competitor", Count) + " to Export";
}

std::string ExportCaption(int Count) {
    return "Export " + std::to_string(Count) + Plural(" Competitor", Count);
}

ExportOutcome SaveExportFile(RaceType& race, const ExportOptions& options, int Start, int Fini,
                             const std::string& Folder) {
    FileChoice choice;
    choice.Title = "Export to . . .";
    choice.Folder = Folder;
    choice.Filter = ExportFilter;
    std::string name;
    int filterIndex = 1;
    if (!Prompt().SaveFileNameAndType(choice, name, filterIndex) || name.empty()) return ExportOutcome::NotWritten;
    // Completed before the existence test, so that the overwrite question concerns the file that
    // will be written: "race" of type 1 is looked up as "race.csv".
    name = ExportFileName(name, filterIndex);
    std::error_code error;
    // The error_code form does not throw. When the lookup itself fails, exists gives false, no
    // question is asked, and a path that cannot be used shows up in the write below.
    if (std::filesystem::exists(name, error) &&
        !ConfirmYesNo(name + " already exists" + "\r\r" + "Do you want to overwrite this file ?"))
        return ExportOutcome::NotWritten;
    // The text is built inside the try as well, so an exception while formatting a competitor is
    // reported like a failed write, and WriteFileAtomic is then not entered.
    try {
        WriteFileAtomic(name, ExportFileText(race, options, Start, Fini));
    } catch (const std::exception&) {
        ShowError(ExportFileError + name);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}
