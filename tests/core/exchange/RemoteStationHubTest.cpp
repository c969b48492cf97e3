/*
 * Follows text between the links and the protocol. Incoming bytes collect in a receive buffer per
 * line or connection until a message is whole, the hub has it processed, and answers wait in an
 * outbox that writes no more than the link has room for. The first tests take the buffer and the
 * outbox alone, the later ones run the hub over fake links whose capacity, state and traffic the
 * test controls. Serial lines are attached by station number; network connections must come from
 * an allowed address and are known by the id returned when they open.
 */
#include "core/exchange/RemoteStationHub.h"
#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/RemoteStationFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These three belong together with the fixture, which enters bib 7 and no bib 8. The answers are
// what the hub must write for a check of each.
const std::string CheckBib7 = "<FromRemote>\r<CheckBibExists>7</CheckBibExists>\r</FromRemote>\r";
const std::string Found7 = "<ToRemote>\r<DuplicateBib>7</DuplicateBib>\r</ToRemote>\r\n";
const std::string Missing8 = "<ToRemote>\r<FindBibNotFound>8</FindBibNotFound>\r</ToRemote>\r\n";

// ---- Framing ----

struct FramingCase {
    // LineFeedEnds is true for a serial line, where a line feed also ends a message, and false for
    // the network, where it is ordinary text. Messages lists what must come out, in order.
    const char* Name;
    std::string Bytes;
    bool LineFeedEnds;
    std::vector<std::string> Messages;
};

TEST(RemoteReceiveBuffer, TakesAMessageWhenItsClosingLineArrives) {
    const std::string a = "<FromRemote>\r<B>1</B>\r</FromRemote>\r";
    const std::string b = "<FromRemote>\r<B>2</B>\r</FromRemote>\r";
    // A message is whole once the carriage return after its closing tag has arrived, and the tag
    // must stand on a line of its own, so one inside a value ends nothing. On a serial line a line
    // feed ends whatever has come so far and is not part of it; if nothing is waiting, it produces
    // no message.
    const FramingCase cases[] = {
        {"one", a, false, {a}},
        {"two in one read", a + b, false, {a, b}},
        {"unended", "<FromRemote>\r<B>1</B>\r", false, {}},
        {"closing tag without its CR yet", "<FromRemote>\r</FromRemote>", false, {}},
        {"closing tag inside a value", "<FromRemote>\r<M></FromRemote></M>\r", false, {}},
        {"blanks and LF around the closing line",
         "<FromRemote>\r \n</FromRemote> \r",
         false,
         {"<FromRemote>\r \n</FromRemote> \r"}},
        {"line feed is text on the network", "<FromRemote>\r\n<B>1</B>\r\n", false, {}},
        {"line feed ends a serial message", "<FromRemote>\r<B>1</B>\r\n<B>2</B>", true, {"<FromRemote>\r<B>1</B>\r"}},
        {"serial closing line then its line feed", a + "\n" + b + "\n", true, {a, b}},
        {"lone line feeds", "\n\n\n", true, {}},
    };
    for (const FramingCase& c : cases) {
        RemoteReceiveBuffer whole(c.LineFeedEnds);
        EXPECT_EQ(whole.Feed(c.Bytes), c.Messages) << c.Name;
        // The same bytes cut at every boundary, one byte at a time.
        RemoteReceiveBuffer bytewise(c.LineFeedEnds);
        std::vector<std::string> got;
        for (char ch : c.Bytes)
            for (std::string& m : bytewise.Feed(std::string(1, ch)))
                got.push_back(std::move(m));
        EXPECT_EQ(got, c.Messages) << c.Name;
    }
}

