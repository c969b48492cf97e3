/*
 * Follows a timing system's result file from its text to the runs in the race. ParseResultTime
 * reads one time, ParseTimingResults turns fixed columns into result lines or names the first bad
 * one, and ImportBrowerTimingFile asks for the file, applies the results and reports the outcome.
 * Two rules run through the tests: a file is taken whole or leaves the race untouched, and a
 * result already imported from the same file is not added again. The fixture writes real files to
 * a temporary folder and scripts the answers, while Race, Defaults and TimingScreens are shared
 * state set up before each test.
 */
#include "core/exchange/TimingResultImport.h"

#include "core/files/RaceFile.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/TextAndTime.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// One line of the file in its columns: sequence 1-7, bib 9-13, status 15-19, time 23-30.
std::string ResultLine(const std::string& seq, const std::string& bib, const std::string& status,
                       const std::string& time) {
    // The literal spaces are columns 8, 14 and 20 to 22, which must stay blank. PadLeft sets the
    // time flush right, so 38.7 fills columns 27 to 30.
    return PadRight(seq, 7) + " " + PadRight(bib, 5) + " " + PadRight(status, 5) + "   " + PadLeft(time, 8) + "\r\n";
}

const std::string Heading = "Seq     Bib   Stat     Time\r\n";

class TimingResultImportTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // TimingScreens outlives a test, and a screen left showing would make the next import
        // refuse its file; hence the reset here and in TearDown.
        TimingScreens = {};
        Defaults.DefaultPrice = 1500;
        // Entry 3 is the one a bib of P3 looks up; the forerunner and pacesetter test expects its
        // last name, Smith, on the temporary slot.
        Defaults.Pacesetter[3] = {"D3", "Ann Smith", 500};
    }
    void TearDown() override { TimingScreens = {}; }

    // Writes the file and imports it as the menu command does.
    void Import(const std::string& text, const std::string& name = "results.txt") {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps the line ends exactly as the test wrote them. The unnamed stream
        // closes at the end of this statement, so the text is on disk before the import opens the
        // file.
        std::ofstream(path, std::ios::binary) << text;
        prompter->File(path.string());
        // Dropping the messages of earlier imports makes LastMessage and the message counts speak
        // of this import alone.
        prompter->Messages.clear();
        ImportBrowerTimingFile(Race);
    }
    std::string LastMessage() { return prompter->Messages.empty() ? "" : prompter->Messages.back().Text; }
    // Imports the file, which must be refused whole with a message that ends so.
    void ExpectRefused(const std::string& text, const std::string& ending, const std::string& name = "results.txt") {
        // The copy lives on the heap, as the other whole-race copies here do, and the comparison
        // below covers the race as a whole, not just the competitors the file names.
        auto before = std::make_unique<RaceType>(Race);
        Import(text, name);
        EXPECT_THAT(LastMessage(), ::testing::EndsWith(ending));
        EXPECT_TRUE(Race == *before);
    }

    static int Comp(const std::string& bib) {
        int index = 0;
        FindCompByBib(Race, bib, index);
        return index;
    }

    TempFolder folder;
    ScopedPrompter prompter;
};

