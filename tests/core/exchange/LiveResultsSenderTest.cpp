/*
 * Drives the link one simulated second at a time against an HTTP fake that keeps a request open
 * until the test replies or fails it. A test prepares the race, ticks, reads the open request back
 * from its URL and then answers it. What has been sent is remembered in the race itself, in the
 * header and in each competitor, so most checks look at those marks after the reply. A reply must
 * be computed from the number in its own request, which is why the helpers decode the URL first.
 */
#include "core/exchange/LiveResultsSender.h"
#include "core/exchange/LiveResultsQueue.h"
#include "core/race/Random.h"
#include "support/LiveResultsFakes.h"
#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The request's query value of Key, decoded as the service decodes it.
std::string QueryValue(const std::string& url, const std::string& key) {
    const std::size_t at =
        url.find("&" + key + "=") != std::string::npos ? url.find("&" + key + "=") : url.find("?" + key + "=");
    if (at == std::string::npos) return "<none>";
    // The 2 skips the delimiter and the equals sign: for "?r=5" found at 0 the value starts at 3.
    // For the last value find gives npos, and substr then stops at the end of the URL.
    const std::size_t start = at + key.size() + 2;
    const std::string raw = url.substr(start, url.find('&', start) - start);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() + 1) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // A plus is kept as it is, so expectations spell a sent blank as "+", as in
            // "r=Blue+Hill".
            out += raw[i];
        }
    }
    return out;
}

// Holds one link with all it talks to. The link is declared last, so it is destroyed first, while
// the tab, the HTTP fake and the clock still exist. In the same way http stands before
// httpInstall, which refers to it.
class LiveResultsSender : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // A fixed seed makes whatever is drawn from the generator the same on each run.
        RandomGenerator().seed(11);
        // Back to the default settings, because a test may change them, as the one that lowers
        // MaxRecordChars to 100 does.
        LiveResultsSite = {};
        LiveResultsSite.BaseAddress = "http://live.test";
        tab.Source.SkiAreaName = "Blue Hill";
        tab.Source.SkiAreaNumber = 42;
        tab.Source.RaceDate = 20151220;
        tab.Source.Course1Name = "Red";
        tab.Source.Course2Name = "Blue";
    }

    // Acknowledges the open record request as the service does, giving the race id 77.
    void Ack(int32_t raceID = 77) {
        // Needs an open request, since front() of an empty list is undefined; tests tick first.
        // The acknowledgement is worked out from the request's own r, and the race id follows
        // after "~".
        const int32_t r = std::stoi(QueryValue(http.Open.front().Url, "r"));
        http.Reply(std::to_string(LTAcknowledgement(r)) + "~" + std::to_string(raceID) + "\n");
    }
    // Queue requests carry their number in X instead of r, and their reply ends in "*" with no
    // race id.
    void AckQueue() {
        const int32_t x = std::stoi(QueryValue(http.Open.front().Url, "X"));
        http.Reply(std::to_string(LTAcknowledgement(x)) + "*");
    }
    // One tick with the clock a second on.
    void Tick() {
        // The clock moves before the timer runs, so the link already sees the new second when it
        // decides whether a request is due.
        clock.Advance(1000);
        link.LTTimerTimer();
    }
    // Records of the open request: "~"-separated texts of its s value.
    std::string Sent() const { return QueryValue(http.Open.front().Url, "s"); }
    // Every competitor and result sent, by acknowledging each request until nothing more goes.
    void SendEverything(int limit = 200) {
        // Counts quiet ticks in a row and starts again at 0 with each request, because one quiet
        // tick may just be the link waiting after a failure. Fifteen in a row, or limit ticks in
        // all, end the loop.
        for (int n = 0, idle = 0; n < limit && idle < 15; ++n) {
            Tick();
            idle = http.Open.empty() ? idle + 1 : 0;
            if (http.Open.empty()) continue;
            if (http.Open.front().Url.find("rtcomp.php") != std::string::npos)
                AckQueue();
            else
                Ack();
        }
    }

    ScopedClock clock;
    ScopedPrompter prompter;
    PendingHttp http;
    ScopedInstall<HttpClient> httpInstall{http};
    RecordingLiveResultsTab tab;
    LiveResultsLink link{Race, tab};
};

