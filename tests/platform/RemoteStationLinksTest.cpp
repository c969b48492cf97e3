// Remote stations on real links: TCP clients on a loopback port and a serial station on a pseudo-terminal
// pair at the stations' line settings, talking to the station hub over the program's own link classes.
#include "support/RaceFixture.h"
#include "support/RemoteStationFakes.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TcpStation.h"

#include "core/exchange/RemoteStationHub.h"
#include "platform/RemoteStationListener.h"
#include "platform/SerialByteLink.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The body has to end in its own carriage return, because the closing line is appended straight
// after it; without that the closing tag would share a line with the last field.
std::string FromRemote(const std::string& body) {
    return "<FromRemote>\r" + body + "</FromRemote>\r";
}

std::string CheckBib(const std::string& bib) {
    return FromRemote("<CheckBibExists>" + bib + "</CheckBibExists>\r");
}

std::string AddCompMessage(const std::string& bib, const std::string& last) {
    return FromRemote("<EditComp>\r<B>" + bib + "</B>\r<L>" + last + "</L>\r<X>F</X>\r</EditComp>\r");
}

// The members are built as host, hub, listener and destroyed in reverse, so the hub is still alive
// while the listener that calls into it goes away. Keep that order when adding members.
class RemoteStationLinksTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        RemoteAccessSettings access;
        access.AllowedAddresses = {"127.0.0.1"};
        hub.SetAccess(access);
        listener.SetCallbacks(
            [this](const std::string& address, ByteLink& link) { return hub.ConnectionOpened(address, link); },
            [this](int id) { hub.ConnectionClosed(id); }, [](const std::string&) {});
        // Port 0 lets the system pick a free port, so test runs side by side do not collide; the
        // port really taken is read back for the clients.
        ASSERT_TRUE(listener.Listen("127.0.0.1", 0));
        port = listener.Port();
    }
    // This runs after the test body has returned. A callback may hold references to the body's
    // locals, as the refusal list in one test does, so the callbacks are dropped before the
    // listener is destroyed.
    void TearDown() override { listener.SetCallbacks({}, {}, {}); }

    FakeRemoteHost host{Race};
    RemoteStationHub hub{host};
    RemoteStationListener listener;
    int port = 0;
};

TEST_F(RemoteStationLinksTest, TenStationsAtOnceEachGetTheirOwnAnswers) {
    std::vector<std::unique_ptr<TcpStation>> stations;
    for (int s = 0; s < 10; ++s) {
        stations.push_back(std::make_unique<TcpStation>(port));
        ASSERT_TRUE(stations.back()->Connected());
    }
    for (int k = 0; k < 20; ++k)
        for (int s = 0; s < 10; ++s) {
            // Bibs carry the station's number before the dash, for example 3-17 for the eighteenth
            // bib of station 3, so an answer that strays to another station can be told by its
            // prefix.
            const std::string bib = std::to_string(s) + "-" + std::to_string(k);
            // The edit goes first, so the check that follows finds the bib and is answered as a
            // duplicate. Nothing waits for an answer between rounds, which keeps the messages of
            // ten stations interleaved.
            stations[static_cast<std::size_t>(s)]->Send(AddCompMessage(bib, "Station" + std::to_string(s)) +
                                                        CheckBib(bib));
        }
    for (int s = 0; s < 10; ++s) {
        TcpStation& st = *stations[static_cast<std::size_t>(s)];
        ASSERT_TRUE(st.WaitFor("<DuplicateBib>", 20)) << s;
        // A station hears of its own bibs only, and gets the race's status with every message.
        EXPECT_EQ(Occurrences(st.Received, "<DuplicateBib>" + std::to_string(s) + "-"), 20u);
        EXPECT_EQ(Occurrences(st.Received, "<DuplicateBib>"), 20u);
        // Each of the 20 rounds sends two messages, the edit and the check, hence 40 statuses but
        // only 20 duplicate answers.
        EXPECT_EQ(Occurrences(st.Received, "<Date>12/20/15</Date>"), 40u);
    }
    EXPECT_EQ(Race.NumComps, 200);
    EXPECT_EQ(hub.OpenConnections(), 10);
    EXPECT_EQ(hub.LANCount(), 1);
}

