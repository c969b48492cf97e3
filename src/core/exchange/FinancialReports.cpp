/*
 * Groups competitors by amount paid, with the running count and sums kept in the ReportBuffer
 * between calls. FinancialCompLine has to be called in sorted order and closes the previous group
 * when the amount changes; FinancialClosingLines comes last, because the final group has no
 * successor to close it.
 */
#include "core/exchange/FinancialReports.h"

#include "core/exchange/ReportLines.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <string>

namespace {

// The sign is taken off first so that it can follow the dollar sign, and the cents are padded to
// two digits: -1205 gives "$-12.05" and 5 gives "$0.05".
std::string Dollars(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    const std::string hundredths = std::to_string(magnitude % 100);
    return std::string(cents < 0 ? "$-" : "$") + std::to_string(magnitude / 100) + "." +
           std::string(2 - hundredths.size(), '0') + hundredths;
}

} // namespace

void FinancialCompLine(RaceType& race, ReportBuffer& Report, int I) {
    const CompType& c = race.Comps[I];
    // Must run before this competitor is added to the sums. The count test comes first, so Comps[I
    // - 1] is read only while a group is open.
    if (Report.FinancialSubCount > 0 && c.Paid != race.Comps[I - 1].Paid) FinancialLine(race, Report, I);
    Report.FinancialSubTotal += c.Paid;
    Report.FinancialTotal += c.Paid;
    ++Report.FinancialSubCount;
    if (Report.ReportType != FinancialDetailedReport) return;
    Report.AddLine(PadRightWhole(c.Bib, 8) + PadRight(CompDisplayName(c), 20) + PadRight(CompHomeTown(c), 20) +
                   IntToStrRight(c.Age, 3) + IntToStrRight(TotalRuns(race, c), 7) + PadLeftWhole(Dollars(c.Paid), 12));
}

void FinancialLine(RaceType& race, ReportBuffer& Report, int I) {
    const int32_t count = Report.FinancialSubCount;
    Report.AddLine(PadLeftWhole(std::to_string(count) + PadLeft(Plural("Competitor", count), 12) + " paid " +
                                    Dollars(race.Comps[I - 1].Paid),
                                70) +
                   PadLeftWhole(Dollars(Report.FinancialSubTotal), 10));
    if (Report.ReportType == FinancialDetailedReport) Report.AddLine("");
    Report.FinancialSubTotal = 0;
    Report.FinancialSubCount = 0;
}

void FinancialClosingLines(RaceType& race, ReportBuffer& Report, int Start, int Fini) {
    // FinancialLine reads the amount from the competitor before its index, hence Fini + 1.
    if (Report.FinancialSubCount > 0) FinancialLine(race, Report, Fini + 1);
    Report.AddLine("");
    Report.AddLine(std::string(80, '_'));
    Report.AddLine(
        PadLeftWhole("TOTAL: " + std::to_string(std::max(0, Fini - Start + 1)) + " Competitors" + Spaces(11), 70) +
        PadLeftWhole(Dollars(Report.FinancialTotal), 10));
}
