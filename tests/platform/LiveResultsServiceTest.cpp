// The live-results sender against a real service over loopback: the program's HTTP client, the sender ticked by
// Qt timers, and the test service of tests/fixtures, which keeps what it is sent and records every request.
#include "core/exchange/LiveResultsQueue.h"
#include "core/exchange/LiveResultsSender.h"
#include "core/race/Random.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "support/LiveResultsFakes.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/LiveResultsServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Gives each test a race of twelve competitors and a sender that is ready but not yet ticking. The
// link reads and marks the global Race, the timer drives it, and Serve points it at a test server
// and starts it.
class LiveResultsService : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        RandomGenerator().seed(3);
        // LiveResultsSite is global and the tests change its address and timeout, so TearDown puts
        // this copy back.
        saved_ = LiveResultsSite;
        tab.Source.SkiAreaName = "Blue Hill";
        tab.Source.SkiAreaNumber = 42;
        tab.Source.RaceDate = 20151220;
        tab.Source.Course1Name = "Red";
        SetPars(40000, 0);
        for (int n = 1; n <= 12; ++n) {
            const int i = AddComp(std::to_string(n), n % 2 ? 'F' : 'M', 10 + n * 4);
            Race.Comps[i].FirstName = "Racer";
            Race.Comps[i].LastName = "N\xfa" + std::to_string(n); // an accented letter goes escaped
            // Competitors 3, 6, 9 and 12 get no run, yet a result record is expected for them too.
            // The others get rising times: 41700 for n = 1, 48700 for n = 11.
            if (n % 3 != 0) AddRun(i, 1, RunFinished, 41000 + n * 700);
        }
        // The program's pace: a sender tick a second apart would make the tests slow, the order is the same.
        sender.setInterval(20);
        QObject::connect(&sender, &QTimer::timeout, [this] { link.LTTimerTimer(); });
    }
    void TearDown() override { LiveResultsSite = saved_; }

    // Call it after the server's delay or outage has been set, because the sender starts ticking
    // here. Returns false, with the sender still stopped, if the server did not come up.
    bool Serve(LiveResultsServer& server) {
        if (!server.Ready()) return false;
        LiveResultsSite.BaseAddress = ToCp1252(server.BaseAddress());
        sender.start();
        return true;
    }
    // Everything of the race is acknowledged.
    static bool AllSent() {
        // An LTID of 0 means that the service has not registered the race yet. The other fields
        // stay empty until their record has been acknowledged.
        if (Race.Header.LTID == 0 || Race.Header.LTsent.empty() || Race.Header.LTOnCourseSent.empty()) return false;
        // Competitors are numbered from 1; index 0 is not one of them.
        for (int i = 1; i <= Race.NumComps; ++i)
            if (Race.Comps[i].LTSent.empty() || Race.Comps[i].LTRSent.empty()) return false;
        return true;
    }
    // The service holds exactly the race's header, competitors and results.
    void ExpectServiceHoldsTheRace(const QJsonObject& state) {
        const QJsonObject race =
            state[QStringLiteral("races")].toObject()[QString::number(Race.Header.LTID)].toObject();
        // Ends only this helper, not the calling test, but the test is still marked as failed.
        ASSERT_FALSE(race.isEmpty());
        EXPECT_EQ(ToCp1252(race[QStringLiteral("header")].toString()), LTHeaderRecord(Race, tab.Source));
        const QJsonObject comps = race[QStringLiteral("comps")].toObject();
        const QJsonObject results = race[QStringLiteral("results")].toObject();
        // Equal counts together with the lookup by id below rule out both missing and surplus
        // records.
        EXPECT_EQ(comps.size(), Race.NumComps);
        EXPECT_EQ(results.size(), Race.NumComps);
        for (int i = 1; i <= Race.NumComps; ++i) {
            CompType& c = Race.Comps[i];
            // The race keeps its text in Windows-1252 and JSON in Unicode, so ids are converted
            // one way for the lookup and records the other way for the comparison.
            const QString id = FromCp1252(c.LTID);
            EXPECT_EQ(ToCp1252(comps[id].toString()), LTCompRecord(c)) << i;
            // "Red" is the first course name set in SetUp. A missing id reads as an empty string
            // and shows up here as a difference.
            EXPECT_EQ(ToCp1252(results[id].toString()), LTResultRecord(Race, c, "Red", "")) << i;
        }
    }

    ScopedPrompter prompter;
    QtHttpClient http;
    // Declared after http, so the installation is undone before the client it points to is
    // destroyed.
    ScopedInstall<HttpClient> httpInstall{http};
    RecordingLiveResultsTab tab;
    LiveResultsLink link{Race, tab};
    // Declared after link, so the timer is gone before the link that its ticks call.
    QTimer sender;
    LiveResultsSiteType saved_;
};

