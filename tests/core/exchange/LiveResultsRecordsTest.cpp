/*
 * Checks the text records made for live results and the queue they wait in. A record starts with
 * "*=" and its kind, followed by fields of the form "|key=value"; values are escaped so that they
 * cannot be taken for separators. Competitor, result and on-course records refer to a racer by the
 * same short id, which is made up when first needed and then stays with the racer. The queue is a
 * ring inside the race header, moved by a head and a tail index, and a printed report is cut into
 * pieces before it is queued.
 */
#include "core/exchange/LiveResultsRecords.h"
#include "core/exchange/LiveResultsQueue.h"
#include "core/exchange/ReportBuffer.h"
#include "core/files/SkiArea.h"
#include "core/race/Random.h"
#include "core/timing/TimingGrid.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

class LiveResultsRecords : public RaceFixture {
protected:
    // A woman of 18 (age group 4) from Stowe VT, alpine.
    int AnnSmith() {
        const int i = AddComp("12", 'F', 18);
        CompType& c = Race.Comps[i];
        c.FirstName = "Ann";
        c.LastName = "Smith";
        c.City = "Stowe";
        c.State = "VT";
        c.LTID = "AbCdE";
        return i;
    }
    // With these course names, runs on course 1 appear with the letter R and runs on course 2 with
    // B.
    std::string Results(int i) { return LTResultRecord(Race, Race.Comps[i], "Red", "Blue"); }
};

TEST_F(LiveResultsRecords, EscapingRemovesReplacesAndCodesAsFixed) {
    // Three things happen to a character: "#", "|" and "~" vanish, a few are replaced (space by
    // "+", "&" by "and", an apostrophe by a backquote), and others become their decimal code in
    // braces, ":" giving {58}. Braces are coded themselves, so a code cannot be confused with
    // text. Bytes above 127 count as unsigned: \xe9 is 233.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Rock & Roll #1 | 1:05.43", "Rock+and+Roll+1++1{58}05.43"},
        {"O'Neil", "O`Neil"},
        {"a~b", "ab"},
        {"\"x\";<y>?{z}", "{34}x{34}{59}{60}y{62}{63}{123}z{125}"},
        {"Ren\xe9", "Ren{233}"},
        {std::string("tab\there\x7f", 9), "tab{9}here{127}"},
        {"!$%()*+,-./=[\\]^_`@", "!$%()*+,-./=[\\]^_`@"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LTEscape(c.in), c.out) << c.in;
}

// A field brings its own leading "|", so records can be put together by plain joining and an
// absent value leaves no gap. Zero counts as absent, a negative number does not.
TEST_F(LiveResultsRecords, FieldsAreLeftOutWhenEmptyOrZero) {
    EXPECT_EQ(LTField("b", "12"), "|b=12");
    EXPECT_EQ(LTField("b", ""), "");
    EXPECT_EQ(LTIntField("n", 0), "");
    EXPECT_EQ(LTIntField("n", -3), "|n=-3");
}

TEST_F(LiveResultsRecords, RandomIdsAreFiveCharactersWithoutABackslash) {
    RandomGenerator().seed(7);
    for (int n = 0; n < 500; ++n) {
        // The starting "x" shows that RandomLTID appends to the string it is given: one character
        // plus five makes 6.
        std::string id = "x";
        RandomLTID(id);
        ASSERT_EQ(id.size(), 6u);
        for (char c : id.substr(1)) {
            EXPECT_TRUE(c >= 'A' && c <= '{') << id;
            EXPECT_NE(c, '\\');
        }
    }
}

// Case matters in the keys: "i" is the competitor's own ID, "I" the live results id. Ann has no ID
// and Bo no city, so "i" and "h" are left out for them. The discipline field appears for Bo's 'S'
// but not for Ann's alpine.
TEST_F(LiveResultsRecords, CompetitorRecordsGolden) {
    const int ann = AnnSmith();
    EXPECT_EQ(LTCompRecord(Race.Comps[ann]), "*=C|b=12|n=Ann+Smith|h=Stowe+VT|c=4|I=AbCdE");

    const int board = AddComp("7", 0, 0, 'S');
    CompType& b = Race.Comps[board];
    b.ID = "V100";
    b.FirstName = "Bo";
    b.Initial = 'J';
    b.LastName = "D'Arcy";
    b.LTID = "QqQqQ";
    EXPECT_EQ(LTCompRecord(b), "*=C|b=7|i=V100|n=Bo+J+D`Arcy|c=61|s=S|I=QqQqQ");
}