// Parts after a colon must stay below 60, but a lone number of seconds may exceed it: 123.4 gives
// 12340. 1:02:03.4 is 3723.4 seconds, so 372340 hundredths. Digits past the hundredths are
// dropped, so 12.345 gives 1234, and 24:00:00 is the first time too long to accept.
TEST(ResultTimeTest, SecondsOrMinutesAndSeconds) {
    const struct {
        const char* text;
        bool ok;
        int32_t hundredths;
    } cases[] = {
        {"45.67", true, 4567},     {"123.4", true, 12340}, {"38.7", true, 3870},        {"45", true, 4500},
        {"45.", true, 4500},       {".5", true, 50},       {"12.345", true, 1234},      {"1:23.45", true, 8345},
        {"0:59.99", true, 5999},   {"12:05", true, 72500}, {"1:02:03.4", true, 372340}, {"23:59:59.99", true, 8639999},
        {"24:00:00", false, 0},    {"1:60.00", false, 0},  {"1:02:60", false, 0},       {"1:60:00", false, 0},
        {"1:", false, 0},          {":5", false, 0},       {"1:2:3:4", false, 0},       {"abc", false, 0},
        {"12,5", false, 0},        {"-5", false, 0},       {"1.2.3", false, 0},         {".", false, 0},
        {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that a refused text sets the result to 0 instead of leaving the
        // caller's old value.
        int32_t hundredths = -1;
        EXPECT_EQ(ParseResultTime(c.text, hundredths), c.ok) << c.text;
        EXPECT_EQ(hundredths, c.hundredths) << c.text;
    }
}

TEST(TimingResultParseTest, HeadingsBlankLinesAndBibZeroAreSkippedAndShortLinesGiveEmptyFields) {
    const std::string text = Heading + "\n" + ResultLine("12", "105", "", "38.7") + ResultLine("13", "0", "", "40.1") +
                             ResultLine("14", "7", "DNF", "") + ResultLine("15", "8", "DNF", "1:02.5") + "16      9\n" +
                             ResultLine("abc", "10", "", "41.00") + ResultLine("0", "11", "", "1");
    std::vector<TimingResultLine> results;
    int badLine = -1;
    std::string problem;
    EXPECT_FALSE(ParseTimingResults(text, results, badLine, problem));
    EXPECT_EQ(badLine, 7); // "16 9": a result without a time
    EXPECT_EQ(problem, "bib 9 finished without a time");

    std::string good = text;
    // The ten characters are the whole short line with its line end, so no blank line stays behind
    // in its place.
    good.erase(good.find("16      9\n"), 10);
    ASSERT_TRUE(ParseTimingResults(good, results, badLine, problem));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].LineNumber, 3);
    EXPECT_EQ(results[0].Bib, "105");
    EXPECT_FALSE(results[0].DNF);
    EXPECT_EQ(results[0].Hundredths, 3870);
    EXPECT_TRUE(results[1].DNF);
    // A DNF may lack a time and then carries 0; the next one keeps its time, 1:02.5 being 62.5
    // seconds or 6250 hundredths.
    EXPECT_EQ(results[1].Hundredths, 0);
    EXPECT_TRUE(results[2].DNF);
    EXPECT_EQ(results[2].Hundredths, 6250);
}

TEST(TimingResultParseTest, ADamagedLineIsNamedByItsNumber) {
    const struct {
        std::string line;
        const char* problem;
    } cases[] = {
        {ResultLine("4", "", "", "38.70"), "the line has no bib"},
        {ResultLine("4", "21", "", "38,70"), "the time '38,70' is not a time in seconds or in minutes and seconds"},
        {ResultLine("4", "21", "", "1:75.00"), "the time '1:75.00' is not a time in seconds or in minutes and seconds"},
        {ResultLine("4", "21", "", "0.00"), "bib 21 finished without a time"},
    };
    for (const auto& c : cases) {
        std::vector<TimingResultLine> results;
        int badLine = 0;
        std::string problem;
        EXPECT_FALSE(
            ParseTimingResults(Heading + ResultLine("1", "20", "", "40.00") + c.line, results, badLine, problem));
        EXPECT_EQ(badLine, 3);
        EXPECT_EQ(problem, c.problem);
    }
}

