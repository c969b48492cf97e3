/*
 * Drives the timing log window together with the global log behind it. Lines go in through
 * AddToLog, the log breaks them into pages of 55, and the window shows one page at a time.
 * Printing runs through a scripted printer choice into a PDF file, whose text is read back. The
 * fixture registers its form as the log's view and automatic printer, and clears the global log
 * before and after each test. The menu test at the end uses the whole program instead.
 */
#include "gui/timing/TimingLogForm.h"

#include "core/race/HeaderPage.h"
#include "core/race/RawTimerData.h"
#include "gui/exchange/ScriptedPrinterChoice.h"
#include "gui/program/MainWindowFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/Printed.h"

#include <QAction>
#include <QLabel>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void AddLines(int count, int from = 1) {
    for (int i = from; i < from + count; ++i)
        AddToLog("line " + std::to_string(i), false);
}

class TimingLogFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("log.pdf");
        mainWindow.setWindowTitle("Velmora 1.01 rev 1 - 2015/16 - Alpine - race");
        // Off by default, because several tests fill whole pages and must not set off the
        // automatic print.
        Race.HeaderPage.AutoPrint = false;
        TimingLog.ClearLog("");
    }
    void TearDown() override {
        form.hide();
        Race.HeaderPage.AutoPrint = false;
        TimingLog.ClearLog("");
    }

    static void ToPdf(QPrinter& printer, const QString& file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // An empty memo gives a list holding one empty string, not an empty list.
    QStringList Shown() const { return form.Memo->toPlainText().split('\n'); }

    QTemporaryDir dir;
    QString pdf;
    ScopedPrompter prompter;
    QWidget mainWindow; // its caption is named on every printed page
    // The declaration order matters: the form needs its parent window first, and the two installs
    // below refer to the form. Destruction runs backwards, so both are withdrawn before the form
    // goes.
    TTimingLogForm form{&mainWindow};
    ScopedInstall<TimingLogPrinter> autoPrint{form.AutoPrinter()};
    ScopedInstall<TimingLogView> view{form};
    ScopedPrinterChoice printers;
};

TEST_F(TimingLogFormTest, ShowsThePageBeingFilledAndPagesBackAndForth) {
    // 55 lines fill page 1 and five go to page 2, the page the window opens on.
    AddLines(60);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Timing Log");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.PageLabel->text(), "Page 2 of 2");
    EXPECT_EQ(Shown(), (QStringList{"line 56 ", "line 57 ", "line 58 ", "line 59 ", "line 60 "}));
    EXPECT_TRUE(form.PreviousPageButton->isEnabled());
    EXPECT_FALSE(form.NextPageButton->isEnabled());

    QTest::mouseClick(form.PreviousPageButton, Qt::LeftButton);
    EXPECT_EQ(form.PageLabel->text(), "Page 1 of 2");
    // Asserted, since the next line indexes the list. Lines of the full page are padded to 80
    // columns, while those of the page being filled end in one blank.
    ASSERT_EQ(Shown().size(), 55);
    EXPECT_EQ(Shown()[0], QString("line 1").leftJustified(80));
    EXPECT_FALSE(form.PreviousPageButton->isEnabled());

    AddToLog("while page 1 is shown", true); // the view stays where the operator put it
    EXPECT_EQ(form.PageLabel->text(), "Page 1 of 2");
    QTest::mouseClick(form.NextPageButton, Qt::LeftButton);
    // The line went to page 2 although page 1 was on display.
    EXPECT_EQ(Shown().back(), "while page 1 is shown ");
}

TEST_F(TimingLogFormTest, NewLinesAppearWhileTheViewFollowsTheLog) {
    form.show();
    EXPECT_EQ(form.PageLabel->text(), "Page 1 of 1");
    // The 55th line completes page 1 and opens an empty page 2, so the following line stands there
    // alone.
    AddLines(55);
    EXPECT_EQ(form.PageLabel->text(), "Page 2 of 2");
    AddToLog("Start bib 7", true);
    EXPECT_EQ(Shown(), QStringList{"Start bib 7 "});
}

TEST_F(TimingLogFormTest, PrintingTwoCopiesOfPages2To3PrintsPages2323) {
    // 223 lines: four full pages and three lines on the fifth.
    AddLines(4 * 55 + 3);
    form.show();
    // Plays the operator's dialog and runs during the button's click. Returning true goes ahead
    // with the print.
    printers->Dialog = [&](QPrinter& printer) {
        ToPdf(printer, pdf);
        printer.setCopyCount(2);
        printer.setCollateCopies(false);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(printers->OfferedPages, 5);
    ASSERT_EQ(PdfPageCount(pdf), 4);
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 4);
    // Collation is off in the printer settings, yet the copies are expected set by set: 2, 3, 2,
    // 3.
    const char* expected[] = {"Page 2 of 5", "Page 3 of 5", "Page 2 of 5", "Page 3 of 5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pages[i].contains("Timing Log for Tamsel Version 1.01")) << i;
        EXPECT_TRUE(pages[i].contains("Velmora 1.01 rev 1 - 2015/16 - Alpine - race")) << i;
        EXPECT_TRUE(pages[i].contains(expected[i])) << i;
        EXPECT_TRUE(pages[i].contains("Timing and Scoring Software by")) << i;
    }
    EXPECT_TRUE(pages[0].contains("line 56") && pages[0].contains("line 110") && !pages[0].contains("line 111"));
    // After printing the window is back as it was, with the log visible, the wait panel hidden and
    // the last page shown.
    EXPECT_TRUE(form.Memo->isVisible());
    EXPECT_TRUE(form.PleaseWaitPanel->isHidden());
    EXPECT_EQ(form.PageLabel->text(), "Page 5 of 5");
}

