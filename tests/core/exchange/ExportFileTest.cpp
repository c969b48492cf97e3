/*
 * Checks the text of exported lines and then the saving of that text to disk. Most tests add a
 * competitor with runs, narrow the columns with Only and compare ExportCompLine with an exact
 * string. Options are often changed step by step within a test, so later expectations build on
 * earlier settings. The save tests reuse this fixture with two competitors, script the file choice
 * and the answers through the prompter, and look at the outcome, the messages and what is left in
 * the folder.
 */
#include "core/exchange/ExportFile.h"

#include "core/files/AtomicFile.h"
#include "core/race/Scoring.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

class ExportFileTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        options.Course1Name = "Red";
        options.Course2Name = "Blue";
    }

    // Only the given fields of the field table, no result groups.
    void Only(std::initializer_list<int> fields) {
        // The numbers are column positions in the full header line, counted from 0: 0 is the bib,
        // 2 the last name, 11 the race age. This also turns the results off, so a test that wants
        // them must set options.Results after the call.
        options.Fields.fill(false);
        for (int f : fields)
            options.Fields[static_cast<std::size_t>(f)] = true;
        options.Results = ResultsNone;
    }

    ExportOptions options;
};

TEST_F(ExportFileTest, WithTheDefaultsACompetitorWithoutRunsEndsWithTwoEmptyResultGroups) {
    const int i = AddComp("7");
    Race.Comps[i].LastName = "Smith";
    const std::string line = ExportCompLine(Race, options, i);
    // By default texts are quoted even when empty, while the bib stays bare.
    EXPECT_THAT(line, ::testing::StartsWith("7,\"\",\"Smith\",\"\",\"\","));
    // Each empty group still has its four columns, so the line keeps in step with the header. The
    // handicap is a number and is therefore empty without quotes.
    EXPECT_THAT(line, ::testing::EndsWith(",\"\",\"\",,\"\",\"\",\"\",,\"\""));
    EXPECT_EQ(ExportHeaderLine(options),
              "Bib,Velmora ID,Last Name,First Name,Initial,Address,City,State,Zip,Country,Birthdate,Race Age,Sex,"
              "Discipline,Series/League Team,Ski Club Team,Ski Resort Team,EMail,VLM Points,Miscellaneous 1,"
              "Miscellaneous 2,Miscellaneous 3,High School Points,Age Group,Course,Result,Handicap,Medal,Course,"
              "Result,Handicap,Medal");
}

TEST_F(ExportFileTest, FieldsAreWrittenAsTheRaceHoldsThem) {
    const int i = AddComp(" 12 ", 'F', 36, 'S');
    CompType& c = Race.Comps[i];
    c.Initial = 'Q';
    c.Birthdate = 20010315;
    c.TeamName[1] = "Series";
    c.TeamName[2] = "Resort";
    c.TeamName[3] = "Club";
    // Held in thousandths and written with one decimal, so 12345 becomes 12.3.
    c.TeamPoints = 12345;
    // Columns 15 and 16 take TeamName[3] and then TeamName[2], which is why Club comes before
    // Resort in the line.
    Only({0, 4, 10, 11, 12, 13, 14, 15, 16, 22});
    EXPECT_EQ(ExportCompLine(Race, options, i),
              "12,\"Q\",\"03/15/01\",36,\"F\",\"S\",\"Series\",\"Club\",\"Resort\",12.3");
    // A zero birthdate and a zero initial give empty columns, but zero points are a value and give
    // 0.0.
    c.Birthdate = 0;
    c.Initial = 0;
    c.TeamPoints = 0;
    options.TextQuoted = false;
    EXPECT_EQ(ExportCompLine(Race, options, i), "12,,,36,F,S,Series,Club,Resort,0.0");
}

