/*
 * Runs the fixed-column import on small files and checks the race and the messages that result.
 * Tick sets which fields the columns stand for, and Import writes the text to a file, runs the
 * import with the fixture's choice and returns the last message. A file that holds a known bib
 * raises a question, so a test that wants the competitor updated must script OK before each
 * import; with nothing scripted the answer counts as Cancel. Race and choice carry over between
 * imports in a test unless they are reset.
 */
#include "core/exchange/FixedColumnImport.h"

#include "core/exchange/CompetitorImport.h"
#include "core/files/LineCodec.h"
#include "core/files/RaceFile.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::HasSubstr;

namespace {

constexpr int32_t RaceDate = 20160123;

class FixedColumnImportTest : public RaceFixture {
protected:
    // Only the given items of the field list are ticked.
    void Tick(std::initializer_list<int> fields) {
        // The columns of a file stand for the ticked fields in order, so with 0 and 2 ticked the
        // second column is the last name.
        choice.Fields.fill(false);
        for (int f : fields)
            choice.Fields[static_cast<std::size_t>(f)] = true;
    }
    std::string Import(const std::string& text) {
        WriteWholeFile(folder / "import.csv", text);
        // Clearing first makes the returned text belong to this import and not to an earlier one.
        prompter->Messages.clear();
        RunFixedImport(Race, choice, (folder / "import.csv").string(), RaceDate);
        return prompter->Messages.empty() ? "" : prompter->Messages.back().Text;
    }
    static int Comp(const std::string& bib) {
        int index = 0;
        FindCompByBib(Race, bib, index);
        return index;
    }

    FixedImportChoice choice;
    TempFolder folder;
    ScopedPrompter prompter;
};

TEST_F(FixedColumnImportTest, AHeaderLineIsSkippedOnlyWhenAskedTo) {
    Tick({0, 2});
    // With no lines ignored the header is taken as a competitor whose bib is "Bib".
    EXPECT_EQ(Import("Bib,Last Name\r\n12,Smith\r\n"), "2 Competitors Imported");
    EXPECT_EQ(Race.Comps[1].Bib.str(), "Bib");
    // Bib 12 is already in the race from the first import and would otherwise raise the duplicate
    // question.
    NewRace(Race);
    choice.LinesToIgnore = 1;
    EXPECT_EQ(Import("Bib,Last Name\r\n12,Smith\r\n"), "1 Competitors Imported");
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "12");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Smith");
    // Fields that are not ticked take the values of a new competitor.
    EXPECT_EQ(Race.Comps[1].Sex, 'M');
    EXPECT_EQ(Race.Comps[1].Discipline, 'A');
    EXPECT_EQ(Race.Comps[1].Country.str(), "USA");
}

TEST_F(FixedColumnImportTest, ColumnsAreTheTickedFieldsInListOrder) {
    // Tick isn't called, so the default choice applies, with all 18 fields ticked. The age of 15
    // is taken from its column: by the birthdate the racer would still be 14 on the race date.
    choice.LinesToIgnore = 0;
    Import("12,ID9,Smith,Ann,q,1 Main St,Vail,CO,81657,CAN,3/15/01,15,female,S,Fam,Club,Resort,a@b.c\r\n");
    ASSERT_EQ(Race.NumComps, 1);
    const CompType& c = Race.Comps[1];
    EXPECT_EQ(c.ID.str(), "ID9");
    EXPECT_EQ(c.FirstName.str(), "Ann");
    EXPECT_EQ(c.Initial, 'Q');
    EXPECT_EQ(c.Address.str(), "1 Main St");
    EXPECT_EQ(c.City.str(), "Vail");
    EXPECT_EQ(c.State.str(), "CO");
    EXPECT_EQ(c.Zip.str(), "81657");
    EXPECT_EQ(c.Country.str(), "CAN");
    EXPECT_EQ(c.Birthdate, 20010315);
    EXPECT_EQ(c.Age, 15);
    EXPECT_EQ(c.Sex, 'F');
    EXPECT_EQ(c.Discipline, 'S');
    EXPECT_EQ(c.TeamName[1].str(), "Fam");
    EXPECT_EQ(c.TeamName[3].str(), "Club");
    EXPECT_EQ(c.TeamName[2].str(), "Resort");
    EXPECT_EQ(c.EMail.str(), "a@b.c");
}

