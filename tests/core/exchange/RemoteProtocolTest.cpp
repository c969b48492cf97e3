/*
 * Feeds tagged text, as a remote station sends it, to ProcessRemoteMessage and checks the answers
 * and the race afterwards. Requests are lines ended by a carriage return inside a FromRemote
 * envelope, and answers come back as ToRemote frames through a sink that records them. The race is
 * edited directly, while the host fake supplies teams and the extra column and counts the reported
 * changes. One test exercises NextTagLine, the line splitter, on its own.
 */
#include "core/exchange/RemoteProtocol.h"
#include "core/files/RemoteStations.h"
#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/RemoteStationFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records every answer instead of sending it.
class RecordingSink : public RemoteAnswerSink {
public:
    void SendToRemote(int Station, const std::string& Text, int Connection) override {
        // Answers and Stations grow together, so equal indexes belong to the same answer. Process
        // empties Answers alone, so after a second answered call the indexes no longer match.
        Answers.push_back(Text);
        Stations.push_back({Station, Connection});
    }
    // Kept apart from Answers, because a message for the operator is not a reply to the station.
    void StationMessage(int, const std::string& Text, int) override { Messages.push_back(Text); }

    std::vector<std::string> Answers;
    std::vector<std::pair<int, int>> Stations;
    std::vector<std::string> Messages;
};

// Each line of body must bring its own carriage return; without it the closing tag would be read
// as part of the last line.
std::string FromRemote(const std::string& body) {
    return "<FromRemote>\r" + body + "</FromRemote>\r";
}

class RemoteProtocolTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        RemoteSystems[1].Name = "Ticket window";
    }

    // Returns the answers of this call alone. The race, sink.Messages and host.Changes carry over
    // from one call to the next within a test.
    std::vector<std::string> Process(const std::string& body, int station = 1, int connection = 0) {
        sink.Answers.clear();
        ProcessRemoteMessage(host, sink, station, FromRemote(body), connection);
        return sink.Answers;
    }

    ScopedClock clock;
    FakeRemoteHost host{Race};
    RecordingSink sink;
};

// One line to split. Number is the value read as an integer, 0 if it does not start with one, and
// Rest is what the caller's text has left after the call.
struct TagCase {
    const char* Text;
    const char* Tag;
    const char* Value;
    int32_t Number;
    const char* Rest;
};

TEST(NextTagLine, SplitsOneLineOffByItsTags) {
    // The tag runs from the second character to the first ">", whatever the first character is,
    // which is why "x<B>1</B>" gives the tag "<B". The value stops at the next "<", so "1<2" gives
    // "1". Text without a carriage return is used up and yields nothing.
    const TagCase cases[] = {
        {"<B>12</B>\rmore", "B", "12", 12, "more"},
        {"<EditComp>\r", "EditComp", "", 0, ""},
        {"</EditComp>\r", "/EditComp", "", 0, ""},
        {"  <L>Smith</L> \t\r", "L", "Smith", 0, ""},
        {"\n<FromRemote>\r", "FromRemote", "", 0, ""},
        {"<P>abc</P>\r", "P", "abc", 0, ""},
        {"<Msg>a>b</Msg>\r", "Msg", "a>b", 0, ""},
        {"<T>1<2</T>\r", "T", "1", 1, ""},
        {"x<B>1</B>\r", "<B", "1", 1, ""},
        {"no tags at all\r<B>1</B>\r", "", "", 0, "<B>1</B>\r"},
        {"<B>12</B>", "", "", 0, ""},
        {"<B\r", "", "", 0, ""},
        {"<B>unclosed\r", "B", "", 0, ""},
        {"\r", "", "", 0, ""},
    };
    for (const TagCase& c : cases) {
        // NextTagLine moves this view past the line it took, so calling it again walks through a
        // message.
        std::string_view message = c.Text;
        const TagLine line = NextTagLine(message);
        EXPECT_EQ(line.Tag, c.Tag) << c.Text;
        EXPECT_EQ(line.Value, c.Value) << c.Text;
        EXPECT_EQ(line.Number, c.Number) << c.Text;
        EXPECT_EQ(message, c.Rest) << c.Text;
    }
}

