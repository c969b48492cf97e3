#pragma once
// The sample race of the golden reports and of the report benchmarks: competitors of every age group and
// both sexes, several disciplines, runs on both courses (course 2 without a par time), DNF, DSQ and DNS,
// runs of ten minutes and of an hour, race-of-champions handicaps and qualifying groups, series, resort and school
// teams, entry money. The same count always gives the same race.

void LoadSampleRace(int Count);
