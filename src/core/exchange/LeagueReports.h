#pragma once
// The high-school league reports: the schools' teams (a school is the ski-club team name) ranked by the
// rules of the state chosen on the race header page, within each sex (Connecticut: within each class, on
// times), and the points list that shows what every competitor was given.

#include "core/exchange/ReportBuffer.h"

// HighSchoolCombo items.
enum HighSchoolState : int {
    NoHighSchool = 0,
    Colorado = 1,
    Maine = 2,
    Michigan = 3,
    Minnesota = 4,
    NewHampshire = 5,
    Connecticut = 6,
};

void HighSchoolResults(RaceType& race, ReportBuffer& Report, int Start, int Fini);
// Lists the points that HighSchoolResults gave, by sex in place order.
void COHighSchoolPoints(RaceType& race, ReportBuffer& Report, int Start, int Fini);

// Before the team report: competitors with more than two results are named, and the operator may stop.
bool CheckHighSchoolResults(RaceType& race, int Start, int Fini);
// A league report needs the state: without one the operator is asked to choose it and nothing is built.
bool HighSchoolStateChosen(const RaceType& race);
extern const std::string NoHighSchoolStateText;
