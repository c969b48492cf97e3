// A timer simulated on one end of a pseudo-terminal pair, the program's serial port on the other: the
// scripted impulses come back out of the decoder and the queue exactly, for every timer type.
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/seams/Clock.h"
#include "core/timing/TimerPorts.h"
#include "core/timing/TimerPrinter.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "platform/SerialByteLink.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One impulse in both forms, built from the same index in ScriptFor, so what is sent and what is
// expected cannot drift apart.
struct Scripted {
    std::string Line;     // the simulator's script line
    TimeQueueType Queued; // what the screen gets (the computer time is not compared)
};

// Four impulses on the raw inputs the type has, 10 s apart, with bibs where the timer sends them.
std::vector<Scripted> ScriptFor(int type) {
    std::vector<int> inputs = {1, 2, 3, 4};
    // The simulator refuses input 4 for this type, so the fourth impulse uses input 1 again and
    // the script keeps its length. A repeated input also shows that the queue does not merge
    // impulses of one channel.
    if (type == TimerTag650) inputs = {1, 2, 3, 1};
    // For the other types the expected bib is empty. A bib in the script of a type that sends none
    // makes the simulator refuse the whole script.
    const bool bibs = type == TimerREI2 || type == TimerTagCP540;
    const char* bib[] = {"7", "12", "123", "5"};
    std::vector<Scripted> script;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Milliseconds since midnight: 10:15:30 is 36930 s, so the first impulse is 36930123 and
        // the second, 10 s later, 36940123.
        int32_t tod = ((10 * 60 + 15) * 60 + 30) * 1000 + 123 + static_cast<int32_t>(i) * 10000;
        std::string time = "10:15:" + std::to_string(30 + 10 * i) + ".123";
        std::string b = bibs ? bib[i] : "";
        script.push_back({std::to_string(inputs[i]) + " " + time + " " + b, {inputs[i], tod, 0, b}});
    }
    return script;
}

class TimerSerialLink : public ::testing::TestWithParam<int> {};

// The bytes go from the simulator into end A, out of end B into the port, through
// TimerSerialRxChar into the queue, and TimeAvailable takes them out as the screen would.
TEST_P(TimerSerialLink, ScriptedImpulsesArriveExactly) {
    const int type = GetParam();
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());

    TimingDevice dev;
    dev.TimingData.Index = static_cast<int8_t>(type);
    // Starts from an empty mapping so that only the four entries set below count. They are in row
    // 2, the number TimeAvailable is asked for further down.
    dev.TimingData.Mapping = TimerMappingType{};
    for (int n = 1; n <= 4; ++n)
        dev.TimingData.Mapping[2][n] = static_cast<int8_t>(n); // raw input n is course input n
    dev.Showing = TimingScreen::DualCourseScreen;
    RawTimerDataType raw;
    dev.RawData = &raw;

    SerialByteLink port;
    ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(type)))) << port.ErrorText().toStdString();
    // The handler is in place before the simulator starts, so no impulse arrives unheard. It holds
    // dev by reference, which works because dev is declared before port and so outlives it.
    port.OnReceive([&](std::string_view bytes) { dev.TimerSerialRxChar(bytes); });

    std::vector<Scripted> script = ScriptFor(type);
    std::string text = "# " + TimerTypeItems()[type] + "\n";
    for (const Scripted& s : script)
        text += s.Line + "\n";
    QString errors;
    ASSERT_TRUE(RunTimerSimulator(type, pair.A(), text, errors)) << errors.toStdString();

    // The wait runs the event loop, without which the port would deliver nothing. It does not
    // abort on a timeout, so the comparison below still shows which impulses did arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dev.Queue.Pending() >= static_cast<int>(script.size()); }, 5000));
    std::vector<TimeQueueType> got;
    int32_t seq = 0, channel, ttime, stime;
    std::string bib;
    // The computer time in stime differs from run to run. It is dropped, and a 0 stands in its
    // place here and in ScriptFor.
    while (dev.TimeAvailable(2, seq, channel, ttime, stime, bib))
        got.push_back({channel, ttime, 0, bib});
    std::vector<TimeQueueType> expected;
    for (const Scripted& s : script)
        expected.push_back(s.Queued);
    // Compares count, order, channel, time and bib together, so a doubled or swapped impulse fails
    // as well as a lost one.
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(raw.Lines.empty());
}

