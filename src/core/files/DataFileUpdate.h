#pragma once
// A data file replaced while its new contents are still being made. The bytes made so far are compared with the
// file on disk piece by piece. From the first piece that differs they go to a temporary file, written by a thread
// of the update's own while the rest is made, so that neither the compare nor the write waits for the whole file
// and the making does not wait for the disk. Commit replaces the file atomically, or leaves it untouched when it
// held these bytes already. Without a Commit the file stays as it was.

#include "core/files/AtomicFile.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class DataFileUpdate {
public:
    explicit DataFileUpdate(std::filesystem::path path);
    // Stops the writing and removes what was written, unless Commit succeeded.
    ~DataFileUpdate();
    DataFileUpdate(const DataFileUpdate&) = delete;
    DataFileUpdate& operator=(const DataFileUpdate&) = delete;

    // made: everything made so far; what follows the part given before is new. Throws FileWriteError, also for
    // a write of an earlier piece that failed since.
    void Made(std::string_view made);
    // contents: the whole new contents. Throws FileWriteError.
    void Commit(std::string_view contents);

private:
    bool OldHolds(std::string_view piece);
    // Creates the temporary file and the thread that writes it; without a thread the file is written by Hand.
    void StartWriting();
    // Queues a copy of bytes for the writing thread.
    void Hand(std::string_view bytes);
    // Waits until everything queued is written; throws the failure of any write.
    void FinishWriting();
    // Lets the writing thread end: after what is queued, or at once when abandon.
    void JoinWriter(bool abandon);
    void WriteQueued();

    std::filesystem::path path_;
    std::ifstream old_;
    std::size_t given_ = 0; // bytes compared or handed on so far
    std::string oldBlock_;  // the old file's bytes beside the block being compared
    std::optional<AtomicFile> file_;

    // Shared with the writing thread.
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::string> queue_;
    std::vector<std::string> spare_; // written pieces whose room serves the next ones
    bool closing_ = false;           // nothing more is queued
    bool abandoned_ = false;         // what is queued is not wanted any more
    std::exception_ptr failure_;
    std::thread writer_;
};
