/*
 * Scores high-school teams by the rules of the chosen state and prints them school by school.
 * HighSchoolResults drives the work: it clears old marks, sorts by place, has StatePoints give
 * points within each sex, totals them per school in ScoreTeams, then orders, numbers and prints
 * the teams. Connecticut skips the points and adds up times within a class. The steps hand results
 * on through fields of the competitors in race.Comps, and the grouping helpers need members of a
 * group to be adjacent, so the sorts between the steps cannot be dropped or swapped.
 */
#include "core/exchange/LeagueReports.h"

#include "core/exchange/ReportLines.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Sort.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

const std::string NoHighSchoolStateText =
    "High School Team Scoring\r\rNo High School state is selected for this race!\r\r"
    "Choose the state in the High School list of the race header first.";

namespace {

constexpr int32_t Unscored = NoTime; // a team total that cannot be scored (lower-is-better states)
// A tie's half point is then the integer 500, so points are added and compared exactly.
constexpr int MaxPointsScale = 1000; // points are thousandths of a point

int State(const RaceType& race) {
    return race.HeaderPage.HighSchool;
}

const std::string& School(const CompType& c) {
    return c.TeamName[3].str();
}

bool Varsity(const CompType& c) {
    return UpperCase(TrimBlanks(c.Misc[1])) == "V";
}

// Same school group: same school and sex, or for Connecticut same school and class.
bool SameGroup(const RaceType& race, const CompType& a, const CompType& b) {
    if (School(a) != School(b)) return false;
    if (State(race) == Connecticut) return UpperCase(a.Misc[1]) == UpperCase(b.Misc[1]);
    return a.Sex == b.Sex;
}

// Calls Visit(first, last) for every run of consecutive competitors for which Same holds.
// The team-grouping rule of the race's state, as ForEachRun takes it.
auto SameGroupOf(const RaceType& race) {
    return [&race](const CompType& a, const CompType& b) { return SameGroup(race, a, b); };
}

// The range must already be sorted so that members of a group are adjacent. The end of a run is
// fixed before Visit is called, so the visitor may write points and totals into its members. An
// empty range calls nothing.
template <typename Same, typename Visit> void ForEachRun(RaceType& race, int start, int fini, Same same, Visit visit) {
    for (int first = start; first <= fini;) {
        int last = first;
        while (last < fini && same(race.Comps[first], race.Comps[last + 1]))
            ++last;
        visit(first, last);
        first = last + 1;
    }
}

bool SameSex(const CompType& a, const CompType& b) {
    return a.Sex == b.Sex;
}

// The number of consecutive competitors from i on with i's time, among those Include accepts.
int TiedFrom(RaceType& race, int i, int last, const std::function<bool(int)>& include) {
    int n = 0;
    // The walk stops at the first different time, so the range must be in place order; competitors
    // that Include refuses are passed over without ending the tie.
    for (int j = i; j <= last && race.Comps[j].TwoRunTime == race.Comps[i].TwoRunTime; ++j)
        if (include(j)) ++n;
    return n;
}

// ---- Points: one sex, place order ----

void ColoradoPoints(RaceType& race, int first, int last) {
    // Scorers are marked in a pass of their own because TiedFrom looks ahead and must know which
    // of the tied competitors score.
    std::map<std::string, int> before;
    for (int i = first; i <= last; ++i) {
        CompType& c = race.Comps[i];
        c.CountsForTeam = before[School(c)]++ < 3 && c.TwoRunTime != 0;
    }
    int32_t counter = 60;
    const auto scores = [&](int j) { return race.Comps[j].CountsForTeam; };
    for (int i = first; i <= last; ++i) {
        if (!scores(i)) continue;
        const int tied = TiedFrom(race, i, last, scores);
        // Tied scorers share the average of the positions they fill: two tied at 60 get 60000 -
        // 500 = 59500 each, and the counter falls to 58 for the next scorer.
        const int32_t points = std::max(counter, 0) * MaxPointsScale - (tied - 1) * 500;
        // Non-scorers may stand between tied scorers, so the loop runs until the points are given
        // out, and i moves to the last one served.
        for (int j = i, given = 0; given < tied; ++j) {
            if (!scores(j)) continue;
            race.Comps[j].TeamPoints = points;
            ++given;
            i = j;
        }
        counter = std::max(counter - tied, 0);
    }
}

// Maine and New Hampshire: a scorer tied with an earlier scorer takes that scorer's points. Whether a
// tied competitor of another school scored never decides it.
struct TieRun {
    int32_t Time = -1;
    int32_t ScorerPoints = -1;
    // Must see the timed competitors one after another in place order, since a new time is what
    // clears the points of the previous tie. It answers true once a scorer with this time has
    // stored points; -1 means none has.
    bool Shares(const CompType& c) {
        if (c.TwoRunTime != Time) {
            Time = c.TwoRunTime;
            ScorerPoints = -1;
        }
        return ScorerPoints >= 0;
    }
};

void MainePoints(RaceType& race, int first, int last) {
    std::map<std::string, int> before;
    int32_t counter = 1;
    TieRun tie;
    for (int i = first; i <= last; ++i) {
        CompType& c = race.Comps[i];
        if (c.TwoRunTime == 0) continue;
        const int mates = before[School(c)]++;
        const bool shares = tie.Shares(c);
        if (mates < 4) {
            c.TeamPoints = shares ? tie.ScorerPoints : counter * MaxPointsScale;
            tie.ScorerPoints = c.TeamPoints;
        }
        // A school's fifth and sixth timed competitors score nothing but still use up a position,
        // which raises the points of later scorers; from the seventh on the counter stands still.
        // Two scorers tied at 3 both get 3000, and the next scorer gets 5000.
        if (mates < 6) ++counter;
    }
}

void NewHampshirePoints(RaceType& race, int first, int last) {
    std::map<std::string, int> before;
    int32_t counter = 100;
    TieRun tie;
    for (int i = first; i <= last; ++i) {
        CompType& c = race.Comps[i];
        if (c.TwoRunTime == 0) continue;
        const bool shares = tie.Shares(c);
        // From a school's fifth timed competitor on, or once the counter has run out after 100
        // scorers, the points stay at the 0 set by PrepareCompetitors.
        if (before[School(c)]++ >= 4 || counter <= 0) continue;
        if (shares) {
            c.TeamPoints = tie.ScorerPoints;
        } else {
            int n = 0;
            // n covers all competitors with this time, scorers or not. Two scorers tied at 100 get
            // 99500 each, and the next scorer, if untied, gets 98000.
            for (int j = first; j <= last; ++j)
                if (race.Comps[j].TwoRunTime == c.TwoRunTime) ++n;
            c.TeamPoints = counter * MaxPointsScale - (n > 1 ? (n - 1) * 500 : 0);
        }
        tie.ScorerPoints = c.TeamPoints;
        --counter;
    }
}

// Michigan (Step +1, Half +500) and Minnesota (Step -1, Half -500): everybody scores by position.
void PositionPoints(RaceType& race, int first, int last, int32_t counter, int step) {
    const int competitors = last - first + 1;
    for (int i = first; i <= last; ++i) {
        CompType& c = race.Comps[i];
        if (c.TwoRunTime == 0) {
            // Without a time the worst value is given: among 20 competitors 21000 points where low
            // totals win, 0 where high ones do.
            c.TeamPoints = step > 0 ? (1 + competitors) * MaxPointsScale : 0;
            counter += step;
            continue;
        }
        const int tied = TiedFrom(race, i, last, [](int) { return true; });
        // The sign of step moves the shared value to the middle of the tied positions: two tied at
        // 3 get 3500 when counting up, two tied at 20 get 19500 when counting down.
        const int32_t points = counter * MaxPointsScale + step * (tied - 1) * 500;
        for (int j = i; j < i + tied; ++j)
            race.Comps[j].TeamPoints = points;
        counter += step * tied;
        i += tied - 1;
    }
}

void StatePoints(RaceType& race, int first, int last) {
    switch (State(race)) {
    case Colorado:
        ColoradoPoints(race, first, last);
        break;
    case Maine:
        MainePoints(race, first, last);
        break;
    case Michigan:
        PositionPoints(race, first, last, 1, 1);
        break;
    case Minnesota:
        PositionPoints(race, first, last, last - first + 1, -1);
        break;
    case NewHampshire:
        NewHampshirePoints(race, first, last);
        break;
    default:
        break;
    }
}

// ---- Teams: one school group, place order ----

struct GroupTotal {
    int64_t Total = 0, TieBreak1 = 0, TieBreak2 = 0;
};

int32_t Clamp(int64_t v) {
    return static_cast<int32_t>(std::min<int64_t>(v, NoTime));
}

int32_t PointsOf(RaceType& race, int first, int last, int k) {
    return first + k - 1 <= last ? race.Comps[first + k - 1].TeamPoints : 0;
}

void CountFirst(RaceType& race, int first, int last, int k) {
    for (int i = first; i <= last && i < first + k; ++i)
        race.Comps[i].CountsForTeam = true;
}

int64_t SumFirst(RaceType& race, int first, int last, int k, bool times) {
    int64_t sum = 0;
    for (int i = first; i <= last && i < first + k; ++i)
        sum += times ? race.Comps[i].TwoRunTime : race.Comps[i].TeamPoints;
    return sum;
}

// Scores one school's group, which must be in place order because the first k members are taken as
// its best. A school too small for its state returns early without marking anyone: Unscored where
// low totals win, 0 where high ones do, so TeamOrdering puts it behind the scored teams.
GroupTotal StateTeam(RaceType& race, int first, int last, int32_t highestPoints) {
    GroupTotal t;
    const int size = last - first + 1;
    switch (State(race)) {
    case Colorado: {
        int counted = 0;
        for (int i = first; i <= last; ++i) {
            CompType& c = race.Comps[i];
            if (!c.CountsForTeam) continue;
            if (counted++ < 3)
                t.Total += c.TeamPoints;
            else
                c.CountsForTeam = false;
        }
        break;
    }
    case Maine: {
        int scorers = 0;
        for (int i = first; i <= last; ++i) {
            CompType& c = race.Comps[i];
            if (c.TeamPoints == 0 || scorers == 4) continue;
            c.CountsForTeam = true;
            t.Total += c.TeamPoints;
            ++scorers;
        }
        // Each missing scorer costs one point more than the highest points given: scorers with
        // 2000, 5000 and 9000 and a highest of 30000 give 16000 + 31000 = 47000.
        t.Total += static_cast<int64_t>(4 - scorers) * (highestPoints + MaxPointsScale);
        break;
    }
    case Michigan:
        if (size < 4) return {Unscored, Unscored, 0};
        t.Total = SumFirst(race, first, last, 4, false);
        // The tie-break adds the fifth member. Without one it is Unscored, so the team loses a tie
        // against a team that has five.
        t.TieBreak1 = size >= 5 ? t.Total + PointsOf(race, first, last, 5) : Unscored;
        CountFirst(race, first, last, 4);
        break;
    case Minnesota:
        if (size < 4) return {};
        t.Total = SumFirst(race, first, last, 4, false);
        // High totals win here, so a missing fifth or sixth member leaves 0 and puts the team
        // behind in a tie.
        t.TieBreak1 = size >= 5 ? t.Total + PointsOf(race, first, last, 5) : 0;
        t.TieBreak2 = size >= 6 ? t.TieBreak1 + PointsOf(race, first, last, 6) : 0;
        CountFirst(race, first, last, 4);
        break;
    case NewHampshire:
        if (size < 5) return {};
        t.Total = SumFirst(race, first, last, 5, false);
        CountFirst(race, first, last, 4);
        break;
    case Connecticut: {
        // The class is the same for the whole group, so its first member decides the team size.
        // Testing the k-th member's time is enough only while competitors without a time stand
        // last in the group.
        const int k = Varsity(race.Comps[first]) ? 6 : 4;
        if (size < k || race.Comps[first + k - 1].TwoRunTime == 0) return {Unscored, 0, 0};
        t.Total = SumFirst(race, first, last, k, true);
        CountFirst(race, first, last, k);
        break;
    }
    default:
        break;
    }
    return t;
}

bool LowerIsBetter(const RaceType& race) {
    return State(race) == Maine || State(race) == Michigan || State(race) == Connecticut;
}

void TeamOrdering(RaceType& race, int start, int fini) {
    const bool ascending = LowerIsBetter(race);
    // The least important key is sorted first; the stable sorts keep its order among teams equal
    // on the next key. Sexes or classes come out mixed, which is why HighSchoolResults sorts by
    // sex or class once more afterwards.
    SortBlockByKey(race, start, fini, ascending, [](const CompType& c) { return c.TeamTieBreak2; });
    SortBlockByKey(race, start, fini, ascending, [](const CompType& c) { return c.TeamTieBreak1; });
    SortBlockByKey(race, start, fini, ascending, [](const CompType& c) { return c.TeamTotal; });
}

// All members receive their team's totals, which is what keeps a school together when TeamOrdering
// sorts competitors one by one. The highest points matter to Maine alone.
void ScoreTeams(RaceType& race, int start, int fini) {
    int32_t highest = 0;
    for (int i = start; i <= fini; ++i)
        highest = std::max(highest, race.Comps[i].TeamPoints);
    ForEachRun(race, start, fini, SameGroupOf(race), [&race, highest](int first, int last) {
        const GroupTotal t = StateTeam(race, first, last, highest);
        for (int i = first; i <= last; ++i) {
            race.Comps[i].TeamTotal = Clamp(t.Total);
            race.Comps[i].TeamTieBreak1 = Clamp(t.TieBreak1);
            race.Comps[i].TeamTieBreak2 = Clamp(t.TieBreak2);
        }
    });
}

// Teams that are equal share a place and the following place is skipped: totals 40, 52, 52 and 60,
// with equal tie-breaks, get 1, 2, 2 and 4. A team at NoTime keeps place 0.
void NumberPlaces(RaceType& race, int start, int fini) {
    const bool ct = State(race) == Connecticut;
    const auto division = [ct](const CompType& a, const CompType& b) {
        return ct ? UpperCase(a.Misc[1]) == UpperCase(b.Misc[1]) : a.Sex == b.Sex;
    };
    ForEachRun(race, start, fini, division, [&race, ct](int first, int last) {
        int32_t counter = 0, place = 0;
        // 0 stands for no earlier team in this sex or class, so the range has to begin at index 1
        // or higher.
        int previous = 0;
        ForEachRun(race, first, last, SameGroupOf(race), [&](int a, int b) {
            ++counter;
            const CompType& me = race.Comps[a];
            const bool same = previous != 0 && me.TeamTotal == race.Comps[previous].TeamTotal &&
                              (ct || (me.TeamTieBreak1 == race.Comps[previous].TeamTieBreak1 &&
                                      me.TeamTieBreak2 == race.Comps[previous].TeamTieBreak2));
            if (!same) place = counter;
            previous = a;
            for (int i = a; i <= b; ++i)
                if (race.Comps[i].TeamTotal != NoTime) race.Comps[i].TeamPlace = place;
        });
    });
}

// ---- Lines ----

std::string PointsText(const RaceType& race, int32_t points) {
    if (points == 0) return Spaces(6);
    // Colorado prints whole points; a shared place's half point is shown rather than dropped.
    if (State(race) == Colorado && points % MaxPointsScale == 0)
        return IntToStrRight(points / MaxPointsScale, 4) + "  ";
    // Dividing by 100 leaves tenths: 59500 becomes 595, printed as 59.5.
    return FormatScaled(points / 100, 6, 1);
}

std::string CombinedText(int32_t ms) {
    return ms == 0 ? Spaces(7) : ReportTime(ms, 7);
}

std::string MeisterMark(const CompType& c) {
    return c.Country.str() != "USA" ? " " + c.Country.str() : "";
}

std::string ColumnSuffix(const RaceType& race) {
    return State(race) == Colorado ? " Sd Mstr" : "Used";
}

void TeamHeading(const RaceType& race, ReportBuffer& r, const CompType& c) {
    r.AddLine("");
    const bool ct = State(race) == Connecticut;
    std::string s =
        "Class : " + (ct ? c.Misc[1].str() : std::string(1, c.Sex)) + "  Team : '" + PadRight(School(c) + "'", 23);
    // Connecticut totals are times, with NoTime alone for a team that failed; the points states
    // mark failure by 0 or by NoTime.
    const bool valid = ct ? c.TeamTotal != NoTime : c.TeamTotal >= 1 && c.TeamTotal < NoTime;
    const std::string rank = "   Rank : " + OrdinalText(IntToStrRightBlank(c.TeamPlace, 3));
    if (!valid)
        s += "   Team requirements were not met";
    else if (ct)
        s += "   Total Time :" + ReportTime(c.TeamTotal, 9) + rank;
    else
        s += "   Total Points :" + FormatScaled(c.TeamTotal / 100, 6, 1) + rank;
    r.AddLine(s);
    const std::string columns =
        "Place  Bib    Name                Age      Run1       Run2     Combined   Points " + ColumnSuffix(race);
    r.AddLine(columns);
    r.AddLine(std::string(columns.size(), '_'));
}

std::string RunsText(RaceType& race, const CompType& c, const std::string& missing, const std::string& after) {
    std::string s;
    for (int n = 1; n <= 2; ++n)
        s += (TotalRuns(race, c) >= n ? Separated(RunTextAny(race, c, n)) : missing) + after;
    return s;
}

void MemberLine(RaceType& race, ReportBuffer& r, int i) {
    const CompType& c = race.Comps[i];
    std::string s = IntToStrRightBlank(PlaceAmongSex(race, c, i), 3) + "  " + PadLeftWhole(c.Bib, 5) + "   " +
                    PadRight(CompDisplayName(c), 22) + (c.Age != 0 ? IntToStrRight(c.Age, 2) + "  " : " ?  ") +
                    RunsText(race, c, "     DNS", "   ") + "    " + CombinedText(c.TwoRunTime) + "  " +
                    PointsText(race, c.TeamPoints);
    if (State(race) == Colorado)
        s += PadLeft(c.Misc[1], 4) + MeisterMark(c);
    else if (c.CountsForTeam)
        s += "   *";
    r.AddLine(s);
}

void PrepareCompetitors(RaceType& race, int start, int fini) {
    for (int i = start; i <= fini; ++i) {
        CompType& c = race.Comps[i];
        // Marks and points of an earlier report never carry over.
        c.CountsForTeam = false;
        // From here on a time of 0 means no combined result; the point rules test for 0 and would
        // rank NoTime as a real time.
        const int32_t combined = CombinedEitherCourse(race, c);
        c.TwoRunTime = combined == NoTime ? 0 : combined;
        c.TeamPoints = c.TeamTotal = c.TeamTieBreak1 = c.TeamTieBreak2 = c.TeamPlace = 0;
        c.TeamTied = false;
    }
}

} // namespace