TEST_F(TimingLogFormTest, ACancelledPrintDialogPrintsNothing) {
    AddLines(3);
    // No dialog answer is scripted, which the printer choice treats as Cancel.
    form.show();
    form.BitBtn2Click();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TimingLogFormTest, ThePrintDialogOffersEveryPageFromPage1ToPage1WithoutPrintingToAFile) {
    // 55 + 55 + 10 lines make three pages, the upper limit expected in the dialog.
    AddLines(120);
    TTimingLogForm standard;
    ModalPrinterChoice modal;
    // Replaces the fixture's scripted choice until the test ends, so a real print dialog opens.
    ScopedInstall<PrinterChoice> install(modal);
    PrintDialogSeen seen;
    // Has to be armed before the click, as the modal dialog blocks until it is closed.
    SeeNextPrintDialog(seen);
    standard.BitBtn2Click();
    EXPECT_EQ(seen.MinPage, 1);
    EXPECT_EQ(seen.MaxPage, 3);
    EXPECT_EQ(seen.FromPage, 1);
    EXPECT_EQ(seen.ToPage, 1);
    EXPECT_FALSE(seen.PrintToFile);
    EXPECT_TRUE(seen.PageRange);
    EXPECT_EQ(seen.Copies, 1);
    EXPECT_FALSE(seen.Collate);
}

TEST_F(TimingLogFormTest, AFullPagePrintsItselfWhenTheAutomaticPrintIsTicked) {
    // The automatic print takes this printer without showing a dialog.
    printers->Default = [&](QPrinter& printer) {
        ToPdf(printer, pdf);
        return true;
    };
    Race.HeaderPage.AutoPrint = true;
    for (int i = 1; i <= 55; ++i)
        AddToLog("Finish bib " + std::to_string(i), true);
    // The tick that filled the page is over before the page prints.
    EXPECT_EQ(printers->DefaultPrinters, 0);
    // The print starts from the event loop, so the loop has to run before the count can change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return printers->DefaultPrinters == 1; }, 5000));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QString page = PdfPages(pdf).value(0);
    EXPECT_TRUE(page.contains("Velmora 1.01 rev 1 - 2015/16 - Alpine - race"));
    EXPECT_TRUE(page.contains(" - Page 1"));
    EXPECT_TRUE(page.contains("Finish bib 55"));
}

TEST_F(TimingLogFormTest, FindShowsTheLinesOfTheBib) {
    AddToLog("Start bib 12", false);
    AddToLog("Start bib 13", false);
    prompter->Input("12");
    QTest::mouseClick(form.FindButton, Qt::LeftButton);
    // Bib 13 is logged as well and must not be listed.
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Results of Find for bib 12\r\r\rStart bib 12"});
}

using TimingLogMenuTest = MainWindowTest;

TEST_F(TimingLogMenuTest, ViewShowsTheLogWithoutBlockingAndClearAsksFirst) {
    ASSERT_TRUE(StartProgram());
    AddToLog("Start bib 1", false);
    // Clear empties two lists, the log and the raw data, so both need content beforehand.
    Race.RawTimerData.Lines = {"raw"};
    Find<QAction>("View2")->trigger();
    TTimingLogForm* log = program->TimingLogForm();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(log->Memo->toPlainText(), "Start bib 1 ");

    Find<QAction>("Clear1")->trigger(); // the scripted prompter cancels
    EXPECT_EQ(TimingLog.CurrentPageMemo().size(), 1u);
    // Drops the question already recorded by the cancelled attempt, leaving only the second
    // attempt's texts to compare.
    prompter->Clear();
    prompter->Answer(MsgAnswer::OK);
    Find<QAction>("Clear1")->trigger();
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{"Clear the timing log and the raw data list?\r\r(this "
                                                           "cannot be undone!)",
                                                           "Timing Log Cleared"}));
    EXPECT_TRUE(TimingLog.CurrentPageMemo().empty());
    EXPECT_TRUE(Race.RawTimerData.Lines.empty());
    // The open window follows the clearing without being reopened.
    EXPECT_EQ(log->Memo->toPlainText(), "");
    EXPECT_EQ(log->PageLabel->text(), "Page 1 of 1");
}

} // namespace
