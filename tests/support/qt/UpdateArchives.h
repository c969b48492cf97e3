#pragma once
// Update archives made by a test with libzip: members of given names and contents, then spoiled in the ways
// a download or a server can spoil them.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using ArchiveMembers = std::vector<std::pair<std::string, std::string>>;

// Members are stored uncompressed unless Deflate, so that a test can find and change their bytes.
bool MakeArchive(const std::filesystem::path& path, const ArchiveMembers& members, bool Deflate = false);
// Keeps only the first Bytes of the file.
void TruncateFile(const std::filesystem::path& path, std::size_t Bytes);
// Changes one byte of the first occurrence of Text in the file (a member's data no longer matches its
// checksum). False when the text is not there.
bool SpoilBytes(const std::filesystem::path& path, const std::string& Text);
