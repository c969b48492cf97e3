#pragma once
// The one way out to a scoreboard (SendToScoreboard): its own serial port, the timer's port when the two
// share a line, or the timer-printer library's line. A slow board must not lose a result to a burst of
// clock frames: frames wait in a bounded queue while the port's output buffer is full, and a full queue
// gives up its oldest clock frame first, then its oldest blank, never a result. What it gives up is counted.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class ByteLink;
class TimerPorts;
class TimingDevice;

enum class FrameKind { Result, Clock, Other };

class ScoreboardSender {
public:
    ScoreboardSender(TimerPorts& ports, TimingDevice& device) : ports_(ports), dev_(device) {}

    // Nothing goes out for type "none", or when the port in use is closed or missing.
    void SendToScoreboard(const std::string& text, FrameKind kind = FrameKind::Other);
    // Hands waiting frames to the port as its buffer takes them.
    void Flush();

    static constexpr std::size_t QueueLimit = 32;
    std::size_t Waiting() const { return queue_.size(); }
    int64_t DroppedClockFrames = 0;
    int64_t DroppedOtherFrames = 0;

private:
    struct Pending {
        std::string Bytes;
        FrameKind Kind;
    };
    // The port the scoreboard writes to now; nullptr for the library's line or no port.
    ByteLink* Link(bool& library) const;
    void WriteToLibrary(const std::string& text);
    void MakeRoom();

    TimerPorts& ports_;
    TimingDevice& dev_;
    std::deque<Pending> queue_;
    ByteLink* queuedFor_ = nullptr;
};
