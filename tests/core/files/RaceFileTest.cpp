/*
 * Checks that a race written by SaveRace comes back through LoadRace, and what both do to the
 * state around it: sent and recent lists, settings, timing log and the questions put to the
 * operator. The tests share the globals Race, SkiArea, SentRaces, TimingLog and Defaults, so the
 * fixture puts them into a known state before each test. Plain text lines go through EncodeAll
 * into a file that LoadRace reads, and written bytes go through DecodeAll to be compared as text.
 * Round-trip tests copy what they expect, reset the installation and then read, so that a match
 * can come from the file alone.
 */
#include "core/files/RaceFile.h"
#include "core/files/SeriesNames.h"
#include "core/program/NewRace.h"
#include "support/ManualClock.h"

#include "core/files/AtomicFile.h"
#include "core/files/DataFolderTest.h"
#include "core/files/LineCodec.h"
#include "core/files/RaceFileTestRace.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/files/SkiArea.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace race_file_test;

namespace {

// Undoes the line coding, so that expectations can be written as plain text. The key position
// starts at 1, as in EncodeAll, and one variable serves the whole file, so the lines have to be
// decoded in order from the first.
std::vector<std::string> DecodeAll(const std::string& bytes) {
    DataFileReader file(bytes);
    std::vector<std::string> lines;
    int keyPos = 1;
    std::string_view physical;
    while (file.NextLine(physical))
        lines.push_back(DecodeFileLine(keyPos, physical));
    return lines;
}

// Encodes lines with no regard to what they say. Tests use it to make files whose coding is right
// but whose contents are wrong, so that a refused read is due to the contents.
std::string EncodeAll(const std::vector<std::string>& lines) {
    DataFileWriter file;
    int keyPos = 1;
    for (const std::string& line : lines)
        WriteXMLLine(file, keyPos, line);
    return file.Bytes();
}

// A newline at the end of the fixture adds no empty last entry, because getline then finds nothing
// more to read. A carriage return would stay on its line and make the comparison fail.
std::vector<std::string> FixtureLines(const std::string& name) {
    std::istringstream in(ReadWholeFile(std::filesystem::path(VELMORA_FIXTURES) / "racefile" / name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of a file around one competitor block: the header of an otherwise empty race.
std::vector<std::string> FileWith(const std::vector<std::string>& body) {
    // Tests overwrite entries by index: 3 is the ski area name, 4 its number, 5 the system number
    // and 6 the date. A line put in before them shifts these indexes. Name and number are those of
    // the test installation, so reading the file raises no question about the ski area.
    std::vector<std::string> lines{XMLDeclaration,
                                   "<TamselRace>",
                                   "<Header>",
                                   "  <SkiAreaName>Alpine Test Area</SkiAreaName>",
                                   "  <SkiAreaNumber>37</SkiAreaNumber>",
                                   "  <SystemNumber>2</SystemNumber>",
                                   "  <Date>1/5/16</Date>",
                                   "  <Description>Read back</Description>",
                                   "</Header>"};
    // The body may bring a Header block of its own. It is read into the same race as the block
    // above, which lets a test add or repeat single header values.
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("</TamselRace>");
    return lines;
}

class RaceFileTest : public DataFolderTest {
protected:
    // The base class goes first, since it sets the data folder and resets the installation. The
    // ownership of race files is forgotten next, so a save in one test cannot count as permission
    // to overwrite in another. The messages are cleared last, so that a test sees just those it
    // causes itself.
    void SetUp() override {
        DataFolderTest::SetUp();
        ForgetRaceFiles();
        // Every save remembers its series name: an earlier test's names must not be this one's.
        SeriesNameList = SeriesNameListType();
        prompter->Clear();
    }

    // Worked out anew on each call from the race in memory. After a reset, a read or a new
    // description it can give another path, so tests that reset the race keep a copy of the path
    // first.
    std::filesystem::path RacePath() const { return folder / RaceFileName(Race); }

    // Writes the lines as a race file and reads it in mode 1 into an emptied race.
    bool LoadLines(const std::vector<std::string>& lines, int mode = 1) {
        WriteWholeFile(folder / "in.race", EncodeAll(lines));
        // Mode 1 reads a whole race, and emptying the race first shows which values came from the
        // file. Mode 2 adds competitors to those already there, so for it the race has to stay as
        // it is.
        if (mode == 1) NewRace(Race);
        return LoadRace(Race, (folder / "in.race").string(), mode);
    }

    // Stands in for the system time: tests set Monotonic and read Date. As a member it is built
    // before SetUp runs, so the setup already works under it.
    ScopedClock clock;
};

// ---- Names and the empty race ----

struct NameCase {
    int32_t SkiArea;
    // Text rather than a number, so that a case can hold something that is no system number.
    const char* System;
    int32_t Date;
    const char* Description;
    const char* Expected;
};

// Traces the first case: area 12 is padded to 012 and system 2 follows it, the date 20160105 turns
// into 01_05_2016, and the dot, the spaces and the # of the description each become an underscore.
// System 1 adds no digit, hence 037 in the second case.
TEST_F(RaceFileTest, FileNameIsBuiltFromTheIdentityDateAndSafeDescription) {
    const NameCase cases[] = {
        {12, "2", 20160105, "Sat. GS #2", "VLM 0122 01_05_2016 Sat__GS__2.race"},
        {37, "1", 20151220, "Daily Velmora", "VLM 037 12_20_2015 Daily_Velmora.race"},
        {5, "x", 20151220, "", "VLM 005 12_20_2015 .race"},                  // not a system number: system 1
        {1234, "9", 20160301, "A", "VLM 1239 03_01_2016 A.race"},            // the number keeps its first 3 digits
        {37, "3", 20160105, "../..\\x", "VLM 0373 01_05_2016 ______x.race"}, // nothing can leave the folder
        {37, "2", 20160105, "caf\xE9", "VLM 0372 01_05_2016 caf_.race"},
    };
    for (const NameCase& c : cases) {
        SkiArea.Number = c.SkiArea;
        SkiArea.SystemNumberText = c.System;
        Race.HeaderPage.RaceDate = c.Date;
        Race.HeaderPage.RaceDescription = c.Description;
        EXPECT_EQ(RaceFileName(Race), c.Expected) << c.Description;
    }
    // Replacement goes character by character, so the length is kept: the five characters after
    // the 9 give five underscores. Letters and digits of ASCII pass unchanged.
    EXPECT_EQ(MakeFileNameSafe("Az09 -_.!"), "Az09_____");
}

// A description and a pacesetter are set first and must not count, since a race holding just these
// is still empty. Each change after that has to make the race worth saving by itself.
TEST_F(RaceFileTest, OnlyCompetitorsWeatherCommentsStatusAndHighSchoolMakeARaceWorthSaving) {
    Race.HeaderPage.RaceDescription = "Something";
    Race.Header.Pacesetter[1].Name = "Ann";
    EXPECT_TRUE(RaceIsEmpty(Race));
    const std::vector<std::function<void()>> changes = {
        [] { Race.NumComps = 1; }, [] { Race.HeaderPage.Weather = "Sun"; }, [] { Race.HeaderPage.RaceComments = "x"; },
        [] { Race.HeaderPage.Status = 1; }, [] { Race.HeaderPage.HighSchool = 2; }};
    for (const auto& change : changes) {
        // The page and the count are put back after each change. Otherwise the first change would
        // keep the race from being empty and the later checks would pass whatever they did.
        RaceHeaderPageType page = Race.HeaderPage;
        int comps = Race.NumComps;
        change();
        EXPECT_FALSE(RaceIsEmpty(Race));
        Race.HeaderPage = page;
        Race.NumComps = comps;
    }
}

// Saving an empty race counts as success although no race file appears. TimeSaved still takes the
// monotonic clock, so the next autosave is timed from this attempt.
TEST_F(RaceFileTest, AnEmptyRaceWritesNothingButRestartsTheAutosaveMinute) {
    clock.Monotonic = 5000000;
    Race.HeaderPage.RaceDescription = "Nothing yet";
    EXPECT_TRUE(SaveRace(Race, DataPath));
    EXPECT_EQ(TimeSaved, 5000000);
    // The timing log file is there even without a save, so the listing holds that one name and not
    // nothing.
    EXPECT_EQ(folder.Listing(), LogFileName + ";");
    EXPECT_EQ(Defaults.RecentRace[1], "");
}

// The two files hold a mere "x", because it is the existing name that matters and not the
// contents. The plain description and the one ending in 2 are taken, so the next free one ends in
// 3.
TEST_F(RaceFileTest, NewRaceSkipsDescriptionsOfRaceFilesThatExist) {
    Race.HeaderPage.RaceDate = clock.Date;
    WriteWholeFile(folder / RaceFileNameFor("Daily Velmora", clock.Date), "x");
    WriteWholeFile(folder / RaceFileNameFor("Daily Velmora 2", clock.Date), "x");
    DataFolderRaceFiles raceFiles;
    // The catalog is declared before the guard that installs it, so it is destroyed after the
    // guard and stays valid for as long as it is installed.
    ScopedInstall<RaceFileCatalog> install(raceFiles);
    NewRace(Race);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Daily Velmora 3");
}

// ---- The layout ----

TEST_F(RaceFileTest, SmallRaceWritesTheGoldenLinesAndBytes) {
    // The decoded lines are compared first because they show a difference in readable form; the
    // byte comparison then also fixes the coding itself. The saved file must equal RaceFileBytes,
    // so other tests can use either one.
    BuildSmallRace();
    std::string bytes = RaceFileBytes(Race);
    EXPECT_EQ(DecodeAll(bytes), FixtureLines("small-race.txt"));
    EXPECT_EQ(bytes, ReadWholeFile(std::filesystem::path(VELMORA_FIXTURES) / "racefile" / "small-race.race"));
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_EQ(ReadWholeFile(RacePath()), bytes);
}

TEST_F(RaceFileTest, GoldenFileReadsBackAsTheSmallRace) {
    // Builds the race just to have something to compare with. Race, header page and log are copied
    // before the reset, which would wipe them.
    BuildSmallRace();
    auto expected = std::make_unique<RaceType>(Race);
    RaceHeaderPageType page = Race.HeaderPage;
    std::vector<std::string> log = TimingLog.CurrentPageMemo();
    ResetInstallation();
    ASSERT_TRUE(LoadRace(Race, std::string(VELMORA_FIXTURES) + "/racefile/small-race.race", 1));
    EXPECT_TRUE(prompter->Messages.empty());
    // The DNF keeps no times; the run on course comes back on course with its start.
    EXPECT_TRUE(Race.Comps == expected->Comps);
    EXPECT_TRUE(Race.Runs == expected->Runs);
    EXPECT_TRUE(Race.Header == expected->Header);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "12");
    EXPECT_EQ(RunStatus(Race, Race.Comps[1], 1, 2), RunOnCourse);
    EXPECT_EQ(RunStart(Race, Race.Comps[1], 1, 2), 36100000);
    EXPECT_EQ(Race.HeaderPage.RaceDate, page.RaceDate);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, page.RaceDescription);
    EXPECT_EQ(Race.HeaderPage.HighSchool, 1);
    EXPECT_EQ(Race.HeaderPage.SeriesMethod, 2);
    EXPECT_EQ(Race.HeaderPage.NumberRacesThatCount, 5);
    EXPECT_TRUE(Race.HeaderPage.SeriesDual);
    EXPECT_TRUE(Race.HeaderPage.SlalomLeft);
    EXPECT_EQ(Race.Header.ParTime[1], ParTimeFromPacesetter(45670, 512));
    // A less-than sign comes back from the file as the byte 8B, and a log line gets a space at its
    // end when it is read.
    EXPECT_EQ(TimingLog.CurrentPageMemo()[2], "a \x8B b ");
    EXPECT_EQ(Race.RawTimerData.Lines, (std::vector<std::string>{"R 1 10:00:00.000", "\x8Braw>"}));
    EXPECT_EQ(log.size(), TimingLog.CurrentPageMemo().size());
}

TEST_F(RaceFileTest, FullRaceComesBackWholeAndWritesTheSameBytesAgain) {
    // Fills the race up to its 1500 competitors and gives the log several pages, so that limits
    // and page changes take part in the round trip.
    BuildFullRace(6, true);
    Race.HeaderPage.Status = 1;
    auto expected = std::make_unique<RaceType>(Race);
    RaceHeaderPageType page = Race.HeaderPage;
    // The log pages are held outside the race, so their lines are copied one page at a time while
    // the log still has them.
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= TimingLog.NumberPages(); ++p)
        pages.push_back(TimingLog.PageLines(p));
    std::vector<std::string> raw = Race.RawTimerData.Lines;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string bytes = ReadWholeFile(RacePath());

    std::string path = RacePath().string();
    ResetInstallation();
    ASSERT_TRUE(LoadRace(Race, path, 1));
    // Follows the read directly, before any value is compared or the race is written again.
    RaceReplaced(Race);
    EXPECT_TRUE(Race.Comps == expected->Comps);
    EXPECT_TRUE(Race.Runs == expected->Runs);
    EXPECT_TRUE(Race.Header == expected->Header);
    EXPECT_TRUE(Race.TimingLogPages == expected->TimingLogPages);
    EXPECT_EQ(Race.NumComps, 1500);
    EXPECT_EQ(Race.Comps[1500].ROCHC, 15000);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, page.RaceDescription);
    EXPECT_EQ(Race.HeaderPage.Weather, page.Weather);
    EXPECT_EQ(Race.HeaderPage.RaceComments, page.RaceComments);
    EXPECT_TRUE(Race.HeaderPage.ROC);
    EXPECT_EQ(Race.HeaderPage.Status, 1); // from the sent-races list, where the save put it
    ASSERT_EQ(TimingLog.NumberPages(), static_cast<int>(pages.size()));
    for (int p = 1; p <= TimingLog.NumberPages(); ++p)
        EXPECT_EQ(TimingLog.PageLines(p), pages[static_cast<std::size_t>(p - 1)]) << "page " << p;
    EXPECT_EQ(ReadWholeFile(folder / LogFileName).size(), static_cast<std::size_t>(5 * LogRecordSize));
    EXPECT_EQ(Race.RawTimerData.Lines, raw);
    // Writing the race that was read must give the same bytes. This also covers values that are
    // not compared one by one above, as a loss in either direction would show up as a different
    // file.
    EXPECT_EQ(RaceFileBytes(Race), bytes);
}

