/*
 * Checks what the timing setup does with stored settings, typed fields and button clicks, using
 * fake serial ports and a fake PTB library that record what they receive. Settings live in two
 * places, the global Defaults and dev.TimingData, and Initialize turns them into entries in
 * ports.C and open ports. A port or timer type changed in ports.C takes effect through
 * ApplyPortSettings, after which the buttons send to the serial port or to the library according
 * to the type.
 */
#include "core/timing/TimingSetup.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/race/TextAndTime.h"
#include "core/timing/ComPortLists.h"
#include "core/timing/TimerTables.h"
#include "support/DeviceFakes.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

class TimingSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataPath = NativeFolder(folder.Path().string());
        DefaultDefaults(Defaults);
        // The setup looks for a port in this list, while the sets given to the fakes are the ports
        // they can open; a test that adds a port has to change both.
        ComPortsFound = {3, 4};
        dev.RawData = &raw;
        dev.PTB = &ptb;
        ports.AttachLinks(&timer, &sb, nullptr);
    }
    void TearDown() override {
        DataPath.clear();
        ComPortsFound.clear();
        DefaultDefaults(Defaults);
    }
    // Sets both copies alike, so that Initialize starts from settings that agree.
    void Stored(const TimingDataType& t) {
        Defaults.TimingData = t;
        dev.TimingData = t;
    }

    TempFolder folder;
    ScopedPrompter prompter;
    ScopedClock clock; // 20 December 2015, 10:00
    RawTimerDataType raw;
    // Must stand before ports, and ports before setup, because each is handed to the next while
    // the fixture is constructed.
    TimingDevice dev;
    TimerPorts ports{dev};
    TimingSetup setup{dev, ports};
    FakeSerialPort timer{{3, 4}};
    FakeSerialPort sb{{3, 4}};
    FakePTB ptb;
};

TEST_F(TimingSetupTest, AMissingPortIsReportedOnceAndRestoredWhenItIsBack) {
    TimingDataType t;
    DefaultTimingData(t);
    t.Port = 7;
    t.Index = TimerTagCP520;
    Stored(t);
    setup.Initialize();
    EXPECT_EQ(prompter->Texts(), Rows{"Serial Port 7\r\rSerial port for Timer not found. It will be set to 'none'."});
    EXPECT_EQ(ports.C.TimerPort, "none");
    // The lost port moves to OldPort and Port becomes 0, so a later start still knows to look for
    // 7. Once it is back, the values change places again: Port 7, OldPort 0.
    EXPECT_EQ(Defaults.TimingData.OldPort, 7);
    EXPECT_EQ(Defaults.TimingData.Port, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / SettingsFileName));
    EXPECT_FALSE(timer.IsOpen());

    // The next start, with the port present again.
    prompter->Clear();
    ComPortsFound = {3, 7};
    timer.Present.insert(7);
    // The second start has to work from what the first one left behind, with the 7 in OldPort
    // only.
    dev.TimingData = Defaults.TimingData;
    setup.Initialize();
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(ports.C.TimerPort, "7");
    EXPECT_EQ(dev.TimingData.Port, 7);
    EXPECT_EQ(dev.TimingData.OldPort, 0);
    EXPECT_TRUE(timer.IsOpen());
    EXPECT_TRUE(ports.C.Timer1On);
    EXPECT_TRUE(ports.PortsConfigured);
}

TEST_F(TimingSetupTest, StoredValuesOutsideTheirRangesAreBroughtIntoThem) {
    TimingDataType t;
    DefaultTimingData(t);
    t.Index = 40;
    t.SBIndex = -3;
    t.Delay[1][1] = 0;
    t.Delay[1][2] = 999999;
    Stored(t);
    setup.Initialize();
    EXPECT_EQ(dev.TimingData.Index, 0);
    EXPECT_EQ(dev.TimingData.SBIndex, 0);
    // A stored delay below the range becomes 2500 ms, one above it the upper limit of 59900.
    // DelayExit differs: there a typed value above the range also gives 2.50.
    EXPECT_EQ(dev.TimingData.Delay[1][1], 2500);
    EXPECT_EQ(dev.TimingData.Delay[1][2], 59900);
    EXPECT_EQ(ports.C.StartDelay, "2.50");
    EXPECT_EQ(ports.C.FinishDelay, "59.90");
}

TEST_F(TimingSetupTest, DelayEditsAcceptOneTenthToFiftyNineSeconds) {
    struct Case {
        int Which;
        const char* Typed;
        const char* Shown;
        int32_t Ms;
        // nullptr means that no message may appear.
        const char* Error;
    } cases[] = {
        {1, "59.9", "59.90", 59900, nullptr},
        {2, "0.1", "0.10", 100, nullptr},
        {1, "0.05", "2.50", 2500, "Start delay '0.05'\r\rMust be withing the range 0.1 to 59.9 seconds"},
        {2, "60", "2.50", 2500, "Finish delay '60'\r\rMust be withing the range 0.1 to 59.9 seconds"},
        {2, "", "2.50", 2500, "Finish delay ''\r\rMust be withing the range 0.1 to 59.9 seconds"},
    };
    for (const Case& c : cases) {
        prompter->Clear();
        std::string text = c.Typed;
        // DelayExit rewrites text with two decimals. The cases share one setup, so the third finds
        // the 59900 ms left by the first: a refused entry falls back to 2.50, not to the value
        // before it.
        setup.DelayExit(c.Which, text);
        EXPECT_EQ(text, c.Shown) << c.Typed;
        EXPECT_EQ(dev.TimingData.Delay[1][c.Which], c.Ms) << c.Typed;
        EXPECT_EQ(prompter->Texts(), c.Error ? Rows{c.Error} : Rows{}) << c.Typed;
    }
}

