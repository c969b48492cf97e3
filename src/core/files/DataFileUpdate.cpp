#include "core/files/DataFileUpdate.h"

#include <system_error>
#include <utility>

DataFileUpdate::DataFileUpdate(std::filesystem::path path) : path_(std::move(path)), old_(path_, std::ios::binary) {}

DataFileUpdate::~DataFileUpdate() {
    JoinWriter(true);
}

// Compared a block at a time, so that a changed file is found out at its first difference.
bool DataFileUpdate::OldHolds(std::string_view piece) {
    constexpr std::size_t CompareBlock = 1 << 16;
    for (std::size_t at = 0; at < piece.size() && old_.is_open(); at += CompareBlock) {
        std::string_view block = piece.substr(at, CompareBlock);
        oldBlock_.resize(block.size());
        if (!old_.read(oldBlock_.data(), static_cast<std::streamsize>(block.size())) || oldBlock_ != block)
            old_.close();
    }
    return old_.is_open();
}

void DataFileUpdate::Made(std::string_view made) {
    std::string_view fresh = made.substr(given_);
    if (fresh.empty()) return;
    if (!file_) {
        if (OldHolds(fresh)) {
            given_ = made.size();
            return;
        }
        StartWriting();
        fresh = made; // the part that matched the old file goes out too
    }
    Hand(fresh);
    given_ = made.size();
}

void DataFileUpdate::Commit(std::string_view contents) {
    if (file_) {
        Hand(contents.substr(given_));
        FinishWriting();
    } else {
        // Every byte matched: unchanged, unless the old file goes on past them.
        if (OldHolds(contents.substr(given_)) && old_.peek() == std::ifstream::traits_type::eof()) return;
        // Not streamed (a small file, given whole): written here, without a thread.
        file_.emplace(path_);
        file_->Write(contents);
    }
    given_ = contents.size();
    // The old file is not held open while the new one takes its place.
    old_.close();
    file_->Commit();
}

void DataFileUpdate::StartWriting() {
    file_.emplace(path_);
    try {
        writer_ = std::thread([this] { WriteQueued(); });
    } catch (const std::system_error&) {
        // No thread to be had: the file is written here, as it is made.
    }
}

void DataFileUpdate::Hand(std::string_view bytes) {
    if (!writer_.joinable()) {
        file_->Write(bytes);
        return;
    }
    std::string piece;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failure_) std::rethrow_exception(failure_);
        if (bytes.empty()) return;
        if (!spare_.empty()) {
            piece = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    piece.assign(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(piece));
    queued_.notify_one();
}

void DataFileUpdate::FinishWriting() {
    JoinWriter(false);
    if (failure_) std::rethrow_exception(failure_);
}

void DataFileUpdate::JoinWriter(bool abandon) {
    if (!writer_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        abandoned_ = abandon;
        queued_.notify_one();
    }
    writer_.join();
}

// The writing thread: writes the pieces in the order they were queued until nothing more comes. After a failed
// write the temporary file is gone and the rest is dropped; the failure is thrown on the making side.
void DataFileUpdate::WriteQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (abandoned_ || failure_) queue_.clear();
        if (queue_.empty()) return;
        std::string piece = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::exception_ptr failure;
        try {
            file_->Write(piece);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure) failure_ = failure;
        piece.clear();
        spare_.push_back(std::move(piece));
    }
}
