/*
 * Checks a race report's text from title block and page breaks to printing and saving. Clear picks
 * the report kind, ReportHeader writes the title block, AddLine adds the body, FinishReport pads
 * and closes the last page, and tests compare r.Lines by index. A page is 55 counted lines plus a
 * six-line footer ending in PageMarker, so page 2 starts at index 61. The printing tests split
 * lines at that marker, and the saving tests write to a temporary folder with scripted dialog
 * answers.
 */
#include "core/exchange/ReportBuffer.h"

#include "core/exchange/ReportTestRace.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// 60 + 25 gives 85 characters, the width of the rule in FooterLines. The time stamp is fixed text
// and matches only while the fixture's clock stands at that moment.
const std::string Footer3 = "Official results and ranking at www.velmora.com             " // 60
                            "   12/20/2015 10:00:00 AM";                                   // 25

// Copies count lines starting at from. Nothing is range-checked, so from + count must not exceed
// lines.size().
std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                    lines.begin() + static_cast<std::ptrdiff_t>(from + count));
}

std::vector<std::string> FooterLines() {
    return {"", std::string(85, '_'), "", Footer3, "Live results at live.velmora.com", PageMarker};
}

// Binary mode keeps CR LF pairs as they are on disk, so results compare byte for byte. A file that
// cannot be opened gives an empty string, which shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class ReportBufferTest : public ReportRaceTest {
protected:
    ReportBuffer r;
};

TEST_F(ReportBufferTest, PageMarkerIsEightyCharacters) {
    EXPECT_EQ(PageMarker.size(), 80u);
    EXPECT_EQ(PageMarker, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ NEW PAGE ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
}

TEST_F(ReportBufferTest, ResultsTitleBlockHasElevenLines) {
    SetPar(1, "Ann Pace", 1250, 45670, 40590);
    r.Clear(1);
    r.ReportHeader(Race, 1, 0, 0);
    // The title line is 32 + 15 + 23 = 70 characters plus a page field of ten. Later pages keep
    // the first 70 and replace the field. The row of 17 blanks is the place of course 2, which has
    // no pacesetter here. Times are milliseconds and handicaps hundredths: 1250 prints as 12.50.
    const std::vector<std::string> expected = {
        std::string(32, ' ') + "VELMORA RESULTS" + std::string(23, ' ') + "    Page 1",
        "",
        std::string(80, ' '), // no ski area chosen
        CenterText("Saturday Cup  1-23-16", 80),
        CenterText("Sunny, cold", 80),
        "",
        "   Pacesetters : Red    Ann Pace        Time:  45.67  H/C: 12.50   Par:  40.59",
        std::string(17, ' '),
        "",
        "Bib       Name           Age Sex  Disc.     Course Run    Time    H/C medal  best",
        std::string(81, '_'),
    };
    EXPECT_EQ(r.Lines, expected);
    EXPECT_EQ(r.TitleBlockLines(), 11);
    EXPECT_EQ(r.LineCount, 11);
}

TEST_F(ReportBufferTest, SkiAreaLineShowsTheChosenArea) {
    SkiArea.Name = "Alpine Test Area";
    SkiArea.Number = 37;
    r.Clear(2);
    r.ReportHeader(Race, 1, 0, 0);
    EXPECT_EQ(r.Lines[2], CenterText("Alpine Test Area (37)", 80));
}

TEST_F(ReportBufferTest, PacesetterAndParTimesOfTenMinutesAndMoreAreNotCut) {
    // 605430 ms is 10 min 5.43 s and takes eight characters where shorter times get seven; 3725430
    // ms is 1 h 2 min 5.43 s and takes ten. The line grows instead of losing digits.
    SetPar(2, "Bo Slow", 500, 605430, 3725430);
    r.Clear(1);
    r.ReportHeader(Race, 1, 0, 0);
    EXPECT_EQ(r.Lines[7], std::string(17, ' ') + "Blue   Bo Slow         Time:10:05.43  H/C:  5.00   Par:1:02:05.43");
}

TEST_F(ReportBufferTest, CutsPagesOf55CountedLinesAndRepeatsTheTitleBlock) {
    r.Clear(1);
    r.ReportHeader(Race, 1, 0, 0);
    for (int i = 1; i <= 60; ++i)
        r.AddLine("line " + std::to_string(i));
    // Page 1: the 11 title lines and lines 1..44, then the footer.
    EXPECT_EQ(r.Lines[54], "line 44");
    EXPECT_EQ(Slice(r.Lines, 55, 6), FooterLines());
    EXPECT_EQ(r.Lines[61], r.Lines[0].substr(0, 70) + "    Page 2");
    EXPECT_EQ(Slice(r.Lines, 62, 10), Slice(r.Lines, 1, 10));
    EXPECT_EQ(r.Lines[72], "line 45");
    EXPECT_EQ(r.PageCount, 2);
    EXPECT_EQ(r.LineCount, 11 + 16);
}

// Each title block is repeated on later pages exactly as long as it was written, whatever its kind.
TEST_F(ReportBufferTest, RepeatsExactlyTheTitleBlockOfEachKind) {
    struct Case {
        // Kind 4 is listed three times because its title length depends on TeamNum: 12, 11 and 10
        // lines for 1, 2 and 3.
        int Kind, TeamNum, TitleLines;
    };
    Defaults.NumInFamilyFriendsTeam = 6;
    Defaults.AtLeastNumInFamilyFriendsTeam = 2;
    Defaults.AtLeastSexInFamilyFriendsTeam = 'F';
    Defaults.NumInResortTeam = 4;
    const Case cases[] = {{1, 0, 11}, {2, 0, 11}, {3, 0, 9},   {4, 1, 12}, {4, 2, 11}, {4, 3, 10},
                          {5, 0, 9},  {6, 0, 11}, {7, 0, 11},  {8, 0, 11}, {9, 0, 11}, {10, 0, 12},
                          {11, 0, 9}, {12, 0, 9}, {13, 0, 11}, {14, 0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.Kind) + " team " + std::to_string(c.TeamNum));
        r.Clear(c.Kind);
        r.ReportHeader(Race, 1, 0, c.TeamNum);
        ASSERT_EQ(r.TitleBlockLines(), c.TitleLines);
        const std::size_t n = static_cast<std::size_t>(c.TitleLines);
        const std::size_t body = ReportLinesPerPage - n;
        // One line more than fits is added to force a page break. With a title of 9 lines, 46 body
        // lines fill page 1 and competitor 47 lands at 61 + 9 = 70.
        for (std::size_t i = 1; i <= body + 1; ++i)
            r.AddLine("competitor " + std::to_string(i));
        const std::size_t page2 = ReportLinesPerPage + 6;
        EXPECT_EQ(r.Lines[page2].substr(70), "    Page 2");
        EXPECT_EQ(Slice(r.Lines, page2 + 1, n - 1), Slice(r.Lines, 1, n - 1));
        EXPECT_EQ(r.Lines[page2 + n], "competitor " + std::to_string(body + 1));
    }
}