TEST(RemoteReceiveBuffer, EverySplitOfTwoMessagesGivesBothWhole) {
    const std::string a = "<FromRemote>\r<EditComp>\r<B>1</B>\r</EditComp>\r</FromRemote>\r";
    const std::string b = "<FromRemote>\r<CheckBibExists>1</CheckBibExists>\r</FromRemote>\r";
    const std::string all = a + b;
    // Both ends are included, so one of the two reads is empty at the first and at the last cut.
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        RemoteReceiveBuffer buffer;
        std::vector<std::string> got = buffer.Feed(all.substr(0, cut));
        for (std::string& m : buffer.Feed(all.substr(cut)))
            got.push_back(std::move(m));
        EXPECT_EQ(got, (std::vector<std::string>{a, b})) << cut;
        // Nothing may stay behind, or it would become the start of the next message.
        EXPECT_EQ(buffer.Pending(), 0u);
    }
}

TEST(RemoteReceiveBuffer, OverLongTextIsDroppedAndTheNextMessageStillArrives) {
    RemoteReceiveBuffer buffer;
    // Goes past the capacity even without the tags in front of it. Without a limit, a station that
    // sends no closing line would make the buffer grow for as long as it sends.
    const std::string flood(RemoteReceiveBuffer::Capacity + 10, 'x');
    EXPECT_TRUE(buffer.Feed("<FromRemote>\r<L>" + flood).empty());
    EXPECT_LE(buffer.Pending(), RemoteReceiveBuffer::Capacity);
    // The rest of the flood ends without its opening line, which the protocol skips.
    const auto got = buffer.Feed("</L>\r</FromRemote>\r" + CheckBib7);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], CheckBib7);
}

// ---- Pacing ----

TEST(RemoteOutbox, WritesNoMoreThanTheLinkTakes) {
    // Of 250 + 4 = 254 characters the link takes 100, so 154 wait. Each round then frees 30 and
    // refills them, which needs six rounds for the rest.
    PacedLink link(100);
    RemoteOutbox out;
    const std::string big(250, 'a');
    ASSERT_TRUE(out.Add(big));
    ASSERT_TRUE(out.Add("tail"));
    out.Pump(link);
    EXPECT_EQ(link.Buffered.size(), 100u);
    EXPECT_EQ(out.Waiting(), 154u);
    while (!out.Empty()) {
        link.Drain(30);
        out.Pump(link);
    }
    link.Drain();
    EXPECT_FALSE(link.Overrun);
    // The second text follows the first directly: a later message must not slip in between the
    // pieces of an earlier one.
    EXPECT_EQ(link.Sent, big + "tail");
}

TEST(RemoteOutbox, ALineThatCarriesNothingDropsWhatPassesTheLimit) {
    PacedLink link(0);
    RemoteOutbox out;
    // Exactly Limit characters are still accepted; one more is refused as a whole, and the caller
    // learns of it from the result.
    EXPECT_TRUE(out.Add(std::string(RemoteOutbox::Limit, 'a')));
    EXPECT_FALSE(out.Add("b"));
    link.Open = false;
    // Pumping to a closed link empties the outbox, so old answers do not arrive when the line
    // opens again.
    out.Pump(link);
    EXPECT_TRUE(out.Empty());
}

// ---- The hub ----

class RemoteStationHubTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        AddComp("7");
        RemoteSystems[1].Name = "Window 1";
        RemoteSystems[2].Name = "Window 2";
        RemoteSystems[3].Name = "LAN";
        // Two addresses may connect. Stations 1 and 2 are the serial lines, and network stations
        // are numbered from 3 in the order they are listed.
        RemoteAccessSettings access;
        access.AllowedAddresses = {"10.0.0.5", "10.0.0.6"};
        hub.SetAccess(access);
    }

    ScopedClock clock;
    FakeRemoteHost host{Race};
    // The links outlive the hub, as the program's do.
    PacedLink one, two, a, b;
    std::vector<std::unique_ptr<PacedLink>> links;
    RemoteStationHub hub{host};
};

