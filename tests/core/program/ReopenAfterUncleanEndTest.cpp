// The start-up after a run that did not end properly: the operator is told, and the race that was open then
// opens again only when he says so.

#include "core/program/RaceFileCommands.h"

#include "core/files/DataFolderTest.h"
#include "core/files/RaceFile.h"
#include "core/files/RaceFileTestRace.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace race_file_test;

namespace {

class ReopenAfterUncleanEndTest : public DataFolderTest {
protected:
    // The race of the run that ended badly, saved as the timing screen left it; then the new race of this run.
    std::string SavedRace() {
        Race.HeaderPage.RaceDescription = "Morning GS";
        Race.HeaderPage.RaceDate = 20270103;
        Race.NumComps = 1;
        Race.Comps[1].Bib = "7";
        EXPECT_TRUE(SaveRace(Race, DataPath));
        const std::string name = RaceFileName(Race);
        NewRace(Race);
        return name;
    }
};

TEST_F(ReopenAfterUncleanEndTest, YesOpensTheRaceThatWasOpen) {
    const std::string name = SavedRace();
    EXPECT_EQ(Defaults.RecentRace[1], name);
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_TRUE(ReopenAfterUncleanEnd(Race));
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(prompter->Texts()[0], ReopenRaceQuestion(name));
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Morning GS");
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "7");
}

TEST_F(ReopenAfterUncleanEndTest, NoKeepsTheNewRaceAndLeavesTheSavedOneAlone) {
    const std::string name = SavedRace();
    const auto before = std::filesystem::last_write_time(folder / name);
    prompter->Answer(MsgAnswer::No);
    EXPECT_FALSE(ReopenAfterUncleanEnd(Race));
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_NE(RaceFileName(Race), name);
    EXPECT_EQ(std::filesystem::last_write_time(folder / name), before);
}

TEST_F(ReopenAfterUncleanEndTest, WithoutASavedRaceTheOperatorIsToldSo) {
    for (const char* recent : {"", "VLM 0372 01_03_2027 Gone.race"}) {
        prompter->Clear();
        Defaults.RecentRace[1] = recent;
        EXPECT_FALSE(ReopenAfterUncleanEnd(Race)) << recent;
        ASSERT_EQ(prompter->Texts().size(), 1u);
        EXPECT_EQ(prompter->Texts()[0], NoRaceToReopenText);
    }
}

} // namespace