TEST_F(TimingResultImportTest, ResultsBecomeCourseOneRunsOfTheirCompetitorsAndNewBibsBecomeCompetitors) {
    const int existing = AddComp("105");
    AddRun(existing, 1, RunFinished, 41000);
    AddComp("7");
    Race.HeaderPage.Status = 2;
    Import(Heading + ResultLine("12", "105", "", "38.7") + ResultLine("13", "200", "DNF", "") +
           ResultLine("14", "105", "", "1:01.25") + ResultLine("15", "7", "dnf", "44.44"));

    // The message counts results, not people: bib 105 appears twice and bib 7 once, which makes 3
    // existing.
    EXPECT_EQ(LastMessage(), "Results for 3 existing competitors and 1 new competitors added.");
    EXPECT_EQ(prompter->Messages.back().Kind, MsgKind::Information);
    CompType& c105 = Race.Comps[existing];
    ASSERT_EQ(CountRuns(Race, c105, 1), 3);
    EXPECT_EQ(RunStatus(Race, c105, 2, 1), RunFinished);
    // An imported run has no real start, so it starts at 1 and finishes at 1 plus its time: 38.7
    // seconds run from 1 to 38701.
    EXPECT_EQ(RunStart(Race, c105, 2, 1), 1);
    EXPECT_EQ(RunTime(Race, c105, 2, 1), 38700);
    EXPECT_EQ(RunTime(Race, c105, 3, 1), 61250);
    EXPECT_EQ(RunStatus(Race, Race.Comps[Comp("7")], 1, 1), RunDNF); // "DNF" in any case

    ASSERT_EQ(Race.NumComps, 3);
    // Competitors are numbered from 1, so the new one follows the two added above at index 3. Its
    // sex, discipline, country and price are filled in, since the file supplies none of them.
    CompType& c200 = Race.Comps[3];
    EXPECT_EQ(c200.Bib.str(), "200");
    EXPECT_EQ(c200.Sex, 'M');
    EXPECT_EQ(c200.Discipline, 'A');
    EXPECT_EQ(c200.Country.str(), "USA");
    EXPECT_EQ(c200.Paid, 1500);
    ASSERT_EQ(CountRuns(Race, c200, 1), 1);
    EXPECT_EQ(RunStatus(Race, c200, 1, 1), RunDNF);
    // A DNF without a time finishes where it starts, at 1.
    EXPECT_EQ(RunFinish(Race, c200, 1, 1), 1);
    EXPECT_EQ(Race.HeaderPage.Status, 0); // the sent race needs to be sent again
}

TEST_F(TimingResultImportTest, ForerunnersAndPacesettersGoToTheirTemporarySlots) {
    AddComp("1");
    // The two F1 lines must share one slot, and the lower-case p3 must be stored as P3.
    Import(Heading + ResultLine("1", "F1", "", "35.00") + ResultLine("2", "p3", "", "36.00") +
           ResultLine("3", "1", "", "40.00") + ResultLine("4", "F1", "", "35.50"));
    EXPECT_EQ(LastMessage(), "Results for 1 existing competitors and 0 new competitors added.\r\r3 forerunner and "
                             "pacesetter results were added to their temporary slots.");
    EXPECT_EQ(Race.NumComps, 1);
    // Temporary slots are taken from MaxSlots downwards in order of appearance, F1 first and P3
    // next, and NumComps does not count them.
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "F1");
    EXPECT_EQ(CountRuns(Race, Race.Comps[MaxSlots], 1), 2);
    CompType& pacesetter = Race.Comps[MaxSlots - 1];
    EXPECT_EQ(pacesetter.Bib.str(), "P3");
    EXPECT_EQ(pacesetter.LastName.str(), "Smith");
    EXPECT_EQ(RunTime(Race, pacesetter, 1, 1), 36000);
}

TEST_F(TimingResultImportTest, ASecondImportOfTheSameFileAddsNothingAndALongerFileOnlyItsNewLines) {
    AddComp("5");
    const std::string first = Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "5", "", "40.00") +
                              ResultLine("3", "6", "DNF", "") + ResultLine("4", "F2", "", "33.30");
    Import(first);
    ASSERT_EQ(CountRuns(Race, Race.Comps[1], 1), 2); // two equal runs are two runs
    auto once = std::make_unique<RaceType>(Race);

    // The same file again: its four results are recognised, the two equal runs of bib 5 included,
    // and the race must not change in any field.
    Import(first);
    EXPECT_EQ(LastMessage(), "Results for 0 existing competitors and 0 new competitors added.\r\r4 results of this "
                             "file were already in the race and were not added again.");
    EXPECT_TRUE(Race == *once);

    // Only the two appended lines are new. The third 40.00 of bib 5 equals two earlier runs and
    // must still be added, so bib and time alone cannot decide what is a repeat.
    Import(first + ResultLine("5", "5", "", "40.00") + ResultLine("6", "6", "", "50.00"));
    EXPECT_EQ(LastMessage(), "Results for 2 existing competitors and 0 new competitors added.\r\r4 results of this "
                             "file were already in the race and were not added again.");
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), 3);
    EXPECT_EQ(CountRuns(Race, Race.Comps[2], 1), 2);
}