TEST_F(RemoteStationHubTest, TheCompetitorListLeavesASerialLineAsFastAsItCarriesIt) {
    for (int i = 1; i <= 300; ++i)
        AddComp("B" + std::to_string(i));
    PacedLink& line = one;
    line.Capacity = 512;
    hub.AttachSerial(1, &line);
    line.Arrive("<FromRemote>\r<RequestCompList>\r</FromRemote>\r\n");
    EXPECT_EQ(line.Buffered.size(), 512u);
    // The loop does not call the hub: as the line drains, the next bytes have to follow by
    // themselves. The count of 10000 keeps a stalled line from hanging the test.
    for (int i = 0; i < 10000 && !line.Buffered.empty(); ++i)
        line.Drain(200);
    EXPECT_FALSE(line.Overrun);
    std::size_t messages = 0;
    for (std::size_t p = line.Sent.find("</ToRemote>\r\n"); p != std::string::npos;
         p = line.Sent.find("</ToRemote>\r\n", p + 1))
        ++messages;
    // With bib 7 from the fixture there are 301 competitors, which makes 30 messages of ten and
    // one with the last of them.
    EXPECT_EQ(messages, 31u);
    EXPECT_NE(line.Sent.find("<B>B300</B>"), std::string::npos);
}

TEST_F(RemoteStationHubTest, TheStatusGoesEverySecondOnlyToOpenLinesWithNothingWaiting) {
    hub.AttachSerial(1, &one);
    hub.AttachSerial(2, &two);
    two.Open = false;
    hub.StatusTick();
    EXPECT_EQ(one.Buffered, "<ToRemote>\r<Date>12/20/15</Date>\r<Name>Sunday Race</Name>\r<Price>$15.00</Price>\r"
                            "</ToRemote>\r\n");
    EXPECT_TRUE(two.Buffered.empty());
    hub.StatusTick();
    // Still a single frame: its closing tag and line ending are 13 characters. The second status
    // is left out because the first has not gone yet, so a slow line does not fill up with old
    // ones.
    EXPECT_EQ(one.Buffered.size(), one.Buffered.find("</ToRemote>\r\n") + 13);
    one.Drain();
    hub.StatusTick();
    EXPECT_FALSE(one.Buffered.empty());
}

TEST_F(RemoteStationHubTest, SerialStationsKeepTheirOwnBuffers) {
    hub.AttachSerial(1, &one);
    hub.AttachSerial(2, &two);
    // One station's message is interrupted by a complete one from the other. With a shared buffer
    // the halves would run together and neither check would be answered correctly.
    one.Arrive("<FromRemote>\r<CheckBib");
    two.Arrive("<FromRemote>\r<CheckBibExists>8</CheckBibExists>\r</FromRemote>\r\n");
    one.Arrive("Exists>7</CheckBibExists>\r</FromRemote>\r\n");
    // The whole text is compared, which also shows that a serial station gets no status frame
    // ahead of its answer.
    EXPECT_EQ(one.Buffered, Found7);
    EXPECT_EQ(two.Buffered, Missing8);
}

TEST_F(RemoteStationHubTest, AStationThatIsNotAllowedIsRefusedAndLogged) {
    // Id 0 means refused. The link itself still exists, so text arriving on it must be ignored as
    // well.
    EXPECT_EQ(hub.ConnectionOpened("10.0.0.9", a), 0);
    a.Arrive(CheckBib7);
    EXPECT_TRUE(a.Buffered.empty());
    EXPECT_EQ(hub.RefusedLog(), std::vector<std::string>{"10.0.0.9"});
    EXPECT_EQ(hub.OpenConnections(), 0);
    EXPECT_EQ(hub.LANCount(), 0);
}

