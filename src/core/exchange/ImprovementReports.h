#pragma once
// The improvement-needed report: each competitor's best run and how much faster it must be for the next
// medal.

#include "core/exchange/ReportBuffer.h"

void ImprovementLine(RaceType& race, ReportBuffer& Report, int I);
