/*
 * Checks the libzip wrapper on archives built in a temporary folder: extraction, verification,
 * SHA-256 digests and the rule for member names. The fixture keeps the archive beside the
 * extraction folder, not in it, so an empty Listing of the target shows that a refused or damaged
 * archive left nothing there.
 */
#include "platform/LibZipArchive.h"

#include "support/TempFolder.h"
#include "support/qt/UpdateArchives.h"

#include <gtest/gtest.h>

namespace {

// Folders are listed as well as files, by bare name: teams/big.txt alone gives "teams;big.txt;".
// An empty result thus rules out leftover subfolders too.
std::string Listing(const std::filesystem::path& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names += entry.path().filename().string() + ";";
    return names;
}

// The CR LF line ends would reveal a conversion of line ends during extraction.
const std::string UpdateText = "<?xml version=\"1.0\"?>\r\n<VelmoraUpdate>\r\n</VelmoraUpdate>\r\n";

class LibZipArchiveTest : public ::testing::Test {
protected:
    // Must stay first, because archive and target are initialised from it.
    TempFolder folder;
    std::filesystem::path archive = folder / "update.zip";
    std::filesystem::path target = folder / "db_updates";
    LibZipArchive zip;
    std::string error;
    void SetUp() override { std::filesystem::create_directories(target); }
};

TEST_F(LibZipArchiveTest, ExtractsEveryMemberByteExact) {
    const std::string big(300000, 'x');
    ASSERT_TRUE(MakeArchive(archive, {{"update00720000000120160105.vlm", UpdateText}, {"teams/big.txt", big}}, true));
    ASSERT_TRUE(zip.ExtractAll(archive, target, error)) << error;
    EXPECT_EQ(ReadWholeFile(target / "update00720000000120160105.vlm"), UpdateText);
    EXPECT_EQ(ReadWholeFile(target / "teams" / "big.txt"), big);
    EXPECT_TRUE(zip.Verify(archive, error)) << error;
}

TEST_F(LibZipArchiveTest, AMemberLeavingTheFolderRefusesTheWholeArchive) {
    // A parent step, a parent step hidden behind a subfolder, an absolute path, a drive prefix and
    // a backslash as separator.
    for (const std::string evil :
         {"../escaped.vlm", "sub/../../escaped.vlm", "/tmp/escaped.vlm", "C:escaped.vlm", "..\\escaped.vlm"}) {
        SCOPED_TRACE(evil);
        ASSERT_TRUE(MakeArchive(archive, {{"first.vlm", UpdateText}, {evil, "bad"}}));
        EXPECT_FALSE(zip.ExtractAll(archive, target, error));
        EXPECT_NE(error.find("would leave the folder"), std::string::npos) << error;
        // Refused before anything was written, the harmless first member included.
        EXPECT_EQ(Listing(target), "");
        // From db_updates, "../escaped.vlm" would land here, and so would "sub/../../escaped.vlm":
        // down one level, up two.
        EXPECT_FALSE(std::filesystem::exists(folder / "escaped.vlm"));
    }
}

TEST_F(LibZipArchiveTest, TruncatedAndSpoiledArchivesFailAndLeaveNoMember) {
    const std::string data = "<VelmoraUpdate>" + std::string(5000, 'r') + "</VelmoraUpdate>";
    ASSERT_TRUE(MakeArchive(archive, {{"u.vlm", data}}));
    const auto whole = std::filesystem::file_size(archive);

    // A zip file keeps its directory at the end, so cutting it in half takes the directory away.
    TruncateFile(archive, whole / 2);
    EXPECT_FALSE(zip.Verify(archive, error));
    EXPECT_FALSE(zip.ExtractAll(archive, target, error));
    EXPECT_FALSE(error.empty());

    // Built anew, since the truncated file is of no more use. This time the length stays and only
    // content bytes change, which the checksum has to notice.
    ASSERT_TRUE(MakeArchive(archive, {{"u.vlm", data}}));
    ASSERT_TRUE(SpoilBytes(archive, "rrrr"));
    EXPECT_FALSE(zip.Verify(archive, error));
    EXPECT_FALSE(zip.ExtractAll(archive, target, error));
    EXPECT_NE(error.find("CRC"), std::string::npos) << error;
    // Covers both extractions above, as the target is not emptied between them.
    EXPECT_EQ(Listing(target), "");
}

TEST_F(LibZipArchiveTest, Sha256OfAFile) {
    WriteWholeFile(folder / "abc.txt", "abc");
    EXPECT_EQ(zip.Sha256Hex(folder / "abc.txt"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A file that cannot be read gives an empty string, so callers must test for it before
    // comparing digests.
    EXPECT_EQ(zip.Sha256Hex(folder / "missing.txt"), "");
}

TEST(SafeMemberNameTest, NamesThatStayInside) {
    EXPECT_TRUE(SafeMemberName("update.vlm"));
    EXPECT_TRUE(SafeMemberName("a/b/c.txt"));
    // Two dots within a name are harmless; only a whole path part ".." climbs.
    EXPECT_TRUE(SafeMemberName("a..b.txt"));
    EXPECT_FALSE(SafeMemberName(""));
    // Counting levels: a is 1, the first ".." is 0, the second is -1 and so outside.
    EXPECT_FALSE(SafeMemberName("a/../../b"));
    EXPECT_FALSE(SafeMemberName(".."));
}

} // namespace
