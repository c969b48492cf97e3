// The links of the port handling on real parts: a timer simulated on a pseudo-terminal reached through the
// registry's port map, the socat process ended and started again while the port is open, and a loopback TCP
// server standing in for the network timer's printer port.
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/seams/SerialPortMap.h"
#include "core/timing/TimerPorts.h"
#include "core/timing/TimerTables.h"
#include "platform/RegistryPortMap.h"
#include "platform/SerialByteLink.h"
#include "platform/TcpTimerClient.h"
#include "support/MemoryRegistry.h"
#include "support/ScriptedPrompter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// Impulses 10 s apart on raw inputs 1 and 2 (start and finish of one course).
std::string Script(int first, int count) {
    // Even indexes are starts and odd ones finishes. Script(0, 2) gives 10:15:10.123 on input 1
    // and 10:15:20.123 on input 2, and Script(2, 2) carries on at 10:15:30.123. The seconds are
    // not carried into minutes, so indexes run from 0 to 4.
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += std::to_string(i % 2 == 0 ? 1 : 2) + " 10:15:" + std::to_string(10 + 10 * i) + ".123\n";
    return text;
}

// The time of day of impulse i in thousandths since midnight, matching Script: i = 0 is 36910 s
// and 123 thousandths, so 36910123.
int32_t Tod(int i) {
    return ((10 * 60 + 15) * 60 + 10 + 10 * i) * 1000 + 123;
}

class TimerLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pair.Ready());
        // The program knows the port by its number 3; this entry leads it to end B of the pair,
        // while the simulator plays on end A.
        registry->Values["Ports/COM3"] = pair.B().toStdString();
        dev.RawData = &raw;
        dev.Showing = TimingScreen::SingleCourseScreen;
        ports.AttachLinks(&timer, &sb, &lan);
        ports.C.PortItems = {"none", "3"};
        ports.C.Showing = true;
        ports.C.Timer1On = true;
        ports.C.TimerPort = "3";
        ports.C.TimerType = TimerTagCP520;
        // Comes last because it acts on the port, timer type and links set above; the tests expect
        // the port to be open from here on.
        ports.TimerPortChange(TimerPorts::PortList::Timer);
    }
    // Records the simulator's error and returns the outcome, so the caller's ASSERT_TRUE can end
    // the test. ASSERT macros cannot be used here, as they need a function returning void.
    bool Simulate(const std::string& script) {
        QString errors;
        bool ok = RunTimerSimulator(TimerTagCP520, pair.A(), "# CP 520\n" + script, errors);
        if (!ok) ADD_FAILURE() << errors.toStdString();
        return ok;
    }
    // Takes impulses until none is left, keeping channel and time in the order of the queue.
    std::vector<std::pair<int32_t, int32_t>> Drain() {
        std::vector<std::pair<int32_t, int32_t>> got;
        int32_t seq = 0, channel, ttime, stime;
        std::string bib;
        while (dev.TimeAvailable(1, seq, channel, ttime, stime, bib))
            got.emplace_back(channel, ttime);
        return got;
    }

    SocatPtyPair pair;
    ScopedRegistry registry;
    // Members are built in the order written, so the registry exists before the map that reads it,
    // and the map before it is installed.
    RegistryPortMap map{*registry};
    ScopedInstall<SerialPortMap> installMap{map};
    ScopedPrompter prompter;
    RawTimerDataType raw;
    TimingDevice dev;
    TimerPorts ports{dev};
    SerialByteLink timer, sb;
    TcpTimerClient lan;
};

TEST_F(TimerLinks, TheTimerPortIsTheDeviceThePortMapNames) {
    ASSERT_TRUE(timer.IsOpen()) << prompter->Texts().front();
    EXPECT_EQ(timer.Port(), 3);
    EXPECT_TRUE(prompter->Messages.empty());
    ASSERT_TRUE(pair.HoldA());
    ASSERT_TRUE(Simulate(Script(0, 4)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dev.Queue.Pending() >= 4; }, 5000));
    EXPECT_EQ(Drain(), (std::vector<std::pair<int32_t, int32_t>>{{1, Tod(0)}, {2, Tod(1)}, {1, Tod(2)}, {2, Tod(3)}}));

    // A second user of the same device is refused: the port locks it.
    SerialByteLink other;
    EXPECT_FALSE(other.Open(3, LineSettings(ExternalTimer(TimerTagCP520))));
}

