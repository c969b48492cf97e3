// The financial reports add up a full race of the largest payments without overflowing.

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class FinancialTotalsTest : public ReportRaceTest {
protected:
    ScopedPrompter prompter;
};

// The length is tested first because for a shorter line the subtraction would wrap around to a
// huge position and compare would throw.
bool HasLineEndingWith(const ReportBuffer& r, const std::string& end) {
    return std::any_of(r.Lines.begin(), r.Lines.end(), [&](const std::string& line) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    });
}

TEST_F(FinancialTotalsTest, AFullRaceOfTheLargestPaymentsTotalsExactly) {
    // AddComp returns the new competitor's index, which is used at once to set the payment. Both
    // the number of competitors and the amount are at their limits.
    for (int i = 1; i <= MaxComps; ++i)
        Race.Comps[AddComp(std::to_string(i), "Ann", "Smith", 30, 'F')].Paid = MaxPaid;
    for (ReportCommand command : {ReportCommand::FinancialSummary, ReportCommand::FinancialDetailed}) {
        SCOPED_TRACE(static_cast<int>(command));
        ReportBuffer r;
        ASSERT_TRUE(RunReportCommand(Race, command, 1, Race.NumComps, r));
        r.FinishReport();
        // 1,500 payments of $99,999.99: beyond what 32 bits of cents hold.
        EXPECT_TRUE(HasLineEndingWith(r, "$149999985.00"));
        // In cents this is 1500 * 9999999 = 14999998500, over three times the largest unsigned
        // 32-bit value. The unit amount and the total stand together without a blank when both are
        // this wide.
        EXPECT_TRUE(HasLineEndingWith(r, "1500 Competitors paid $99999.99$149999985.00"));
    }
}

} // namespace