TEST_F(LiveResultsRecords, ACompetitorWithoutIdGetsOneThatStays) {
    const int i = AddComp("3");
    // Making the record also fills in the empty id, so the second call must give the same text.
    // The result record of a racer without runs is then just this id.
    const std::string first = LTCompRecord(Race.Comps[i]);
    ASSERT_EQ(Race.Comps[i].LTID.size(), 5u);
    EXPECT_EQ(LTCompRecord(Race.Comps[i]), first);
    EXPECT_THAT(Results(i), "*=R|x=" + Race.Comps[i].LTID);
}

TEST_F(LiveResultsRecords, HeaderRecordGolden) {
    // The two numbers use different scales: the handicap 1250 is in hundredths and prints as
    // 12.50, the time 45670 is in thousandths and prints as 45.67.
    Race.Header.Pacesetter[1] = {"P1", "Ann Smith", 1250};
    Race.Header.PacesetterTime[1] = 45670;
    Race.Header.ParTime[1] = 40590;
    LTHeaderSource s;
    s.SkiAreaName = "Blue Hill";
    s.SkiAreaNumber = 42;
    s.SystemNumber = 2;
    s.RaceDate = 20151220;
    s.RaceDescription = " Daily Race ";
    s.Weather = "Sun & snow";
    s.Course1Name = "Red";
    s.Course2Name = "Blue";
    s.Logo = "none";
    EXPECT_EQ(LTPacesetterText(Race.Header, 1), "Ann Smith$12.50$45.67$40.59");
    // The three "$" separators stay when a course has no pacesetter, so the position of each part
    // is fixed.
    EXPECT_EQ(LTPacesetterText(Race.Header, 2), "$$$");
    EXPECT_EQ(LTHeaderRecord(Race, s), "*=H|r=Blue+Hill|n=42|sn=2|st=2015/12/20|rn=Daily+Race|t1=Sun+and+snow|c1=Red"
                                       "|c2=Blue|p1=Ann+Smith$12.50$45.67$40.59|p2=$$$|rg=none");
}

TEST_F(LiveResultsRecords, TheHeaderTakesTheRaceFieldsIdentityAndSettings) {
    // SkiArea outlives the test, so it is put back at the end. The check in between is an EXPECT,
    // which lets the test run on to that line even when it fails.
    const SkiAreaType savedArea = SkiArea;
    SkiArea = {"Blue Hill", 42, "3"};
    Race.HeaderPage.RaceDate = 20160102;
    Race.HeaderPage.RaceDescription = "Night Race";
    Race.HeaderPage.Weather = "Cold";
    Race.HeaderPage.RaceComments = "Bring lights";
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Blue";
    Defaults.TamselLogo = "summit";
    EXPECT_EQ(LTHeaderRecord(Race, LTHeaderSourceOf(Race)),
              "*=H|r=Blue+Hill|n=42|sn=3|st=2016/01/02|rn=Night+Race|t1=Cold|t2=Bring+lights|c1=Red|c2=Blue|p1=$$$"
              "|p2=$$$|rg=summit");
    SkiArea = savedArea;
}

TEST_F(LiveResultsRecords, ResultRecordMarksTheBestRun) {
    SetPars(40000, 0);
    const int i = AnnSmith();
    AddRun(i, 1, RunFinished, 45000);
    AddRun(i, 1, RunFinished, 42000);
    AddRun(i, 1, RunDNF, 0);
    // Entries run from the newest run to the oldest. The handicap is the time over par in percent:
    // (42 - 40) / 40 gives 5.00 and (45 - 40) / 40 gives 12.50. The lower one gets the closing
    // "=Y".
    EXPECT_EQ(Results(i), "*=R|x=AbCdE|y=R=DNF=0.00=-|y=R=42.00=5.00=D=Y|y=R=45.00=12.50=D");
}

TEST_F(LiveResultsRecords, ADidNotFinishIsNeverTheBestRunEvenUnderPar) {
    // A run under par has handicap 0, as a DNF has: only the finished run carries the mark.
    SetPars(40000, 0);
    const int i = AnnSmith();
    AddRun(i, 1, RunFinished, 39000);
    AddRun(i, 1, RunDNF, 0);
    EXPECT_EQ(Results(i), "*=R|x=AbCdE|y=R=DNF=0.00=-|y=R=39.00=0.00=D=Y");
}