// Every serial timer type that sends times of day, "none" included: its line form decodes too. The
// TdC4000/8000 sends elapsed times and has its own test below.
std::vector<int> TimeOfDayTypes() {
    std::vector<int> types;
    // A type added below NumSerialTimerTypes is tested without further work here, but ScriptFor
    // must then suit its inputs and bibs.
    for (int t = 0; t < NumSerialTimerTypes; ++t)
        if (t != TimerAlgeTdC4000) types.push_back(t);
    return types;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TimerSerialLink, ::testing::ValuesIn(TimeOfDayTypes()),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs them unique, hence the number and not the timer's
                             // title.
                             return "Type" + std::to_string(testInfo.param);
                         });

TEST(TimerSerialLinkElapsed, TdC4000ElapsedTimesReachTheScreen) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());
    TimingDevice dev;
    dev.TimingData.Index = TimerAlgeTdC4000;
    dev.Showing = TimingScreen::SingleCourseScreen;
    RawTimerDataType raw;
    dev.RawData = &raw;
    SerialByteLink port;
    ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerAlgeTdC4000))));
    port.OnReceive([&](std::string_view bytes) { dev.TimerSerialRxChar(bytes); });

    QString errors;
    ASSERT_TRUE(RunTimerSimulator(TimerAlgeTdC4000, pair.A(), "E12 1:23.45\nE13 0:59.99\nE999 12:00.00\n", errors))
        << errors.toStdString();
    // Waits on the sequence count of the times grid, where the other test waits on the queue's
    // pending count.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dev.TimesGrid.TimeSequence >= 3; }, 5000));

    std::vector<std::pair<int32_t, int32_t>> got;
    int32_t seq = 0, channel, ttime, stime;
    std::string bib;
    while (dev.TimeAvailable(1, seq, channel, ttime, stime, bib))
        got.emplace_back(channel, ttime);
    // The channel is 1000 plus the number after E, and the time is in milliseconds: E12 1:23.45
    // gives 1012 and 83.45 s = 83450.
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1012, 83450}, {1013, 59990}, {1999, 720000}}));
}

TEST(TimerSerialLinkPrinter, FramesReachTheTimerPortByteForByte) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());

    TimingDevice dev;
    dev.TimingData.Index = TimerTagCP540;
    SerialByteLink port;
    ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540))));
    // No TimerPorts tick runs in this test, so both frames have to leave through this link without
    // one.
    dev.TimerSerial = &port;
    dev.SendToPrinter("abc");
    // \xfc is a single Windows-1252 byte. The escape ends at the l only because l is no hex digit;
    // a letter from a to f there would be read as part of it.
    dev.SendToPrinter("12 M\xfcller\tAnna");
    EXPECT_GT(port.OutputFree(), 0);

    // 188 + "12 Müller Anna" with the tab as a blank: 49 50 32 77 252 108 108 101 114 32 65 110 110 97 = 1493
    const std::string expected = "#PL abc\t01E2\r\n"
                                 "#PL 12 M\xfcller Anna\t05D5\r\n";
    // The four hex digits are the sum: for "abc" 188 + 97 + 98 + 99 = 482 = 01E2, and 1493 = 05D5.
    EXPECT_EQ(pair.ReadA(expected.size()), expected);
}

