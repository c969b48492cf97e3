/*
 * Turns run times into handicaps and handicaps into medals. SetParTimes derives each course's par
 * time from its pacesetter and stores it in the race header, so it has to run before runs are
 * scored; a stored par of 0 means the course is not scored. From there a run's time goes through
 * HandicapFromTime to MedalOf, which compares the handicap with the standards table and is the one
 * decision behind both medal texts and letters. ImprovementNeeded goes the other way, from the
 * next medal's standard back to a time, and checks its answer by scoring it forward again.
 */
#include "core/race/Scoring.h"

#include "core/race/PointsTables.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"

#include <cmath>

namespace {

// Whole percents, one column per five-year age group. Men's and women's rows alternate, which is
// what lets the lookups add 1 to a men's row to reach the women's.
constexpr int32_t MedalRows[8][NumAgeGroups] = {
    // clang-format off
    {84, 51, 24, 11, 9, 8, 9, 11, 11, 12, 14, 15, 18, 24, 30, 38, 47, 56, 68, 80},             // 2 DBD men
    {99, 56, 29, 20, 18, 20, 21, 23, 24, 27, 30, 33, 38, 42, 48, 57, 68, 82, 98, 118},         // 3 DBD women
    {105, 66, 36, 18, 15, 14, 15, 17, 18, 21, 23, 26, 29, 33, 41, 48, 56, 68, 80, 96},         // 4 gold men
    {119, 72, 41, 30, 26, 29, 32, 35, 38, 39, 42, 45, 51, 57, 63, 71, 83, 97, 117, 140},       // 5 gold women
    {129, 83, 50, 29, 24, 24, 24, 26, 29, 30, 33, 36, 41, 45, 51, 59, 66, 79, 95, 114},        // 6 silver men
    {140, 90, 56, 40, 38, 41, 45, 50, 53, 56, 59, 62, 66, 72, 80, 87, 95, 114, 137, 165},      // 7 silver women
    {180, 113, 78, 51, 47, 46, 45, 47, 48, 50, 53, 57, 63, 71, 78, 86, 95, 110, 127, 153},     // 8 bronze men
    {185, 123, 83, 68, 66, 71, 77, 80, 83, 86, 89, 92, 96, 102, 108, 114, 124, 143, 171, 205}, // 9 bronze women
    // clang-format on
};

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

// Clamps to the int32_t range, so that adding a discount to a handicap already at Int32Max cannot
// wrap to a negative, that is excellent, one.
int32_t Saturate(int64_t v) {
    if (v > Int32Max) return Int32Max;
    if (v < Int32Min) return Int32Min;
    return static_cast<int32_t>(v);
}

bool KnownSex(char Sex) {
    return Sex == 'F' || Sex == 'M';
}

// Rows of the standards, before the women's offset.
constexpr int RowDBD = 2;
constexpr int RowGold = 4;
constexpr int RowSilver = 6;
constexpr int RowBronze = 8;

// The outcomes of a handicap, with their texts and letters.
enum MedalKind { MedalUnscored, MedalDBD, MedalGold, MedalSilver, MedalBronze, MedalNone };
// This array and MedalLetters are indexed by MedalKind, so their entries must stay in the order of
// the enumerators.
constexpr const char* MedalTexts[] = {"  ?", "DBD", "Gold", "Silver", "Bronze", "none"};
constexpr char MedalLetters[] = {' ', 'D', 'G', 'S', 'B', '-'};

// Tests the standards from strictest to loosest, so the first one met is the best medal. The age
// check comes first because it also keeps the group within the table's 1..20.
MedalKind MedalOf(int32_t Handicap, int32_t Age, char Sex, char Discipline, int GS_SL) {
    if (Age <= 0 || Age >= 100 || !KnownSex(Sex)) return MedalUnscored;
    const auto& standards = MedalStandards[GS_SL];
    // The division drops the fraction before comparing. For a man of 30 (group 6) without a
    // discount, 1499 becomes 14 and meets the gold standard of 14; 1500 becomes 15 and gets
    // silver, whose limit is 24.
    const int32_t p = Handicap / 100 - DiscountPercent(Discipline);
    const int g = AgeGroupOfAge(Age);
    const int f = Sex == 'F' ? 1 : 0;
    if (standards[RowDBD + f][g] >= p) return MedalDBD;
    if (standards[RowGold + f][g] >= p) return MedalGold;
    if (standards[RowSilver + f][g] >= p) return MedalSilver;
    if (standards[RowBronze + f][g] >= p) return MedalBronze;
    return MedalNone;
}

// 'D' and 'P' both fall to the default, the DBD row; ImprovementNeeded calls that medal 'P'.
int StandardRow(char MedalLetter) {
    switch (MedalLetter) {
    case 'G':
        return RowGold;
    case 'S':
        return RowSilver;
    case 'B':
        return RowBronze;
    default:
        return RowDBD;
    }
}

// Without a par time HandicapFromTime gives 0, which is also the best handicap there is, so such a
// run has to be kept away from MedalOf.
bool RunScores(RaceType& race, CompType& Comp, int N, int Course) {
    return race.Header.ParTime[Course] != 0 && RunStatus(race, Comp, N, Course) == RunFinished;
}

} // namespace