TEST_F(LiveResultsRecords, ARunWithoutResultAddsNoEntryAndNoMark) {
    // The newest run is still on course: it adds nothing, and the mark cannot land on another entry.
    SetPars(40000, 0);
    const int i = AnnSmith();
    AddRun(i, 1, RunFinished, 45000);
    AddRun(i, 1, RunOnCourse, 0);
    EXPECT_EQ(Results(i), "*=R|x=AbCdE|y=R=45.00=12.50=D=Y");
}

TEST_F(LiveResultsRecords, TwelveRunsGiveTenEntriesAndTheBestOnceMore) {
    SetPars(40000, 0);
    const int i = AnnSmith();
    AddRun(i, 1, RunFinished, 65430); // the best, among the two oldest
    for (int n = 0; n < 11; ++n)
        AddRun(i, 1, RunFinished, 70000 + n * 100);
    const std::string record = Results(i);
    int entries = 0, marks = 0;
    // The step past each match is needed, since searching again from the same position would find
    // it for ever.
    for (std::size_t at = 0; (at = record.find("|y=", at)) != std::string::npos; ++at)
        ++entries;
    for (std::size_t at = 0; (at = record.find("=Y", at)) != std::string::npos; ++at)
        ++marks;
    EXPECT_EQ(entries, 11);
    EXPECT_EQ(marks, 1);
    // The ten newest runs go from 71.00 down to 70.10. The 70.00 run is dropped, while the older
    // best run is added as an eleventh entry so that the mark has a place: (65.43 - 40) / 40 is
    // 63.58 percent.
    EXPECT_THAT(record, ::testing::EndsWith("|y=R=1{58}10.10=75.25=-|y=R=1{58}05.43=63.58=B=Y"));
}

TEST_F(LiveResultsRecords, RunsOnBothCoursesCarryTheirCourseLetter) {
    SetPars(40000, 50000);
    const int i = AnnSmith();
    AddRun(i, 1, RunFinished, 48000);
    AddRun(i, 2, RunFinished, 52000);
    // Each run is measured against the par of its own course, and the handicap decides. The slower
    // 52.00 is best, with 4.00 over a par of 50, against 20.00 for 48.00 over a par of 40.
    EXPECT_EQ(Results(i), "*=R|x=AbCdE|y=B=52.00=4.00=D=Y|y=R=48.00=20.00=D");
}

TEST_F(LiveResultsRecords, OnCourseRecordReadsTheShowingScreensLists) {
    const int ann = AnnSmith();
    const int bo = AddComp("7");
    // A fixed id keeps the expected text constant; an empty one would be filled at random.
    Race.Comps[bo].LTID = "BoBoB";
    TimingGrid single(10, 9);
    single.SetCell(0, 7, "12");
    single.SetCell(7, 7, "  1:05");
    single.SetCell(0, 5, "7");
    single.SetCell(7, 5, "    42");
    single.SetCell(0, 3, "99"); // no such competitor
    single.SetCell(7, 3, "    10");
    single.SetCell(0, 1, "7"); // no running time yet
    std::string content, text;
    LTOnCourseRecord(Race, {&single, nullptr, nullptr}, "Red", "Blue", content, text);
    // Rows are read from the bottom up, so row 7 comes before row 5. content names the racers
    // without times and so stays the same while the clocks run; text adds the course letter and
    // whole seconds, 1:05 becoming 65.
    EXPECT_EQ(content, "*=OC|q=AbCdE|q=BoBoB");
    EXPECT_EQ(text, "*=OC|q=AbCdE=R=65|q=BoBoB=R=42");

    TimingGrid left(6, 4), right(6, 4);
    left.SetCell(0, 0, "12");
    left.SetCell(4, 0, "1:05 DSQ");
    right.SetCell(0, 2, "7");
    right.SetCell(4, 2, "3");
    right.SetCell(0, 1, "7");
    right.SetCell(4, 1, "x1"); // not a time: left out, and no message box
    ScopedPrompter prompter;
    LTOnCourseRecord(Race, {nullptr, &left, &right}, "Red", "Blue", content, text);
    // The right list comes before the left one, and the time is in column 4 here, not 7. Text
    // after a time, as in "1:05 DSQ", is ignored.
    EXPECT_EQ(text, "*=OC|q=BoBoB=B=3|q=AbCdE=R=65");
    EXPECT_TRUE(prompter->Messages.empty());
    (void)ann;

    LTOnCourseRecord(Race, {}, "Red", "Blue", content, text);
    EXPECT_EQ(text, "*=OC");
}

