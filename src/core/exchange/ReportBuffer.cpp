/*
 * Builds race reports as a list of text lines broken into pages, then turns that list into print
 * pages, print jobs, or a plain or rich text file. A report starts with Clear, then ReportHeader
 * writes the title block, the body goes through AddLine and the heading methods, and FinishReport
 * closes the last page. AddLine counts lines and, on a full page, writes the footer and repeats
 * the title block, so callers do not handle page breaks. Each footer ends in a PageMarker line,
 * which is how the printing and file functions find the pages again.
 */
#include "core/exchange/ReportBuffer.h"

#include "core/exchange/ReportLines.h"
#include "core/exchange/ResultsReports.h"
#include "core/files/Defaults.h"
#include "core/files/SkiArea.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"

#include <filesystem>
#include <fstream>

// Recognised by comparing the whole line, so it must reach the output functions unchanged, without
// padding or trimming. It is 35 + 10 + 35 = 80 characters long.
const std::string PageMarker = std::string(35, '~') + " NEW PAGE " + std::string(35, '~');
ReportAddressesType ReportAddresses;
ReportBuffer PreviewReport;

const std::string ReportSaveTitle = "Save as . . .";
const std::string ReportSaveFilter = "Text files (*.txt)|*.txt|Word file (*.doc)|*.doc";

namespace {

const std::string Rule80(80, '_');

// The high-school league choice of the race header page.
const std::string& HighSchoolComboText(int item) {
    // Static, because the function returns a reference and an item outside the list must still
    // refer to a living string.
    static const std::string none;
    const std::vector<std::string>& items = HighSchoolChoices;
    return item >= 0 && item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(item)] : none;
}

// The ski-area window's choice as it shows it: 'Alpine Test Area (37)'.
std::string SkiAreaText() {
    if (SkiArea.Name.empty() && SkiArea.Number == 0) return "";
    return SkiArea.Name + " (" + std::to_string(SkiArea.Number) + ")";
}

// Kinds whose title block ends with a column line of its own and a rule; 2 and 4 use ColumnHeader.
struct ColumnLines {
    int Kind;
    std::vector<std::string> Lines;
    int RuleLength;
};

// A kind missing here gets no column line from this table. Kinds 3, 5 and 11 have theirs in
// ColumnHeader, and kind 6 builds its own in ReportHeader.
const std::vector<ColumnLines>& FixedColumnLines() {
    static const std::vector<ColumnLines> table = {
        {1, {"Bib       Name           Age Sex  Disc.     Course Run    Time    H/C medal  best"}, 81},
        {7, {"Bib     Name              Hometown            Age  Sex Discipline Famly/Friends Team"}, 84},
        {8, {"Bib      Name                Hometown           Age   Num Runs    Paid     Total"}, 80},
        {9, {std::string(66, ' ') + "Paid     Total"}, 80},
        {10,
         {std::string(40, ' ') + "--------- Best ----------        Improvement",
          "Bib     Name            Hometown        Time  Course   H/C  Medal          Neeeded"},
         84},
        {13, {"    Bib   Name            Hometown        Age Sex      1st Run     Club Team"}, 84},
        {14, {"Bib    Name         Hometown       Qualifying Group  HC     Result   Adjusted Time"}, 82},
    };
    return table;
}

// teamNum matters for kind 4 alone, where a value other than 1 or 2 gives the ski club title. An
// unknown kind gives an empty title.
std::string ReportTitle(const RaceType& race, int kind, int teamNum, const ReportBuffer& r) {
    switch (kind) {
    case 1:
        return "VELMORA RESULTS";
    case 2:
        return "VELMORA RESULTS - Best Result Only";
    case 3:
        return "VELMORA RESULTS - by Age Group";
    case 4:
        if (teamNum == 1) return "VELMORA RESULTS - Series/League Team Results";
        if (teamNum == 2) return "VELMORA RESULTS - Ski Resort Team Results";
        return "VELMORA RESULTS - Ski Club Team Results";
    case 5:
        return "VELMORA RESULTS - Combined Results from Dual";
    case 6:
        return "VELMORA TARGET TIMES - " + r.TargetTimesCourse;
    case 7:
    case 13:
        return "VELMORA START LIST";
    case 8:
        return "VELMORA RESULTS - Financial - Detailed";
    case 9:
        return "VELMORA RESULTS - Financial - Summary";
    case 10:
        return "VELMORA RESULTS - Improvement Needed";
    case 11:
        return "VELMORA RESULTS - Combined Results from Single Course";
    case 12:
        return "VELMORA RESULTS - " + HighSchoolComboText(race.HeaderPage.HighSchool) + " High School Team Scoring";
    case 14:
        return "VELMORA RACE OF CHAMPIONS RESULTS";
    default:
        return "";
    }
}

