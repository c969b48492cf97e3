#include "core/timing/TimerPrinterQueue.h"
#include "support/DeviceFakes.h"
#include "support/ManualClock.h"
#include "support/TimingLogLines.h"

#include "core/timing/TimerPrinter.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t Rate9600 = 960;

// A printer port that is open and takes what it is given, unless told how much room its buffer has.
struct OpenPort : FakeSerialPort {
    OpenPort() : FakeSerialPort({1}) { Open(1, SerialLineSettings{9600, 'N', 8, 1}); }
};

std::vector<std::string> Frames(int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(CP540SerialFrame("Finisher " + std::to_string(1000 + i) + " 1:05.43"));
    return frames;
}

std::string Joined(const std::vector<std::string>& frames) {
    std::string all;
    for (const std::string& f : frames)
        all += f;
    return all;
}

TEST(TimerPrinterQueue, TheLineRateOfTheTimersLineSettings) {
    const struct {
        SerialLineSettings Line;
        int64_t BytesPerSecond;
    } cases[] = {
        {{9600, 'N', 8, 1}, 960}, {{9600, 'E', 7, 1}, 960},   {{9600, 'O', 8, 1}, 872},
        {{1200, 'N', 8, 2}, 109}, {{19200, 'N', 8, 1}, 1920}, {{0, 'N', 8, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineBytesPerSecond(c.Line), c.BytesPerSecond) << c.Line.Baud << c.Line.Parity << c.Line.DataBits;
}

TEST(TimerPrinterQueue, ABurstGoesOutNoFasterThanTheLineCarriesItAndInOrder) {
    OpenPort port;
    TimerPrinterQueue queue;
    queue.SetRate(Rate9600);
    const std::vector<std::string> frames = Frames(120); // about 3,700 bytes: nearly four seconds of line
    for (const std::string& f : frames)
        ASSERT_TRUE(queue.Send(port, f, 0));
    const int64_t frameSize = static_cast<int64_t>(frames[0].size());
    EXPECT_LE(static_cast<int64_t>(port.Written.size()), Rate9600 * TimerPrinterQueue::AheadMs / 1000 + frameSize);
    EXPECT_GT(queue.Waiting(), 100u);
    // The device layer's tick pumps every 100 ms: the port never holds more than the line carried meanwhile
    // and the moment ahead.
    int64_t now = 0;
    while (queue.Waiting() > 0 && now < 10000) {
        now += 100;
        queue.Pump(port, now);
        EXPECT_LE(static_cast<int64_t>(port.Written.size()),
                  Rate9600 * (now + TimerPrinterQueue::AheadMs) / 1000 + frameSize)
            << "at " << now << " ms";
    }
    EXPECT_EQ(port.Written, Joined(frames));
    EXPECT_EQ(port.Writes.size(), frames.size()) << "one whole frame to each write";
    // The line is kept busy: it carried the burst in about the time it needs.
    EXPECT_LE(now, static_cast<int64_t>(port.Written.size()) * 1000 / Rate9600 + 200);
}

// A port whose buffer fills with what it is given.
struct BufferedPort : OpenPort {
    bool Write(std::string_view bytes) override {
        Free -= static_cast<int64_t>(bytes.size());
        return OpenPort::Write(bytes);
    }
};

TEST(TimerPrinterQueue, FramesWaitForRoomInThePortsBuffer) {
    BufferedPort port;
    port.Free = 10;
    TimerPrinterQueue queue; // a network line: no rate, only the buffer
    const std::vector<std::string> frames = Frames(3);
    for (const std::string& f : frames)
        ASSERT_TRUE(queue.Send(port, f, 0));
    EXPECT_EQ(port.Written, "");
    port.Free = static_cast<int64_t>(frames[0].size() + frames[1].size()) - 1;
    queue.Pump(port, 0);
    EXPECT_EQ(port.Written, frames[0]);
    port.Free = 4096;
    queue.Pump(port, 0);
    EXPECT_EQ(port.Written, Joined(frames));
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_EQ(queue.WaitingBytes(), 0u);
}

TEST(TimerPrinterQueue, AFullQueueRefusesTheNewFrameAndKeepsTheOnesItHas) {
    OpenPort port;
    port.Lose(); // nothing leaves while the port is gone
    TimerPrinterQueue queue;
    queue.SetRate(Rate9600);
    std::vector<std::string> kept;
    const std::string frame = Frames(1)[0];
    while (queue.WaitingBytes() + frame.size() <= TimerPrinterQueue::LimitBytes) {
        ASSERT_TRUE(queue.Send(port, frame, 0));
        kept.push_back(frame);
    }
    EXPECT_FALSE(queue.Send(port, frame, 0));
    EXPECT_EQ(queue.Waiting(), kept.size());
    // Back, the port gets all it was given, in order, and the queue takes frames again.
    port.Open(1, SerialLineSettings{9600, 'N', 8, 1});
    for (int64_t now = 0; queue.Waiting() > 0 && now < 200000; now += 100)
        queue.Pump(port, now);
    EXPECT_EQ(port.Written, Joined(kept));
    EXPECT_TRUE(queue.Send(port, frame, 200000));
}

TEST(TimerPrinterQueue, TheDeviceLogsEveryLineThePrinterIsTooFarBehindFor) {
    TimingLog.ClearLog("");
    ScopedClock clock;
    TimingDevice dev;
    dev.TimingData.Index = TimerTagCP540;
    OpenPort port;
    port.Free = 0; // the printer takes nothing
    dev.TimerSerial = &port;
    int sent = 0;
    while (dev.PrinterQueue.WaitingBytes() + 40 < TimerPrinterQueue::LimitBytes) {
        dev.SendToPrinter("Finisher " + std::to_string(sent++));
        ASSERT_LT(sent, 10000);
    }
    EXPECT_EQ(dev.PrinterQueue.Rate(), 960);
    EXPECT_EQ(AllLogLines(), std::vector<std::string>{});
    const std::size_t waiting = dev.PrinterQueue.Waiting();
    EXPECT_THROW(dev.SendToPrinter("Bib 12\tlate, a long name to print"), PrinterBehind);
    EXPECT_THROW(dev.SendToPrinter("Bib 13, and another long name here"), PrinterBehind);
    EXPECT_EQ(dev.PrinterQueue.Waiting(), waiting);
    EXPECT_EQ(AllLogLines(), (std::vector<std::string>{
                                 "Not printed, the timer's printer is behind: Bib 12 late, a long name to print",
                                 "Not printed, the timer's printer is behind: Bib 13, and another long name here"}));
    // Room again: the frames go on from the device layer's pump, the first of them first.
    port.Free = 4096;
    dev.PumpPrinter();
    EXPECT_EQ(port.Writes.front(), CP540SerialFrame("Finisher 0"));
}

} // namespace
