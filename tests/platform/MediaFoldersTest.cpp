/*
 * Checks which mounted volumes count as media, first by mount path and file system type, then on
 * the list of the machine running the test.
 */
#include "platform/MediaFolders.h"

#include <gtest/gtest.h>

TEST(MediaFoldersTest, RemovableNetworkOpticalAndRamVolumesCount) {
    struct {
        const char* root;
        const char* type;
        bool media;
    } cases[] = {
        {"/media/ann/VELMORA", "iso9660", true},
        {"/run/media/ann/STICK", "ext4", true},
        {"/mnt/share", "ext4", true},
        {"/srv/races", "nfs4", true},
        {"/cdrom", "udf", true},
        {"/ramdisk", "ramfs", true},
        {"/", "ext4", false},
        {"/home", "ext4", false},
        {"/dev/shm", "tmpfs", false},
        {"/", "nfs", false},
        {"/boot/efi", "vfat", false},
    };
    // Path and type both matter: ext4 counts below /mnt but not at /home, and nfs4 counts at
    // /srv/races while nfs at the root does not.
    for (const auto& c : cases)
        EXPECT_EQ(IsMediaVolume(c.root, c.type), c.media) << c.root << " " << c.type;
}

TEST(MediaFoldersTest, ListIsSortedAndHoldsOnlyMediaVolumes) {
    std::vector<std::filesystem::path> folders = MediaFolders();
    // The list depends on the machine and may be empty, so only its order and the absence of the
    // root are checked.
    EXPECT_TRUE(std::is_sorted(folders.begin(), folders.end()));
    for (const auto& f : folders)
        EXPECT_NE(f, std::filesystem::path("/"));
}
