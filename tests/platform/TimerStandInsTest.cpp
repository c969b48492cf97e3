// The stand-ins of the timer-printer library, the key-pad library and the USB timer's control, driven by the
// device layer as the program drives them.
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "platform/KeyPadStandIn.h"
#include "platform/PTBStandIn.h"
#include "platform/UsbTimyStandIn.h"

#include <gtest/gtest.h>

namespace {

// 10:15:30.123 as milliseconds since midnight, 36930123.
constexpr int32_t Tod101530123 = ((10 * 60 + 15) * 60 + 30) * 1000 + 123;

// The return values run in opposite senses: an open gives a handle or 0 for failure, while a close
// gives 1 for success and 0 when the handle is no longer open.
TEST(PTBStandIn, OpensOnlyWhereATimerIsAttached) {
    PTBStandIn ptb;
    EXPECT_EQ(ptb.PTB_Open(3), 0);
    ptb.AttachTimer(3);
    int32_t h = ptb.PTB_Open(3);
    EXPECT_NE(h, 0);
    EXPECT_EQ(ptb.PTB_Open(3), 0); // already open
    EXPECT_EQ(ptb.PTB_Close(h), 1);
    EXPECT_EQ(ptb.PTB_Close(h), 0);
    EXPECT_FALSE(ptb.IsOpen());
}

// An impulse queued before messages are enabled is held back, not lost: the count goes from 0 to 1
// once they are enabled. Input 17 is refused and so adds nothing to that count.
TEST(PTBStandIn, MessagesFlowOnlyWhenEnabled) {
    PTBStandIn ptb;
    ptb.AttachTimer(1);
    int32_t h = ptb.PTB_Open(1);
    ASSERT_TRUE(ptb.QueueImpulse(2, Tod101530123));
    EXPECT_FALSE(ptb.QueueImpulse(17, Tod101530123));
    PTBMessageType m{};
    EXPECT_EQ(ptb.PTB_GetMessageCount(h), 0);
    EXPECT_FALSE(ptb.PTB_GetMessage(h, m));
    ptb.PTB_EnableMessage(h, PTBAllMessages);
    EXPECT_EQ(ptb.PTB_GetMessageCount(h + 1), 0); // a wrong handle gets nothing
    EXPECT_EQ(ptb.PTB_GetMessageCount(h), 1);
    EXPECT_TRUE(ptb.PTB_GetMessage(h, m));
    EXPECT_EQ(ptb.Waiting(), 0u);
}

// The timer has to be attached before the open, and messages enabled on the handle before the
// poll, or the device layer would find nothing to fetch.
TEST(PTBStandIn, DeviceLayerPollsAndPrints) {
    PTBStandIn ptb;
    ptb.AttachTimer(2);
    TimingDevice dev;
    RawTimerDataType raw;
    dev.RawData = &raw;
    dev.TimingData.Index = TimerPTBLibrary;
    dev.TimingData.Mapping = ExternalTimer(TimerPTBLibrary).Mapping;
    dev.Showing = TimingScreen::SingleCourseScreen;
    dev.PTB = &ptb;
    // What the port handling does on choosing type 16.
    dev.PTBHandle = ptb.PTB_Open(2);
    ASSERT_NE(dev.PTBHandle, 0);
    ptb.PTB_EnableMessage(dev.PTBHandle, PTBAllMessages);
    dev.PTBOpen = true;

    ptb.QueueImpulse(1, Tod101530123);
    ptb.QueueImpulse(2, Tod101530123 + 65430);
    ptb.QueueImpulse(5, Tod101530123 + 70000); // not mapped
    // A single poll takes all three waiting impulses.
    dev.PollTimerPrinterLibrary();
    int32_t seq, channel, ttime, stime;
    std::string bib;
    std::vector<std::pair<int32_t, int32_t>> got;
    while (dev.TimeAvailable(1, seq, channel, ttime, stime, bib))
        got.emplace_back(channel, ttime);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1, Tod101530123}, {2, Tod101530123 + 65430}}));
    // The impulse on input 5 is missing from the queue but still has its raw line, so unmapped
    // inputs remain visible in the raw data.
    EXPECT_EQ(raw.Lines.size(), 3u);

    dev.SendToPrinter("12 Smith Jo    1:05.43 Gold medal");
    // The printed line is cut to 24 characters, which leaves only the G of "Gold medal".
    EXPECT_EQ(ptb.PrintedLines(), std::vector<std::string>{"12 Smith Jo    1:05.43 G"});
}