TEST_F(RemoteProtocolTest, LinesBeforeTheEnvelopeAndAfterItsEndAreNotRequests) {
    // Bib 7 exists, so either stray request would be answered with DuplicateBib if it were
    // processed.
    AddComp("7");
    sink.Answers.clear();
    ProcessRemoteMessage(host, sink, 1,
                         "<CheckBibExists>7</CheckBibExists>\r<FromRemote>\r</FromRemote>\r"
                         "<CheckBibExists>7</CheckBibExists>\r",
                         0);
    EXPECT_TRUE(sink.Answers.empty());
}

TEST_F(RemoteProtocolTest, AMessageMarksTheStationsContactAndANetworkStationGetsTheStatusFirst) {
    clock.Monotonic = 5000;
    // Even an empty envelope counts as a sign of life: no answer goes out, but the contact time is
    // set.
    EXPECT_TRUE(Process("", 1).empty());
    EXPECT_EQ(RemoteSystems[1].LastContact, 5000);
    clock.Monotonic = 7000;
    const auto answers = Process("<CheckBibExists>9</CheckBibExists>\r", NetworkStation, 4);
    // A network station gets two frames, the race status and then the answer, where a serial
    // station gets just the answer.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "<ToRemote>\r<Date>12/20/15</Date>\r<Name>Sunday Race</Name>\r<Price>$15.00</Price>\r"
                          "</ToRemote>\r\n");
    EXPECT_EQ(RemoteSystems[NetworkStation].LastContact, 7000);
    // The connection number passed in comes back with the answer, so that it can be sent to the
    // connection that asked.
    EXPECT_EQ(sink.Stations[1], std::make_pair(NetworkStation, 4));
}

TEST_F(RemoteProtocolTest, StatusDatesHaveTwoDigitYears) {
    // Dates are whole numbers of the form yyyymmdd. Month and day lose their leading zero and the
    // year is padded to two digits; 0, for no date, still gives text of the same shape.
    EXPECT_EQ(ShortDate(20050307), "3/7/05");
    EXPECT_EQ(ShortDate(20151231), "12/31/15");
    EXPECT_EQ(ShortDate(0), "0/0/00");
}

TEST_F(RemoteProtocolTest, CheckBibUpperCasesBothSides) {
    AddComp("12A");
    // The answer carries the upper-cased bib, not the text the station typed.
    EXPECT_EQ(Process("<CheckBibExists>12a</CheckBibExists>\r"),
              std::vector<std::string>{"<ToRemote>\r<DuplicateBib>12A</DuplicateBib>\r</ToRemote>\r\n"});
    EXPECT_EQ(Process("<CheckBibExists>13b</CheckBibExists>\r"),
              std::vector<std::string>{"<ToRemote>\r<FindBibNotFound>13B</FindBibNotFound>\r</ToRemote>\r\n"});
}

TEST_F(RemoteProtocolTest, TwoRequestsInOneMessageAreBothAnswered) {
    const auto answers = Process("<CheckChipIDExists>C77</CheckChipIDExists>\r<CheckBibExists>5</CheckBibExists>\r");
    // Each request gets a frame of its own, in the order of the requests.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "<ToRemote>\r<FindChipIDNotFound>C77</FindChipIDNotFound>\r</ToRemote>\r\n");
    EXPECT_EQ(answers[1], "<ToRemote>\r<FindBibNotFound>5</FindBibNotFound>\r</ToRemote>\r\n");
}

