/*
 * Builds small teams in the shared Race, scores them and reads back places, totals, ties and
 * counted marks, then checks the printed team report and the team options. Scoring reorders
 * Race.Comps, so an index from before it no longer names the same competitor, and the tests look
 * people up by last name or expect a definite order. The team rule goes from Defaults into the
 * report buffer before TeamScoring reads it. Expected totals are computed from the points of
 * single competitors, so no point value is written down here.
 */
#include "core/exchange/TeamReports.h"

#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Places.h"
#include "core/race/TextAndTime.h"

#include <gtest/gtest.h>

#include <set>

class TeamReportsTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        // Points depend on the par of course 1, so it must be there before a member is scored.
        SetPar(1, "Pat Pace", 0, 40000, 40000);
    }

    // A member of a series team with one finished run of Time.
    static int Member(const std::string& team, const std::string& last, char sex, int32_t time) {
        // The bib is the next free number, which keeps bibs distinct. The age is 40 throughout, so
        // members of one sex differ in points by their time alone.
        const int i = AddComp(std::to_string(Race.NumComps + 1), "Al", last, 40, sex);
        Race.Comps[i].TeamName[SeriesTeam] = team;
        // Time 0 adds no run, which makes a member who did not start.
        if (time != 0) AddRun(i, 1, RunFinished, time);
        return i;
    }

    // Gives the points a time is worth by scoring a scratch competitor in the slot after the last
    // one. NumComps is not raised, so the race does not count it. Age and discipline match those
    // of Member, otherwise the result could not be compared with a member's points.
    static int32_t Points(int32_t time, char sex = 'M') {
        CompType c;
        c.Age = 40;
        c.Sex = sex;
        c.Discipline = 'A';
        const int i = Race.NumComps + 1;
        Race.Comps[i] = c;
        AddRun(i, 1, RunFinished, time);
        const int32_t p = CompPoints(Race, Race.Comps[i]);
        // The runs go first, while the competitor still leads to them. Emptying the slot before
        // this would leave them taken in the run pool.
        DeleteAllRuns(Race, Race.Comps[i]);
        Race.Comps[i] = CompType{};
        return p;
    }

    // Scores the whole race as series teams under the rule N, at least AtLeast of Sex.
    int Score(int n, int atLeast = 0, char sex = 'M') {
        Defaults.NumInFamilyFriendsTeam = n;
        Defaults.AtLeastNumInFamilyFriendsTeam = atLeast;
        Defaults.AtLeastSexInFamilyFriendsTeam = sex;
        // Must follow the three assignments to Defaults, since the rule is taken from them here.
        SetTeamRule(r, SeriesTeam);
        return TeamScoring(Race, r, 1, Race.NumComps, SeriesTeam);
    }

    // Returns nullptr for an unknown name, and callers use the result unchecked, so the name must
    // be in the race. The pointer belongs to a slot and may show another competitor after the next
    // scoring.
    static const CompType* Find(const std::string& last) {
        for (int i = 1; i <= Race.NumComps; ++i)
            if (Race.Comps[i].LastName.str() == last) return &Race.Comps[i];
        return nullptr;
    }

    ReportBuffer r;
};

TEST_F(TeamReportsTest, ATeamOfMoreThanFiveHundredMembersCountsItsLastMember) {
    // The numbers run from 1001 to 1520, all of four digits, so their text order is their number
    // order and Zimmer comes after them.
    for (int i = 1; i <= 520; ++i)
        Member("Big Club", "A" + std::to_string(1000 + i), 'M', 0);
    Member("Big Club", "Zimmer", 'M', 42000); // the 521st in last-name order, the only finisher
    Score(6);
    // One finisher still has his points divided by the team size of 6. The product is made in 64
    // bits before it is narrowed.
    EXPECT_EQ(Race.Comps[1].TeamTotal, int32_t(int64_t{Points(42000)} * 1000 / 6));
    EXPECT_TRUE(Find("Zimmer")->CountsForTeam);
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Zimmer"); // best member first
}

