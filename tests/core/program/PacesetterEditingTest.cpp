/*
 * Checks the editing of the pacesetter list, from its text lines to the stored settings and the
 * race being timed. The lines are made from Defaults, edited as plain text and checked together
 * when OK is pressed. Only a list without errors is trimmed, stored and saved. Storing also passes
 * a corrected handicap on to courses already timed with that pacesetter and recomputes their par
 * times. A second fixture adds a racer database, from which single lines can be picked.
 */
#include "core/program/PacesetterEditing.h"
#include "core/program/NewRace.h"

#include "core/files/SettingsFile.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "support/RacerDBSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class PacesetterEditingTest : public RacerDBTest {
protected:
    void SetUp() override {
        RacerDBTest::SetUp();
        NewRace(Race);
        Defaults.Pacesetter[3] = {"D3", "Ann Smith", 500};
        Defaults.Pacesetter[12] = {"", "Bob Jones (coat)", -250};
    }

    static PacesetterLinesType With(int n, PacesetterLine line) {
        PacesetterLinesType lines = PacesetterListLines();
        lines[n] = std::move(line);
        return lines;
    }

    // The settings as the file holds them now.
    static DefaultsType Saved() {
        // LoadDefaults writes into the global Defaults. The settings in memory are therefore set
        // aside and put back, and a test can compare the two afterwards.
        DefaultsType memory = Defaults;
        EXPECT_TRUE(LoadDefaults(Race));
        DefaultsType saved = Defaults;
        Defaults = memory;
        return saved;
    }
};

TEST_F(PacesetterEditingTest, TheListShowsEveryLineWithItsBibAndAHandicapOnlyBesideAName) {
    // The handicap of 7.00 has no name beside it, so its text must stay empty while the ID is
    // still shown.
    Defaults.Pacesetter[5] = {"X9", "", 700};
    PacesetterLinesType lines = PacesetterListLines();
    EXPECT_EQ(PacesetterBibText(3), "   P3");
    EXPECT_EQ(PacesetterBibText(30), "   P30");
    EXPECT_EQ(lines[3], (PacesetterLine{"D3", "Ann Smith", "5.00"}));
    EXPECT_EQ(lines[12], (PacesetterLine{"", "Bob Jones (coat)", "-2.50"}));
    EXPECT_EQ(lines[5], (PacesetterLine{"X9", "", ""}));
    EXPECT_EQ(lines[1], PacesetterLine{});
}

TEST_F(PacesetterEditingTest, EachLineThatHoldsAnythingNeedsANameAndANumericHandicapUpTo99) {
    // The limit of 99 is inclusive and checked after the cut to hundredths: 99.001 counts as 99.00
    // and passes, 99.50 does not. The twelve-digit number is more than 32 bits can hold and must
    // still be reported as too large. There is no lower limit, so -150 passes. A comma is not a
    // decimal point.
    const struct {
        PacesetterLine line;
        std::string errors;
    } cases[] = {
        {{"", "Carl Berg", ""}, "P7  Handicap Missing\r"},
        {{"", "", "4.5"}, "P7  Name Missing\r"},
        {{"ID7", "", ""}, "P7  Name Missing\rP7  Handicap Missing\r"},
        {{"", "Carl Berg", "99.50"}, "P7  Handicap greater than 99\r"},
        {{"", "Carl Berg", "99.00"}, ""},
        {{"", "Carl Berg", "99.001"}, ""}, // digits past the hundredths do not count
        {{"", "Carl Berg", "100"}, "P7  Handicap greater than 99\r"},
        {{"", "Carl Berg", "123456789012"}, "P7  Handicap greater than 99\r"},
        {{"", "Carl Berg", "abc"}, "P7  Handicap not a number\r"},
        {{"", "Carl Berg", "12,5"}, "P7  Handicap not a number\r"},
        {{"", "Carl Berg", "-"}, "P7  Handicap not a number\r"},
        {{"", "Carl Berg", "."}, "P7  Handicap not a number\r"},
        {{"", "Carl Berg", "1.2.3"}, "P7  Handicap not a number\r"},
        {{"", "Carl Berg", " -3.5 "}, ""},
        {{"", "Carl Berg", "-150"}, ""},
        {{"  ", "   ", " "}, ""}, // blanks only: an empty line
    };
    for (const auto& c : cases)
        EXPECT_EQ(PacesetterListErrors(With(7, c.line)), c.errors) << c.line.Name << "|" << c.line.Handicap;
}

