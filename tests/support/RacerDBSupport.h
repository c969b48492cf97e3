/*
 * Gives each test its own data folder and racer file, and helpers to fill, search and read that
 * file. SetUp points the global DataPath at the folder, and TearDown closes the database, restores
 * the path and deletes the folder. WriteFile and ReadBytes work on the file directly, while Search
 * goes through the database code.
 */
#pragma once
// A racer database in a fresh temporary data folder, with the settings, prompter and progress display
// reset around each test.

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/ProgressDisplay.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

inline DBCompType Racer(const std::string& id, const std::string& first, const std::string& last) {
    DBCompType r;
    r.ID = id;
    r.FirstName = first;
    r.LastName = last;
    return r;
}

// Binary mode and stream-buffer iterators keep every byte, whitespace included. A file that cannot
// be opened gives an empty vector.
inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RacerDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Process id plus a random number keeps test processes running side by side out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-db-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        savedDataPath_ = DataPath;
        DataPath = folder_.string() + "/";
        Defaults = DefaultsType{};
    }

    void TearDown() override {
        // Closed first, while DataPath still names this test's folder and the file still exists.
        CloseDatabase();
        DataPath = savedDataPath_;
        std::error_code ignored;
        // With the error code, a failed removal does not throw out of TearDown.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path DBPath() const { return folder_ / DBFileName; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Writes the records straight into the file, as another installation would have left it.
    void WriteFile(const std::vector<DBCompType>& records) {
        // Truncates, so a second call replaces the earlier records; they lie back to back with no
        // header.
        std::ofstream out(DBPath(), std::ios::binary | std::ios::trunc);
        for (const auto& r : records) {
            DBRecordBytes b = EncodeDBComp(r);
            out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        }
    }

    std::vector<DBCompType> Search(const std::string& text) {
        // If the search leaves the count at -1, the loop is skipped and the result is empty.
        int count = -1;
        DBListType list;
        SearchDatabase(text, count, list);
        std::vector<DBCompType> found;
        // The list counts from 1: a count of 2 reads list[1] and list[2].
        for (int i = 1; i <= count; ++i)
            found.push_back(list[i]);
        return found;
    }

    static std::vector<std::string> IDs(const std::vector<DBCompType>& records) {
        std::vector<std::string> ids;
        for (const auto& r : records)
            ids.push_back(r.ID.str());
        return ids;
    }

    ScopedPrompter prompter;
    ScopedProgress progress;

private:
    std::filesystem::path folder_;
    std::string savedDataPath_;
};