TEST_F(RemoteStationHubTest, NetworkAnswersGoBackOnTheConnectionThatAsked) {
    const int ia = hub.ConnectionOpened("10.0.0.5", a);
    const int ib = hub.ConnectionOpened("10.0.0.6", b);
    ASSERT_NE(ia, 0);
    ASSERT_NE(ib, ia);
    // Station b starts its message first but finishes it last, so the buffers, the answers and the
    // order of the list are all put to the test.
    b.Arrive("<FromRemote>\r<CheckBibExists>8</Check");
    a.Arrive(CheckBib7);
    b.Arrive("BibExists>\r</FromRemote>\r");
    EXPECT_NE(a.Buffered.find("<Date>"), std::string::npos);
    EXPECT_NE(a.Buffered.find(Found7), std::string::npos);
    EXPECT_EQ(a.Buffered.find("FindBibNotFound"), std::string::npos);
    EXPECT_NE(b.Buffered.find(Missing8), std::string::npos);
    ASSERT_EQ(hub.LANCount(), 2);
    // Listed in the order their first whole message arrived.
    EXPECT_EQ(hub.LANConnections()[0].IP, "10.0.0.5");
    EXPECT_EQ(hub.LANConnections()[1].IP, "10.0.0.6");
}

TEST_F(RemoteStationHubTest, AClosedConnectionIsNeverWrittenAgain) {
    const int id = hub.ConnectionOpened("10.0.0.5", a);
    a.Arrive(CheckBib7);
    a.Buffered.clear();
    hub.ConnectionClosed(id);
    // An answer may be finished after its station has left; the id no longer names an open
    // connection, so the text is dropped.
    hub.SendToRemote(NetworkStation, "late", id);
    EXPECT_FALSE(hub.Reachable(3));
    EXPECT_FALSE(hub.SendTypedMessage(3, "hello"));
    EXPECT_EQ(hub.SendTypedMessageToAll("hello"), 0);
    EXPECT_TRUE(a.Buffered.empty());
    // The station stays in the list after it closes; it just cannot be reached.
    EXPECT_EQ(hub.LANCount(), 1);
}

TEST_F(RemoteStationHubTest, AReconnectingStationIsListedOnceAndReachedOnItsNewConnection) {
    PacedLink& first = a;
    PacedLink& second = b;
    const int old = hub.ConnectionOpened("10.0.0.5", first);
    first.Arrive(CheckBib7);
    hub.ConnectionClosed(old);
    hub.ConnectionOpened("10.0.0.5", second);
    second.Arrive(CheckBib7);
    second.Buffered.clear();
    // The list goes by address, not by connection, so the station keeps number 3 and a message to
    // it takes the new connection.
    ASSERT_EQ(hub.LANCount(), 1);
    EXPECT_TRUE(hub.SendTypedMessage(3, "Lunch"));
    EXPECT_EQ(second.Buffered, "<ToRemote>\r<Message>Lunch</Message>\r</ToRemote>\r\n");
}

TEST_F(RemoteStationHubTest, OnlyThirtyAddressesAreListedButAllAreAnswered) {
    RemoteAccessSettings access;
    for (int i = 1; i <= 31; ++i)
        access.AllowedAddresses.push_back("10.1.0." + std::to_string(i));
    hub.SetAccess(access);
    for (int i = 1; i <= 31; ++i) {
        // The hub is handed the link itself, so the link must stay where it is when the vector
        // grows; each one is therefore allocated on its own.
        links.push_back(std::make_unique<PacedLink>());
        hub.ConnectionOpened("10.1.0." + std::to_string(i), *links.back());
        links.back()->Arrive(CheckBib7);
    }
    EXPECT_EQ(hub.LANCount(), RemoteStationHub::MaxListed);
    EXPECT_NE(links.back()->Buffered.find(Found7), std::string::npos);
    EXPECT_FALSE(hub.Reachable(33));
    // Thirty listed stations take the numbers 3 to 32. The thirty-first has no number to write to,
    // yet its requests are answered on its own connection.
    EXPECT_TRUE(hub.Reachable(32));
}