TEST_F(ReportBufferTest, TeamReportTitleStatesTheScoringRule) {
    Defaults.NumInFamilyFriendsTeam = 6;
    Defaults.AtLeastNumInFamilyFriendsTeam = 1;
    Defaults.AtLeastSexInFamilyFriendsTeam = 'M';
    r.Clear(4);
    r.ReportHeader(Race, 1, 0, 1);
    EXPECT_EQ(TrimBlanks(r.Lines[0].substr(0, 70)), "VELMORA RESULTS - Series/League Team Results");
    EXPECT_EQ(r.Lines[1], CenterText("Based on the 6 competitors in each team with the best team points", 80));
    EXPECT_EQ(r.Lines[2], CenterText("Each team must include team points from at least 1 Male", 80));
    EXPECT_EQ(r.Lines.back(), std::string(80, '_'));
}

TEST_F(ReportBufferTest, TheFirstTeamOfABlockOfOneIsOpened) {
    Race.NumComps = 1;
    Race.Comps[1].Bib = "7";
    Race.Comps[1].TeamName[3] = "Ridge Club";
    // A total of -2 makes the heading say that the team has no finishers, in place of average and
    // rank. The block runs from competitor 1 to 1, and team number 3 takes the name from
    // TeamName[3].
    Race.Comps[1].TeamTotal = -2;
    r.Clear(4);
    r.ReportHeader(Race, 1, 1, 3);
    const std::vector<std::string> opened = {
        "", "Team : 'Ridge Club'   No finishers in team",
        "Bib       Name               Team           Age  Sex Cl.Disc. Time    H/C  TmPts", std::string(80, '_')};
    EXPECT_EQ(Slice(r.Lines, 10, 4), opened);
    EXPECT_EQ(r.TeamCount, 1);
}