TEST_F(TimingResultImportTest, ARunTimedHereIsNotTakenForAnImportedOne) {
    const int c = AddComp("5");
    // Same bib, course and time as the line below, but not made by an import. Treating it as a
    // repeat would lose a real result.
    AddRun(c, 1, RunFinished, 40000);
    Import(Heading + ResultLine("1", "5", "", "40.00"));
    EXPECT_EQ(CountRuns(Race, Race.Comps[c], 1), 2);
}

TEST_F(TimingResultImportTest, ABadLineLeavesTheRaceAsItWasAndNamesTheLine) {
    AddComp("5");
    Race.HeaderPage.Status = 2;
    auto before = std::make_unique<RaceType>(Race);
    Import(Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "6", "", "41.00") +
               ResultLine("3", "7", "", "4x.00"),
           "damaged.txt");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(LastMessage(), "Error with Brower file\r\r" + (folder / "damaged.txt").string() +
                                 "\r\rLine 4: the time '4x.00' is not a time in seconds or in minutes and "
                                 "seconds.\r\rNothing was imported.");
    EXPECT_TRUE(Race == *before);
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(TimingResultImportTest, The1500CompetitorLimitHoldsForTheWholeFile) {
    for (int i = 1; i <= MaxComps - 1; ++i)
        AddComp(std::to_string(i));
    auto before = std::make_unique<RaceType>(Race);
    Import(Heading + ResultLine("1", "1", "", "40.00") + ResultLine("2", "2000", "", "41.00") +
           ResultLine("3", "2001", "", "42.00"));
    EXPECT_THAT(LastMessage(), HasSubstr("\r\rLine 4: bib 2001 would be a new competitor, and the race already "
                                         "holds 1500 competitors.\r\rNothing was imported."));
    EXPECT_TRUE(Race == *before);
}

TEST_F(TimingResultImportTest, AFullRunPoolRefusesTheFileWhole) {
    const int c = AddComp("1");
    for (int i = 1; i < MaxRuns; ++i)
        Race.Runs[i].Status = RunFinished; // taken by other competitors
    auto before = std::make_unique<RaceType>(Race);
    Import(Heading + ResultLine("1", "1", "", "40.00") + ResultLine("2", "1", "", "41.00"));
    EXPECT_THAT(LastMessage(), HasSubstr("\r\rLine 3: the race has no room for more runs (3000 at most)."));
    EXPECT_TRUE(Race == *before);
    EXPECT_EQ(Race.Comps[c].FirstRun, 0);
}

TEST_F(TimingResultImportTest, RefusedWhileTimingAndNothingHappensWithoutAFile) {
    TimingScreens.DualCourseShowing = true;
    ImportBrowerTimingFile(Race);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, TimingRefusalMessage);
    EXPECT_TRUE(prompter->InputPrompts.empty()); // no file was asked for
    // Without this reset the two imports below would be refused for timing and never reach the
    // file prompt.
    TimingScreens = {};

    // The two answers are used in order, one for each import: first a cancelled prompt, then a
    // path that does not exist. Both end silently.
    prompter->File(ScriptedPrompter::Cancelled);
    prompter->File((folder / "missing.txt").string());
    prompter->Messages.clear();
    ImportBrowerTimingFile(Race);
    ImportBrowerTimingFile(Race);
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(Race.NumComps, 0);
}

