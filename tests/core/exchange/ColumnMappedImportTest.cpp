#include "core/exchange/ColumnMappedImport.h"

#include "core/exchange/CompetitorImport.h"
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/race/Places.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ColumnMappedImportTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        plan.Course1Name = "Red";
        plan.Course2Name = "Blue";
        plan.DefaultPrice = 2500;
        plan.RaceDate = 20160123;
    }
    MappedImportOutcome Import(const std::string& text, std::vector<std::string> uses, int overwrite = UpdateFields) {
        plan.Uses = std::move(uses);
        plan.Overwrite = overwrite;
        WriteWholeFile(folder / "import.csv", text);
        prompter->Messages.clear();
        return RunMappedImport(Race, plan, (folder / "import.csv").string(), CommaSeparator, 0);
    }
    std::string Shown() { return prompter->Messages.empty() ? "" : prompter->Messages.back().Text; }
    static int Comp(const std::string& bib) {
        int index = 0;
        FindCompByBib(Race, bib, index);
        return index;
    }

    MappedImportPlan plan;
    TempFolder folder;
    ScopedPrompter prompter;
};

TEST_F(ColumnMappedImportTest, ACourseTimeColumnMakesTheRunAndASecondImportReplacesIt) {
    const std::vector<std::string> uses = {"Bib", "Last Name", "Red Course Time"};
    EXPECT_EQ(Import("12,Smith,1:23.45\r\n", uses), MappedImportOutcome::Done);
    EXPECT_EQ(Shown(), "1 new competitor imported\r0 duplicates updated");
    const int i = Comp("12");
    ASSERT_NE(i, 0);
    EXPECT_EQ(Race.Comps[i].LastName.str(), "Smith");
    EXPECT_EQ(Race.Comps[i].Paid, 2500);
    ASSERT_EQ(CountRuns(Race, Race.Comps[i], 1), 1);
    EXPECT_EQ(RunTime(Race, Race.Comps[i], 1, 1), 83450);
    EXPECT_EQ(RunStatus(Race, Race.Comps[i], 1, 1), RunFinished);
    Import("12,Smith,1:23.45\r\n", uses);
    EXPECT_EQ(Shown(), "0 new competitors imported\r1 duplicate updated");
    EXPECT_EQ(TotalRuns(Race, Race.Comps[i]), 1);
    Import("12,Smith,dq\r\n12,Smith,\r\n", {"Bib", "Last Name", "Blue Course Time"});
    EXPECT_EQ(RunStatus(Race, Race.Comps[i], 1, 2), RunDSQ);
    EXPECT_EQ(CountRuns(Race, Race.Comps[i], 1), 1);
}

TEST_F(ColumnMappedImportTest, InUpdateAnEmptyOrMissingFieldChangesNothing) {
    const int i = AddComp("7");
    Race.Comps[i].LastName = "Keep";
    Race.Comps[i].Paid = 1000;
    AddRun(i, 1, RunFinished, 41000);
    Import("7,,\r\n7\r\n7,x\r\n", {"Bib", "Red Course Time", "Amount Paid", "Last Name"});
    EXPECT_EQ(CountRuns(Race, Race.Comps[i], 1), 1);
    EXPECT_EQ(RunTime(Race, Race.Comps[i], 1, 1), 41000);
    EXPECT_EQ(Race.Comps[i].Paid, 1000);
    EXPECT_EQ(Race.Comps[i].LastName.str(), "Keep");
}

TEST_F(ColumnMappedImportTest, TheDuplicateChoiceDecidesAndTheSummarySaysWhat) {
    AddComp("1");
    AddComp("2");
    Race.Comps[1].LastName = "One";
    const std::string file = "1,Uno\r\n2,Dos\r\n3,Tres\r\n";
    Import(file, {"Bib", "Last Name"}, DontOverwrite);
    EXPECT_EQ(Shown(), "1 competitor imported\r2 duplicates not imported");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "One");
    EXPECT_EQ(Race.NumComps, 3);
    EXPECT_EQ(MappedImportSummary(ReplaceComp, {1, 2}), "1 new competitor imported\r2 duplicates replaced");
}