TEST_F(ExportFileTest, TabSeparatedWithoutQuotesKeepsEmptyColumns) {
    const int i = AddComp("3");
    Race.Comps[i].LastName = "Lund";
    Only({0, 1, 2});
    options.Tab = true;
    options.TextQuoted = false;
    // The empty ID still gets its tab, or the name would slide into the wrong column.
    EXPECT_EQ(ExportCompLine(Race, options, i), "3\t\tLund");
    EXPECT_EQ(ExportHeaderLine(options), "Bib\tVelmora ID\tLast Name");
}

TEST_F(ExportFileTest, AValueWithTheSeparatorOrAQuoteIsQuotedWithItsQuotesDoubled) {
    const int i = AddComp("3");
    Race.Comps[i].LastName = "Smith, Jr.";
    Race.Comps[i].FirstName = "Bo \"Ace\"";
    Race.Comps[i].City = "Tab\tTown";
    Only({2, 3, 6});
    // The tab in the city needs no quotes between commas; it has them here only because TextQuoted
    // is on.
    EXPECT_EQ(ExportCompLine(Race, options, i), "\"Smith, Jr.\",\"Bo \"\"Ace\"\"\",\"Tab\tTown\"");
    options.TextQuoted = false;
    EXPECT_EQ(ExportCompLine(Race, options, i), "\"Smith, Jr.\",\"Bo \"\"Ace\"\"\",Tab\tTown");
    options.Tab = true;
    // With tabs as separator the roles change: the comma no longer needs quotes and the tab does.
    // A double quote needs them in both forms.
    EXPECT_EQ(ExportCompLine(Race, options, i), "Smith, Jr.\t\"Bo \"\"Ace\"\"\"\t\"Tab\tTown\"");
}

TEST_F(ExportFileTest, ATextThatASpreadsheetWouldRunAsAFormulaGetsAnApostrophe) {
    // Only the first character counts, so " =1" and "Smith-Jones" stay as they are. "'=1" gets a
    // second apostrophe because the import takes one off before a formula sign, and the text's own
    // would be lost. "'quoted'" has no such sign after its apostrophe and is left alone.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "\"'+1\""},
        {"-2", "\"'-2\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"Smith-Jones", "\"Smith-Jones\""},
        {" =1", "\" =1\""},
        {"'=1", "\"''=1\""},
        {"'quoted'", "\"'quoted'\""},
    };
    const int i = AddComp("1", 'M', 30);
    Only({2, 11});
    for (const auto& c : cases) {
        Race.Comps[i].LastName = c.text;
        EXPECT_EQ(ExportCompLine(Race, options, i), std::string(c.written) + ",30") << c.text;
    }
    // The bib is written without quotes but still gets the apostrophe.
    Race.Comps[i].Bib = "-9";
    Only({0});
    EXPECT_EQ(ExportCompLine(Race, options, i), "'-9");
}

TEST_F(ExportFileTest, ResultGroupsFollowTheChosenMode) {
    // Times are in thousandths of a second. The best run on the first course equals its par of
    // 40000, which gives the handicap of 0.00 expected at the end.
    SetPars(40000, 50000);
    const int i = AddComp("5", 'M', 30);
    AddRun(i, 1, RunDNF, 0);
    AddRun(i, 1, RunFinished, 41230);
    AddRun(i, 1, RunFinished, 40000);
    AddRun(i, 2, RunDSQ, 0);
    Only({0});
    options.ResultItems = {true, true, false, false};

    options.Results = ResultsAll;
    // Runs come course by course in the order they were added, and a run without a time shows its
    // status instead.
    EXPECT_EQ(ExportCompLine(Race, options, i),
              "5,\"Red\",\"DNF\",\"Red\",\"41.23\",\"Red\",\"40.00\",\"Blue\",\"DSQ\"");
    // The header names two groups although this competitor's line has four.
    EXPECT_EQ(ExportHeaderLine(options), "Bib,Course,Result,Course,Result");

    options.Results = ResultsBestEachCourse;
    // Red's best is 40.00, not the earlier 41.23. Blue has no finished run, so its DSQ is shown.
    EXPECT_EQ(ExportCompLine(Race, options, i), "5,\"Red\",\"40.00\",\"Blue\",\"DSQ\"");
    options.Results = ResultsFirst2Single;
    // The first two runs of the first course in the order they were added, whatever their results.
    EXPECT_EQ(ExportCompLine(Race, options, i), "5,\"Red\",\"DNF\",\"Red\",\"41.23\"");
    options.Results = ResultsBestOnly;
    options.SecondsOnly = true;
    EXPECT_EQ(ExportCompLine(Race, options, i), "5,\"Red\",\"40.00\"");

    options.ResultItems = {false, false, true, true};
    options.SecondsOnly = false;
    // The expected letter comes from the scoring code itself, for handicap 0, age 30, sex M and
    // discipline A, so this test doesn't depend on where the medal limits lie.
    const std::string medal(1, MedalLetterForHandicap(0, 30, 'M', 'A', CourseGS_SL(Race, 1)));
    EXPECT_EQ(ExportCompLine(Race, options, i), "5,0.00,\"" + medal + "\"");
}

