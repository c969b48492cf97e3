/*
 * Supplies the ZipArchive that has no zip component behind it: extracting and verifying report the
 * missing seam and return false with a reason, and a checksum comes back empty, just as for a file
 * that cannot be read.
 */
#include "core/seams/ZipArchive.h"

namespace {

class NullZipArchive : public ZipArchive {
public:
    bool ExtractAll(const std::filesystem::path&, const std::filesystem::path&, std::string& error) override {
        return Fail("extract", error);
    }
    bool Verify(const std::filesystem::path&, std::string& error) override { return Fail("verify", error); }
    std::string Sha256Hex(const std::filesystem::path&) override {
        ReportMissingSeam("zip archive", "checksum");
        return {};
    }

private:
    // The error text is the same for both operations; only the report names the one that was
    // tried.
    static bool Fail(const char* what, std::string& error) {
        ReportMissingSeam("zip archive", what);
        error = "no zip component";
        return false;
    }
};

} // namespace

template <> ZipArchive& NullSeam<ZipArchive>() {
    static NullZipArchive none;
    return none;
}
