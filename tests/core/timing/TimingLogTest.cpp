/*
 * Checks the paged timing log: lines given to AddToLog collect in memory, a full page of 55 goes
 * to the page file as one fixed-size record, and paging, searching, printing and the serial copy
 * work from those pages. TimingLog is one shared object, so the fixture empties it around each
 * test and gives it a folder. The flag passed to AddToLog decides the side effects: with true a
 * line is also copied to the serial port and may set off automatic printing, with false, as when a
 * race is loaded, it is only stored. Recording classes for printer and port and a scripted
 * prompter capture what would leave the log.
 */
#include "core/timing/TimingLog.h"
#include "core/files/SetDataPath.h"

#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// TimingLog and Race outlive a test, so SetUp and TearDown bring them back to a known state. A
// test that changes another global has to restore it itself, as the one for ClearTimingLog does
// with DataPath.
class TimingLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Race.HeaderPage.AutoPrint = false;
        TimingLog.ClearLog(folder.Path().string());
    }
    // Runs before the members are destroyed, so the log no longer names a file in folder when that
    // object goes away.
    void TearDown() override {
        Race.HeaderPage.AutoPrint = false;
        TimingLog.ClearLog("");
    }

    std::string PageFile() const { return ReadWholeFile(folder / LogFileName); }

    static void AddNumbered(int count, int from = 1) {
        for (int i = from; i < from + count; ++i)
            AddToLog("line " + std::to_string(i), false);
    }

    TempFolder folder;
    ScopedPrompter prompter;
};

TEST_F(TimingLogTest, The55thLineMovesTheWholePageToTheFileAndThe56thStartsPage2) {
    AddNumbered(54);
    EXPECT_EQ(TimingLog.NumberPages(), 1);
    // Lines reach the file a whole page at a time, so the first 54 are in memory only.
    EXPECT_EQ(PageFile().size(), 0u);

    AddToLog("line 55", false);
    EXPECT_EQ(TimingLog.NumberPages(), 2);
    EXPECT_EQ(TimingLog.CurrentPage, 2); // the view followed the log
    EXPECT_EQ(TimingLog.PageLabel(), "Page 2 of 2");
    // The page moves when its 55th line arrives, not when a 56th needs room, so page 2 is counted
    // while it has no lines.
    EXPECT_TRUE(TimingLog.CurrentPageMemo().empty());
    EXPECT_EQ(PageFile().size(), static_cast<std::size_t>(LogRecordSize));

    AddToLog("line 56", false);
    ASSERT_EQ(TimingLog.CurrentPageMemo().size(), 1u);
    // The log adds one blank to each line, which lets a search for a bib followed by a blank match
    // at the end of the text too.
    EXPECT_EQ(TimingLog.CurrentPageMemo()[0], "line 56 ");
    EXPECT_EQ(TimingLog.Memo, TimingLog.CurrentPageMemo());
}

TEST_F(TimingLogTest, PageRecordHoldsALengthByteAndEightyPaddedCharactersPerLine) {
    AddToLog("12:00:01.23  Start  bib 12", false);
    AddToLog("caf\xE9", false); // Windows-1252 bytes are stored as they are
    // Two lines plus these 53 make 55, just enough to have the record written.
    AddNumbered(53, 3);
    std::string record = PageFile();
    ASSERT_EQ(record.size(), 4455u);

    std::string expected;
    auto line = [&](const std::string& text) {
        // The length byte counts the padding, so it is 80 whatever the text; 55 lines of 1 + 80
        // bytes give the 4455 checked above.
        expected += static_cast<char>(80);
        expected += text + std::string(80 - text.size(), ' ');
    };
    line("12:00:01.23  Start  bib 12 ");
    line("caf\xE9 ");
    for (int i = 3; i <= 55; ++i)
        line("line " + std::to_string(i) + " ");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(TimingLog.PageLines(1).size(), 55u);
    // PageLines drops the length byte but keeps the padding of a stored line.
    EXPECT_EQ(TimingLog.PageLines(1)[0].size(), 80u);
}

