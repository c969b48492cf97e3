// A child process saves a full race again and again and is killed at random moments; after every kill the race
// file must read completely and be either the race before or the race after the save that was cut off.
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"

#include "core/files/RaceFileTestRace.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace race_file_test;

namespace {

constexpr int Kills = 200;

TEST(RaceFileCrash, AKilledSaveLeavesTheOldOrTheNewRaceWhole) {
    TempFolder folder;
    ScopedPrompter prompter;
    std::string savedDataPath = DataPath;
    DataPath = NativeFolder(folder.Path().string());
    ResetInstallation();
    BuildFullRace(4);

    Race.HeaderPage.Weather = "race A";
    const std::string bytesA = RaceFileBytes(Race);
    Race.HeaderPage.Weather = "race B";
    const std::string bytesB = RaceFileBytes(Race);
    ASSERT_NE(bytesA, bytesB);
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::string path = (folder / RaceFileName(Race)).string();

    std::mt19937 random(20160105);
    int killedDuringWrites = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternate the two races for ever; only the kill ends this process.
            for (int n = 0;; ++n) {
                Race.HeaderPage.Weather = n % 2 ? "race A" : "race B";
                SaveRace(Race, DataPath);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The bytes of either race are the whole file; reading it back is checked now and then, since the two
        // files read (and write) back as themselves.
        std::string onDisk = ReadWholeFile(path);
        ASSERT_TRUE(onDisk == bytesA || onDisk == bytesB) << "after kill " << kill;
        if (kill % 20 == 0 || kill == Kills - 1) {
            NewRace(Race);
            ASSERT_TRUE(LoadRace(Race, path, 1)) << "after kill " << kill;
            ASSERT_EQ(RaceFileBytes(Race), onDisk) << "after kill " << kill;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().string().find(".tmp") != std::string::npos) {
                ++killedDuringWrites;
                std::filesystem::remove(entry.path());
            }
    }
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(Race.NumComps, MaxComps);
    RecordProperty("KillsDuringAWrite", killedDuringWrites);

    DataPath = "";
    ResetInstallation();
    DataPath = savedDataPath;
}

} // namespace