TEST_F(TeamReportsTest, FemaleMinimumIsCountedFirstAndTheSumIsDividedByTheTeamSize) {
    // The men take 41000, 41500 and so on up to 44500, so M0 is the best and M4 is the fifth.
    for (int i = 0; i < 8; ++i)
        Member("Hill", "M" + std::to_string(i), 'M', 41000 + i * 500);
    Member("Hill", "Frida", 'F', 60000);
    // Of the 6 places 2 are kept for women. Frida takes one and the other stays empty, which
    // leaves 6 - 2 = 4 places for M0 to M3. The sum of these five is still divided by 6.
    Score(6, 2, 'F');
    int counted = 0;
    int64_t sum = 0;
    for (int i = 1; i <= Race.NumComps; ++i)
        if (Race.Comps[i].CountsForTeam) {
            ++counted;
            sum += CompPoints(Race, Race.Comps[i]);
        }
    EXPECT_EQ(counted, 5); // the one woman and the 4 best men
    EXPECT_TRUE(Find("Frida")->CountsForTeam);
    EXPECT_FALSE(Find("M4")->CountsForTeam);
    EXPECT_EQ(Race.Comps[1].TeamTotal, int32_t(sum * 1000 / 6));
}

TEST_F(TeamReportsTest, CompetitorsWithoutATeamAreNeitherRankedNorListed) {
    Member("", "Loner", 'M', 40500); // the best skier of the race has no team
    Member("Ridge", "Able", 'M', 43000);
    Member("Hill", "Baker", 'M', 45000);
    Member("", "Other", 'M', 46000);
    EXPECT_EQ(Score(1), 2);
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Able");
    EXPECT_EQ(Race.Comps[1].TeamPlace, 1);
    EXPECT_EQ(Race.Comps[2].TeamPlace, 2);
    EXPECT_FALSE(Find("Loner")->CountsForTeam);

    RaceResults(Race, r, 1, Race.NumComps, TeamReport, SeriesTeam);
    for (const std::string& line : r.Lines) {
        EXPECT_EQ(line.find("Loner"), std::string::npos);
        EXPECT_EQ(line.find("Team : ''"), std::string::npos);
    }
}

TEST_F(TeamReportsTest, RaceWithoutAnyTeamGivesOnlyTheTitleBlock) {
    Member("", "Loner", 'M', 40500);
    RaceResults(Race, r, 1, Race.NumComps, TeamReport, SeriesTeam);
    // A size equal to the title block means that not even a heading for the empty team name was
    // printed.
    EXPECT_EQ(r.Lines.size(), static_cast<std::size_t>(r.TitleBlockLines()));
}

TEST_F(TeamReportsTest, EqualTotalsAreDecidedByTheNextMemberAndMarkOnlyTheTiedTeams) {
    Member("Alpha", "A1", 'M', 52000);
    Member("Alpha", "A2", 'M', 60000);
    Member("Beta", "B1", 'M', 52000);
    Member("Beta", "B2", 'M', 56000);
    Member("Gamma", "G1", 'M', 48000);
    Member("Gamma", "G2", 'M', 50000);
    // The case rests on these two gaps in points. Were 56000 and 60000 worth the same, the second
    // members could not break the tie, so the test stops here.
    ASSERT_GT(Points(48000), Points(52000));
    ASSERT_GT(Points(56000), Points(60000));
    Score(1);
    EXPECT_EQ(Find("G1")->TeamPlace, 1);
    EXPECT_EQ(Find("B1")->TeamPlace, 2); // its second member is better
    EXPECT_EQ(Find("A1")->TeamPlace, 3);
    EXPECT_FALSE(Find("B1")->TeamTied);
    // With a team size of 1 these second members count only because they were needed to separate
    // Alpha and Beta.
    EXPECT_TRUE(Find("A2")->CountsForTeam);
    EXPECT_TRUE(Find("B2")->CountsForTeam);
    EXPECT_FALSE(Find("G2")->CountsForTeam); // Gamma was never tied: only its counted member
    std::vector<std::string> order;
    for (int i = 1; i <= Race.NumComps; ++i)
        order.push_back(Race.Comps[i].LastName);
    // Teams stand in the order of their places, and within a team the better member comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"G1", "G2", "B1", "B2", "A1", "A2"}));
}