TEST_F(TimingLogTest, ViewOfAnEarlierPageStaysWhilePagesFill) {
    AddNumbered(110); // two full pages
    AddToLog("first of page 3", false);
    TimingLog.PreviousPage();
    TimingLog.PreviousPage();
    ASSERT_EQ(TimingLog.CurrentPage, 1);
    EXPECT_FALSE(TimingLog.PreviousPageEnabled());
    EXPECT_TRUE(TimingLog.NextPageEnabled());
    std::vector<std::string> shown = TimingLog.Memo;
    EXPECT_EQ(shown[0], PadRight("line 1", 80));

    // Page 3 already holds one line, so 54 of these 60 fill it and 6 open page 4. A view on page 1
    // must not be moved by that, unlike one on the last page, which follows the log.
    AddNumbered(60, 200);
    EXPECT_EQ(TimingLog.CurrentPage, 1);
    EXPECT_EQ(TimingLog.NumberPages(), 4);
    EXPECT_EQ(TimingLog.Memo, shown);
    EXPECT_EQ(TimingLog.PageLabel(), "Page 1 of 4");

    for (int i = 0; i < 3; ++i)
        TimingLog.NextPage();
    EXPECT_EQ(TimingLog.CurrentPage, 4);
    EXPECT_FALSE(TimingLog.NextPageEnabled());
    EXPECT_EQ(TimingLog.Memo, TimingLog.CurrentPageMemo());
}

// Name becomes part of the test name, where GoogleTest accepts letters, digits and underscores and
// needs each name once per suite.
struct SplitCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Lines; // as they stand in the page being filled
};

class TimingLogSplitTest : public TimingLogTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(TimingLogSplitTest, TextIsSplitAtLineBreaksAndWrappedSoNothingIsCut) {
    AddToLog(GetParam().Text, true);
    EXPECT_EQ(TimingLog.CurrentPageMemo(), GetParam().Lines);
    // The 80 include the added blank, which leaves 79 characters of text; more would not fit the
    // line's field in the page record.
    for (const std::string& line : TimingLog.CurrentPageMemo())
        EXPECT_LE(line.size(), 80u);
}

const std::string Word10 = "abcdefghi ";
// Built from Word10, which has to stand first because variables of one file are initialized in
// order. The blanks fall at offsets 9, 19 and so on up to 99.
const std::string Long100 = Word10 + Word10 + Word10 + Word10 + Word10 + Word10 + Word10 + Word10 + Word10 + Word10;

