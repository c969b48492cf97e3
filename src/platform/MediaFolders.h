#pragma once
// The drives that the database reinstall looks on for a copy of the racer database: removable, network,
// optical and RAM drives, by their mount points.

#include <filesystem>
#include <string>
#include <vector>

// Whether a mounted volume is one of those drives, from its mount point and file-system type.
bool IsMediaVolume(const std::string& rootPath, const std::string& fileSystemType);

// The mount points of the mounted media volumes, in order of their paths.
std::vector<std::filesystem::path> MediaFolders();
