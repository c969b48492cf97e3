/*
 * Drives the competitor editor model, its grid of run results and the web lookup parser without a
 * real window, network or timing hardware. The fixture types into fields through the model's own
 * enter, edit, leave and key calls, then has CompFromEditForm write the form into a CompType and
 * compares that with what was expected. Messages go to a scripted prompter, and other outside
 * services are replaced by fakes installed for one scope. The race, the defaults and the zip path
 * are shared state that the fixture sets up before each test. Many tests are tables of cases, so
 * the model and the prompter are cleared between rows.
 */
#include "core/competitors/CompEditorModel.h"
#include "core/files/Defaults.h"

#include "core/competitors/CompEditorLookup.h"
#include "core/files/ZipLookup.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "support/LiveResultsFakes.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TimingScreenFakes.h"

#include <gtest/gtest.h>

#include <tuple>

#include <functional>
#include <string>

namespace {

// Fixture for the editor tests. The grid tests derive from it, so a change to the set-up values
// here shifts their ages, course letters and zip results too.
class CompEditorTest : public RaceFixture {
protected:
    // The editor is a member and so is constructed before this runs. The final Clear lets it start
    // from the course names, race date and zip path set here.
    void SetUp() override {
        RaceFixture::SetUp();
        // The first letters matter: the grid tests pick a course by typing R or B and expect other
        // letters to be refused.
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        // Ages are counted to this day. Someone born 7/4/85 is 30, not 31, because the birthday in
        // 2016 is still to come.
        Race.HeaderPage.RaceDate = 20160115;
        ZipPath = VELMORA_FIXTURES;
        editor.Clear();
    }
    // ZipPath is not a member of the fixture, so it is emptied here to keep the lookup file from
    // carrying over into a later test.
    void TearDown() override { ZipPath.clear(); }

    // Types a text into a field the way the operator does: enter, edit, leave.
    bool Type(EditField f, const std::string& text) {
        // Edited is what makes the text count as typed. Entering and leaving without it keeps the
        // stored value, which the century test relies on. The result is the verdict of Exit: false
        // means the field holds the operator back.
        editor.Enter(f);
        editor.Edited(f, text);
        return editor.Exit(f);
    }
    // Reads a chip as the reader types it, starting in the given field.
    void ReadChip(const std::string& digits, EditField from = EditField::Bib) {
        // The '~' goes to the field that has the focus, the digits and the closing '^' to the chip
        // field. The '^' ends the read and makes the model act on the collected digits.
        editor.KeyPress(from, '~');
        // Starts each read from an empty chip field, so digits left there cannot join the new
        // ones.
        editor.Field(EditField::Chip).clear();
        // The model only says whether it swallowed a key. For one it lets through, the test
        // appends the character itself, standing in for the edit control.
        for (char c : digits)
            if (!editor.KeyPress(EditField::Chip, c).Swallowed) editor.Field(EditField::Chip) += c;
        editor.KeyPress(EditField::Chip, '^');
    }

    // Declared ahead of the editor, so it exists before the model is constructed and is destroyed
    // after it.
    ScopedPrompter prompter;
    CompEditorModel editor{Race};
};

// ---- Fields: input, what is stored, or refusal ----

struct FieldCase {
    const char* Name;
    EditField Field;
    std::string Typed;
    bool Accepted; // the field lets the operator leave
    // Judges the record after CompFromEditForm. Refused inputs need it as well, since leaving a
    // field can fail while storing still succeeds.
    std::function<bool(const CompType&)> Stored;
};

// Covers inputs where storing succeeds even if the field was refused: a bad date is stored as 0,
// and a mail address without @ is stored as typed. Bad payments and ages behave differently and
// have their own test.
TEST_F(CompEditorTest, FieldInputsAreStoredOrRefused) {
    // Amounts are stored as whole numbers: 12.5 paid becomes 1250 cents, and a ROCHC of 1.5
    // becomes 1500. Two-digit years are resolved against the race: 85 gives 1985, while 16 and 00
    // give 2016 and 2000. 2/29/17 fails because 2017 has no such day.
    const FieldCase cases[] = {
        {"date", EditField::Birthdate, "7/4/85", true,
         [](const CompType& c) { return c.Birthdate == 19850704 && c.Age == 30; }},
        {"leap day", EditField::Birthdate, "2/29/16", true, [](const CompType& c) { return c.Birthdate == 19160229; }},
        {"year 2000", EditField::Birthdate, "1/1/00", true, [](const CompType& c) { return c.Birthdate == 20000101; }},
        {"four-digit year", EditField::Birthdate, "7/4/1985", false,
         [](const CompType& c) { return c.Birthdate == 0; }},
        {"month 13", EditField::Birthdate, "13/1/85", false, [](const CompType& c) { return c.Birthdate == 0; }},
        {"day 32", EditField::Birthdate, "1/32/85", false, [](const CompType& c) { return c.Birthdate == 0; }},
        {"day the month lacks", EditField::Birthdate, "2/31/85", false,
         [](const CompType& c) { return c.Birthdate == 0; }},
        {"no leap year", EditField::Birthdate, "2/29/17", false, [](const CompType& c) { return c.Birthdate == 0; }},
        {"paid", EditField::Paid, "12", true, [](const CompType& c) { return c.Paid == 1200; }},
        {"paid cents", EditField::Paid, "12.5", true, [](const CompType& c) { return c.Paid == 1250; }},
        {"age", EditField::Age, "42", true, [](const CompType& c) { return c.Age == 42; }},
        {"paid at most", EditField::Paid, "99999.99", true, [](const CompType& c) { return c.Paid == 9999999; }},
        {"paid nothing", EditField::Paid, "0", true, [](const CompType& c) { return c.Paid == 0; }},
        {"mail", EditField::EMail, "ann@example.org", true,
         [](const CompType& c) { return c.EMail.str() == "ann@example.org"; }},
        {"mail without @", EditField::EMail, "ann.example.org", false,
         [](const CompType& c) { return c.EMail.str() == "ann.example.org"; }},
        {"state code", EditField::State, "VT", true,
         [](const CompType& c) { return c.State.str() == "VT" && c.Country.str() == "USA"; }},
        {"province", EditField::State, "PQ", true,
         [](const CompType& c) { return c.State.str() == "PQ" && c.Country.str() == "Canada"; }},
        {"empty state", EditField::State, "", true,
         [](const CompType& c) { return c.State.str().empty() && c.Country.str() == "USA"; }},
        {"misc trimmed", EditField::Misc2, "  group A ", true,
         [](const CompType& c) { return c.Misc[2].str() == "group A"; }},
        {"race of champions", EditField::ROCHC, "1.5", true, [](const CompType& c) { return c.ROCHC == 1500; }},
        {"team trimmed", EditField::ClubTeam, " Racers ", true,
         [](const CompType& c) { return c.TeamName[3].str() == "Racers"; }},
        {"bib upper-cased", EditField::Bib, "ab1", true, [](const CompType& c) { return c.Bib.str() == "AB1"; }},
        {"zip fills town", EditField::Zip, "05401-1234", true,
         [](const CompType& c) { return c.City.str() == "Lake Tamsel" && c.State.str() == "QV"; }},
        {"short zip", EditField::Zip, "0540", true, [](const CompType& c) { return c.City.str().empty(); }},
    };
    for (const FieldCase& fc : cases) {
        SCOPED_TRACE(fc.Name);
        editor.Clear();
        prompter->Clear();
        // Storing is refused without a bib, so every other case gets one first. The bib case types
        // its own.
        if (fc.Field != EditField::Bib) Type(EditField::Bib, "7");
        EXPECT_EQ(Type(fc.Field, fc.Typed), fc.Accepted);
        // Ties the message to the verdict: a refusal must tell the operator something, and an
        // accepted input must stay silent.
        EXPECT_EQ(prompter->Messages.empty(), fc.Accepted);
        CompType stored;
        // A fatal check, because the predicate below would otherwise judge a record that was never
        // filled.
        ASSERT_TRUE(editor.CompFromEditForm(stored));
        EXPECT_TRUE(fc.Stored(stored));
    }
}

// A payment or an age the race file cannot hold is refused where it is typed, and the competitor is not
// stored with it.
TEST_F(CompEditorTest, AValueTheFileCannotHoldIsRefused) {
    // Both messages end in two carriage returns, after which the model appends the text as typed.
    // The comparison below therefore joins message and input.
    const std::string paid = "Amount paid must be from 0.00 to 99999.99\r\r";
    const std::string age = "Age must be a number from 0 to 999\r\r";
    // 21474836.47 is 2147483647 cents, the largest signed 32-bit value, so it would still fit such
    // an integer and is refused by the range alone. 99999999999 goes beyond even that.
    const std::tuple<EditField, std::string, std::string> cases[] = {{EditField::Paid, "-5.00", paid},
                                                                     {EditField::Paid, "100000.00", paid},
                                                                     {EditField::Paid, "21474836.47", paid},
                                                                     {EditField::Paid, "99999999999", paid},
                                                                     {EditField::Paid, "12x", paid},
                                                                     {EditField::Age, "-5", age},
                                                                     {EditField::Age, "4x", age}};
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE(typed);
        editor.Clear();
        Type(EditField::Bib, "7");
        prompter->Clear();
        EXPECT_FALSE(Type(field, typed));
        // The focus is sent back to the refused field, so the operator can correct it at once.
        EXPECT_EQ(editor.FocusWanted, field);
        EXPECT_EQ(prompter->Texts(), std::vector<std::string>{message + typed});
        CompType stored;
        // Values that none of the cases would produce. If they survive, the failed store wrote
        // neither field, rather than writing a zero or a clipped amount.
        stored.Paid = 4200;
        stored.Age = 40;
        EXPECT_FALSE(editor.CompFromEditForm(stored));
        EXPECT_EQ(stored.Paid, 4200);
        EXPECT_EQ(stored.Age, 40);
    }
}

