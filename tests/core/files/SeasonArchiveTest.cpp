#include "core/files/SeasonArchive.h"

#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"

#include "support/Installation.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

class SeasonArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(install.DataFolderPath());
        DataPath = NativeFolder(install.DataFolderPath().string());
        for (const char* name : {"DB2014.dat", "DB2015.dat", "Teams2013.VLM", "Teams2015.VLM", "VelmoraOld.exe",
                                 "Defaults.VLM", "VLM 037 12_20_2015 Daily_Velmora.race", "ZipCodes.dat"})
            WriteWholeFile(install.DataFolderPath() / name, name);
        std::filesystem::create_directory(install.DataFolderPath() / "Velmora Reports");
        // A filled row lets the tests tell an emptied list from an untouched one.
        SentRaces.Row(1).File = "VLM 037 12_20_2015 Daily_Velmora.race";
    }
    bool Kept(const char* name) const { return std::filesystem::exists(install.DataFolderPath() / name); }
    bool Archived(const char* name) const {
        return std::filesystem::exists(install.DataFolderPath() / "backup_2015_16" / name);
    }
    Installation install;
};

TEST_F(SeasonArchiveTest, MovesThePastSeasonsFilesOnceAndEmptiesTheSentRaces) {
    ArchiveOldSeason();
    // Files and the reports folder alike are moved, not copied.
    for (const char* name : {"DB2014.dat", "Teams2013.VLM", "VelmoraOld.exe", "Velmora Reports"}) {
        EXPECT_TRUE(Archived(name)) << name;
        EXPECT_FALSE(Kept(name)) << name;
    }
    for (const char* name :
         {"DB2015.dat", "Teams2015.VLM", "Defaults.VLM", "VLM 037 12_20_2015 Daily_Velmora.race", "ZipCodes.dat"})
        EXPECT_TRUE(Kept(name)) << name;
    // An emptied list still has one blank row.
    EXPECT_EQ(SentRaces.Rows.size(), 1u);
    EXPECT_EQ(SentRaces.Row(1).File, "");
}

TEST_F(SeasonArchiveTest, TheEmptiedListIsKeptInTheBackupFolderAndTheOperatorIsTold) {
    SentRaces.Row(1).Status = "  not yet";
    SentRaces.AddRow();
    SentRaces.Row(2) = {"   sent", "direct", "1/5/16 3:07 pm", "VLM 037 01_05_2016 Cup.race"};
    ScopedPrompter prompter;
    ArchiveOldSeason();
    EXPECT_EQ(ReadWholeFile(install.DataFolderPath() / "backup_2015_16" / "FilesSent.txt"),
              "  not yet|||VLM 037 12_20_2015 Daily_Velmora.race\r\n"
              "   sent|direct|1/5/16 3:07 pm|VLM 037 01_05_2016 Cup.race\r\n");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_NE(prompter->Messages[0].Text.find("2 races, 1 of them still to be sent"), std::string::npos)
        << prompter->Messages[0].Text;
    EXPECT_EQ(SentRaces.Row(1).File, "");
}

TEST_F(SeasonArchiveTest, AnArchivedSeasonIsLeftAlone) {
    // The folder's existence alone marks the season as archived: it is empty here, and still
    // nothing moves.
    std::filesystem::create_directory(install.DataFolderPath() / "backup_2015_16");
    ArchiveOldSeason();
    EXPECT_TRUE(Kept("DB2014.dat"));
    EXPECT_FALSE(Archived("DB2014.dat"));
    EXPECT_EQ(SentRaces.Row(1).File, "VLM 037 12_20_2015 Daily_Velmora.race");
}

TEST(SeasonArchive, NamesOfPastSeasons) {
    // Matching goes by case and prefix, not by comparing years: DB2016 and a bare DB20 count as
    // past, DB2015 does not.
    const std::pair<const char*, bool> cases[] = {
        {"DB2014.dat", true},     {"DB2015.dat", false}, {"DB2016.dat", true},   {"Teams2014.VLM", true},
        {"Teams2015.VLM", false}, {"Velmora.log", true}, {"velmora.log", false}, {"DB1999.dat", false},
        {"Defaults.VLM", false},  {"Teams.VLM", false},  {"DB20", true}};
    for (const auto& [name, past] : cases)
        EXPECT_EQ(BelongsToPastSeason(name), past) << name;
}

} // namespace