TEST_F(TeamReportsTest, TeamsEqualInEveryCountShareThePlaceAsATie) {
    Member("Alpha", "A1", 'M', 52000);
    Member("Beta", "B1", 'M', 52000);
    Member("Gamma", "G1", 'M', 60000);
    Member("Delta", "D1", 'M', 0);
    // With one member each, Alpha and Beta have nothing left to compare. They share place 1, place
    // 2 is passed over and Gamma gets 3. Delta has no run and so gets the unranked values.
    Score(2);
    EXPECT_EQ(Find("A1")->TeamPlace, 1);
    EXPECT_EQ(Find("B1")->TeamPlace, 1);
    EXPECT_TRUE(Find("A1")->TeamTied);
    EXPECT_EQ(Find("G1")->TeamPlace, 3);
    EXPECT_EQ(Find("D1")->TeamPlace, UnrankedTeamPlace);
    EXPECT_EQ(Find("D1")->TeamTotal, UnrankedTeamTotal);

    RaceResults(Race, r, 1, Race.NumComps, TeamReport, SeriesTeam);
    int ties = 0;
    bool noFinishers = false;
    for (const std::string& line : r.Lines) {
        if (line.find(" Tie") != std::string::npos) ++ties;
        // A result of 0 from rfind at position 0 means the line starts with this text, so the
        // remark must be on Delta's own heading line.
        if (line.rfind("Team : 'Delta'", 0) == 0) noFinishers = line.find("No finishers in team") != std::string::npos;
    }
    EXPECT_EQ(ties, 2);
    EXPECT_TRUE(noFinishers);
}

TEST_F(TeamReportsTest, SkiClubTeamsAlwaysCountFifteen) {
    for (int i = 0; i < 3; ++i) {
        const int c = Member("", "C" + std::to_string(i), 'M', 42000);
        // Team names are kept apart by kind of team: the series name of these members is empty,
        // yet they score for their club.
        Race.Comps[c].TeamName[SkiClubTeam] = "Club";
    }
    SetTeamRule(r, SkiClubTeam);
    EXPECT_EQ(r.MinimumTeamSize, 15);
    TeamScoring(Race, r, 1, Race.NumComps, SkiClubTeam);
    // Three finishers of equal points over a fixed size of 15 give 3 * 1000 / 15 = 200 times the
    // points of one.
    EXPECT_EQ(Race.Comps[1].TeamTotal, int32_t(int64_t{Points(42000)} * 3 * 1000 / 15));
}

TEST_F(TeamReportsTest, MemberLineShowsPointsAndTheCountedMark) {
    Member("Ridge", "Able", 'M', 43000);
    Member("Ridge", "Baker", 'M', 0);
    Defaults.NumInFamilyFriendsTeam = 1;
    RaceResults(Race, r, 1, Race.NumComps, TeamReport, SeriesTeam);
    // Four lines stand between the title block and the first member.
    const std::size_t first = static_cast<std::size_t>(r.TitleBlockLines()) + 4;
    ASSERT_GE(r.Lines.size(), first + 2);
    // 43.00 against the par of 40.00 is 3.00 slower, which is 7.50 percent. The star follows the
    // points of a counted member; the one who did not start has neither handicap, points nor star.
    EXPECT_EQ(r.Lines[first], "1       Al Able          Ridge               40   M          43.00    7.50" +
                                  std::string(" ") + FormatScaled(Points(43000), 6, 2) + "*");
    EXPECT_EQ(r.Lines[first + 1], "2       Al Baker         Ridge               40   M            DNS");
}

TEST_F(TeamReportsTest, OptionsRefuseAnAtLeastAboveTheTeamSizeAndStoreTheRule) {
    // Asking for 4 of one sex in a team of 3 can't be met; 4 of 4 is the limit that is still
    // accepted.
    EXPECT_FALSE(TeamOptionsAcceptable({3, 4, 'F'}));
    EXPECT_TRUE(TeamOptionsAcceptable({4, 4, 'F'}));
    StoreTeamOptions(SeriesTeam, {8, 2, 'F'});
    // Stored second on purpose: the series values read below must still be 8, 2 and 'F', so the
    // two kinds don't share their storage.
    StoreTeamOptions(ResortTeam, {5, 1, 'M'});
    EXPECT_EQ(Defaults.NumInFamilyFriendsTeam, 8);
    EXPECT_EQ(Defaults.AtLeastNumInFamilyFriendsTeam, 2);
    EXPECT_EQ(Defaults.AtLeastSexInFamilyFriendsTeam, 'F');
    EXPECT_EQ(TeamOptionsFromDefaults(ResortTeam).NumIncluded, 5);
    EXPECT_EQ(TeamOptionsFromDefaults(ResortTeam).AtLeastSex, 'M');
    EXPECT_EQ(TeamMenuCaption(SeriesTeam, 8), "by &Series/League Team (8)");
    EXPECT_EQ(TeamMenuCaption(ResortTeam, 5), "by &Resort Team (5)");
    EXPECT_EQ(TeamOptionsCaption(ResortTeam), "Resort Team Report Options");
}