TEST_F(ColumnMappedImportTest, ReplaceStartsAfreshButKeepsWhatWasPaid) {
    const int i = AddComp("4", 'F', 40, 'S');
    Race.Comps[i].FirstName = "Old";
    Race.Comps[i].Paid = 1800;
    Race.Comps[i].Country = "CAN";
    AddRun(i, 1, RunFinished, 41000);
    Import("4,Smith\r\n", {"Bib", "Last Name"}, ReplaceComp);
    const CompType& c = Race.Comps[i];
    EXPECT_EQ(c.LastName.str(), "Smith");
    EXPECT_EQ(c.FirstName.str(), "");
    EXPECT_EQ(c.Sex, 'M');
    EXPECT_EQ(c.Discipline, 'A');
    EXPECT_EQ(c.Country.str(), "USA");
    EXPECT_EQ(c.Age, 0);
    EXPECT_EQ(c.Paid, 1800);
    EXPECT_EQ(c.FirstRun, 0);
    Import("4,Smith,12.5\r\n", {"Bib", "Last Name", "Amount Paid"}, ReplaceComp);
    EXPECT_EQ(Race.Comps[i].Paid, 1250);
}

TEST_F(ColumnMappedImportTest, FieldsAreTakenOnlyInTheirForm) {
    const struct {
        const char* use;
        const char* field;
        std::function<bool(const CompType&)> holds;
    } cases[] = {
        {"Sex (M/F)", "m", [](const CompType& c) { return c.Sex == 'F'; }},
        {"Sex (M/F)", "Male", [](const CompType& c) { return c.Sex == 'F'; }},
        {"Sex (M/F)", "M", [](const CompType& c) { return c.Sex == 'M'; }},
        {"Initial", "q", [](const CompType& c) { return c.Initial == 'q'; }},
        {"Discipline", " S", [](const CompType& c) { return c.Discipline == 'T'; }},
        {"Discipline", "3", [](const CompType& c) { return c.Discipline == '3'; }},
        {"Amount Paid", "12", [](const CompType& c) { return c.Paid == 1200; }},
        {"Amount Paid", "-5", [](const CompType& c) { return c.Paid == 700; }},
        {"Amount Paid", "1e9", [](const CompType& c) { return c.Paid == 700; }},
        {"Amount Paid", "123456", [](const CompType& c) { return c.Paid == 700; }},
        {"Amount Paid", "12.345", [](const CompType& c) { return c.Paid == 700; }},
        {"Race Age", "-3", [](const CompType& c) { return c.Age == 40; }},
        {"Race Age", "100", [](const CompType& c) { return c.Age == 40; }},
        {"Race Age", "12", [](const CompType& c) { return c.Age == 12; }},
        {"Birthdate (mm/dd/yyyy)", "3/15/01", [](const CompType& c) { return c.Birthdate == 20010315 && c.Age == 14; }},
        {"Birthdate (mm/dd/yyyy)", "3/15/2099", [](const CompType& c) { return c.Birthdate == 0 && c.Age == 40; }},
        {"Red Course Time", "abc", [](const CompType& c) { return c.FirstRun != 0; }},
        {"Series/League Team", "Racers", [](const CompType& c) { return c.TeamName[1].str() == "Racers"; }},
        {"Ski Resort Team", "Shop", [](const CompType& c) { return c.TeamName[2].str() == "Shop"; }},
        {"Ski Club Team", "Club", [](const CompType& c) { return c.TeamName[3].str() == "Club"; }},
        {"Miscellaneous 3", "M3", [](const CompType& c) { return c.Misc[3].str() == "M3"; }},
    };
    for (const auto& c : cases) {
        NewRace(Race);
        const int i = AddComp("1", 'F', 40, 'T');
        Race.Comps[i].Paid = 700;
        AddRun(i, 1, RunFinished, 41000);
        Import(std::string("1,\"") + c.field + "\"\r\n", {"Bib", c.use});
        EXPECT_TRUE(c.holds(Race.Comps[i])) << c.use << " " << c.field;
    }
}

TEST_F(ColumnMappedImportTest, BirthDates) {
    const struct {
        const char* text;
        int32_t date;
    } cases[] = {
        {"3/15/01", 20010315},    {"3/15/15", 20150315}, {"3/15/16", 19160315}, {"3 /15 /01", 20010315},
        {"03 / 15 / 2001", 0},    {"3/15", 0},           {"3/15/", 0},          {"2001-3-15", 0},
        {"12/31/1999", 19991231}, {"1/1/123456789", 0},
    };
    for (const auto& c : cases) {
        int32_t date = 0;
        Import2::ParseBirthDate(c.text, date);
        EXPECT_EQ(date, c.date) << c.text;
    }
}

