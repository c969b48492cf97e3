/*
 * Keeps printer frames in order and releases them by estimating when the line will have carried
 * what it was given.
 */
#include "core/timing/TimerPrinterQueue.h"

#include "core/seams/ByteLink.h"

#include <algorithm>

int64_t LineBytesPerSecond(const SerialLineSettings& line) {
    // With 8 data bits, even parity and 1 stop bit a byte takes 11 bits, so 9600 baud gives 872,
    // rounded down.
    const int bits = 1 + line.DataBits + (line.Parity == 'N' ? 0 : 1) + line.StopBits;
    return line.Baud > 0 && bits > 0 ? line.Baud / bits : 0;
}

bool TimerPrinterQueue::Send(ByteLink& Link, const std::string& Frame, int64_t NowMs) {
    if (bytes_ + Frame.size() > LimitBytes) {
        // Whatever can go makes room for the next frame.
        Pump(Link, NowMs);
        if (bytes_ + Frame.size() > LimitBytes) return false;
    }
    frames_.push_back(Frame);
    bytes_ += Frame.size();
    Pump(Link, NowMs);
    return true;
}

bool TimerPrinterQueue::LineTakes(int64_t nowUs) const {
    return rate_ <= 0 || lineFreeAtUs_ - nowUs <= AheadMs * 1000;
}

void TimerPrinterQueue::Pump(ByteLink& Link, int64_t NowMs) {
    const int64_t nowUs = NowMs * 1000;
    while (!frames_.empty() && Link.IsOpen() && LineTakes(nowUs)) {
        const std::string& frame = frames_.front();
        const auto size = static_cast<int64_t>(frame.size());
        // A port that takes no more now is pumped again when bytes have left it.
        if (Link.OutputFree() < size || !Link.Write(frame)) return;
        // The max keeps idle time from counting as credit. At 960 bytes a second a 96-byte frame
        // adds 100 ms, so from idle three go at once and the fourth waits.
        if (rate_ > 0) lineFreeAtUs_ = std::max(lineFreeAtUs_, nowUs) + size * 1000000 / rate_;
        bytes_ -= frame.size();
        frames_.pop_front();
    }
}
