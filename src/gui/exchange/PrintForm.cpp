/*
 * Shows the shared report buffer as plain text and passes it on to a printer, a file or the
 * live-results service. Each time the window is shown by the program, the buffer is finished and
 * copied into the text field. Printing, saving and attaching read the buffer itself and not the
 * text field, so the preview is for display only. The single window is created on first use and
 * kept.
 */
#include "gui/exchange/PrintForm.h"

#include "core/exchange/LiveResultsTab.h"
#include "core/exchange/PrintFailure.h"
#include "core/race/Race.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/exchange/ReportPrinter.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintForm");
    setWindowTitle("Print Preview");
    resize(820, 640);

    PrintPreviewEdit = new QPlainTextEdit(this);
    PrintPreviewEdit->setObjectName("PrintPreviewEdit");
    PrintPreviewEdit->setReadOnly(true);
    // Without wrapping and with a monospace fallback, each report line stays on one row and its
    // columns line up.
    PrintPreviewEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    PrintPreviewEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PrintPreviewEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(ReportFontFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    PrintPreviewEdit->setFont(font);

    PleaseWaitPanel = new QLabel("Printing, please wait . .", this);
    PleaseWaitPanel->setObjectName("PleaseWaitPanel");
    PleaseWaitPanel->setAlignment(Qt::AlignCenter);
    PleaseWaitPanel->hide();

    PrintButton = new QPushButton("Print", this);
    PrintButton->setObjectName("PrintButton");
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    SaveToFileButton = new QPushButton("Save to File", this);
    SaveToFileButton->setObjectName("SaveToFileButton");
    AttachToLTButton = new QPushButton(FromCp1252(AttachToLTCaption()), this);
    AttachToLTButton->setObjectName("AttachToLTButton");
    AttachToLTHelpButton = new QPushButton("?", this);
    AttachToLTHelpButton->setObjectName("AttachToLTHelpButton");
    AttachToLTHelpButton->setFixedWidth(28);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(SaveToFileButton);
    buttons->addWidget(AttachToLTButton);
    buttons->addWidget(AttachToLTHelpButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrintPreviewEdit);
    layout->addWidget(PleaseWaitPanel);
    layout->addLayout(buttons);

    // The preview closes once PrintButtonClick returns, whatever its result; saving and attaching
    // leave it open.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        PrintButtonClick();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveToFileButton, &QPushButton::clicked, this, [this] { SaveToFileButtonClick(); });
    connect(AttachToLTButton, &QPushButton::clicked, this, [this] { AttachToLTButtonClick(); });
    connect(AttachToLTHelpButton, &QPushButton::clicked, this, [this] { AttachToLTHelpButtonClick(); });
}

void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Refilling then would finish the report again and throw the reader back to the top.
    if (!event->spontaneous()) FormShow();
}

void TPrintForm::FormShow() {
    // The report must be finished before its lines are read.
    PreviewReport.FinishReport();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(PreviewReport.Lines.size()));
    for (const std::string& line : PreviewReport.Lines)
        lines << FromCp1252(line);
    PrintPreviewEdit->setPlainText(lines.join('\n'));
    // Puts the view back at the top, since the window is reused for report after report.
    PrintPreviewEdit->moveCursor(QTextCursor::Start);
}

// The first page is handed on as 0 unless a page range was chosen: pages 2 to 3 give 2 and 3,
// printing everything gives 0 as the start.
void TPrintForm::PrintButtonClick() {
    const std::vector<std::string>& lines = PreviewReport.Lines;
    QPrinter printer(QPrinter::HighResolution);
    if (!RunPrintDialog(printer, CountPageMarkers(lines))) return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    const std::vector<PrintPage> pages = PrintPages(lines, range ? printer.fromPage() : 0, printer.toPage());

    PleaseWaitPanel->show();
    PleaseWaitPanel->repaint();
    // Lets the wait notice appear before the blocking print run. User input is held back, so a
    // second click cannot start another print in the meantime.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool printed = PrintReportPages(printer, pages);
    PleaseWaitPanel->hide();
    if (!printed) ReportPrintFailed();
}

void TPrintForm::SaveToFileButtonClick() {
    // The conversion can lengthen the text: é is one byte in code page 1252 and two in UTF-8.
    SaveReportToFile(PreviewReport.Lines, [](const std::string& text) {
        // The report's characters through the one table, written as UTF-8.
        const QByteArray utf8 = FromCp1252(text).toUtf8();
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    });
}

bool TPrintForm::RunPrintDialog(QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    // A report without page markers counts 0 pages; the lower bound of 1 keeps the dialog's range
    // valid at 1 to 1.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, 1);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return Installed<PrinterChoice>::Get().RunPrintDialog(dialog);
}

TPrintForm& PrintForm() {
    // Deliberately never deleted, so no widget is destroyed after the application object at exit.
    // The first call needs a running QApplication.
    static TPrintForm* form = new TPrintForm;
    return *form;
}

void TPrintForm::AttachToLTButtonClick() {
    // Exceptions are turned into a message here because they must not pass through Qt's signal
    // delivery.
    try {
        AttachToLT(Race.Header, PreviewReport.Lines);
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void TPrintForm::AttachToLTHelpButtonClick() {
    ShowInformation(AttachToLTHelpText());
}