TEST_F(ColumnMappedImportTest, WithoutABibColumnTheOperatorIsAskedFirst) {
    const std::string file = "Smith\r\nJones\r\n";
    EXPECT_EQ(Import(file, {"Last Name"}), MappedImportOutcome::StayOpen);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, NoBibColumnQuestion);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OKCancel);
    EXPECT_EQ(Race.NumComps, 0);
    prompter->Answer(MsgAnswer::OK);
    EXPECT_EQ(Import(file, {"Last Name"}), MappedImportOutcome::Done);
    EXPECT_EQ(Race.NumComps, 2);
    EXPECT_EQ(Race.Comps[2].Bib.str(), "");
    EXPECT_EQ(Race.Comps[2].LastName.str(), "Jones");
}

TEST_F(ColumnMappedImportTest, AStaleCourseColumnIsReportedAndNothingIsImported) {
    plan.Course1Name = "Green";
    const std::string before = RaceFileBytes(Race);
    EXPECT_EQ(Import("1,1:00.00\r\n", {"Bib", "Red Course Time"}), MappedImportOutcome::StayOpen);
    EXPECT_THAT(Shown(), HasSubstr("Column 2: Red Course Time"));
    EXPECT_EQ(RaceFileBytes(Race), before);
}

TEST_F(ColumnMappedImportTest, ARaceWithoutRoomLeavesTheRaceByteForByteAsItWas) {
    // A full run pool half-way through the file.
    for (int n = 1; n <= MaxRuns / 3; ++n) {
        const int i = AddComp(std::to_string(n));
        AddRun(i, 1, RunFinished, 40000 + n);
        AddRun(i, 2, RunFinished, 40000 + n);
        AddRun(i, 2, RunFinished, 50000 + n);
    }
    AddComp("empty");
    const std::string before = RaceFileBytes(Race);
    EXPECT_EQ(Import("1,Changed,1:00.00\r\nempty,Name,1:00.00\r\n", {"Bib", "Last Name", "Red Course Time"}),
              MappedImportOutcome::Done);
    EXPECT_THAT(Shown(), HasSubstr("Line 2: the race has no room for more runs"));
    EXPECT_EQ(RaceFileBytes(Race), before);

    // The competitor limit.
    NewRace(Race);
    for (int n = 1; n <= MaxComps; ++n)
        AddComp(std::to_string(n));
    const std::string full = RaceFileBytes(Race);
    Import("1,Changed\r\n1501,New\r\n", {"Bib", "Last Name"});
    EXPECT_THAT(Shown(), ::testing::StartsWith("Import not completed\r\rCan't have more than 1500Competitors!"));
    EXPECT_EQ(RaceFileBytes(Race), full);
    // Duplicates alone still go in.
    Import("1500,Changed\r\n", {"Bib", "Last Name"});
    EXPECT_EQ(Race.Comps[1500].LastName.str(), "Changed");
}

TEST_F(ColumnMappedImportTest, ColumnsAndTheirSavedUses) {
    const auto records = SplitDelimitedText("a,b\r\na,b,c,d\r\na\r\n", ',', ImportCountMaxFields);
    EXPECT_EQ(ImportColumnCount(records), 4);
    ImportType saved;
    saved.ColumnUse = {"Bib", "--", "Last Name", "--", "--", "EMail"};
    EXPECT_THAT(ImportColumnRows(saved, 4, {"First Name"}), ElementsAre("First Name", "--", "Last Name", "--"));
    EXPECT_THAT(ImportColumnRows(ImportType{}, 2, {}), ElementsAre("--", "--"));
    EXPECT_EQ(MissingImportColumns(saved, 6), "");
    EXPECT_THAT(MissingImportColumns(saved, 4), HasSubstr("Column 6: EMail"));
    EXPECT_THAT(MissingImportColumns(saved, 4), ::testing::Not(HasSubstr("Column 5")));

    const ImportType options =
        SavedImportOptions(1, 2, 2, {"   Bib", "Custom field 9", "Run 1 time", "Crs 2 x", "Red Course Time"});
    EXPECT_EQ(options.Delimiter, 1);
    EXPECT_EQ(options.LinesToIgnore, 2);
    EXPECT_EQ(options.Overwrite, 2);
    EXPECT_THAT(options.ColumnUse, ElementsAre("Bib", "Custom f", "Crs 1", "Crs 2", "Red Course Time"));
    EXPECT_EQ(ImportColumnUses("Red", "Blue").size(), 25u);
    EXPECT_EQ(ImportColumnUses("Red", "Blue").back(), "Blue Course Time");
}

} // namespace
