#pragma once
// A test whose data folder is a private folder, on the installation of the race-file tests; a fault planted in
// the atomic writer is cleared when it ends.

#include "core/files/AtomicFile.h"
#include "core/files/RaceFileTestRace.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDataPath = DataPath;
        DataPath = NativeFolder(folder.Path().string());
        race_file_test::ResetInstallation();
        ClearSentRaces();
    }
    void TearDown() override {
        SetAtomicFileFault({});
        DataPath = "";
        race_file_test::ResetInstallation();
        DataPath = savedDataPath;
    }

    TempFolder folder;
    ScopedPrompter prompter;
    std::string savedDataPath;
};
