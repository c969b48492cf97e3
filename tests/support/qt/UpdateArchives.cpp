/*
 * Writes a zip archive from members held in memory and damages files in place, by cutting them
 * short or altering one byte.
 */
#include "support/qt/UpdateArchives.h"

#include "support/TempFolder.h"

#include <zip.h>

bool MakeArchive(const std::filesystem::path& path, const ArchiveMembers& members, bool Deflate) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const auto& [name, contents] : members) {
        // The final 0 leaves the buffer with the caller: libzip reads it only in zip_close, so
        // members must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            // A source belongs to the archive only once zip_file_add succeeds.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    return zip_close(archive) == 0;
}

void TruncateFile(const std::filesystem::path& path, std::size_t Bytes) {
    std::filesystem::resize_file(path, Bytes);
}

bool SpoilBytes(const std::filesystem::path& path, const std::string& Text) {
    std::string bytes = ReadWholeFile(path);
    const std::size_t at = bytes.find(Text);
    if (at == std::string::npos) return false;
    // Flips one bit, so 'A' (0x41) becomes 'a' (0x61) and the file keeps its length.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    WriteWholeFile(path, bytes);
    return true;
}
