/*
 * Shows the timing log a page at a time and prints it in two ways. On request, BitBtn2Click asks
 * for a page range, has the log model lay out the jobs and prints them while a wait panel covers
 * for the text. Unasked, AutoPrint queues each page handed to it and prints the queue from the
 * event loop. The window holds no log text of its own: the page buttons move TimingLog and
 * ShowPage then copies the model's page into the text field. Both ways of printing use the one
 * printer from ProgramPrinter, so each sets the printer options it depends on beforehand.
 */
#include "gui/timing/TimingLogForm.h"
#include "gui/program/CommandGuard.h"

#include "core/exchange/PrintFailure.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/exchange/ReportPrinter.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(FromCp1252(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

std::vector<PrintPage> Pages(const std::vector<TimingLogPrintJob>& jobs) {
    std::vector<PrintPage> pages;
    for (const TimingLogPrintJob& job : jobs)
        pages.push_back({job.Page, job.Title, job.Lines});
    return pages;
}

} // namespace

// Prints each page of the log as it fills, as its own print job. The page fills inside a timing screen's
// tick: it is printed once the tick is over, so that neither the printer nor a message about it holds up
// the impulses.
class TTimingLogForm::AutoPrint : public TimingLogPrinter {
public:
    explicit AutoPrint(TTimingLogForm* form) : form_(form) {}
    std::string Caption() override { return form_->Caption(); }
    std::string PrintedAt() override { return form_->PrintedAt(); }
    void PrintPage(const std::vector<std::string>& lines, const std::string& title) override {
        waiting_.push_back({1, title, lines});
        // One pending call is enough for several pages. Three pages that fill in the same tick are
        // queued together and printed by one PrintWaiting.
        if (scheduled_) return;
        scheduled_ = true;
        QTimer::singleShot(0, form_, Guarded([this] { PrintWaiting(); }));
    }

private:
    void PrintWaiting() {
        // Cleared before the printing_ test, so that a page arriving during a print can schedule a
        // new call. That call returns at the test if the loop is still running, and the loop takes
        // the page from the queue.
        scheduled_ = false;
        // A message about a failed page lets further pages fill meanwhile; this loop prints them too.
        if (printing_) return;
        printing_ = true;
        // Resets printing_ however the function is left. If an exception left it set, the test
        // above would turn away every later call and the queue would never be printed again.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{printing_};
        while (!waiting_.empty()) {
            // The page is moved out and popped before it is printed, since the queue can grow
            // while PrintOne runs. The leading :: is needed because the member function PrintPage
            // hides the struct of that name in this class.
            const ::PrintPage page = std::move(waiting_.front());
            waiting_.pop_front();
            PrintOne(page);
        }
    }
    void PrintOne(const ::PrintPage& page) {
        QPrinter& printer = ProgramPrinter();
        // A page printed unasked goes to the printer, never into a file an earlier print was saved to.
        printer.setOutputFileName(QString());
        // No printer is a page that did not print, as is one that could not be started.
        const bool printed =
            Installed<PrinterChoice>::Get().DefaultPrinter(printer) && PrintReportPages(printer, {page});
        failures_.PagePrinted(printed);
    }

    TTimingLogForm* form_;
    AutoPrintFailures failures_;
    std::deque<::PrintPage> waiting_;
    bool scheduled_ = false;
    bool printing_ = false;
};

void TTimingLogForm::LogChanged() {
    // A hidden window skips the work; showEvent loads and shows the page later.
    if (isVisible()) ShowPage();
}

TimingLogPrinter& TTimingLogForm::AutoPrinter() {
    return *autoPrint_;
}