TEST_F(LiveResultsService, TheServiceEndsWithTheRaceEachRecordSentOnce) {
    LiveResultsServer server;
    ASSERT_TRUE(Serve(server));
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 20000));
    const QJsonObject state = server.State();
    ExpectServiceHoldsTheRace(state);
    // The sender kept ticking every 20 ms during the wait, so a record sent again before its
    // acknowledgement was noted would be counted here.
    EXPECT_EQ(state[QStringLiteral("duplicates")].toInt(), 0);
    const QJsonObject counts = state[QStringLiteral("races")]
                                   .toObject()[QString::number(Race.Header.LTID)]
                                   .toObject()[QStringLiteral("counts")]
                                   .toObject();
    EXPECT_EQ(counts[QStringLiteral("H")].toInt(), 1);
    EXPECT_EQ(counts[QStringLiteral("C")].toInt(), Race.NumComps);
    EXPECT_EQ(counts[QStringLiteral("R")].toInt(), Race.NumComps);
    EXPECT_EQ(counts[QStringLiteral("OC")].toInt(), 1);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(LiveResultsService, AnOutageSlowsTheSenderDownAndEverythingGoesOnceItIsBack) {
    LiveResultsServer server;
    // Set before Serve, so that the very first request meets the outage.
    server.SetDown(true);
    ASSERT_TRUE(Serve(server));
    QTest::qWait(4000);
    // 2 s, then 4 s between tries: about three requests in four seconds, not two hundred.
    EXPECT_LE(server.Requests().size(), 4);
    // The lower bound shows that the sender does keep trying while the service is down.
    EXPECT_GE(server.Requests().size(), 2);
    EXPECT_THAT(tab.State, ::testing::HasSubstr("does not answer"));
    EXPECT_EQ(Race.Header.LTID, 0);
    server.SetDown(false);
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 30000));
    ExpectServiceHoldsTheRace(server.State());
    EXPECT_EQ(server.State()[QStringLiteral("duplicates")].toInt(), 0);
    // About five more ticks, in which the sender can clear the text shown to the operator.
    QTest::qWait(100);
    EXPECT_EQ(tab.State, "");
}

TEST_F(LiveResultsService, ASlowReplyTimesOutWithOneRequestInFlight) {
    LiveResultsServer server;
    server.SetDelaySeconds(1.5);
    // A fifth of the server's 1.5 s delay, so the first request is bound to time out.
    LiveResultsSite.TimeoutMs = 300;
    ASSERT_TRUE(Serve(server));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.ConsecutiveFailures() >= 1; }, 5000));
    // Roughly fifteen ticks fall within the 300 ms, and none of them may start a second request
    // while the first is open.
    EXPECT_EQ(link.RequestsStarted(), 1);
    EXPECT_EQ(Race.Header.LTID, 0);
    server.SetDelaySeconds(0);
    // The retries need room to succeed, so the short limit is lifted together with the delay.
    LiveResultsSite.TimeoutMs = 10000;
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 30000));
}

