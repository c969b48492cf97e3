/*
 * Unpacks and checks zip archives with libzip and computes a file's SHA-256. Extracting and
 * verifying share one reading loop, which passes a member's data in pieces to a sink: a file for
 * the one, nothing for the other. Failures come back as false with a text in error, and the owning
 * pointers close archive and member on every way out.
 */
#include "platform/LibZipArchive.h"

#include "core/seams/ProgressDisplay.h"
#include "platform/Cp1252.h"

#include <QCryptographicHash>
#include <QFile>
#include <zip.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    // The archive is only read, so it is closed without writing anything back.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

// Returns an empty pointer and fills error on failure. The text is made from the bare code because
// there is no archive to ask. The consistency flag makes libzip refuse an archive whose headers
// disagree.
Archive Open(const fs::path& path, std::string& error) {
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
    }
    return archive;
}

std::string ArchiveError(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

// Reads a member through to its end, handing each piece to sink; libzip checks its checksum at the end.
template <class Sink> bool ReadMember(zip_t* archive, zip_uint64_t index, Sink sink, std::string& error) {
    Member member(zip_fopen_index(archive, index, 0));
    if (!member) {
        error = ArchiveError(archive);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    // Eight pieces of at most 65536 bytes pass between two calls to the windows, about 512 KiB.
    int pieces = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(member.get(), buffer.data(), buffer.size());
        if (n < 0) {
            error = zip_error_strerror(zip_file_get_error(member.get()));
            return false;
        }
        if (n == 0) return true;
        // A large member takes a while: the windows answer every few pieces.
        if (++pieces % 8 == 0) Progress().ProcessMessages();
        if (!sink(buffer.data(), static_cast<std::size_t>(n))) {
            error = "cannot write";
            return false;
        }
    }
}

bool IsFolder(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

} // namespace

// Looks at whole parts between slashes: "a..b/c" passes, while "a/../b" is refused even though it
// would end up inside.
bool SafeMemberName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // Without the cast, a byte from 128 up could be negative and count as a control character.
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < ' ') return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

// Checks all names first and then writes, using a name's position as its member index. A failure
// while writing leaves the members already finished in place.
bool LibZipArchive::ExtractAll(const fs::path& path, const fs::path& folder, std::string& error) {
    Archive archive = Open(path, error);
    if (!archive) return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name || !SafeMemberName(name)) {
            error = std::string("the member '") + (name ? name : "?") + "' would leave the folder " + folder.string();
            return false;
        }
        names.push_back(name);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path target = folder / names[i];
        std::error_code fsError;
        if (IsFolder(names[i])) {
            fs::create_directories(target, fsError);
            if (fsError) {
                error = fsError.message();
                return false;
            }
            continue;
        }
        // An archive need not list its folders. If this fails, opening the file below reports it.
        fs::create_directories(target.parent_path(), fsError);
        const fs::path part = target.string() + ".part";
        FILE* out = std::fopen(part.c_str(), "wb");
        if (!out) {
            error = "cannot write " + part.string();
            return false;
        }
        const bool read = ReadMember(
            archive.get(), i, [out](const char* data, std::size_t n) { return std::fwrite(data, 1, n, out) == n; },
            error);
        // Closing writes out the last buffered data, so its result must be known before the
        // rename.
        const bool closed = std::fclose(out) == 0;
        if (read && closed) fs::rename(part, target, fsError);
        if (!read || !closed || fsError) {
            if (read && !closed) error = "cannot write " + part.string();
            if (fsError) error = fsError.message();
            fs::remove(part, fsError);
            return false;
        }
    }
    return true;
}

// Reading each member to its end is what makes libzip compare the checksums; the data itself is
// thrown away.
bool LibZipArchive::Verify(const fs::path& path, std::string& error) {
    Archive archive = Open(path, error);
    if (!archive) return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (!ReadMember(
                archive.get(), static_cast<zip_uint64_t>(i), [](const char*, std::size_t) { return true; }, error))
            return false;
    return true;
}

// Gives 64 lower-case hex digits, or an empty text when the file cannot be read, which callers
// must not take for a hash.
std::string LibZipArchive::Sha256Hex(const fs::path& path) {
    QFile file(FromFileName(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    const QByteArray hex = hash.result().toHex();
    return std::string(hex.constData(), static_cast<std::size_t>(hex.size()));
}