TEST_F(CompEditorTest, KeysShapeWhatIsTyped) {
    // The case of a letter depends on what the field already holds: it is raised at the start and
    // after a blank, and left alone inside a word. So "Van " turns d into D, while "Van D" leaves
    // e as it is.
    EXPECT_EQ(editor.KeyPress(EditField::LastName, 's').Char, 'S');
    editor.Field(EditField::LastName) = "Van ";
    EXPECT_EQ(editor.KeyPress(EditField::LastName, 'd').Char, 'D');
    editor.Field(EditField::LastName) = "Van D";
    EXPECT_EQ(editor.KeyPress(EditField::LastName, 'e').Char, 'e');
    // The field must be empty here, since the blank is swallowed as a leading one.
    editor.Field(EditField::FirstName).clear();
    EXPECT_TRUE(editor.KeyPress(EditField::FirstName, ' ').Swallowed);
    EXPECT_TRUE(editor.KeyPress(EditField::Birthdate, 'x').Swallowed);
    EXPECT_TRUE(editor.KeyPress(EditField::ShopTeam, 'a').Swallowed);
    // One letter fills the initial, so the same key press also asks for the focus to move on to
    // the address.
    EXPECT_EQ(editor.KeyPress(EditField::Initial, 'q').Char, 'Q');
    EXPECT_EQ(editor.FocusWanted, EditField::Address);
    // '@' starts a chip read, except inside an e-mail address.
    editor.Field(EditField::EMail) = "ann";
    EXPECT_FALSE(editor.KeyPress(EditField::EMail, '@').Swallowed);
    EXPECT_TRUE(editor.KeyPress(EditField::Address, '@').Swallowed);
    EXPECT_EQ(editor.FocusWanted, EditField::Chip);
}

// A slash is added once the part cannot grow any further. A lone 1 may still become 10, 11 or 12
// and stays open, while 3 can only be March and is closed at once. A slash typed twice is reduced
// to one.
TEST_F(CompEditorTest, BirthDateSlashesAreAddedWhileTyping) {
    const std::pair<std::string, std::string> cases[] = {{"1", "1"},          {"12", "12/"},    {"3", "3/"},
                                                         {"12/51", "12/51/"}, {"7/4/", "7/4/"}, {"7/44//", "7/44/"}};
    for (const auto& [typed, shown] : cases) {
        // KeyUp comes after the character has landed, so the field is set with the key already in
        // it and the same character is passed along.
        editor.Field(EditField::Birthdate) = typed;
        editor.KeyUp(EditField::Birthdate, EditKey::Char, typed.back());
        EXPECT_EQ(editor.Field(EditField::Birthdate), shown) << typed;
    }
}

TEST_F(CompEditorTest, DateOnlyPassedThroughKeepsItsCentury) {
    const int i = AddComp("5");
    Race.Comps[i].Birthdate = 19120305; // shown as 3/5/12, which read again would be 2012
    editor.CompToEditForm(Race.Comps[i]);
    editor.Shown();
    EXPECT_EQ(editor.Field(EditField::Birthdate), "3/5/12");
    // Enters and leaves with no edit between, which must not parse the displayed text again.
    editor.Enter(EditField::Birthdate);
    EXPECT_TRUE(editor.Exit(EditField::Birthdate));
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    EXPECT_EQ(stored.Birthdate, 19120305);
    // 2016 less 1912 is 104, but the race in January falls before the birthday in March, so the
    // age is 103.
    EXPECT_EQ(stored.Age, 103);
}