// Records queued before the start are kept: the early request gets none, yet both reach the device
// layer later. The refused request does not appear in the list of calls.
TEST(KeyPadStandIn, StartsInStepsAndHandsOutRecords) {
    KeyPadStandIn pads;
    pads.QueueRecord(1, 2, "10:15:30.12");
    pads.QueueRecord(2, 5, "10:15:31.00");
    KeyPadRecord r;
    EXPECT_FALSE(pads.dll_get_next_timer_record(r)); // nothing before communication started
    pads.dll_initialize_dll_task();
    pads.dll_set_number_of_timers(2);
    pads.dll_set_comm_port(3);
    pads.dll_start_communicating_with_timers();
    pads.dll_synch_timers(1, "9:5:00");
    EXPECT_EQ(pads.Calls(), (std::vector<std::string>{"initialize", "timers 2", "port 3", "start", "synch 1 9:5:00"}));

    TimingDevice dev;
    RawTimerDataType raw;
    dev.RawData = &raw;
    dev.TimingData.Index = TimerKeyPads;
    dev.TimingData.Mapping = ExternalTimer(TimerKeyPads).Mapping;
    dev.KeyPads = &pads;
    // There are more ticks than records, so at least one call finds nothing waiting, and it must
    // add no line.
    for (int tick = 0; tick < 3; ++tick)
        dev.CheckKeyPadRecord();
    EXPECT_EQ(raw.Lines,
              (std::vector<std::string>{"Device 1 Input 2 at 10:15:30.120", "Device 2 Input 5 at 10:15:31.000"}));
    EXPECT_EQ(dev.TimesGrid.TimeSequence, 1); // code 25 is no input

    // A reset discards records that are still waiting, even though communication has been started.
    pads.QueueRecord(1, 1, "10:16:00.00");
    pads.dll_reset_timers();
    EXPECT_FALSE(pads.dll_get_next_timer_record(r));
}

// An open returns 0 for success and another value for failure, and lines are delivered only while
// the connection is open. Subscribing comes before the device is attached, or the "pnp" event
// would be missed.
TEST(UsbTimyStandIn, DeviceListOpenCloseAndLines) {
    UsbTimyStandIn usb;
    std::vector<std::string> events;
    TimingDevice dev;
    dev.TimingData.SerialLAN = 2;
    dev.TimingData.Mapping = USBTimer(1).Mapping;
    UsbTimerEvents e;
    e.OnPnPConnect = [&] { events.push_back("pnp"); };
    e.OnConnectionOpen = [&] { events.push_back("open"); };
    e.OnConnectionClosed = [&] { events.push_back("closed"); };
    // The USB window's line handler: the timer's own status lines are not impulses.
    e.OnUSBInput = [&](const std::string& line) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The status line sent below contains a time of day as well, and must not
        // count as an impulse.
        if (line.rfind("TIMY", 0) != 0) dev.USBTimyTimeReceived(line);
    };
    usb.Subscribe(e);
    ASSERT_TRUE(usb.Init());

    EXPECT_EQ(usb.NumDevices(), 0);
    EXPECT_NE(usb.OpenConnection(0), 0);
    usb.AttachDevice();
    EXPECT_EQ(usb.NumDevices(), 1);
    EXPECT_FALSE(usb.DeliverLine("0  10:15:30.1234 00\r"));
    EXPECT_EQ(usb.OpenConnection(0), 0);
    EXPECT_TRUE(usb.ConnectionStateDeviceIsConnected());
    EXPECT_TRUE(usb.DeliverLine("TIMY: V1.9 0  10:15:30.1234"));
    EXPECT_TRUE(usb.DeliverLine("0  10:15:30.1234 00\r"));
    EXPECT_TRUE(usb.DeliverLine("1  10:15:40.1234 00\r"));
    // The raw chunk holds the latest line alone, not both.
    EXPECT_EQ(usb.RawChunk(), "1  10:15:40.1234 00\r");
    usb.SendCommand("NSF?");
    EXPECT_EQ(usb.Commands(), std::vector<std::string>{"NSF?"});
    usb.PullDevice();
    EXPECT_FALSE(usb.ConnectionStateDeviceIsConnected());
    // Pulling the device has already ended the connection, so closing it now reports failure, and
    // the event list still has just one "closed".
    EXPECT_NE(usb.CloseConnection(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"pnp", "open", "closed"}));

    // Two times from three delivered lines, as the status line is filtered out. The line that
    // starts with 0 shows as input 1 and the one with 1 as input 2.
    ASSERT_EQ(dev.TimesGrid.TimeSequence, 2);
    EXPECT_EQ(dev.TimesGrid.Cell(1, 1), "1 / 1");
    EXPECT_EQ(dev.TimesGrid.Cell(1, 2), "2 / 2");

    UsbTimyStandIn noDriver(false);
    EXPECT_FALSE(noDriver.Init());
}

} // namespace
