/*
 * Checks the ranking rules against races built by hand: which run of a competitor counts as the
 * best, how two runs add up to a combined time, and how places are shared within a sex, a course
 * or a group. A test sets par times, adds competitors and runs to the shared Race, then compares
 * the results with literal values. The par times must be in place before a best run is asked for,
 * because its handicap is the time over par as a share of par, in hundredths of a percent. Several
 * cases also check that asking about a missing run leaves the run list as it was.
 */
#include "core/race/Places.h"
#include "core/program/NewRace.h"

#include "support/RaceFixture.h"

#include <string>

namespace {

class Places : public RaceFixture {
protected:
    // The starting values are ones no test expects back as a result, so a 0 read from Time shows
    // that BestRun wrote it.
    struct Best {
        int Course = 7; // BestRun writes it only when it takes a run
        int32_t Time = -1, Handicap = -1;
        char Medal = '?';
    };
    static Best BestOf(int comp) {
        Best b;
        BestRun(Race, Race.Comps[comp], b.Course, b.Time, b.Handicap, b.Medal);
        return b;
    }
    // Returns a reference, so tests can set fields such as TwoRunTime or ROCHC directly in the
    // shared race.
    static CompType& C(int i) { return Race.Comps[i]; }
};

TEST_F(Places, BestRunTakesTheLowestHandicapThenTheLowerTimeThenTheFirstFound) {
    // The two pars make the rounded handicaps meet: 5100 / 40000 is 12.75 % exactly, and 5090 /
    // 39930 is 12.747 %, which rounds to 1275 as well. The lower time then has to decide.
    SetPars(40000, 39930);
    const int equalHandicaps = AddComp("1");
    AddRun(equalHandicaps, 1, RunFinished, 45100); // 12.75 %
    AddRun(equalHandicaps, 2, RunFinished, 45020); // 12.75 % on the other par, faster
    Best b = BestOf(equalHandicaps);
    EXPECT_EQ(b.Course, 2);
    EXPECT_EQ(b.Time, 45020);
    EXPECT_EQ(b.Handicap, 1275);
    EXPECT_EQ(b.Medal, 'G'); // gold reaches 14 % for a man of 30

    // With equal pars and equal times nothing separates the two runs, so a later run must be
    // strictly better to replace the one already held.
    SetPars(40000, 40000);
    const int allEqual = AddComp("2");
    AddRun(allEqual, 1, RunFinished, 45100);
    AddRun(allEqual, 2, RunFinished, 45100);
    b = BestOf(allEqual);
    EXPECT_EQ(b.Course, 1);
    EXPECT_EQ(b.Time, 45100);

    // The handicaps are 17.50 %, 10.00 % and 15.00 %, so the best run sits in the middle of the
    // list and neither the first nor the last may win by position.
    const int lowerHandicapLater = AddComp("3");
    AddRun(lowerHandicapLater, 1, RunFinished, 47000);
    AddRun(lowerHandicapLater, 1, RunFinished, 44000);
    AddRun(lowerHandicapLater, 2, RunFinished, 46000);
    b = BestOf(lowerHandicapLater);
    EXPECT_EQ(b.Course, 1);
    EXPECT_EQ(b.Time, 44000);
    EXPECT_EQ(b.Handicap, 1000);
}

TEST_F(Places, BestRunCountsOnlyFinishedRunsOnCoursesWithAParTime) {
    SetPars(40000, 0);
    const int onlyDNF = AddComp("1");
    AddRun(onlyDNF, 1, RunDNF, 41000); // times of day taken, but not finished
    AddRun(onlyDNF, 1, RunDSQ, 41500);
    AddRun(onlyDNF, 1, RunOnCourse, 0);
    Best b = BestOf(onlyDNF);
    EXPECT_EQ(b.Time, 0);
    // Time and Handicap are reset even when no run qualifies, but Course keeps the caller's value.
    // A caller must look at Time or Handicap before it uses Course.
    EXPECT_EQ(b.Course, 7);
    EXPECT_EQ(b.Handicap, NoHandicap);
    EXPECT_EQ(CompPoints(Race, C(onlyDNF)), 0);
    EXPECT_EQ(BestTimeEitherCourse(Race, C(onlyDNF)), NoTime);

    // The quicker run is on the course without a par, so BestRun passes over it, while the plain
    // best times still report its 41000.
    const int fasterWithoutPar = AddComp("2");
    AddRun(fasterWithoutPar, 1, RunFinished, 46000);
    AddRun(fasterWithoutPar, 2, RunFinished, 41000);
    b = BestOf(fasterWithoutPar);
    EXPECT_EQ(b.Course, 1);
    EXPECT_EQ(b.Time, 46000);
    EXPECT_EQ(BestTimeOnCourse(Race, C(fasterWithoutPar), 2), 41000);
    EXPECT_EQ(BestTimeEitherCourse(Race, C(fasterWithoutPar)), 41000);

    // A par of 10000 puts the handicap at the limit: (109900 - 10000) / 10000 is 999.00 %.
    SetPars(10000, 0);
    const int atTheBound = AddComp("3");
    AddRun(atTheBound, 1, RunFinished, 109900); // 999.00 %: never a best run
    EXPECT_EQ(BestOf(atTheBound).Time, 0);
    EXPECT_EQ(BestTimeOnCourse(Race, C(atTheBound), 1), 109900); // the same handicap, but faster than no time
    // 100000 over a par of 10000 is 1000.00 %, above the bound, so here even the plain best time
    // drops the run.
    const int pastTheBound = AddComp("4");
    AddRun(pastTheBound, 1, RunFinished, 110000);
    EXPECT_EQ(BestOf(pastTheBound).Time, 0);
    EXPECT_EQ(BestTimeOnCourse(Race, C(pastTheBound), 1), NoTime);
}

TEST_F(Places, ALoopingRunListIsAnErrorNotAHang) {
    SetPars(40000, 0);
    const int c = AddComp("1");
    AddRun(c, 1, RunFinished, 45000);
    AddRun(c, 1, RunFinished, 44000);
    // Links the second run back to the first, so a walk that waits for a Next of 0 would not end.
    Race.Runs[Race.Runs[C(c).FirstRun].Next].Next = C(c).FirstRun;
    Best b;
    EXPECT_THROW(BestRun(Race, C(c), b.Course, b.Time, b.Handicap, b.Medal), RangeError);
    EXPECT_THROW(BestTimeOnCourse(Race, C(c), 1), RangeError);
}

TEST_F(Places, BestTimeOnCourseKeepsTheFastestFinishedRun) {
    // No course has a par here: a best time on a course does not depend on one.
    SetPars(0, 0);
    const int c = AddComp("1");
    AddRun(c, 1, RunFinished, 52000);
    // The lowest time of the list belongs to a run that did not finish, so picking by time alone
    // would give 30000.
    AddRun(c, 1, RunDNF, 30000);
    AddRun(c, 1, RunFinished, 50000);
    AddRun(c, 1, RunFinished, 51000);
    EXPECT_EQ(BestTimeOnCourse(Race, C(c), 1), 50000);
    EXPECT_EQ(BestTimeOnCourse(Race, C(c), 2), NoTime);
    // The question about course 2 just before must not have started a run there.
    EXPECT_EQ(CountRuns(Race, C(c), 2), 0);
}

TEST_F(Places, CombinedTimes) {
    SetPars(40000, 40000);
    const int bothCourses = AddComp("1");
    AddRun(bothCourses, 1, RunFinished, 45000);
    AddRun(bothCourses, 2, RunFinished, 46000);
    // The sum takes the first two runs of the list whatever their course, 45000 + 46000. The
    // single-course sum needs both on the same course and finds one on each.
    EXPECT_EQ(CombinedEitherCourse(Race, C(bothCourses)), 91000);
    EXPECT_EQ(CombinedSingleCourse(Race, C(bothCourses)), NoTime);
    EXPECT_EQ(CombinedBestEachCourse(Race, C(bothCourses)), 91000);

    const int oneCourse = AddComp("2");
    AddRun(oneCourse, 1, RunFinished, 45000);
    AddRun(oneCourse, 1, RunFinished, 44000);
    AddRun(oneCourse, 1, RunFinished, 43000); // a third run is not part of the sum
    // 45000 + 44000 are the first two runs. Taking the two fastest would give 87000 instead.
    EXPECT_EQ(CombinedSingleCourse(Race, C(oneCourse)), 89000);
    EXPECT_EQ(CombinedEitherCourse(Race, C(oneCourse)), 89000);
    EXPECT_EQ(CombinedBestEachCourse(Race, C(oneCourse)), NoTime);

    // The unfinished second run spoils both sums over the first two runs, and the finished third
    // run does not step in for it. The best of each course ignores it: 45000 + 47000.
    const int secondDNF = AddComp("3");
    AddRun(secondDNF, 1, RunFinished, 45000);
    AddRun(secondDNF, 1, RunDNF, 44000);
    AddRun(secondDNF, 2, RunFinished, 47000);
    EXPECT_EQ(CombinedSingleCourse(Race, C(secondDNF)), NoTime);
    EXPECT_EQ(CombinedEitherCourse(Race, C(secondDNF)), NoTime);
    EXPECT_EQ(CombinedBestEachCourse(Race, C(secondDNF)), 92000);

    const int oneRun = AddComp("4");
    AddRun(oneRun, 1, RunFinished, 45000);
    EXPECT_EQ(CombinedSingleCourse(Race, C(oneRun)), NoTime);
    EXPECT_EQ(CombinedEitherCourse(Race, C(oneRun)), NoTime);
    EXPECT_EQ(CombinedSingleCourse(Race, C(AddComp("5"))), NoTime);
}

TEST_F(Places, PlaceAmongSexSharesPlacesAndSkipsTheNext) {
    const int32_t times[][2] = {{'F', 90000}, {'F', 90000}, {'F', 91000}, {'M', 80000}, {'F', 0}, {'F', 89000}};
    // TwoRunTime is written directly, so these places depend on no runs at all. The sex travels as
    // an integer in the table and is cast back here.
    for (const auto& [sex, t] : times)
        C(AddComp(std::to_string(Race.NumComps + 1), static_cast<char>(sex))).TwoRunTime = t;
    // Among the women 89000 is first, the two at 90000 share second, and 91000 is fourth because
    // three are faster. The man is placed on his own, and a time of 0 gets place 0.
    const int32_t expected[] = {2, 2, 4, 1, 0, 1};
    for (int i = 1; i <= Race.NumComps; ++i)
        EXPECT_EQ(PlaceAmongSex(Race, C(i), i), expected[i - 1]) << i;
}

TEST_F(Places, PlaceOnCourseComparesOthersByTheirBestTime) {
    SetPars(40000, 40000);
    const int me = AddComp("1", 'F');
    AddRun(me, 1, RunFinished, 44000);
    AddRun(me, 1, RunFinished, 46000);
    AddRun(me, 1, RunDNF, 43000);
    const int faster = AddComp("2", 'F');
    // This unfinished 40000 must not count as her best time; if it did, the 44000 runs would fall
    // to second place.
    AddRun(faster, 1, RunDNF, 40000);
    AddRun(faster, 1, RunFinished, 45000);
    const int equal = AddComp("3", 'F');
    AddRun(equal, 1, RunFinished, 44000);
    const int man = AddComp("4", 'M');
    AddRun(man, 1, RunFinished, 30000);
    const int otherCourse = AddComp("5", 'F');
    AddRun(otherCourse, 2, RunFinished, 30000);

    EXPECT_EQ(PlaceOnCourse(Race, C(me), 1, 1, me), 1);
    // The others' best times of 45000 and 44000 both beat 46000, which gives 2 + 1. The man's
    // 30000 and the 30000 on course 2 are left out.
    EXPECT_EQ(PlaceOnCourse(Race, C(me), 2, 1, me), 3); // her own faster run does not count against her
    EXPECT_EQ(PlaceOnCourse(Race, C(faster), 2, 1, faster), 3);
    EXPECT_EQ(PlaceOnCourse(Race, C(equal), 1, 1, equal), 1);
    EXPECT_EQ(PlaceOnCourse(Race, C(man), 1, 1, man), 1);
    EXPECT_EQ(PlaceOnCourse(Race, C(otherCourse), 1, 2, otherCourse), 1);

    // A run that did not finish has no place, whatever its times of day; asking for a missing run adds none.
    EXPECT_EQ(PlaceOnCourse(Race, C(me), 3, 1, me), 0);
    EXPECT_EQ(PlaceOnCourse(Race, C(faster), 1, 1, faster), 0);
    EXPECT_EQ(PlaceOnCourse(Race, C(me), 4, 1, me), 0);
    EXPECT_EQ(PlaceOnCourse(Race, C(me), 1, 2, me), 0);
    // Asking for run 4 and for a run on course 2 returned 0 without starting a run.
    EXPECT_EQ(TotalRuns(Race, C(me)), 3);
}

TEST_F(Places, PlacesInARaceWithoutCompetitorsAreFirst) {
    SetPars(40000, 0);
    // The forerunner sits in the last slot while NumComps is 0, so there is nobody to compare with
    // and the place is the starting value 1.
    CompType& forerunner = C(MaxSlots);
    forerunner.Bib = "F1";
    forerunner.Sex = 'M';
    forerunner.TwoRunTime = 90000;
    AddRun(MaxSlots, 1, RunFinished, 45000);
    EXPECT_EQ(PlaceOnCourse(Race, forerunner, 1, 1, MaxSlots), 1);
    EXPECT_EQ(PlaceAmongSex(Race, forerunner, MaxSlots), 1);
    EXPECT_EQ(ROCPlaceByTime(Race, forerunner, MaxSlots), 1);
}

TEST_F(Places, CompPointsOfTheBestRun) {
    SetPars(40000, 0);
    const int man35 = AddComp("1", 'M', 35);
    AddRun(man35, 1, RunFinished, 49000);
    AddRun(man35, 1, RunFinished, 48000); // 20.00 %
    EXPECT_EQ(CompPoints(Race, C(man35)), 4525);
    const int boarder = AddComp("2", 'M', 35, 'S');
    AddRun(boarder, 1, RunFinished, 48040); // 20.10 %, looked up as 20.00 %
    EXPECT_EQ(CompPoints(Race, C(boarder)), 4525);
    // The time equals the par, a handicap of 0, yet the age of 99 brings it down to 100 points.
    const int tooOld = AddComp("3", 'M', 99);
    AddRun(tooOld, 1, RunFinished, 40000);
    EXPECT_EQ(CompPoints(Race, C(tooOld)), 100);
    // The one run is on the course without a par, so there is no best run to give points for.
    const int noPar = AddComp("4", 'M', 35);
    AddRun(noPar, 2, RunFinished, 40000);
    EXPECT_EQ(CompPoints(Race, C(noPar)), 0);
}

struct AgeTextCase {
    char Sex;
    int32_t Age;
    const char* Long;
    const char* Short;
};

TEST_F(Places, AgeGroupTexts) {
    // Groups span five years and end at the age rounded up to a multiple of 5: 37 goes up to 40,
    // which gives 36 to 40. Ages below 1 or above 100, and a sex other than M or F, have no group.
    const AgeTextCase cases[] = {
        {'M', 37, "Male age 36 to 40", "36 to 40"}, {'F', 3, "Female 5 and under", "5 & under"},
        {'F', 8, "Female age 6 to 10", "6 to 10"},  {'M', 100, "Male age 96 to 100", "96 to 100"},
        {'M', 5, "Male 5 and under", "5 & under"},  {' ', 30, "no age specified", ""},
        {'M', 0, "no age specified", ""},           {'F', -2, "no age specified", ""},
        {'M', 101, "no age specified", ""},         {'x', 30, "no age specified", ""},
    };
    for (const AgeTextCase& c : cases) {
        CompType comp;
        comp.Sex = c.Sex;
        comp.Age = c.Age;
        EXPECT_EQ(AgeGroupText(comp), c.Long) << c.Sex << c.Age;
        EXPECT_EQ(AgeGroupShortText(comp), c.Short) << c.Sex << c.Age;
    }
}

struct ROCGroupCase {
    const char* Bib;
    char Discipline, Sex;
    int Group;
};

TEST_F(Places, ROCGroupsAndTheirNames) {
    // "FA" and "F" belong to no group, while "F1" and "F12" are grouped like ordinary bibs, and so
    // is a lower-case "f". A discipline other than 'A' counts as non-alpine, and a blank sex goes
    // with the men.
    const ROCGroupCase cases[] = {
        {"FA", 'A', 'F', 0}, {"F", 'A', 'M', 0},  {"F1", 'A', 'F', 3}, {"F12", 'S', 'M', 2},
        {"12", 'A', 'M', 4}, {"12", 'A', ' ', 4}, {"12", 'S', 'F', 1}, {"12", 'T', 'M', 2},
        {"12", 0, 'F', 1},   {"f", 'A', 'F', 3},  {"", 'A', 'F', 3},
    };
    for (const ROCGroupCase& c : cases) {
        CompType comp;
        comp.Bib = c.Bib;
        comp.Discipline = c.Discipline;
        comp.Sex = c.Sex;
        EXPECT_EQ(ROCGroup(comp), c.Group) << c.Bib << " " << c.Discipline << c.Sex;
    }
    // The position is the group number; 0 and 5 lie outside the four named groups and give an
    // empty name.
    const char* names[] = {"", "Non Alp F", "Non Alp M", "Alpine F", "Alpine M", ""};
    for (int g = 0; g <= 5; ++g)
        EXPECT_EQ(ROCGroupName(g), names[g]) << g;
}

struct ROCCase {
    int32_t Time, Handicap, Adjusted;
};

TEST_F(Places, ROCAdjustedTimeRoundsTheExtendedQuotientHalvesToEven) {
    // The time is divided by 1 + handicap / 100000. 40020 / 1.6 is 25012.5 and goes down to the
    // even 25012, while 40060 / 1.6 is 25037.5 and goes up to 25038. At -100000 the divisor is 0
    // and below that negative; both give 0.
    const ROCCase cases[] = {
        {50000, 5000, 47619},  {40020, 60000, 25012}, {40060, 60000, 25038}, {61230, -3000, 63124},
        {47250, 12500, 42000}, {45000, 0, 45000},     {45000, -100000, 0},   {45000, -150000, 0},
    };
    for (const ROCCase& c : cases) {
        NewRace(Race);
        const int i = AddComp("1");
        C(i).ROCHC = c.Handicap;
        AddRun(i, 1, RunFinished, c.Time);
        EXPECT_EQ(ROCAdjustedTime(Race, C(i)), c.Adjusted) << c.Time << " at " << c.Handicap;
    }
}

TEST_F(Places, ROCValuesNeedAFinishedFirstRunAndACourseOneRun) {
    const int courseTwoOnly = AddComp("1");
    AddRun(courseTwoOnly, 2, RunFinished, 45000);
    const int dnf = AddComp("2");
    AddRun(dnf, 1, RunDNF, 45000);
    // The course 1 run is what lets this competitor have a value at all, but the time used is the
    // 46000 of the first run in the list.
    const int listStartsOnCourseTwo = AddComp("3");
    AddRun(listStartsOnCourseTwo, 2, RunFinished, 46000);
    AddRun(listStartsOnCourseTwo, 1, RunFinished, 45000);
    EXPECT_EQ(ROCAdjustedTime(Race, C(courseTwoOnly)), 0);
    EXPECT_EQ(ROCPlaceByTime(Race, C(courseTwoOnly), courseTwoOnly), 0);
    EXPECT_EQ(ROCAdjustedTime(Race, C(dnf)), 0);
    EXPECT_EQ(ROCPlaceByTime(Race, C(dnf), dnf), 0);
    EXPECT_EQ(ROCPlaceByAdjustedTime(Race, C(dnf), dnf), 0);
    EXPECT_EQ(ROCAdjustedTime(Race, C(listStartsOnCourseTwo)), 46000); // the list's first run counts
}

TEST_F(Places, ROCPlacesCountWithinTheGroup) {
    struct Racer {
        char Discipline, Sex;
        int32_t Time, Handicap;
    };
    const Racer racers[] = {
        {'A', 'M', 50000, 0},     // 50000
        {'A', 'M', 48000, -5000}, // 50526
        {'A', 'M', 52000, 5000},  // 49524
        {'A', 'M', 48000, -5000}, // ties the second
        {'S', 'M', 40000, 0},     // another group
        {'A', 'M', 0, 0},         // no time
    };
    for (const Racer& r : racers) {
        const int i = AddComp(std::to_string(Race.NumComps + 1), r.Sex, 30, r.Discipline);
        C(i).ROCHC = r.Handicap;
        // The racer without a time gets no run, which is what gives place 0 in both rankings.
        if (r.Time != 0) AddRun(i, 1, RunFinished, r.Time);
    }
    const int32_t byTime[] = {3, 1, 4, 1, 1, 0};
    // 52000 / 1.05 is 49524 and moves from fourth to first, while the two at 48000 / 0.95 become
    // 50526 and share third behind 50000.
    const int32_t byAdjusted[] = {2, 3, 1, 3, 1, 0};
    for (int i = 1; i <= Race.NumComps; ++i) {
        EXPECT_EQ(ROCPlaceByTime(Race, C(i), i), byTime[i - 1]) << i;
        EXPECT_EQ(ROCPlaceByAdjustedTime(Race, C(i), i), byAdjusted[i - 1]) << i;
    }
}

} // namespace