TTimingLogForm::TTimingLogForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TimingLogForm"));
    setWindowTitle(QStringLiteral("Timing Log"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(720, 760);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(FromCp1252(ReportFontFamily));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    Memo->setFont(font);

    PleaseWaitPanel = new QLabel(QStringLiteral("Printing, please wait . ."), this);
    PleaseWaitPanel->setObjectName(QStringLiteral("PleaseWaitPanel"));
    PleaseWaitPanel->setAlignment(Qt::AlignCenter);
    PleaseWaitPanel->hide();

    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PreviousPageButton = Button(this, "PreviousPageButton", "Prev. Page");
    NextPageButton = Button(this, "NextPageButton", "Next Page");
    FindButton = Button(this, "FindButton", "&Find");
    BitBtn2 = Button(this, "BitBtn2", "&Print");
    BitBtn1 = Button(this, "BitBtn1", "&Close");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PreviousPageButton);
    buttons->addWidget(PageLabel);
    buttons->addWidget(NextPageButton);
    buttons->addStretch();
    buttons->addWidget(FindButton);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(PleaseWaitPanel);
    layout->addLayout(buttons);

    connect(PreviousPageButton, &QPushButton::clicked, this, Guarded([this] { PreviousPageButtonClick(); }));
    connect(NextPageButton, &QPushButton::clicked, this, Guarded([this] { NextPageButtonClick(); }));
    connect(FindButton, &QPushButton::clicked, this, Guarded([this] { FindButtonClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::hide);

    // AutoPrint uses this window as the context of its timer calls, so a call still pending when
    // the window is destroyed does not run.
    autoPrint_ = std::make_unique<AutoPrint>(this);
    UpdatePageLabel();
}

// Defined here and not in the header because unique_ptr needs the complete AutoPrint type to
// delete it.
TTimingLogForm::~TTimingLogForm() = default;

void TTimingLogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The model's page is loaded afresh before it is copied, to take in what LogChanged passed
    // over while the window was hidden.
    TimingLog.LoadPage(TimingLog.CurrentPage);
    ShowPage();
}

void TTimingLogForm::ShowPage() {
    QStringList lines;
    for (const std::string& line : TimingLog.Memo)
        lines << FromCp1252(line);
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
    // The page being filled is shown at its end, where the new lines come; a stored page from its top.
    QScrollBar* bar = Memo->verticalScrollBar();
    // The scroll range is only right once the new text is set, so the bar is moved after
    // setPlainText.
    bar->setValue(TimingLog.CurrentPage == TimingLog.NumberPages() ? bar->maximum() : 0);
    UpdatePageLabel();
}

void TTimingLogForm::UpdatePageLabel() {
    PageLabel->setText(FromCp1252(TimingLog.PageLabel()));
    PreviousPageButton->setEnabled(TimingLog.PreviousPageEnabled());
    NextPageButton->setEnabled(TimingLog.NextPageEnabled());
}

void TTimingLogForm::PreviousPageButtonClick() {
    TimingLog.PreviousPage();
    ShowPage();
}

void TTimingLogForm::NextPageButtonClick() {
    TimingLog.NextPage();
    ShowPage();
}

void TTimingLogForm::FindButtonClick() {
    TimingLog.FindButtonClick();
}

void TTimingLogForm::BitBtn2Click() {
    QPrinter& printer = ProgramPrinter();
    if (!RunPrintDialog(printer, TimingLog.NumberPages())) return;
    Memo->hide();
    PleaseWaitPanel->show();
    PleaseWaitPanel->repaint();
    // Lets the wait panel be painted before printing blocks the event loop. User input is held
    // back, so a second click on Print cannot start another print inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const bool allPages = printer.printRange() != QPrinter::PageRange;
    // Every copy is drawn here, page after page, so the spooler makes none.
    const int copies = printer.copyCount();
    const bool collate = printer.collateCopies();
    printer.setCopyCount(1);
    std::vector<TimingLogPrintJob> jobs =
        TimingLog.PrintJobs(copies, collate, allPages, printer.fromPage(), printer.toPage(), Caption(), PrintedAt());
    // No jobs counts as printed, so a choice that yields no pages raises no error message.
    const bool printed = jobs.empty() || PrintReportPages(printer, Pages(jobs));

    // ShowPage copies whatever page the model holds, so the current one is loaded again after the
    // jobs were made.
    TimingLog.LoadPage(TimingLog.CurrentPage);
    PleaseWaitPanel->hide();
    Memo->show();
    ShowPage();
    // Reported last, when the log text is back in place of the wait panel.
    if (!printed) ReportPrintFailed();
}

bool TTimingLogForm::RunPrintDialog(QPrinter& printer, int numberPages) {
    // The printer object is shared, so copies and collation left from an earlier print are reset
    // before the dialog shows them.
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, numberPages);
    dialog.setFromTo(1, 1);
    return Installed<PrinterChoice>::Get().RunPrintDialog(dialog);
}

std::string TTimingLogForm::Caption() const {
    return parentWidget() ? ToCp1252(parentWidget()->windowTitle()) : std::string();
}

std::string TTimingLogForm::PrintedAt() const {
    QLocale locale;
    return ToCp1252(locale.toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral(", ") +
                    locale.toString(QTime::currentTime(), QLocale::LongFormat));
}
