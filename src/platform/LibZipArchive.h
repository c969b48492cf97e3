#pragma once
// The update archives through libzip. A member whose path would leave the extraction folder is refused
// before anything is written; each member is written to a temporary name and renamed once it was read
// whole with a matching checksum.

#include "core/seams/ZipArchive.h"

class LibZipArchive : public ZipArchive {
public:
    bool ExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder,
                    std::string& error) override;
    bool Verify(const std::filesystem::path& archive, std::string& error) override;
    std::string Sha256Hex(const std::filesystem::path& file) override;
};

// Whether a member's name stays inside the folder it is extracted to: relative, no "..", no drive letter,
// no backslash, no control character.
bool SafeMemberName(const std::string& name);
