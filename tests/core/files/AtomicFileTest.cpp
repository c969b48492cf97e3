/*
 * Checks that a file is replaced as a whole: after success it holds the new contents, and after a
 * failure, an abandoned write or a dying process it still holds the old ones. Failures are
 * produced by a fault plan that strikes while writing, syncing or renaming. The plan stays in
 * force until it is replaced by an empty one, so ordinary writes must come before it is set or
 * after it is cleared. The folder listing shows whether a temporary file was left behind.
 */
#include "core/files/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // The fault plan lives outside the fixture, so it would reach into the next test if one ended
    // early with it set.
    void TearDown() override { SetAtomicFileFault({}); }
    TempFolder folder;
    std::filesystem::path target = folder / "Defaults.VLM";
};

std::string NewContents() {
    // Larger than one flush, so that a failure can strike after part of it reached the disk.
    std::string s;
    // Ends with at least 200000 bytes, so a fault after 199999 bytes still falls inside the
    // contents. Two calls give the same text, which lets a test compare against a second call.
    for (int i = 0; s.size() < 200000; ++i)
        s += "line " + std::to_string(i) + "\r\n";
    return s;
}

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileLeavingNothingElse) {
    WriteFileAtomic(target, "first\r\n");
    EXPECT_EQ(ReadWholeFile(target), "first\r\n");
    WriteFileAtomic(target, NewContents());
    EXPECT_EQ(ReadWholeFile(target), NewContents());
    EXPECT_EQ(folder.Listing(), "Defaults.VLM;");
}

TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
    struct Case {
        AtomicFaultPlan Plan;
        const char* Reason;
    };
    const Case cases[] = {
        {{AtomicFault::Write, 0}, "No space left on device"},      {{AtomicFault::Write, 1}, "No space left on device"},
        {{AtomicFault::Write, 70000}, "No space left on device"}, // after the first flush reached the file
        {{AtomicFault::Write, 199999}, "No space left on device"}, {{AtomicFault::Sync, 0}, "Input/output error"},
        {{AtomicFault::Rename, 0}, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason + std::string(" at ") + std::to_string(c.Plan.AfterBytes));
        // Must come before the fault is set, or this write would fail as well.
        WriteFileAtomic(target, "old contents\r\n");
        SetAtomicFileFault(c.Plan);
        try {
            WriteFileAtomic(target, NewContents());
            // Records the failure without leaving the test, so the fault is still cleared below
            // and the other cases run.
            ADD_FAILURE() << "the write did not fail";
        } catch (const FileWriteError& e) {
            // The message must name the file that was asked for and give the reason of the system.
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
        SetAtomicFileFault({});
        EXPECT_EQ(ReadWholeFile(target), "old contents\r\n");
        EXPECT_EQ(folder.Listing(), "Defaults.VLM;");
    }
}

TEST_F(AtomicFileTest, AProcessDyingMidWriteLeavesTheOldFileWhole) {
    // In this style the child starts the test program anew instead of going on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteFileAtomic(target, "old contents\r\n");
    // _exit runs no destructors, so the writer can neither commit nor remove its temporary file.
    // Exit code 3 proves that the child got past the write.
    EXPECT_EXIT(
        {
            AtomicFile file(target);
            file.Write(NewContents()); // more than a flush: part of it is in the temporary file
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadWholeFile(target), "old contents\r\n");
    // The next save still works beside the stray temporary file.
    WriteFileAtomic(target, "new\r\n");
    EXPECT_EQ(ReadWholeFile(target), "new\r\n");
}

TEST_F(AtomicFileTest, UncommittedWriterTouchesNothing) {
    WriteFileAtomic(target, "old\r\n");
    {
        AtomicFile file(target);
        file.Write("half a file");
        EXPECT_TRUE(std::filesystem::exists(file.TemporaryPath()));
        // The temporary file has to be in the folder of the target, since a rename is atomic only
        // within one file system.
        EXPECT_EQ(file.TemporaryPath().parent_path(), folder.Path());
    }
    // The block above ended the life of the writer without a commit, which must remove its
    // temporary file.
    EXPECT_EQ(ReadWholeFile(target), "old\r\n");
    EXPECT_EQ(folder.Listing(), "Defaults.VLM;");
}

TEST_F(AtomicFileTest, AMissingFolderIsReportedWithTheSystemsReason) {
    try {
        WriteFileAtomic(folder / "missing" / "Defaults.VLM", "x");
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
    WriteFileAtomic(target, "old\r\n");
    ::chmod(target.c_str(), 0640);
    WriteFileAtomic(target, "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
