/*
 * Checks that a failed print is shown as an error, and that a run of failing log pages is reported
 * once and not page by page.
 */
#include "core/exchange/PrintFailure.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintFailure, AFailedPrintIsReportedAsAnError) {
    ScopedPrompter prompter;
    ReportPrintFailed();
    ASSERT_EQ(prompter->Texts(), std::vector<std::string>{PrintFailedMessage});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
}

TEST(PrintFailure, FullLogPagesReportTheFirstFailureAndAgainOnlyAfterAPagePrinted) {
    struct Case {
        std::vector<bool> pages; // printed or not, in order
        std::size_t reports;
    };
    // In the fourth case the first failure is reported, the second is silent, the printed page
    // arms the report again and the last failure is reported: 2 in all.
    const Case cases[] = {
        {{true, true}, 0},
        {{false}, 1},
        {{false, false, false}, 1},
        {{true, false, false, true, false}, 2},
        {{false, true, true, false, false}, 2},
    };
    for (const Case& c : cases) {
        ScopedPrompter prompter;
        // Holds whether a failure was already reported, so a new one is needed for each case.
        AutoPrintFailures failures;
        for (bool printed : c.pages)
            failures.PagePrinted(printed);
        EXPECT_EQ(prompter->Messages.size(), c.reports) << c.pages.size();
        for (const auto& shown : prompter->Messages)
            EXPECT_EQ(shown.Text, LogPagePrintFailedMessage);
    }
}

} // namespace