TEST_F(RemoteProtocolTest, TheCompetitorListGoesInMessagesOfTen) {
    for (int i = 1; i <= 25; ++i)
        AddComp(std::to_string(i));
    const auto answers = Process("<RequestCompList></RequestCompList>\r");
    ASSERT_EQ(answers.size(), 3u);
    // Counts the competitor blocks by their opening lines.
    auto blocks = [](const std::string& m) {
        std::size_t n = 0;
        for (std::size_t p = m.find("<C>\r"); p != std::string::npos; p = m.find("<C>\r", p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(blocks(answers[0]), 10u);
    EXPECT_EQ(blocks(answers[1]), 10u);
    EXPECT_EQ(blocks(answers[2]), 5u);
    // The third message must go on at bib 21, so no competitor is lost or repeated where the list
    // is split.
    EXPECT_EQ(answers[2].substr(0, 21), "<ToRemote>\r<C>\r<B>21<");
    // With nobody entered the station still gets a frame, though an empty one, so its request does
    // not go unanswered.
    Race.NumComps = 0;
    EXPECT_EQ(Process("<RequestCompList>\r"), std::vector<std::string>{"<ToRemote>\r</ToRemote>\r\n"});
}

TEST_F(RemoteProtocolTest, ACompetitorBlockCarriesItsBestRunAndTheExtraColumn) {
    Defaults.Course1Name = "Red";
    SetPars(30000, 0);
    const int i = AddComp("4", 'F', 40);
    Race.Comps[i].FirstName = "Ann";
    Race.Comps[i].LastName = "Lee";
    Race.Comps[i].City = "Stowe";
    Race.Comps[i].State = "VT";
    Race.Comps[i].Zip = "05672";
    Race.Comps[i].Birthdate = 19750307;
    AddRun(i, 1, RunFinished, 36000);
    host.Extra = "Ridge Club";
    const auto answers = Process("<RequestCompList>\r");
    ASSERT_EQ(answers.size(), 1u);
    const std::string& m = answers[0];
    EXPECT_EQ(m.substr(0, 92),
              "<ToRemote>\r<C>\r<B>4</B>\r<N>Ann Lee</N>\r<H>Stowe VT</H>\r<Z>05672</Z>\r<D>3/7/75</D>\r"
              "<A>40</A>\r");
    // Times are held in thousandths, so 36000 shows as 36.00, followed by the course name. The
    // check stops at the handicap tag and leaves its number open.
    EXPECT_NE(m.find("<S>F</S>\r<R>1</R>\r<Bs>36.00 Red Crs</Bs>\r<Hc>"), std::string::npos) << m;
    EXPECT_NE(m.find("<T>Ridge Club</T>\r</C>\r</ToRemote>\r\n"), std::string::npos) << m;
}

TEST_F(RemoteProtocolTest, EditDataAnswersTheExactBibWithItsRuns) {
    SetPars(30000, 0);
    const int i = AddComp("8", 'M', 0);
    Race.Comps[i].LastName = "Ford";
    Race.Comps[i].Birthdate = 20050307;
    Race.Comps[i].Paid = 1500;
    Race.Comps[i].ChipIDs[2] = "X2";
    AddRun(i, 1, RunFinished, 33000);
    AddRun(i, 2, RunDNF, 0);
    // Two pairs of bib and name lines ask for two competitors, and each pair gets its own answer.
    const auto answers = Process("<RequestEditData>\r<B>8</B>\r<N></N>\r<B>9</B>\r<N></N>\r</RequestEditData>\r");
    ASSERT_EQ(answers.size(), 2u);
    // Against the par of 30000 the time of 33000 is 10 percent over, hence 10.00; the DNF has no
    // handicap line. The year of birth is not padded here, so 2005 gives "3/7/5" where ShortDate
    // gives "05". Empty fields, such as the first name and the other chips, are left out.
    EXPECT_EQ(answers[0], "<ToRemote>\r<EditCompData>\r<B>8</B>\r<L>Ford</L>\r<BD>3/7/5</BD>\r<P>1500</P>\r<X>M</X>\r"
                          "<D>A</D>\r<Chp2>X2</Chp2>\r<T>\r<R>1</R>\r<C>1</C>\r<T>33.00</T>\r<H>  10.00</H>\r</T>\r"
                          "<T>\r<R>2</R>\r<C>2</C>\r<T>DNF</T>\r</T>\r</EditCompData>\r</ToRemote>\r\n");
    // The station reads this reply by its odd closing tag.
    EXPECT_EQ(answers[1], "<ToRemote>\r<EditCompNotFound>xxx</EditCompNotFount>\r</ToRemote>\r\n");
}

TEST_F(RemoteProtocolTest, TeamListsGoInOrder) {
    // The list index is one less than the number in the tag: Teams[0] goes out as T1 and Teams[2]
    // as T3. The empty list between them sends no line.
    host.Teams[0] = {"Smiths"};
    host.Teams[2] = {"Ridge", "Vale"};
    EXPECT_EQ(Process("<RequestTeams>\r"),
              std::vector<std::string>{"<ToRemote>\r<Teams>\r<T1>Smiths</T1>\r<T3>Ridge</T3>\r<T3>Vale</T3>\r"
                                       "</Teams>\r</ToRemote>\r\n"});
}

TEST_F(RemoteProtocolTest, AStationMessageIsHandedOnOnlyWhenNotBlank) {
    Process("<Message>   </Message>\r<Message>Out of bibs</Message>\r");
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Out of bibs"});
}

// ---- Edits ----

TEST_F(RemoteProtocolTest, ANewBibAppendsACompetitorAndLinesBeforeItChangeNothing) {
    AddComp("1");
    // "Early" comes before any bib line, when no competitor is chosen, and must not land on bib 1.
    // Bib 20 is unknown and opens slot 2. Later lines show which values are ignored: a two-letter
    // initial and an empty sex leave the earlier ones in place.
    Process("<EditComp>\r<L>Early</L>\r<B>20</B>\r<L>Ray</L>\r<F>Jo</F>\r<I>Q</I>\r<I>QQ</I>\r<ID>ID: 555</ID>\r"
            "<X>F</X>\r<X></X>\r<D>S</D>\r<P>2500</P>\r<BD>19900101</BD>\r<Age>25</Age>\r<T2>Resort</T2>\r"
            "<Mi3>note</Mi3>\r<Chp>C1</Chp>\r<Chp4>C4</Chp4>\r<L>ThisNameIsFarTooLongForTheField</L>\r"
            "</EditComp>\r<CheckBibExists>20</CheckBibExists>\r");
    ASSERT_EQ(Race.NumComps, 2);
    const CompType& c = Race.Comps[2];
    EXPECT_EQ(c.Bib.str(), "20");
    // The field holds 20 characters and the rest of the name is cut off.
    EXPECT_EQ(c.LastName.str(), "ThisNameIsFarTooLong");
    EXPECT_EQ(c.FirstName.str(), "Jo");
    EXPECT_EQ(c.Initial, 'Q');
    // The "ID: " in front of the number is removed before it is stored.
    EXPECT_EQ(c.ID.str(), "555");
    EXPECT_EQ(c.Sex, 'F');
    EXPECT_EQ(c.Discipline, 'S');
    EXPECT_EQ(c.Paid, 2500);
    EXPECT_EQ(c.Birthdate, 19900101);
    EXPECT_EQ(c.Age, 25);
    EXPECT_EQ(c.TeamName[2].str(), "Resort");
    EXPECT_EQ(c.Misc[3].str(), "note");
    // A chip tag without a number means the first chip.
    EXPECT_EQ(c.ChipIDs[1], "C1");
    EXPECT_EQ(c.ChipIDs[4], "C4");
    EXPECT_TRUE(Race.Comps[1].LastName.empty());
    // The host hears of one change for the whole block, not one for each field.
    EXPECT_EQ(host.Changes, 1);
    // The block ended at its closing line: the request after it is answered.
    ASSERT_EQ(sink.Answers.size(), 1u);
    EXPECT_NE(sink.Answers[0].find("DuplicateBib"), std::string::npos);
}

TEST_F(RemoteProtocolTest, ABibInAnotherCaseEditsTheCompetitorWhoHasIt) {
    AddComp("12A");
    Process("<EditComp>\r<B>12a</B>\r<F>Kim</F>\r</EditComp>\r");
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].FirstName.str(), "Kim");
}

TEST_F(RemoteProtocolTest, AFetchedCompetitorIsEditedAndMayTakeAFreeBib) {
    const int i = AddComp("5");
    Race.Comps[i].FirstName = "Al";
    Race.Comps[i].LastName = "Bee";
    // The three O lines name the competitor as the station fetched him, and the edit goes on only
    // if he is still found that way. The B line then gives the bib he is to have; 55 is free, so
    // he keeps his slot and changes bib.
    Process("<EditComp>\r<OBib>5</OBib>\r<OFirst>Al</OFirst>\r<OLast>Bee</OLast>\r<B>55</B>\r<L>Bea</L>\r"
            "</EditComp>\r");
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "55");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Bea");
    // An edit that succeeds is not answered; only a refusal is.
    EXPECT_TRUE(sink.Answers.empty());
}