TEST_F(RemoteStationLinksTest, AMessageCutAtAnyByteArrivesWhole) {
    TcpStation st(port);
    ASSERT_TRUE(st.Connected());
    const std::string message = CheckBib("55");
    // The message is 63 bytes long, so the cuts run from 1 to 62. Each pass adds one answer, which
    // is why the cut itself serves as the total to wait for.
    for (std::size_t cut = 1; cut < message.size(); ++cut) {
        st.Send(message.substr(0, cut));
        // The short wait turns the event loop between the two pieces; sent back to back they could
        // arrive as one and the cut would go untested.
        QTest::qWait(1);
        st.Send(message.substr(cut));
        ASSERT_TRUE(st.WaitFor("<FindBibNotFound>55</FindBibNotFound>", cut)) << cut;
    }
    // And one byte at a time.
    for (char c : message) {
        st.Send(std::string(1, c));
        QTest::qWait(1);
    }
    EXPECT_TRUE(st.WaitFor("<FindBibNotFound>55</FindBibNotFound>", message.size()));
    // The 62 cut messages and the one sent byte by byte make 63 answers. The search text includes
    // the bib so that closing tags are not counted too.
    EXPECT_EQ(Occurrences(st.Received, "FindBibNotFound>55"), message.size());
}

struct HostileInput {
    const char* Name;
    // A std::string rather than a C string, because the binary case holds zero bytes; it is built
    // with its length of 10 so that they are kept.
    std::string Bytes;
};

TEST_F(RemoteStationLinksTest, HostileInputNeitherChangesTheRaceNorStopsTheStation) {
    AddComp("1");
    const RaceType before = Race;
    const HostileInput cases[] = {
        {"over-long without an end", "<FromRemote>\r<L>" + std::string(200000, 'x') + "\r"},
        {"binary", std::string("\0\x01\xff\xfe<\r>\r\n\0", 10)},
        {"tags without names", "<FromRemote>\r<>\r</>\r<<<>>>\r</FromRemote>\r"},
        {"an edit without a bib", FromRemote("<EditComp>\r<L>Nobody</L>\r</EditComp>\r")},
        {"an edit of a forerunner bib", FromRemote("<EditComp>\r<B>F1</B>\r<L>X</L>\r</EditComp>\r")},
        {"an unended block", FromRemote("<EditComp>\r<X>M</X>\r")},
        {"a delete of a missing bib", FromRemote("<DeleteBib>999</DeleteBib>\r")},
        {"closing lines only", "</FromRemote>\r</FromRemote>\r\r\r"},
    };
    TcpStation st(port);
    ASSERT_TRUE(st.Connected());
    int answered = 0;
    for (const HostileInput& c : cases) {
        st.Send(c.Bytes);
        // The station is still heard after each.
        st.Send("</L>\r</FromRemote>\r" + CheckBib("1"));
        ASSERT_TRUE(st.WaitFor("<DuplicateBib>1</DuplicateBib>", static_cast<std::size_t>(++answered))) << c.Name;
        EXPECT_TRUE(Race == before) << c.Name;
    }
    EXPECT_EQ(hub.OpenConnections(), 1);
}