TEST_F(PacesetterEditingTest, OKStoresTheTrimmedListAndSavesTheSettings) {
    PacesetterLinesType lines = With(7, {" K7 ", " Carl Berg ", " 7.5 "});
    // An emptied line is no error; it removes the pacesetter from the settings.
    lines[3] = {};
    EXPECT_EQ(EditPacesettersOK(Race, lines), PacesetterListClose::Stored);
    EXPECT_EQ(Defaults.Pacesetter[7], (PacesetterType{"K7", "Carl Berg", 750}));
    EXPECT_EQ(Defaults.Pacesetter[3], PacesetterType{});
    EXPECT_EQ(Defaults.Pacesetter[12].Handicap, -250);
    EXPECT_TRUE(prompter->Messages.empty());
    // Read back from the file, which shows that OK saved the list and did not only change it in
    // memory.
    EXPECT_EQ(Saved().Pacesetter[7], Defaults.Pacesetter[7]);
}

TEST_F(PacesetterEditingTest, ErrorsAreListedAndOKThereKeepsTheDialogWhileCancelDropsTheList) {
    // Three lines with different faults must end up in one message, in bib order.
    PacesetterLinesType lines = With(2, {"", "Only Name", ""});
    lines[4] = {"", "Too Slow", "99.5"};
    lines[9] = {"", "", "3"};
    prompter->Answer(MsgAnswer::OK);
    EXPECT_EQ(EditPacesettersOK(Race, lines), PacesetterListClose::KeepOpen);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Confirm);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OKCancel);
    EXPECT_EQ(prompter->Messages[0].Text, "The following errors need to be corrected:\r\rP2  Handicap Missing\rP4  "
                                          "Handicap greater than 99\rP9  Name Missing\r");
    prompter->Answer(MsgAnswer::Cancel);
    EXPECT_EQ(EditPacesettersOK(Race, lines), PacesetterListClose::Discarded);
    EXPECT_EQ(Defaults.Pacesetter[2], PacesetterType{});
    EXPECT_FALSE(std::filesystem::exists(Folder() / SettingsFileName));
}

TEST_F(PacesetterEditingTest, ACourseTimedWithAPacesetterTakesHisCorrectedHandicapAndItsParTimeFollows) {
    Race.Header.PacesetterNum[1] = 3;
    Race.Header.Pacesetter[1] = Defaults.Pacesetter[3];
    Race.Header.PacesetterTime[1] = 45670;
    Race.Header.PacesetterNum[2] = 12;
    Race.Header.Pacesetter[2] = Defaults.Pacesetter[12];
    Race.Header.PacesetterTime[2] = 45670;
    // Gives both courses a par time from the old handicaps: 45.67 / 1.05 is 43.49 for Ann, 45.67 /
    // 0.975 is 46.84 for Bob.
    SetParTimes(Race);
    ASSERT_EQ(Race.Header.ParTime[1], 43490);

    // Line 3 still holds Ann with a corrected handicap; line 12 now holds someone else.
    PacesetterLinesType lines = With(3, {"D3", "Ann Smith", "12.50"});
    lines[12] = {"", "Dan Other", "1"};
    ASSERT_EQ(EditPacesettersOK(Race, lines), PacesetterListClose::Stored);
    // The race keeps its own copy of the pacesetter, so the correction has to reach that copy as
    // well. With 12.50 the par time becomes 45.67 / 1.125, cut to 40.59.
    EXPECT_EQ(Race.Header.Pacesetter[1].Handicap, 1250);
    EXPECT_EQ(Race.Header.ParTime[1], 40590);
    EXPECT_EQ(Race.Header.Pacesetter[2].Name, "Bob Jones (coat)"); // timed with Bob, kept
    EXPECT_EQ(Race.Header.ParTime[2], 46840);
}