// ---- Hostile files ----

struct ReadLine {
    int LineNumber;
    std::string Bib;
    bool DNF;
    int32_t Hundredths;
    // Lets EXPECT_EQ compare whole vectors of results field by field.
    bool operator==(const ReadLine&) const = default;
};

// Copies each result into the comparable form above, so one check covers the count, the order and
// the values.
std::vector<ReadLine> Read(const std::vector<TimingResultLine>& results) {
    std::vector<ReadLine> read;
    for (const TimingResultLine& r : results)
        read.push_back({r.LineNumber, r.Bib, r.DNF, r.Hundredths});
    return read;
}

// Result lines without their line ends: bib 21, 40.00 s and bib 22, a DNF in lower case.
const std::string Line21 = "      1 21               40.00";
// The status starts in column 15 and the line stops after it; the missing time column reads as
// blank.
const std::string Line22 = "      2 22    dnf";

TEST(TimingResultParseTest, EveryKindOfLineEndAByteOrderMarkAndAHugeHeadingAreRead) {
    const std::vector<ReadLine> afterHeading = {{2, "21", false, 4000}, {3, "22", true, 0}};
    const struct {
        const char* name;
        std::string text;
        std::vector<ReadLine> expected;
    } cases[] = {
        {"CR alone", "Seq Bib\r" + Line21 + "\r" + Line22 + "\r", afterHeading},
        {"mixed, last line unended", "Seq Bib\n" + Line21 + "\r\n" + Line22, afterHeading},
        {"CR CR LF gives blank lines",
         Line21 + "\r\r\n" + Line22 + "\r\r\n",
         {{1, "21", false, 4000}, {3, "22", true, 0}}},
        {"byte-order mark before line 1",
         "\xEF\xBB\xBF" + Line21 + "\r\n" + Line22,
         {{1, "21", false, 4000}, {2, "22", true, 0}}},
        {"heading of 100,000 characters", std::string(100000, '=') + "\r\n" + Line21 + "\n" + Line22, afterHeading},
        {"status in any case",
         Line21 + "\n      2 22    DnF\n      3 23    DNF",
         {{1, "21", false, 4000}, {2, "22", true, 0}, {3, "23", true, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<TimingResultLine> results;
        int badLine = -1;
        std::string problem;
        EXPECT_TRUE(ParseTimingResults(c.text, results, badLine, problem)) << c.name << ": " << problem;
        EXPECT_EQ(Read(results), c.expected) << c.name;
    }
}

TEST_F(TimingResultImportTest, AHostileLineRefusesTheWholeFileAndNamesItsNumber) {
    //                                     columns: 1234567890123456789012345678901234
    const struct {
        // Each line breaks the columns in one way. A bib of 123456 runs from column 9 into 14, the
        // blank between bib and status; 1:02:03.45 has ten characters and cannot fit the eight of
        // columns 23 to 30, so it spills over on one side or the other. A tab is not taken for a
        // blank.
        std::string line;
        const char* problem;
    } cases[] = {
        {"      3 123456           40.00", "the line has text in column 14, outside its fields"},
        {"      3 21          1:02:03.45", "the line has text in column 21, outside its fields"},
        {"      3 21            1:02:03.45", "the line has text after column 30"},
        {"1234567821               40.00", "the line has text in column 8, outside its fields"},
        {"      3 21   \t           40.00", "the line has text in column 14, outside its fields"},
        {"      3 21               40.00" + std::string(200, ' ') + "x", "the line has text after column 30"},
        {"      3 21    DSQ        40.00", "the status 'DSQ' is neither DNF nor blank"},
        {"      3 21    DNS", "the status 'DNS' is neither DNF nor blank"},
        {"      3 21    OK         40.00", "the status 'OK' is neither DNF nor blank"},
        {[] {
             std::string line = "      3 2x1              40.00";
             // Index 9 is column 10, the middle character of the bib. It is set afterwards because
             // a string built from a literal would end at the zero byte.
             line[9] = '\0';
             return line;
         }(),
         "the bib holds a control character"},
    };
    AddComp("21");
    AddRun(1, 1, RunFinished, 41000);
    Race.HeaderPage.Status = 2;
    // One copy serves all cases: each must leave the race equal to it, so a change made by one
    // file would also fail the cases after it.
    auto before = std::make_unique<RaceType>(Race);
    for (const auto& c : cases) {
        // Good results stand before and after the bad line, so neither what was read earlier nor
        // what follows may be imported.
        Import(Heading + ResultLine("1", "21", "", "39.00") + c.line + "\r\n" + ResultLine("4", "22", "", "38.00"),
               "hostile.txt");
        EXPECT_EQ(LastMessage(), "Error with Brower file\r\r" + (folder / "hostile.txt").string() +
                                     "\r\rLine 3: " + c.problem + ".\r\rNothing was imported.")
            << c.line;
        EXPECT_TRUE(Race == *before) << c.line;
    }
}

TEST_F(TimingResultImportTest, AnEqualResultNotTakenFromTheFileDoesNotStopTheFilesLine) {
    // Runs of the form an import makes, typed in the editor, read from an elapsed timer or loaded from a race
    // file without a start.
    const struct {
        const char* name;
        // The values start with status, start, finish and course. The first and third runs match
        // what an import of their line would store, so only the missing mark of an import tells
        // them apart.
        RunType run;
        std::string line;
    } cases[] = {
        {"finished", {RunFinished, 1, 40001, 1, 0, 0, 0}, ResultLine("1", "5", "", "40.00")},
        {"DNF without times", {RunDNF, 0, 0, 1, 0, 0, 0}, ResultLine("1", "5", "DNF", "")},
        {"DNF with the import's times", {RunDNF, 1, 1, 1, 0, 0, 0}, ResultLine("1", "5", "DNF", "")},
    };
    // NewRace clears the run that the previous case imported; otherwise the counts would add up
    // from case to case.
    for (const auto& c : cases) {
        NewRace(Race);
        const int comp = AddComp("5");
        *GetRun(Race, Race.Comps[comp], 1, 1) = c.run;
        Import(Heading + c.line);
        EXPECT_EQ(LastMessage(), "Results for 1 existing competitors and 0 new competitors added.") << c.name;
        // Two runs: the one put there by hand and the one from the file, which must come second.
        ASSERT_EQ(CountRuns(Race, Race.Comps[comp], 1), 2) << c.name;
        EXPECT_EQ(RunStatus(Race, Race.Comps[comp], 2, 1), c.run.Status) << c.name;
    }
}

TEST_F(TimingResultImportTest, ADNFInAnotherFileIsTakenAndOnlyTheFileItCameFromIsPassedOver) {
    AddComp("5");
    const std::string file = Heading + ResultLine("1", "5", "DNF", "");
    std::filesystem::create_directory(folder / "other");
    // Three files with the same text. Two of them share the name run1.txt in different folders, so
    // the name alone does not identify a file.
    for (const char* name : {"run1.txt", "run2.txt", "other/run1.txt"})
        Import(file, name);
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), 3);
    // The last path is another spelling of run2.txt and must be recognised as that file. A plain
    // comparison of path texts would add its DNF a second time.
    for (const char* name : {"run1.txt", "other/run1.txt", "./other/../run2.txt"}) {
        Import(file, name);
        EXPECT_THAT(LastMessage(), HasSubstr("1 results of this file were already in the race")) << name;
    }
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), 3);
}

