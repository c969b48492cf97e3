/*
 * Draws report pages as lines of monospaced text, one painter session per planned job.
 * PlanPrintJobs decides which pages each job holds; a single scale, measured over all pages, then
 * shrinks the text where needed. ReportPrintScale gives the same figure without printing.
 */
#include "gui/exchange/ReportPrinter.h"

#include "platform/Cp1252.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

const char* const ReportFontFamily = "DejaVu Sans Mono";

namespace {

QFont ReportFont() {
    QFont font(ReportFontFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(10);
    return font;
}

// The scale that fits the tallest and widest page into the printable area; 1 when they fit as they are.
qreal FitScale(QPrinter& printer, const QFontMetricsF& metrics, const std::vector<PrintPage>& pages) {
    std::size_t lines = 0;
    qreal width = 0;
    for (const PrintPage& page : pages) {
        lines = std::max(lines, page.Lines.size());
        for (const std::string& line : page.Lines)
            width = std::max(width, metrics.horizontalAdvance(FromCp1252(line)));
    }
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const qreal height = static_cast<qreal>(lines) * metrics.lineSpacing();
    // Text is never enlarged, and the tighter direction wins: 1000 high in 800 gives 0.8, 1200
    // wide in 900 gives 0.75, so 0.75 is used for both.
    qreal scale = 1;
    if (height > area.height()) scale = std::min(scale, area.height() / height);
    if (width > area.width()) scale = std::min(scale, area.width() / width);
    return scale;
}

void DrawPage(QPainter& painter, const QFontMetricsF& metrics, const PrintPage& page) {
    // drawText places the baseline, so the first line starts one ascent down to stay on the page.
    // Empty lines draw nothing but still advance y.
    qreal y = metrics.ascent();
    for (const std::string& line : page.Lines) {
        if (!line.empty()) painter.drawText(QPointF(0, y), FromCp1252(line));
        y += metrics.lineSpacing();
    }
}

} // namespace

double ReportPrintScale(QPrinter& printer, const std::vector<PrintPage>& pages) {
    return FitScale(printer, QFontMetricsF(ReportFont(), &printer), pages);
}

bool PrintReportPages(QPrinter& printer, const std::vector<PrintPage>& pages) {
    const bool toFile = !printer.outputFileName().isEmpty();
    // A printer that makes copies itself gets one set; otherwise the plan must repeat the pages.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const QFont font = ReportFont();
    for (const PrintJob& job : PlanPrintJobs(pages, toFile, copies, printer.collateCopies())) {
        printer.setDocName(FromCp1252(job.Title));
        QPainter painter;
        // Jobs finished before a failure stay printed.
        if (!painter.begin(&printer)) return false;
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        // Measured over all pages, not just this job's, so separate jobs match in size.
        const qreal scale = FitScale(printer, metrics, pages);
        painter.scale(scale, scale);
        bool first = true;
        for (int index : job.Pages) {
            // begin() has already opened the first page.
            if (!first) printer.newPage();
            first = false;
            DrawPage(painter, metrics, pages[static_cast<std::size_t>(index)]);
        }
        painter.end();
    }
    return true;
}