TEST_F(CompEditorTest, StoringClearsOnlyTheLiveResultsMarksThatNoLongerMatch) {
    // The fake returns whatever record texts the case sets as the current ones. The model compares
    // these with the marks saved when the competitor and the result were last sent.
    FixedLiveResults live;
    ScopedInstall<LiveResultsMarks> liveInstall(live);
    const struct {
        const char *sent, *rsent, *compNow, *resultNow, *sentAfter, *rsentAfter;
    } cases[] = {
        {"C1", "R1", "C1", "R1", "C1", "R1"}, // unchanged: nothing goes again
        {"C1", "R1", "C2", "R1", "", "R1"},   // the competitor changed
        {"C1", "R1", "C1", "R2", "C1", ""},   // the result changed
        {"", "", "C2", "R2", "", ""},         // never sent: stays to be sent
    };
    for (const auto& c : cases) {
        // A fresh bib for each case, built from the growing competitor count. A repeated one would
        // be refused as a duplicate when storing.
        const int i = AddComp("5" + std::to_string(Race.NumComps));
        Race.Comps[i].LTSent = c.sent;
        Race.Comps[i].LTRSent = c.rsent;
        // Set before loading and storing, so that the comparison already sees the new texts.
        live.CompRecord = c.compNow;
        live.Record = c.resultNow;
        editor.CompToEditForm(Race.Comps[i]);
        editor.Shown();
        CompType stored = Race.Comps[i];
        ASSERT_TRUE(editor.CompFromEditForm(stored));
        // The two marks are judged separately: a changed result clears LTRSent and leaves LTSent
        // alone, and the other way round. An empty mark stays empty.
        EXPECT_EQ(stored.LTSent, c.sentAfter) << c.compNow << c.resultNow;
        EXPECT_EQ(stored.LTRSent, c.rsentAfter) << c.compNow << c.resultNow;
    }
}

TEST_F(CompEditorTest, BibMustBeGivenAndUniqueWhateverItsCase) {
    AddComp("A7");
    const int own = AddComp("12");
    editor.CompToEditForm(Race.Comps[own]);
    // The input is upper-cased before the comparison, so a7 collides with A7. The field then falls
    // back to the bib the competitor was loaded with.
    EXPECT_FALSE(Type(EditField::Bib, "a7"));
    EXPECT_EQ(editor.Field(EditField::Bib), "12");
    EXPECT_EQ(prompter->Texts().back(), "This Bib already exists\r\rA7");
    // The competitor's own bib is not a duplicate of itself, so retyping it is accepted.
    EXPECT_TRUE(Type(EditField::Bib, "12"));
    EXPECT_TRUE(Type(EditField::Bib, "99"));
    // A bib set by a path other than typing is checked when the competitor is stored.
    editor.Field(EditField::Bib) = "a7";
    CompType stored = Race.Comps[own];
    EXPECT_FALSE(editor.CompFromEditForm(stored));
    EXPECT_EQ(stored.Bib.str(), "12");
    editor.Field(EditField::Bib) = " ";
    EXPECT_FALSE(editor.CompFromEditForm(stored));
    // Compares whole records, so neither of the two refused stores may have written any part of
    // the competitor.
    EXPECT_EQ(stored, Race.Comps[own]);
}

TEST_F(CompEditorTest, LoadAndStoreKeepEveryField) {
    // The age of 33 agrees with the birth date set below: 2016 less 1982 is 34, less one because
    // June has not come yet.
    const int i = AddComp("42", 'F', 33, 'S');
    CompType& c = Race.Comps[i];
    c.ID = "V1234567";
    c.FirstName = "Ann";
    c.LastName = "Berger";
    c.Initial = 'Q';
    c.Address = "1 Main St";
    c.Zip = "05401";
    c.City = "My Own Town"; // not what the zip file says: loading must not replace it
    c.State = "VT";
    c.Country = "Canada";
    c.EMail = "ann@example.org";
    c.Birthdate = 19820601;
    c.Paid = 1999;
    c.TeamName[1] = "League";
    c.TeamName[2] = "Resort";
    c.TeamName[3] = "Club";
    c.Misc[1] = "m1";
    c.ChipIDs[1] = "111";
    // Slot 2 stays empty on purpose. The label then reads 3, the number of the last slot in use,
    // although two chips are set.
    c.ChipIDs[3] = "333";
    c.ROCHC = 12345;
    AddRun(i, 2, RunFinished, 45600);
    // A copy, since c refers to the record in the race itself and could not serve as an
    // independent reference.
    const CompType before = c;
    editor.CompToEditForm(c);
    editor.Shown();
    // The state is shown with its name but goes back into the record as the bare code, as the
    // final comparison confirms.
    EXPECT_EQ(editor.Field(EditField::State), "VT (Vermont)");
    EXPECT_EQ(editor.NumberChipsLabel, "Chip IDs : 3");
    CompType stored = c;
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    // FirstRun says where the runs sit in the pool, and storing may place them elsewhere. It is
    // evened out so that the comparison covers the competitor's own data.
    stored.FirstRun = before.FirstRun;
    EXPECT_EQ(stored.City.str(), "My Own Town");
    EXPECT_EQ(stored.Country.str(), "Canada");
    EXPECT_EQ(stored.Age, RaceAge(19820601, 20160115));
    stored.Age = before.Age;
    EXPECT_EQ(stored, before);
}

TEST_F(CompEditorTest, ClearEmptiesAllButTheOriginalBibAfterOK) {
    const int i = AddComp("31");
    Race.Comps[i].LastName = "Lind";
    editor.CompToEditForm(Race.Comps[i]);
    // No answer has been queued, which the prompter treats as Cancel, so nothing may be cleared.
    editor.ClearButton(); // answered Cancel
    EXPECT_EQ(editor.Field(EditField::LastName), "Lind");
    prompter->Answer(MsgAnswer::OK);
    editor.ClearButton();
    EXPECT_EQ(prompter->Messages.back().Text, "This will clear all the data for this competitor\r\rClear ?");
    EXPECT_EQ(editor.Field(EditField::LastName), "");
    EXPECT_EQ(editor.Field(EditField::Bib), "");
    // OriginalBib outlives the clearing, while the bib field itself is emptied. Sex and country go
    // back to their defaults instead of becoming blank.
    EXPECT_EQ(editor.OriginalBib, "31");
    EXPECT_EQ(editor.Field(EditField::Sex), "Male");
    EXPECT_EQ(editor.Field(EditField::Country), "USA");
    EXPECT_EQ(editor.FocusWanted, EditField::Bib);
}