TEST_F(RemoteStationHubTest, TypedMessagesGoToEveryStationThatCanBeReached) {
    hub.AttachSerial(1, &one);
    hub.AttachSerial(2, &two);
    two.Open = false;
    hub.ConnectionOpened("10.0.0.5", a);
    hub.ConnectionOpened("10.0.0.6", b);
    // Counts the stations written to: one serial line and both connections, though neither
    // connection has sent anything yet. The closed line is not counted.
    EXPECT_EQ(hub.SendTypedMessageToAll("Race starts at 10"), 3);
    const std::string frame = "<ToRemote>\r<Message>Race starts at 10</Message>\r</ToRemote>\r\n";
    EXPECT_EQ(one.Buffered, frame);
    EXPECT_EQ(a.Buffered, frame);
    EXPECT_EQ(b.Buffered, frame);
    EXPECT_TRUE(two.Buffered.empty());
}

TEST_F(RemoteStationHubTest, StationMessagesShowOneAtATimeAndTheReplyGoesBack) {
    const int id = hub.ConnectionOpened("10.0.0.5", a);
    a.Arrive("<FromRemote>\r<Message>Need bibs</Message>\r</FromRemote>\r");
    // Nothing opens while the link is delivering; the window is asked for later.
    EXPECT_TRUE(host.Shown.empty());
    EXPECT_EQ(host.Schedules, 1);
    a.Buffered.clear();
    host.NextReply = "  On the way ";
    // A second message arrives while the first is showing: it waits for the first window to close.
    host.OnShow = [&] {
        host.OnShow = nullptr;
        a.Arrive("<FromRemote>\r<Message>Also pins</Message>\r</FromRemote>\r");
        // This inner call must return without showing anything, as the outer one still has its
        // first window open. The outer call then takes the second message.
        hub.ShowPendingMessages();
        EXPECT_EQ(host.Shown.size(), 1u);
    };
    hub.ShowPendingMessages();
    EXPECT_EQ(host.Shown, (std::vector<std::string>{"LAN: Need bibs", "LAN: Also pins"}));
    // The blanks around the typed reply are removed before it is sent.
    EXPECT_NE(a.Buffered.find("<Message>On the way</Message>"), std::string::npos);
    // A reply typed after the station went away is not sent anywhere.
    a.Arrive("<FromRemote>\r<Message>Bye</Message>\r</FromRemote>\r");
    hub.ConnectionClosed(id);
    hub.ShowPendingMessages();
    // The count stays at two: once its station has closed, the waiting message does not open a
    // window.
    EXPECT_EQ(host.Shown.size(), 2u);
}

TEST_F(RemoteStationHubTest, AFloodOfMessagesDoesNotPileUpWindows) {
    hub.ConnectionOpened("10.0.0.5", a);
    std::string flood;
    for (int i = 0; i < 100; ++i)
        flood += "<FromRemote>\r<Message>m" + std::to_string(i) + "</Message>\r</FromRemote>\r";
    a.Arrive(flood);
    // A hundred messages arrive in one read, and those past the limit are not kept.
    EXPECT_EQ(hub.PendingMessages(), RemoteStationHub::MaxPendingMessages);
}

TEST(RemoteAccess, AddressListsAreSplitAndChecked) {
    // Commas, semicolons, blanks and line feeds all separate addresses. The one given twice is
    // kept once, at its first place.
    EXPECT_EQ(ParseAddressList(" 10.0.0.1,10.0.0.2;\n10.0.0.1  192.168.1.4 "),
              (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "192.168.1.4"}));
    EXPECT_EQ(AddressListText({"a", "b"}), "a, b");
    RemoteAccessSettings s;
    // Until the settings are changed, the hub listens on the loopback address, which other
    // machines cannot reach.
    EXPECT_EQ(s.ListenAddress, "127.0.0.1");
    EXPECT_EQ(s.ListenPort, 7101);
    s.AllowedAddresses = {"10.0.0.1"};
    EXPECT_TRUE(AddressAllowed(s, "10.0.0.1"));
    // This address begins with the allowed one, so the comparison has to take in the whole text
    // and not just its start.
    EXPECT_FALSE(AddressAllowed(s, "10.0.0.10"));
    EXPECT_FALSE(AddressAllowed(s, ""));
}

} // namespace