TEST_F(LiveResultsSender, TheHeaderRegistersTheRaceThenCompetitorsThenResults) {
    SetPars(40000, 0);
    const int a = AddComp("1", 'F', 18);
    AddRun(a, 1, RunFinished, 45000);
    Tick();
    ASSERT_EQ(http.Open.size(), 1u);
    EXPECT_THAT(http.LastUrl(), StartsWith("http://live.test/VLM.php?r="));
    // The id is 0 until the service has given one; after the first acknowledgement the requests
    // carry 77.
    EXPECT_EQ(QueryValue(http.LastUrl(), "id"), "0");
    EXPECT_THAT(Sent(), StartsWith("*=H|r=Blue+Hill|n=42|st=2015/12/20"));
    Tick(); // one request at a time
    EXPECT_EQ(http.Open.size(), 1u);
    Ack(77);
    EXPECT_EQ(Race.Header.LTID, 77);
    EXPECT_THAT(Race.Header.LTsent, StartsWith("*=H|"));

    Tick();
    EXPECT_EQ(QueryValue(http.LastUrl(), "id"), "77");
    // Competitor and result records each have a "~" in front, while the header, deletions and
    // "*=OC" go without one.
    EXPECT_EQ(Sent(), "~" + LTCompRecord(Race.Comps[a]));
    Ack();
    EXPECT_EQ(Race.Comps[a].LTSent, LTCompRecord(Race.Comps[a]));

    Tick();
    EXPECT_EQ(Sent(), "~" + LTResultRecord(Race, Race.Comps[a], "Red", "Blue"));
    Ack();
    EXPECT_FALSE(Race.Comps[a].LTRSent.empty());

    Tick(); // nobody on course, which the service has not been told yet
    EXPECT_EQ(Sent(), "*=OC");
    Ack();
    Tick(); // nothing more has changed, the queue is empty
    EXPECT_TRUE(http.Open.empty());
    EXPECT_EQ(tab.Registered, 77);
}

TEST_F(LiveResultsSender, BatchesHoldWhatFitsInTheLimit) {
    // Records of 60 characters: three with their separators make 183, a fourth would pass 230.
    for (int n = 0; n < 120; ++n) {
        // Bibs run from 1000 to 1119 and ids from ID100 to ID219, so the records are equally long
        // and the sums below hold for each batch. A fourth record would make 4 * 61 = 244
        // characters.
        CompType& c = Race.Comps[AddComp(std::to_string(1000 + n))];
        c.FirstName = "Abcdefghijklmnop";
        c.LastName = "Qrstuvwxyz";
        c.City = "Stow";
        c.LTID = "ID" + std::to_string(100 + n);
    }
    // A race id and an up-to-date header mark make the race look registered, so the first tick
    // goes straight to the competitors.
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    ASSERT_EQ(LTCompRecord(Race.Comps[1]).size(), 60u);
    int requests = 0;
    while (true) {
        Tick();
        if (http.Open.empty()) break;
        const std::string s = Sent();
        // The first result record ends the loop. By then 120 competitors at three a request must
        // have taken exactly 40 requests.
        if (s.find("*=R") != std::string::npos) {
            EXPECT_EQ(requests, 40) << "results before all competitors";
            break;
        }
        EXPECT_EQ(std::count(s.begin(), s.end(), '~'), 3) << s;
        EXPECT_EQ(s.size(), 183u);
        Ack();
        ++requests;
    }
    for (int i = 1; i <= 120; ++i)
        EXPECT_FALSE(Race.Comps[i].LTSent.empty()) << i;
}

TEST_F(LiveResultsSender, ARecordLongerThanABatchGoesAloneAndTheOthersFollow) {
    SetPars(40000, 0);
    // Twelve runs for one competitor stretch a single result record past LTBatchChars. The
    // assertion below guards that premise, should the record format or the limit change.
    const int many = AddComp("1");
    for (int n = 0; n < 12; ++n)
        AddRun(many, 1, RunFinished, 70000 + n * 100);
    const int after = AddComp("2");
    AddRun(after, 1, RunFinished, 45000);
    const std::string longRecord = LTResultRecord(Race, Race.Comps[many], "Red", "Blue");
    ASSERT_GT(longRecord.size(), LTBatchChars);
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    // With the competitor records marked as sent, results are what is left to send.
    for (int i = 1; i <= 2; ++i)
        Race.Comps[i].LTSent = LTCompRecord(Race.Comps[i]);

    Tick();
    EXPECT_EQ(Sent(), "~" + longRecord);
    Ack();
    Tick();
    EXPECT_EQ(Sent(), "~" + LTResultRecord(Race, Race.Comps[after], "Red", "Blue"));
    Ack();
    EXPECT_FALSE(Race.Comps[many].LTRSent.empty());
    EXPECT_FALSE(Race.Comps[after].LTRSent.empty());
}

