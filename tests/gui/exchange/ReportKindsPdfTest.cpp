// Every report kind of the report menu that is more than a results list, printed through QPrinter to a PDF
// file and read back with pdftotext: each printed page holds exactly the lines of its report page.

#include "core/exchange/LeagueReports.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/ReportPrinter.h"
#include "gui/exchange/ScriptedPrinterChoice.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/Printed.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The scripted print dialog, the preview form and the temporary folder form one loop: the form
// prints into the file that the dialog callback chose, and PrintAndReadBack reads that file before
// the next report is printed.
class ReportKindsPdfTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("report.pdf");
        printers->Dialog = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            // The scale is taken here because the printer has just been set to A4 PDF and nothing
            // is drawn on it yet. PrintAndReadBack needs the same factor afterwards, to read the
            // text back at the size it was printed.
            scale = ReportPrintScale(printer, PrintPages(PreviewReport.Lines, 0, 0));
            return true;
        };
        Defaults.NumInFamilyFriendsTeam = 4;
        Defaults.NumInResortTeam = 3;
    }

    // Builds the report as the menu does, shows it, prints it and compares every page.
    void PrintAndReadBack(ReportCommand command, int state = NoHighSchool, int courses = 0) {
        LoadSampleRace(60);
        Race.HeaderPage.HighSchool = state;
        Race.Header.ParTime[2] = 44000;
        prompter->Answer(MsgAnswer::OK);
        ASSERT_TRUE(RunReportCommand(Race, command, 1, Race.NumComps, PreviewReport, courses));
        form.show();
        form.PrintButtonClick();
        form.hide();
        const std::vector<PrintPage> pages = PrintPages(PreviewReport.Lines, 0, 0);
        // The widest reports are drawn smaller to fit the page.
        const QStringList text = PdfPages(pdf, 6 * scale);
        // Fatal on purpose: the loop below counts by the expected pages and would index past the
        // end of a shorter text list.
        ASSERT_EQ(text.size(), static_cast<qsizetype>(pages.size()));
        ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(pages.size()));
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(Normalized(text[static_cast<qsizetype>(i)].split('\n')), PageText(pages[i])) << "page " << i + 1;
        // A test may print several reports to the same path. With the file gone, a later print
        // that writes nothing cannot pass on the pages of the one before.
        QFile::remove(pdf);
    }

    QTemporaryDir dir;
    ScopedPrinterChoice printers;
    QString pdf;
    TPrintForm form;
    ScopedPrompter prompter;
    // Stays 1 until the dialog callback has run, so it holds a real factor only after
    // PrintButtonClick.
    double scale = 1;
};

TEST_F(ReportKindsPdfTest, TeamReports) {
    for (ReportCommand c : {ReportCommand::SeriesTeam, ReportCommand::ResortTeam, ReportCommand::SkiClubTeam}) {
        // The trace shows the number of the report kind, since a failure inside the shared helper
        // would not tell which pass of the loop it came from.
        SCOPED_TRACE(static_cast<int>(c));
        PrintAndReadBack(c);
    }
}

TEST_F(ReportKindsPdfTest, HighSchoolReportAndPointsList) {
    PrintAndReadBack(ReportCommand::HighSchoolTeam, Colorado);
    PrintAndReadBack(ReportCommand::HighSchoolTeam, Connecticut);
    PrintAndReadBack(ReportCommand::COHighSchoolPoints, Colorado);
}

TEST_F(ReportKindsPdfTest, StartListsFinancialAndImprovementReports) {
    for (ReportCommand c :
         {ReportCommand::StartList, ReportCommand::AlternateStartList, ReportCommand::FinancialSummary,
          ReportCommand::FinancialDetailed, ReportCommand::ImprovementNeeded}) {
        SCOPED_TRACE(static_cast<int>(c));
        PrintAndReadBack(c);
    }
}

TEST_F(ReportKindsPdfTest, TargetTimes) {
    // The same report is printed for both courses and then for one, through the last argument that
    // the other tests leave at 0.
    PrintAndReadBack(ReportCommand::TargetTimes, NoHighSchool, TargetBothCourses);
    PrintAndReadBack(ReportCommand::TargetTimes, NoHighSchool, TargetLeftCourse);
}