// Ten columns wide, to follow the 70 columns kept of a title and fill an 80 column line.
std::string PageNumberText(int page) {
    return PadLeft("Page " + std::to_string(page), 10);
}

// "  m-d-yy": month and day without leading zeros, the year in two digits.
std::string RaceDateText(int32_t date) {
    // The date is a number of the form yyyymmdd: 20240305 gives y = 24, m = 3 and d = 5, shown as
    // 3-5-24.
    int y = date / 10000 % 100, m = date / 100 % 100, d = date % 100;
    return "  " + std::to_string(m) + "-" + std::to_string(d) + "-" + IntToStrZero(y, 2);
}

std::string PacesetterLine(const RaceType& race, int course) {
    // The label is 17 characters long, so the line of the second course, which starts with 17
    // spaces, falls under the first.
    std::string s = course == 1 ? "   Pacesetters : " : Spaces(17);
    // A par time of 0 means the course has no pacesetter result; the line is still written, so the
    // title block keeps its height.
    if (race.Header.ParTime[course] == 0) return s;
    const PacesetterType& p = race.Header.Pacesetter[course];
    const std::string& courseName = course == 1 ? Defaults.Course1Name : Defaults.Course2Name;
    return s + PadRight(courseName, 7) + PadRight(p.Name, 15) +
           " Time:" + ReportTime(race.Header.PacesetterTime[course], 7) + "  H/C: " + FormatScaled(p.Handicap, 5, 2) +
           "   Par:" + ReportTime(race.Header.ParTime[course], 7);
}

void TeamRuleLines(ReportBuffer& r, int32_t size, int32_t atLeast, char atLeastSex) {
    r.AddLine(
        CenterText("Based on the " + std::to_string(size) + " competitors in each team with the best team points", 80));
    // An atLeast of 0 means the team has no such condition, and the second line is left out.
    if (atLeast > 0)
        r.AddLine(CenterText("Each team must include team points from at least " + std::to_string(atLeast) + " " +
                                 Plural(atLeastSex == 'F' ? "Female" : "Male", atLeast),
                             80));
}

const std::string& TeamNameOf(const RaceType& race, int index, int teamNum) {
    return race.Comps[index].TeamName[teamNum];
}

} // namespace

// Must come before ReportHeader, which relies on an empty list. With titleLines_ at 0, a page
// break before the header is complete repeats just the first line. TargetTimesCourse is not
// touched.
void ReportBuffer::Clear(int32_t RType) {
    Lines.clear();
    ReportType = RType;
    PageCount = 1;
    LineCount = 0;
    TeamCount = MinimumTeamSize = MinimumMales = MinimumFemales = PreviousTeamTotal = 0;
    FinancialTotal = FinancialSubTotal = FinancialSubCount = 0;
    titleLines_ = 0;
}

// The line that brings LineCount to ReportLinesPerPage is the last of its page. The footer and the
// new title follow at once, so LineCount afterwards already includes the repeated title lines.
void ReportBuffer::AddLine(const std::string& S) {
    Lines.push_back(S);
    if (++LineCount < ReportLinesPerPage) return;
    PageFooter();
    LineCount = 0;
    ++PageCount;
    AddLine(Lines.front().substr(0, 70) + PageNumberText(PageCount));
    // Only the lines the title block wrote: never a group heading or a competitor below it.
    for (int i = 1; i < titleLines_; ++i) {
        // A copy, since AddLine takes a reference and the list it would point into can move while
        // growing.
        std::string repeated = Lines[static_cast<std::size_t>(i)];
        AddLine(repeated);
    }
}

void ReportBuffer::AddBlankLines(int N) {
    // These count as page lines like others, so they can trigger a page break.
    for (int i = 0; i < N; ++i)
        AddLine("");
}

// Appends to Lines directly. Going through AddLine would count the footer as page content and
// could start another break from within this one.
void ReportBuffer::PageFooter() {
    const std::string stamp = FooterDateTime(SystemClock().TodayDate(), SystemClock().TimeOfDayMs());
    Lines.push_back("");
    Lines.push_back(std::string(85, '_'));
    Lines.push_back("");
    // 60 and 25 columns, together as wide as the rule of 85 above.
    Lines.push_back(PadRight("Official results and ranking at " + ReportAddresses.ResultsSite, 60) +
                    PadLeft(stamp, 25));
    Lines.push_back("Live results at " + ReportAddresses.LiveResults);
    Lines.push_back(PageMarker);
}

