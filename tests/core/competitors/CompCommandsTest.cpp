#include "core/competitors/CompCommands.h"
#include "core/competitors/BlockEdit.h"
#include "core/competitors/MoveComps.h"
#include "core/program/NewRace.h"
#include "core/program/SortMenu.h"
#include "support/RaceFixture.h"
#include "support/ScriptedCompEditor.h"
#include "support/ScriptedPrompter.h"

#include <algorithm>
#include <sstream>

namespace {

class CompCommandsTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        for (int i = 1; i <= 10; ++i)
            AddComp(std::to_string(i));
        // Set after the competitors are added, so that the value tests compare with does not
        // depend on what adding them does to it.
        Race.HeaderPage.Status = 2;
    }
    static std::string Bibs() {
        std::ostringstream out;
        for (int i = 1; i <= Race.NumComps; ++i)
            out << (i > 1 ? " " : "") << Race.Comps[i].Bib.str();
        return out.str();
    }
    ScopedPrompter prompter;
    ScopedCompEditor editor;
};

TEST_F(CompCommandsTest, MoveToTheRowAfterTheLastPutsTheBlockAtTheEnd) {
    // The target is the row the block is put in front of, so with ten competitors 11 means behind
    // the last one.
    EXPECT_TRUE(MoveTo(Race, 2, 3, 11));
    EXPECT_EQ(Bibs(), "1 4 5 6 7 8 9 10 2 3");
}

