/*
 * Feeds impulses to a timing device as calls, serial bytes, library messages, key-pad records and
 * USB lines, and checks where they end up. With a timing screen showing, a mapped impulse goes to
 * the queue; with none it becomes a row in the impulse list, and elapsed times go to the list
 * either way. TimeAvailable is how a screen collects from both. Queue and list each keep their own
 * memory of the last accepted times for the delay. The last test follows printer text out to the
 * library, serial or network link.
 */
#include "core/timing/TimingDevice.h"
#include "support/ManualClock.h"

#include "core/seams/Clock.h"
#include "core/timing/TimerTables.h"
#include "support/DeviceFakes.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// 10:15:30.123 in milliseconds since midnight, 36930123.
constexpr int32_t Tod101530123 = ((10 * 60 + 15) * 60 + 30) * 1000 + 123;

class TimingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTimer(TimerTagCP520);
        dev.RawData = &raw;
    }

    // Sets type and mapping together, since the mapping is stored apart from the type and would
    // otherwise stay that of the former timer.
    void UseTimer(int type) {
        dev.TimingData.Index = static_cast<int8_t>(type);
        dev.TimingData.Mapping = ExternalTimer(type).Mapping;
    }
    // Collects as a screen does, until nothing is left. A sequence of -1 marks a time from the
    // queue; a time taken from the list carries its row number and would fail the check here.
    std::vector<TimeQueueType> Drain(int raceType = 1) {
        std::vector<TimeQueueType> out;
        int32_t seq = 0, channel, ttime, stime;
        std::string bib;
        while (dev.TimeAvailable(raceType, seq, channel, ttime, stime, bib)) {
            EXPECT_EQ(seq, -1);
            out.push_back({channel, ttime, stime, bib});
        }
        return out;
    }
    // Starts at row 1 to leave out the headings. A list without impulses still has one blank row,
    // so it yields a single empty text.
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < dev.TimesGrid.RowCount(); ++r)
            out.push_back(dev.TimesGrid.Cell(col, r));
        return out;
    }

    ScopedClock clock; // 10:00:00.000
    TimingDevice dev;
    RawTimerDataType raw;
};

using Rows = std::vector<std::string>;