void ReportBuffer::ReportHeader(const RaceType& race, int Start, int Fini, int TeamNum) {
    const std::string centred = CenterText(ReportTitle(race, ReportType, TeamNum, *this), 80);
    // Target times, kind 6, carry no page number on their first title line, so the title may use
    // all 80 columns.
    AddLine(ReportType == 6 ? centred.substr(0, 80) : centred.substr(0, 70) + PageNumberText(PageCount));
    if (ReportType == 4 && TeamNum == 1)
        TeamRuleLines(*this, Defaults.NumInFamilyFriendsTeam, Defaults.AtLeastNumInFamilyFriendsTeam,
                      Defaults.AtLeastSexInFamilyFriendsTeam);
    else if (ReportType == 4 && TeamNum == 2)
        TeamRuleLines(*this, Defaults.NumInResortTeam, Defaults.AtLeastNumInResortTeam,
                      Defaults.AtLeastSexInResortTeam);
    AddLine("");
    AddLine(CenterText(SkiAreaText(), 80));
    AddLine(CenterText(race.HeaderPage.RaceDescription + RaceDateText(race.HeaderPage.RaceDate), 80));
    std::string weather = race.HeaderPage.Weather;
    if (ReportType == 12) {
        // The high-school report adds the number of starters to the weather line, unless nobody
        // has a run yet.
        int starters = CountCompsWithRuns(race);
        if (starters > 0) weather += "  " + std::to_string(starters) + " Starters";
    }
    AddLine(CenterText(weather, 80));
    if (ReportType != 6) AddLine("");
    AddLine(PacesetterLine(race, 1));
    AddLine(PacesetterLine(race, 2));
    AddLine("");

    // For kind 4 this writes just a rule, because TeamHeader puts the column line above each team.
    if (ReportType == 2 || ReportType == 4) {
        ColumnHeader();
    } else if (ReportType == 6) {
        // Six more columns when both courses are shown, moving both heading lines to the right
        // together.
        const std::string x = TargetTimesBothCourses ? Spaces(6) : "";
        AddLine("     " + x + "  PLATINUM PLATINUM     GOLD   GOLD     SILVER  SILVER    BRONZE  BRONZE");
        AddLine(" AGE " + x + "      MALE  FEMALE      MALE  FEMALE      MALE  FEMALE      MALE  FEMALE");
        AddLine(std::string(83, '_'));
    } else {
        for (const ColumnLines& c : FixedColumnLines()) {
            if (c.Kind != ReportType) continue;
            for (const std::string& line : c.Lines)
                AddLine(line);
            AddLine(std::string(static_cast<std::size_t>(c.RuleLength), '_'));
        }
    }
    // Takes everything written so far as the title block, so ReportHeader has to be the first
    // output after Clear. Group headings come below this point and are not repeated on later
    // pages.
    titleLines_ = static_cast<int>(Lines.size());

    // The first group of a non-empty block always gets its heading, however few competitors it holds.
    if (Fini < Start) return;
    if (ReportType == 3) {
        AgeGroupHeader(race, *this, AgeGroup(race.Comps[Start]));
    } else if (ReportType == 4) {
        const CompType& c = race.Comps[Start];
        TeamHeader(TeamNameOf(race, Start, TeamNum), c.TeamTotal, c.TeamPlace, c.TeamTied);
    }
}

// The rule is written for all kinds, the column line for all but 4. Kind 2 takes the default.
void ReportBuffer::ColumnHeader() {
    switch (ReportType) {
    case 3:
        AddLine("Bib       Name                              Age Sex   Div     Time    H/C Medal");
        break;
    case 5:
    case 11:
        AddLine("Bib       Name                   Age  Sex  Result1 Result2 Combined   H/C  Medal");
        break;
    case 4:
        break;
    default:
        AddLine("Bib       Name               Team          Age  Sex Dis/Div  Time    H/C Medal");
    }
    AddLine(Rule80);
}

