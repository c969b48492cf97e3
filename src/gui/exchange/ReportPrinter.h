#pragma once
// Report pages on a QPrinter: one print job per page on a printer, one job holding every page when the
// printer writes a PDF file. Each page is the fixed-width text in a monospaced 10-point font.

#include "core/exchange/ReportBuffer.h"

#include <vector>

class QPrinter;

// The family every printed report uses, so that pages look the same on every machine.
extern const char* const ReportFontFamily;

// The scale the pages are drawn at: 1 when the widest and tallest page fit the printable area.
double ReportPrintScale(QPrinter& printer, const std::vector<PrintPage>& pages);

// False when a job could not be started (no printer, a file that cannot be written).
bool PrintReportPages(QPrinter& printer, const std::vector<PrintPage>& pages);
