/*
 * Checks the scoring rules that lead from a pacesetter's time to a par time, a handicap and a
 * medal, using fixed inputs and expected results. Tests that need a race work on the one Race of
 * the fixture: SetPars gives the courses their par times, AddComp and AddRun add racers and runs,
 * and the scoring functions then read them. Times are whole milliseconds and handicaps hundredths
 * of a percent, so 1250 is 12.50 %. A par time of 0 means that the course has none. Larger sets of
 * cases sit in tables, whose loops stream the inputs so that a failing row can be identified.
 */
#include "core/race/Scoring.h"
#include "core/program/NewRace.h"

#include "support/RaceFixture.h"

#include <string>

namespace {

class Scoring : public RaceFixture {};

struct ParCase {
    int32_t PaceTime, Handicap, Par;
};

// Each case pins the last digit of extended arithmetic: 30.00 s at 20 % is 24999.99... before the cut.
TEST_F(Scoring, ParTimeFromPacesetterTruncatesInExtendedPrecisionThenCutsToHundredths) {
    // 45670 at 12.50 % is 45670 / 1.125 = 40595.55..., cut to 40590. A negative handicap makes par
    // slower than the pacesetter: 59990 / 0.8 = 74987.5, cut to 74980. Pacesetter times of zero or
    // less give 0, and so does a result too large for int32_t, such as 2000000000 / 0.1.
    const ParCase cases[] = {
        {45670, 1250, 40590}, {30000, 2000, 24990},  {24860, 1000, 22600},   {40000, 0, 40000},
        {40005, 0, 40000},    {59990, -2000, 74980}, {12345, 333, 11940},    {45670, -9999, 456700000},
        {0, 1250, 0},         {-5000, 0, 0},         {2000000000, -9000, 0}, // past what a time holds
    };
    for (const ParCase& c : cases)
        EXPECT_EQ(ParTimeFromPacesetter(c.PaceTime, c.Handicap), c.Par) << c.PaceTime << " at " << c.Handicap;
}

// The time is divided by 1 plus the handicap, so -100 % would divide by zero and anything lower
// would give a negative par. The -9999 row above is the last handicap that still yields one.
TEST_F(Scoring, PacesetterHandicapOfMinus100PercentOrLessGivesNoParTime) {
    // The smallest int32_t is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    for (int32_t h : {-10000, -10001, -25000, -2147483647 - 1})
        EXPECT_EQ(ParTimeFromPacesetter(45670, h), 0) << h;
}

struct HandicapCase {
    int32_t Par, Time, Handicap;
};

// The handicap is (Time - Par) / Par: 5080 ms over 40590 is 12.515 %, stored as 1252. Times at or
// under par give 0, never a negative value, and a result beyond int32_t is held at 2147483647. For
// 40010 on 40000 an exact 2.5 would round to the even 2, yet 3 is expected, so a change of
// arithmetic type can break these rows.
TEST_F(Scoring, HandicapFromTimeRoundsTheExtendedQuotientHalvesToEven) {
    // Exactly 2.5, 12.5, 27.5, 37.5 in real arithmetic; the 64-bit quotient lands on either side.
    const HandicapCase cases[] = {
        {40000, 40010, 3},    {24000, 24090, 37}, {40000, 40050, 13}, {40000, 40110, 27}, {40000, 40150, 37},
        {40590, 45670, 1252}, {40000, 40000, 0},  {40000, 39990, 0},  {40000, 10, 0},     {10, 2147483647, 2147483647},
    };
    for (const HandicapCase& c : cases) {
        SetPars(c.Par, 0);
        EXPECT_EQ(HandicapFromTime(Race, 1, c.Time), c.Handicap) << c.Time << " on par " << c.Par;
    }
}

// A missing par time is a normal state and gives 0, the same value as a run at par, so the
// handicap alone cannot tell the two apart. A course number other than 1 or 2 throws instead.
TEST_F(Scoring, HandicapFromTimeIsZeroWithoutParTimeAndRefusesOtherCourses) {
    SetPars(0, 40000);
    EXPECT_EQ(HandicapFromTime(Race, 1, 45670), 0);
    EXPECT_EQ(HandicapFromTime(Race, 2, 44000), 1000);
    EXPECT_THROW(HandicapFromTime(Race, 3, 44000), RangeError);
    EXPECT_THROW(HandicapFromTime(Race, 0, 44000), RangeError);
}

TEST_F(Scoring, OnlyAFinishedRunOnACourseWithParTimeHasAHandicapAndAMedal) {
    SetPars(40000, 0);
    const int c = AddComp("7", 'M', 30);
    AddRun(c, 1, RunFinished, 44000); // 10.00 %
    AddRun(c, 1, RunDNF, 41000);      // times of day were taken, but the run did not finish
    AddRun(c, 1, RunDSQ, 40500);
    AddRun(c, 1, RunOnCourse, 0);
    AddRun(c, 2, RunFinished, 40000); // no par time on course 2
    CompType& comp = Race.Comps[c];

    EXPECT_EQ(RunHandicap(Race, comp, 1, 1), 1000);
    EXPECT_EQ(RunMedalLetter(Race, comp, 1, 1), 'G'); // gold reaches 14 % in group 6
    // Run numbers count within one course in the order of adding, and unfinished runs take a
    // number too. Runs 2 and 3 carry times that would earn a handicap if only the time were looked
    // at.
    for (int n = 2; n <= 4; ++n) {
        EXPECT_EQ(RunHandicap(Race, comp, n, 1), 0) << n;
        EXPECT_EQ(RunMedalLetter(Race, comp, n, 1), '-') << n;
    }
    EXPECT_EQ(RunHandicap(Race, comp, 1, 2), 0);
    std::string medal;
    RunMedal(Race, comp, 1, 2, medal);
    EXPECT_EQ(medal, "none"); // not "DBD", which a handicap of 0 would earn
    EXPECT_EQ(CountRuns(Race, comp, 1), 4);
}

// The result is 1 for a course without its slalom flag and 2 for one with it, the same numbers
// that pick the half of MedalStandards. SlalomLeft belongs to course 1 and SlalomRight to course
// 2. Courses 0 and 3 give 1 here, whereas HandicapFromTime throws for them.
TEST_F(Scoring, CourseGS_SLFollowsTheSlalomFlagOfEachCourse) {
    Race.HeaderPage.SlalomLeft = true;
    EXPECT_EQ(CourseGS_SL(Race, 1), 2);
    EXPECT_EQ(CourseGS_SL(Race, 2), 1);
    Race.HeaderPage.SlalomLeft = false;
    Race.HeaderPage.SlalomRight = true;
    EXPECT_EQ(CourseGS_SL(Race, 1), 1);
    EXPECT_EQ(CourseGS_SL(Race, 2), 2);
    EXPECT_EQ(CourseGS_SL(Race, 0), 1);
    EXPECT_EQ(CourseGS_SL(Race, 3), 1);
}

struct MedalCase {
    int32_t Handicap, Age;
    char Sex, Discipline;
    const char* Medal;
};

std::string Medal(const MedalCase& c, int GS_SL) {
    // The preset text shows up in the comparison if MedalForHandicap returns without writing a
    // medal.
    std::string m = "unchanged";
    MedalForHandicap(c.Handicap, c.Age, c.Sex, c.Discipline, GS_SL, m);
    return m;
}

TEST_F(Scoring, MedalForHandicapByWholePercentAgeGroupAndSex) {
    // Hundredths are dropped, not rounded, before the limits are compared: 4199 counts as 41 % and
    // is still gold, while 4200 is silver.
    const MedalCase cases[] = {
        // An alpine woman of 12 (group 3): up to 29 DBD, 30-41 gold, 42-56 silver, 57-83 bronze.
        {2999, 12, 'F', 'A', "DBD"},
        {3000, 12, 'F', 'A', "Gold"},
        {4199, 12, 'F', 'A', "Gold"},
        {4200, 12, 'F', 'A', "Silver"},
        {5699, 12, 'F', 'A', "Silver"},
        {5700, 12, 'F', 'A', "Bronze"},
        {8399, 12, 'F', 'A', "Bronze"},
        {8400, 12, 'F', 'A', "none"},
        {0, 12, 'F', 'A', "DBD"},
        // A man of 30 (group 6): limits are inclusive.
        {899, 30, 'M', 'A', "DBD"},
        {900, 30, 'M', 'A', "Gold"},
        {4699, 30, 'M', 'A', "Bronze"},
        {4700, 30, 'M', 'A', "none"},
        // The discount comes off the whole percent: a snowboarder at 18.40 % counts as 8 %.
        {1840, 30, 'M', 'S', "DBD"},
        {1900, 30, 'M', 'S', "Gold"},
        {1840, 30, 'M', 'X', "Silver"}, // unknown discipline: no discount
        // Group 20 holds 96..99; 100 and more, 0 and below, and unknown sexes cannot be scored.
        {8000, 99, 'M', 'A', "DBD"},
        {8100, 99, 'M', 'A', "Gold"},
        {0, 100, 'M', 'A', "  ?"},
        {0, 0, 'F', 'A', "  ?"},
        {0, -4, 'F', 'A', "  ?"},
        {0, 30, ' ', 'A', "  ?"},
        {0, 30, 'm', 'A', "  ?"},
        {0, 30, 0, 'A', "  ?"},
        // Women's and men's rows of group 1.
        {9900, 5, 'F', 'A', "DBD"},
        {9900, 5, 'M', 'A', "Gold"},
        {18500, 1, 'F', 'A', "Bronze"},
        {18100, 1, 'M', 'A', "none"},
    };
    for (const MedalCase& c : cases)
        for (int kind = 1; kind <= 2; ++kind) // slalom holds the same standards
            EXPECT_EQ(Medal(c, kind), c.Medal)
                << c.Handicap << " age " << c.Age << " sex " << c.Sex << " kind " << kind;
}

// The first index is the kind of race and the last the age group. The picks are spread over both
// halves, so a shifted row or column is likely to show. Kinds 0 and 3 must throw rather than read
// a neighbouring entry.
TEST_F(Scoring, MedalStandardsHaveTwoHalvesAndRefuseOtherKinds) {
    EXPECT_EQ(MedalStandards[1][2][1], 84);
    EXPECT_EQ(MedalStandards[1][9][20], 205);
    EXPECT_EQ(MedalStandards[2][5][7], 32);
    EXPECT_EQ(MedalStandards[1][8][13], 63);
    std::string m;
    EXPECT_THROW(MedalForHandicap(0, 30, 'M', 'A', 3, m), RangeError);
    EXPECT_THROW(MedalForHandicap(0, 30, 'M', 'A', 0, m), RangeError);
}

TEST_F(Scoring, RunMedalLetterIsBlankWhenTheCompetitorCannotBeScored) {
    SetPars(40000, 40000);
    const int blank = AddComp("1", ' ', 30);
    const int slow = AddComp("2", 'M', 30);
    const int fast = AddComp("3", 'F', 40);
    AddRun(blank, 1, RunFinished, 41000);
    // 80000 on a par of 40000 is 100 %, far past the bronze limit, so a racer who can be scored
    // gets '-' and not the blank.
    AddRun(slow, 1, RunFinished, 80000);
    AddRun(fast, 2, RunFinished, 40000);
    EXPECT_EQ(RunMedalLetter(Race, Race.Comps[blank], 1, 1), ' ');
    EXPECT_EQ(RunMedalLetter(Race, Race.Comps[slow], 1, 1), '-');
    EXPECT_EQ(RunMedalLetter(Race, Race.Comps[fast], 1, 2), 'D');
    std::string medal;
    RunMedal(Race, Race.Comps[blank], 1, 1, medal);
    EXPECT_EQ(medal, "  ?");
}

struct RunMedalCase {
    int32_t Par;
    int32_t Status;
    char Sex;
    int32_t Age;
    const char* Medal;
    char Letter;
};

// A finished run that cannot be placed in a medal table says so ("  ?") so the operator fixes the competitor;
// "none" is only for a run worth no medal, a run that did not finish, or a course without par time.
TEST_F(Scoring, RunMedalTellsAnUnscorableCompetitorFromARunWithoutMedal) {
    // Par time and status decide before sex and age do: a racer without a sex still gets "none"
    // when the course has no par time or the run did not finish.
    const RunMedalCase cases[] = {
        {40000, RunFinished, 'M', 30, "Gold", 'G'}, {40000, RunFinished, 'F', 41, "DBD", 'D'},
        {40000, RunFinished, ' ', 30, "  ?", ' '},  {40000, RunFinished, 0, 30, "  ?", ' '},
        {40000, RunFinished, 'X', 30, "  ?", ' '},  {40000, RunFinished, 'm', 30, "  ?", ' '},
        {40000, RunFinished, 'M', 0, "  ?", ' '},   {40000, RunFinished, 'F', 100, "  ?", ' '},
        {40000, RunFinished, 'F', 120, "  ?", ' '}, {40000, RunFinished, 'F', -3, "  ?", ' '},
        {0, RunFinished, ' ', 30, "none", '-'},     {0, RunFinished, 'M', 0, "none", '-'},
        {40000, RunDNF, ' ', 30, "none", '-'},      {40000, RunDSQ, 'M', 0, "none", '-'},
        {40000, RunOnCourse, ' ', 0, "none", '-'},
    };
    for (const RunMedalCase& c : cases) {
        NewRace(Race);
        SetPars(c.Par, 0);
        const int i = AddComp("1", c.Sex, c.Age);
        AddRun(i, 1, c.Status, c.Status == RunOnCourse ? 0 : 44000); // 10.00 %: gold for a man of 30
        std::string medal;
        RunMedal(Race, Race.Comps[i], 1, 1, medal);
        // Sex is printed as a number because some rows hold 0 or a blank, which would be
        // unreadable in the message.
        const std::string what = "par " + std::to_string(c.Par) + " status " + std::to_string(c.Status) + " sex " +
                                 std::to_string(int(c.Sex)) + " age " + std::to_string(c.Age);
        EXPECT_EQ(medal, c.Medal) << what;
        EXPECT_EQ(RunMedalLetter(Race, Race.Comps[i], 1, 1), c.Letter) << what;
    }
}

// 'D' comes from RunMedalLetter and 'P' from ImprovementNeeded as the step above gold; both must
// read "DBD".
TEST_F(Scoring, MedalNameOfEachLetter) {
    const std::pair<char, const char*> cases[] = {
        {'B', "Bronze"}, {'S', "Silver"}, {'G', "Gold"}, {'D', "DBD"}, {'P', "DBD"}, {'-', "-"}, {' ', " "},
    };
    for (const auto& [letter, name] : cases)
        EXPECT_EQ(MedalName(letter), name) << letter;
}

// Par is what the function is given, while Par1 and Par2 are stored in the race. Medal is the one
// already held. Need is the run's time minus the target time, so it is negative when the run is
// already faster than the target.
struct ImprovementCase {
    int32_t Time, Par, Age;
    char Sex, Discipline, Medal;
    int32_t Par1, Par2;
    int32_t Need;
    char Next;
};

TEST_F(Scoring, ImprovementNeededAimsAtTheSlowestTimeOfTheNextMedal) {
    // The step back guards against rounding. On a par of 117220 the first target, 184030, is
    // 56.995 %, which rounds to 57.00 % and falls into bronze; 184020 rounds to 56.99 % and is
    // silver, so Need grows from 5970 to 5980.
    const ImprovementCase cases[] = {
        // Bronze for a man of 30 is 46 %: the target is 59660 ms, and 59670 would be 47 %.
        {61000, 40590, 30, 'M', 'A', '-', 40590, 0, 1340, 'B'},
        {61000, 40590, 30, 'M', 'A', 'n', 40590, 0, 1340, 'B'},
        {61005, 40590, 30, 'M', 'A', '-', 40590, 0, 1340, 'B'}, // the run's time is cut to hundredths
        {61000, 40590, 30, 'M', 'S', '-', 40590, 0, -2710, 'B'},
        {45000, 40590, 12, 'F', 'A', 'B', 40590, 0, -18720, 'S'},
        {41000, 40590, 12, 'F', 'A', 'G', 40590, 0, -11760, 'P'},
        {50000, 40000, 45, 'F', 'T', 'S', 40000, 0, -11580, 'G'},
        {300000, 200000, 30, 'M', 'A', '-', 200000, 0, 6020, 'B'},
        // The target itself rounds into bronze, and so does 10 ms more: it steps back once, on either course.
        {190000, 117220, 12, 'F', 'A', 'B', 117220, 0, 5980, 'S'},
        {190000, 117220, 12, 'F', 'A', 'B', 0, 117220, 5980, 'S'},
        {190000, 117220, 12, 'F', 'A', 'B', 0, 0, 5970, 'S'}, // a par time of no course: no check
    };
    for (const ImprovementCase& c : cases) {
        SetPars(c.Par1, c.Par2);
        char next = '?';
        EXPECT_EQ(ImprovementNeeded(Race, c.Time, c.Par, c.Age, c.Sex, c.Discipline, c.Medal, next, 1), c.Need)
            << c.Time << " on " << c.Par << " medal " << c.Medal;
        EXPECT_EQ(next, c.Next);
    }
}

TEST_F(Scoring, ImprovementNeededIsZeroWithoutAHigherMedalOrAKnownAge) {
    SetPars(40590, 0);
    char next = '?';
    EXPECT_EQ(ImprovementNeeded(Race, 61000, 40590, 30, 'M', 'A', 'D', next, 1), 0);
    EXPECT_EQ(next, ' ');
    next = '?';
    EXPECT_EQ(ImprovementNeeded(Race, 61000, 40590, 30, 'M', 'A', 'P', next, 1), 0);
    EXPECT_EQ(next, ' ');
    // An age without a group returns before the next medal is written, so the caller's '?'
    // survives; a racer already at the top gets a blank instead.
    for (int32_t age : {100, 120, 0, -1}) {
        next = '?';
        EXPECT_EQ(ImprovementNeeded(Race, 61000, 40590, age, 'M', 'A', '-', next, 1), 0) << age;
        EXPECT_EQ(next, '?') << age;
    }
    // A letter it does not know keeps the caller's choice of the next medal.
    next = ' ';
    EXPECT_EQ(ImprovementNeeded(Race, 61000, 40590, 30, 'M', 'A', 'x', next, 1), 0);
    next = 'B';
    EXPECT_EQ(ImprovementNeeded(Race, 61000, 40590, 30, 'M', 'A', 'x', next, 1), 1340);
}

struct AgeGroupCase {
    char Sex;
    int32_t Age;
    int Group;
};

// Women get groups 1 to 20, men the same groups plus 30, and 61 collects the rest. Age 100 still
// belongs to the last group here, although MedalForHandicap refuses it.
TEST_F(Scoring, AgeGroupOfWomenMenAndUnknowns) {
    const AgeGroupCase cases[] = {
        {'F', 1, 1},   {'F', 5, 1},   {'F', 6, 2},    {'F', 12, 3},   {'F', 100, 20}, {'M', 1, 31},
        {'M', 30, 36}, {'M', 31, 37}, {'M', 99, 50},  {'M', 100, 50}, {'M', 0, 61},   {'F', -1, 61},
        {' ', 30, 61}, {'f', 30, 61}, {'M', 101, 61}, {'F', 250, 61},
    };
    for (const AgeGroupCase& c : cases) {
        CompType comp;
        comp.Sex = c.Sex;
        comp.Age = c.Age;
        EXPECT_EQ(AgeGroup(comp), c.Group) << c.Sex << " " << c.Age;
    }
}

// Each limit is the highest age of its group, so group 3 holds ages 11 to 15.
TEST_F(Scoring, AgeLimitsRunInFives) {
    for (int g = 1; g <= NumAgeGroups; ++g)
        EXPECT_EQ(AgeLimit[g], 5 * g);
    EXPECT_THROW(AgeLimit[21], RangeError);
}

// Decimals are cut, not rounded: 12.59 becomes 12.5 and then 12. The width stays at seven
// characters, which keeps columns aligned.
TEST_F(Scoring, FormatHandicapDropsDecimalsByTheConfiguredAccuracy) {
    const std::pair<int32_t, const char*> cases[] = {{0, "  12.59"}, {1, "   12.5"}, {2, "     12"}};
    for (const auto& [accuracy, text] : cases)
        EXPECT_EQ(FormatHandicap(1259, accuracy), text) << accuracy;
    EXPECT_EQ(FormatHandicap(0, 0), "   0.00");
}

TEST_F(Scoring, SetParTimesNeedsANamedPacesetterWithATime) {
    HeaderType& h = Race.Header;
    h.Pacesetter[1] = {"123", "Ann Smith", 1250};
    h.PacesetterTime[1] = 45670;
    h.Pacesetter[2] = {"124", "", 1250}; // no pacesetter chosen
    h.PacesetterTime[2] = 45670;
    // A leftover par time must be cleared, not kept, when the course has no named pacesetter.
    h.ParTime[2] = 33330;
    SetParTimes(Race);
    EXPECT_EQ(h.ParTime[1], 40590);
    EXPECT_EQ(h.ParTime[2], 0);

    h.PacesetterTime[1] = 0;
    h.Pacesetter[2].Name = "Bo";
    h.Pacesetter[2].Handicap = -10000;
    SetParTimes(Race);
    EXPECT_EQ(h.ParTime[1], 0);
    EXPECT_EQ(h.ParTime[2], 0);

    // With a handicap of 0 the pacesetter's own time becomes the par time.
    h.Pacesetter[2].Handicap = 0;
    SetParTimes(Race);
    EXPECT_EQ(h.ParTime[2], 45670);
}

} // namespace
