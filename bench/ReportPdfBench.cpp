// Printing the results report of a full race of 1,500 competitors to a PDF file.

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Race.h"
#include "gui/exchange/ReportPrinter.h"
#include "support/SampleRace.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Builds the results report and splits it into pages once, then times only the printing of those
// pages to a PDF file, printer set-up included.
void BM_PrintResultsReportToPdf(benchmark::State& state) {
    LoadSampleRace(MaxComps);
    ReportBuffer report;
    RaceResults(Race, report, 1, Race.NumComps, ResultsReport, 0);
    report.FinishReport();
    const std::vector<PrintPage> pages = PrintPages(report.Lines, 0, 0);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Each iteration writes to the same name, and the temporary directory removes the file
        // when it goes out of scope.
        printer.setOutputFileName(dir.filePath("report.pdf"));
        benchmark::DoNotOptimize(PrintReportPages(printer, pages));
    }
    state.counters["pages"] = static_cast<double>(pages.size());
}

} // namespace

BENCHMARK(BM_PrintResultsReportToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. This must come before the
    // application object, which reads the variable.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