// LongWordCutHard has no blank to break at: 170 = 79 + 79 + 12. In BrokenAtTheLastBlank the break
// takes the blank at offset 79, so the rest begins at 80. In BibKeptWithItsNumber the blank at
// offset 79 stands between bib and 12; a break there would part the two and FindBib would miss the
// line, so the blank at 75 is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingLogSplitTest,
    ::testing::Values(
        SplitCase{"Plain", "Finish bib 7", {"Finish bib 7 "}}, SplitCase{"Empty", "", {" "}},
        SplitCase{"CrLfCrAndLf", "a\r\nb\rc\nd", {"a ", "b ", "c ", "d "}},
        SplitCase{"TrailingBreakAddsNoLine", "a\r\n", {"a "}}, SplitCase{"BlankLineKept", "a\r\rb", {"a ", " ", "b "}},
        SplitCase{"Exactly79", std::string(79, 'x'), {std::string(79, 'x') + " "}},
        SplitCase{"LongWordCutHard",
                  std::string(170, 'x'),
                  {std::string(79, 'x') + " ", std::string(79, 'x') + " ", std::string(12, 'x') + " "}},
        SplitCase{"BrokenAtTheLastBlank", Long100, {Long100.substr(0, 79) + " ", Long100.substr(80) + " "}},
        SplitCase{
            "BibKeptWithItsNumber", std::string(75, '-') + " bib 12 end", {std::string(75, '-') + " ", "bib 12 end "}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(TimingLogTest, AWrappedLineKeepsTheBlankAfterABibOnceStored) {
    // Being longer than 79 characters, this wraps into two lines, and the 53 that follow complete
    // the page. The search then reads the stored line, where the blank after 12 must still be
    // found.
    std::string text = std::string(75, '-') + " bib 12 " + std::string(30, '=');
    AddToLog(text, false);
    AddNumbered(53);
    ASSERT_EQ(TimingLog.NumberPages(), 2);
    EXPECT_EQ(TimingLog.FindBib("12"), std::vector<std::string>{"bib 12 " + std::string(30, '=')});
}

TEST_F(TimingLogTest, LoadingA120LineLogLeavesTwoStoredPagesAndTenLinesInMemory) {
    AddNumbered(120);
    EXPECT_EQ(TimingLog.NumberPages(), 3);
    EXPECT_EQ(TimingLog.CurrentPageMemo().size(), 10u);
    EXPECT_EQ(PageFile().size(), 2u * 4455u);
    EXPECT_EQ(TimingLog.PageLines(2)[54], PadRight("line 110", 80));
    // LoadPage changes what Memo shows but leaves CurrentPage at 3.
    TimingLog.LoadPage(2);
    EXPECT_EQ(TimingLog.Memo, TimingLog.PageLines(2));
    EXPECT_EQ(TimingLog.CurrentPage, 3);
}

TEST_F(TimingLogTest, ClearLogEmptiesTheLogAndTruncatesThePageFile) {
    AddNumbered(60);
    // Without a stored page here, the size of 0 checked after ClearLog would prove nothing.
    ASSERT_EQ(PageFile().size(), 4455u);
    TimingLog.ClearLog(folder.Path().string());
    EXPECT_EQ(TimingLog.NumberPages(), 1);
    EXPECT_EQ(TimingLog.CurrentPage, 1);
    EXPECT_TRUE(TimingLog.CurrentPageMemo().empty());
    EXPECT_TRUE(TimingLog.Memo.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / LogFileName));
    EXPECT_EQ(PageFile().size(), 0u);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimingLogTest, ThePageFileStaysOnDiskWhenTheLogMovesToAnotherFolder) {
    AddNumbered(55);
    TempFolder other;
    // Only clearing in the same folder truncates the file; after a move the old one keeps its
    // page.
    TimingLog.ClearLog(other.Path().string());
    EXPECT_EQ(PageFile().size(), 4455u);
    EXPECT_EQ(TimingLog.PageFilePath(), (other / LogFileName).string());
}

TEST_F(TimingLogTest, APageFileThatCannotBeCreatedIsReportedAndTheLogStillWorks) {
    // The folder "missing" does not exist, so the file cannot be created. From then on full pages
    // stay in memory, and page 1 reads back padded just as it would from the file.
    TimingLog.ClearLog((folder / "missing").string());
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Error with log file"});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_FALSE(TimingLog.PageFileOpen());
    AddNumbered(56);
    EXPECT_EQ(TimingLog.NumberPages(), 2);
    EXPECT_EQ(TimingLog.PageLines(1)[0], PadRight("line 1", 80));
}

TEST_F(TimingLogTest, AFailingPageWriteIsReportedOnceAndKeepsThePagesInMemory) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempFolder full;
    // /dev/full can be opened but refuses writes for lack of space, so the failure comes with the
    // first full page and not in ClearLog. The link puts it under the log's usual file name.
    std::filesystem::create_symlink("/dev/full", full / LogFileName);
    TimingLog.ClearLog(full.Path().string());
    ASSERT_TRUE(TimingLog.PageFileOpen());
    AddNumbered(3 * 55);
    // Three pages fail to be written, yet one message is all the operator sees.
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Error with log file"});
    EXPECT_EQ(TimingLog.NumberPages(), 4);
    EXPECT_EQ(TimingLog.PageLines(3)[54], PadRight("line 165", 80));
}

TEST_F(TimingLogTest, WithoutADataFolderThereIsNoPageFileAndNoMessage) {
    // An empty folder name means no page file at all, which is not an error; the 70 lines still
    // make two pages in memory.
    TimingLog.ClearLog("");
    AddNumbered(70);
    EXPECT_EQ(TimingLog.NumberPages(), 2);
    EXPECT_EQ(TimingLog.PageFilePath(), "");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimingLogTest, ClearTimingLogCreatesThePageFileInTheDataFolder) {
    std::string saved = DataPath;
    // ClearTimingLog takes its folder from this global. It must be the folder the log already
    // uses, so that the page stored next is the one truncated.
    DataPath = folder.Path().string() + "/";
    AddNumbered(60);
    ClearTimingLog();
    EXPECT_EQ(TimingLog.PageFilePath(), (folder / LogFileName).string());
    EXPECT_EQ(PageFile().size(), 0u);
    // A failed EXPECT does not leave the test body, so this restore is still reached; a failed
    // ASSERT above it would skip it.
    DataPath = saved;
}