TEST_F(TimingSetupTest, TheTimersClockIsSetOnlyFromAHourAndMinuteInRange) {
    ports.C.TimerPort = "3";
    ports.C.TimerType = TimerTagCP520;
    ports.ApplyPortSettings();
    EXPECT_TRUE(setup.SendTimeClick("9", "5"));
    // The date comes from the fixture's clock, the time from the two fields, each padded to two
    // digits.
    EXPECT_EQ(timer.Written, "BDMY20.12.15 09h05\r");
    EXPECT_FALSE(setup.SendTimeClick("25", "5"));
    EXPECT_FALSE(setup.SendTimeClick("9", "60"));
    EXPECT_FALSE(setup.SendTimeClick("", "1"));
    EXPECT_EQ(prompter->Texts(),
              (Rows{"Hour '25'\r\rMust be a number from 0 to 23", "Minute '60'\r\rMust be a number from 0 to 59",
                    "Hour ''\r\rMust be a number from 0 to 23"}));
    // The same bytes as before show that none of the refused times was sent.
    EXPECT_EQ(timer.Written, "BDMY20.12.15 09h05\r");
    setup.ClearMemoryClick();
    EXPECT_EQ(timer.Written.back(), 'C');

    // From here the time and the clear command go to the library instead of the serial port, once
    // the settings are applied.
    ports.C.TimerType = TimerPTBLibrary;
    ports.ApplyPortSettings();
    EXPECT_TRUE(setup.SendTimeClick("23", "59"));
    ASSERT_EQ(ptb.DateTimes.size(), 1u);
    // The library gets year, month and day in this order, while the serial command starts with the
    // day.
    EXPECT_EQ(ptb.DateTimes[0], (PTBDateTimeType{15, 12, 20, 23, 59, 255}));
    setup.ClearMemoryClick();
    EXPECT_EQ(ptb.Clears, 1);
}

TEST_F(TimingSetupTest, TheS4BaudChangeSendsTheSameCodeEitherWay) {
    for (int type : {TimerAlgeS4, TimerAlgeS4At2400}) {
        // Emptied before the settings are applied, so bytes sent by ApplyPortSettings would show
        // up in the check as well.
        timer.Written.clear();
        ports.C.TimerPort = "3";
        ports.C.TimerType = type;
        ports.ApplyPortSettings();
        prompter->Answer(MsgAnswer::OK);
        setup.PTBOptionsButtonClick();
        EXPECT_EQ(timer.Written, "?\r");
    }
    prompter->Answer(MsgAnswer::Cancel);
    timer.Written.clear();
    setup.PTBOptionsButtonClick();
    EXPECT_EQ(timer.Written, "");
}

TEST_F(TimingSetupTest, TheOptionsButtonOpensTheOptionsWindowOfTheTimerType) {
    const std::pair<int, const char*> cases[] = {
        {TimerTagCP520, "PTBOptions"},    {TimerTagPTB605, "PTBOptions"}, {TimerPTBLibrary, "PTBOptions"},
        {TimerKeyPads, "SRT1000Options"}, {TimerTagCP540, nullptr},       {TimerAlgeComet, nullptr},
    };
    for (const auto& [type, window] : cases) {
        SCOPED_TRACE(type);
        // A new recorder for each type keeps Shown free of windows from the case before; nullptr
        // in the table stands for no window.
        RecordingSetupWindows windows;
        ScopedInstall<TimingSetupWindows> install(windows);
        dev.TimingData.Index = type;
        setup.PTBOptionsButtonClick();
        EXPECT_EQ(windows.Shown, window ? std::vector<std::string>{window} : std::vector<std::string>{});
    }
}

TEST_F(TimingSetupTest, InputMappingShowsTheChosenTimersInputs) {
    TimingDataType t;
    DefaultTimingData(t);
    t.Index = TimerAlgeComet;
    t.Mapping = ExternalTimer(TimerAlgeComet).Mapping;
    InputMappingDialog comet(t);
    EXPECT_EQ(comet.Caption, "Input Mapping for ALGE Comet");
    EXPECT_EQ(comet.InputNames,
              (Rows{"Start on DIN plug", "Finish on DIN plug", "Intermediate on DIN", "Banana Jacks"}));
    EXPECT_FALSE(comet.SecondHeadings());
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Blue";
    EXPECT_EQ(InputMappingDialog::Items(2), (Rows{"- not used -", "Left (Red) Start", "Left (Red) Finish",
                                                  "Right (Blue) Start", "Right (Blue) Finish"}));
    // The items count from 0, so 2 is Left (Red) Finish and the highest valid choice is 4.
    comet.Choose(1, 4, 2);
    comet.Choose(2, 4, 9); // past the list: its last item
    comet.OK(dev.TimingData);
    EXPECT_EQ(dev.TimingData.Mapping[1][4], 2);
    EXPECT_EQ(dev.TimingData.Mapping[2][4], 4);
    // OK is handed only dev's settings but writes the mapping to Defaults too.
    EXPECT_EQ(Defaults.TimingData.Mapping, dev.TimingData.Mapping);

    // Index still names the Comet; with these two values the dialog goes by the USB timer instead.
    t.SerialLAN = 2;
    t.USBTimerIndex = 1;
    InputMappingDialog usb(t);
    EXPECT_EQ(usb.Caption, "Input Mapping for USB ALGE TIMY");
    EXPECT_EQ(usb.MaxInputs, 8);
}

} // namespace