TEST_F(ExportFileTest, LongTimesAreNeverCut) {
    SetPars(3600000, 600000);
    const int i = AddComp("5");
    AddRun(i, 1, RunFinished, 3723450); // 1:02:03.45
    AddRun(i, 1, RunFinished, 3600000);
    AddRun(i, 2, RunFinished, 600010);
    // Has to come before the results mode is set below, since it resets it.
    Only({});
    options.ResultItems = {false, true, false, false};
    options.Results = ResultsFirst2Single;
    options.CombinedDualCrs = true;
    options.CombinedSingleCrs = true;
    // The first combined time adds the best run of each course: 3600000 + 600010 = 4200010, or
    // 1:10:00.01. The second adds the two runs of the first course: 3723450 + 3600000 = 7323450,
    // or 2:02:03.45.
    EXPECT_EQ(ExportCompLine(Race, options, i), "\"1:02:03.45\",\"1:00:00.00\",1:10:00.01,2:02:03.45");
    options.SecondsOnly = true;
    // SecondsOnly changes the single results but not the combined times.
    EXPECT_EQ(ExportCompLine(Race, options, i), "\"3723.45\",\"3600.00\",1:10:00.01,2:02:03.45");
}

TEST_F(ExportFileTest, ACombinedTimeWithoutItsRunsIsEmpty) {
    const int i = AddComp("5");
    AddRun(i, 1, RunFinished, 41000);
    Only({0});
    options.CombinedDualCrs = true;
    options.CombinedSingleCrs = true;
    // One run is not enough for either sum: one lacks the second course, the other a second run.
    // Both columns stay, empty.
    EXPECT_EQ(ExportCompLine(Race, options, i), "5,,");
    EXPECT_EQ(ExportHeaderLine(options), "Bib,Combined,Combined");
}

TEST_F(ExportFileTest, FileNamesAndCounts) {
    // Type 1 completes a name with .csv, type 2 with .txt, and type 3 adds nothing. An ending that
    // already fits is recognised in upper or lower case, and a different one is kept with the new
    // one after it.
    EXPECT_EQ(ExportFileName("results", 1), "results.csv");
    EXPECT_EQ(ExportFileName("results.CsV", 1), "results.CsV");
    EXPECT_EQ(ExportFileName("results.csv", 2), "results.csv.txt");
    EXPECT_EQ(ExportFileName("a.TXT", 2), "a.TXT");
    EXPECT_EQ(ExportFileName("results", 3), "results");
    EXPECT_EQ(ExportNumberText(1), "1 Competitor to Export");
    EXPECT_EQ(ExportCaption(1), "Export 1 Competitor");
    EXPECT_EQ(ExportNumberText(12), "12 Competitors to Export");
    EXPECT_EQ(ExportCaption(12), "Export 12 Competitors");
}

