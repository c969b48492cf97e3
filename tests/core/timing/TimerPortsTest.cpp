/*
 * Works the timer port screen's logic the way an operator would, with fakes in place of the serial
 * ports, the network client, the printer library, the key pads and the USB control. A test writes
 * a choice into the fields of ports.C, calls the handler for that control or for a timer tick, and
 * then reads the result from ports.C, dev.TimingData, the fakes and the prompter's recorded
 * messages. No real timer runs: time passes only as far as a test calls Timer1Timer or
 * LANUSBTimerTimer itself. SerialPortForLog and RemoteSystems outlive a test, so the fixture
 * zeroes them on both sides of it. The USB tests build on the same fixture and raise the device's
 * events by hand.
 */
#include "core/timing/TimerPorts.h"

#include "core/timing/KeyPadTimers.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/timing/TimerTables.h"
#include "core/timing/UsbTimy.h"
#include "support/DeviceFakes.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// Members are built in the order they are declared and destroyed in reverse, so the prompter and
// clock are in place before dev and ports exist and outlast them, and dev must stay ahead of
// ports, which is constructed from it.
class TimerPortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dev.RawData = &raw;
        dev.PTB = &ptb;
        dev.KeyPads = &pads;
        ports.AttachLinks(&timer, &sb, &lan);
        // Port 5 is offered here while both fake serial ports are given only 3 and 4, which makes
        // it the port that can be chosen but not found.
        ports.C.PortItems = {"none", "3", "4", "5"};
        ports.C.Showing = true;
        ports.C.Timer1On = true;
        SerialPortForLog = 0;
        RemoteSystems[1].Port = RemoteSystems[2].Port = 0;
    }
    // The refusal test ends with RemoteSystems[2].Port at 3. Left like that, port 3 would count as
    // taken for whatever runs next in the same process.
    void TearDown() override {
        SerialPortForLog = 0;
        RemoteSystems[1].Port = RemoteSystems[2].Port = 0;
    }
    // Both fields are written before the handler runs, because it takes the choice from them. It
    // may also write "none" back into TimerPort, so a test that wants the same port again has to
    // pass it again.
    void Choose(const std::string& port, int type) {
        ports.C.TimerPort = port;
        ports.C.TimerType = type;
        ports.TimerPortChange(TimerPorts::PortList::Timer);
    }

    ScopedPrompter prompter;
    ScopedClock clock;
    RawTimerDataType raw;
    TimingDevice dev;
    TimerPorts ports{dev};
    FakeSerialPort timer{{3, 4}};
    FakeSerialPort sb{{3, 4}};
    FakeNetworkClient lan;
    FakePTB ptb;
    FakeKeyPads pads;
};

// The types cover plain serial timers and the printer library, because the two open their port by
// different routes and "none" has to stop both without a message.
TEST_F(TimerPortsTest, APortSetToNoneIsNeverReportedMissing) {
    for (int type : {TimerTagCP520, TimerPTBLibrary, TimerAlgeComet}) {
        Choose("none", type);
        EXPECT_FALSE(timer.IsOpen());
        EXPECT_FALSE(dev.PTBOpen);
    }
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_TRUE(ptb.OpenedPorts.empty());
    EXPECT_TRUE(ports.PortsConfigured);
}

TEST_F(TimerPortsTest, AMissingPortIsReportedAndSetToNone) {
    Choose("5", TimerTagCP520);
    ASSERT_EQ(prompter->Texts(), Rows{"Serial Port 5 for Timer cannot be found"});
    EXPECT_EQ(prompter->Beeps, 1);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_EQ(dev.TimingData.Port, 0);
    EXPECT_FALSE(ports.C.TimerTypeEnabled);

    // Texts() is compared as a whole list, so the first message has to go before the second can be
    // checked alone.
    prompter->Clear();
    ptb.Handle = 0; // no timer-printer answers
    // Port 3 exists this time, so the failure can only come from the library's zero handle. The
    // operator gets the same wording as for a missing serial port.
    Choose("3", TimerPTBLibrary);
    EXPECT_EQ(prompter->Texts(), Rows{"Serial Port 3 for Timer cannot be found"});
    EXPECT_FALSE(dev.PTBOpen);
}

