#include "core/files/DataFileUpdate.h"

#include "core/files/LineCodec.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

ino_t Inode(const std::filesystem::path& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
}

// Lines enough for several pieces of a streamed file; `changeAt` alters one line.
void WriteManyLines(DataFileWriter& writer, int count, int changeAt = -1) {
    int keyPos = 1;
    for (int i = 0; i < count; ++i)
        WriteXMLElement(writer, keyPos, 2, "L", "line " + std::to_string(i == changeAt ? -i : i) + " of the file");
}

} // namespace

// A file streamed as it is made ends as the whole new contents, and is not written at all when it held them:
// whether it differs in its first piece, its last, only in length, or is not there yet.
TEST(DataFileUpdate, AStreamedFileIsReplacedWholeOrLeftAloneWhenUnchanged) {
    constexpr int Lines = 40000; // about 2 MB: several pieces
    struct Case {
        const char* What;
        int OldLines; // 0: no old file
        int ChangeAt;
        bool Written;
    } cases[] = {
        {"unchanged", Lines, -1, false},
        {"first piece differs", Lines, 3, true},
        {"last piece differs", Lines, Lines - 2, true},
        {"old file longer", Lines + 10, -1, true},
        {"old file shorter", Lines - 10, -1, true},
        {"no old file", 0, -1, true},
    };
    TempFolder folder;
    const auto target = folder / "Race.race";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove(target);
        if (c.OldLines > 0) {
            DataFileWriter old;
            WriteManyLines(old, c.OldLines);
            WriteFileAtomic(target, old.Bytes());
        }
        const ino_t before = Inode(target);
        DataFileWriter writer;
        DataFileUpdate update(target);
        writer.StreamTo(&update);
        WriteManyLines(writer, Lines, c.ChangeAt);
        writer.StreamTo(nullptr);
        update.Commit(writer.Bytes());
        EXPECT_EQ(ReadWholeFile(target), writer.Bytes());
        EXPECT_EQ(Inode(target) != before, c.Written);
        EXPECT_EQ(folder.Listing(), "Race.race;");
    }
}

TEST(DataFileUpdate, AStreamedFileThatFailsOrIsNotCommittedLeavesTheOldOne) {
    TempFolder folder;
    const auto target = folder / "Race.race";
    WriteFileAtomic(target, "old\r\n");
    // The write fails in the first piece, in a later one while the file is still being made, or not at all and
    // the update is dropped while pieces are still on their way.
    const std::size_t failAt[] = {0, 3 * DataFileWriter::StreamPiece, 0};
    for (int i = 0; i < 3; ++i) {
        const bool fail = i < 2;
        SCOPED_TRACE(fail ? "write fails at " + std::to_string(failAt[i]) : "no commit");
        if (fail) SetAtomicFileFault({AtomicFault::Write, failAt[i]});
        try {
            DataFileWriter writer;
            DataFileUpdate update(target);
            writer.StreamTo(&update);
            WriteManyLines(writer, 60000);
            writer.StreamTo(nullptr);
            if (fail) update.Commit(writer.Bytes());
            EXPECT_FALSE(fail) << "the write did not fail";
        } catch (const FileWriteError& e) {
            EXPECT_TRUE(fail) << e.what();
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
        SetAtomicFileFault({});
        EXPECT_EQ(ReadWholeFile(target), "old\r\n");
        EXPECT_EQ(folder.Listing(), "Race.race;");
    }
}
