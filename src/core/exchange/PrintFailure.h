#pragma once
// A print that fails is said to the operator: a printer that cannot be started (none installed, switched
// off, a file that cannot be written) leaves no paper and must not pass for a print.

#include <string>

inline constexpr const char* PrintFailedMessage =
    "Nothing was printed: the printer could not be started.\r\rCheck that a printer is installed, switched on "
    "and ready, then print again.";
inline constexpr const char* LogPagePrintFailedMessage =
    "A full page of the timing log could not be printed: the printer could not be started.\r\rThe timing log "
    "keeps every page; print them from the Timing Log window once the printer is ready.\rFurther pages that "
    "cannot be printed are not reported again until a page prints.";

// A print the operator asked for failed.
void ReportPrintFailed();

// The automatic printing of the timing log's full pages: the first failure is reported, later ones only
// after a page printed again, so that a missing printer does not interrupt the timing at every page.
class AutoPrintFailures {
public:
    void PagePrinted(bool printed);

private:
    bool reported_ = false;
};
