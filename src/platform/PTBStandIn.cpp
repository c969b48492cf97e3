/*
 * Plays the timer library in memory. PTB_Open gives out a single handle, and the other PTB_ calls
 * refuse any other handle with 0 or false. Messages queued by the script wait in messages_ until
 * the caller has opened the port, enabled messages and fetched them, oldest first.
 */
#include "platform/PTBStandIn.h"

#include "core/timing/TimerMessages.h"

#include <algorithm>

namespace {

constexpr int32_t HandleBase = 0x5000; // any non-zero value names the open timer

} // namespace

bool PTBStandIn::QueueImpulse(int input, int32_t tod) {
    std::optional<PTBMessageType> message = PTBMessage(input, tod);
    if (!message) return false;
    messages_.push_back(*message);
    return true;
}

int32_t PTBStandIn::PTB_Open(int32_t port) {
    // One timer at a time: a second open gets 0 until the first handle is closed.
    if (handle_ != 0 || attached_.count(port) == 0) return 0;
    // Port 3 gives 0x5003.
    handle_ = HandleBase + port;
    // Every open starts with messages off, but those already queued stay.
    enabled_ = 0;
    return handle_;
}

int32_t PTBStandIn::PTB_Close(int32_t handle) {
    if (!Valid(handle)) return 0;
    handle_ = 0;
    enabled_ = 0;
    return 1;
}

int32_t PTBStandIn::PTB_ClearMemory(int32_t handle) {
    if (!Valid(handle)) return 0;
    ++clears_;
    return 1;
}

int32_t PTBStandIn::PTB_SetDateTime(int32_t handle, const PTBDateTimeType& dateTime) {
    if (!Valid(handle)) return 0;
    dateTimes_.push_back(dateTime);
    return 1;
}

int32_t PTBStandIn::PTB_EnableMessage(int32_t handle, int32_t kinds) {
    if (!Valid(handle)) return 0;
    // Kept as given, but only zero or non-zero matters to the reads below.
    enabled_ = kinds;
    return 1;
}

int32_t PTBStandIn::PTB_GetMessageCount(int32_t handle) {
    if (!Valid(handle) || enabled_ == 0) return 0;
    return static_cast<int32_t>(messages_.size());
}

bool PTBStandIn::PTB_GetMessage(int32_t handle, PTBMessageType& buffer) {
    if (!Valid(handle) || enabled_ == 0 || messages_.empty()) return false;
    buffer = messages_.front();
    messages_.pop_front();
    return true;
}

std::string PTBStandIn::TextOf(const PTBTextType& text) {
    // Without a zero byte the whole array is the text.
    auto end = std::find(text.begin(), text.end(), uint8_t{0});
    return std::string(text.begin(), end);
}

int32_t PTBStandIn::PTB_WriteToLine(int32_t handle, const PTBTextType& text) {
    if (!Valid(handle)) return 0;
    display_.push_back(TextOf(text));
    return 1;
}

int32_t PTBStandIn::PTB_WriteToPrinter(int32_t handle, const PTBTextType& text) {
    if (!Valid(handle)) return 0;
    printed_.push_back(TextOf(text));
    return 1;
}