const Array1<int32_t, 1, NumAgeGroups> AgeLimit = [] {
    Array1<int32_t, 1, NumAgeGroups> limits;
    for (int g = 1; g <= NumAgeGroups; ++g)
        limits[g] = 5 * g;
    return limits;
}();

// MedalRows counts from 0, the table's rows from 2 and its groups from 1: row 4, group 6 is
// MedalRows[2][5], 14.
const MedalStandardsType MedalStandards = [] {
    MedalStandardsType table;
    for (int kind = 1; kind <= 2; ++kind) // slalom uses the giant-slalom values
        for (int row = 2; row <= 9; ++row)
            for (int g = 1; g <= NumAgeGroups; ++g)
                table[kind][row][g] = MedalRows[row - 2][g - 1];
    return table;
}();

int AgeGroupOfAge(int32_t Age) {
    // The groups are five years wide: AgeLimit[g] = 5 g.
    if (Age > AgeLimit[NumAgeGroups]) return 0;
    // Rounds up to the group's upper age: 30 gives 34 / 5 = 6, 31 gives 35 / 5 = 7. Zero and
    // negative ages land in group 1, so callers reject them first.
    return Age <= AgeLimit[1] ? 1 : (Age + 4) / 5;
}

// Removes the pacesetter's own handicap from his time: 50030 ms at 2500 (25 %) is 50030 / 1.25 =
// 40024, cut to 40020.
int32_t ParTimeFromPacesetter(int32_t PaceTime, int32_t Handicap) {
    // At -100 % the divisor is zero, below it negative: no par time can come from such a handicap.
    if (Handicap <= -10000) return 0;
    const long double divisor = static_cast<long double>(Handicap) / 10000.0L + 1.0L;
    const long double q = std::trunc(static_cast<long double>(PaceTime) / divisor);
    // The range is checked while the value is still floating point, because converting one that
    // does not fit int32_t is undefined.
    if (q <= 0.0L || q > static_cast<long double>(Int32Max)) return 0;
    const int32_t par = static_cast<int32_t>(q);
    return par / 10 * 10;
}

int32_t HandicapFromTime(const RaceType& race, int Course, int32_t Time) {
    const int32_t par = race.Header.ParTime[Course];
    if (par == 0) return 0;
    // The quotient is rounded to the 64-bit mantissa before 1 is subtracted; llrint rounds halves to even.
    const long double ratio = static_cast<long double>(Time) / static_cast<long double>(par);
    // With a par of 40000, a time of 46000 has the ratio 1.15 and so the handicap 1500.
    const long double h = (ratio - 1.0L) * 10000.0L;
    if (h >= static_cast<long double>(Int32Max)) return Int32Max;
    const long long rounded = std::llrint(h);
    return rounded < 0 ? 0 : static_cast<int32_t>(rounded);
}

// A 0 can mean an unfinished run, a missing par time or a run at par; RunMedal and RunMedalLetter
// therefore ask RunScores first.
int32_t RunHandicap(RaceType& race, CompType& Comp, int N, int Course) {
    if (RunStatus(race, Comp, N, Course) != RunFinished) return 0;
    return HandicapFromTime(race, Course, RunTime(race, Comp, N, Course));
}

// The result indexes MedalStandards directly, so any other course number also gets a valid kind.
int CourseGS_SL(const RaceType& race, int Course) {
    if (Course == 1) return race.HeaderPage.SlalomLeft ? 2 : 1;
    if (Course == 2) return race.HeaderPage.SlalomRight ? 2 : 1;
    return 1;
}

void MedalForHandicap(int32_t Handicap, int32_t Age, char Sex, char Discipline, int GS_SL, std::string& Medal) {
    Medal = MedalTexts[MedalOf(Handicap, Age, Sex, Discipline, GS_SL)];
}

char MedalLetterForHandicap(int32_t Handicap, int32_t Age, char Sex, char Discipline, int GS_SL) {
    return MedalLetters[MedalOf(Handicap, Age, Sex, Discipline, GS_SL)];
}

// "none" covers a run that does not score; a scoring run of a competitor with unknown age or sex
// gives "  ?" instead.
void RunMedal(RaceType& race, CompType& Comp, int N, int Course, std::string& Medal) {
    if (!RunScores(race, Comp, N, Course)) {
        Medal = MedalTexts[MedalNone];
        return;
    }
    MedalForHandicap(RunHandicap(race, Comp, N, Course), Comp.Age, Comp.Sex, Comp.Discipline, CourseGS_SL(race, Course),
                     Medal);
}