TEST_F(LiveResultsSender, ARecordTooLongForTheServiceIsLoggedOnceAndSkipped) {
    const int huge = AddComp("1");
    // Byte E9 is sent as "{233}", so the first name alone takes 20 * 5 = 100 characters and the
    // record must pass the limit of 100 set below.
    Race.Comps[huge].FirstName = std::string(20, '\xe9'); // five characters each once escaped
    Race.Comps[huge].LTID = "HUGEE";
    const int next = AddComp("2");
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    LiveResultsSite.MaxRecordChars = 100;
    ASSERT_GT(LTCompRecord(Race.Comps[huge]).size(), 100u);
    tab.LogShown = false;
    Tick();
    // The record that is too long does not use up the tick: the next competitor goes out in the
    // same one.
    EXPECT_EQ(Sent(), "~" + LTCompRecord(Race.Comps[next]));
    Ack();
    SendEverything();
    // The skipped record stays unmarked, since an LTSent text would claim that the service has it.
    EXPECT_TRUE(Race.Comps[huge].LTSent.empty());
    EXPECT_FALSE(Race.Comps[next].LTSent.empty());
    // Said once, even with the log hidden, and not again on later ticks.
    ASSERT_EQ(tab.Log.size(), 1u);
    EXPECT_THAT(tab.Log[0], HasSubstr("more than the service takes"));
    // Once it changes it is tried again.
    Race.Comps[huge].FirstName = "Hugh";
    Tick();
    ASSERT_FALSE(http.Open.empty());
    EXPECT_THAT(Sent(), HasSubstr("|b=1|"));
}

TEST_F(LiveResultsSender, DeletionsMadeWhileTheRequestIsOutStay) {
    AddComp("1");
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    Race.Header.LTDeleted = "|AAAAA";
    Tick();
    EXPECT_EQ(Sent(), "*=D|AAAAA");
    // The list grows while its first part is out. The acknowledgement may cut off just what was
    // sent: "|AAAAA|BBBBB" without "|AAAAA" leaves "|BBBBB" for the next request.
    Race.Header.LTDeleted += "|BBBBB";
    Ack();
    EXPECT_EQ(Race.Header.LTDeleted, "|BBBBB");
    Tick();
    EXPECT_EQ(Sent(), "*=D|BBBBB");
    http.Fail();
    EXPECT_EQ(Race.Header.LTDeleted, "|BBBBB");

    // All competitors deleted while "|AllDe" was out: the new list is not cut.
    Race.Header.LTDeleted = "|AllDe";
    // Ten seconds let the wait after the failure pass, so that the next tick sends again.
    clock.Advance(10000);
    Tick(); // after failed deletions the competitors have their turn
    EXPECT_THAT(Sent(), StartsWith("~*=C"));
    Ack();
    Tick();
    EXPECT_EQ(Sent(), "*=D|AllDe");
    // The new list starts with the same six characters as the text that was sent. Cutting by
    // length or by prefix alone would leave "leted", so the code has to see that this is a
    // different list.
    Race.Header.LTDeleted = "|AllDeleted";
    Ack();
    EXPECT_EQ(Race.Header.LTDeleted, "|AllDeleted");
}

TEST_F(LiveResultsSender, AnAcknowledgementWithoutARaceIdDoesNotRegisterOnEveryTick) {
    AddComp("1");
    for (int n = 0; n < 60; ++n) {
        Tick();
        if (http.Open.empty()) continue;
        const int32_t r = std::stoi(QueryValue(http.Open.front().Url, "r"));
        // The acknowledgement number is right but no race id can be read after it, so the race
        // stays unregistered.
        http.Reply(std::to_string(LTAcknowledgement(r)) + "~oops");
    }
    EXPECT_EQ(Race.Header.LTID, 0);
    // One request a tick would make 60. Ten or fewer shows that the link waits between attempts,
    // as it does after failures.
    EXPECT_LE(http.Urls.size(), 10u);
    EXPECT_TRUE(Race.Comps[1].LTSent.empty());
}

TEST_F(LiveResultsSender, AWrongAcknowledgementChangesNothing) {
    AddComp("1");
    Tick();
    // The number does not match the request, so the 77 behind it must not be taken. The reply
    // counts as a failure, just like no answer.
    http.Reply("12345~77");
    EXPECT_EQ(Race.Header.LTID, 0);
    EXPECT_TRUE(Race.Header.LTsent.empty());
    EXPECT_EQ(link.ConsecutiveFailures(), 1);
}

