#include "gui/exchange/PrintForm.h"

#include "core/exchange/ReportTestRace.h"
#include "core/race/TextAndTime.h"
#include "gui/exchange/ScriptedPrinterChoice.h"
#include "gui/program/MessageBoxPrompter.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/Printed.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Scripted message boxes around the program's own save dialog.
class SaveDialogPrompter : public ScriptedPrompter {
public:
    // Only this question goes to the real message boxes. Other prompts stay with the scripted base
    // class, so its `Messages` can still be checked.
    bool SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) override {
        return boxes.SaveFileNameAndType(choice, path, filterIndex);
    }
    MessageBoxPrompter boxes;
};

} // namespace

class PrintFormTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("report.pdf");
    }

    // A best-result report of 50 competitors: two pages once shown.
    void TwoPageReport() {
        PreviewReport.Clear(2);
        PreviewReport.ReportHeader(Race, 1, 0, 0);
        // Rows have fixed columns: for i = 13 the bib is 113, padded to 8 characters, and the time
        // reads 1:03.25. With the header, 50 rows run over onto a second page.
        for (int i = 1; i <= 50; ++i)
            PreviewReport.AddLine(PadRight(std::to_string(100 + i), 8) +
                                  PadRight("Racer Number " + std::to_string(i), 17) +
                                  "Hill Team           30   M        1:0" + std::to_string(i % 10) + ".25   12.50  G");
    }

    // The print dialog's choice: a PDF file, with copies and an optional page range.
    void ChoosePdf(int copies, int from = 0, int to = 0) {
        // The values are captured by copy because the callback runs after this function has
        // returned.
        printers->Dialog = [=, this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setCopyCount(copies);
            // With the default of 0 the printer keeps its own range, which means the whole report.
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return true;
        };
    }

    QTemporaryDir dir;
    QString pdf;
    TPrintForm form;
    ScopedPrinterChoice printers;
};

TEST_F(PrintFormTest, ShowingThePreviewClosesTheLastPageAndShowsTheTop) {
    TwoPageReport();
    form.show();
    EXPECT_EQ(form.windowTitle(), "Print Preview");
    // Closing the last page is part of showing the form, so the count includes the lines that it
    // adds.
    EXPECT_EQ(PreviewReport.Lines.size(), 122u);
    EXPECT_EQ(form.PrintPreviewEdit->document()->blockCount(), 122);
    EXPECT_EQ(form.PrintPreviewEdit->textCursor().position(), 0);
    EXPECT_TRUE(form.PleaseWaitPanel->isHidden());
    form.hide();
    form.show();
    // Showing the form again must not close the page a second time, which would lengthen the
    // report.
    EXPECT_EQ(PreviewReport.Lines.size(), 122u);
}

TEST_F(PrintFormTest, PrintingToPdfGivesOnePdfPageForEveryReportPage) {
    TwoPageReport();
    form.show();
    ChoosePdf(1);
    QTest::mouseClick(form.PrintButton, Qt::LeftButton);
    // The form works out the page count before it asks for a printer, so a dialog can limit its
    // range to it.
    EXPECT_EQ(printers->OfferedPages, 2);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(PdfPageCount(pdf), 2);
    const QStringList text = PdfPages(pdf);
    const std::vector<PrintPage> pages = PrintPages(PreviewReport.Lines, 0, 0);
    ASSERT_EQ(text.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Normalized(text[i].split('\n')), PageText(pages[static_cast<std::size_t>(i)])) << "page " << i + 1;
}

TEST_F(PrintFormTest, CopyCountAndPageRangeAreHonoured) {
    TwoPageReport();
    form.show();
    const std::vector<PrintPage> pages = PrintPages(PreviewReport.Lines, 0, 0);

    // Two copies of two pages come out as 1, 2, 1, 2, so PDF page index 2 is compared with
    // `pages[0]`.
    ChoosePdf(2);
    form.PrintButtonClick();
    QStringList text = PdfPages(pdf);
    ASSERT_EQ(text.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Normalized(text[i].split('\n')), PageText(pages[static_cast<std::size_t>(i % 2)])) << i;

    // Page numbers start at 1 but the vector at 0, so the range 2 to 2 gives one PDF page that
    // matches `pages[1]`.
    ChoosePdf(1, 2, 2);
    form.PrintButtonClick();
    text = PdfPages(pdf);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(Normalized(text[0].split('\n')), PageText(pages[1]));
}