// Fields that are not set write no line, so the block is just the tag, the bib and the end tag. In
// the other direction, fields missing from the file must keep the defaults of a new CompType.
TEST_F(RaceFileTest, ACompetitorWithOnlyABibWritesThreeLines) {
    Race.HeaderPage.Weather = "x";
    Race.NumComps = 1;
    Race.Comps[1].Bib = "7";
    std::vector<std::string> lines = DecodeAll(RaceFileBytes(Race));
    auto comp = std::find(lines.begin(), lines.end(), "<Comp>");
    // Has to stop the test when there is no block, because the next lines step on from this
    // iterator and read through it.
    ASSERT_NE(comp, lines.end());
    EXPECT_EQ(*(comp + 1), "  <Bib>7</Bib>");
    EXPECT_EQ(*(comp + 2), "</Comp>");

    ASSERT_TRUE(LoadLines(FileWith({"<Comp>", "  <Bib>7</Bib>", "</Comp>"})));
    CompType bibOnly;
    bibOnly.Bib = "7";
    EXPECT_TRUE(Race.Comps[1] == bibOnly);
}

// The ROC values are worked out while the file is being written. The race is therefore copied
// before and compared after, to show that working them out changes nothing, not even for a
// competitor without a result.
TEST_F(RaceFileTest, RaceOfChampionsValuesAreWrittenWithoutCreatingARun) {
    Race.HeaderPage.ROC = true;
    Race.NumComps = 2;
    Race.Comps[1].Bib = "1";
    Race.Comps[1].ROCHC = 5000;
    Race.Comps[1].Discipline = 'A';
    Race.Comps[1].Sex = 'F';
    // Times are milliseconds of the day: 36050000 less 36000000 is 50000, written as 50.00.
    SetRun(Race.Comps[1], 1, RunFinished, 36000000, 36050000);
    Race.Comps[2].Bib = "2"; // no run at all
    SetRun(Race.Comps[2], 2, RunFinished, 36000000, 36040000);
    auto before = std::make_unique<RaceType>(Race);
    std::vector<std::string> lines = DecodeAll(RaceFileBytes(Race));
    EXPECT_TRUE(Race == *before);

    // Gives the seven lines that follow a bib, so the bib has to be in the file with at least
    // seven lines after it. The search text includes the two spaces of indentation, which keeps it
    // to whole Bib lines.
    auto block = [&](const std::string& bib) {
        auto at = std::find(lines.begin(), lines.end(), "  <Bib>" + bib + "</Bib>");
        return std::vector<std::string>(at + 1, at + 8);
    };
    EXPECT_EQ(block("1"), (std::vector<std::string>{
                              "  <Sex>F</Sex>", "  <Snowboard>A</Snowboard>", "  <ROCHC>5000</ROCHC>",
                              "  <ROCGroupNum>3</ROCGroupNum>", "  <ROCGroupDescription>Alpine F</ROCGroupDescription>",
                              "  <ROCResult>50.00</ROCResult>", "  <ROCRankByResult>1</ROCRankByResult>"}));
    // With no discipline and no sex set, those lines are left out and the competitor falls into
    // the group Non Alp M. A missing result leaves the time empty and gives the rank 9999.
    EXPECT_EQ(block("2"), (std::vector<std::string>{
                              "  <ROCHC>0</ROCHC>", "  <ROCGroupNum>2</ROCGroupNum>",
                              "  <ROCGroupDescription>Non Alp M</ROCGroupDescription>", "  <ROCResult></ROCResult>",
                              "  <ROCRankByResult>9999</ROCRankByResult>", "  <ROCAdjusted></ROCAdjusted>",
                              "  <ROCRankByAdjustedTime>9999</ROCRankByAdjustedTime>"}));
    // The adjusted time of bib 1 is the eighth line after its bib, just outside the block compared
    // above, so it is searched for in the whole file. Bib 2 has an empty one, so the match must
    // belong to bib 1. The value agrees with 50.00 / 1.05 = 47.619, cut and not rounded.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  <ROCAdjusted>47.61</ROCAdjusted>"), lines.end());
}