// Name identifies the case when a check fails, and Block holds the lines between the opening and
// closing EditComp tags.
struct RefusedEdit {
    const char* Name;
    const char* Block;
};

TEST_F(RemoteProtocolTest, EditsThatWouldOverwriteOrDuplicateAreRefused) {
    // The race holds bib 5, Al Bee, and bib 6Z, who is on course. The first two cases no longer
    // match what the station fetched. Two ask for a bib that is taken, where 6z counts as 6Z. Bib
    // 61 is free, but a racer on course may not change bibs. F1 and p2 are refused because of
    // their leading letter.
    const RefusedEdit cases[] = {
        {"changed meanwhile", "<OBib>5</OBib>\r<OFirst>Al</OFirst>\r<OLast>Old</OLast>\r<B>5</B>\r<L>X</L>\r"},
        {"deleted meanwhile", "<OBib>77</OBib>\r<OFirst>Al</OFirst>\r<OLast>Bee</OLast>\r<B>6</B>\r<L>X</L>\r"},
        {"bib held by another", "<OBib>5</OBib>\r<OFirst>Al</OFirst>\r<OLast>Bee</OLast>\r<B>6Z</B>\r<L>X</L>\r"},
        {"bib held in another case", "<OBib>5</OBib>\r<OFirst>Al</OFirst>\r<OLast>Bee</OLast>\r<B>6z</B>\r<L>X</L>\r"},
        {"forerunner bib", "<B>F1</B>\r<L>X</L>\r"},
        {"new bib for a racer on course", "<OBib>6Z</OBib>\r<OFirst></OFirst>\r<OLast>On</OLast>\r<B>61</B>\r"},
        {"pacesetter bib on an edit", "<OBib>5</OBib>\r<OFirst>Al</OFirst>\r<OLast>Bee</OLast>\r<B>p2</B>\r"
                                      "<L>X</L>\r"},
    };
    for (const RefusedEdit& c : cases) {
        NewRace(Race);
        const int a = AddComp("5");
        Race.Comps[a].FirstName = "Al";
        Race.Comps[a].LastName = "Bee";
        const int b = AddComp("6Z");
        Race.Comps[b].LastName = "On";
        AddRun(b, 1, RunOnCourse, 0);
        // The whole race is copied and compared, so an edit that is refused halfway, after some
        // fields were written, fails as well.
        const RaceType before = Race;
        const auto answers = Process(std::string("<EditComp>\r") + c.Block + "</EditComp>\r");
        EXPECT_TRUE(Race == before) << c.Name;
        ASSERT_EQ(answers.size(), 1u) << c.Name;
        EXPECT_EQ(answers[0].substr(0, 20), "<ToRemote>\r<Message>") << c.Name;
        EXPECT_NE(answers[0].find("not"), std::string::npos) << c.Name;
    }
}

