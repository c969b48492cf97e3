/*
 * Checks where the program keeps its data. InitDataFolder turns a registry value into the global
 * DataFolder; ProgramStartup, called after it, settles DataPath, empties the race, resets the
 * remote slots and seeds the random generator. The fixture puts test doubles in place of the
 * documents folder, the registry and the message prompter, so a case plants stored values, makes
 * the calls and reads the globals. Two separate tests cover the recent-race list and the course
 * names.
 */
#include "core/files/SetDataPath.h"
#include "core/program/ProgramStartup.h"
#include "support/MemoryRegistry.h"

#include "core/files/Defaults.h"
#include "core/files/RemoteStations.h"
#include "core/race/Random.h"
#include "core/race/TextAndTime.h"
#include "core/seams/RegistryStore.h"
#include "support/ScriptedPrompter.h"

#include "support/FixedDocumentsFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents = (folder / "Documents").string();
        std::filesystem::create_directory(documents);
        documentsFolder->Path = documents;
    }
    void TearDown() override {
        // These globals outlive the fixture, so a path left in them would carry over into the next
        // test.
        MyDocumentsPath.clear();
        DataFolder.clear();
        DataPath.clear();
    }

    TempFolder folder;
    std::string documents;
    ScopedDocumentsFolder documentsFolder;
    ScopedRegistry registry;
    ScopedPrompter prompter;
};

TEST_F(DataFolderTest, TheFirstRunWritesTheDefaultAndCreatesTheFolder) {
    InitDataFolder();
    EXPECT_EQ(registry->Values[DataFolderValueName], "<my documents>\\Velmora\\");
    EXPECT_EQ(MyDocumentsPath, documents);
    EXPECT_EQ(DataFolder, documents + "/Velmora/");
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/Velmora"));
    ProgramStartup();
    EXPECT_EQ(DataPath, DataFolder);
    EXPECT_EQ(DataFile("Defaults.VLM"), std::filesystem::path(documents) / "Velmora" / "Defaults.VLM");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(DataFolderTest, AStoredFolderGetsOneTrailingSeparatorAndIsNotCreated) {
    const std::string races = (folder / "Races").string();
    // Separators come out as "/" and trailing ones shrink to one, so races + "//" gives races +
    // "/". The folder must still be absent afterwards and the registry must keep the text as
    // stored: a stored folder is read, not created or rewritten.
    const struct {
        std::string Stored;
        std::string Folder;
    } cases[] = {
        {races, races + "/"},
        {races + "\\", races + "/"},
        {races + "//", races + "/"},
        {"<my documents>\\Club\\Races", documents + "/Club/Races/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        registry->Values[DataFolderValueName] = c.Stored;
        InitDataFolder();
        EXPECT_EQ(DataFolder, c.Folder);
        EXPECT_FALSE(std::filesystem::exists(c.Folder));
        EXPECT_EQ(registry->Values[DataFolderValueName], c.Stored);
    }
}

TEST_F(DataFolderTest, ThePathValueOverridesTheDataFolderAndIsCreated) {
    const std::string shared = (folder / "Shared" / "Races").string();
    registry->Values[DataFolderValueName] = "<my documents>\\Velmora\\";
    // With both values stored, DataPath follows this one while DataFolder keeps the other, so the
    // two globals differ here.
    registry->Values[PathValueName] = shared;
    InitDataFolder();
    ProgramStartup();
    EXPECT_EQ(DataPath, shared + "/");
    EXPECT_TRUE(std::filesystem::is_directory(shared));
    EXPECT_EQ(DataFolder, documents + "/Velmora/");
}

TEST_F(DataFolderTest, RegistryFailuresAreReportedAndTheDefaultIsUsed) {
    registry->Unreadable = true;
    registry->Unwritable = true;
    InitDataFolder();
    EXPECT_EQ(DataFolder, documents + "/Velmora/");
    ProgramStartup();
    EXPECT_EQ(DataPath, DataFolder);
    // The list spans both calls. A failed read or write is reported, yet neither call gives up,
    // and the default folder still comes out.
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{"Error reading from registry", "Error writing to registry",
                                                           "Error reading from registry"}));
}

TEST_F(DataFolderTest, AnUnknownDocumentsFolderStopsTheStartUp) {
    // An empty path makes the documents folder unknown. FAIL leaves the test at once if no
    // exception arrives.
    documentsFolder->Path.clear();
    try {
        InitDataFolder();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not determine My Documents path");
    }
}

TEST_F(DataFolderTest, StartUpPreparesTheRemoteSlotsAndAnEmptyRace) {
    InitDataFolder();
    // Leftovers are planted before ProgramStartup, so the zeros and empty buffers checked below
    // must come from its reset.
    Race.NumComps = 3;
    RemoteSystems[2].Port = 4;
    RemoteSystems[3].RxBuffer = "partial";
    ProgramStartup();
    EXPECT_EQ(Race.NumComps, 0);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(RemoteSystems[n].Name.str(), "Remote #" + std::to_string(n));
        EXPECT_EQ(RemoteSystems[n].Port, 0);
        EXPECT_TRUE(RemoteSystems[n].RxBuffer.empty());
    }
}

TEST_F(DataFolderTest, EachStartSeedsTheGeneratorAfresh) {
    InitDataFolder();
    ProgramStartup();
    const auto first = RandomGenerator()();
    ProgramStartup();
    const auto second = RandomGenerator()();
    // A third seeding, made directly, lets the test fail only when all three first numbers agree.
    Randomize();
    const auto third = RandomGenerator()();
    // Seeded from the clock, two seedings within the same moment would repeat the sequence.
    EXPECT_FALSE(first == second && second == third);
}

TEST(RecentRaces, TheNewestComesFirstAndEachRaceOnce) {
    struct Case {
        std::vector<std::string> Saves;
        std::vector<std::string> List;
    };
    // A save puts its name first and drops an older entry of the same name. After "1" to "6" the
    // list reads 6 5 4 3 2 1; saving "3" again gives 3 6 5 4 2 1, while a seventh new name pushes
    // out "1".
    const Case cases[] = {
        {{"A", "B", "A"}, {"A", "B", "", "", "", ""}},
        {{"A", "B", "C"}, {"C", "B", "A", "", "", ""}},
        {{"A", "A"}, {"A", "", "", "", "", ""}},
        {{"1", "2", "3", "4", "5", "6", "7"}, {"7", "6", "5", "4", "3", "2"}},
        {{"1", "2", "3", "4", "5", "6", "3"}, {"3", "6", "5", "4", "2", "1"}},
    };
    for (const auto& c : cases) {
        Array1<std::string, 1, 6> list;
        for (const auto& s : c.Saves)
            UpdateRecentFiles(list, s);
        std::vector<std::string> got(list.begin(), list.end());
        EXPECT_EQ(got, c.List);
    }
}

// Course 1 is the fallback, so 0 and 3 give "Red" instead of an error.
TEST(CourseNames, CourseTwoHasItsNameAndAnyOtherNumberTheFirst) {
    DefaultsType d;
    d.Course1Name = "Red";
    d.Course2Name = "Blue";
    EXPECT_EQ(CourseName(d, 2), "Blue");
    EXPECT_EQ(CourseName(d, 1), "Red");
    EXPECT_EQ(CourseName(d, 0), "Red");
    EXPECT_EQ(CourseName(d, 3), "Red");
}

} // namespace