TEST_F(CompEditorTest, SexLoadsAsMaleOnlyForM) {
    // A blank sex is neither M nor F, and loads as Female.
    const int i = AddComp("1", ' ');
    editor.CompToEditForm(Race.Comps[i]);
    EXPECT_EQ(editor.Field(EditField::Sex), "Female");
    // The single letter is completed to the full word by the edit alone, before the field is left.
    editor.Edited(EditField::Sex, "m");
    EXPECT_EQ(editor.Field(EditField::Sex), "Male");
}

TEST_F(CompEditorTest, EnterRightAfterOpeningDoesNotMove) {
    editor.Shown();
    // The key is reported as handled but does not move the focus. Moving on to Zip needs some
    // timer ticks since Shown, and three are enough below.
    EXPECT_TRUE(editor.KeyUp(EditField::Address, EditKey::Enter));
    // FocusWanted is optional and may already name the field chosen on opening, so the check rules
    // out Zip and nothing else.
    EXPECT_FALSE(editor.FocusWanted.has_value() && *editor.FocusWanted == EditField::Zip);
    editor.TimerCount = 3;
    editor.KeyUp(EditField::Address, EditKey::Enter);
    EXPECT_EQ(editor.FocusWanted, EditField::Zip);
    editor.KeyUp(EditField::Misc1, EditKey::Up);
    EXPECT_EQ(editor.FocusWanted, EditField::Paid);
}

TEST_F(CompEditorTest, CompetitorOnCourseKeepsBibAndTimes) {
    const int i = AddComp("8");
    AddRun(i, 1, RunFinished, 50000);
    // Lists bib 8 as being on the course, which the model asks about when it loads the competitor.
    // The fake must be installed before that.
    BibsOnCourse onCourse{{"8"}};
    ScopedInstall<RacersOnCourse> install(onCourse);
    editor.CompToEditForm(Race.Comps[i]);
    editor.Shown();
    EXPECT_FALSE(editor.BibEnabled);
    EXPECT_TRUE(editor.NoTimesLabelVisible);
    EXPECT_EQ(editor.FocusWanted, EditField::LastName);
    // Erasing a result would normally delete the run. For a racer on course the grid's contents
    // are ignored when storing, so the 50000 must still be there afterwards.
    editor.Times.Lines[0].Result = "";
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    EXPECT_EQ(RunTime(Race, stored, 1, 1), 50000);
}

// The limit is 15 characters. The first 15 of "United States of America" end in a lone o, so the
// text is cut back to the last whole word. A single long word has no blank to cut at and simply
// loses its end.
TEST_F(CompEditorTest, CountryNamesAreCutAtAWordsEnd) {
    EXPECT_EQ(CountryFieldText("United States of America"), "United States");
    EXPECT_EQ(CountryFieldText("Czech Republic"), "Czech Republic");
    EXPECT_EQ(CountryFieldText("Bosnaandherzegovina"), "Bosnaandherzego");
}

// ---- Chips ----

TEST_F(CompEditorTest, EmptyChipReadChangesNothing) {
    Type(EditField::Bib, "3");
    // Starts and ends a read with no digits between. The bib, the chip count and the messages must
    // all stay as they were.
    ReadChip("");
    EXPECT_EQ(editor.NumberChipsLabel, "Chip IDs : 0");
    EXPECT_EQ(editor.Field(EditField::Bib), "3");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(CompEditorTest, ChipsOfTheCompetitorMoveToTheFrontAndTheOldestGoes) {
    // With a name in the form, a new chip is taken as an addition to this competitor, which the
    // model asks about. With an empty form it would be treated as an unknown racer.
    editor.Field(EditField::LastName) = "Smith";
    for (const char* chip : {"11", "22", "33", "44"}) {
        // Each unknown chip raises one question, so one answer has to be queued before each read.
        prompter->Answer(MsgAnswer::Yes);
        ReadChip(chip);
    }
    EXPECT_EQ(editor.ChipIDs[1], "44");
    // A chip already held moves to slot 1 with no answer queued. The slots go from 44, 33, 22, 11
    // to 22, 44, 33, 11.
    ReadChip("22");
    EXPECT_EQ(editor.ChipIDs[1], "22");
    EXPECT_EQ(editor.ChipIDs[2], "44");
    EXPECT_EQ(editor.ChipIDs[4], "11");
    prompter->Answer(MsgAnswer::Yes);
    // All four slots are full, so the new chip pushes out the last one, 11, and leaves 55, 22, 44,
    // 33.
    ReadChip("55");
    EXPECT_EQ(editor.ChipIDs[1], "55");
    EXPECT_EQ(editor.ChipIDs[4], "33");
    EXPECT_EQ(editor.NumberChipsLabel, "Chip IDs : 4");
    // Refused: nothing kept.
    ReadChip("66");
    EXPECT_EQ(editor.ChipIDs[1], "55");
    EXPECT_EQ(editor.Field(EditField::Chip), "");
}

TEST_F(CompEditorTest, UnknownChipGivesItsLastDigitsAsACheckedBib) {
    ReadChip("123456789");
    // The last four digits of the chip become the suggested bib, here 6789.
    EXPECT_EQ(editor.Field(EditField::Bib), "6789");
    EXPECT_EQ(editor.ChipIDs[1], "123456789");
    EXPECT_EQ(editor.PresetChipID, "123456789");
    EXPECT_EQ(prompter->Texts().back(), "Chip ID not found in the database\rPlease fill in who this is...");

    AddComp("4321");
    editor.Clear();
    prompter->Clear();
    // The suggestion goes through the same duplicate check as a typed bib. 4321 is taken, so the
    // bib stays empty.
    ReadChip("99994321");
    EXPECT_EQ(editor.Field(EditField::Bib), "");
    EXPECT_EQ(prompter->Texts().back(), "This Bib already exists\r\r4321");
}

TEST_F(CompEditorTest, ChipOfAnotherCompetitorIsReported) {
    // The chip sits in the second slot, so the search must look beyond the first one.
    const int other = AddComp("9");
    Race.Comps[other].LastName = "Keller";
    Race.Comps[other].ChipIDs[2] = "777";
    editor.Field(EditField::LastName) = "Smith";
    ReadChip("777");
    EXPECT_EQ(editor.ChipIDs[1], "");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, "Chip ID already used\r\r777 belongs to Bib 9,  Keller");
    // The competitor's own chip stays his when he is edited.
    editor.Clear();
    editor.CompToEditForm(Race.Comps[other]);
    ReadChip("777");
    // Once its owner is loaded, the chip is no longer somebody else's. Reading it moves it from
    // slot 2 to slot 1.
    EXPECT_EQ(editor.ChipIDs[1], "777");
}