TEST_F(RemoteProtocolTest, StationAddsStopAt1500Competitors) {
    // Leaves exactly one place free: A1 takes it and A2 is turned away with a message that names
    // the limit.
    for (int i = 1; i <= MaxComps - 1; ++i)
        AddComp(std::to_string(i));
    Process("<EditComp>\r<B>A1</B>\r<L>Last</L>\r</EditComp>\r<EditComp>\r<B>A2</B>\r<L>Over</L>\r</EditComp>\r");
    EXPECT_EQ(Race.NumComps, MaxComps);
    EXPECT_EQ(Race.Comps[MaxComps].LastName.str(), "Last");
    // The array goes on past MaxComps, so a missing limit check would show as a bib in this slot.
    EXPECT_TRUE(Race.Comps[MaxComps + 1].Bib.empty());
    ASSERT_EQ(sink.Answers.size(), 1u);
    EXPECT_NE(sink.Answers[0].find("1500"), std::string::npos);
}

TEST_F(RemoteProtocolTest, AnEmptyBibNeverMakesACompetitor) {
    Process("<EditComp>\r<B>  </B>\r<L>Nobody</L>\r</EditComp>\r");
    EXPECT_EQ(Race.NumComps, 0);
    // The blank bib chose nobody, so the name after it is dropped and no change is reported.
    EXPECT_EQ(host.Changes, 0);
}