void ReportBuffer::TeamHeader(const std::string& TeamName, int32_t TeamTotal, int32_t TeamPlace, bool TeamTied) {
    ++TeamCount;
    // Kept as the total of the team most recently headed, also for a team without finishers.
    PreviousTeamTotal = TeamTotal;
    AddLine("");
    // Neither a long team name nor an average of 100 points or more is cut.
    const std::string name = "Team : '" + TeamName + "'";
    // The frame adds 9 characters, so a team name of up to 11 is padded to 21 columns; a longer
    // one is shown whole and moves the rest of the line to the right.
    const std::string s = (name.size() < 21 ? PadRight(name, 21) : name) + " ";
    // -2 marks a team without a finisher, which has neither an average nor a rank to show.
    if (TeamTotal == -2) {
        AddLine(s + "No finishers in team");
    } else {
        // The division drops the last two digits of the total: 1234567 becomes 12345 before it is
        // formatted.
        AddLine(s + "Medal Point Ave: " + PadLeftWhole(FormatScaled(TeamTotal / 100, 0, 3), 6) +
                "     Team Rank : " + IntToStrRight(TeamPlace, 0) + "   *=used in calc" + (TeamTied ? " Tie" : ""));
    }
    AddLine("Bib       Name               Team           Age  Sex Cl.Disc. Time    H/C  TmPts");
    AddLine(Rule80);
}

// Nothing happens while LineCount is at or below Limit. Otherwise blank lines are added until
// AddLine turns the page, so the old page gets its normal footer and the group starts right below
// the repeated title.
void ReportBuffer::StartGroupOnFreshPage(int Limit) {
    if (LineCount <= Limit) return;
    const int32_t page = PageCount;
    while (PageCount == page)
        AddLine("");
}

void ReportBuffer::FinishReport() {
    // Zero means that nothing was added since Clear or that the report is already closed.
    if (LineCount == 0) return;
    // Stops one line short of a full page. The last blank is appended directly, because AddLine
    // would turn the page and leave a new one holding nothing but the title.
    while (LineCount < ReportLinesPerPage - 1)
        AddLine("");
    Lines.push_back("");
    PageFooter();
    // Closed: showing the preview again adds no second footer.
    LineCount = 0;
}

std::string ReportTime(int32_t Ms, int Width) {
    // Formatted wide first to learn the real length. A time longer than Width is returned whole
    // and pushes the columns after it, instead of being cut.
    const std::string full = TrimBlanks(FormatTime(Ms, 16, 2));
    if (static_cast<int>(full.size()) > Width) return full;
    return FormatTime(Ms, Width, 2);
}

// Equals the number of closed pages, as PageFooter writes one marker for each.
int CountPageMarkers(const std::vector<std::string>& Lines) {
    int n = 0;
    for (const std::string& line : Lines)
        if (line == PageMarker) ++n;
    return n;
}

// FromPage 0 selects all pages; otherwise both ends of the range are included. Lines after the
// last marker form a page of their own.
std::vector<PrintPage> PrintPages(const std::vector<std::string>& Lines, int FromPage, int ToPage) {
    std::vector<PrintPage> pages;
    PrintPage page;
    int linesOnPage = 0;
    const auto startPage = [&] {
        // Five blank lines form the top margin. They are not counted in linesOnPage, so a page of
        // margin alone still counts as empty. page.Number is left alone, since it carries the
        // count from page to page.
        page.Lines.assign(5, "");
        linesOnPage = 0;
    };
    const auto endPage = [&] {
        // Markers with nothing between them produce no page and use up no number.
        if (linesOnPage == 0) return;
        page.Number = page.Number + 1;
        const int number = page.Number;
        // Pages outside the range are still counted, so a range from 2 to 3 keeps the titles Page
        // 2 and Page 3.
        if (FromPage == 0 || (number >= FromPage && number <= ToPage)) {
            page.Title = "VELMORA - Page " + std::to_string(number);
            pages.push_back(page);
        }
        startPage();
    };
    startPage();
    for (const std::string& line : Lines) {
        if (line == PageMarker) {
            endPage();
            continue;
        }
        page.Lines.push_back(Spaces(8) + line);
        ++linesOnPage;
    }
    endPage();
    return pages;
}

