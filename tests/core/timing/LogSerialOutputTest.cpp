// Choosing the serial port the timing log is copied out of: one function per port, judged by the ports the
// device layer works with now, and a port that does not open is given up.
#include "core/timing/LogSerialOutput.h"

#include "core/files/Defaults.h"
#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/timing/DeviceLayer.h"
#include "support/DeviceFakes.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string Taken = "Sorry, that serial port is already\rassigned to another function";

class LogSerialOutputTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SerialPortForLog = 0;
        RemoteSystems[1].Port = RemoteSystems[2].Port = 0;
        DeviceLayer.TimingData = TimingDataType{};
        Defaults.TimingData = TimingDataType{};
    }

    ScopedPrompter prompter;
    FakeSerialPort link{{2, 3, 6}};
};

struct HolderCase {
    const char* Name;
    std::function<void()> Hold; // gives port 3 to another function
};

class LogPortHolderTest : public LogSerialOutputTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(LogPortHolderTest, APortAnotherFunctionHoldsIsRefusedAndNothingOpens) {
    GetParam().Hold();
    ASSERT_EQ(ChooseLogPort("2", link), LogPortOutcome::Opened);
    EXPECT_EQ(ChooseLogPort("3", link), LogPortOutcome::Taken);
    EXPECT_EQ(SerialPortForLog, 0);
    EXPECT_FALSE(link.IsOpen()); // the earlier port was closed first
    EXPECT_EQ(link.Opens, 1);
    ASSERT_EQ(prompter->Texts(), std::vector<std::string>{Taken});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
    EXPECT_EQ(LogPortText(), "none");
}

INSTANTIATE_TEST_SUITE_P(Holders, LogPortHolderTest,
                         ::testing::Values(HolderCase{"Remote1", [] { RemoteSystems[1].Port = 3; }},
                                           HolderCase{"Remote2", [] { RemoteSystems[2].Port = 3; }},
                                           HolderCase{"ChipReader", [] { DeviceLayer.TimingData.ChipPort = 3; }},
                                           HolderCase{"TimerSetUpSinceStart", [] { DeviceLayer.TimingData.Port = 3; }},
                                           HolderCase{"ScoreboardSetUpSinceStart",
                                                      [] { DeviceLayer.TimingData.SBPort = 3; }}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(LogSerialOutputTest, APortTheTimerGaveUpSinceTheSettingsWereReadIsFree) {
    // The settings named port 3 for the timer and 6 for the scoreboard; the device layer holds neither now.
    Defaults.TimingData.Port = 3;
    Defaults.TimingData.SBPort = 6;
    EXPECT_EQ(ChooseLogPort("3", link), LogPortOutcome::Opened);
    EXPECT_EQ(ChooseLogPort("6", link), LogPortOutcome::Opened);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(LogSerialOutputTest, APortOpensAt9600N81AndNoneClosesItWithoutAWord) {
    EXPECT_EQ(ChooseLogPort("6", link), LogPortOutcome::Opened);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Port(), 6);
    EXPECT_EQ(link.Line(), (SerialLineSettings{9600, 'N', 8, 1}));
    EXPECT_EQ(SerialPortForLog, 6);
    EXPECT_EQ(LogPortText(), "6");

    EXPECT_EQ(ChooseLogPort("none", link), LogPortOutcome::Closed);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(SerialPortForLog, 0);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(LogSerialOutputTest, APortThatDoesNotOpenIsReportedAndGivenUpForTheOtherFunctions) {
    EXPECT_EQ(ChooseLogPort("7", link), LogPortOutcome::Missing);
    ASSERT_EQ(prompter->Texts(), std::vector<std::string>{"Serial Port 7 cannot be found"});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(SerialPortForLog, 0);
    EXPECT_EQ(LogPortText(), "none");
    // A remote station may have it now, and once the device is there the log may have it again.
    EXPECT_FALSE(RemotePortTaken(1, 7));
    link.Present.insert(7);
    EXPECT_EQ(ChooseLogPort("7", link), LogPortOutcome::Opened);
    EXPECT_EQ(SerialPortForLog, 7);
}

} // namespace