TEST_F(LiveResultsSender, AReplyAfterTheRaceWasReplacedIsDropped) {
    AddComp("1");
    Tick();
    ASSERT_EQ(http.Open.size(), 1u);
    NewRace(Race);
    AddComp("9");
    // The reply is correct for the old race's request, but writing its id now would register the
    // new race under 77. The link must still clear its in-flight state, or nothing would ever go
    // out for the new race.
    Ack(77);
    EXPECT_EQ(Race.Header.LTID, 0);
    EXPECT_TRUE(Race.Header.LTsent.empty());
    EXPECT_FALSE(link.InFlight());
    Tick();
    EXPECT_EQ(QueryValue(http.LastUrl(), "id"), "0");
}

TEST_F(LiveResultsSender, AReplyAfterTheTimersWereStoppedIsDropped) {
    AddComp("1");
    Tick();
    // The request stays open in the fake, so a correct reply still arrives after the stop and must
    // leave the race alone.
    link.TimersStopped();
    Ack(77);
    EXPECT_EQ(Race.Header.LTID, 0);
}

TEST_F(LiveResultsSender, CompetitorsSortedWhileTheRequestIsOutAreMarkedByTheirId) {
    for (const char* bib : {"1", "2", "3"})
        AddComp(bib);
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    Tick();
    const std::string sent = Sent();
    // Slots 1 and 3 change places between request and reply. Marks written by slot number would
    // give bib 3 the text of bib 1, and the comparison with the current record would fail.
    SwapComps(Race, 1, 3);
    Ack();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Race.Comps[i].LTSent, LTCompRecord(Race.Comps[i])) << i;
    EXPECT_THAT(sent, HasSubstr(Race.Comps[1].LTSent));
}

TEST_F(LiveResultsSender, WithTheSwitchOffOrTheRaceNotToBeSentNothingGoesOut) {
    AddComp("1");
    tab.Checked = false;
    Tick();
    tab.Checked = true;
    tab.NotToBeSent = true;
    // The race is registered and has a queue entry waiting, so the tab's setting alone holds back
    // both records and queue.
    Race.Header.LTID = 5;
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 0, "hello", "", ""));
    Tick();
    Tick();
    EXPECT_TRUE(http.Urls.empty());
    link.LTTimer2Timer();
    // The change check does not move on to another competitor either.
    EXPECT_EQ(link.LTNextCompToCheck, 1);
}

// LTTimer2Timer compares one competitor's current records with the texts last sent and clears a
// mark that no longer matches, which makes that record due again. A new name touches the
// competitor record, so the result mark of the same person stays.
TEST_F(LiveResultsSender, TheChangeCheckClearsChangedMarksOnePerTick) {
    const int a = AddComp("1");
    const int b = AddComp("2");
    Race.Comps[a].LTSent = LTCompRecord(Race.Comps[a]);
    Race.Comps[a].LTRSent = LTResultRecord(Race, Race.Comps[a], "Red", "Blue");
    Race.Comps[b].LTSent = LTCompRecord(Race.Comps[b]);
    Race.Comps[a].FirstName = "Changed";
    Race.Comps[b].LastName = "Also";
    link.LTNextCompToCheck = 1;
    link.LTTimer2Timer();
    EXPECT_TRUE(Race.Comps[a].LTSent.empty());
    EXPECT_FALSE(Race.Comps[a].LTRSent.empty());
    EXPECT_FALSE(Race.Comps[b].LTSent.empty());
    link.LTTimer2Timer();
    EXPECT_TRUE(Race.Comps[b].LTSent.empty());
    link.LTTimer2Timer(); // back to the first
    // The third call wrapped round and looked at competitor 1 again, which leaves 2 as the next.
    EXPECT_EQ(link.LTNextCompToCheck, 2);
}

TEST_F(LiveResultsSender, QueueEntriesGoInOrderAndKeepTheirTokenWhenNotAcknowledged) {
    AddComp("1");
    Race.Header.LTID = 5;
    // Everything else goes first, so the requests after this come from the queue.
    SendEverything();
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 10, "Course hold, racing will resume shortly", "", ""));
    ASSERT_TRUE(LTQueueAddAll(Race.Header, AttachedReportItems({"Line one  ", "Line:two"}, "Day 1")));
    Tick();
    const std::string first = http.LastUrl();
    EXPECT_THAT(first, StartsWith("http://live.test/rtcomp.php?R=5&X="));
    EXPECT_EQ(QueryValue(first, "T"), "M");
    EXPECT_EQ(QueryValue(first, "min"), "10");
    EXPECT_EQ(QueryValue(first, "mess"), "Course+hold,+racing+will+resume+shortly");
    http.Fail();
    for (int n = 0; n < 3; ++n)
        Tick();
    ASSERT_EQ(http.Open.size(), 1u);
    // The retry must be the same URL to the last character, with the same X, and the entry stays
    // at the head until it is acknowledged.
    EXPECT_EQ(http.LastUrl(), first);
    AckQueue();
    EXPECT_EQ(Race.Header.LTQueueHead, 2);
    std::vector<std::string> sent;
    for (int n = 0; n < 20 && LTQueuePending(Race.Header) > 0; ++n) {
        Tick();
        if (http.Open.empty()) continue;
        sent.push_back(QueryValue(http.LastUrl(), "w") + " " + QueryValue(http.LastUrl(), "h") + " " +
                       QueryValue(http.LastUrl(), "l"));
        AckQueue();
    }
    // Entries come back in the order they were added. A colon inside a line is escaped as "{58}",
    // its character code, the two trailing blanks stay as "++", and "^^^" closes each line.
    EXPECT_THAT(sent,
                ::testing::ElementsAre("1 Day+1 <none>", "2 Day+1 Line+one++^^^Line{58}two^^^", "4 Day+1 <none>"));
    EXPECT_EQ(tab.CallsLeft.back(), 0);
}

