#pragma once
// Our stand-in for the driver library of the TAG Heuer PTB 605. It honours the calls the device layer makes:
// a handle for a port where a timer is attached (0 otherwise), messages only after they were enabled, a
// printer strip and a display line that keep what was written, and a scriptable source of timing messages.

#include "core/timing/PTBLibrary.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

class PTBStandIn : public PTBLibrary {
public:
    // ---- Script ----

    // A timer answers on this port (1..9).
    void AttachTimer(int32_t port) { attached_.insert(port); }
    void DetachTimer(int32_t port) { attached_.erase(port); }
    // A message as the timer would send it, or one laid out for an impulse on a raw input (false when the
    // input or time cannot be sent).
    void QueueMessage(const PTBMessageType& message) { messages_.push_back(message); }
    bool QueueImpulse(int input, int32_t tod);

    // ---- What the timer was told ----

    const std::vector<std::string>& PrintedLines() const { return printed_; }
    const std::vector<std::string>& DisplayLines() const { return display_; }
    int ClearCount() const { return clears_; }
    const std::vector<PTBDateTimeType>& DateTimes() const { return dateTimes_; }
    bool IsOpen() const { return handle_ != 0; }
    std::size_t Waiting() const { return messages_.size(); }

    // ---- The library ----

    int32_t PTB_Open(int32_t port) override;
    int32_t PTB_Close(int32_t handle) override;
    int32_t PTB_ClearMemory(int32_t handle) override;
    int32_t PTB_SetDateTime(int32_t handle, const PTBDateTimeType& dateTime) override;
    int32_t PTB_EnableMessage(int32_t handle, int32_t kinds) override;
    int32_t PTB_GetMessageCount(int32_t handle) override;
    bool PTB_GetMessage(int32_t handle, PTBMessageType& buffer) override;
    int32_t PTB_WriteToLine(int32_t handle, const PTBTextType& text) override;
    int32_t PTB_WriteToPrinter(int32_t handle, const PTBTextType& text) override;

private:
    bool Valid(int32_t handle) const { return handle != 0 && handle == handle_; }
    static std::string TextOf(const PTBTextType& text);

    std::set<int32_t> attached_;
    int32_t handle_ = 0;
    int32_t enabled_ = 0;
    std::deque<PTBMessageType> messages_;
    std::vector<std::string> printed_;
    std::vector<std::string> display_;
    std::vector<PTBDateTimeType> dateTimes_;
    int clears_ = 0;
};
