#pragma once
// The zip archives of the results server: database updates and upgrades.

#include "core/seams/Installed.h"

#include <filesystem>
#include <string>

class ZipArchive {
public:
    virtual ~ZipArchive() = default;
    // Extracts every member into Folder; the windows answer while a large member is read. An archive with a member
    // whose path would leave Folder (an absolute path, a "..", a drive letter) is refused whole, before anything is
    // written. False with the reason.
    virtual bool ExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder,
                            std::string& error) = 0;
    // Reads every member through, checking the archive's structure and each member's checksum.
    virtual bool Verify(const std::filesystem::path& archive, std::string& error) = 0;
    // The SHA-256 of a file in lower-case hex; empty when it cannot be read.
    virtual std::string Sha256Hex(const std::filesystem::path& file) = 0;
};
template <> ZipArchive& NullSeam<ZipArchive>();

inline ZipArchive& Zip() {
    return Installed<ZipArchive>::Get();
}
