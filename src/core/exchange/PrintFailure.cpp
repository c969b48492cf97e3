/*
 * Shows print failures to the operator; reported_ silences repeated log-page messages until a page
 * prints.
 */
#include "core/exchange/PrintFailure.h"

#include "core/seams/Prompter.h"

void ReportPrintFailed() {
    ShowError(PrintFailedMessage);
}

void AutoPrintFailures::PagePrinted(bool printed) {
    if (printed) {
        reported_ = false;
        return;
    }
    if (reported_) return;
    reported_ = true;
    ShowError(LogPagePrintFailedMessage);
}