TEST_F(TimingResultImportTest, ALineTheTimingSystemCorrectedIsTakenAgain) {
    AddComp("5");
    AddComp("6");
    Import(Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "6", "", "41.00"));
    Import(Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "6", "", "40.50"));
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), 1);
    ASSERT_EQ(CountRuns(Race, Race.Comps[2], 1), 2);
    EXPECT_EQ(RunTime(Race, Race.Comps[2], 2, 1), 40500);
}

TEST_F(TimingResultImportTest, AfterSaveAndLoadTheImportStillKnowsTheRunsItMade) {
    Race.HeaderPage.RaceDate = 20270103;
    AddComp("5");
    const std::string file =
        Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "5", "DNF", "") + ResultLine("3", "6", "DNF", "");
    Import(file);
    auto imported = std::make_unique<RaceType>(Race);
    const std::string bytes = RaceFileBytes(Race);
    // Clearing the race first makes sure that whatever is compared below came out of the saved
    // bytes.
    NewRace(Race);
    ASSERT_TRUE(LoadRaceBytes(Race, bytes, "saved.race", 1));
    // The mark that ties a run to its line in the file has to survive saving. If it were lost, the
    // import below would add all three results again.
    EXPECT_TRUE(Race.Comps == imported->Comps);
    for (int i = 1; i <= MaxRuns; ++i)
        ASSERT_EQ(Race.Runs[i].ImportedLine, imported->Runs[i].ImportedLine) << "run " << i;

    Import(file);
    EXPECT_EQ(LastMessage(), "Results for 0 existing competitors and 0 new competitors added.\r\r3 results of this "
                             "file were already in the race and were not added again.");
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), 2);
    EXPECT_EQ(CountRuns(Race, Race.Comps[2], 1), 1);
}