TEST_F(ReportBufferTest, TeamHeaderShowsAverageRankAndTie) {
    r.Clear(4);
    // Each call adds four lines (blank, team, column names, rule), so the team lines stand at 1, 5
    // and 9. The average is the total divided by 100000, cut to three decimals and not rounded:
    // 1234567 gives 12.345. The last argument adds the word Tie.
    r.TeamHeader("Hill Runners", 1234567, 3, true);
    r.TeamHeader("A Team With A Long Name", 50000, 1, false);
    r.TeamHeader("Full Marks", 10000000, 2, false);
    EXPECT_EQ(r.Lines[1], "Team : 'Hill Runners' Medal Point Ave: 12.345     Team Rank : 3   *=used in calc Tie");
    // Neither the name nor an average of 100 points is cut.
    EXPECT_EQ(r.Lines[5],
              "Team : 'A Team With A Long Name' Medal Point Ave:  0.500     Team Rank : 1   *=used in calc");
    EXPECT_EQ(r.Lines[9], "Team : 'Full Marks'   Medal Point Ave: 100.000     Team Rank : 2   *=used in calc");
    EXPECT_EQ(r.PreviousTeamTotal, 10000000);
    EXPECT_EQ(r.TeamCount, 3);
}

TEST_F(ReportBufferTest, ShownReportIsPaddedToFullPageAndClosedOnce) {
    r.Clear(2);
    r.ReportHeader(Race, 1, 0, 0);
    r.AddLine("only line");
    // 12 lines are written, so 43 empty ones fill the page to 55 before the footer. A second call
    // must add nothing.
    r.FinishReport();
    ASSERT_EQ(r.Lines.size(), 61u); // 54 counted lines, one more empty line and the footer
    EXPECT_EQ(r.Lines[11], "only line");
    EXPECT_EQ(Slice(r.Lines, 12, 43), std::vector<std::string>(43, ""));
    EXPECT_EQ(Slice(r.Lines, 55, 6), FooterLines());
    r.FinishReport();
    EXPECT_EQ(r.Lines.size(), 61u);
}

TEST_F(ReportBufferTest, EmptyReportGetsNoFooter) {
    r.Clear(1);
    r.FinishReport();
    EXPECT_TRUE(r.Lines.empty());
}

TEST_F(ReportBufferTest, BodyEndingOnThe55thLineGetsAPageOfTitleOnly) {
    r.Clear(1);
    r.ReportHeader(Race, 1, 0, 0);
    // The page is cut as soon as the 55th line is added, not when a 56th arrives. Page 2 therefore
    // already has its title when FinishReport pads it with 44 lines: 2 * 61 = 122.
    for (int i = 1; i <= 44; ++i)
        r.AddLine("line");
    r.FinishReport();
    ASSERT_EQ(r.Lines.size(), 122u);
    EXPECT_EQ(CountPageMarkers(r.Lines), 2);
    EXPECT_EQ(Slice(r.Lines, 62, 10), Slice(r.Lines, 1, 10));
    EXPECT_EQ(Slice(r.Lines, 72, 44), std::vector<std::string>(44, ""));
}

TEST_F(ReportBufferTest, TargetTimesTitleKeepsEightyCharactersButLaterPagesAreNumbered) {
    r.Clear(6);
    r.TargetTimesCourse = "Red Course, left side of the hill, giant slalom"; // title of 70 characters
    r.TargetTimesBothCourses = false;
    r.ReportHeader(Race, 1, 0, 0);
    // The title is centred with 5 blanks on each side, which leaves no room for a page field. Page
    // 2 keeps the first 70 characters, 5 blanks and 65 of the title, so "slalom" is cut to "s".
    EXPECT_EQ(r.Lines[0], "     VELMORA TARGET TIMES - Red Course, left side of the hill, giant slalom     ");
    EXPECT_EQ(r.Lines[8], "       PLATINUM PLATINUM     GOLD   GOLD     SILVER  SILVER    BRONZE  BRONZE");
    for (int i = 0; i < 44; ++i)
        r.AddLine("row");
    EXPECT_EQ(r.Lines[61], "     VELMORA TARGET TIMES - Red Course, left side of the hill, giant s    Page 2");
}