TEST_F(CompCommandsTest, MoveRefusesABlockOrTargetOutsideTheRace) {
    // In turn: a block starting before row 1, one ending past row 10, one with its ends reversed,
    // a target past 11, a target below 1, and the row right behind the block, where it already
    // stands.
    for (auto [first, last, where] : {std::tuple{0, 2, 5}, {9, 11, 2}, {3, 2, 5}, {2, 3, 12}, {2, 3, 0}, {2, 3, 4}}) {
        EXPECT_FALSE(MoveTo(Race, first, last, where)) << first << ".." << last << " to " << where;
        EXPECT_EQ(Bibs(), "1 2 3 4 5 6 7 8 9 10");
    }
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(CompCommandsTest, RandomWithinMiscellaneousShufflesOnlyNeighboursOfEqualValue) {
    // Replaces the ten competitors by xA1, xA2, xB3 and xA4. Row 4 has the value of rows 1 and 2
    // but is cut off from them by the B, so rows 1 and 2 are the one pair that may change places.
    NewRace(Race);
    for (const char* misc : {"A", "A", "B", "A"})
        Race.Comps[AddComp(std::string("x") + misc + std::to_string(Race.NumComps + 1))].Misc[1] = misc;
    // A single shuffle may leave the pair as it was, so a swap has to show up in at least one of
    // the 40 rounds.
    bool swapped = false;
    for (int round = 0; round < 40; ++round) {
        RandomwithMiscellaneous(Race, 1, 4);
        EXPECT_EQ(Race.Comps[3].Bib.str(), "xB3");
        EXPECT_EQ(Race.Comps[4].Bib.str(), "xA4");
        swapped = swapped || Race.Comps[1].Bib.str() == "xA2";
    }
    EXPECT_TRUE(swapped);
}

TEST_F(CompCommandsTest, FindTellsABibFromItsPrefixAndALastNameOnlyWithoutSuchABib) {
    Race.Comps[3].Bib = "120";
    Race.Comps[5].Bib = "12";
    Race.Comps[7].LastName = "12 Oaks";
    prompter->Input("12");
    // Row 3 with bib 120 also begins with the text and must not be taken for bib 12.
    EXPECT_EQ(FindButtonClick(Race, {5, 5, 5}), 5); // the current row is examined last
    Race.Comps[5].Bib = "5";
    prompter->Input("12");
    // With no bib 12 left, the last name in row 7 is found, still not the longer bib in row 3.
    EXPECT_EQ(FindButtonClick(Race, {1, 1, 1}), 7);
    prompter->Input("zzz");
    EXPECT_EQ(FindButtonClick(Race, {1, 1, 1}), 0);
    EXPECT_EQ(prompter->Texts().back(), "Bib or Name not found\r\rzzz");
}

TEST_F(CompCommandsTest, DeletingTheLastCompetitorsLeavesAllDeleted) {
    // One competitor carries an LTID, yet deleting everyone must leave the single mark for all
    // instead of a list of ids.
    Race.Comps[2].LTID = "L2";
    DeleteComps(Race, 1, 10);
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(Race.Header.LTDeleted, "|AllDeleted");
    EXPECT_EQ(Race.Comps[1].Bib.str(), "");
}

TEST_F(CompCommandsTest, AnEditOfACompetitorDeletedMeanwhileIsNotStoredIntoAnother) {
    // The deletion runs while the scripted editor is open, so the answer for row 4 comes back when
    // that competitor is gone. It must be dropped with one message.
    editor->WhileOpen = [] { DeleteComp(Race, 4); };
    editor->Answers.push_back(ScriptedCompEditor::Enter("4", "Edited"));
    EditCompClick(Race, {4, 4, 4}, {});
    for (int i = 1; i <= Race.NumComps; ++i)
        EXPECT_NE(Race.Comps[i].LastName.str(), "Edited");
    EXPECT_EQ(prompter->Messages.size(), 1u);
}

TEST_F(CompCommandsTest, BlockEditWithEverythingLeftChangesNothing) {
    EXPECT_FALSE(ApplyBlockEdit(Race, 1, 10, BlockEditFields{}));
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(CompCommandsTest, OldestAndYoungestAreTheFirstOfTheirAge) {
    // Age 0 counts as unknown: eight rows start out with it, and still 12 must be named as the
    // youngest age. Rows 6 and 8 repeat the ages of rows 2 and 3 to show that the earlier row
    // wins.
    for (int i = 1; i <= 10; ++i)
        Race.Comps[i].Age = 0;
    Race.Comps[2].Age = 40;
    Race.Comps[3].Age = 12;
    Race.Comps[2].FirstName = "Al";
    Race.Comps[2].LastName = "Old";
    Race.Comps[3].FirstName = "Bo";
    Race.Comps[3].LastName = "Young";
    Race.Comps[6].Age = 40;
    Race.Comps[8].Age = 12;
    OldestandYoungestRacer1Click(Race);
    EXPECT_EQ(prompter->Texts().back(),
              "Youngest competitor is 12 years old: Bib 3 Bo Young\r\rOldest competitor is 40 years old: Bib 2 Al Old");
}

TEST_F(CompCommandsTest, RecalculatingAgesSetsZeroWithoutABirthDate) {
    Race.Comps[1].Age = 33;
    Race.Comps[2].Birthdate = 19800101;
    Race.HeaderPage.RaceDate = 20160123;
    prompter->Answer(MsgAnswer::OK);
    RecalculateRaceAge1Click(Race);
    EXPECT_EQ(Race.Comps[1].Age, 0);
    // Born in 1980, so 2015 - 1980 = 35 and not 36.
    EXPECT_EQ(Race.Comps[2].Age, 35); // the season of a January race began the year before
}

TEST_F(CompCommandsTest, EverySortMenuItemIsListedOnceAndTheRaceOfChampionsTimeOnlyInThatMode) {
    std::vector<std::string> items;
    for (const SortMenuEntry& entry : SortMenuEntries()) {
        items.push_back(entry.Item);
        const std::string item = entry.Item;
        const bool roc = item == "Ascending20" || item == "Descending20" || item == "Ascending21" ||
                         item == "Descending21" || item == "Ascending22" || item == "Descending22";
        EXPECT_EQ(entry.RocOnly, roc) << item;
    }
    EXPECT_EQ(items.size(), 49u);
    // adjacent_find sees equal neighbours only, so the items are sorted to bring duplicates
    // together.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end());
}

} // namespace