// A screen picks one of the two channels: single course and race of champions take Single, dual
// takes Dual, and 0, negative or out-of-range values are dropped. Without a screen both are listed
// as "2 / 4". Values above 1000 are elapsed times, listed as E and the rest, so 1012 gives E12.
TEST_F(TimingDeviceTest, WhereAnImpulseGoes) {
    struct Case {
        const char* What;
        TimingScreen Screen;
        int Type;
        int32_t Single, Dual;
        int32_t QueuedChannel; // 0: nothing queued
        const char* GridInput; // nullptr: no grid row
    } cases[] = {
        {"single start", TimingScreen::SingleCourseScreen, TimerTagCP520, 1, 1, 1, nullptr},
        {"race of champions finish", TimingScreen::RaceOfChampionsScreen, TimerTagCP520, 2, 2, 2, nullptr},
        {"dual right finish", TimingScreen::DualCourseScreen, TimerTagCP520, 2, 4, 4, nullptr},
        {"dual-only input on the single screen", TimingScreen::SingleCourseScreen, TimerTagCP520, 0, 3, 0, nullptr},
        {"single-only input on the dual screen", TimingScreen::DualCourseScreen, TimerTagCP520, 1, 0, 0, nullptr},
        {"mapped beyond the single inputs", TimingScreen::SingleCourseScreen, TimerTagCP520, 3, 3, 0, nullptr},
        {"a negative mapping", TimingScreen::DualCourseScreen, TimerTagCP520, -1, -1, 0, nullptr},
        {"no screen", TimingScreen::None, TimerTagCP520, 2, 4, 0, "2 / 4"},
        {"no screen, nothing mapped", TimingScreen::None, TimerTagCP520, 0, 0, 0, nullptr},
        {"elapsed time with a screen", TimingScreen::SingleCourseScreen, TimerAlgeTdC4000, 1012, 1012, 0, "E12"},
        {"elapsed time on the dual screen", TimingScreen::DualCourseScreen, TimerAlgeTdC4000, 1999, 1999, 0, "E999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new device for each case keeps the delay memory and list rows of one from affecting
        // the next.
        TimingDevice d;
        d.TimingData.Index = static_cast<int8_t>(c.Type);
        d.Showing = c.Screen;
        d.TimerImpulse(c.Single, c.Dual, Tod101530123, "9");
        TimeQueueType e;
        EXPECT_EQ(d.Queue.Get(e), c.QueuedChannel != 0);
        // When nothing was queued e keeps its initial channel 0, the same value the table uses for
        // that case.
        EXPECT_EQ(e.Channel, c.QueuedChannel);
        EXPECT_EQ(d.TimesGrid.Cell(1, 1), c.GridInput ? c.GridInput : "");
    }
}

// Each entry pairs the timer's own time with the system time at arrival: the second comes 250 ms
// later by the system clock but a minute later by the timer.
TEST_F(TimingDeviceTest, QueuedImpulseCarriesBothClocks) {
    dev.Showing = TimingScreen::DualCourseScreen;
    dev.TimerImpulse(1, 3, Tod101530123, "42");
    clock.Advance(250);
    dev.TimerImpulse(2, 4, Tod101530123 + 60000, "");
    EXPECT_EQ(Drain(2),
              (std::vector<TimeQueueType>{{3, Tod101530123, 36000000, "42"}, {4, Tod101530123 + 60000, 36000250, ""}}));
    int32_t seq = 5, channel = 5, ttime = 5, stime = 5;
    std::string bib = "x";
    EXPECT_FALSE(dev.TimeAvailable(2, seq, channel, ttime, stime, bib));
    EXPECT_EQ(seq, 5); // nothing changed
    EXPECT_EQ(bib, "x");
}

// The delay is counted from the last accepted time on each input. At t + 1000 the starts pass, as
// a gap equal to the delay is enough, while the finishes are held. At t + 5000 the finishes pass
// too, which they would not if the held ones had restarted the count, since only 4000 would have
// gone by.
TEST_F(TimingDeviceTest, StartAndFinishDelays) {
    dev.TimingData.Delay[1][1] = 1000; // start, odd inputs
    dev.TimingData.Delay[1][2] = 5000; // finish, even inputs
    dev.Showing = TimingScreen::DualCourseScreen;
    const int32_t t = 50000;
    for (int32_t input : {1, 2, 3, 4})
        dev.TimerImpulse(0, input, t, "");
    for (int32_t input : {1, 2, 3, 4})
        dev.TimerImpulse(0, input, t + 1000, ""); // starts pass, finishes are held back
    for (int32_t input : {1, 2, 3, 4})
        dev.TimerImpulse(0, input, t + 5000, "");
    std::vector<int32_t> channels;
    for (const auto& e : Drain(2))
        channels.push_back(e.Channel);
    EXPECT_EQ(channels, (std::vector<int32_t>{1, 2, 3, 4, 1, 3, 1, 2, 3, 4}));
}

TEST_F(TimingDeviceTest, FullQueueThroughTheScreenCall) {
    dev.Showing = TimingScreen::SingleCourseScreen;
    // 25 more than the nominal size, and none may be lost or overwritten. The times lie 3000 apart
    // so that the delay holds nothing back, and the bibs number the entries to show their order.
    const int total = TimeQueueSize + 25;
    for (int i = 0; i < total; ++i)
        dev.TimerImpulse(2, 2, 40000000 + i * 3000, std::to_string(i));
    std::vector<TimeQueueType> got = Drain();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(got[static_cast<std::size_t>(i)].Bib, std::to_string(i));
}

TEST_F(TimingDeviceTest, ClearOnShowingAScreen) {
    dev.Showing = TimingScreen::SingleCourseScreen;
    dev.TimerImpulse(2, 2, 50000, "");
    dev.TimeQueueClear();
    EXPECT_FALSE(dev.TimeQueueNotEmpty());
    // Only 100 ms after the last one, this impulse would be ignored if the delay memory had
    // survived the clear.
    dev.TimerImpulse(2, 2, 50100, ""); // the delay memory went with it
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(TimingDeviceTest, ImpulseListRows) {
    // The list cuts the system time to whole seconds, so 999 ms do not round it up to 10:05:08.
    clock.TimeOfDay = 36000000 + 5 * 60000 + 7000 + 999; // 10:05:07.999
    dev.TimerImpulse(2, 4, Tod101530123, "42");
    // The first impulse uses the empty row the list starts with.
    EXPECT_EQ(dev.TimesGrid.RowCount(), 2);
    EXPECT_EQ(dev.TimesGrid.Rows[0], (ImpulseGrid::Row{"Seq #", "Input", "From Timer", "Action", "System Time", ""}));
    EXPECT_EQ(dev.TimesGrid.Rows[1],
              (ImpulseGrid::Row{"1", "2 / 4", "10:15:30.123", "           /", "10:05:07", "42"}));
    // 83450 ms is 1:23.450: the hours are left out when they are 0. An input mapped on one course
    // only still shows both numbers.
    dev.TimerImpulse(1, 0, 83450, "");
    EXPECT_EQ(dev.TimesGrid.RowCount(), 3);
    EXPECT_EQ(dev.TimesGrid.Rows[2], (ImpulseGrid::Row{"2", "1 / 0", "1:23.450", "           /", "10:05:07", ""}));
    EXPECT_EQ(dev.TimesGrid.TimeSequence, 2);
}

// Single and dual inputs are judged separately, the result standing left and right of the slash,
// and ignored impulses are listed too. The time 52400 is 2400 after 50000 and ignored; 52500 is
// exactly 2500 after and counts, so the ignored ones in between did not restart the delay.
TEST_F(TimingDeviceTest, ImpulseListDebounce) {
    struct Step {
        int32_t Single, Dual, Tod;
        const char* Action;
    } steps[] = {
        {2, 2, 50000, "           /"},
        {2, 2, 52000, "Ignored/Ignored"},
        {0, 2, 52400, "           /Ignored"},
        {2, 0, 52400, "Ignored/"},
        {2, 2, 52500, "           /"},
        {1, 3, 52600, "           /"},
        {1, 3, 53000, "Ignored/Ignored"},
        {1, 1, 53100, "Ignored/"},   // dual input 1 has its own memory, single input 1
                                     // shares with the above
        {2, 2, 500, "           /"}, // earlier than the last one (after midnight): counted
        {5, 7, 600, "           /"}, // inputs the list does not de-bounce
    };
    for (const Step& s : steps)
        dev.TimerImpulse(s.Single, s.Dual, s.Tod, "");
    Rows expected;
    for (const Step& s : steps)
        expected.push_back(s.Action);
    EXPECT_EQ(Column(3), expected);
}

TEST_F(TimingDeviceTest, ImpulseListCountsTimeOfDayZeroLikeAnyOther) {
    // Unlike the queue, the list's empty memory is the time 0: an impulse within the delay after midnight
    // shows "Ignored" even as the first one, and so does one at midnight exactly.
    dev.TimerImpulse(1, 1, 1000, "");
    dev.TimerImpulse(1, 1, 0, "");
    dev.TimerImpulse(2, 2, 2500, "");
    EXPECT_EQ(Column(3), (Rows{"Ignored/Ignored", "Ignored/Ignored", "           /"}));
}

// The impulse at 51000 is queued although the list accepted one at 50000, so the two memories are
// separate. Back without a screen, 51500 is still ignored, as clearing the queue left the list's
// memory alone.
TEST_F(TimingDeviceTest, ListMemoryIsKeptWhileAScreenClearsTheQueue) {
    dev.TimerImpulse(2, 2, 50000, "");
    dev.Showing = TimingScreen::SingleCourseScreen;
    dev.TimeQueueClear();
    dev.TimerImpulse(2, 2, 51000, "");
    EXPECT_EQ(Drain().size(), 1u);
    dev.Showing = TimingScreen::None;
    dev.TimerImpulse(2, 2, 51500, "");
    EXPECT_EQ(Column(3), (Rows{"           /", "Ignored/Ignored"}));
}

TEST_F(TimingDeviceTest, SetTimeActionTouchesOnlyANumberedRow) {
    // The empty first row reads as number 0: sequence 0 must not write into it.
    dev.SetTimeAction(0, "Start");
    EXPECT_EQ(Column(3), Rows{""});
    for (int i = 0; i < 3; ++i)
        dev.TimerImpulse(2, 2, 50000 + i * 10000, "");
    // Rows are found by their sequence number. -1, 0 and 4 match none of the rows 1 to 3 and must
    // change nothing.
    dev.SetTimeAction(2, "Finish");
    dev.SetTimeAction(-1, "Start");
    dev.SetTimeAction(0, "Start");
    dev.SetTimeAction(4, "Start");
    EXPECT_EQ(Column(3), (Rows{"           /", "Finish", "           /"}));
}

// Elapsed times wait in the list, where the screen takes them in order, each row being marked
// "used" so that it is handed out once. The row number comes back as the sequence, and the system
// time is read back from the row, without its milliseconds.
TEST_F(TimingDeviceTest, ElapsedTimesAreTakenFromTheList) {
    UseTimer(TimerAlgeTdC4000);
    dev.Showing = TimingScreen::SingleCourseScreen;
    clock.TimeOfDay = 36000000 + 999; // the list keeps whole seconds
    dev.TimerImpulse(1012, 1012, 83450, "");
    dev.TimerImpulse(1013, 1013, 61230, "");
    EXPECT_EQ(Column(1), (Rows{"E12", "E13"}));

    int32_t seq = 0, channel = 0, ttime = 0, stime = 0;
    // Given a value beforehand to show that a time from the list leaves the bib as it was, unlike
    // one from the queue.
    std::string bib = "keep";
    ASSERT_TRUE(dev.TimeAvailable(1, seq, channel, ttime, stime, bib));
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(channel, 1012);
    EXPECT_EQ(ttime, 83450);
    EXPECT_EQ(stime, 36000000);
    EXPECT_EQ(bib, "keep");
    ASSERT_TRUE(dev.TimeAvailable(1, seq, channel, ttime, stime, bib));
    EXPECT_EQ(seq, 2);
    EXPECT_EQ(channel, 1013);
    EXPECT_EQ(ttime, 61230);
    EXPECT_FALSE(dev.TimeAvailable(1, seq, channel, ttime, stime, bib));
    EXPECT_EQ(Column(3), (Rows{"used", "used"}));

    // The dual screen does not take a used row again, and takes a new one with its channel.
    int32_t dualSeq = 0;
    // Starting again from sequence 0 does not bring old rows back, because the mark and not the
    // caller's position decides.
    EXPECT_FALSE(dev.TimeAvailable(2, dualSeq, channel, ttime, stime, bib));
    dev.TimerImpulse(1007, 1007, 45000, "");
    ASSERT_TRUE(dev.TimeAvailable(2, dualSeq, channel, ttime, stime, bib));
    EXPECT_EQ(dualSeq, 3);
    EXPECT_EQ(channel, 1007);
    EXPECT_EQ(ttime, 45000);
}

// A line may arrive in pieces and is complete at its CR, so the first ten characters must be kept
// until the rest comes. In the raw data the CR starts a new line and other control characters
// appear as their code, so LF and 1 become (10)(1).
TEST_F(TimingDeviceTest, SerialBytesToRawDataAndImpulses) {
    const std::string line = "S0001 M1     2 10:15:30.123   \r";
    dev.Showing = TimingScreen::SingleCourseScreen;
    dev.TimerSerialRxChar(line.substr(0, 10));
    dev.TimerSerialRxChar(line.substr(10) + "\n\x01" + line);
    std::vector<TimeQueueType> got = Drain();
    ASSERT_EQ(got.size(), 1u); // the second finish falls within the delay
    EXPECT_EQ(got[0].Channel, 2);
    EXPECT_EQ(got[0].TTime, Tod101530123);
    EXPECT_EQ(raw.Lines, (Rows{"S0001 M1     2 10:15:30.123   ", "(10)(1)S0001 M1     2 10:15:30.123   ", ""}));
    // Without a CR the text joins the open last line, which was empty until now.
    dev.TimerSerialRxChar("ab");
    EXPECT_EQ(raw.Lines.back(), "ab");
}

// The 12 in the line becomes channel 1012 directly instead of being looked up as an input, so an
// empty mapping does not lose it. Hundredths are widened to milliseconds, .45 to .450, and the bib
// stays empty.
TEST_F(TimingDeviceTest, ElapsedTimesSkipTheMapping) {
    UseTimer(TimerAlgeTdC4000);
    dev.TimingData.Mapping = TimerMappingType{}; // nothing mapped: elapsed times do not care
    dev.TimerSerialRxChar(" 12C       01:23.45   \r");
    EXPECT_EQ(Column(1), Rows{"E12"});
    EXPECT_EQ(Column(2), Rows{"1:23.450"});
    EXPECT_EQ(Column(5), Rows{""});
}

TEST_F(TimingDeviceTest, LibraryMessagesAreDecodedAndListed) {
    UseTimer(TimerPTBLibrary);
    FakePTB ptb;
    dev.PTB = &ptb;
    std::string text = "S0001 M1      12 10:15:30.123   ";
    PTBMessageType m{};
    std::copy(text.begin(), text.end(), m.begin());
    ptb.Messages = {m, m};
    // The loop may not rely on the count alone; with 1000 announced and two delivered, it has to
    // end at the first message that fails to come.
    ptb.Count = 1000; // more than it has: polling stops at the first message not delivered

    dev.PollTimerPrinterLibrary(); // not open: nothing is asked
    EXPECT_EQ(ptb.Messages.size(), 2u);

    dev.PTBOpen = true;
    dev.TimingData.Mapping[1][12] = 2;
    dev.TimingData.Mapping[2][12] = 4;
    dev.PollTimerPrinterLibrary();
    // Input 12 has no default mapping, so the two lines above supply one. The second message has
    // the same time and is still given a row.
    EXPECT_EQ(Column(1), (Rows{"2 / 4", "2 / 4"}));
    EXPECT_EQ(raw.Lines, (Rows{text, text}));

    ptb.Count = -3; // a negative count is none
    ptb.Messages = {m};
    dev.PollTimerPrinterLibrary();
    EXPECT_EQ(ptb.Messages.size(), 1u);
}

// The last character of each record is cut off before the time is read, and .12 is widened to
// .120. Records with no time in them, or from device 0, leave no trace at all, while a time that
// cannot be read is noted in the raw data.
TEST_F(TimingDeviceTest, KeyPadRecords) {
    UseTimer(TimerKeyPads);
    FakeKeyPads pads;
    dev.KeyPads = &pads;
    ScopedPrompter prompter;
    pads.Records = {{1, 2, "10:15:30.12x"}, {2, 5, "10:15:31.5x"}, {1, 1, "x"},         {1, 1, ""},
                    {1, 1, "1a2x"},         {1, 1, "24:00:00x"},   {1, 1, "10:60:00x"}, {0, 1, "10:15:32x"}};
    // One tick more than there are records, so a tick that finds nothing is covered as well.
    for (int tick = 0; tick < 9; ++tick)
        dev.CheckKeyPadRecord();
    // Code 25 is no input: only its raw-data line. A time that does not read, or whose hour or minute is out
    // of range, is noted once in the raw data and skipped; the tick never stops for a message box.
    EXPECT_EQ(raw.Lines, (Rows{"Device 1 Input 2 at 10:15:30.120", "Device 2 Input 5 at 10:15:31.500",
                               "Device 1 Input 1 time not read: '1a2'", "Device 1 Input 1 time not read: '24:00:00'",
                               "Device 1 Input 1 time not read: '10:60:00'"}));
    EXPECT_EQ(Column(1), Rows{"2 / 2"});
    EXPECT_EQ(Column(2), Rows{"10:15:30.120"});
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimingDeviceTest, UsbLines) {
    dev.TimingData.SerialLAN = 2;
    dev.TimingData.USBTimerIndex = 1;
    dev.TimingData.Mapping = USBTimer(1).Mapping;
    // The channel digit counts from 0, so 3 is input 4, which the mapping gives 0 on the single
    // course and 3 on the dual. The line beginning with x is dropped without a row.
    dev.USBTimyTimeReceived("3  10:15:30.1234 00\r"); // channel 4: dual B right start
    dev.USBTimyTimeReceived("x  10:15:30.1234 00\r");
    dev.USBTimyTimeReceived("1  10:15:31.1234 00\r");
    EXPECT_EQ(Column(1), (Rows{"0 / 3", "2 / 2"}));
}

TEST_F(TimingDeviceTest, PrinterRoads) {
    FakePTB ptb;
    RecordingLink serial, lan;
    dev.PTB = &ptb;
    dev.TimerSerial = &serial;
    dev.LANTimerClient = &lan;

    dev.PTBOpen = true;
    dev.PTBHandle = 77;
    // The open library comes before the serial link. Its line holds 24 characters, so the TAB
    // becomes a blank and the 25th, the d of Gold, is cut; the NUL follows.
    dev.SendToPrinter("12 Smith\tJo  1:05.43 Gold");
    ASSERT_EQ(ptb.Printed.size(), 1u);
    EXPECT_EQ(ptb.Printed[0], std::string("12 Smith Jo  1:05.43 Gol") + '\0');
    EXPECT_EQ(ptb.Handles[0], 77);
    EXPECT_EQ(serial.Written, "");

    dev.PTBOpen = false;
    dev.SendToPrinter("abc");
    EXPECT_EQ(serial.Written, "#PL abc\t01E2\r\n");
    EXPECT_EQ(lan.Written, "");
    // A closed link is skipped without an error, so the text written before stays as it was.
    serial.Open = false;
    dev.SendToPrinter("abc");
    EXPECT_EQ(serial.Written, "#PL abc\t01E2\r\n");
    serial.Fail = true;
    serial.Open = true;
    // A failed write on the serial link is swallowed, whereas the network link below lets
    // LinkWriteError through to the caller, who has to be ready for it.
    EXPECT_NO_THROW(dev.SendToPrinter("abc"));

    // 1 selects the network timer: the serial link is passed over although it is open, and the
    // line goes out without a checksum.
    dev.TimingData.SerialLAN = 1;
    dev.SendToPrinter("abc");
    EXPECT_EQ(lan.Written, "#PL abc\t\r\n");
    lan.Open = false;
    dev.SendToPrinter("abc");
    EXPECT_EQ(lan.Written, "#PL abc\t\r\n");
    lan.Open = true;
    lan.Fail = true;
    EXPECT_THROW(dev.SendToPrinter("abc"), LinkWriteError);

    // USB: the network client is never connected then, so nothing is printed.
    TimingDevice usb;
    usb.TimingData.SerialLAN = 2;
    usb.TimerSerial = &serial;
    serial.Fail = false;
    serial.Written.clear();
    usb.SendToPrinter("abc");
    EXPECT_EQ(serial.Written, "");
}

} // namespace