TEST_F(ReportBufferTest, HighSchoolWeatherLineCountsStarters) {
    Race.HeaderPage.HighSchool = 5;
    Race.NumComps = 3;
    for (int i = 1; i <= 3; ++i)
        Race.Comps[i].Bib = std::to_string(i);
    // Competitors 1 and 3 get a run and competitor 2 gets none, so 2 starters are counted among 3
    // entries.
    GetRun(Race, Race.Comps[1], 1, 1);
    GetRun(Race, Race.Comps[3], 1, 2);
    r.Clear(12);
    r.ReportHeader(Race, 1, 3, 0);
    EXPECT_EQ(TrimBlanks(r.Lines[0].substr(0, 70)), "VELMORA RESULTS - New Hampshire High School Team Scoring");
    EXPECT_EQ(r.Lines[4], CenterText("Sunny, cold  2 Starters", 80));
}

TEST(ReportFormats, FooterTimeStampIsShortDateAndLongTime) {
    struct Case {
        // Date is year, month and day in one decimal number, Time is milliseconds since midnight.
        // Fractions of a second are cut: 9999 ms shows as 09, and 59999 ms stays at 59 without
        // rolling over to the next day.
        int32_t Date, Time;
        const char* Expected;
    };
    const Case cases[] = {
        {20151220, 36000000, "12/20/2015 10:00:00 AM"},
        {20160105, 0, "1/5/2016 12:00:00 AM"},
        {20160105, 12 * 3600000 + 5 * 60000 + 9999, "1/5/2016 12:05:09 PM"},
        {20160105, 23 * 3600000 + 59 * 60000 + 59999, "1/5/2016 11:59:59 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FooterDateTime(c.Date, c.Time), c.Expected);
}

// Width is a minimum. At width 9, 65430 gives 1:05.43 with two blanks in front; at width 7, 605430
// still gives eight characters. A time of 0 gives blanks only.
TEST(ReportFormats, ReportTimeWidensInsteadOfCutting) {
    struct Case {
        int32_t Ms;
        int Width;
        const char* Expected;
    };
    const Case cases[] = {
        {45670, 7, "  45.67"},   {605430, 7, "10:05.43"}, {3725430, 9, "1:02:05.43"},
        {65430, 9, "  1:05.43"}, {0, 7, "       "},       {599990, 7, "9:59.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTime(c.Ms, c.Width), c.Expected) << c.Ms;
}

TEST(ReportPrinting, PagesEndAtMarkersAndTrailingLinesStillPrint) {
    // The two markers in a row enclose no lines and yield no empty page of their own, so d is on
    // page 3. It prints although no marker follows it.
    const std::vector<std::string> lines = {"a", "b", PageMarker, "c", PageMarker, PageMarker, "d"};
    EXPECT_EQ(CountPageMarkers(lines), 3);
    const std::vector<PrintPage> all = PrintPages(lines, 0, 0);
    ASSERT_EQ(all.size(), 3u);
    const std::vector<std::string> first = {"", "", "", "", "", "        a", "        b"};
    EXPECT_EQ(all[0].Lines, first);
    EXPECT_EQ(all[0].Title, "VELMORA - Page 1");
    EXPECT_EQ(all[1].Lines.back(), "        c");
    EXPECT_EQ(all[2].Lines.back(), "        d");
    EXPECT_EQ(all[2].Title, "VELMORA - Page 3");
    for (const PrintPage& p : all)
        for (const std::string& line : p.Lines)
            EXPECT_EQ(line.find('~'), std::string::npos);
}

TEST(ReportPrinting, OnlyTheChosenRangeIsPrinted) {
    std::vector<std::string> lines;
    for (int page = 1; page <= 4; ++page) {
        lines.push_back("page " + std::to_string(page));
        lines.push_back(PageMarker);
    }
    struct Case {
        int From, To;
        std::vector<int> Numbers;
    };
    // From and To are inclusive, and 0, 0 selects the whole report. A range past the last page
    // gives an empty list. Chosen pages keep their number from the full report.
    const Case cases[] = {{0, 0, {1, 2, 3, 4}}, {2, 3, {2, 3}}, {4, 4, {4}}, {5, 9, {}}, {1, 1, {1}}};
    for (const Case& c : cases) {
        std::vector<int> numbers;
        for (const PrintPage& p : PrintPages(lines, c.From, c.To)) {
            numbers.push_back(p.Number);
            EXPECT_EQ(p.Lines.back(), "        page " + std::to_string(p.Number));
        }
        EXPECT_EQ(numbers, c.Numbers) << c.From << ".." << c.To;
    }
}

TEST(ReportPrinting, OneJobPerPageOnAPrinterAndOneJobForAFile) {
    std::vector<PrintPage> pages(3);
    for (int i = 0; i < 3; ++i)
        pages[static_cast<std::size_t>(i)].Title = "VELMORA - Page " + std::to_string(i + 2);
    struct Case {
        bool OneJob;
        int Copies;
        bool Collate;
        std::vector<std::vector<int>> Jobs;
    };
    // Jobs holds indexes into pages, one inner list per job. In one job, Collate decides between 0
    // 1 2 0 1 2 and 0 0 1 1 2 2; with separate jobs the copies repeat inside the job of their
    // page. A copy count of 0 acts as 1.
    const Case cases[] = {
        {false, 1, true, {{0}, {1}, {2}}},     {false, 2, true, {{0, 0}, {1, 1}, {2, 2}}},
        {false, 0, false, {{0}, {1}, {2}}},    {true, 1, true, {{0, 1, 2}}},
        {true, 2, true, {{0, 1, 2, 0, 1, 2}}}, {true, 2, false, {{0, 0, 1, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<PrintJob> jobs = PlanPrintJobs(pages, c.OneJob, c.Copies, c.Collate);
        std::vector<std::vector<int>> got;
        for (const PrintJob& job : jobs)
            got.push_back(job.Pages);
        EXPECT_EQ(got, c.Jobs) << c.OneJob << " " << c.Copies << " " << c.Collate;
        EXPECT_EQ(jobs.front().Title, "VELMORA - Page 2");
        if (!c.OneJob) {
            EXPECT_EQ(jobs.back().Title, "VELMORA - Page 4");
        }
    }
    EXPECT_TRUE(PlanPrintJobs({}, false, 1, true).empty());
}

TEST(ReportSaving, TextFileKeepsTheBytesAndEndsLinesWithCrLf) {
    // The bytes \xe9 and \xfc must reach the file unchanged. A hex escape swallows every hex digit
    // after it; here a blank and an l end it.
    const std::vector<std::string> lines = {"Ren\xe9 M\xfcller", "", PageMarker};
    EXPECT_EQ(ReportTextFile(lines), "Ren\xe9 M\xfcller\r\n\r\n" + PageMarker + "\r\n");
}

TEST(ReportSaving, RichTextEscapesAndBreaksPagesWithMoreThanThreeLinesAfterThem) {
    // Eight entries follow the first marker, so it becomes \page. Exactly three follow the second,
    // so it is dropped and e comes after d without a break.
    const std::vector<std::string> lines = {" Title", "{\\b Smith} \xe9", PageMarker, "a", "b", "c",
                                            "d",      PageMarker,         "e",        "f", "g"};
    // The first line follows \fs16 directly, its own leading blank ending that control word. Later
    // lines start with \par, braces and backslashes are escaped, and byte e9 becomes \'e9.
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
        "Symbol;}{\\f2\\fmodern Courier New;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;}\r\n"
        "\\deflang1033\\pard\\plain\\f2\\fs16 Title\r\n"
        "\\par \\{\\\\b Smith\\} \\'e9\r\n"
        "\\page \r\n"
        "\\par a\r\n\\par b\r\n\\par c\r\n\\par d\r\n"
        "\\par e\r\n\\par f\r\n\\par g\r\n"
        "\\par }\r\n";
    EXPECT_EQ(ReportRichTextFile(lines), expected);
}

TEST(ReportSaving, RichTextOfOnePageHasNoPageBreak) {
    std::vector<std::string> lines(10, "x");
    lines.push_back(PageMarker);
    const std::string rtf = ReportRichTextFile(lines);
    EXPECT_EQ(rtf.find("\\page"), std::string::npos);
    EXPECT_EQ(rtf.find(PageMarker), std::string::npos);
}

class ReportSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the folders of different tests apart. Leftovers are removed first,
        // because tests check that a file is absent or that the folder is empty.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Saves with the save choices answered from a list of (name in dir, filter index); an empty list cancels.
    void Save(const std::vector<std::pair<std::string, int>>& answers) {
        p->TypedFiles.clear();
        // An empty name is passed on bare; joined to dir it would become the folder's path and no
        // longer be empty.
        for (const auto& [name, index] : answers)
            p->FileOfType(name.empty() ? "" : (dir / name).string(), index);
        // Adding the difference keeps dialogs right across a p->Clear() between two saves.
        const std::size_t before = p->InputPrompts.size();
        SaveReportToFile(lines);
        dialogs += static_cast<int>(p->InputPrompts.size() - before);
    }

    std::filesystem::path dir;
    ScopedPrompter p;
    int dialogs = 0;
    const std::vector<std::string> lines = {"one", PageMarker};
};

TEST_F(ReportSaveTest, NameWithoutExtensionGetsTheFiltersExtension) {
    struct Case {
        std::string Typed;
        int Filter;
        std::string Written;
    };
    // A typed extension that fits the filter is accepted in either case and kept as typed; a name
    // without one gets .txt or .doc.
    const Case cases[] = {{"a", SaveAsText, "a.txt"},
                          {"b", SaveAsRichText, "b.doc"},
                          {"c.TXT", SaveAsText, "c.TXT"},
                          {"d.Doc", SaveAsRichText, "d.Doc"}};
    for (const Case& c : cases) {
        Save({{c.Typed, c.Filter}});
        const std::string bytes = ReadFile(dir / c.Written);
        EXPECT_EQ(bytes, c.Filter == SaveAsText ? ReportTextFile(lines) : ReportRichTextFile(lines)) << c.Typed;
    }
    EXPECT_TRUE(p->Messages.empty());
}

TEST_F(ReportSaveTest, WrongExtensionOffersRetry) {
    // The answer is queued first because the error box opens inside Save. r.doc does not fit the
    // text filter, and after Retry the second choice, r, is written as r.txt.
    p->Answer(MsgAnswer::Retry);
    Save({{"r.doc", SaveAsText}, {"r", SaveAsText}});
    ASSERT_EQ(p->Messages.size(), 1u);
    EXPECT_EQ(p->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(p->Messages[0].Buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(p->Messages[0].Text, "Invalid extension for type of file selected\r\r" + (dir / "r.doc").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "r.doc"));
    EXPECT_EQ(ReadFile(dir / "r.txt"), ReportTextFile(lines));

    p->Clear();
    // No Retry is queued now, so one dialog is shown and the second choice stays unused: 2 + 1 = 3
    // dialogs in total.
    Save({{"s.txt", SaveAsRichText}, {"s", SaveAsText}}); // Cancel: no retry
    EXPECT_EQ(p->Messages.size(), 1u);
    EXPECT_EQ(dialogs, 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "s.txt"));
}

TEST_F(ReportSaveTest, ExistingFileIsOverwrittenOnlyAfterYes) {
    { std::ofstream(dir / "old.txt") << "keep"; }
    Save({{"old.txt", SaveAsText}});
    ASSERT_EQ(p->Messages.size(), 1u);
    EXPECT_EQ(p->Messages[0].Kind, MsgKind::Confirm);
    EXPECT_EQ(p->Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(p->Messages[0].Text,
              (dir / "old.txt").string() + " already exists\r\rDo you want to overwrite this file ?");
    EXPECT_EQ(ReadFile(dir / "old.txt"), "keep");
    p->Answer(MsgAnswer::Yes);
    Save({{"old.txt", SaveAsText}});
    EXPECT_EQ(ReadFile(dir / "old.txt"), ReportTextFile(lines));
}

TEST_F(ReportSaveTest, CancelledOrEmptyNameWritesNothing) {
    // The empty list cancels the dialog, the next call confirms it with an empty name. Either way
    // one dialog appears and nothing follows.
    Save({});
    Save({{"", SaveAsText}});
    EXPECT_TRUE(p->Messages.empty());
    EXPECT_EQ(p->InputPrompts, (std::vector<std::string>{"save|Save as . . .", "save|Save as . . ."}));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ReportSaveTest, FailedWriteIsReported) {
    // The parent folder does not exist and is not created, so the write fails and the box names
    // the full path.
    Save({{"missing/folder/r.txt", SaveAsText}});
    ASSERT_EQ(p->Messages.size(), 1u);
    EXPECT_EQ(p->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(p->Messages[0].Text, "File saving report to file\r\r" + (dir / "missing/folder/r.txt").string());
}