TEST_F(LiveResultsService, AReplyForARaceThatWasReplacedIsNotApplied) {
    LiveResultsServer server;
    // Holds the first reply back long enough to replace the race while it is on its way.
    server.SetDelaySeconds(0.5);
    ASSERT_TRUE(Serve(server));
    // Without this wait the race could be replaced before anything was sent, and there would be no
    // outdated reply to test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.InFlight(); }, 2000));
    // Race is refilled in place and stays the same object, so the link cannot recognise the change
    // by its address.
    NewRace(Race);
    const int i = AddComp("77");
    Race.Comps[i].LastName = "Other";
    server.SetDelaySeconds(0);
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 20000));
    // The first race got 501 at the service; the race in memory registered on its own.
    EXPECT_EQ(Race.Header.LTID, 502);
    const QJsonObject races = server.State()[QStringLiteral("races")].toObject();
    // The old race did register, but none of the new race's competitors may end up under its
    // number.
    EXPECT_TRUE(races[QStringLiteral("501")].toObject()[QStringLiteral("comps")].toObject().isEmpty());
    EXPECT_EQ(races[QStringLiteral("502")].toObject()[QStringLiteral("comps")].toObject().size(), 1);
}

TEST_F(LiveResultsService, QueuedMessagesAndReportsReachTheServiceInOrder) {
    LiveResultsServer server;
    ASSERT_TRUE(Serve(server));
    // Lets the race's own records finish first, so that only the queue is left to send.
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 20000));
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 15, "Course hold, racing will resume shortly", "", ""));
    ASSERT_TRUE(LTQueueAddAll(Race.Header, AttachedReportItems({"RESULTS  ", "1  Ann   1:05.43"}, "Day 1")));
    ASSERT_TRUE(QTest::qWaitFor([] { return LTQueuePending(Race.Header) == 0; }, 10000));
    const QJsonArray queue = server.State()[QStringLiteral("queue")].toArray();
    // One message and the three items that AttachedReportItems makes of the report.
    ASSERT_EQ(queue.size(), 4);
    // The expected text has each space as a plus sign, the way the service recorded it.
    EXPECT_EQ(queue[0].toObject()[QStringLiteral("mess")].toString(),
              QStringLiteral("Course+hold,+racing+will+resume+shortly"));
    EXPECT_EQ(queue[0].toObject()[QStringLiteral("min")].toString(), QStringLiteral("15"));
    EXPECT_EQ(queue[1].toObject()[QStringLiteral("w")].toString(), QStringLiteral("1"));
    EXPECT_EQ(queue[3].toObject()[QStringLiteral("w")].toString(), QStringLiteral("4"));
    const QJsonObject race =
        server.State()[QStringLiteral("races")].toObject()[QString::number(Race.Header.LTID)].toObject();
    // Each report line ends in ^^^, the last one included, and the two spaces after RESULTS are
    // kept.
    EXPECT_EQ(race[QStringLiteral("reports")].toObject()[QStringLiteral("Day 1")].toArray()[0].toString(),
              QStringLiteral("RESULTS  ^^^1  Ann   1:05.43^^^"));
}

TEST_F(LiveResultsService, OverHttpsOnlyACertifiedServiceIsSentTo) {
    LiveResultsServer server(LiveResultsServer::Transport::Https);
    ASSERT_TRUE(server.Ready());
    // Without the test authority the certificate is not trusted: nothing registers.
    ASSERT_TRUE(Serve(server));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.ConsecutiveFailures() >= 1; }, 5000));
    EXPECT_EQ(Race.Header.LTID, 0);
    // The connection fails while the certificate is checked, before a request is handed to the
    // service.
    EXPECT_TRUE(server.Requests().isEmpty());
    // Otherwise the first link would go on ticking beside the new one, both working on the same
    // Race.
    sender.stop();
    QtHttpClient trusting;
    ASSERT_TRUE(trusting.AddCaCertificates(server.CaPath()));
    // Takes the place of the fixture's client until the test ends. It is declared after trusting,
    // so it is undone while that client still exists.
    ScopedInstall<HttpClient> useTrusting(trusting);
    // A new link has its own state and does not carry the failures counted by the first one.
    LiveResultsLink fresh(Race, tab);
    QTimer freshSender;
    freshSender.setInterval(20);
    QObject::connect(&freshSender, &QTimer::timeout, [&] { fresh.LTTimerTimer(); });
    freshSender.start();
    ASSERT_TRUE(QTest::qWaitFor(AllSent, 20000));
    ExpectServiceHoldsTheRace(server.State());
}

} // namespace