TEST_F(ExportFileTest, ThePreviewShowsTheFirstLinesOfTheFile) {
    for (int n = 1; n <= 6; ++n)
        AddComp(std::to_string(n));
    Only({0});
    // The limit of 4 includes the header line, so only three of the five chosen competitors fit.
    // Without the header four do.
    EXPECT_EQ(ExportPreviewText(Race, options, 2, 6, 4), "Bib\r\n2\r\n3\r\n4\r\n");
    options.HeaderLine = false;
    EXPECT_EQ(ExportPreviewText(Race, options, 2, 6, 4), "2\r\n3\r\n4\r\n5\r\n");
    EXPECT_EQ(ExportPreviewText(Race, options, 5, 6, 4), "5\r\n6\r\n");
    EXPECT_EQ(ExportFileText(Race, options, 5, 6), "5\r\n6\r\n");
}

class SaveExportFileTest : public ExportFileTest {
protected:
    void SetUp() override {
        ExportFileTest::SetUp();
        AddComp("1");
        AddComp("2");
        Only({0});
    }
    // The fault setting lives outside the fixture, so it would carry over into the next test if it
    // weren't cleared.
    void TearDown() override { SetAtomicFileFault({}); }

    // The choice must be scripted before SaveExportFile runs, because the dialog is answered from
    // the script. The filter is the file type that completes the name.
    ExportOutcome Save(const std::string& name, int filter) {
        prompter->FileOfType((folder / name).string(), filter);
        return SaveExportFile(Race, options, 1, 2, folder.Path().string());
    }

    TempFolder folder;
    ScopedPrompter prompter;
};

TEST_F(SaveExportFileTest, TheFileIsWrittenWithTheNameItsTypeCompletes) {
    EXPECT_EQ(Save("out", 1), ExportOutcome::Written);
    EXPECT_EQ(ReadWholeFile(folder / "out.csv"), "Bib\r\n1\r\n2\r\n");
    EXPECT_TRUE(prompter->Messages.empty());
    // The listing also shows that no temporary file is left beside the export.
    EXPECT_EQ(folder.Listing(), "out.csv;");
}

TEST_F(SaveExportFileTest, AnExistingFileIsReplacedOnlyOnYes) {
    WriteWholeFile(folder / "out.txt", "old");
    // No answer is scripted here, and anything but Yes keeps the old file.
    EXPECT_EQ(Save("out.txt", 2), ExportOutcome::NotWritten);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text,
              (folder / "out.txt").string() + " already exists\r\rDo you want to overwrite this file ?");
    EXPECT_EQ(ReadWholeFile(folder / "out.txt"), "old");
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_EQ(Save("out.txt", 2), ExportOutcome::Written);
    EXPECT_EQ(ReadWholeFile(folder / "out.txt"), "Bib\r\n1\r\n2\r\n");
}

TEST_F(SaveExportFileTest, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
    WriteWholeFile(folder / "out.csv", "old contents");
    for (AtomicFault fault : {AtomicFault::Write, AtomicFault::Sync, AtomicFault::Rename}) {
        SetAtomicFileFault({fault, 3});
        // The checks below count messages from 0, the overwrite question first and the error
        // second, so those of the previous fault must go.
        prompter->Messages.clear();
        prompter->Answer(MsgAnswer::Yes);
        EXPECT_EQ(Save("out.csv", 1), ExportOutcome::Failed);
        ASSERT_EQ(prompter->Messages.size(), 2u);
        EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Error);
        EXPECT_EQ(prompter->Messages[1].Text, "Error with Export file\r\r" + (folder / "out.csv").string());
        // Whether writing, syncing or renaming fails, the old contents must still be there, so the
        // target can't be touched before the new file is complete.
        EXPECT_EQ(ReadWholeFile(folder / "out.csv"), "old contents");
        EXPECT_EQ(folder.Listing(), "out.csv;");
    }
}

TEST_F(SaveExportFileTest, ACancelledChoiceWritesNothing) {
    prompter->FileOfType(ScriptedPrompter::Cancelled, 1);
    EXPECT_EQ(SaveExportFile(Race, options, 1, 2, folder.Path().string()), ExportOutcome::NotWritten);
    EXPECT_EQ(folder.Listing(), "");
}

} // namespace
