#include "gui/program/MainForm.h"
#include "gui/program/CommandGuard.h"

#include "core/exchange/LiveResultsTab.h"
#include "core/files/RaceFile.h"
#include "core/files/SkiArea.h"
#include "core/program/HeaderPageEdit.h"
#include "core/program/MainStatus.h"
#include "core/race/CompEditorSeam.h"
#include "core/race/RunPool.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgramExit.h"
#include "gui/exchange/LiveResultsPage.h"
#include "gui/program/AboutBox.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/HeaderPageWidget.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// setWidget hands the page to the scroll area, which owns it from then on. With setWidgetResizable
// the page fills a larger window and scrolls only below its minimum size.
QScrollArea* Scrolling(QWidget* page, const char* name) {
    auto* area = Named(new QScrollArea, name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Velmora"));

    pageControl_ = Named(new QTabWidget(this), "PageControl1");
    headerPage_ = new HeaderPageWidget(this);
    compPage_ = new CompetitorPage(this);
    connect(compPage_, &CompetitorPage::StatusText, this,
            Guarded([this](const QString& text) { SetStatusPanel(0, S(text)); }));
    // A window smaller than a page's controls need scrolls the page rather than squeezing them.
    pageControl_->addTab(Scrolling(headerPage_, "HeaderPageScroll"), QStringLiteral("Race Header/Pacesetters"));
    pageControl_->addTab(Scrolling(compPage_, "CompetitorPageScroll"), QStringLiteral("Competitors"));
    livePage_ = new LiveResultsPage(this);
    pageControl_->addTab(Scrolling(livePage_, "LiveResultsPageScroll"), Q(ServiceTitle()));
    setCentralWidget(pageControl_);
    BuildMenus();
    ConnectCompetitorButtons();
    connect(headerPage_, &HeaderPageWidget::ROCCheckboxClicked, this, Guarded([this] { ROCCheckboxClick(); }));

    // The panels' widths, or what their longest text needs in the window's font.
    // The panels' widths, or what their longest text needs in the window's font. Panel 0 takes the room that
    // is left, down to what its longest text needs, so that the bar fits a small screen.
    const int widths[4] = {0, 150, 150, 150};
    const std::vector<std::string> longest[4] = {{MakerPanelText, SelectionPanelText(MaxSlots)},
                                                 {"Remote Registration1 [9] .........."},
                                                 {"Remote via LAN :  invalid port"},
                                                 {"Sep 30, 2015  23:59:59"}};
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = statusPanels_[i] = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        panel->setTextFormat(Qt::PlainText);
        int needed = widths[i];
        for (const std::string& text : longest[i])
            needed = std::max(needed, panel->fontMetrics().horizontalAdvance(Q(text)) + 12);
        // Widths that no text changes: a new text once a second repaints its panel only, not the window.
        if (i == 0) {
            panel->setMinimumWidth(needed);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            panel->setFixedWidth(needed);
        }
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
    }
    statusPanels_[1]->setText(QStringLiteral("#1:  none"));
    statusPanels_[2]->setText(QStringLiteral("#2:  none"));

    timer1_ = Named(new QTimer(this), "Timer1");
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    timer2_ = Named(new QTimer(this), "Timer2");
    timer2_->setInterval(10);
    connect(timer2_, &QTimer::timeout, this, &TMainForm::Timer2Timer);

    // The smallest window in which the menus and the status bar are whole; the pages scroll inside it.
    setMinimumSize(std::max(menuBar()->minimumSizeHint().width(), statusBar()->minimumSizeHint().width()), 400);
    resize(1000, 640);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormResize() {
    compPage_->SetColumnWidths(width());
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

CompGridModel* TMainForm::GridModel() const {
    return compPage_->GridModel();
}

// ---- Timers ----

// A tick that fails reports it once and the next tick runs as usual.
void TMainForm::Timer1Timer() {
    timer1Guard_.Run([this] { Timer1Tick(); });
}

void TMainForm::Timer2Timer() {
    timer2Guard_.Run([this] { Timer2Tick(); });
}

void TMainForm::Timer1Tick() {
    if (CloseWanted) {
        timer1_->stop();
        timer2_->stop();
        ended_ = true;
        Installed<ProgramExit>::Get().EndProgram(0);
        return;
    }
    CompEditor().MainTimerTick();
    Clock& clock = SystemClock();
    std::string now = ClockPanelText(clock.TodayDate(), clock.TimeOfDayMs());
    if (S(statusPanels_[3]->text()) != now) {
        statusPanels_[3]->setText(Q(now));
        compPage_->ShowCounters();
    }
    const int64_t monotonic = clock.MonotonicMs();
    Autosave(monotonic);
    SetStatusPanel(1, RemotePanel1Text(monotonic));
    SetStatusPanel(2, RemotePanel2Text(monotonic));
    headerPage_->ShowHeaderRecord();
}

void TMainForm::Timer2Tick() {
    compPage_->RefreshRows();
}

// ---- Start-up and shut-down ----

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window gets a show event each time it reappears. The flag is set before FormShow, so a
    // show event arriving during the start-up steps cannot start them again.
    if (!startupDone_) {
        startupDone_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    RunSteps(StartupSteps(*this));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!CanCloseProgram()) {
        event->ignore();
        return;
    }
    timer1_->stop();
    timer2_->stop();
    // Nothing more goes to live results while the program closes; a reply still out is not applied.
    livePage_->StopLiveResultsTimers();
    if (!RunSteps(ShutdownSteps())) {
        // The race is not on disk and the operator stays with it.
        event->ignore();
        StartMainTimers();
        livePage_->StartLiveResultsTimers();
        return;
    }
    event->accept();
}

// ---- MainWindowSeam ----

void TMainForm::ResetRaceDatePicker() {
    headerPage_->ResetRaceDatePicker();
}

void TMainForm::ShowSplash(const std::string& text) {
    splash_ = std::make_unique<TAboutBox>(this);
    splash_->ShowAsSplash(Q(text));
}

void TMainForm::CloseSplash() {
    // Without an open splash this does nothing, so it may be called more than once.
    if (!splash_) return;
    splash_->CloseSplash();
    splash_.reset();
}

void TMainForm::SetupCompGrid() {
    ROCCheckboxClick();
}

void TMainForm::ROCCheckboxClick() {
    compPage_->SetupGrid();
    FormResize();
    const bool roc = Race.HeaderPage.ROC;
    rocTimingItem_->setVisible(roc);
    compPage_->ShowROCSortItems(roc);
}

void TMainForm::ShowSettingsOnHeaderPage() {
    headerPage_->ShowSettings();
}

void TMainForm::SetCaption() {
    setWindowTitle(Q(MainCaption(SkiArea.Name, RaceFileName(Race))));
}

void TMainForm::ShowHeaderPage() {
    headerPage_->RaceLoaded();
    headerPage_->ShowHeaderRecord();
    // The race shown may be of the other mode.
    ROCCheckboxClick();
    pageControl_->setCurrentIndex(0);
}

void TMainForm::StartMainTimers() {
    timer1_->start();
    timer2_->start();
}

void TMainForm::SetStatusPanel(int panel, const std::string& text) {
    // A panel number outside 0 to 3 is ignored, as StatusPanelText answers one with an empty
    // string.
    if (panel < 0 || panel >= 4) return;
    // Written only when the text changes: the clock timer sets the panels ten times a second.
    const QString q = Q(text);
    if (statusPanels_[panel]->text() != q) statusPanels_[panel]->setText(q);
}

void TMainForm::ShowSkiAreaWindow() {
    Installed<MainMenuWindows>::Get().ShowSkiArea();
}

void TMainForm::CloseMainWindow() {
    // Goes through closeEvent, so the operator can still be asked and the close refused.
    close();
}

void TMainForm::PacesetterTimed(int course, const std::string& comboText, const std::string& timeText) {
    PacesetterTimedOnScreen(Race, course, comboText, timeText);
}

QString TMainForm::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 4 ? statusPanels_[panel]->text() : QString();
}
