#pragma once
// Scoring of a run against the par time of its course: par times from a pacesetter, handicaps, medals by age
// group and sex, and how much faster a run would have had to be for the next medal.

#include "core/race/Checked.h"
#include "core/race/Race.h"

#include <cstdint>
#include <limits>
#include <string>

// The last digit of a handicap depends on 80-bit arithmetic with a 64-bit mantissa.
static_assert(std::numeric_limits<long double>::digits == 64, "scoring needs x87 extended precision long double");

constexpr int NumAgeGroups = 20;
constexpr int UnknownAgeGroup = 61; // AgeGroup of a competitor without a known age or sex
constexpr int MenAgeGroupOffset = 30;

// The upper age of each age group: 5, 10, ..., 100.
extern const Array1<int32_t, 1, NumAgeGroups> AgeLimit;

// MedalStandards[GS_SL][Row][Group], whole percent. GS_SL 1 giant slalom, 2 slalom; row 2 + f DBD, 4 + f gold,
// 6 + f silver, 8 + f bronze, f = 1 for women.
using MedalStandardsType = Array1<Array1<Array1<int32_t, 1, NumAgeGroups>, 2, 9>, 1, 2>;
extern const MedalStandardsType MedalStandards;

// The first age group whose upper age is at least Age; 0 for an age above the last group.
int AgeGroupOfAge(int32_t Age);

// Par time in ms, cut to whole hundredths; 0 (no par time) when the handicap is -100.00 % or less or the
// result does not fit.
int32_t ParTimeFromPacesetter(int32_t PaceTime, int32_t Handicap);
// Handicap in hundredths of a percent; 0 when the course has no par time or the time is not slower than par.
int32_t HandicapFromTime(const RaceType& race, int Course, int32_t Time);
// A run that has not finished has no handicap.
int32_t RunHandicap(RaceType& race, CompType& Comp, int N, int Course);
// 2 when the course is marked slalom on the header page, else 1.
int CourseGS_SL(const RaceType& race, int Course);
// "DBD", "Gold", "Silver", "Bronze", "none", or "  ?" when age or sex is unknown.
void MedalForHandicap(int32_t Handicap, int32_t Age, char Sex, char Discipline, int GS_SL, std::string& Medal);
// "none" for a run that has not finished or a course without a par time.
void RunMedal(RaceType& race, CompType& Comp, int N, int Course, std::string& Medal);
// 'D', 'G', 'S', 'B', '-' for none, ' ' when the competitor cannot be scored.
char RunMedalLetter(RaceType& race, CompType& Comp, int N, int Course);
// The letter of MedalForHandicap's text: 'D', 'G', 'S', 'B', '-' for "none", ' ' for "  ?".
char MedalLetterForHandicap(int32_t Handicap, int32_t Age, char Sex, char Discipline, int GS_SL);
std::string MedalName(char Letter);
// Ms by which a run of Time must improve for the medal after Medal (NextMedal := its letter); negative or zero
// when the run was already fast enough, 0 when there is no higher medal or the age is unknown.
int32_t ImprovementNeeded(const RaceType& race, int32_t Time, int32_t ParTime, int32_t Age, char Sex, char Discipline,
                          char Medal, char& NextMedal, int GS_SL);
// 1..20 women, 31..50 men, 61 unknown age or sex.
int AgeGroup(const CompType& Comp);
// 7 characters at the settings' handicap accuracy: 0 two decimals, 1 one, 2 none.
std::string FormatHandicap(int32_t Handicap, int32_t Accuracy);

// Recomputes Race.Header.ParTime of both courses from the chosen pacesetters and their times.
void SetParTimes(RaceType& race);