// PrintJob::Pages holds indexes into Pages, starting at 0, not page numbers. Fewer than one copy
// is taken as one.
std::vector<PrintJob> PlanPrintJobs(const std::vector<PrintPage>& Pages, bool OneJob, int Copies, bool Collate) {
    std::vector<PrintJob> jobs;
    if (Pages.empty()) return jobs;
    const int copies = Copies < 1 ? 1 : Copies;
    const int count = static_cast<int>(Pages.size());
    if (!OneJob) {
        // One job for each page with its copies together, so Collate has no effect: 3 pages in 2
        // copies give the jobs 0 0, 1 1 and 2 2.
        for (int i = 0; i < count; ++i)
            jobs.push_back({Pages[static_cast<std::size_t>(i)].Title, std::vector<int>(copies, i)});
        return jobs;
    }
    PrintJob job{Pages.front().Title, {}};
    // Collate decides which loop is the outer one. For 3 pages in 2 copies the order is 0 1 2 0 1
    // 2 when collated and 0 0 1 1 2 2 when not.
    for (int outer = 0; outer < (Collate ? copies : count); ++outer)
        for (int inner = 0; inner < (Collate ? count : copies); ++inner)
            job.Pages.push_back(Collate ? inner : outer);
    jobs.push_back(job);
    return jobs;
}

// The last line gets its CR LF too, and page markers stay in the text as ordinary lines.
std::string ReportTextFile(const std::vector<std::string>& Lines) {
    std::string out;
    for (const std::string& line : Lines)
        out += line + "\r\n";
    return out;
}

namespace {

// Report text as rich text: the three special characters and every byte above 127 escaped, so that a
// name in a report can never become a control word.
std::string RichTextEscaped(const std::string& line) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size());
    for (char ch : line) {
        // char may be signed; without the cast a byte above 127 could be negative, miss the test
        // below and index hex out of range. Byte 0xE9 comes out as \'e9.
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (b > 127) {
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace

std::string ReportRichTextFile(const std::vector<std::string>& Lines) {
    // The outer brace opened here is closed by the last line of the function. The first report
    // line joins the formatting codes directly, so no empty paragraph precedes it.
    std::vector<std::string> out = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
        "Symbol;}{\\f2\\fmodern Courier New;}}",
        "{\\colortbl\\red0\\green0\\blue0;}",
        "\\deflang1033\\pard\\plain\\f2\\fs16" + (Lines.empty() ? std::string() : RichTextEscaped(Lines.front())),
    };
    for (std::size_t i = 1; i < Lines.size(); ++i) {
        if (Lines[i] != PageMarker)
            out.push_back("\\par " + RichTextEscaped(Lines[i]));
        else if (Lines.size() - 1 - i > 3) // the last page's marker breaks no page
            out.push_back("\\page ");
    }
    out.push_back("\\par }");
    return ReportTextFile(out);
}

namespace {

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Binary mode, because the text already holds CR LF and text mode would expand the LF again on
    // Windows.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, since buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    file.close();
    return !file.fail();
}

} // namespace

void SaveReportToFile(const std::vector<std::string>& Lines,
                      const std::function<std::string(const std::string&)>& TextForPeople) {
    FileChoice choice;
    choice.Title = ReportSaveTitle;
    choice.Filter = ReportSaveFilter;
    // Another round is made only when the user picks Retry after a wrong extension; all other
    // paths leave the function.
    for (;;) {
        std::string name;
        int index = SaveAsText;
        if (!Prompt().SaveFileNameAndType(choice, name, index) || name.empty()) return;
        std::string ext = std::filesystem::path(name).extension().string();
        // A missing extension is added before the existence check, so the question about
        // overwriting concerns the file really written.
        if (ext.empty()) {
            ext = index == SaveAsText ? ".txt" : ".doc";
            name += ext;
        }
        // Upper and lower case are equal here: report.TXT passes as text, while report.doc with
        // the text type is refused.
        if (UpperCase(ext) != (index == SaveAsText ? ".TXT" : ".DOC")) {
            if (Prompt().Message(MsgKind::Error, "Invalid extension for type of file selected\r\r" + name,
                                 MsgButtons::RetryCancel) == MsgAnswer::Retry)
                continue;
            return;
        }
        std::error_code ec;
        // With ec, a failed lookup counts as not existing instead of throwing; an unusable path
        // then shows up as a write error.
        if (std::filesystem::exists(name, ec) &&
            !ConfirmYesNo(name + " already exists\r\rDo you want to overwrite this file ?"))
            return;
        std::string bytes = index == SaveAsText ? ReportTextFile(Lines) : ReportRichTextFile(Lines);
        // The conversion is optional and applies to plain text alone; rich text is written as
        // built.
        if (index == SaveAsText && TextForPeople) bytes = TextForPeople(bytes);
        if (!WriteWholeFile(name, bytes)) ShowError("File saving report to file\r\r" + name);
        return;
    }
}