TEST_F(CompEditorTest, ChipCountNamesTheLastChipSet) {
    // The list fills slots 1 to 4 in order. Only the third is set, so the label says 3, while the
    // chip field shows the empty first slot.
    editor.SetAllChips({"", "", "x", ""});
    EXPECT_EQ(editor.NumberChipsLabel, "Chip IDs : 3");
    EXPECT_EQ(editor.Field(EditField::Chip), "");
}

// ---- Runs ----

class TimesGridTest : public CompEditorTest {
protected:
    // A reference into the editor, so changes made through it are the ones CompFromEditForm
    // stores.
    TimesGridModel& grid() { return editor.Times; }
    // Writes the text straight into the line without any checking. Tests that need it normalised
    // call CheckTimes afterwards.
    void TypeResult(int line, const std::string& text) {
        // A fatal check in a helper leaves the helper and not the test, but it does prevent an
        // access beyond the lines.
        ASSERT_LT(static_cast<std::size_t>(line), grid().Lines.size());
        grid().Lines[static_cast<std::size_t>(line)].Result = text;
    }
    // Collects the labels in line order. The blank line that takes the next result is labelled
    // "new".
    std::vector<std::string> Numbers() {
        std::vector<std::string> n;
        for (int r = 0; r < static_cast<int>(grid().Lines.size()); ++r)
            n.push_back(grid().LineNumberText(r));
        return n;
    }
};

TEST_F(TimesGridTest, RunsLoadAsResultsAndStoreUnchanged) {
    const int i = AddComp("1");
    // The last two arguments are the run's number on its course and then the course, so this is
    // the first run on course 1.
    RunType* run = GetRun(Race, Race.Comps[i], 1, 1);
    run->Status = RunFinished;
    run->StartTOD = StartOfRuns;
    run->FinishTOD = StartOfRuns + 123456; // the thousandth is not shown, but kept
    AddRun(i, 2, RunFinished, 45600);
    AddRun(i, 1, RunDNF, 0);
    editor.CompToEditForm(Race.Comps[i]);
    // Three runs and the blank line for a new one.
    ASSERT_EQ(grid().Lines.size(), 4u);
    // 123456 thousandths are 2:03.456, cut to hundredths and not rounded.
    EXPECT_EQ(grid().Lines[0].Result, "2:03.45");
    EXPECT_EQ(grid().Lines[1].Result, "45.60");
    EXPECT_EQ(grid().Lines[2].Result, "DNF");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "new"}));
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    // If storing rebuilt the finish from the displayed 2:03.45, the last six thousandths would be
    // lost.
    EXPECT_EQ(RunFinish(Race, stored, 1, 1), StartOfRuns + 123456);
    EXPECT_EQ(RunTime(Race, stored, 1, 2), 45600);
    // The DNF is the third line in the grid but the second run on course 1, since runs are
    // numbered for each course.
    EXPECT_EQ(RunStatus(Race, stored, 2, 1), RunDNF);
    EXPECT_EQ(RunStart(Race, stored, 2, 1), 0);
}

TEST_F(TimesGridTest, RunsFromAResultFileKeepTheirLinesThroughAnEdit) {
    const int i = AddComp("1");
    for (int n = 1; n <= 3; ++n) {
        AddRun(i, 1, RunFinished, 40000 + n * 1000);
        // Gives the three runs the marks 101 to 103, so that each can be recognised after the
        // edit.
        GetRun(Race, Race.Comps[i], n, 1)->ImportedLine = 100 + n;
    }
    editor.CompToEditForm(Race.Comps[i]);
    TypeResult(0, "39.00"); // corrected
    TypeResult(1, "");      // deleted
    // Index 3 is the blank line. The erased line has not been removed yet, because that happens in
    // CheckTimes, so the indexes have not shifted.
    TypeResult(3, "50.00"); // typed here
    ASSERT_TRUE(grid().CheckTimes(editor.Scoring()));
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    ASSERT_EQ(CountRuns(Race, stored, 1), 3);
    std::vector<uint64_t> lines;
    ForEachRun(Race, stored, [&lines](const RunType& run) { lines.push_back(run.ImportedLine); });
    // The corrected run keeps its 101, the deleted run takes 102 with it, and the run typed in the
    // grid has no imported line and gets 0.
    EXPECT_EQ(lines, (std::vector<uint64_t>{101, 103, 0}));
    EXPECT_EQ(RunTime(Race, stored, 1, 1), 39000);
}

TEST_F(TimesGridTest, CoursesAreKeptByNumberEvenWithOneName) {
    // Both courses now carry the same name, so a store that found the course by its name would
    // move the run to course 1.
    Defaults.Course2Name = "Red";
    const int i = AddComp("1");
    AddRun(i, 2, RunFinished, 40000);
    editor.CompToEditForm(Race.Comps[i]);
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    EXPECT_EQ(CountRuns(Race, stored, 2), 1);
    EXPECT_EQ(CountRuns(Race, stored, 1), 0);
    // A letter both courses start with switches between them.
    EXPECT_TRUE(grid().TypeCourseLetter(1, 'r'));
    EXPECT_EQ(grid().Lines[1].Course, 2);
    EXPECT_TRUE(grid().TypeCourseLetter(1, 'R'));
    EXPECT_EQ(grid().Lines[1].Course, 1);
}

TEST_F(TimesGridTest, OnlyTheRacesCourseLettersAreOffered) {
    EXPECT_TRUE(grid().TypeCourseLetter(0, 'b'));
    EXPECT_EQ(grid().Lines[0].Course, 2);
    // No course of this race starts with G or Y, so the letter is refused and the line keeps the
    // course it had.
    EXPECT_FALSE(grid().TypeCourseLetter(0, 'G'));
    EXPECT_FALSE(grid().TypeCourseLetter(0, 'Y'));
    EXPECT_EQ(grid().Lines[0].Course, 2);
}

