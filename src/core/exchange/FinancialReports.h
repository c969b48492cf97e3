#pragma once
// The financial reports of entry money: the block sorted by amount paid, a subtotal line for each group of
// equal amounts, a rule and the total. The detailed report shows each competitor too.

#include "core/exchange/ReportBuffer.h"

void FinancialCompLine(RaceType& race, ReportBuffer& Report, int I);
// The subtotal of the group that ends before competitor I.
void FinancialLine(RaceType& race, ReportBuffer& Report, int I);
// After the last competitor: the last subtotal, the rule and the total.
void FinancialClosingLines(RaceType& race, ReportBuffer& Report, int Start, int Fini);