TEST_F(LiveResultsRecords, QueueAddOnAFreshRaceWritesEntryOne) {
    ScopedPrompter prompter;
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 5, "Course hold", "", ""));
    EXPECT_EQ(Race.Header.LTQueueHead, 1);
    // The tail is the next free slot, not the last one used, so the number waiting is 2 - 1 = 1.
    EXPECT_EQ(Race.Header.LTQueueTail, 2);
    EXPECT_EQ(Race.Header.LTQueue[1].LTTask, 'M');
    EXPECT_EQ(Race.Header.LTQueue[1].LTWho, 5);
    EXPECT_EQ(Race.Header.LTQueue[1].LTToSend, "Course hold");
    EXPECT_EQ(LTQueuePending(Race.Header), 1);
}

// One of the 2000 slots stays free, because a completely filled ring would have head equal to
// tail, just like an empty one. Starting at 1500 makes the entries run over the end of the ring.
// The last check shows that the refused message did not overwrite the oldest.
TEST_F(LiveResultsRecords, AFullQueueRefusesWithAMessageAndNeverReadsAsEmpty) {
    ScopedPrompter prompter;
    Race.Header.LTQueueHead = 1500; // wraps past 2000
    Race.Header.LTQueueTail = 1500;
    for (int n = 0; n < LTQueueCapacity; ++n)
        ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 0, "m" + std::to_string(n), "", "")) << n;
    EXPECT_EQ(LTQueuePending(Race.Header), LTQueueCapacity);
    EXPECT_FALSE(LTQueueAdd(Race.Header, 'M', 0, "one too many", "", ""));
    EXPECT_EQ(LTQueuePending(Race.Header), LTQueueCapacity);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, LTQueueFullMessage);
    EXPECT_EQ(Race.Header.LTQueue[1500].LTToSend, "m0");
}

TEST_F(LiveResultsRecords, AReportThatDoesNotFitIsNotQueuedAtAll) {
    ScopedPrompter prompter;
    Race.Header.LTQueueHead = 1;
    Race.Header.LTQueueTail = 1998; // room for 2
    // Slots 1 to 1997 are taken and 1999 is the most that can wait, so three items do not fit. The
    // space is checked for all of them first: an unchanged tail means that no part of the report
    // was queued.
    EXPECT_FALSE(LTQueueAddAll(Race.Header, {{'R', 1, "", "r", ""}, {'R', 2, "", "r", "x"}, {'R', 4, "", "r", ""}}));
    EXPECT_EQ(Race.Header.LTQueueTail, 1998);
}

TEST_F(LiveResultsRecords, AttachedReportChunksStopAtPagesAndSize) {
    std::vector<std::string> lines;
    for (int n = 0; n < 6; ++n)
        lines.push_back(std::string(60, static_cast<char>('a' + n)));
    lines.push_back(PageMarker);
    for (int n = 0; n < 4; ++n)
        lines.push_back("line " + std::to_string(n));
    lines.push_back(PageMarker);
    const std::vector<LTQueueItem> items = AttachedReportItems(lines, "Results");
    std::vector<std::string> shape;
    // Each item is noted as its Who value and text length. Who is 1 for the opening item, 2 for
    // lines, 3 for a page change and 4 for the closing item; just the lines carry text. Four lines
    // of six characters with three-character marks give 4 * 9 = 36.
    for (const LTQueueItem& item : items)
        shape.push_back(std::to_string(item.Who) + ":" + std::to_string(item.LTLine.size()));
    // Three lines of 60 with their marks make 189; a fourth would pass 200. The first page's marker is followed
    // by 5 lines (a page mark), the last one by none.
    EXPECT_THAT(shape, ::testing::ElementsAre("1:0", "2:189", "2:189", "3:0", "2:36", "4:0"));
    EXPECT_EQ(items[4].LTLine, "line 0^^^line 1^^^line 2^^^line 3^^^");
    for (const LTQueueItem& item : items) {
        EXPECT_EQ(item.Task, 'R');
        EXPECT_EQ(item.LTName, "Results");
    }
}

TEST_F(LiveResultsRecords, ALongFirstLineIsTakenWhole) {
    const std::vector<LTQueueItem> items = AttachedReportItems({std::string(250, 'x'), "y"}, "R");
    ASSERT_EQ(items.size(), 4u);
    // The limit of 200 is not applied to the first line of a piece, since a line of 250 could
    // otherwise never be sent. It is neither cut nor joined by "y", which starts the next piece.
    EXPECT_EQ(items[1].LTLine, std::string(250, 'x') + "^^^");
    EXPECT_EQ(items[2].LTLine, "y^^^");
}

} // namespace
