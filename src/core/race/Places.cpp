#include "core/race/Places.h"

#include "core/race/PointsTables.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Two times as one; a sum past what a time holds is no time rather than a wrapped value.
int32_t AddTimes(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return sum >= NoTime ? NoTime : static_cast<int32_t>(sum);
}

// The race-of-champions run: the list's first run, when course 1 has a run and that first run finished.
int32_t ROCFirstRunTime(RaceType& race, const CompType& Comp) {
    if (CountRuns(race, Comp, 1) < 1 || RunStatusAny(race, Comp, 1) != RunFinished) return 0;
    return RunTimeAny(race, Comp, 1);
}

// Over the finished runs of the course in list order, takes each whose handicap is below Handicap, or equal to
// it with a time below Time; true when one was taken.
bool ImproveBest(RaceType& race, const CompType& Comp, int Course, int32_t& Handicap, int32_t& Time) {
    struct Best {
        int Course;
        int32_t Handicap, Time;
        bool Taken;
        const RaceType* InRace;
    } best{Course, Handicap, Time, false, &race};
    // One captured pointer keeps the visitor free of allocations.
    ForEachRun(race, Comp, [b = &best](const RunType& run) {
        if (run.Course != b->Course || run.Status != RunFinished) return;
        const int32_t t = RunElapsedTime(run);
        const int32_t h = HandicapFromTime(*b->InRace, b->Course, t);
        if (h < b->Handicap || (h == b->Handicap && t < b->Time)) {
            b->Handicap = h;
            b->Time = t;
            b->Taken = true;
        }
    });
    Handicap = best.Handicap;
    Time = best.Time;
    return best.Taken;
}

// 1 + the number of competitors 1..NumComps for which Below holds.
template <typename Pred> int32_t OnePlusCount(RaceType& race, Pred Below) {
    int32_t place = 1;
    for (int i = 1; i <= race.NumComps; ++i)
        if (Below(i, race.Comps[i])) ++place;
    return place;
}

// The age group 1..20 within the competitor's sex; 0 when its age or sex is unknown.
int GroupWithinSex(const CompType& Comp) {
    int g = AgeGroup(Comp);
    if (g == UnknownAgeGroup) return 0;
    return g > MenAgeGroupOffset ? g - MenAgeGroupOffset : g;
}

// 1 + the number of competitors of the same race-of-champions group with a time above 0 and below this one's.
template <typename TimeOf> int32_t ROCPlace(RaceType& race, int CompIndex, TimeOf timeOf) {
    const CompType& me = race.Comps[CompIndex];
    const int32_t t = timeOf(race, me);
    if (t <= 0) return 0;
    const int group = ROCGroup(me);
    return OnePlusCount(race, [&](int, const CompType& other) {
        if (ROCGroup(other) != group) return false;
        const int32_t o = timeOf(race, other);
        return o > 0 && o < t;
    });
}

} // namespace

int32_t FinishedRunTime(RaceType& race, CompType& Comp, int N, int Course) {
    if (N < 1 || N > CountRuns(race, Comp, Course)) return 0;
    if (RunStatus(race, Comp, N, Course) != RunFinished) return 0;
    return RunTime(race, Comp, N, Course);
}

void BestRun(RaceType& race, const CompType& Comp, int& Course, int32_t& Time, int32_t& Handicap, char& MedalLetter) {
    Time = 0;
    Handicap = NoHandicap;
    MedalLetter = 0;
    for (int c = 1; c <= 2; ++c) {
        if (race.Header.ParTime[c] != 0 && ImproveBest(race, Comp, c, Handicap, Time)) {
            // The run finished on a course with a par time: its medal is that of its handicap.
            MedalLetter = MedalLetterForHandicap(Handicap, Comp.Age, Comp.Sex, Comp.Discipline, CourseGS_SL(race, c));
            Course = c;
        }
    }
}

int32_t BestTimeOnCourse(RaceType& race, const CompType& Comp, int Course) {
    int32_t handicap = NoHandicap;
    int32_t time = NoTime;
    ImproveBest(race, Comp, Course, handicap, time);
    return time;
}

int32_t BestTimeEitherCourse(RaceType& race, const CompType& Comp) {
    const int32_t one = BestTimeOnCourse(race, Comp, 1);
    const int32_t two = BestTimeOnCourse(race, Comp, 2);
    return one < two ? one : two;
}

int32_t CombinedSingleCourse(RaceType& race, CompType& Comp) {
    if (CountRuns(race, Comp, 1) < 2) return NoTime;
    if (RunStatus(race, Comp, 1, 1) != RunFinished || RunStatus(race, Comp, 2, 1) != RunFinished) return NoTime;
    return AddTimes(RunTime(race, Comp, 1, 1), RunTime(race, Comp, 2, 1));
}

int32_t CombinedBestEachCourse(RaceType& race, const CompType& Comp) {
    const int32_t one = BestTimeOnCourse(race, Comp, 1);
    const int32_t two = BestTimeOnCourse(race, Comp, 2);
    if (one == NoTime || two == NoTime) return NoTime;
    return AddTimes(one, two);
}

int32_t CombinedEitherCourse(RaceType& race, const CompType& Comp) {
    if (TotalRuns(race, Comp) < 2) return NoTime;
    if (RunStatusAny(race, Comp, 1) != RunFinished || RunStatusAny(race, Comp, 2) != RunFinished) return NoTime;
    return AddTimes(RunTimeAny(race, Comp, 1), RunTimeAny(race, Comp, 2));
}

