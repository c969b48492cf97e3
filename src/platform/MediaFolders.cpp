/*
 * Picks out the mounted volumes that count as media and returns their mount points. MediaFolders
 * walks Qt's list of mounted volumes and asks IsMediaVolume about each one that is ready. A volume
 * qualifies by where it is mounted or by its file-system type.
 */
#include "platform/MediaFolders.h"

#include "platform/Cp1252.h"

#include <QStorageInfo>

#include <algorithm>
#include <array>

namespace {

// Optical discs, network shares and RAM disks, wherever they are mounted.
constexpr std::array<const char*, 10> MediaTypes = {"iso9660", "udf",   "nfs", "nfs4",  "cifs",
                                                    "smb3",    "smbfs", "9p",  "ramfs", "fuse.sshfs"};
// Where desktops mount removable drives.
constexpr std::array<const char*, 3> MediaRoots = {"/media/", "/run/media/", "/mnt/"};

} // namespace

bool IsMediaVolume(const std::string& rootPath, const std::string& fileSystemType) {
    // Only a match at the start of the path counts: /media/usb passes, while /media itself does
    // not, because the roots end in a slash.
    if (std::any_of(MediaRoots.begin(), MediaRoots.end(), [&](const char* r) { return rootPath.rfind(r, 0) == 0; }))
        return true;
    // A system whose root folder is itself on nfs is not a media volume.
    return rootPath != "/" && std::find(MediaTypes.begin(), MediaTypes.end(), fileSystemType) != MediaTypes.end();
}

std::vector<std::filesystem::path> MediaFolders() {
    std::vector<std::filesystem::path> folders;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const std::string root = ToFileName(volume.rootPath());
        const QByteArray type = volume.fileSystemType();
        if (IsMediaVolume(root, std::string(type.constData(), static_cast<std::size_t>(type.size()))))
            folders.emplace_back(root);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}