TEST_F(TimerPortsTest, APortChangeReopensTheLinkOfEveryKind) {
    Choose("3", TimerAlgeComet);
    EXPECT_TRUE(timer.IsOpen());
    EXPECT_EQ(timer.Port(), 3);
    EXPECT_EQ(timer.Line().Baud, 2400);
    Choose("4", TimerAlgeComet);
    EXPECT_EQ(timer.Port(), 4);

    Choose("4", TimerPTBLibrary); // the library takes the port over
    EXPECT_FALSE(timer.IsOpen());
    EXPECT_TRUE(dev.PTBOpen);
    Choose("3", TimerPTBLibrary); // and follows it to another one
    // Going from 4 to 3 takes one close and one open, hence two opened ports but a single close.
    // Choosing "none" further down makes the second close.
    EXPECT_EQ(ptb.OpenedPorts, (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(ptb.Closes, 1);
    EXPECT_EQ(ports.PTBPort, 3);
    EXPECT_EQ(ports.C.OptionsCaption, "PTB 605 / CP705 &Options");
    EXPECT_TRUE(ports.C.OptionsEnabled);

    Choose("none", TimerPTBLibrary);
    EXPECT_FALSE(dev.PTBOpen);
    EXPECT_EQ(ptb.Closes, 2);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimerPortsTest, ATypeChangeSetsTheTypesLineAndMapping) {
    Choose("3", TimerAlgeS3);
    EXPECT_EQ(timer.Line(), (SerialLineSettings{2400, 'N', 7, 2}));
    EXPECT_EQ(dev.TimingData.Mapping, ExternalTimer(TimerAlgeS3).Mapping);
    EXPECT_EQ((Rows{ports.C.BaudLabel, ports.C.ParityLabel, ports.C.BitsLabel, ports.C.StopBitsLabel}),
              (Rows{"2400", "N", "7", "2"}));
    // The port stays at 3 from here on, so the new line settings show that a change of type alone
    // is enough to apply them.
    Choose("3", TimerAlgeS4);
    EXPECT_EQ(timer.Line().Baud, 4800);
    EXPECT_EQ(ports.C.OptionsCaption, "Change S4 Baud Rate");
    Choose("3", 0); // "none" on a port opens it at 2400
    EXPECT_EQ(timer.Line(), (SerialLineSettings{2400, 'N', 8, 1}));
}

// Port 3 is present and would open, so each refusal comes from the other holder. The remote
// station holds it in every row, which also fixes the order of the answers: the log and the chip
// reader are each named ahead of the remote process.
TEST_F(TimerPortsTest, PortsHeldByOtherFunctionsAreRefused) {
    struct Case {
        int Log, Chip, Remote;
        const char* Text;
    } cases[] = {
        {3, 0, 3, "Sorry, that serial port is already\rassigned to the Timing Log output"},
        {0, 3, 3, "Sorry, that serial port is already\rassigned to the Chip Reader"},
        {0, 0, 3, "Sorry, that serial port is already\rassigned to the remote registration process"},
    };
    for (const Case& c : cases) {
        prompter->Clear();
        // All three holders are set in each round, zeros included, so that none is carried over
        // from the row before.
        SerialPortForLog = c.Log;
        dev.TimingData.ChipPort = c.Chip;
        RemoteSystems[2].Port = c.Remote;
        Choose("3", TimerTagCP520);
        EXPECT_EQ(prompter->Texts(), Rows{c.Text});
        EXPECT_EQ(ports.C.TimerPort, "none");
        EXPECT_FALSE(timer.IsOpen());
    }
}

TEST_F(TimerPortsTest, ALostPortIsAskedAboutUntilTheOperatorGivesItUp) {
    Choose("3", TimerTagCP520);
    // Port 3 is still among the present ports after this, so a Yes can succeed. Further down it is
    // erased as well, and the same answer then fails.
    timer.Lose();
    prompter->Answer(MsgAnswer::Yes); // plugged back in: opens again
    ports.Timer1Timer();
    EXPECT_EQ(prompter->Texts(), Rows{"Serial Port for Timer (3) could not be opened.\r\rTry again?"});
    EXPECT_TRUE(timer.IsOpen());
    ports.Timer1Timer();
    EXPECT_EQ(prompter->Messages.size(), 1u);

    timer.Lose();
    timer.Present.erase(3);
    prompter->Answer(MsgAnswer::Yes); // still missing: asked again on the next tick
    prompter->Answer(MsgAnswer::No);
    // The first tick uses up the Yes and the second the No. The other eight must stay silent, as
    // the port is "none" by then: one message from before plus these two makes three.
    for (int tick = 0; tick < 10; ++tick)
        ports.Timer1Timer();
    EXPECT_EQ(prompter->Messages.size(), 3u);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_EQ(dev.TimingData.Port, 0);
    EXPECT_EQ(raw.Lines, Rows{"Serial Port for Timer (3) lost and set to 'none'"});
    EXPECT_TRUE(ports.C.Timer1On);
}

TEST_F(TimerPortsTest, TheScoreboardPortIsWatchedUnlessItSharesTheTimers) {
    // The type comes first, so that the port opens at that type's rate, here 2400, the first of
    // the two offered.
    ports.SBTypeChange(2); // ALGE: 2400 or 9600
    EXPECT_EQ(ports.C.SBBaudItems, (Rows{"2400", "9600"}));
    ports.C.SBPort = "4";
    ports.TimerPortChange(TimerPorts::PortList::Scoreboard);
    EXPECT_TRUE(sb.IsOpen());
    EXPECT_EQ(sb.Line().Baud, 2400);
    EXPECT_TRUE(ports.C.SBTypeEnabled);
    sb.Lose();
    ports.Timer1Timer();
    // No answer was queued for this question, and the result is that of a No: the port is given up
    // after one tick.
    EXPECT_EQ(prompter->Texts(), Rows{"Serial Port for Scoreboard (4) could not be opened.\r\rTry again?"});
    EXPECT_EQ(ports.C.SBPort, "none");

    prompter->Clear();
    Choose("3", TimerTagCP520);
    ports.C.SBPort = "3";
    ports.TimerPortChange(TimerPorts::PortList::Scoreboard);
    EXPECT_FALSE(sb.IsOpen());
    EXPECT_TRUE(ports.C.SharedPortNote);
    EXPECT_TRUE(ports.C.SBTypeEnabled);
    // The scoreboard's own port object is closed here on purpose, as it shares port 3 with the
    // timer. The tick must not take that for a lost port and ask about it.
    ports.Timer1Timer();
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(TimerPortsTest, TheTickPollsOnlyLibrariesThatOpened) {
    // Setting the index directly skips the port handler, which leaves the library chosen but not
    // opened. The tick has to go by the open state and not by the type alone.
    dev.TimingData.Index = TimerPTBLibrary;
    ports.PortsConfigured = true;
    ports.Timer1Timer();
    EXPECT_EQ(ptb.CountCalls, 0);
    Choose("3", TimerPTBLibrary);
    ports.Timer1Timer();
    EXPECT_EQ(ptb.CountCalls, 1);

    dev.TimingData.Index = TimerKeyPads;
    // A waiting record shows whether the tick read the pads: it stays while KeyPadsRunning is
    // false and is gone after one tick once it is true.
    pads.Records = {{1, 1, "10:00:00.000x"}};
    ports.Timer1Timer();
    EXPECT_EQ(pads.Records.size(), 1u);
    ports.KeyPadsRunning = true;
    ports.Timer1Timer();
    EXPECT_TRUE(pads.Records.empty());
}

TEST_F(TimerPortsTest, TheKeyPadTimerCannotBeChangedWithoutARestart) {
    RecordingSetupWindows windows;
    ScopedInstall<TimingSetupWindows> install(windows);
    Choose("3", TimerKeyPads);
    EXPECT_EQ(windows.Shown, std::vector<std::string>{"SummitSRT1000"});
    EXPECT_FALSE(timer.IsOpen());
    // Only the port differs from the first choice, yet it is refused: the timer falls back to none
    // and the set-up window is not shown a second time.
    Choose("4", TimerKeyPads);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(prompter->Messages[0].Text.rfind("Because of the way the SRT1000 Timer interfaces", 0), 0u);
    EXPECT_EQ(dev.TimingData.Index, 0);
    EXPECT_EQ(dev.TimingData.Port, 0);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_EQ(windows.Shown.size(), 1u);
}

// Leading zeros are dropped and the parts read as decimal: "010" is stored as 10, not as octal 8,
// and "08" is accepted as 8. "0256" is refused, and so are empty parts, a missing part and a
// trailing period. Letters get a message of their own.
TEST_F(TimerPortsTest, OnlyFourNumbersUpTo255AreAnAddress) {
    struct Case {
        const char* Typed;
        const char* Error; // nullptr: taken
        const char* Stored = "192.168.0.7";
    } cases[] = {
        {" 192.168.0.7 ", nullptr},
        {"192.168.000.007", nullptr},
        {"192.168.001.010", nullptr, "192.168.1.10"},
        {"010.0.0.08", nullptr, "10.0.0.8"},
        {"1.2.3.0256", "1.2.3.0256\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"},
        {"...", "...\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"},
        {"1.2.3.999", "1.2.3.999\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"},
        {"1.2.3", "1.2.3\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"},
        {"1.2.3.4.", "1.2.3.4.\r\rInvalid format for IP!\r\rmust be nnn.nnn.nnn.nnn"},
        {"a.b.c.d", "a.b.c.d\r\rInvalid characters in IP!\r\rMay only contain digits and periods"},
    };
    for (const Case& c : cases) {
        prompter->Clear();
        ports.C.LANAddress = "10.0.0.1";
        prompter->Input(c.Typed);
        ports.ChangeIPButtonClick();
        if (c.Error) {
            EXPECT_EQ(prompter->Texts(), Rows{c.Error}) << c.Typed;
            EXPECT_EQ(ports.C.LANAddress, "10.0.0.1");
        } else {
            EXPECT_TRUE(prompter->Messages.empty());
            EXPECT_EQ(ports.C.LANAddress, c.Stored) << c.Typed;
            EXPECT_EQ(dev.TimingData.LANTimerIP, c.Stored) << c.Typed;
        }
    }
}

TEST_F(TimerPortsTest, TheNetworkConnectGivesUpAfterFiveAttempts) {
    ports.TimerSerialRadioClick(1);
    ports.LANTimerTypeChange(1);
    EXPECT_EQ(dev.TimingData.LANTimerPort, 7000);
    dev.TimingData.LANTimerIP = "127.0.0.1";
    ports.LANConnectButtonClick();
    EXPECT_EQ(ports.C.LANStatus, "Connecting...");
    int answered = 0;
    // Answer returns false once no attempt is waiting, which ends the loop. Each failure up to the
    // fourth must therefore have started the next attempt by itself.
    while (lan.Answer(false))
        ++answered;
    EXPECT_EQ(answered, 5);
    EXPECT_EQ(lan.Attempts.front(), "127.0.0.1:7000/10000");
    EXPECT_EQ(ports.C.LANStatus, "Not Connected");

    // A new click gets a fresh set of attempts: although the five before are used up, one failure
    // is followed by another try, and that one succeeds.
    ports.LANConnectButtonClick();
    lan.Answer(false);
    lan.Answer(true);
    EXPECT_EQ(ports.C.LANStatus, "Connected");
    EXPECT_TRUE(ports.CP540());
    RecordingSetupWindows window;
    ScopedInstall<TimingSetupWindows> install(window);
    lan.Connected = false; // the timer went away: the set-up window shows it without an operator's action
    ports.Timer1Timer();
    EXPECT_EQ(ports.C.LANStatus, "Not Connected");
    EXPECT_EQ(window.Changes, 1);
    lan.Connected = true;

    // An answer to an attempt given up since changes nothing.
    ports.LANConnectButtonClick();
    prompter->Input("10.0.0.9");
    ports.ChangeIPButtonClick();
    // The answer would be a success, but the new address has withdrawn the attempt, so nothing is
    // left to take it and the status stays as it was.
    EXPECT_FALSE(lan.Answer(true));
    EXPECT_EQ(ports.C.LANStatus, "Not Connected");
}

TEST_F(TimerPortsTest, ChoosingNetworkOrUsbReleasesTheTimerPort) {
    Choose("3", TimerTagCP520);
    // The value is stored as SerialLAN: 2 chooses USB, and 1, used in the network test, chooses
    // the LAN.
    ports.TimerSerialRadioClick(2);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_FALSE(timer.IsOpen());
    EXPECT_TRUE(ports.C.LANUSBTimerOn);
    EXPECT_EQ(dev.TimingData.SerialLAN, 2);
    ports.USBTimerTypeChange(1);
    EXPECT_EQ(dev.TimingData.Mapping, USBTimer(1).Mapping);
    EXPECT_TRUE(ports.C.MappingEnabled);
    EXPECT_TRUE(ports.C.TimyControlVisible);
}

// The links are of different kinds, so each has to be closed in its own way. The tick goes off
// with them, since it is what asks the operator about lost ports.
TEST_F(TimerPortsTest, ShutDownClosesEveryLink) {
    Choose("3", TimerPTBLibrary);
    sb.Open(4, {});
    lan.Connected = true;
    ports.CloseTimerPorts();
    EXPECT_FALSE(sb.IsOpen());
    EXPECT_FALSE(dev.PTBOpen);
    EXPECT_FALSE(lan.Connected);
    EXPECT_FALSE(ports.C.Timer1On);
}

// ---- USB ----

class FakeUsbControl : public UsbTimerControl {
public:
    bool Init() override { return true; }
    void Subscribe(UsbTimerEvents e) override { Events = std::move(e); }
    int32_t NumDevices() override { return Devices; }
    // Returns 0 for success and 1 for failure, and counts failed tries too. Connected is set
    // before the event is raised, so a handler that asks for the state sees the new one, and the
    // event arrives before this call returns.
    int32_t OpenConnection(int32_t) override {
        ++Opens;
        if (!Opens_Succeed) return 1;
        Connected = true;
        Events.OnConnectionOpen();
        return 0;
    }
    int32_t CloseConnection() override {
        Connected = false;
        Events.OnConnectionClosed();
        return 0;
    }
    bool ConnectionStateDeviceIsConnected() override { return Connected; }
    std::string ConnectionStateAsString() override { return ""; }
    std::string FlashStateAsString() override { return "ok"; }
    std::string Version() override { return "1"; }
    std::string DriverInfoAPIVersionAsString() override { return "1"; }
    std::string DriverInfoDriverVersionAsString() override { return "1"; }
    std::string DriverInfoDriverBuildNumberAsString() override { return "1"; }
    std::string DriverInfoFlagsAsString() override { return "0"; }
    bool FlashStateIsUpdated() override { return true; }
    bool FlashStateIsUndefined() override { return false; }
    void SendCommand(const std::string&) override {}
    int32_t FlashUpdate(const std::string&) override { return 0; }
    void LogSwitchOn() override {}
    void LogSwitchOff() override {}
    std::string RawChunk() override { return ""; }

    UsbTimerEvents Events;
    int Devices = 1;
    int Opens = 0;
    bool Opens_Succeed = true;
    bool Connected = false;
};

class UsbTimyTest : public TimerPortsTest {
protected:
    // FormCreate receives the control before USB is chosen, because the fake calls the subscribed
    // events as soon as a connection opens. Choosing the type opens nothing yet; the first open is
    // left to the one-second tick.
    void SetUp() override {
        TimerPortsTest::SetUp();
        ports.Usb = &usb;
        usb.FormCreate(&control);
        ports.TimerSerialRadioClick(2);
        ports.USBTimerTypeChange(1);
    }
    FakeUsbControl control;
    UsbTimy usb{dev, ports};
};

TEST_F(UsbTimyTest, ADeviceIsReopenedEverySecondWhileChosen) {
    ports.LANUSBTimerTimer();
    EXPECT_EQ(ports.C.USBStatus, "ALGE Timy Status : connected");
    control.Connected = false;
    // The fake's CloseConnection raises this same event, so the event alone cannot tell a pulled
    // cable from a close by hand. Only the first may lead to a reopen.
    control.Events.OnConnectionClosed(); // the cable was pulled
    EXPECT_EQ(ports.C.USBStatus, "ALGE Timy Status : not connected");
    ports.LANUSBTimerTimer();
    EXPECT_EQ(control.Opens, 2);

    usb.CloseClick(); // closed by hand: stays closed
    ports.LANUSBTimerTimer();
    EXPECT_EQ(control.Opens, 2);
}

TEST_F(UsbTimyTest, AFailingReopenIsBoundedAndReported) {
    control.Opens_Succeed = false;
    // The handler is called directly, even after LANUSBTimerOn has gone off. The fifteen calls
    // past the limit therefore show that it holds back by itself and reports only once.
    for (int second = 0; second < 20; ++second)
        ports.LANUSBTimerTimer();
    EXPECT_EQ(control.Opens, UsbReopenAttempts);
    EXPECT_FALSE(ports.C.LANUSBTimerOn);
    EXPECT_EQ(raw.Lines, Rows{"ALGE Timy could not be opened after 5 attempts; open it with Timy Control"});
}

TEST_F(UsbTimyTest, APulledTimerLeavesTheDeviceList) {
    EXPECT_EQ(usb.DeviceItems, Rows{"Timy1"});
    // The count has to drop before the event is raised, so that a handler asking for the number of
    // devices finds none.
    control.Devices = 0;
    control.Events.OnPnPRemove();
    EXPECT_TRUE(usb.DeviceItems.empty());
    EXPECT_FALSE(usb.OpenEnabled);
    ports.LANUSBTimerTimer();
    EXPECT_EQ(control.Opens, 0);
}

TEST_F(UsbTimyTest, TimerLinesAreDecodedAndTheMemosKeepThirtyLines) {
    ports.LANUSBTimerTimer();
    // Forty lines are more than the memo holds, so the time line arrives at a full memo and must
    // push out an old line, not be lost itself. The status lines must add no rows to the grid.
    for (int i = 0; i < 40; ++i)
        control.Events.OnUSBInput("TIMY status " + std::to_string(i));
    control.Events.OnUSBInput("1  10:15:31.1234 00\r");
    EXPECT_EQ(usb.USBInput.size(), UsbMemoLines);
    EXPECT_EQ(usb.USBInput.back(), "1  10:15:31.1234 00\r");
    EXPECT_EQ(dev.TimesGrid.RowCount(), 2);
    EXPECT_EQ(dev.TimesGrid.Cell(1, 1), "2 / 2");
}

} // namespace

namespace {

TEST_F(TimerPortsTest, TheKeyPadLibraryStartsInItsStepsAndItsClockIsSetInRange) {
    KeyPadLibrary* library = &pads;
    KeyPadTimers keyPads(ports, library);
    dev.TimingData.Port = 4;
    keyPads.NumberOfDevices = 3;
    // With this set, a "reset" call is expected after "start", the last of the five calls the
    // initialization makes on the library.
    keyPads.ResetTimers = true;
    std::vector<std::string> steps;
    keyPads.InitializeClick([&](const std::string& caption) { steps.push_back(caption); });
    EXPECT_EQ(steps, (Rows{"Step 1", "Step 2", "Step 3", "Step 4", "Step 5"}));
    EXPECT_EQ(keyPads.InitializeCaption, "Running");
    EXPECT_TRUE(keyPads.OKEnabled);
    EXPECT_FALSE(keyPads.NoTimerEnabled);
    EXPECT_TRUE(ports.KeyPadsRunning);

    // Hours and minutes are judged by value, not by length: "000000023" is 23 and " 007 " is 7,
    // sent as 23:07:00. The two refused entries leave a message but no synch call in the list
    // below.
    EXPECT_TRUE(keyPads.SendClick("9", "5"));
    EXPECT_TRUE(keyPads.SendClick("000000023", " 007 "));
    EXPECT_FALSE(keyPads.SendClick("24", "0"));
    EXPECT_FALSE(keyPads.SendClick("9", "x"));
    keyPads.SyncToComputerClick();
    EXPECT_EQ(pads.Calls, (Rows{"initialize", "timers 3", "port 4", "start", "reset", "synch 1 09:05:00",
                                "synch 1 23:07:00", "synch 0 "}));
    EXPECT_EQ(prompter->Texts(),
              (Rows{"Hour '24'\r\rMust be a number from 0 to 23", "Minute 'x'\r\rMust be a number from 0 to 59"}));

    prompter->Clear();
    keyPads.NoTimerClick();
    EXPECT_EQ(dev.TimingData.Index, 0);
    EXPECT_EQ(dev.TimingData.Port, 0);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_EQ(prompter->Messages.size(), 1u);
}

TEST_F(TimerPortsTest, AScoreboardTypeShowsItsOwnButtonsAndNoneStopsTheBoardsOfTheTypeBefore) {
    struct Case {
        int type;
        bool tag980, dak, microtab;
    } cases[] = {{18, true, false, false},
                 {17, false, true, false},
                 {19, false, false, true},
                 {20, false, false, true},
                 {2, false, false, false}};
    // The rows run on one object without a reset, so a button left visible by the type before
    // fails the next row. The last type has none of these buttons and must clear them all.
    for (const Case& c : cases) {
        ports.SBTypeChange(c.type);
        EXPECT_EQ(ports.C.TAG980ButtonVisible, c.tag980) << c.type;
        EXPECT_EQ(ports.C.DAK7000ButtonVisible, c.dak) << c.type;
        EXPECT_EQ(ports.C.MicrotabVisible, c.microtab) << c.type;
        EXPECT_EQ(dev.TimingData.SBIndex, c.type);
    }
    ports.SBTypeChange(0);
    EXPECT_EQ(dev.TimingData.SBIndex, 0);
    EXPECT_FALSE(ports.C.SBBaudEnabled);
}

} // namespace