// ---- Runs read back ----

struct RunCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* Name;
    std::vector<std::string> Block; // the lines of one Time block
    RunType Expected;
};

class RaceFileRunTest : public RaceFileTest, public ::testing::WithParamInterface<RunCase> {};

// Wraps the block in one competitor with one run, reads the file and fetches that run by its
// number among the runs of both courses, so the case need not say on which course to look.
TEST_P(RaceFileRunTest, EachResultFormReadsBackAsItsRun) {
    std::vector<std::string> body{"<Comp>", "  <Bib>5</Bib>", "  <Time>"};
    body.insert(body.end(), GetParam().Block.begin(), GetParam().Block.end());
    body.insert(body.end(), {"  </Time>", "</Comp>"});
    ASSERT_TRUE(LoadLines(FileWith(body))) << prompter->Texts().front();
    CompType& c = Race.Comps[1];
    ASSERT_EQ(TotalRuns(Race, c), 1);
    int course = 0, no = 0;
    RunType run = *GetRunAny(Race, c, 1, course, no);
    EXPECT_EQ(run, GetParam().Expected);
}

// How result and times combine: a finished run holds finish less start, 36052340 - 36000000 =
// 52340. A result without times gets start 1, so 45120 gives finish 45121. With a finish of 0, a
// negative result is the start of a run still on course. With a finish present it is a run across
// midnight, 20000 - 86390000 = -86370000. DNF drops the start even when the file has one. An
// imported line is read as a 64-bit hexadecimal number.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceFileRunTest,
    ::testing::Values(
        RunCase{"Finished",
                {"<StartTOD>36000000</StartTOD>", "<FinishTOD>36052340</FinishTOD>", "<Course>1</Course>",
                 "<Result>52340</Result>"},
                {RunFinished, 36000000, 36052340, 1, 0, 0, 0}},
        RunCase{
            "DNFKeepsNoTimes",
            {"<StartTOD>36000000</StartTOD>", "<FinishTOD>0</FinishTOD>", "<Course>2</Course>", "<Result>DNF</Result>"},
            {RunDNF, 0, 0, 2, 0, 0, 0}},
        RunCase{"DSQ", {"<Course>1</Course>", "<Result>DSQ</Result>"}, {RunDSQ, 0, 0, 1, 0, 0, 0}},
        RunCase{"ResultOnly", {"<Course>1</Course>", "<Result>45120</Result>"}, {RunFinished, 1, 45121, 1, 0, 0, 0}},
        RunCase{"OnCourse",
                {"<StartTOD>36100000</StartTOD>", "<FinishTOD>0</FinishTOD>", "<Course>2</Course>",
                 "<Result>-36100000</Result>"},
                {RunOnCourse, 36100000, 0, 2, 0, 0, 0}},
        RunCase{"OnCourseNotStarted",
                {"<StartTOD>0</StartTOD>", "<FinishTOD>0</FinishTOD>", "<Course>1</Course>", "<Result>0</Result>"},
                {RunOnCourse, 0, 0, 1, 0, 0, 0}},
        RunCase{"ImportedFinished",
                {"<StartTOD>1</StartTOD>", "<FinishTOD>40001</FinishTOD>", "<Course>1</Course>",
                 "<ImportedLine>0123456789abcdef</ImportedLine>", "<Result>40000</Result>"},
                {RunFinished, 1, 40001, 1, 0, 0, 0, 0x0123456789abcdefull}},
        RunCase{"ImportedDNF",
                {"<Course>1</Course>", "<ImportedLine>ffffffffffffffff</ImportedLine>", "<Result>DNF</Result>"},
                {RunDNF, 0, 0, 1, 0, 0, 0, 0xffffffffffffffffull}},
        RunCase{"AcrossMidnight",
                {"<StartTOD>86390000</StartTOD>", "<FinishTOD>20000</FinishTOD>", "<Course>1</Course>",
                 "<Result>-86370000</Result>"},
                {RunFinished, 86390000, 20000, 1, 0, 0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Four runs come in on courses 2, 1, 3 and 2. The one on course 3 is dropped without failing the
// read, which leaves one run on course 1 and two on course 2.
TEST_F(RaceFileTest, RunsJoinTheirCourseInFileOrderAndAForeignCourseIsSkipped) {
    ASSERT_TRUE(LoadLines(FileWith({"<Comp>", "<Time>", "<Course>2</Course>", "<Result>1000</Result>", "</Time>",
                                    "<Time>", "<Course>1</Course>", "<Result>2000</Result>", "</Time>", "<Time>",
                                    "<Course>3</Course>", "<Result>3000</Result>", "</Time>", "<Time>",
                                    "<Course>2</Course>", "<Result>4000</Result>", "</Time>", "</Comp>"})));
    CompType& c = Race.Comps[1];
    EXPECT_EQ(CountRuns(Race, c, 1), 1);
    EXPECT_EQ(CountRuns(Race, c, 2), 2);
    EXPECT_EQ(RunTime(Race, c, 2, 2), 4000);
    // Counted over both courses the runs keep the order of the file: 1000, 2000, 4000. Sorted by
    // course, the second would be 1000.
    EXPECT_EQ(RunTimeAny(Race, c, 2), 2000);
}

// ---- Header values read back ----

struct DateCase {
    const char* Text;
    int32_t Date; // 0: the file does not read
};

// The order is month, day, year. A year of two digits belongs to the 2000s, one of four digits is
// taken as it is, and one of three is refused. Spaces around the date do no harm. A day that does
// not exist, such as February 29 in 2015, fails the whole file.
TEST_F(RaceFileTest, TheDateIsReadInTheFixedFormItIsWritten) {
    const DateCase cases[] = {{"1/5/16", 20160105},
                              {"12/31/15", 20151231},
                              {"2/29/16", 20160229},
                              {"7/1/2000", 20000701},
                              {" 3/4/05 ", 20050304},
                              {"2/29/15", 0},
                              {"13/1/16", 0},
                              {"1/32/16", 0},
                              {"0/1/16", 0},
                              {"1-5-16", 0},
                              {"1/5", 0},
                              {"", 0},
                              {"1/5/16/1", 0},
                              {"a/5/16", 0},
                              {"1/5/123", 0}};
    for (const DateCase& c : cases) {
        std::vector<std::string> lines = FileWith({});
        lines[6] = std::string("  <Date>") + c.Text + "</Date>";
        prompter->Clear();
        bool read = LoadLines(lines);
        // An entry of 0 expects the read to fail, so one check serves both kinds of case, and the
        // date is compared just when there is one.
        EXPECT_EQ(read, c.Date != 0) << c.Text;
        if (read) {
            EXPECT_EQ(Race.HeaderPage.RaceDate, c.Date) << c.Text;
        }
    }
    // The way back: month and day are written without leading zeros and the year with two digits.
    Race.HeaderPage.RaceDate = 20050304;
    Race.HeaderPage.Weather = "x";
    std::vector<std::string> written = DecodeAll(RaceFileBytes(Race));
    EXPECT_NE(std::find(written.begin(), written.end(), "  <Date>3/4/05</Date>"), written.end());
}

// The file holds the text of a choice and the race its number, so a changed text would no longer
// find its entry.
TEST_F(RaceFileTest, ChoicesAreReadByTheirTextAndAnUnknownTextLeavesTheChoice) {
    ASSERT_TRUE(LoadLines(FileWith({"<Header>", "  <SchoolRace>Maine</SchoolRace>",
                                    "  <SeriesMethod>WI High School Scoring</SeriesMethod>", "</Header>"})));
    EXPECT_EQ(Race.HeaderPage.HighSchool, 2);
    EXPECT_EQ(Race.HeaderPage.SeriesMethod, 4);
    // LoadLines empties the race first, so the 0 expected here is what a new race has, not the 2
    // of the read before. An unknown text does not fail the read.
    ASSERT_TRUE(LoadLines(FileWith({"<Header>", "  <SchoolRace>Atlantis</SchoolRace>", "</Header>"})));
    EXPECT_EQ(Race.HeaderPage.HighSchool, 0);
}

// A less-than sign inside a value would look like the start of a tag when read. It is stored as
// the byte 8B, so the text keeps its length and nothing after the sign is lost. The greater-than
// sign stays as it is.
TEST_F(RaceFileTest, ATextHoldingALessThanSignIsNotCutWhenSaved) {
    Race.NumComps = 2;
    Race.Comps[1].Bib = "1";
    Race.Comps[1].LastName = "O<Brien";
    Race.Comps[2].Bib = "2";
    Race.Comps[2].FirstName = "<Ann>";
    Race.Comps[2].Misc[1] = "a<b<c";
    Race.HeaderPage.RaceDescription = "Cup";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::string bytes = ReadWholeFile(RacePath());
    NewRace(Race);
    ASSERT_TRUE(LoadRaceBytes(Race, bytes, "lt.race", 1));
    ASSERT_EQ(Race.NumComps, 2);
    // The literals are split because a hexadecimal escape takes in each hexadecimal digit that
    // follows. Without the split, the B of Brien would become part of the escape; the same holds
    // for the A, b and c below.
    EXPECT_EQ(Race.Comps[1].LastName.str(), "O\x8B"
                                            "Brien");
    EXPECT_EQ(Race.Comps[2].FirstName.str(), "\x8B"
                                             "Ann>");
    EXPECT_EQ(Race.Comps[2].Misc[1].str(), "a\x8B"
                                           "b\x8B"
                                           "c");
}

// A text too long for its field is no reason to refuse the file. It is cut to the field: 8
// characters for the bib, 20 for the last name, 4 for the state and the first letter for the
// initial.
TEST_F(RaceFileTest, LongTextsAreCutToTheirFieldsAndChipIDsKeptWhole) {
    std::string longText(70, 'x');
    ASSERT_TRUE(LoadLines(
        FileWith({"<Comp>", "<Bib>123456789</Bib>", "<LastName>" + longText + "</LastName>", "<State>Colorado</State>",
                  "<ChipID3>" + longText + "</ChipID3>", "<Initial>JK</Initial>", "</Comp>"})));
    const CompType& c = Race.Comps[1];
    EXPECT_EQ(c.Bib.str(), "12345678");
    EXPECT_EQ(c.LastName.str(), std::string(20, 'x'));
    EXPECT_EQ(c.State.str(), "Colo");
    EXPECT_EQ(c.ChipIDs[3], longText);
    EXPECT_EQ(c.Initial, 'J');
}

// ---- Reading that fails ----

struct BrokenCase {
    const char* Name;
    std::vector<std::string> Lines;
};

class RaceFileBrokenTest : public RaceFileTest, public ::testing::WithParamInterface<BrokenCase> {};

// Starts from a filled race, so that anything a failed read leaves behind would show. Race, header
// page, log, the file itself and the folder must all be as before, and the operator gets one error
// naming the path.
TEST_P(RaceFileBrokenTest, AFileThatDoesNotReadIsReportedAndChangesNothing) {
    BuildSmallRace();
    Race.HeaderPage.RaceDescription = "The race on screen";
    auto before = std::make_unique<RaceType>(Race);
    RaceHeaderPageType page = Race.HeaderPage;
    std::vector<std::string> log = TimingLog.CurrentPageMemo();
    std::string bytes = EncodeAll(GetParam().Lines);
    std::string path = (folder / "broken.race").string();
    WriteWholeFile(path, bytes);

    // Calls LoadRace directly, because LoadLines would empty the race first and so hide a partial
    // change.
    EXPECT_FALSE(LoadRace(Race, path, 1));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to Read Race File\r\r" + path});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_TRUE(Race == *before);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, page.RaceDescription);
    EXPECT_EQ(Race.HeaderPage.RaceDate, page.RaceDate);
    EXPECT_EQ(TimingLog.CurrentPageMemo(), log);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_EQ(folder.Listing(), LogFileName + ";broken.race;");
}

// Puts the lines into one competitor block. The list is taken by value, so the caller's own lines
// are not touched.
std::vector<std::string> WithComp(std::vector<std::string> comp) {
    comp.insert(comp.begin(), "<Comp>");
    comp.push_back("</Comp>");
    return FileWith(comp);
}

// Takes away the end tag of the root and nothing else. All the data is there, yet the read must
// fail, since a file without its end may have been cut off.
std::vector<std::string> Truncated() {
    std::vector<std::string> lines = FileWith({"<Comp>", "<Bib>1</Bib>", "</Comp>"});
    lines.pop_back();
    return lines;
}

// Two competitors with 1501 runs each make 3002, more than a race can hold. The file is refused as
// a whole and not read up to the limit.
std::vector<std::string> FullPool() {
    std::vector<std::string> body;
    for (int c = 1; c <= 2; ++c) {
        body.push_back("<Comp>");
        for (int r = 0; r < 1501; ++r)
            body.insert(body.end(), {"<Time>", "<Course>1</Course>", "<Result>1000</Result>", "</Time>"});
        body.push_back("</Comp>");
    }
    return FileWith(body);
}

// One competitor with one run on course 1 holding the given fields.
std::vector<std::string> RunFile(std::vector<std::string> fields) {
    // Bib and course come first and are valid, so that the field under test is the one reason for
    // the failure.
    fields.insert(fields.begin(), {"<Bib>1</Bib>", "<Time>", "<Course>1</Course>"});
    fields.push_back("</Time>");
    return WithComp(fields);
}

// Several cases sit right at a limit. A day has 86400000 milliseconds, so 86399999 is the last
// valid time. A result alone starts at 1, so 86399999 would finish at 86400000, one too late. The
// same value fails as a finish, as a pacesetter's time and, negated, as the start of a run on
// course. An imported line has room for 16 hexadecimal digits, so 17 are refused. Fields of one
// character, such as the initial, may not be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceFileBrokenTest,
    ::testing::Values(
        BrokenCase{"EmptyInitial", WithComp({"<Bib>1</Bib>", "<Initial></Initial>"})},
        BrokenCase{"EmptySex", WithComp({"<Sex></Sex>"})},
        BrokenCase{"EmptySnowboard", WithComp({"<Snowboard></Snowboard>"})},
        BrokenCase{"InvalidDate", FileWith({"<Header>", "<Date>2/30/16</Date>", "</Header>"})},
        BrokenCase{"RacesThatCount", FileWith({"<Header>", "<SeriesNumRaces>31</SeriesNumRaces>", "</Header>"})},
        BrokenCase{"PacesetterCourse", FileWith({"<Header>", "<Pacesetter>", "<Course>3</Course>", "<Name>X</Name>",
                                                 "</Pacesetter>", "</Header>"})},
        BrokenCase{"CutShort", Truncated()}, BrokenCase{"NoRoot", {XMLDeclaration, "<Other>"}},
        BrokenCase{"RunPoolFull", FullPool()},
        BrokenCase{"StartBeforeTheDay", RunFile({"<StartTOD>-2000000000</StartTOD>", "<FinishTOD>36000000</FinishTOD>",
                                                 "<Result>1</Result>"})},
        BrokenCase{"FinishAfterTheDay",
                   RunFile({"<StartTOD>36000000</StartTOD>", "<FinishTOD>86400000</FinishTOD>", "<Result>1</Result>"})},
        BrokenCase{"ResultOnlyOfADay", RunFile({"<Result>86399999</Result>"})},
        BrokenCase{"OnCourseBeforeTheDay", RunFile({"<FinishTOD>0</FinishTOD>", "<Result>-86400000</Result>"})},
        BrokenCase{"OnCourseNineDigits", RunFile({"<Result>-999999999</Result>"})},
        BrokenCase{"ImportedLineNotHexadecimal", RunFile({"<ImportedLine>12g4</ImportedLine>", "<Result>1</Result>"})},
        BrokenCase{"ImportedLineOf17Digits",
                   RunFile({"<ImportedLine>10000000000000000</ImportedLine>", "<Result>1</Result>"})},
        BrokenCase{"NegativePayment", WithComp({"<Bib>1</Bib>", "<Paid>-500</Paid>"})},
        BrokenCase{"PaymentTooLarge", WithComp({"<Bib>1</Bib>", "<Paid>10000000</Paid>"})},
        BrokenCase{"PacesetterTimeOfADay", FileWith({"<Header>", "<Pacesetter>", "<Course>1</Course>",
                                                     "<Time>86400000</Time>", "</Pacesetter>", "</Header>"})}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(RaceFileTest, ALineThatDoesNotDecodeFailsTheReadAndTheAutosaveKeepsOffTheFile) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string path = RacePath().string();
    std::string bytes = ReadWholeFile(path);
    // Finds the third line end by searching on from two characters past the one before. Adding 5
    // skips the line end itself and three characters, so the fourth character of the fourth line
    // is overwritten.
    std::size_t third = bytes.find("\r\n", bytes.find("\r\n", bytes.find("\r\n") + 2) + 2);
    bytes[third + 5] = 'G';
    WriteWholeFile(path, bytes);

    ResetInstallation(); // as the open command does before it reads
    EXPECT_FALSE(LoadRace(Race, path, 1));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to Read Race File\r\r" + path});
    EXPECT_EQ(Race.NumComps, 0);
    // Returns true because an empty race writes nothing. Were a filled race of the same name still
    // in memory, this save could replace the file that did not read.
    EXPECT_TRUE(SaveRace(Race, DataPath)); // the autosave: the race in memory is still the empty one
    EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(RaceFileTest, AMissingFileIsIgnoredSilently) {
    // Returns false like a file that does not read, but without a message, so a caller cannot take
    // false to mean that the operator has been told.
    EXPECT_FALSE(LoadRace(Race, (folder / "none.race").string(), 1));
    EXPECT_TRUE(prompter->Messages.empty());
}

// ---- Saving safely ----

TEST_F(RaceFileTest, AFailedSaveKeepsTheOldFileWholeAndStaysOutOfTheSentList) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string old = ReadWholeFile(RacePath());
    // The good save above entered the race in the list. With the list emptied, a row found later
    // could come just from a failed save.
    ClearSentRaces();
    const AtomicFault faults[] = {AtomicFault::Write, AtomicFault::Sync, AtomicFault::Rename};
    for (AtomicFault fault : faults) {
        prompter->Clear();
        // The race must differ from its file, since an unchanged race is not written and the
        // planted fault would not be reached. It still differs in the later rounds, because no
        // failed save replaces the file.
        Race.HeaderPage.Weather = "changed";
        SetAtomicFileFault({fault, 100});
        EXPECT_FALSE(SaveRace(Race, DataPath));
        SetAtomicFileFault({});
        EXPECT_EQ(prompter->Texts().front(), "Unable to Save Race File");
        EXPECT_EQ(ReadWholeFile(RacePath()), old);
        EXPECT_EQ(RowForFile(RaceFileName(Race)), 0);
    }
    // The folder holds settings, log and race file, and nothing left over from the three attempts.
    EXPECT_EQ(folder.Listing(), std::string(SettingsFileName) + ";" + LogFileName + ";" + RaceFileName(Race) + ";");
}

TEST_F(RaceFileTest, ASaveEntersTheRaceInTheSentAndRecentListsAndSavesTheSettings) {
    BuildSmallRace();
    // The first save makes the row and the entry in the recent list. The second finds the row by
    // its file name and uses it again.
    ASSERT_TRUE(SaveRace(Race, DataPath));
    int row = RowForFile(RaceFileName(Race));
    ASSERT_EQ(row, 1);
    EXPECT_EQ(SentRaces.Row(row).Status, "  not yet");
    EXPECT_EQ(Defaults.RecentRace[1], RaceFileName(Race));
    EXPECT_TRUE(std::filesystem::exists(folder / SettingsFileName));
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_EQ(SentRaces.RowCount(), 2); // one row, not two
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(RaceFileTest, AnUnchangedRaceIsNotWrittenAgain) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    // A write puts a new file in place of the old one, so a changed inode number shows that it
    // happened. Equal bytes could not tell a skipped write from a repeated one.
    auto inode = [](const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto race = inode(RacePath()), settings = inode(folder / SettingsFileName);
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_EQ(inode(RacePath()), race);
    EXPECT_EQ(inode(folder / SettingsFileName), settings);
    // One changed field is enough to have the race file written again.
    Race.Comps[1].Paid = 3000;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_NE(inode(RacePath()), race); // replaced by the new file
    EXPECT_EQ(ReadWholeFile(RacePath()), RaceFileBytes(Race));
}

TEST_F(RaceFileTest, ARaceOfNoCompetitorsIsSavedButNotOfferedForUpload) {
    // Weather alone makes the race worth saving, so the file is written, but without competitors
    // it gets no row in the sent list.
    Race.HeaderPage.Weather = "Snow";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_TRUE(std::filesystem::exists(RacePath()));
    EXPECT_EQ(RowForFile(RaceFileName(Race)), 0);
}

TEST_F(RaceFileTest, ASaveNeverReplacesAnotherRaceWithoutAsking) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string first = ReadWholeFile(RacePath());
    int32_t date = Race.HeaderPage.RaceDate;
    std::string description = Race.HeaderPage.RaceDescription;

    // A new race renamed to the first one's date and description.
    NewRace(Race);
    // Takes away the first race's row, so that it has no part in what follows. The question must
    // come from the file being there without belonging to this race.
    ClearSentRaces();
    Race.HeaderPage.RaceDate = date;
    Race.HeaderPage.RaceDescription = description;
    Race.HeaderPage.Weather = "another race";
    prompter->Clear();
    // No answer has been prepared, which does not count as Yes: the save is refused and the file
    // keeps its contents.
    EXPECT_FALSE(SaveRace(Race, DataPath));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Confirm);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_NE(prompter->Messages[0].Text.find(RaceFileName(Race)), std::string::npos);
    EXPECT_EQ(ReadWholeFile(RacePath()), first);

    prompter->Clear();
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_TRUE(SaveRace(Race, DataPath));
    EXPECT_NE(ReadWholeFile(RacePath()), first);
    prompter->Clear();
    // The consent lasts: after the replaced file has become this race's own, saving to it again
    // asks nothing.
    EXPECT_TRUE(SaveRace(Race, DataPath)); // now it is this race's file
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(RaceFileTest, ARaceReadFromItsFileSavesOverItWithoutAsking) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string path = RacePath().string();
    // Drops the ownership gained by the save above, so that it must be the read that ties the file
    // to the race.
    ForgetRaceFiles(); // as after a restart of the program
    NewRace(Race);
    ASSERT_TRUE(LoadRace(Race, path, 1));
    Race.HeaderPage.Weather = "changed";
    prompter->Clear();
    EXPECT_TRUE(SaveRace(Race, DataPath));
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(RaceFileTest, TheSeriesNameIsRememberedOnceItIsTypedInFull) {
    BuildSmallRace();
    // While the name field has the focus, the name may be half typed, and a save at that moment
    // would remember a fragment. Once the focus has gone, two saves enter the name once.
    SeriesNameList.SeriesNameFocused = true;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_TRUE(SeriesNameList.SeriesNames.empty());
    SeriesNameList.SeriesNameFocused = false;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    ASSERT_TRUE(SaveRace(Race, DataPath));
    EXPECT_EQ(SeriesNameList.SeriesNames, std::vector<std::string>{"Cup"});
}

TEST_F(RaceFileTest, SavingIntoAFolderAddsTheSeparator) {
    BuildSmallRace();
    TempFolder other;
    // This path comes without a separator at its end. Joined as it is, the file name would run on
    // from the folder's name and the file would land beside the folder.
    ASSERT_TRUE(SaveRace(Race, other.Path().string()));
    EXPECT_TRUE(std::filesystem::exists(other / RaceFileName(Race)));
}

// ---- What the file sets beside the race ----

TEST_F(RaceFileTest, AnotherSystemNumberIsAskedAboutAndNoKeepsOursButReadsTheRace) {
    // Ours is 1 and the file says 3. The question is about the setting and not about the race, so
    // the race is read whatever the answer is.
    SkiArea.SystemNumberText = "1";
    std::vector<std::string> lines = FileWith({"<Comp>", "<Bib>1</Bib>", "</Comp>"});
    lines[5] = "  <SystemNumber>3</SystemNumber>";
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(prompter->Texts(),
              std::vector<std::string>{"System number file is different!\r\rChange the current System number to match "
                                       "the file?"});
    EXPECT_EQ(SkiArea.SystemNumberText, "1");
    EXPECT_EQ(Race.NumComps, 1);

    prompter->Clear();
    prompter->Answer(MsgAnswer::Yes);
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(SkiArea.SystemNumberText, "3");

    // A value outside the list raises no question, so a file cannot bring arbitrary text into the
    // system number, which becomes part of file names.
    lines[5] = "  <SystemNumber>../3</SystemNumber>"; // not a choice of the list: not offered
    prompter->Clear();
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(RaceFileTest, AnotherSkiAreaIsAskedAboutAndYesTakesTheFilesArea) {
    std::vector<std::string> lines = FileWith({});
    lines[3] = "  <SkiAreaName>North Bowl</SkiAreaName>";
    lines[4] = "  <SkiAreaNumber>812</SkiAreaNumber>";
    // Prepared before the read, because the question comes up while LoadRace is running. One Yes
    // takes over both the name and the number.
    prompter->Answer(MsgAnswer::Yes);
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{
                                     "Ski Area of the file is different!\r\rCurrently : Alpine Test Area (37)\rFile : "
                                     "North Bowl (812)\r\rChange the current Ski Area information to match the "
                                     "file?"});
    EXPECT_EQ(SkiArea.Name, "North Bowl");
    EXPECT_EQ(SkiArea.Number, 812);
}

TEST_F(RaceFileTest, TheStatusComesFromTheSentRacesList) {
    // The file says 2, but the first read gives 0, so the value in the file is not used by itself.
    std::vector<std::string> lines = FileWith({"<Header>", "<Status>2</Status>", "</Header>"});
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(Race.HeaderPage.Status, 0); // not in the list: as NewRace set it

    // The row is found by file name, so description and date here must be those that FileWith
    // writes. Its text "sent" then stands for status 2.
    SentRaces.Row(1) = {"   sent", "direct", "1/5/16 9:00 am", RaceFileNameFor("Read back", 20160105)};
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(RaceFileTest, ATimingLogOfThreePagesWrites110LinesAndThenThoseOfTheLastPage) {
    Race.HeaderPage.Weather = "x";
    for (int i = 1; i <= 113; ++i)
        AddToLog("  line " + std::to_string(i), false);
    std::vector<std::string> lines = DecodeAll(RaceFileBytes(Race));
    auto begin = std::find(lines.begin(), lines.end(), "<TimingLog>");
    auto end = std::find(lines.begin(), lines.end(), "</TimingLog>");
    // The distance between the two tags, less one, counts the lines between them: all 113 are
    // written, in order, over the page changes.
    ASSERT_EQ(end - begin - 1, 113);
    EXPECT_EQ(*(begin + 1), "  <L>line 1</L>");
    EXPECT_EQ(*(end - 1), "  <L>line 113</L>");

    ASSERT_TRUE(LoadLines(FileWith({"<TimingLog>", "<L>a</L>", "<L></L>", "<L>c</L>", "</TimingLog>"})));
    // Each line gets a space at its end when it is read, and the empty one becomes a single space
    // and is not dropped.
    EXPECT_EQ(TimingLog.CurrentPageMemo(), (std::vector<std::string>{"a ", " ", "c "}));
}

TEST_F(RaceFileTest, ALongRawDataLineIsCarriedWhole) {
    Race.HeaderPage.Weather = "x";
    Race.RawTimerData.Lines = {std::string(1000, 'r') + "<end"};
    std::string bytes = RaceFileBytes(Race);
    ASSERT_TRUE(LoadRaceBytes(Race, bytes, "raw.race", 1));
    ASSERT_EQ(Race.RawTimerData.Lines.size(), 2u);
    // The long line comes back as two, so the parts are joined before comparing. Where it is
    // divided is not checked, but no character may be lost there.
    EXPECT_EQ(Race.RawTimerData.Lines[0] + Race.RawTimerData.Lines[1], std::string(1000, 'r') + "\x8B"
                                                                                                "end");
}

// ---- Copying competitors ----

TEST_F(RaceFileTest, CopyingCompetitorsTwiceDoublesThemWithoutRunsOrHeader) {
    BuildSmallRace();
    ASSERT_TRUE(SaveRace(Race, DataPath));
    std::string path = RacePath().string();
    ResetInstallation();
    // Taken after the reset, so it is the description of the empty race, which copying must not
    // replace with that of the file.
    std::string description = Race.HeaderPage.RaceDescription;
    ASSERT_TRUE(LoadRace(Race, path, 2));
    // The second read adds to the first: 2 + 2 = 4 competitors, and the third is the file's first
    // one again. Equal bibs are not merged.
    ASSERT_TRUE(LoadRace(Race, path, 2));
    EXPECT_EQ(Race.NumComps, 4);
    EXPECT_EQ(Race.Comps[3].Bib.str(), "12");
    EXPECT_EQ(Race.Comps[3].EMail.str(), "bob@example.org");
    // A FirstRun of 0 means no run. The run pool is checked too, so that no run is left there
    // without a competitor.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Race.Comps[i].FirstRun, 0);
    EXPECT_EQ(Race.Runs[1], RunType{});
    EXPECT_EQ(Race.HeaderPage.RaceDescription, description);
    EXPECT_TRUE(Race.Header.Pacesetter[1].Name.empty());
    EXPECT_TRUE(TimingLog.CurrentPageMemo().empty());
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(RaceFileTest, CompetitorsBeyond1500AreNotReadAndTheOperatorIsTold) {
    for (int i = 1; i <= 1499; ++i)
        Race.Comps[i].Bib = std::to_string(i);
    Race.NumComps = 1499;
    std::vector<std::string> lines = FileWith({"<Comp>", "<Bib>a</Bib>", "</Comp>", "<Comp>", "<Bib>b</Bib>", "</Comp>",
                                               "<Comp>", "<Bib>c</Bib>", "</Comp>"});
    // Mode 2 keeps the 1499 competitors. "a" takes the last place, 1500, and "b" and "c" are left
    // out, hence the 2 in the message. The read still succeeds.
    ASSERT_TRUE(LoadLines(lines, 2));
    EXPECT_EQ(Race.NumComps, 1500);
    EXPECT_EQ(Race.Comps[1500].Bib.str(), "a");
    // The place after the last permitted competitor must stay empty, which shows that the limit is
    // checked before a value is stored.
    EXPECT_TRUE(Race.Comps[1501].Bib.empty());
    EXPECT_EQ(prompter->Texts(),
              std::vector<std::string>{"2 competitors of the file not read: a race holds at most 1500 competitors."});
}

} // namespace