TEST_F(TimingResultImportTest, AnErrorAfterTheFirstLineLeavesTheRaceAsItWas) {
    AddComp("5");
    const int damaged = AddComp("6");
    // Bib 6's run list runs in a circle.
    Race.Comps[damaged].FirstRun = 10;
    // The fifth value is the index of the next run: 10 leads to 11 and 11 back to 10, so following
    // the list never reaches an end.
    Race.Runs[10] = {RunFinished, 1, 40001, 1, 11, 0, 0};
    Race.Runs[11] = {RunFinished, 1, 40001, 1, 10, 0, 0};
    Race.HeaderPage.Status = 2;
    ExpectRefused(Heading + ResultLine("1", "5", "", "40.00") + ResultLine("2", "7", "", "40.00") +
                      ResultLine("3", "6", "", "41.00"),
                  "\r\rLine 4: Damaged run list of bib 6: it runs in a circle.\r\rNothing was imported.");
}

TEST_F(TimingResultImportTest, AFileThatCannotFitTheRunPoolIsNotReadToItsEnd) {
    AddComp("1");
    for (int i = 1; i <= MaxRuns - 10; ++i)
        Race.Runs[i].Status = RunFinished; // taken by other competitors
    // About 9 MB of results; only 10 of them fit.
    const std::filesystem::path path = folder / "huge.txt";
    {
        // The inner block closes the writer, which puts all the text on disk before the file is
        // read.
        std::ofstream out(path, std::ios::binary);
        out << Heading;
        for (int i = 1; i <= 300000; ++i)
            out << ResultLine(std::to_string(i), "1", "", "40.00");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<TimingResultLine> results;
    int badLine = 0;
    std::string problem;
    // This form reads from a stream and is told how many results the race can take, so it can stop
    // at the first one too many.
    EXPECT_FALSE(ParseTimingResults(in, path.string(), RoomForTimingResults(Race), results, badLine, problem));
    EXPECT_EQ(badLine, 12);
    EXPECT_EQ(problem, "the race has no room for more runs (3000 at most)");
    // On a failed stream tellg returns -1, which would pass the comparison below, so the stream is
    // checked first.
    ASSERT_TRUE(in.good());
    // The limit is 1 MiB, well above what buffering needs for twelve lines and far below the size
    // of the file.
    EXPECT_LT(in.tellg(), std::streampos(1 << 20));

    in.close();
    // The text is read completely before ExpectRefused writes it back to the same path, so the
    // full import command meets the same huge file.
    ExpectRefused(ReadWholeFile(path),
                  "\r\rLine 12: the race has no room for more runs (3000 at most).\r\rNothing was imported.",
                  "huge.txt");
}

} // namespace