TEST_F(TimerLinks, ALostPortIsReportedReopenedWhenAskedAndLosesNoImpulse) {
    ASSERT_TRUE(timer.IsOpen());
    ASSERT_TRUE(Simulate(Script(0, 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dev.Queue.Pending() >= 2; }, 5000));

    pair.Stop(); // the adapter is pulled while the port is open
    // Nobody tells the link about the loss; it has to notice it while the event loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.IsOpen(); }, 5000));
    prompter->Answer(MsgAnswer::Yes); // still unplugged: the open fails, the question comes back
    // The tick is called directly, so the test decides when the question is asked.
    ports.Timer1Timer();
    EXPECT_EQ(prompter->Texts(), Rows{"Serial Port for Timer (3) could not be opened.\r\rTry again?"});
    EXPECT_FALSE(timer.IsOpen());

    ASSERT_TRUE(pair.Start()); // plugged in again
    prompter->Answer(MsgAnswer::Yes);
    ports.Timer1Timer();
    EXPECT_EQ(prompter->Messages.size(), 2u);
    ASSERT_TRUE(timer.IsOpen());
    // With the port open again a further tick asks nothing, and the count stays at two.
    ports.Timer1Timer();
    EXPECT_EQ(prompter->Messages.size(), 2u);

    ASSERT_TRUE(Simulate(Script(2, 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dev.Queue.Pending() >= 4; }, 5000));
    QTest::qWait(100); // nothing more arrives
    // The first two impulses were queued before the loss and not yet taken, so all four must come
    // out in order.
    EXPECT_EQ(Drain(), (std::vector<std::pair<int32_t, int32_t>>{{1, Tod(0)}, {2, Tod(1)}, {1, Tod(2)}, {2, Tod(3)}}));
}

TEST_F(TimerLinks, AnOperatorWhoGivesALostPortUpIsNotAskedAgain) {
    pair.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.IsOpen(); }, 5000));
    prompter->Answer(MsgAnswer::No);
    // One answer is enough for five ticks: the first sets the port to none, which leaves the
    // others nothing to ask about.
    for (int tick = 0; tick < 5; ++tick)
        ports.Timer1Timer();
    EXPECT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(ports.C.TimerPort, "none");
    EXPECT_EQ(raw.Lines, Rows{"Serial Port for Timer (3) lost and set to 'none'"});
}

// A loopback server in the network timer's place, keeping every byte it receives.
class PrinterPort {
public:
    PrinterPort() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so all are taken.
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { Received += s->readAll().toStdString(); });
        });
        // Port 0 lets the system choose a free port, which Port reads back.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    int Port() const { return server_.serverPort(); }
    void Close() { server_.close(); }
    // Declared before the server, so it outlives the sockets, which are the server's children and
    // append to it.
    std::string Received;

private:
    QTcpServer server_;
};

TEST_F(TimerLinks, TheNetworkTimersPrinterGetsItsLines) {
    PrinterPort printer;
    ports.TimerSerialRadioClick(1);
    ports.LANTimerTypeChange(1);
    // Choosing the network timer must release the serial port.
    EXPECT_FALSE(timer.IsOpen());
    dev.TimingData.LANTimerIP = "127.0.0.1";
    dev.TimingData.LANTimerPort = printer.Port();
    ports.LANConnectButtonClick();
    EXPECT_EQ(ports.C.LANStatus, "Connecting...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ports.C.LANStatus == "Connected"; }, 5000));
    ASSERT_TRUE(ports.CP540());
    dev.SendToPrinter("12 Smith 1:05.43");
    dev.SendToPrinter("");
    // A network frame ends right after the tab, and an empty line is still sent as a frame.
    const std::string expected = "#PL 12 Smith 1:05.43\t\r\n#PL \t\r\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return printer.Received.size() >= expected.size(); }, 5000));
    EXPECT_EQ(printer.Received, expected);
}

TEST_F(TimerLinks, ANetworkTimerThatDoesNotAnswerEndsNotConnected) {
    int closedPort = 0;
    {
        PrinterPort gone;
        // The number has to be read before closing, since a closed server reports port 0.
        // Afterwards nobody listens there.
        closedPort = gone.Port();
        gone.Close();
    }
    ports.TimerSerialRadioClick(1);
    ports.LANTimerTypeChange(1);
    dev.TimingData.LANTimerIP = "127.0.0.1";
    dev.TimingData.LANTimerPort = closedPort;
    ports.LANConnectButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ports.C.LANStatus == "Not Connected"; }, 5000));
    EXPECT_NO_THROW(dev.SendToPrinter("x")); // a client that is not connected sends nothing
}

} // namespace