TEST_F(LiveResultsSender, TheQueueWaitsForAnUnregisteredRace) {
    AddComp("1");
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 0, "hi", "", ""));
    // A queue request names the race by its id, which is still 0 here, so the call reports false
    // and sends nothing.
    EXPECT_FALSE(link.SendNextLTQueueEntry());
    EXPECT_TRUE(http.Urls.empty());
}

TEST_F(LiveResultsSender, ChangesThatNeverStopCannotStarveTheQueue) {
    for (int n = 0; n < 30; ++n)
        AddComp(std::to_string(n + 1));
    Race.Header.LTID = 5;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    ASSERT_TRUE(LTQueueAdd(Race.Header, 'M', 0, "Race has finished", "", ""));
    int queueRequestAt = -1;
    for (int n = 0; n < 40 && queueRequestAt < 0; ++n) {
        // Every competitor changes all the time: a batch is always due.
        for (int i = 1; i <= Race.NumComps; ++i)
            Race.Comps[i].LTSent.clear();
        Tick();
        if (http.Open.empty()) continue;
        if (http.LastUrl().find("rtcomp.php") != std::string::npos) {
            queueRequestAt = n;
            AckQueue();
        } else {
            Ack();
        }
    }
    EXPECT_GE(queueRequestAt, 0);
    // Counting from 0, the queue must get its turn within the first twelve ticks, although a
    // competitor batch is due at each of them.
    EXPECT_LE(queueRequestAt, 11);
}

TEST_F(LiveResultsSender, WhileTheServiceIsDownRequestsSlowDownAndTheTabSaysSo) {
    AddComp("1");
    int64_t firstMinute = 0;
    for (int second = 1; second <= 600; ++second) {
        Tick();
        if (!http.Open.empty()) http.Fail();
        if (second == 60) firstMinute = static_cast<int64_t>(http.Urls.size());
    }
    const int64_t afterFirst = static_cast<int64_t>(http.Urls.size()) - firstMinute;
    // Nine minutes at six requests a minute make 54, so once the first minute is over the link may
    // try about once in ten seconds.
    EXPECT_LE(afterFirst, 9 * 6);
    EXPECT_THAT(tab.State, HasSubstr("does not answer"));
    // Back up: everything goes, and the tab says nothing more.
    SendEverything();
    EXPECT_EQ(Race.Header.LTID, 77);
    EXPECT_FALSE(Race.Comps[1].LTSent.empty());
    EXPECT_FALSE(Race.Comps[1].LTRSent.empty());
    Tick();
    EXPECT_EQ(tab.State, "");
}

TEST_F(LiveResultsSender, RequestsAreLoggedOnlyWhileTheLogIsShown) {
    AddComp("1");
    Tick();
    // Requests are logged on demand, unlike the note about a record that is too long, which
    // appears even with the log hidden.
    EXPECT_TRUE(tab.Log.empty());
    Ack();
    tab.LogShown = true;
    Tick();
    ASSERT_EQ(tab.Log.size(), 1u);
    EXPECT_THAT(tab.Log[0], StartsWith("1 http://live.test/VLM.php?r="));
}

TEST_F(LiveResultsSender, TheQueryCarriesNothingAUrlCannotHold) {
    EXPECT_EQ(LTQueryText("*=C|b=1{233}~x"), "*=C%7Cb=1%7B233%7D~x");
    // The percent sign itself becomes "%25"; left bare, it would be read as the start of an
    // escape. The plus passes unchanged because it already stands for a blank.
    EXPECT_EQ(LTQueryText("50%+[a]^`\\"), "50%25+%5Ba%5D%5E%60%5C");
}

} // namespace