TEST_F(TimesGridTest, TypedResultsAreReadOrRefusedWithOneWarning) {
    // Bare digits are read with the last two as hundredths, so 12345 is 1:23.45. With a decimal
    // point the number is seconds, and 83.5 carries over to 1:23.50.
    const std::pair<std::string, std::string> read[] = {
        {"4560", "45.60"}, {"12345", "1:23.45"}, {"dnf", "DNF"}, {"q", "DSQ"}, {"83.5", "1:23.50"}};
    for (const auto& [typed, shown] : read) {
        grid().Reset();
        TypeResult(0, typed);
        EXPECT_TRUE(grid().CheckTimes(editor.Scoring()));
        EXPECT_EQ(grid().Lines[0].Result, shown) << typed;
        // An accepted result turns the blank line into a run and adds a new blank line below it.
        EXPECT_EQ(grid().Lines.size(), 2u);
    }
    grid().Reset();
    TypeResult(0, "45.60");
    // This first check makes 45.60 the accepted value, the one the line returns to when the next
    // text is refused.
    grid().CheckTimes(editor.Scoring());
    TypeResult(0, "1:2:3:4");
    // A second bad line in the same check. Both are refused, but the operator gets one message for
    // the pass.
    TypeResult(1, "0");
    EXPECT_FALSE(grid().CheckTimes(editor.Scoring()));
    EXPECT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(grid().Lines[0].Result, "45.60");
    EXPECT_EQ(grid().Lines.size(), 2u);
    // The refused text must not turn the blank line into a run, as that would store an empty
    // result.
    EXPECT_EQ(grid().Lines[1].Status, RunFree);
}

TEST_F(TimesGridTest, ErasedResultsDeleteTheirLinesWithoutSkipping) {
    const int i = AddComp("1");
    for (int32_t t : {41000, 42000, 43000, 44000})
        AddRun(i, 1, RunFinished, t);
    editor.CompToEditForm(Race.Comps[i]);
    TypeResult(1, "");
    // Two neighbouring lines are erased at once. Removing the first moves the second into its
    // place, so a loop that simply stepped on would miss it.
    TypeResult(2, "");
    grid().CheckTimes(editor.Scoring());
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "new"}));
    // What was the fourth line has moved up to the second place.
    EXPECT_EQ(grid().Lines[1].Result, "44.00");
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    EXPECT_EQ(CountRuns(Race, stored, 1), 2);
    EXPECT_EQ(RunTime(Race, stored, 2, 1), 44000);
}

TEST_F(TimesGridTest, ATypedResultGetsAStartOfOne) {
    TypeResult(0, "5000");
    CompType stored;
    Type(EditField::Bib, "2");
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    // With no recorded times of day, the start is set to 1 and the finish to the start plus the
    // result: 1 + 50000 = 50001.
    EXPECT_EQ(RunStart(Race, stored, 1, 1), 1);
    EXPECT_EQ(RunFinish(Race, stored, 1, 1), 50001);
}

TEST_F(TimesGridTest, MedalsFollowTheCompetitorAsEdited) {
    // Gives course 1 a par of 40 seconds and leaves course 2 without one, which the last check
    // depends on.
    SetPars(40000, 0);
    TypeResult(0, "4600");
    Type(EditField::Age, "30");
    grid().CheckTimes(editor.Scoring());
    const TimesLine male = grid().Lines[0];
    EXPECT_FALSE(male.Medal.empty());
    std::string expected;
    // Works out the medal for the same time and age as a woman, independently of the grid.
    MedalForHandicap(HandicapFromTime(Race, 1, 46000), 30, 'F', 'A', 1, expected);
    // The edit alone refreshes the medals, although the stored competitor has not been touched and
    // CheckTimes is not called.
    editor.Edited(EditField::Sex, "F");
    EXPECT_EQ(grid().Lines[0].Medal, expected);
    // Without an age no medal can be chosen, so the text is emptied and the old one does not
    // linger.
    editor.Edited(EditField::Age, "");
    EXPECT_EQ(grid().Lines[0].Medal, "");
    TypeResult(1, "5000");
    // Bringing the age back also makes the grid pick up the result just typed in the second line.
    editor.Edited(EditField::Age, "30");
    EXPECT_EQ(grid().Lines[1].Handicap, FormatHandicap(HandicapFromTime(Race, 1, 50000), Defaults.HandicapAccuracy));
    grid().TypeCourseLetter(1, 'B');
    grid().CheckTimes(editor.Scoring());
    EXPECT_EQ(grid().Lines[1].Handicap, "no par");
}

TEST_F(TimesGridTest, AFullRunPoolRefusesTheEditWithNothingLost) {
    const int i = AddComp("1");
    AddRun(i, 1, RunFinished, 41000);
    const int other = AddComp("2");
    // Fills the pool with runs of the other competitor. The condition holds throughout, and the
    // loop ends at the break once no slot is free.
    while (Race.NumComps > 0) {
        bool full = true;
        for (int r = 1; r <= MaxRuns; ++r)
            if (Race.Runs[r].Status == RunFree) full = false;
        if (full) break;
        AddRun(other, 2, RunFinished, 50000);
    }
    editor.CompToEditForm(Race.Comps[i]);
    // A second run needs one more slot than the pool can give.
    TypeResult(1, "4500");
    grid().CheckTimes(editor.Scoring());
    CompType stored = Race.Comps[i];
    EXPECT_FALSE(editor.CompFromEditForm(stored));
    EXPECT_EQ(stored, Race.Comps[i]);
    // The old run must still be readable in the race. A store that gave up the old runs before it
    // was sure of room for the new ones would fail here.
    EXPECT_EQ(RunTime(Race, Race.Comps[i], 1, 1), 41000);
    EXPECT_EQ(prompter->Messages.back().Kind, MsgKind::Error);
}

TEST_F(TimesGridTest, TimesOfDayGiveTheResultAndKeepTheFinish) {
    const int i = AddComp("5");
    RunType* run = GetRun(Race, Race.Comps[i], 1, 2);
    run->Status = RunFinished;
    run->StartTOD = StartOfRuns;
    run->FinishTOD = StartOfRuns + 45678;
    editor.CompToEditForm(Race.Comps[i]);
    TimeOfDayEntry entry = grid().TimeOfDayFor(0, "5");
    EXPECT_EQ(entry.StartText, "10:00:00.000");
    EXPECT_EQ(entry.FinishText, "10:00:45.678");
    entry.FinishText = "10:00:51.234";
    entry.UpdateTODResult();
    // 51.234 seconds, cut to hundredths for display.
    EXPECT_EQ(entry.Result, "51.23");
    grid().ApplyTimeOfDay(0, entry, editor.Scoring());
    EXPECT_EQ(grid().Lines[0].Result, "51.23");
    CompType stored = Race.Comps[i];
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    // The thousandths come from the typed finish and not from the shortened result, so 51234 is
    // stored.
    EXPECT_EQ(RunFinish(Race, stored, 1, 2), StartOfRuns + 51234);

    // The start now lies after the finish, which gives no valid result. Applying such an entry
    // leaves the line as it was.
    entry.StartText = "10:00:52";
    entry.UpdateTODResult();
    EXPECT_EQ(entry.Result, "?");
    grid().ApplyTimeOfDay(0, entry, editor.Scoring());
    EXPECT_EQ(grid().Lines[0].Result, "51.23");

    // On course, the times stay as they are.
    entry.StartText = "10:00:01";
    entry.UpdateTODResult();
    // 51.234 less 1 second is 50.234. The entry still calculates, and it is the locked grid that
    // refuses the change below.
    EXPECT_EQ(entry.Result, "50.23");
    grid().Editable = false;
    grid().ApplyTimeOfDay(0, entry, editor.Scoring());
    EXPECT_EQ(grid().Lines[0].Result, "51.23");
    EXPECT_EQ(grid().Lines[0].StartTOD, StartOfRuns);
}