char RunMedalLetter(RaceType& race, CompType& Comp, int N, int Course) {
    if (!RunScores(race, Comp, N, Course)) return MedalLetters[MedalNone];
    return MedalLetterForHandicap(RunHandicap(race, Comp, N, Course), Comp.Age, Comp.Sex, Comp.Discipline,
                                  CourseGS_SL(race, Course));
}

// Letters without a name, such as '-' and ' ', come back as one-character text.
std::string MedalName(char Letter) {
    switch (Letter) {
    case 'B':
        return "Bronze";
    case 'S':
        return "Silver";
    case 'G':
        return "Gold";
    case 'D':
    case 'P':
        return "DBD";
    default:
        return std::string(1, Letter);
    }
}

// Example without a discount: a man of 30 with silver, par 60000 and time 70004. Gold allows 14 %,
// the slowest gold time comes to 68990, and the result is 70000 - 68990 = 1010 ms.
int32_t ImprovementNeeded(const RaceType& race, int32_t Time, int32_t ParTime, int32_t Age, char Sex, char Discipline,
                          char Medal, char& NextMedal, int GS_SL) {
    if (Age <= 0 || Age >= 100) return 0;
    switch (Medal) {
    case '-':
    case 'n':
        NextMedal = 'B';
        break;
    case 'B':
        NextMedal = 'S';
        break;
    case 'S':
        NextMedal = 'G';
        break;
    case 'G':
        NextMedal = 'P';
        break;
    case 'D':
    case 'P':
        NextMedal = ' ';
        break;
    default:
        break;
    }
    if (NextMedal == ' ') return 0;

    const int g = AgeGroupOfAge(Age);
    const int32_t standard = MedalStandards[GS_SL][StandardRow(NextMedal) + (Sex == 'F' ? 1 : 0)][g];
    const int32_t discount = DiscountPercent(Discipline);

    // The slowest time that still earns the medal, in the order of operations the results depend on.
    long double factor = static_cast<long double>(standard + 100);
    factor += static_cast<long double>(discount);
    // MedalOf ignores the fraction of a percent, so nearly a whole percent more is allowed. It
    // stays just under .995 because HandicapFromTime rounds to hundredths, and 14.995 could become
    // 15.00.
    factor += 0.994999L;
    const long double target = static_cast<long double>(ParTime) * factor / 100.0L + 0.000001L;
    int64_t t = std::llrint(target);
    t = t / 10 * 10;

    int course = 0;
    if (ParTime == race.Header.ParTime[1])
        course = 1;
    else if (ParTime == race.Header.ParTime[2])
        course = 2;
    // Scores t and the next slower hundredth to see whether the medal changes between them. In the
    // example 68990 gives 1498, gold, and 69000 gives 1500, silver, so t stands. A ParTime of
    // neither course skips this check.
    if (course != 0) {
        // The discount, a whole percent, is added to the handicap as a plain number here.
        std::string atTarget, justSlower;
        MedalForHandicap(Saturate(int64_t{HandicapFromTime(race, course, Saturate(t))} + discount), Age, Sex,
                         Discipline, CourseGS_SL(race, course), atTarget);
        MedalForHandicap(Saturate(int64_t{HandicapFromTime(race, course, Saturate(t + 10))} + discount), Age, Sex,
                         Discipline, CourseGS_SL(race, course), justSlower);
        if (atTarget == justSlower) t -= 10;
    }
    return Saturate(int64_t{Time / 10 * 10} - t);
}

// A woman of 30 is in group 6, a man of 30 in group 36. Age 100 still has a group here, although
// MedalOf does not score it.
int AgeGroup(const CompType& Comp) {
    if (!KnownSex(Comp.Sex) || Comp.Age <= 0) return UnknownAgeGroup;
    const int g = AgeGroupOfAge(Comp.Age);
    if (g == 0) return UnknownAgeGroup; // no group holds an age above 100
    return Comp.Sex == 'F' ? g : g + MenAgeGroupOffset;
}

// The coarser accuracies cut rather than round: 1599 is passed on as 159 tenths or 15 whole
// percent, the latter matching how MedalOf reads it before the discount.
std::string FormatHandicap(int32_t Handicap, int32_t Accuracy) {
    switch (Accuracy) {
    case 1:
        return FormatScaled(Handicap / 10, 7, 1);
    case 2:
        return IntToStrRight(Handicap / 100, 7);
    default:
        return FormatScaled(Handicap, 7, 2);
    }
}

void SetParTimes(RaceType& race) {
    HeaderType& header = race.Header;
    // Both courses are always rewritten: one that lacks a pacesetter's time or name loses its
    // earlier par time and stops scoring.
    for (int c = 1; c <= 2; ++c) {
        if (header.PacesetterTime[c] != 0 && !header.Pacesetter[c].Name.empty())
            header.ParTime[c] = ParTimeFromPacesetter(header.PacesetterTime[c], header.Pacesetter[c].Handicap);
        else
            header.ParTime[c] = 0;
    }
}
