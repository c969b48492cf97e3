#include "core/files/AtomicFile.h"

// Standard C++ cannot sync a file to the disk; the POSIX calls below are the only ones the core uses.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

namespace {

AtomicFaultPlan Fault;
std::atomic<unsigned> TemporaryCounter{0};

constexpr std::size_t FlushSize = 1 << 16;

std::string SystemMessage(int error) {
    return std::generic_category().message(error);
}

int OpenTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(TemporaryCounter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            temporary = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename itself has happened; a folder that cannot be opened for syncing is not an error
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void SetAtomicFileFault(const AtomicFaultPlan& plan) {
    Fault = plan;
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    fd_ = OpenTemporary(target_, temporary_);
    if (fd_ < 0) {
        int error = errno;
        temporary_.clear();
        Fail("create a temporary file for", error);
    }
    // A replaced file keeps the permissions it had.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

void AtomicFile::Fail(const std::string& step, int error) {
    Discard();
    throw FileWriteError("Cannot " + step + " " + target_.string() + ": " + SystemMessage(error));
}

void AtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) throw FileWriteError("Cannot write " + target_.string() + ": the file is closed");
    // A whole file handed over at once (the race file is megabytes) goes to the system as it is, not through a
    // copy of it in the buffer.
    if (pending_.empty() && bytes.size() >= FlushSize) {
        WriteOut(bytes);
        return;
    }
    pending_.append(bytes);
    if (pending_.size() >= FlushSize) Flush();
}

void AtomicFile::Flush() {
    WriteOut(pending_);
    pending_.clear();
}

void AtomicFile::WriteOut(std::string_view rest) {
    const std::size_t from = written_;
    while (!rest.empty()) {
        std::size_t chunk = rest.size();
        bool failHere = Fault.Kind == AtomicFault::Write && written_ + chunk > Fault.AfterBytes;
        if (failHere) chunk = Fault.AfterBytes - written_;
        ssize_t n = chunk > 0 ? ::write(fd_, rest.data(), chunk) : 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
        }
        written_ += static_cast<std::size_t>(n);
        rest.remove_prefix(static_cast<std::size_t>(n));
        if (failHere && written_ >= Fault.AfterBytes) Fail("write", ENOSPC);
    }
    StartWriteback(from);
}

void AtomicFile::StartWriteback(std::size_t from) {
#if defined(__linux__)
    // A large file is made piece by piece: each piece starts on its way to the disk while the next is made, so
    // that the sync at the commit waits only for the last of them. It is a hint: the sync alone makes the file
    // safe, and a system that refuses the hint loses nothing.
    if (written_ - from >= FlushSize)
        ::sync_file_range(fd_, static_cast<off_t>(from), static_cast<off_t>(written_ - from), SYNC_FILE_RANGE_WRITE);
#else
    (void)from;
#endif
}

void AtomicFile::Commit() {
    if (fd_ < 0) throw FileWriteError("Cannot write " + target_.string() + ": the file is closed");
    Flush();
    if (Fault.Kind == AtomicFault::Sync || ::fsync(fd_) != 0)
        Fail("sync", Fault.Kind == AtomicFault::Sync ? EIO : errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        int error = errno;
        Fail("close", error);
    }
    if (Fault.Kind == AtomicFault::Rename || ::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail("replace", Fault.Kind == AtomicFault::Rename ? EACCES : errno);
    temporary_.clear();
    SyncFolder(target_.parent_path());
}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view contents) {
    AtomicFile file(target);
    file.Write(contents);
    file.Commit();
}
