#pragma once
// The one way a data file reaches the disk. The new contents go to a temporary file in the target's folder,
// which is flushed and synced and then renamed over the target, so that at every moment the target holds
// either all of its old contents or all of the new ones. A failure at any step removes the temporary file and
// leaves the target as it was; a crash leaves at most a stray temporary file beside it.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A file could not be written; what() names the file and carries the system's reason.
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const std::string& what) : std::runtime_error(what) {}
};

class AtomicFile {
public:
    // Creates the temporary file beside target. Throws FileWriteError.
    explicit AtomicFile(std::filesystem::path target);
    // Without a Commit the temporary file is removed and the target is untouched.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Throws FileWriteError.
    void Write(std::string_view bytes);
    // Flushes, syncs and renames the temporary file over the target, then syncs the folder. Throws
    // FileWriteError; after a failure the target still holds its old contents.
    void Commit();

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

private:
    void Flush();
    void WriteOut(std::string_view bytes);
    void StartWriteback(std::size_t from);
    void Fail(const std::string& step, int error);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::size_t written_ = 0; // bytes handed to the system so far
    std::string pending_;
};

// Replaces target with contents in one step. Throws FileWriteError.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view contents);

// Test seam: makes every atomic write fail at one step until it is cleared, as a full disk, a failing disk or a
// folder that refuses the rename would.
enum class AtomicFault {
    None,
    Write,  // the write that reaches byte AfterBytes of the new contents fails, after writing up to it
    Sync,   // the sync of the temporary file fails
    Rename, // the rename over the target fails
};

struct AtomicFaultPlan {
    AtomicFault Kind = AtomicFault::None;
    std::size_t AfterBytes = 0;
};

void SetAtomicFileFault(const AtomicFaultPlan& plan);