TEST_F(RemoteStationLinksTest, AStationThatIsNotAllowedIsClosedUnread) {
    std::vector<std::string> refused;
    listener.SetCallbacks(
        [this](const std::string& address, ByteLink& link) { return hub.ConnectionOpened(address, link); },
        [this](int id) { hub.ConnectionClosed(id); }, [&](const std::string& a) { refused.push_back(a); });
    // Default settings replace the ones from SetUp that admitted the loopback address. The client
    // still connects at the TCP level, and is closed only once the hub has been asked.
    hub.SetAccess(RemoteAccessSettings{});
    TcpStation st(port);
    ASSERT_TRUE(st.Connected());
    st.Send(AddCompMessage("66", "Intruder") + FromRemote("<RequestCompList>\r"));
    EXPECT_TRUE(st.Closed());
    EXPECT_TRUE(st.Received.empty());
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(refused, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(hub.RefusedLog(), std::vector<std::string>{"127.0.0.1"});
}

TEST_F(RemoteStationLinksTest, AStationThatWentAwayIsNeverWrittenTo) {
    auto st = std::make_unique<TcpStation>(port);
    ASSERT_TRUE(st->Connected());
    st->Send(CheckBib("1"));
    ASSERT_TRUE(st->WaitFor("FindBibNotFound"));
    EXPECT_TRUE(hub.Reachable(3));
    st.reset();
    // The hub learns of the closed socket through the listener's callback, which needs the event
    // loop, so the count is awaited rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.OpenConnections() == 0; }, 5000));
    EXPECT_FALSE(hub.Reachable(3));
    EXPECT_FALSE(hub.AnyReachable());
    EXPECT_EQ(hub.SendTypedMessageToAll("anyone?"), 0);
}

TEST_F(RemoteStationLinksTest, APortThatIsTakenIsRefusedAndHeldByNobody) {
    RemoteStationListener second;
    EXPECT_FALSE(second.Listen("127.0.0.1", port));
    EXPECT_FALSE(second.IsListening());
    // Once the first listener gives the port up, the second object can take it, although its
    // earlier attempt failed.
    listener.Close();
    EXPECT_TRUE(second.Listen("127.0.0.1", port));
}

TEST_F(RemoteStationLinksTest, TheStationSimulatorRegistersARacerAndPrintsTheAnswers) {
    QProcess simulator;
    simulator.start(QStringLiteral(VELMORA_STATION_SIMULATOR),
                    {"--host", "127.0.0.1", "--port", QString::number(port), "--wait", "300"});
    ASSERT_TRUE(simulator.waitForStarted(5000));
    simulator.write("# a racer at the ticket window\n"
                    "EditComp|B=101|F=Ann|L=Smith|X=F|/EditComp\n"
                    "CheckBibExists=101\n");
    simulator.closeWriteChannel();
    // The listener answers from this process, so the wait has to keep the event loop turning; a
    // blocking wait for the simulator's end would leave its messages unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulator.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();
    const std::string out = simulator.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find("<DuplicateBib>101</DuplicateBib>\n</ToRemote>\n"), std::string::npos) << out;
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].FirstName.str(), "Ann");
    EXPECT_EQ(Race.Comps[1].Sex, 'F');
}

// ---- A serial station ----

TEST(RemoteSerialStation, AnswersAndTheWholeListComeThroughAPseudoTerminal) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());
    NewRace(Race);
    for (int i = 1; i <= 300; ++i) {
        CompType& c = Race.Comps[++Race.NumComps];
        c.Bib = std::to_string(i);
        c.LastName = "Racer" + std::to_string(i);
    }
    FakeRemoteHost host{Race};
    SerialByteLink line;
    ASSERT_TRUE(line.Open(pair.B(), SerialLineSettings{9600, 'N', 8, 1})) << line.ErrorText().toStdString();
    RemoteStationHub hub(host);
    hub.AttachSerial(1, &line);

    // Split over two writes, ended by a line feed.
    ASSERT_TRUE(pair.WriteA("<FromRemote>\r<CheckBib"));
    // The pause lets the first half of the split tag be read before the rest is written.
    QTest::qWait(20);
    ASSERT_TRUE(pair.WriteA("Exists>7</CheckBibExists>\r<RequestCompList>\r</FromRemote>\r\n"));
    std::string got;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            got += pair.ReadA(1, 10);
            return got.find("<B>300</B>") != std::string::npos && got.ends_with("</ToRemote>\r\n");
        },
        20000));
    EXPECT_EQ(got.substr(0, 56), "<ToRemote>\r<DuplicateBib>7</DuplicateBib>\r</ToRemote>\r\n<");
    EXPECT_EQ(Occurrences(got, "<C>\r"), 300u);
    // One block answers the check and the other 30 carry the 300 racers, ten to a block on
    // average.
    EXPECT_EQ(Occurrences(got, "</ToRemote>\r\n"), 31u);

    // The status goes once the line is empty.
    hub.StatusTick();
    EXPECT_EQ(pair.ReadA(80), "<ToRemote>\r<Date>12/20/15</Date>\r<Name>Sunday Race</Name>\r<Price>$15.00</Price>\r"
                              "</ToRemote>\r\n");
    hub.AttachSerial(1, nullptr);
}

} // namespace