void HighSchoolResults(RaceType& race, ReportBuffer& Report, int Start, int Fini) {
    Report.Clear(HighSchoolReport);
    Report.ReportHeader(race, Start, Fini, 0);
    PrepareCompetitors(race, Start, Fini);
    SortByPlace(race, Start, Fini, true);
    if (State(race) == Connecticut) {
        // Sorting by class and then by school leaves a school's members of one class adjacent, as
        // ScoreTeams needs; the class sort after TeamOrdering gathers the classes again for
        // NumberPlaces and the printout.
        SortByMisc(race, 1, Start, Fini, false);
        SortByTeam(race, 3, Start, Fini, true);
        ScoreTeams(race, Start, Fini);
        TeamOrdering(race, Start, Fini);
        SortByMisc(race, 1, Start, Fini, false);
    } else {
        // Points depend on the place within a sex across all schools, so they are given before the
        // competitors are regrouped by school.
        SortBySex(race, Start, Fini, true);
        ForEachRun(race, Start, Fini, SameSex, [&](int first, int last) { StatePoints(race, first, last); });
        // Every state scores its schools from groups in place order: the stable sorts keep that order
        // within each school.
        SortByTeam(race, 3, Start, Fini, true);
        SortBySex(race, Start, Fini, true);
        ScoreTeams(race, Start, Fini);
        TeamOrdering(race, Start, Fini);
        SortBySex(race, Start, Fini, true);
    }
    NumberPlaces(race, Start, Fini);
    for (int i = Start; i <= Fini; ++i) {
        if (i == Start || !SameGroup(race, race.Comps[i], race.Comps[i - 1])) {
            Report.StartGroupOnFreshPage(48);
            TeamHeading(race, Report, race.Comps[i]);
        }
        MemberLine(race, Report, i);
    }
}