TEST_F(TimesGridTest, ALineGoesToTheBoardOfItsCourse) {
    RecordingBoards boards;
    ScopedInstall<ScoreboardEngine> install(boards);
    TypeResult(0, "4560");
    // Moves the line to course 2 before it is sent, so the recorded call must begin with board 2.
    grid().TypeCourseLetter(0, 'B');
    grid().CheckTimes(editor.Scoring());
    TypeResult(1, "DNF");
    grid().CheckTimes(editor.Scoring());
    EXPECT_TRUE(grid().SendToScoreboard(0, "12"));
    prompter->Clear();
    // A DNF has no time to show. The call returns false and nothing reaches the board, so the list
    // below holds one entry.
    EXPECT_FALSE(grid().SendToScoreboard(1, "12"));
    EXPECT_EQ(boards.Calls, (std::vector<std::string>{"Result 2 12 0 45600 1 -"}));
}

// Texts the race file or the bib look-up could not give back are refused where they are typed; the others are
// stored as they read back.
TEST_F(CompEditorTest, HostileTextIsRefusedOrStoredAsItReadsBack) {
    const std::string temporary = " is kept for forerunners and pacesetters";
    const std::string state = "State must be a two-letter code or one from the list\r\r";
    struct Case {
        EditField Field;
        std::string Typed;
        std::string Message; // "" when accepted
        std::function<bool(const CompType&)> Stored;
    };
    // The inner lambda captures the text by value, because it is called long after the argument
    // has gone.
    const auto bibIs = [](const std::string& bib) { return [bib](const CompType& c) { return c.Bib.str() == bib; }; };
    const auto stateIs = [](const std::string& code) {
        return [code](const CompType& c) { return c.State.str() == code; };
    };
    // F or P followed by one or two characters is refused, while F alone, F123 and AF1 pass.
    // Control bytes are dropped and the rest is kept. A state may be any two letters, such as zz,
    // or a full listed name, but not the beginning of one. The literal "1\x01" is split from "2"
    // because the escape would otherwise take the 2 as another hex digit.
    const Case cases[] = {
        {EditField::Bib, "F1", "Bib F1" + temporary, nullptr},
        {EditField::Bib, "p12", "Bib P12" + temporary, nullptr},
        {EditField::Bib, "fox", "Bib FOX" + temporary, nullptr},
        {EditField::Bib, "1<2", "A bib cannot hold \"<\": 1<2", nullptr},
        {EditField::Bib, "F123", "", bibIs("F123")},
        {EditField::Bib, "AF1", "", bibIs("AF1")},
        {EditField::Bib, "F", "", bibIs("F")},
        {EditField::Bib,
         "1\x01"
         "2",
         "", bibIs("12")},
        {EditField::State, "Vermont", "", stateIs("VT")},
        {EditField::State, "quebec", "", stateIs("PQ")},
        {EditField::State, "VT (Vermont)", "", stateIs("VT")},
        {EditField::State, "zz", "", stateIs("ZZ")},
        {EditField::State, "Atlantis", state + "Atlantis", nullptr},
        {EditField::State, "Ver", state + "Ver", nullptr},
        {EditField::LastName, "Ber\x01ger\x7F\t", "", [](const CompType& c) { return c.LastName.str() == "Berger"; }},
        {EditField::FirstName, "\x1b[2JAnn", "", [](const CompType& c) { return c.FirstName.str() == "[2JAnn"; }},
        {EditField::Sex, "<<m", "", [](const CompType& c) { return c.Sex == '\0'; }},
        {EditField::Sex, "female", "", [](const CompType& c) { return c.Sex == 'F'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        editor.Clear();
        if (c.Field != EditField::Bib) Type(EditField::Bib, "7");
        prompter->Clear();
        EXPECT_EQ(Type(c.Field, c.Typed), c.Message.empty());
        EXPECT_EQ(prompter->Texts(), c.Message.empty() ? std::vector<std::string>{} : std::vector{c.Message});
        CompType stored;
        // Marks the record, so a refused store that had already written the bib or the state would
        // show.
        stored.Bib = "old";
        stored.State = "NH";
        // An empty predicate stands for a refused input, for which storing must fail as well.
        if (c.Stored) {
            ASSERT_TRUE(editor.CompFromEditForm(stored));
            EXPECT_TRUE(c.Stored(stored));
        } else {
            // Storing anyway refuses too and changes nothing.
            EXPECT_FALSE(editor.CompFromEditForm(stored));
            EXPECT_EQ(stored.Bib.str(), "old");
            EXPECT_EQ(stored.State.str(), "NH");
        }
    }
}

// ---- The web reply ----

TEST(WebLookupTest, QueryValuesAreEncoded) {
    WebLookupSite.Host = "lookup.example";
    // Outer blanks are trimmed, inner ones become underscores, and marks such as & and = are
    // escaped so that they cannot start a parameter of their own. An empty first name is left out
    // altogether.
    EXPECT_EQ(WebLookupUrl(" O'Brien&id=1 ", "Ann #2?", "", "Blue Hill"),
              "https://lookup.example/softwareDBlookup.jsp?last=O%27Brien%26id%3D1&first=Ann_%232%3F&resort=Blue_Hill");
    EXPECT_EQ(WebLookupUrl("", "", " V12 ", "Alta"), "https://lookup.example/softwareDBlookup.jsp?id=V12&resort=Alta");
    // The single byte 0xFC is encoded as it stands, giving %FC and not a two-byte UTF-8 sequence.
    EXPECT_EQ(PercentEncode("M\xfcller"), "M%FCller");
    // The site settings are global, so the defaults are put back for later tests.
    WebLookupSite = WebLookupSiteType{};
}

TEST(WebLookupTest, RepliesAreReadLineByLine) {
    const std::string record = "V100|x|Ann|Q|Berger|F|05401|ca|1985-07-04|S|League|Resort|Club|c1|c2\n";
    struct Case {
        const char* Name;
        std::string Body;
        WebReplyKind Kind;
        int Count;
    };
    // The first line decides: a number with records gives matches, a number alone gives just the
    // count, and other text alone is a message. Failed replies can still report the count they
    // announced, as with 40 and 1.
    const Case cases[] = {
        {"three racers", "3\n" + record + record + record, WebReplyKind::Matches, 3},
        {"CR LF", "2\r\n" + record.substr(0, record.size() - 1) + "\r\n" + record, WebReplyKind::Matches, 2},
        {"count alone", "57", WebReplyKind::CountOnly, 57},
        {"count alone with CR LF", "57\r\n", WebReplyKind::CountOnly, 57},
        {"message", "No racer found", WebReplyKind::Message, 0},
        {"no count before records", "none\n" + record, WebReplyKind::Failed, 0},
        {"empty", "", WebReplyKind::Failed, 0},
        {"more records than the list",
         "40\n" +
             [&] {
                 std::string s;
                 for (int i = 0; i < 40; ++i)
                     s += record;
                 return s;
             }(),
         WebReplyKind::Failed, 40},
        {"record without sex", "1\nV1|x|Ann||Berger||05401\n", WebReplyKind::Failed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const WebLookupReply reply = ParseWebLookupReply(c.Body);
        EXPECT_EQ(reply.Kind, c.Kind);
        EXPECT_EQ(reply.Count, c.Count);
    }
    // Blanks before the record must not end up in the ID.
    const WebLookupReply reply = ParseWebLookupReply("1\n  " + record);
    // The list is numbered from 1, so the first record is not at index 0.
    const DBCompType& r = reply.List[1];
    EXPECT_EQ(r.ID.str(), "V100");
    EXPECT_EQ(r.FirstName.str(), "Ann");
    EXPECT_EQ(r.Initial, 'Q');
    EXPECT_EQ(r.LastName.str(), "Berger");
    EXPECT_EQ(r.Sex, 'F');
    EXPECT_EQ(r.Nation.str(), "ca");
    EXPECT_EQ(r.Birthdate, 19850704);
    EXPECT_EQ(r.Discipline, 'S');
    EXPECT_EQ(r.TeamName[3].str(), "Club");
    EXPECT_EQ(r.ChipIDs[2].str(), "c2");
    EXPECT_EQ(ParseWebLookupReply("No racer found").Message, "No racer found");
}

// A record's fields come in as if the operator had typed them: a birth date the editor would refuse is left
// empty, letters take their field's case, control bytes and outer blanks go.
TEST(WebLookupTest, RecordFieldsAreTakenAsIfTyped) {
    // The same untidy record every time, with odd blanks, a control byte and wrong letter case.
    // The date is the part that varies.
    const auto record = [](const std::string& date) {
        return "1\nv100 |x| ann\x01 |q|  o'brien\t |m|05401|ca|" + date + "|s|League|Resort|Club|c1|c2 \n";
    };
    // Each row holds the date text, the race date and the stored value, where 0 means left empty.
    // The format is strict: 1985-7-04 lacks a digit, and +985-07-04 has the right length but a
    // sign. A birth on the race day itself is refused too.
    const std::tuple<std::string, int32_t, int32_t> dates[] = {
        {"1985-07-04", 20270110, 19850704},
        {"1985-02-31", 20270110, 0},
        {"2030-01-01", 20270110, 0},
        {"1900-01-01", 20270110, 0},
        {"2026-06-01", 20270110, 20260601},
        {"2027-01-10", 20270110, 0},
        {"1985-7-04", 20270110, 0},
        {"1985 07 04", 20270110, 0},
        {"+985-07-04", 20270110, 0},
        {"1985-13-01", 20270110, 0},
        {"2016-02-29", 20270110, 20160229},
        {"2017-02-29", 20270110, 0},
        {"", 20270110, 0},
    };
    for (const auto& [date, raceDate, stored] : dates) {
        SCOPED_TRACE(date);
        const WebLookupReply reply = ParseWebLookupReply(record(date), raceDate);
        // The reply still counts as a match when the date is bad, so one poor field does not cost
        // the operator the whole record.
        ASSERT_EQ(reply.Kind, WebReplyKind::Matches);
        EXPECT_EQ(reply.List[1].Birthdate, stored);
    }
    const DBCompType r = ParseWebLookupReply(record("1985-07-04"), 20270110).List[1];
    EXPECT_EQ(r.ID.str(), "V100");
    EXPECT_EQ(r.FirstName.str(), "Ann");
    EXPECT_EQ(r.Initial, 'Q');
    // The first letter is raised and the one after the apostrophe is left alone.
    EXPECT_EQ(r.LastName.str(), "O'brien");
    EXPECT_EQ(r.Sex, 'M');
    EXPECT_EQ(r.Discipline, 'S');
    EXPECT_EQ(r.ChipIDs[2].str(), "c2");
}

TEST_F(CompEditorTest, WebRowsAreOnlyTheRecordsTheReplyHolds) {
    // Keeps the request open until the test calls Reply, so the answer arrives after the click has
    // returned.
    PendingHttp http;
    ScopedInstall<HttpClient> install(http);
    const std::string record = "V100|x|Ann|Q|Berger|F|05401|ca|1985-07-04|S|League|Resort|Club|c1|c2\n";
    struct Case {
        const char* Name;
        std::string Body;
        bool Offered;
        std::size_t Rows; // with "none of these"
    };
    const Case cases[] = {
        {"count only", "5", false, 0},
        {"count above the records", "3\n" + record, true, 2},
        {"as many as counted", "2\n" + record + record, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        editor.Clear();
        // A reply with just a count fills no rows, so rows from an earlier case are removed here.
        editor.ListRows.clear();
        Type(EditField::LastName, "Typed");
        editor.VelmoraSearchEnabled = true;
        editor.WWWSearchPanelClick();
        // Reply below needs exactly one open request, so the test stops here if the click sent
        // none or several.
        ASSERT_EQ(http.Open.size(), 1u);
        http.Reply(c.Body);
        EXPECT_EQ(editor.MovementsPanelVisible, c.Offered);
        if (c.Offered)
            EXPECT_EQ(editor.ListRows.size(), c.Rows);
        else
            EXPECT_EQ(editor.DBMatchLabel, "5 matches found for \"Typed \"");
        // Taking any row the reply did not fill changes nothing the operator typed.
        for (int row = 1; row <= DBListSize; ++row) {
            // Rows counts the "none of these" entry too. With 2 rows, row 1 holds a record and is
            // skipped, while row 2 and all after it are tried.
            if (static_cast<std::size_t>(row) < c.Rows) continue;
            editor.ListRow = row;
            editor.ApplyDBMatch();
            EXPECT_EQ(editor.Field(EditField::LastName), "Typed");
        }
    }
}

} // namespace