TEST_F(FixedColumnImportTest, AFieldTheLineDoesNotReachKeepsItsValue) {
    const int i = AddComp("12");
    Race.Comps[i].FirstName = "Ann";
    Race.Comps[i].LastName = "Old";
    AddRun(i, 1, RunFinished, 41000);
    // Three fields are ticked but the first line has two columns, so the first name is never
    // reached and "Ann" stays. The update also leaves the competitor's run in place.
    Tick({0, 2, 3});
    prompter->Answer(MsgAnswer::OK);
    EXPECT_EQ(Import("12,Smith\r\n"), "1 Competitors Imported");
    EXPECT_EQ(Race.Comps[i].LastName.str(), "Smith");
    EXPECT_EQ(Race.Comps[i].FirstName.str(), "Ann");
    EXPECT_EQ(CountRuns(Race, Race.Comps[i], 1), 1);
    // A field the line has, empty, empties the value.
    prompter->Answer(MsgAnswer::OK);
    Import("12,,Bo\r\n");
    EXPECT_EQ(Race.Comps[i].LastName.str(), "");
    EXPECT_EQ(Race.Comps[i].FirstName.str(), "Bo");
}

TEST_F(FixedColumnImportTest, AQuotedCommaStaysInItsField) {
    Tick({0, 2, 3});
    Import("12,\"Smith, Jr.\",\"Bo \"\"Ace\"\"\"\r\n");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Smith, Jr.");
    EXPECT_EQ(Race.Comps[1].FirstName.str(), "Bo \"Ace\"");
}

TEST_F(FixedColumnImportTest, BirthDates) {
    // Dates are month, day, year, with slashes or dashes. A two-digit year gives the latest date
    // not after the race: 3/15/15 is in 2015, but 3/15/16 would fall after January 2016 and
    // becomes 1916. An empty year counts as 00. A text that isn't accepted gives 0.
    const struct {
        const char* text;
        int32_t date;
    } cases[] = {
        {"3/15/01", 20010315},    {"3-15-15", 20150315},       {"3/15/16", 19160315},
        {"03/15/2001", 20010315}, {"2001-03-15", 0},           {"3/15", 0},
        {"3/15/", 20000315},      {"3/15/2001/1", 0},          {"2/31/90", 19900231},
        {"13/1/90", 0},           {"3/15/99999999", 0},        {"3/15/1850", 0},
        {"3/15/2017", 0},         {" 3 / 15 / 01 ", 20010315},
    };
    Tick({0, 10});
    for (const auto& c : cases) {
        // A fresh race for each case avoids the duplicate question and any date left from the case
        // before.
        NewRace(Race);
        Import(std::string("1,\"") + c.text + "\"\r\n");
        EXPECT_EQ(Race.Comps[1].Birthdate, c.date) << c.text;
    }
}

TEST_F(FixedColumnImportTest, AgesSexesAndDisciplinesOutsideTheirRangeChangeNothing) {
    // Ages of 105, -5 and 99999999999 leave the 44, but "abc" and an empty age set 0. The sex goes
    // by its first letter in either case, and an unknown or empty one changes nothing. The
    // discipline must match in case: "a" leaves the T.
    const struct {
        const char* age;
        int32_t expected;
        const char* sex;
        char expectedSex;
        const char* discipline;
        char expectedDiscipline;
    } cases[] = {
        {"105", 44, "female", 'F', "S", 'S'}, {"abc", 0, "x", 'F', "", 'T'},           {"-5", 44, "m", 'M', "Z", 'T'},
        {"", 0, "", 'F', "3", '3'},           {"99999999999", 44, "F", 'F', "a", 'T'},
    };
    Tick({0, 11, 12, 13});
    for (const auto& c : cases) {
        NewRace(Race);
        // F, 44 and T differ from what a new competitor would get, so a value that was left alone
        // can be told from one that was reset.
        const int i = AddComp("1", 'F', 44, 'T');
        prompter->Answer(MsgAnswer::OK);
        Import(std::string("1,") + c.age + "," + c.sex + "," + c.discipline + ",\r\n");
        EXPECT_EQ(Race.Comps[i].Age, c.expected) << c.age;
        EXPECT_EQ(Race.Comps[i].Sex, c.expectedSex) << c.sex;
        EXPECT_EQ(Race.Comps[i].Discipline, c.expectedDiscipline) << c.discipline;
    }
}

TEST_F(FixedColumnImportTest, TheDuplicateQuestionIsAskedOnceAndItsAnswerHolds) {
    AddComp("7");
    Race.Comps[1].LastName = "Keep";
    Tick({0, 2});
    // Cancel: the known bib and the second line of the new bib are skipped.
    EXPECT_EQ(Import("7,Changed\r\n20,First\r\n20,Second\r\n 7 ,Again\r\n"), "1 Competitors Imported");
    // Three lines repeat a bib, yet there is one question, followed by the closing count.
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[0].Text, FixedImportDuplicateQuestion);
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Keep");
    EXPECT_EQ(Race.Comps[2].LastName.str(), "First");
    EXPECT_EQ(Race.NumComps, 2);
    // OK: bibs are found with the race's rule, whatever blanks and case the file has.
    Race.Comps[2].Bib = "A20";
    prompter->Answer(MsgAnswer::OK);
    EXPECT_EQ(Import(" a20 ,Second\r\n7,Changed\r\n"), "2 Competitors Imported");
    EXPECT_EQ(Race.Comps[2].LastName.str(), "Second");
    // The bib is rewritten from the file without its blanks but in the file's case.
    EXPECT_EQ(Race.Comps[2].Bib.str(), "a20");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Changed");
    EXPECT_EQ(Race.NumComps, 2);
}

