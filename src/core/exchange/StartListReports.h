#pragma once
// The start lists: one line per competitor of the block, in the order the block has.

#include "core/exchange/ReportBuffer.h"

// Bib, name, home town, age, sex, discipline and series/league team.
void StartListLine(RaceType& race, ReportBuffer& Report, int I);
// A running number from 1 within the block, the first run in list order and the ski-club team.
void AlternateStartListLine(RaceType& race, ReportBuffer& Report, int Start, int I);