TEST(TimerSerialLinkPrinter, APrinterThatReadsAtTheLineRateGetsEveryFrameOfABurstInOrder) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());
    TimingDevice dev;
    dev.TimingData.Index = TimerTagCP540;
    TimerPorts ports(dev);
    SerialByteLink port;
    ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540))));
    ports.AttachLinks(&port, nullptr, nullptr);
    // The device layer's 100-ms tick; every time it comes the port has been given no more than the line carried.
    const int64_t from = SystemClock().MonotonicMs();
    std::size_t given = 0;
    int64_t overLine = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ports.Timer1Timer();
        // At 9600 baud with ten bits to a byte the line carries 960 bytes a second. AheadMs is
        // added because the queue may run that far ahead of the line.
        const int64_t carried = (SystemClock().MonotonicMs() - from + TimerPrinterQueue::AheadMs) * 960 / 1000;
        // Bytes queued so far less those still waiting are the bytes the port has been given.
        const auto out = static_cast<int64_t>(given - dev.PrinterQueue.WaitingBytes());
        // Keeps the worst excess of any tick, with 40 bytes of tolerance. It starts at 0 and can
        // only grow, so one bad tick is enough to fail the check at the end.
        overLine = std::max(overLine, out - carried - 40);
    });
    // A QTimer fires only while an event loop runs, so the queue drains during the paced read
    // below.
    tick.start(100);

    // Sixteen finishes back to back, four lines each: about two seconds of a 9600-baud line.
    std::string expected;
    for (int bib = 1; bib <= 16; ++bib) {
        const std::string lines[] = {std::to_string(bib) + "       Racer No" + std::to_string(bib) + "  M 31",
                                     "45.67   HC=14.17  Gold", "    -2.99 for Platinum", ""};
        for (const std::string& line : lines) {
            dev.SendToPrinter(line);
            // The expected bytes come from the program's own framing function, so this test proves
            // order and completeness. The literal frames in the test above pin the format.
            const std::string frame = CP540SerialFrame(line);
            expected += frame;
            given += frame.size();
        }
    }
    // 64 frames were sent with no wait between them. If fewer were left waiting, the pacing would
    // hardly be put to the test.
    EXPECT_GT(dev.PrinterQueue.Waiting(), 40u) << "the burst waits for the line";
    EXPECT_EQ(pair.ReadAPaced(expected.size(), 960, 15000), expected);
    EXPECT_EQ(dev.PrinterQueue.Waiting(), 0u);
    EXPECT_LE(overLine, 0) << "bytes given to the port beyond what the line carried";
}

TEST(TimerSerialLinkPort, SecondOpenOfTheSamePortFails) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    SerialByteLink first, second;
    ASSERT_TRUE(first.Open(pair.B(), LineSettings(ExternalTimer(0))));
    // A failed open must leave the link plainly closed: Write returns false and the free output is
    // 0, so a caller that ignores the result still sends nothing.
    EXPECT_FALSE(second.Open(pair.B(), LineSettings(ExternalTimer(0))));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_FALSE(second.Write("x"));
    EXPECT_EQ(second.OutputFree(), 0);
}

} // namespace

namespace {

TEST(TimerSimulator, RefusesWhatTheTimerCannotSend) {
    struct {
        int Type;
        const char* Script;
        const char* Error;
    } cases[] = {
        {TimerTag650, "1 10:00:00.000\n4 10:00:05.000\n", "TAG Heuer 650 cannot send input 4"},
        {TimerTagCP520, "1 10:00:00.000 42\n", "cannot send input 1 at 36000000 ms with bib 42"},
        {TimerTagCP520, "1 10:00:00.000\n17 10:00:01.000\n", "line 2 does not read"},
        {TimerTagCP520, "1 25:00:00.000\n", "line 1 does not read"},
        {TimerTagCP520, "# start\n\n1 1:2:3.4.5\n", "line 3 does not read"},
    };
    for (const auto& c : cases) {
        QTemporaryFile out;
        ASSERT_TRUE(out.open());
        QString errors;
        EXPECT_FALSE(RunTimerSimulator(c.Type, out.fileName(), c.Script, errors)) << c.Script;
        EXPECT_TRUE(errors.contains(c.Error)) << errors.toStdString();
        EXPECT_EQ(out.size(), 0) << c.Script;
    }
    // Into a plain file the bytes go as they are.
    QTemporaryFile out;
    ASSERT_TRUE(out.open());
    QString errors;
    ASSERT_TRUE(RunTimerSimulator(TimerAlgeS4, out.fileName(), "1 10:15:30.123\n2 0:00:01\n", errors));
    // Hours are padded to two digits and missing thousandths become zeros. Nothing was read or
    // written through out before, so readAll starts at the first byte.
    EXPECT_EQ(out.readAll().toStdString(), "SZ  10:15:30.123\rK01 00:00:01.000\r");
}

} // namespace
