/*
 * These tests make printing fail by aiming the PDF at a folder that is absent, then check what the
 * operator is told and how often. A test puts a callback into `printers`, `Dialog` for the print
 * buttons or `Default` for automatic log pages, which sets up the QPrinter and returns true to go
 * ahead. It then clicks or fills log pages and reads the messages gathered by `prompter`. The
 * timing log and the header page are global, so the fixture resets them around each test.
 */
#include "core/exchange/PrintFailure.h"
#include "gui/exchange/ScriptedPrinterChoice.h"

#include "core/exchange/ReportBuffer.h"
#include "core/race/HeaderPage.h"
#include "core/timing/TimingLog.h"
#include "gui/exchange/PrintForm.h"
#include "gui/program/MainWindowFixture.h"
#include "gui/timing/TimingLogForm.h"
#include "support/qt/Printed.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A printer that cannot be started: its PDF file would go into a folder that does not exist.
class PrintFailureTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(StartProgram());
        // Lines already in the log would shift the page boundaries that the log-page test counts
        // on.
        TimingLog.ClearLog("");
    }
    void TearDown() override {
        // `Race` is global, so the flag that the log-page test switches on could otherwise carry
        // over into later tests.
        Race.HeaderPage.AutoPrint = false;
        TimingLog.ClearLog("");
        MainWindowTest::TearDown();
    }
    static void ToPdf(QPrinter& printer, const QString& file) {
        printer.setCollateCopies(false);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    // `filePath` only joins the names and creates nothing, so the folder stays absent.
    QString Missing() const { return dir.filePath(QStringLiteral("no such folder/out.pdf")); }
    QString Good() const { return dir.filePath(QStringLiteral("out.pdf")); }
    TTimingLogForm* ShowLog() {
        Find<QAction>("View2")->trigger();
        return program->TimingLogForm();
    }

    // Deleted with its contents after each test, so a PDF found at `Good()` was printed by the
    // test that looks for it.
    QTemporaryDir dir;
    ScopedPrinterChoice printers;
};

TEST_F(PrintFailureTest, PrintInTheTimingLogSaysSoWhenThePrinterCannotStart) {
    AddToLog("Start bib 1", false);
    TTimingLogForm* log = ShowLog();
    ASSERT_NE(log, nullptr);
    // Returning true stands for an accepted dialog, so the message below comes from the failed
    // start and not from a cancelled choice.
    printers->Dialog = [this](QPrinter& printer) {
        ToPdf(printer, Missing());
        return true;
    };
    QTest::mouseClick(log->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{PrintFailedMessage});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    // After a failure the form must be usable again, with the log in view and the waiting panel
    // gone.
    EXPECT_TRUE(log->Memo->isVisible());
    EXPECT_TRUE(log->PleaseWaitPanel->isHidden());

    // A printer that works says nothing.
    prompter->Clear();
    printers->Dialog = [this](QPrinter& printer) {
        ToPdf(printer, Good());
        return true;
    };
    QTest::mouseClick(log->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(PdfPageCount(Good()), 1);
}

TEST_F(PrintFailureTest, PrintInTheReportPreviewSaysSoWhenThePrinterCannotStart) {
    PreviewReport.Clear(1);
    PreviewReport.AddLine("Bib 1   Ann Smith");
    TPrintForm& preview = PrintForm();
    preview.show();
    printers->Dialog = [this](QPrinter& printer) {
        ToPdf(printer, Missing());
        return true;
    };
    QTest::mouseClick(preview.PrintButton, Qt::LeftButton);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{PrintFailedMessage});
    EXPECT_TRUE(preview.PleaseWaitPanel->isHidden());
    // The test does not own this form, so it hides it instead of leaving it open.
    preview.hide();
}

TEST_F(PrintFailureTest, FullLogPagesThatCannotPrintAreReportedOnceUntilAPagePrints) {
    Find<QCheckBox>("AutoPrintCheckBox")->click();
    ASSERT_TRUE(Race.HeaderPage.AutoPrint);
    // Adds whole pages only. As the log starts empty, every call ends exactly on a page boundary.
    auto fillPages = [](int pages) {
        for (int i = 1; i <= pages * LogPageLines; ++i)
            AddToLog("Finish bib " + std::to_string(i), true);
    };
    // No printer at all, then a printer that cannot start: three pages, one report.
    int asked = 0;
    // The first request finds no printer, and the second and third get one that cannot start. Both
    // kinds of failure count as the same run, so they share one report.
    printers->Default = [&](QPrinter& printer) {
        if (++asked == 1) return false;
        ToPdf(printer, Missing());
        return true;
    };
    fillPages(3);
    // The pages print once the ticks that filled them are over.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 3; }, 5000));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{LogPagePrintFailedMessage});

    // A page prints; the next failure is reported again.
    printers->Default = [this](QPrinter& printer) {
        ToPdf(printer, Good());
        return true;
    };
    fillPages(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PdfPageCount(Good()) == 1; }, 5000));
    // The messages are not cleared in this test, so the count runs on: 1 after the first failures,
    // still 1 after the good page, 2 at the end.
    EXPECT_EQ(prompter->Messages.size(), 1u);
    printers->Default = [this](QPrinter& printer) {
        ToPdf(printer, Missing());
        return true;
    };
    // Two more pages fail, but only the first of them adds a message.
    fillPages(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter->Messages.size() == 2; }, 5000));
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{LogPagePrintFailedMessage, LogPagePrintFailedMessage}));
}

} // namespace