TEST_F(RemoteProtocolTest, DeleteBibAnswersEachCase) {
    AddComp("1");
    const int timed = AddComp("2");
    AddRun(timed, 1, RunFinished, 30000);
    AddComp("3");
    // A forerunner in his temporary slot while a timing screen shows.
    Race.Comps[MaxSlots].Bib = "F1";
    EXPECT_EQ(Process("<DeleteBib>9</DeleteBib>\r")[0],
              "<ToRemote>\r<DeleteError>Bib 9 cannot be found!</DeleteError>\r</ToRemote>\r\n");
    EXPECT_EQ(Process("<DeleteBib>2</DeleteBib>\r")[0],
              "<ToRemote>\r<DeleteError>Bib 2 has times, can only be deleted from Main system!</DeleteError>\r"
              "</ToRemote>\r\n");
    // The forerunner sits in the last slot, beyond NumComps, where the search does not look. If it
    // were found, a station could remove a racer from under the timing screen.
    EXPECT_EQ(Process("<DeleteBib>F1</DeleteBib>\r")[0],
              "<ToRemote>\r<DeleteError>Bib F1 cannot be found!</DeleteError>\r</ToRemote>\r\n");
    EXPECT_EQ(Race.NumComps, 3);
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "F1");
    EXPECT_EQ(Process("<DeleteBib>1</DeleteBib>\r")[0], "<ToRemote>\r<BibDeleted>1</BibDeleted>\r</ToRemote>\r\n");
    EXPECT_EQ(Race.NumComps, 2);
    // Those behind the deleted competitor move down one slot, so an index kept from before the
    // deletion now points to someone else.
    EXPECT_EQ(Race.Comps[1].Bib.str(), "2");
    EXPECT_EQ(Race.Comps[2].Bib.str(), "3");
    // The three refused deletions are not reported as changes.
    EXPECT_EQ(host.Changes, 1);
}

TEST_F(RemoteProtocolTest, RequestCompListInsideAnEditSendsTheListThen) {
    // Lines take effect one by one. The list sent in the middle already holds bib 30, and the edit
    // then goes on with the same competitor, whose last name is set after the list has left.
    Process("<EditComp>\r<B>30</B>\r<RequestCompList>\r<L>After</L>\r</EditComp>\r");
    ASSERT_EQ(sink.Answers.size(), 1u);
    EXPECT_NE(sink.Answers[0].find("<B>30</B>"), std::string::npos);
    EXPECT_EQ(Race.Comps[1].LastName.str(), "After");
}

} // namespace
