#pragma once
// The frames for the timer's printer on its serial line, paced by what the line carries. At 9600 baud the line
// takes 960 bytes a second, and finishes back to back make more printer lines than that: the frames wait here,
// in order, and go to the port only while the line is less than a moment behind and the port's buffer has
// room. A queue that would pass its limit refuses the frame, and the caller says so: nothing is lost unseen.

#include "core/timing/TimerTables.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class ByteLink;

// What the line carries in a second: a start bit, the data bits, the parity bit and the stop bits per byte.
int64_t LineBytesPerSecond(const SerialLineSettings& line);

class TimerPrinterQueue {
public:
    // The frames waiting may hold this many bytes: over a minute of a 9600-baud line.
    static constexpr std::size_t LimitBytes = 65536;
    // How far ahead of the line the port may be given bytes, so that the line never idles between two pumps.
    static constexpr int64_t AheadMs = 250;

    // The line's rate in bytes a second; 0 paces by the port's buffer alone.
    void SetRate(int64_t BytesPerSecond) { rate_ = BytesPerSecond; }
    int64_t Rate() const { return rate_; }

    // Queues the frame behind those waiting and hands the port what it may take now. False, and nothing
    // queued, when the queue is at its limit.
    bool Send(ByteLink& Link, const std::string& Frame, int64_t NowMs);
    // Hands the port the waiting frames, oldest first, as far as the line and the port's buffer allow.
    void Pump(ByteLink& Link, int64_t NowMs);

    std::size_t Waiting() const { return frames_.size(); }
    std::size_t WaitingBytes() const { return bytes_; }

private:
    bool LineTakes(int64_t nowUs) const;

    std::deque<std::string> frames_;
    std::size_t bytes_ = 0;
    int64_t rate_ = 0;
    int64_t lineFreeAtUs_ = 0; // when the line will have carried all it was given
};