TEST_F(FixedColumnImportTest, TemporaryBibsGoToTheirSlots) {
    // A bib such as f1 goes to a slot counted from the end, in upper case. It is included in the
    // imported count but not in NumComps.
    Tick({0, 2});
    EXPECT_EQ(Import("f1,Fore\r\n5,Racer\r\n"), "2 Competitors Imported");
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "5");
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "F1");
    EXPECT_EQ(Race.Comps[MaxSlots].LastName.str(), "Fore");
}

TEST_F(FixedColumnImportTest, TextThatWouldDamageTheRaceFileIsMadeSafe) {
    Tick({0, 2, 3, 6});
    Import("1,\"<Tag>x</Tag>\",\"a\x01\tb\",'=1+2\r\n");
    const CompType& c = Race.Comps[1];
    // Each < becomes byte 8B, which Windows-1252 shows as a small angle quote, so the text can't
    // open or close a tag in the race file. The > may stay. The control character and the tab in
    // the first name are dropped.
    EXPECT_EQ(c.LastName.str(), "\x8BTag>x\x8B/Tag>");
    EXPECT_EQ(c.FirstName.str(), "ab");
    EXPECT_EQ(c.City.str(), "=1+2"); // the export's apostrophe comes off
    // The race file carries the texts whole, each on its own line.
    const std::string bytes = RaceFileBytes(Race);
    std::vector<std::string> lines;
    // One key variable is passed for all lines, and they are decoded in the order of the file.
    int key = 1;
    for (std::size_t pos = 0, end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(DecodeFileLine(key, std::string_view(bytes).substr(pos, end - pos)));
    EXPECT_THAT(lines, ::testing::Contains("  <LastName>\x8BTag>x\x8B/Tag></LastName>"));
    EXPECT_THAT(lines, ::testing::Contains("  <FirstName>ab</FirstName>"));
}

TEST_F(FixedColumnImportTest, ARefusedFileLeavesTheRaceByteForByteAsItWas) {
    for (int n = 1; n <= MaxComps - 1; ++n)
        AddComp(std::to_string(n));
    Race.Comps[5].LastName = "Five";
    const std::string before = RaceFileBytes(Race);
    Tick({0, 2});
    // The UTF-16 literal is split after \xFE because the 5 that follows would be read as part of
    // the hex escape. Its length is given because of the zero bytes.
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"5,Changed\r\n9001,A\r\n9002,B\r\n", "Can't have more than 1500Competitors!"},
        {"5,M\xC3\xBCller\r\n", "UTF-8"},
        {std::string("\xFF\xFE"
                     "5\0,\0",
                     6),
         "UTF-16"},
    };
    for (const auto& c : cases) {
        prompter->Answer(MsgAnswer::OK);
        const std::string shown = Import(c.file);
        EXPECT_THAT(shown, HasSubstr(c.message));
        EXPECT_THAT(shown, HasSubstr("Nothing was imported"));
        EXPECT_EQ(prompter->Messages.back().Kind, MsgKind::Error);
        // Comparing the race file's bytes covers everything that would be saved, not just the
        // competitor the file names.
        EXPECT_EQ(RaceFileBytes(Race), before);
    }
    EXPECT_THAT(Import("5,Changed\r\n9001,A\r\n9002,B\r\n"), HasSubstr("Line 3: "));
}

TEST_F(FixedColumnImportTest, DuplicatesAreHandledBeforeTheLimit) {
    // The race is full, but both lines update known bibs and need no new place. The empty line
    // between them is passed over and not counted.
    for (int n = 1; n <= MaxComps; ++n)
        AddComp(std::to_string(n));
    Tick({0, 2});
    prompter->Answer(MsgAnswer::OK);
    EXPECT_EQ(Import("1500,Last\r\n\r\n1,First\r\n"), "2 Competitors Imported");
    EXPECT_EQ(Race.Comps[1500].LastName.str(), "Last");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "First");
}

TEST_F(FixedColumnImportTest, AFileThatCannotBeReadIsNamed) {
    prompter->Messages.clear();
    // Called directly because Import would create the file first.
    RunFixedImport(Race, choice, (folder / "missing.csv").string(), RaceDate);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_THAT(prompter->Messages[0].Text,
                ::testing::StartsWith("Error with import file\r\r" + (folder / "missing.csv").string()));
    EXPECT_EQ(Race.NumComps, 0);
}

} // namespace
