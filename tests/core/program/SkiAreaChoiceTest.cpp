/*
 * Checks how a ski area's name and number are chosen, from the built-in list or by typing them in.
 * A choice is text such as "North Bowl (812)", which is split into name and number. The entry for
 * none of these leads to two prompts instead. An accepted choice is put into the global SkiArea
 * with the system number and saved in the settings, while a refused or cancelled one leaves
 * SkiArea as it was. The identity also becomes part of race file names.
 */
#include "core/program/SkiAreaChoice.h"

#include "core/files/RaceFile.h"
#include "core/files/SkiArea.h"
#include "support/ScriptedPrompter.h"

#include "support/Installation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SkiAreaChoice, TheListOfSkiAreasIsSortedAndNumbersAreUnique) {
    const std::vector<SkiAreaEntry>& entries = SkiAreaEntries();
    ASSERT_EQ(entries.size(), 205u);
    std::set<int> numbers;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_GE(entries[i].Number, 1);
        EXPECT_LE(entries[i].Number, 703);
        // The second part of the result is false when the number is already in the set, so a
        // duplicate fails and its name is printed.
        EXPECT_TRUE(numbers.insert(entries[i].Number).second) << entries[i].Name;
        if (i > 0) {
            // As std::string the names are compared by their characters. Strictly less also rules
            // out the same name twice.
            EXPECT_LT(std::string(entries[i - 1].Name), std::string(entries[i].Name));
        }
    }
    EXPECT_EQ(numbers.count(37), 1u);
}

TEST(SkiAreaChoice, SplitsNameAndNumber) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        int number;
    };
    // Only the last pair of brackets holds the number, so "Bowl (East) (5)" keeps "(East)" in its
    // name. The number must be digits alone, from 1 to 999, with the bracket closed. A refused
    // text leaves name and number at their starting values.
    const Case cases[] = {{"Alpine Test Area (37)", true, "Alpine Test Area", 37},
                          {"North Bowl (812)", true, "North Bowl", 812},
                          {"Bowl (East) (5)", true, "Bowl (East)", 5},
                          {"Top (999)", true, "Top", 999},
                          {"select", false, "", 0},
                          {"Top (0)", false, "", 0},
                          {"Top (1000)", false, "", 0},
                          {"Top (12a)", false, "", 0},
                          {"Top (-3)", false, "", 0},
                          {"Top ()", false, "", 0},
                          {"Top (12", false, "", 0}};
    for (const Case& c : cases) {
        std::string name;
        int number = 0;
        EXPECT_EQ(SplitSkiAreaChoice(c.text, name, number), c.ok) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

class SkiAreaChosenTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.PrepareDataFolder({"", 0, "1"});
        // No start-up runs in these tests, so the data path has to be set by hand before anything
        // is saved or loaded.
        DataPath = NativeFolder(install.DataFolderPath().string());
    }
    // The identity as the settings file holds it now.
    SkiAreaType Saved() {
        SkiAreaType now = SkiArea;
        // Emptied before loading, so that a value left in memory cannot pass for one read from the
        // file.
        SkiArea = {};
        LoadDefaults(Race);
        SkiAreaType saved = SkiArea;
        SkiArea = now;
        return saved;
    }
    Installation install;
    ScopedPrompter prompter;
};

TEST_F(SkiAreaChosenTest, AnEntryOfTheListBecomesTheIdentityAndIsSaved) {
    EXPECT_TRUE(SkiAreaChosen("Alpine Test Area (37)", "3"));
    const SkiAreaType expected{"Alpine Test Area", 37, "3"};
    EXPECT_EQ(SkiArea, expected);
    EXPECT_EQ(SystemNumber(), 3);
    EXPECT_EQ(Saved(), expected);
    EXPECT_TRUE(prompter->InputPrompts.empty());
    // The number is filled up to three digits and the system number follows directly: 37 and 3
    // give 0373. System number 1 adds no digit, as the second choice shows.
    EXPECT_EQ(RaceFileName(Race).substr(0, 9), "VLM 0373 ");
    SkiAreaChosen("Alpine Test Area (37)", "1");
    EXPECT_EQ(RaceFileName(Race).substr(0, 8), "VLM 037 ");
}

TEST_F(SkiAreaChosenTest, NoneOfTheseAsksForNameAndNumber) {
    // The prompter hands these out in order, so the name must be asked for before the number.
    prompter->Input("North Bowl");
    prompter->Input("812");
    EXPECT_TRUE(SkiAreaChosen("- none of these -", "1"));
    EXPECT_EQ(prompter->InputPrompts,
              (std::vector<std::string>{"Ski Area Name|Give Ski Area Name",
                                        "Ski Area Number|Give Ski Area Number (assigned by Velmora)"}));
    EXPECT_EQ(SkiArea, (SkiAreaType{"North Bowl", 812, "1"}));
    EXPECT_EQ(CurrentSkiAreaChoiceText(), "North Bowl (812)");
}

TEST_F(SkiAreaChosenTest, ANumberTheOrganisationCannotHaveGivenIsRefused) {
    // Zero and 1000 lie just outside the range. An empty or non-numeric entry gets the same
    // message as a number out of range.
    for (const char* typed : {"0", "1000", "abc", "", "12.5"}) {
        prompter->Clear();
        prompter->Input("North Bowl");
        prompter->Input(typed);
        EXPECT_FALSE(SkiAreaChosen("- none of these -", "1")) << typed;
        EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{SkiAreaNumberRangeMessage})) << typed;
        EXPECT_EQ(SkiArea.Number, 0) << typed;
    }
    prompter->Clear();
    // A name of blanks is refused even though the number 12 would be valid.
    prompter->Input("   ");
    prompter->Input("12");
    EXPECT_FALSE(SkiAreaChosen("- none of these -", "1"));
    EXPECT_EQ(SkiArea.Number, 0);
}

TEST_F(SkiAreaChosenTest, ACancelledInputChangesNothing) {
    SkiArea = {"Alpine Test Area", 37, "1"};
    // Cancelling either prompt keeps the whole old identity, including system number 1 although
    // "2" was passed. Unlike an empty number, it brings no message.
    prompter->Input(ScriptedPrompter::Cancelled);
    EXPECT_FALSE(SkiAreaChosen("- none of these -", "2"));
    prompter->Input("North Bowl");
    prompter->Input(ScriptedPrompter::Cancelled);
    EXPECT_FALSE(SkiAreaChosen("- none of these -", "2"));
    EXPECT_EQ(SkiArea, (SkiAreaType{"Alpine Test Area", 37, "1"}));
    EXPECT_TRUE(prompter->Messages.empty());
}

} // namespace