struct FindCase {
    const char* Name;
    std::string Line;
    bool Found;
};

class TimingLogFindTest : public TimingLogTest, public ::testing::WithParamInterface<FindCase> {};

// CapitalAtLineEnd matches only thanks to the blank the log adds; LongerBib fails because a 3, not
// a blank, follows the 12.
TEST_P(TimingLogFindTest, FindsBibFollowedByABlankInEitherCaseOfTheWordOnly) {
    AddToLog(GetParam().Line, false);
    EXPECT_EQ(TimingLog.FindBib("12").size(), GetParam().Found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimingLogFindTest,
                         ::testing::Values(FindCase{"Lower", "Start bib 12 on course 1", true},
                                           FindCase{"CapitalAtLineEnd", "Finish Bib 12", true},
                                           FindCase{"LongerBib", "Start bib 123", false},
                                           FindCase{"UpperCaseWord", "Start BIB 12 here", false},
                                           FindCase{"NoWord", "12 finished", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(TimingLogTest, FindShowsTheLinesOfStoredAndCurrentPagesTrimmed) {
    AddToLog("   Start bib F1 ", false);
    // With the line before, this makes 55, so the first match is read from the stored page and the
    // second from memory.
    AddNumbered(54);
    AddToLog("Finish Bib F1", false);
    prompter->Input("f1");
    TimingLog.FindButtonClick();
    EXPECT_EQ(prompter->InputPrompts, std::vector<std::string>{"Find|Bib to find :"});
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
    // The bib typed as f1 is searched and reported in upper case.
    EXPECT_EQ(prompter->Messages[0].Text, "Results of Find for bib F1\r\r\rStart bib F1\rFinish Bib F1");
}

TEST_F(TimingLogTest, FindWithoutMatchOrCancelled) {
    AddToLog("Start bib 4", false);
    prompter->Input("77");
    TimingLog.FindButtonClick();
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"77\rSorry, bib not found"});
    prompter->Clear();
    prompter->Input(ScriptedPrompter::Cancelled);
    TimingLog.FindButtonClick();
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimingLogTest, PrintingTwoCopiesOfPages2To3PrintsPages2323) {
    AddNumbered(4 * 55 + 3); // five pages
    // The arguments are copies, collate, all pages, first and last page, caption and time. Even
    // without collate the copies come out as whole sets, 2 3 2 3 and not 2 2 3 3.
    std::vector<TimingLogPrintJob> jobs = TimingLog.PrintJobs(2, false, false, 2, 3, "Caption", "Monday, 10:00");
    std::vector<int> pages;
    for (const auto& j : jobs)
        pages.push_back(j.Page);
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(jobs[1].Title, "Caption Page 3");
    EXPECT_EQ(jobs[1].Lines[2], "Printed Monday, 10:00 - Page 3 of 5");
    // When all pages are asked for, the range 1 to 1 is ignored.
    EXPECT_EQ(TimingLog.PrintJobs(1, false, true, 1, 1, "C", "t").size(), 5u);
    // Four heading lines, the 55 of the page and three closing lines.
    ASSERT_EQ(jobs[0].Lines.size(), 4u + 55u + 3u);
    EXPECT_EQ(jobs[0].Lines[4], PadRight("line 56", 80));
}

TEST_F(TimingLogTest, PrintedPageTextHasHeadingPageLinesAndCredit) {
    AddToLog("Start bib 1", false);
    std::vector<TimingLogPrintJob> jobs = TimingLog.PrintJobs(1, false, true, 1, 1, "Velmora - Race", "Sat, 9:00");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Lines, (std::vector<std::string>{"Timing Log for Tamsel Version 1.01", "Velmora - Race",
                                                       "Printed Sat, 9:00 - Page 1 of 1", "", "Start bib 1 ", "", "",
                                                       "Timing and Scoring Software by " + PrintCreditAddress}));
}

TEST_F(TimingLogTest, CollateIsRefusedUnlessTheOperatorGoesOn) {
    AddToLog("x", false);
    // With no yes from the operator the job list stays empty; after a yes, one page in two copies
    // gives two jobs.
    EXPECT_TRUE(TimingLog.PrintJobs(2, true, true, 1, 1, "C", "t").empty());
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Collate not available here!\r\rContinue ?"});
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_EQ(TimingLog.PrintJobs(2, true, true, 1, 1, "C", "t").size(), 2u);
}

class RecordingPrinter : public TimingLogPrinter {
public:
    std::string Caption() override { return "Main caption"; }
    std::string PrintedAt() override { return "Saturday, January 2, 2016, 10:15:00 AM"; }
    void PrintPage(const std::vector<std::string>& lines, const std::string& title) override {
        // PrintPage is not told a page number, so Page is filled with 0 and tests must read the
        // number from the lines.
        Jobs.push_back({0, title, lines});
    }
    std::vector<TimingLogPrintJob> Jobs;
};

TEST_F(TimingLogTest, AFullPagePrintsItselfOnlyWhenAskedForAndLoggedByTiming) {
    RecordingPrinter printer;
    ScopedInstall<TimingLogPrinter> install(printer);
    AddNumbered(55); // lines of a race being loaded never print
    Race.HeaderPage.AutoPrint = true;
    // Page 2 fills with AutoPrint on, but the flag false on its lines keeps it from printing: both
    // conditions are needed.
    AddNumbered(55); // loaded again: still no print
    EXPECT_TRUE(printer.Jobs.empty());
    for (int i = 1; i <= 55; ++i)
        AddToLog("timed " + std::to_string(i), true);
    ASSERT_EQ(printer.Jobs.size(), 1u);
    const TimingLogPrintJob& job = printer.Jobs[0];
    EXPECT_EQ(job.Title, "Main caption");
    ASSERT_EQ(job.Lines.size(), 62u);
    // An automatic print gives no total of pages, unlike one made through PrintJobs.
    EXPECT_EQ(job.Lines[2], "Printed Saturday, January 2, 2016, 10:15:00 AM - Page 3");
    EXPECT_EQ(job.Lines[4], "timed 1 ");
    EXPECT_EQ(job.Lines[61], "Timing and Scoring Software by " + AutoPrintCreditAddress);

    Race.HeaderPage.AutoPrint = false;
    for (int i = 1; i <= 55; ++i)
        AddToLog("timed", true);
    EXPECT_EQ(printer.Jobs.size(), 1u);
}

class RecordingPort : public TimingLogSerialCopy {
public:
    int FreeOutputSpace() override { return Free; }
    void Write(const std::string& bytes) override { Sent += bytes; }
    // Write does not lower this, so the room stays whatever the test sets.
    int Free = 4096;
    std::string Sent;
};

TEST_F(TimingLogTest, EachLineGoesToTheSerialCopyWithoutItsBlankWhileThePortHasRoom) {
    RecordingPort port;
    // Declared after port and therefore destroyed before it, so the installed object outlives its
    // installation.
    ScopedInstall<TimingLogSerialCopy> install(port);
    AddToLog("Start bib 3\rFinish bib 3", true);
    EXPECT_EQ(port.Sent, "Start bib 3\r\nFinish bib 3\r\n");
    // The nine bytes of the next line would fit into 200, so the copy asks for more room than the
    // text alone needs.
    port.Free = 200;
    AddToLog("dropped", true);
    EXPECT_EQ(port.Sent, "Start bib 3\r\nFinish bib 3\r\n");
    EXPECT_EQ(TimingLog.CurrentPageMemo().back(), "dropped "); // the log itself keeps it
}

// The page lines of the log as a printer on the serial copy has to print them, each ended by CR LF: the
// lines of the page being filled without the blank the log adds, those of stored pages without their padding
// (no line of these tests ends in a blank).
std::string PagesAsSent() {
    std::string sent;
    for (int p = 1; p <= TimingLog.NumberPages(); ++p)
        for (std::string line : TimingLog.PageLines(p)) {
            // Lines in memory end in the added blank, so pop_back has a character to remove, and
            // line is a copy, so the log keeps its text. For a stored blank line find_last_not_of
            // gives npos, and npos + 1 wraps to 0, which erases the whole line.
            if (p == TimingLog.NumberPages())
                line.pop_back();
            else
                line.erase(line.find_last_not_of(' ') + 1);
            sent += line + "\r\n";
        }
    return sent;
}

struct CopyCase {
    const char* Name;
    std::string Text;
    std::string Sent;
};

class TimingLogSerialCopyTest : public TimingLogTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(TimingLogSerialCopyTest, TheCopyHoldsTheLinesThePagesHold) {
    RecordingPort port;
    ScopedInstall<TimingLogSerialCopy> install(port);
    AddToLog(GetParam().Text, true);
    EXPECT_EQ(port.Sent, GetParam().Sent);
    // The check above pins the bytes; this one ties them to the pages, so a change in wrapping
    // must reach both.
    EXPECT_EQ(port.Sent, PagesAsSent());
}

const std::string Width79(79, 'x');
// In these 85 characters handicap ends at 74 and 12.5% would end at 80, one past the width of 79,
// so the line breaks between them.
const std::string Words = "10:15:02.37 Finish bib 12 Anna Keller Red course run 2 time 41.37 handicap 12.5% Gold";

INSTANTIATE_TEST_SUITE_P(
    Cases, TimingLogSerialCopyTest,
    ::testing::Values(CopyCase{"Short", "Start bib 3", "Start bib 3\r\n"}, CopyCase{"EmptyLine", "", "\r\n"},
                      CopyCase{"ExactlyThePageLineWidth", Width79, Width79 + "\r\n"},
                      CopyCase{"OneLongerNoBlank", Width79 + "y", Width79 + "\r\ny\r\n"},
                      CopyCase{"LongerWrapsAtABlank", Words,
                               "10:15:02.37 Finish bib 12 Anna Keller Red course run 2 time 41.37 handicap\r\n"
                               "12.5% Gold\r\n"},
                      CopyCase{"CRInside", "Start bib 3\rFinish bib 4", "Start bib 3\r\nFinish bib 4\r\n"},
                      CopyCase{"LFInside", "Start bib 3\nFinish bib 4", "Start bib 3\r\nFinish bib 4\r\n"},
                      CopyCase{"CRLFInsideAndAtTheEnd", "a\r\nb\r\n", "a\r\nb\r\n"},
                      CopyCase{"BlankLineInside", "a\n\nb", "a\r\n\r\nb\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(TimingLogTest, TheCopyFollowsTheLogOverAFullPage) {
    RecordingPort port;
    ScopedInstall<TimingLogSerialCopy> install(port);
    // Each entry makes three lines, one for the bib and two for the wrapped Words: 180 in all, or
    // three pages and 15 lines. Pages 1 and 2 end inside an entry, since neither 55 nor 110 is a
    // multiple of 3.
    for (int i = 1; i <= 60; ++i)
        AddToLog("Finish bib " + std::to_string(i) + "\r" + Words, true);
    EXPECT_EQ(TimingLog.NumberPages(), 4);
    EXPECT_EQ(port.Sent, PagesAsSent());
}

TEST_F(TimingLogTest, LinesOfARaceBeingLoadedAreNotSentAgain) {
    RecordingPort port;
    ScopedInstall<TimingLogSerialCopy> install(port);
    AddNumbered(70);
    EXPECT_EQ(port.Sent, "");
    AddToLog("Start bib 9", true);
    EXPECT_EQ(port.Sent, "Start bib 9\r\n");
}

TEST_F(TimingLogTest, AWrappedLineGoesWholeOrNotAtAll) {
    RecordingPort port;
    ScopedInstall<TimingLogSerialCopy> install(port);
    const std::string wrapped = std::string(79, 'a') + std::string(79, 'b') + std::string(79, 'c');
    port.Free = 3 * 81 - 1; // more than 200 bytes, but not room for all three page lines
    AddToLog(wrapped, true);
    EXPECT_EQ(port.Sent, "");
    // Each page line takes 79 + 2 bytes, so 243 is just enough, while 242 sent nothing, not even
    // the two lines that had room.
    port.Free = 3 * 81;
    AddToLog(wrapped, true);
    EXPECT_EQ(port.Sent, std::string(79, 'a') + "\r\n" + std::string(79, 'b') + "\r\n" + std::string(79, 'c') + "\r\n");
}

} // namespace