// Scores nothing itself: TeamPoints and TwoRunTime are read as the last HighSchoolResults left
// them, so that report has to run first. After Connecticut scoring the points column is blank,
// since that state gives none.
void COHighSchoolPoints(RaceType& race, ReportBuffer& Report, int Start, int Fini) {
    Report.Clear(HighSchoolReport);
    Report.ReportHeader(race, Start, Fini, 0);
    SortByPlace(race, Start, Fini, true);
    SortBySex(race, Start, Fini, true);
    for (int i = Start; i <= Fini; ++i) {
        const CompType& c = race.Comps[i];
        if (i == Start || c.Sex != race.Comps[i - 1].Sex) {
            Report.StartGroupOnFreshPage(48);
            if (i != Start) Report.AddLine("");
            Report.AddLine(std::string("Class : ") + c.Sex);
            const std::string columns =
                " Pl Bib   Name               Team              Age    Run1    Run2 Combined Pnts " +
                ColumnSuffix(race);
            Report.AddLine(columns);
            Report.AddLine(std::string(columns.size(), '_'));
        }
        std::string s = IntToStrRightBlank(PlaceAmongSex(race, c, i), 3) + PadLeftWhole(c.Bib, 4) + " " +
                        PadRight(CompDisplayName(c), 19) + PadRight(School(c), 19) + " " +
                        (c.Age != 0 ? IntToStrRight(c.Age, 2) + " " : " ? ") + RunsText(race, c, "     DNS", "") +
                        "  " + CombinedText(c.TwoRunTime) + PointsText(race, c.TeamPoints) + " " +
                        PadLeft(c.Misc[1], 2);
        if (State(race) == Colorado) s += MeisterMark(c);
        Report.AddLine(s);
    }
}

bool CheckHighSchoolResults(RaceType& race, int Start, int Fini) {
    std::string bibs;
    for (int i = Start; i <= Fini; ++i)
        if (TotalRuns(race, race.Comps[i]) > 2) bibs += race.Comps[i].Bib.str() + "  ";
    // With nobody to name, the operator is not asked; any answer but OK returns false.
    if (bibs.empty()) return true;
    return Prompt().Message(MsgKind::Warning,
                            "The following competitor(s) have more than 2 results!\r\r" + bibs +
                                "\r\rNote that for High School Team calculations the\rfirst 2 times are used. Any "
                                "times after these will\rbe ignored!\r\rContinue?",
                            MsgButtons::OKCancel) == MsgAnswer::OK;
}

bool HighSchoolStateChosen(const RaceType& race) {
    // The number must also be a valid index of HighSchoolChoices; one out of range is handled as
    // no state.
    if (State(race) > NoHighSchool && State(race) < static_cast<int>(HighSchoolChoices.size())) return true;
    ShowWarning(NoHighSchoolStateText);
    return false;
}