TEST_F(PrintFormTest, CancelledPrintDialogPrintsNothing) {
    TwoPageReport();
    form.show();
    // No `Dialog` callback is set here, which the scripted printer choice treats as a cancelled
    // dialog.
    form.PrintButtonClick();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintFormTest, SaveButtonWritesTheShownReport) {
    TwoPageReport();
    form.show();
    ScopedPrompter p;
    // The name has no extension; the chosen file type supplies the `.txt` looked for below.
    p->FileOfType(dir.filePath("saved").toStdString(), SaveAsText);
    QTest::mouseClick(form.SaveToFileButton, Qt::LeftButton);
    QFile saved(dir.filePath("saved.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), ReportTextFile(PreviewReport.Lines));
    // Saving leaves the preview open, while a successful print ends it as accepted.
    EXPECT_TRUE(form.isVisible());
}

// A text file is read in any editor: its accents are UTF-8. A Word file keeps its own code page.
TEST_F(PrintFormTest, ASavedTextFileIsUtf8AndAWordFileKeepsItsCodePage) {
    PreviewReport.Clear(2);
    // The report holds one byte per accented letter. A hex escape swallows every hex digit after
    // it, so these work only because a space and an `l` follow.
    PreviewReport.AddLine("101     Zo\xEB M\xFCller");
    form.show();
    ScopedPrompter p;
    p->FileOfType(dir.filePath("people").toStdString(), SaveAsText);
    QTest::mouseClick(form.SaveToFileButton, Qt::LeftButton);
    p->FileOfType(dir.filePath("word").toStdString(), SaveAsRichText);
    QTest::mouseClick(form.SaveToFileButton, Qt::LeftButton);
    QFile text(dir.filePath("people.txt")), word(dir.filePath("word.doc"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    ASSERT_TRUE(word.open(QIODevice::ReadOnly));
    const QByteArray textBytes = text.readAll();
    // The single byte EB has become C3 AB and FC has become C3 BC.
    EXPECT_TRUE(textBytes.contains("101     Zo\xC3\xAB M\xC3\xBCller\r\n"));
    // Decoding replaces invalid bytes, so the round trip gives the same bytes only if the whole
    // file is valid UTF-8.
    EXPECT_EQ(QString::fromUtf8(textBytes).toUtf8(), textBytes);
    EXPECT_EQ(word.readAll().toStdString(), ReportRichTextFile(PreviewReport.Lines));
}

TEST_F(PrintFormTest, PrintDialogOffersEveryPageOfTheReport) {
    TwoPageReport();
    TPrintForm standard;
    standard.show();
    ModalPrinterChoice modal;
    // Takes the place of the fixture's scripted choice until the test ends. `modal` is declared
    // first so that it outlives the installation.
    ScopedInstall<PrinterChoice> install(modal);
    PrintDialogSeen seen;
    // Has to be set up before the click, which does not return until the dialog has closed.
    SeeNextPrintDialog(seen);
    standard.PrintButtonClick();
    EXPECT_EQ(seen.MinPage, 1);
    EXPECT_EQ(seen.MaxPage, 2);
    EXPECT_EQ(seen.FromPage, 1);
    EXPECT_EQ(seen.ToPage, 1);
    EXPECT_TRUE(seen.PrintToFile);
    EXPECT_TRUE(seen.PageRange);
}

TEST_F(PrintFormTest, SaveDialogOffersTextAndWordFiles) {
    TwoPageReport();
    TPrintForm standard;
    standard.show();
    SaveDialogPrompter prompter;
    ScopedInstall<Prompter> install(prompter);
    QString title;
    QStringList filters;
    const QString name = dir.filePath("report");
    // The save call blocks in the dialog, so this timer fires inside the dialog's own event loop
    // and works it from there.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->selectNameFilter(filters.value(1));
        dialog->selectFile(name);
        // `accept` is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    standard.SaveToFileButtonClick();
    EXPECT_EQ(title, "Save as . . .");
    EXPECT_EQ(filters, QStringList({"Text files (*.txt)", "Word file (*.doc)"}));
    QFile saved(name + ".doc");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), ReportRichTextFile(PreviewReport.Lines));
    EXPECT_TRUE(prompter.Messages.empty());
}