TEST_F(PacesetterEditingTest, AHandicapOfMinus100OrLessIsStoredButGivesNoParTime) {
    Race.Header.PacesetterNum[1] = 3;
    Race.Header.Pacesetter[1] = Defaults.Pacesetter[3];
    Race.Header.PacesetterTime[1] = 45670;
    // The par time is the time divided by 1 + handicap / 100. At -100 that divisor is zero and at
    // -250 it is -1.5, so the par time is set to 0 instead. The list itself accepts these
    // handicaps.
    for (const char* handicap : {"-100", "-100.00", "-250"}) {
        ASSERT_EQ(EditPacesettersOK(Race, With(3, {"D3", "Ann Smith", handicap})), PacesetterListClose::Stored);
        EXPECT_LE(Race.Header.Pacesetter[1].Handicap, -10000);
        EXPECT_EQ(Race.Header.ParTime[1], 0) << handicap;
    }
}

class PacesetterDatabaseTest : public PacesetterEditingTest {
protected:
    void SetUp() override {
        PacesetterEditingTest::SetUp();
        DBCompType smith = Racer("S1", "John", "Smith");
        // Each filled slot becomes a line of its own, and the slot decides the words in brackets:
        // 1 is coat, 2 is suit and 4 is suit SL. Smith therefore has two lines, Osmith one and
        // Plain none.
        smith.PacesetterHC[2] = 1234;
        smith.PacesetterHC[4] = 1500;
        DBCompType osmith = Racer("O2", "Mary", "Osmith");
        osmith.PacesetterHC[1] = 800;
        DBCompType plain = Racer("R3", "Rita", "Plain");
        // The file has to be written before the database is opened on it.
        WriteFile({smith, osmith, plain});
        OpenDatabase();
    }
};

TEST_F(PacesetterDatabaseTest, TheListOfTheDatabaseFiltersAnywhereOrFromTheStartWithAHash) {
    auto names = [](const std::string& filter) {
        std::vector<std::string> found;
        for (const PacesetterLine& line : PacesetterDatabaseLines(filter))
            found.push_back(line.Name);
        return found;
    };
    // Sorted by the shown name. "(suit SL)" comes before "(suit)" because a blank sorts before a
    // closing bracket.
    EXPECT_THAT(names(""), ElementsAre("Osmith Mary (coat)", "Smith John (suit SL)", "Smith John (suit)"));
    // Blanks around the filter and letter case do not count, and a match inside Osmith is enough.
    // With the hash in the next check the name has to begin with the text.
    EXPECT_THAT(names(" smith "), ElementsAre("Osmith Mary (coat)", "Smith John (suit SL)", "Smith John (suit)"));
    EXPECT_THAT(names("#SM"), ElementsAre("Smith John (suit SL)", "Smith John (suit)"));
    EXPECT_THAT(names("suit sl"), ElementsAre("Smith John (suit SL)"));
    // Without a match the list still holds one empty line, so index 0 can be read.
    EXPECT_THAT(PacesetterDatabaseLines("zzz"), ElementsAre(PacesetterLine{}));
    EXPECT_EQ(PacesetterDatabaseLines("#sm")[1], (PacesetterLine{"S1", "Smith John (suit)", "12.34"}));
}

TEST_F(PacesetterDatabaseTest, TheLineDialogTakesTheDatabaseLineTheTypedOneOrEmptiesTheLine) {
    const PacesetterLine current{"D3", "Ann Smith", "5.00"};
    const PacesetterLine picked = PacesetterDatabaseLines("#O")[0];
    const PacesetterLine empty = PacesetterDatabaseLines("zzz")[0];
    EXPECT_EQ(PacesetterEditOK(PacesetterSource::Database, &picked, "x", "y", current), picked);
    // Picking the empty line of a search without matches, or nothing at all, keeps the current
    // line.
    EXPECT_EQ(PacesetterEditOK(PacesetterSource::Database, &empty, "x", "y", current), current);
    EXPECT_EQ(PacesetterEditOK(PacesetterSource::Database, nullptr, "x", "y", current), current);
    // A typed line gets no ID, and its handicap is taken as it is. Text such as "abc" is only
    // reported by the check of the whole list.
    EXPECT_EQ(PacesetterEditOK(PacesetterSource::Manual, &picked, "Eve Lund (suit)", "abc", current),
              (PacesetterLine{"", "Eve Lund (suit)", "abc"}));
    EXPECT_EQ(PacesetterEditOK(PacesetterSource::Delete, &picked, "x", "y", current), PacesetterLine{});
}

} // namespace