int32_t PlaceAmongSex(RaceType& race, const CompType&, int CompIndex) {
    const CompType& me = race.Comps[CompIndex];
    if (me.TwoRunTime == 0) return 0;
    return OnePlusCount(race, [&](int, const CompType& other) {
        return other.Sex == me.Sex && other.TwoRunTime != 0 && other.TwoRunTime < me.TwoRunTime;
    });
}

int32_t PlaceOnCourse(RaceType& race, CompType&, int N, int Course, int CompIndex) {
    CompType& me = race.Comps[CompIndex];
    const int32_t t = FinishedRunTime(race, me, N, Course);
    if (t == 0) return 0;
    return OnePlusCount(race, [&](int i, CompType& other) {
        if (i == CompIndex || other.Sex != me.Sex) return false;
        const int32_t best = BestTimeOnCourse(race, other, Course);
        return best != NoTime && best < t;
    });
}

int32_t CompPoints(RaceType& race, const CompType& Comp) {
    int course = 0;
    int32_t time = 0, handicap = 0;
    char medal = 0;
    BestRun(race, Comp, course, time, handicap, medal);
    if (time == 0) return 0;
    return HandicapToPoints(handicap, Comp.Age, Comp.Sex, Comp.Discipline);
}

std::string AgeGroupText(const CompType& Comp) {
    const std::string word = Comp.Sex == 'M' ? "Male" : "Female";
    const int g = GroupWithinSex(Comp);
    if (g == 0) return "no age specified";
    if (g == 1) return word + " " + std::to_string(AgeLimit[1]) + " and under";
    return word + " age " + std::to_string(AgeLimit[g - 1] + 1) + " to " + std::to_string(AgeLimit[g]);
}

std::string AgeGroupShortText(const CompType& Comp) {
    const int g = GroupWithinSex(Comp);
    if (g == 0) return "";
    if (g == 1) return std::to_string(AgeLimit[1]) + " & under";
    return std::to_string(AgeLimit[g - 1] + 1) + " to " + std::to_string(AgeLimit[g]);
}

int ROCGroup(const CompType& Comp) {
    const std::string& bib = Comp.Bib.str();
    // A forerunner; "F1", "F2" .. race in a group like everyone else.
    if (!bib.empty() && bib[0] == 'F' && (bib.back() < '0' || bib.back() > '9')) return 0;
    const bool woman = Comp.Sex == 'F';
    if (Comp.Discipline == 'A') return woman ? 3 : 4;
    return woman ? 1 : 2;
}

std::string ROCGroupName(int Group) {
    switch (Group) {
    case 1:
        return "Non Alp F";
    case 2:
        return "Non Alp M";
    case 3:
        return "Alpine F";
    case 4:
        return "Alpine M";
    default:
        return "";
    }
}

int32_t ROCAdjustedTime(RaceType& race, const CompType& Comp) {
    const int32_t t = ROCFirstRunTime(race, Comp);
    if (t == 0) return 0;
    // At -100 % the divisor is zero, below it negative: no adjusted time comes from such a handicap.
    if (Comp.ROCHC <= -100000) return 0;
    const long double divisor = static_cast<long double>(Comp.ROCHC) / 100000.0L + 1.0L;
    const long double adjusted = static_cast<long double>(t) / divisor; // rounded halves to even
    if (adjusted >= static_cast<long double>(NoTime)) return 0;
    return static_cast<int32_t>(std::llrint(adjusted));
}

int32_t ROCPlaceByTime(RaceType& race, const CompType&, int CompIndex) {
    return ROCPlace(race, CompIndex, ROCFirstRunTime);
}

int32_t ROCPlaceByAdjustedTime(RaceType& race, const CompType&, int CompIndex) {
    return ROCPlace(race, CompIndex, ROCAdjustedTime);
}

namespace {

// Place = 1 + the competitors of the same group with a time above 0 and below this one's: sorted by group and
// time, a competitor's place is one past the first entry of its group that shares its time.
void PlacesByGroup(std::vector<std::pair<int64_t, int>>& keyed, std::vector<int32_t>& places) {
    std::sort(keyed.begin(), keyed.end());
    std::size_t groupStart = 0, sameStart = 0;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        const int64_t key = keyed[k].first;
        if (k == 0 || (key >> 32) != (keyed[k - 1].first >> 32))
            groupStart = sameStart = k;
        else if (key != keyed[k - 1].first)
            sameStart = k;
        places[static_cast<std::size_t>(keyed[k].second)] = static_cast<int32_t>(sameStart - groupStart + 1);
    }
}

} // namespace

ROCPlaceTable ROCPlacesOfRace(RaceType& race) {
    const auto size = static_cast<std::size_t>(race.NumComps) + 1;
    ROCPlaceTable table;
    table.ByTime.assign(size, 0);
    table.ByAdjustedTime.assign(size, 0);
    std::vector<std::pair<int64_t, int>> byTime, byAdjusted;
    byTime.reserve(size);
    byAdjusted.reserve(size);
    for (int i = 1; i <= race.NumComps; ++i) {
        const CompType& c = race.Comps[i];
        const int64_t group = static_cast<int64_t>(ROCGroup(c)) << 32;
        if (const int32_t t = ROCFirstRunTime(race, c); t > 0) byTime.emplace_back(group | t, i);
        if (const int32_t a = ROCAdjustedTime(race, c); a > 0) byAdjusted.emplace_back(group | a, i);
    }
    PlacesByGroup(byTime, table.ByTime);
    PlacesByGroup(byAdjusted, table.ByAdjustedTime);
    return table;
}
