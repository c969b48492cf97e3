#include "core/exchange/ResultsExchange.h"

#include "core/seams/ZipArchive.h"
#include "support/MemoryRegistry.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The checksum of a file's bytes as a stand-in for the archive component's.
class ContentDigest : public ZipArchive {
public:
    bool ExtractAll(const std::filesystem::path&, const std::filesystem::path&, std::string&) override { return false; }
    bool Verify(const std::filesystem::path&, std::string&) override { return false; }
    std::string Sha256Hex(const std::filesystem::path& file) override {
        return std::filesystem::exists(file) ? std::to_string(std::hash<std::string>{}(ReadWholeFile(file))) : "";
    }
};

class CheckedUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWholeFile(upgrade, "#!/bin/sh\necho upgrade\n");
        WriteWholeFile(program, "#!/bin/sh\n");
        CheckedUpgrade.UpdateNeeded = true;
        CheckedUpgrade.File = upgrade;
        CheckedUpgrade.Size = static_cast<int64_t>(std::filesystem::file_size(upgrade));
        CheckedUpgrade.Sha256 = digest.Sha256Hex(upgrade);
    }
    void TearDown() override { CheckedUpgrade = CheckedUpgradeType{}; }

    TempFolder folder;
    std::filesystem::path upgrade = folder / "ver102Setup.exe";
    std::filesystem::path program = folder / "UpgradeVelmora";
    ContentDigest digest;
    ScopedInstall<ZipArchive> zipInstall{digest};
    RecordingStarter starter;
    ScopedInstall<ProgramStarter> starterInstall{starter};
    ScopedRegistry registry;
    ScopedPrompter prompter;
};

TEST_F(CheckedUpgradeTest, ACheckedUpgradeStartsTheUpgradeProgramInItsFolder) {
    CheckedUpgrade.RestartSoftware = true;
    EXPECT_TRUE(StartCheckedUpgrade(program.string()));
    ASSERT_EQ(starter.Starts.size(), 1u);
    EXPECT_EQ(starter.Starts[0].Program, program.string());
    EXPECT_EQ(starter.Starts[0].Arguments, (std::vector<std::string>{"Restart", upgrade.string()}));
    EXPECT_EQ(starter.Starts[0].Folder, folder.Path().string());

    // Without the restart wish only the upgrade is named; a setting names another upgrade program.
    starter.Starts.clear();
    CheckedUpgrade.RestartSoftware = false;
    const std::filesystem::path other = folder / "OtherUpgrade";
    WriteWholeFile(other, "#!/bin/sh\n");
    registry->WriteString(UpgradeProgramValue, other.string());
    EXPECT_TRUE(StartCheckedUpgrade(program.string()));
    ASSERT_EQ(starter.Starts.size(), 1u);
    EXPECT_EQ(starter.Starts[0].Program, other.string());
    EXPECT_EQ(starter.Starts[0].Arguments, (std::vector<std::string>{upgrade.string()}));
}

TEST_F(CheckedUpgradeTest, NothingStartsWithoutACheckedUnchangedUpgradeAndAnUpgradeProgram) {
    CheckedUpgrade.UpdateNeeded = false;
    EXPECT_FALSE(StartCheckedUpgrade(program.string()));
    CheckedUpgrade.UpdateNeeded = true;
    EXPECT_FALSE(StartCheckedUpgrade((folder / "missing").string()));
    EXPECT_TRUE(prompter->Messages.empty());

    WriteWholeFile(upgrade, "#!/bin/sh\necho changed\n");
    EXPECT_FALSE(StartCheckedUpgrade(program.string()));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text,
              "The downloaded upgrade ver102Setup.exe changed after it was checked and was not started.");
    std::filesystem::remove(upgrade);
    EXPECT_FALSE(StartCheckedUpgrade(program.string()));
    EXPECT_TRUE(starter.Starts.empty());
}

} // namespace
