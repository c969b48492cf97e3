/*
 * Two courses are shown side by side, while the timing itself is left to the DualCourseTiming in
 * model_. A click, key or timer tick calls the model, and ShowModel then copies its grids, labels
 * and enabled states into the widgets; the tables are never read back. In the other direction the
 * model reaches this window to run the timers, move the focus and open the racer pop-up. Course 1
 * is the left half and course 2 the right. The typing state kept here is editingCourse_: the
 * course whose start cell is being typed in, or 0.
 */
#include "gui/timing/DualCourseForm.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/seams/Prompter.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/ColumnWidths.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/EditorCommands.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/TimingLists.h"
#include "gui/timing/TimingNotice.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PollIntervalMs = 300;
constexpr int TextScoreboardIntervalMs = 500;
// Pixels from the window's left edge at which a racer's pop-up opens, for the left and the right
// course.
constexpr int LeftPopUpLeft = 390;
constexpr int RightPopUpLeft = 260;
constexpr int RowHeight = 18;

// A course name without a known colour gets the ordinary button colour of the palette, so its half
// looks like a plain window.
QColor ColourOf(CourseColour colour) {
    switch (colour) {
    case CourseColour::Red:
        return Qt::red;
    case CourseColour::Blue:
        return Qt::blue;
    case CourseColour::Green:
        return QColor(0, 128, 0);
    case CourseColour::Yellow:
        return Qt::yellow;
    default:
        return QApplication::palette().color(QPalette::Button);
    }
}

const char* Side(int course) {
    return course == 1 ? "Left" : "Right";
}

// Builds the object name of a control, for example "RightStartGrid" for course 2 and "StartGrid".
// The result is a temporary at the call sites: its c_str() ends with the statement, so the pointer
// must not be kept.
std::string Named2(int course, const char* what) {
    return std::string(Side(course)) + what;
}

// A list whose rows all show without scrolling.
void ShowAllRows(QTableWidget* grid, int rows) {
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two rows come to 36 pixels plus the frame above and below. Nothing is left over for a header
    // row or a horizontal scroll bar.
    grid->setFixedHeight(rows * RowHeight + 2 * grid->frameWidth());
}

} // namespace

TDualCourseForm::TDualCourseForm(QWidget* parent, TimingScreenSeams seams) : QDialog(parent) {
    // The model calls this window through the seams, so the window has to be entered before the
    // model is built from them.
    seams.Window = this;
    model_ = std::make_unique<DualCourseTiming>(Race, seams);
    model_->SetPopUp(&popUpHook_);
    setObjectName(QStringLiteral("DualCourseForm"));
    setWindowTitle(QStringLiteral("Dual Course Timing"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    auto* halves = new QHBoxLayout;
    layout->addLayout(halves, 1);
    // Fills the controls of both halves. ShowModel, FitLists and the event filter use those
    // pointers without a test, so both calls must come before any of them can run.
    BuildHalf(1, halves);
    BuildHalf(2, halves);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* trashBox = Named(new QGroupBox(QStringLiteral("Trash (DNF)"), this), "TrashBox");
    auto* trashLayout = new QVBoxLayout(trashBox);
    trashLayout->setContentsMargins(2, 2, 2, 2);
    TrashGrid = MakeTimingList(trashBox, "TrashGrid", DualTrashColumns, 2);
    TrashGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    // Four rows show at a time, 72 pixels plus the frame; a longer list scrolls.
    TrashGrid->setFixedHeight(4 * RowHeight + 2 * TrashGrid->frameWidth());
    for (int col = 0; col < 3; ++col)
        TrashGrid->setColumnWidth(col, DualTrashColumnWidths[static_cast<std::size_t>(col)]);
    FitColumns(TrashGrid, {{QStringLiteral("W")}, {QStringLiteral("88888888")}});
    TrashGrid->setColumnHidden(3, true); // the course number tells the courses apart, whatever their letters
    TrashGrid->setFixedWidth(180);
    trashLayout->addWidget(TrashGrid);
    auto* dnfHint =
        new QLabel(QStringLiteral("Clicking a competitor in the DNF list will put them back on course."), trashBox);
    dnfHint->setWordWrap(true);
    trashLayout->addWidget(dnfHint);
    bottom->addWidget(trashBox);

    auto* notes = new QVBoxLayout;
    StartMessageLabel =
        Named(new QLabel(QStringLiteral("Key in Bib Number to change Comp at start. "), this), "StartMessageLabel");
    PressEnterLabel = Named(new QLabel(QStringLiteral("Press [Enter]  when finished"), this), "PressEnterLabel");
    PressEnterLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ClickHintLabel =
        Named(new QLabel(QStringLiteral("Clicking on a competitor will  give options for DNF, Pass, Edit etc."), this),
              "ClickHintLabel");
    ClickHintLabel->setWordWrap(true);
    ChipEdit = Named(new QLineEdit(this), "ChipEdit");
    MinimumTimeLabel = Named(new QLabel(this), "MinimumTimeLabel");
    StatusBar = Named(new QLabel(this), "StatusBar");
    for (QWidget* w : std::initializer_list<QWidget*>{StartMessageLabel, PressEnterLabel, ClickHintLabel, ChipEdit,
                                                      MinimumTimeLabel})
        notes->addWidget(w);
    // The callback redraws the screen and gives the keyboard back to the start cell.
    const TimingNotice notice = AddTimingNotice(this, notes, model_->NoticeTimer(), [this] {
        ShowModel();
        FocusStartGrid();
    });
    NoticeLabel = notice.Label;
    NoticeOKButton = notice.OKButton;
    notes->addWidget(StatusBar);
    bottom->addLayout(notes, 1);
    // The opening state, with no bib being typed and no chip code being entered. ShowStartLabels
    // and StartGridKey bring these two back when they are needed.
    PressEnterLabel->hide();
    ChipEdit->hide();

    auto* buttons = new QGridLayout;
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Timing Log"), this), "SpeedButton1");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Min. Time"), this), "SpeedButton2");
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Lookup / Edit"), this), "SpeedButton3");
    PacesettersButton = Named(new QPushButton(QStringLiteral("Pacesetters"), this), "PacesettersButton");
    MessageToRemoteRegButton =
        Named(new QPushButton(QStringLiteral("Message to Remote Reg"), this), "MessageToRemoteRegButton");
    LTMessageButton = Named(new QPushButton(QStringLiteral("Live Results Message"), this), "LTMessageButton");
    // Stays disabled until SetLTMessageEnabled turns it on.
    LTMessageButton->setEnabled(false);
    CloseButton = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseButton");
    const QList<QPushButton*> all = {
        SpeedButton1,    SpeedButton2, SpeedButton3, PacesettersButton, MessageToRemoteRegButton,
        LTMessageButton, CloseButton};
    for (int i = 0; i < all.size(); ++i) {
        // Buttons in a QDialog are auto-default by nature, and Enter would click one of them. On
        // this screen Enter ends the typing of a bib.
        all[i]->setAutoDefault(false);
        // Two buttons to a row: SpeedButton3, at index 2, starts row 1, and CloseButton, at index
        // 6, stands alone in row 3.
        buttons->addWidget(all[i], i / 2, i % 2);
    }
    bottom->addLayout(buttons);

    DualCourseTimer = Named(new QTimer(this), "DualCourseTimer");
    // Only the interval is set; the timer does not run until SetPollTimer starts it.
    DualCourseTimer->setInterval(PollIntervalMs);
    connect(DualCourseTimer, &QTimer::timeout, this, GuardedTick([this] {
                model_->DualCourseTimerTimer();
                ShowAfterTick(model_->NoticeTimer(), [this] { ShowModel(); });
            }));
    DAK7000Timer = Named(new QTimer(this), "DAK7000Timer");
    DAK7000Timer->setInterval(TextScoreboardIntervalMs);
    // This tick does not redraw the screen, unlike the poll above.
    connect(DAK7000Timer, &QTimer::timeout, this, GuardedTick([this] { model_->DAK7000TimerTimer(); }));

    // The filter sees the keys before the widget does. FilterEvent depends on that for the chip
    // field and for the course keys in the trash list.
    ChipEdit->installEventFilter(this);
    TrashGrid->installEventFilter(this);
    connect(TrashGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                model_->TrashGridClick(row);
                // The row under the click may hold another competitor after the redraw, so it is
                // not left highlighted.
                TrashGrid->clearSelection();
                ShowModel();
                FocusStartGrid();
            }));
    connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] {
                Installed<MainMenuWindows>::Get().ShowTimingLog();
                FocusStartGrid();
            }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guarded([this] {
                int32_t ms = 0;
                // Cancelling the question leaves the minimum time alone; the label is brought up
                // to date either way.
                if (AskMinimumTime(this, ms)) model_->SetMinimumTime(ms);
                model_->ShowMinimumTime();
                ShowModel();
                FocusStartGrid();
            }));
    connect(SpeedButton3, &QPushButton::clicked, this, Guarded([this] {
                LookupAndEditBib(model_->TimedRace());
                FocusStartGrid();
                ShowModel();
            }));
    connect(PacesettersButton, &QPushButton::clicked, this, Guarded([this] {
                Pacesetters1Click(this);
                // Both halves take up the edited pacesetters before ShowModel copies their labels
                // to the screen.
                model_->Left().ShowPacesetter();
                model_->Right().ShowPacesetter();
                ShowModel();
                FocusStartGrid();
            }));
    connect(MessageToRemoteRegButton, &QPushButton::clicked, this, Guarded([this] {
                Installed<RemoteStationMessenger>::Get().MessageToStations();
                FocusStartGrid();
            }));
    connect(LTMessageButton, &QPushButton::clicked, this, Guarded([this] {
                emit LTMessageButtonClick();
                FocusStartGrid();
            }));
    // Goes through closeEvent, where the model can refuse.
    connect(CloseButton, &QPushButton::clicked, this, Guarded([this] { close(); }));
    resize(1024, 600);
}

// Called once for each course. The handlers capture the course number and look the controls up
// again when they run, rather than holding on to the local reference c.
void TDualCourseForm::BuildHalf(int Course, QBoxLayout* into) {
    HalfControls& c = Controls(Course);
    c.Panel = Named(new QWidget(this), Named2(Course, "Panel").c_str());
    auto* column = new QVBoxLayout(c.Panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    // Adds a titled box to the column of this half. The background is filled so that the course
    // colour from SetColors shows.
    auto box = [&](const char* what, const QString& title) {
        auto* b = Named(new QGroupBox(title, c.Panel), Named2(Course, what).c_str());
        b->setAutoFillBackground(true);
        auto* l = new QVBoxLayout(b);
        l->setContentsMargins(2, 2, 2, 2);
        column->addWidget(b);
        return b;
    };
    c.StartBox = box("StartBox", QStringLiteral("Start"));
    c.StartGrid = MakeTimingList(c.StartBox, Named2(Course, "StartGrid").c_str(), DualCourseColumns, 2);
    ShowAllRows(c.StartGrid, 2);
    c.StartBox->layout()->addWidget(c.StartGrid);
    c.OnCourseBox = box("OnCourseBox", QStringLiteral("On Course"));
    c.OnCourseGrid =
        MakeTimingList(c.OnCourseBox, Named2(Course, "OnCourseGrid").c_str(), DualCourseColumns, OnCourseRows);
    ShowAllRows(c.OnCourseGrid, OnCourseRows);
    c.OnCourseBox->layout()->addWidget(c.OnCourseGrid);
    c.FinishedBox = box("FinishedBox", QStringLiteral("Finished"));
    c.FinishedGrid = MakeTimingList(c.FinishedBox, Named2(Course, "FinishedGrid").c_str(), DualCourseColumns, 2);
    c.FinishedGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    // The other two lists have a fixed height, so this one takes what is left of the column, with
    // three rows as its least.
    c.FinishedGrid->setMinimumHeight(3 * RowHeight);
    c.FinishedBox->layout()->addWidget(c.FinishedGrid);
    column->setStretchFactor(c.FinishedBox, 1);

    auto* labels = new QHBoxLayout;
    c.PaceSetterLabel = Named(new QLabel(c.Panel), Named2(Course, "PaceSetterLabel").c_str());
    c.ParTimeLabel = Named(new QLabel(c.Panel), Named2(Course, "ParTimeLabel").c_str());
    labels->addWidget(c.PaceSetterLabel, 1);
    labels->addWidget(c.ParTimeLabel);
    column->addLayout(labels);
    auto* actions = new QHBoxLayout;
    c.FalseStartButton =
        Named(new QPushButton(QStringLiteral("False Start"), c.Panel), Named2(Course, "FalseStartButton").c_str());
    c.FalseFinishButton =
        Named(new QPushButton(QStringLiteral("False Finish"), c.Panel), Named2(Course, "FalseFinishButton").c_str());
    c.ParTimeBeatenLabel =
        Named(new QLabel(FromCp1252(ParTimeBeatenText), c.Panel), Named2(Course, "ParTimeBeatenLabel").c_str());
    c.ParTimeBeatenLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: white;"));
    // Hidden until ShowModel finds that the model wants it seen.
    c.ParTimeBeatenLabel->hide();
    c.FalseStartButton->setAutoDefault(false);
    c.FalseFinishButton->setAutoDefault(false);
    actions->addWidget(c.FalseStartButton);
    actions->addWidget(c.FalseFinishButton);
    actions->addWidget(c.ParTimeBeatenLabel, 1);
    column->addLayout(actions);
    c.Panel->setAutoFillBackground(true);
    into->addWidget(c.Panel, 1);

    // All three lists need the filter: the course keys work in each of them, and the start list
    // also has its typing and its loss of focus handled there.
    for (QTableWidget* grid : {c.StartGrid, c.OnCourseGrid, c.FinishedGrid})
        grid->installEventFilter(this);
    // The start list passes on the column of the click, while the two lists below pass on the row.
    connect(c.StartGrid, &QTableWidget::cellClicked, this, Guarded([this, Course](int, int col) {
                model_->StartGridClick(Course, col);
                ShowModel();
            }));
    connect(c.OnCourseGrid, &QTableWidget::cellClicked, this, Guarded([this, Course](int row, int) {
                model_->OnCourseGridClick(Course, row);
                Controls(Course).OnCourseGrid->clearSelection();
                ShowModel();
            }));
    connect(c.FinishedGrid, &QTableWidget::cellClicked, this, Guarded([this, Course](int row, int) {
                model_->FinishedGridClick(Course, row);
                Controls(Course).FinishedGrid->clearSelection();
                ShowModel();
            }));
    connect(c.FalseStartButton, &QPushButton::clicked, this,
            Guarded([this, Course] { FalseButtonClick(Course, true); }));
    connect(c.FalseFinishButton, &QPushButton::clicked, this,
            Guarded([this, Course] { FalseButtonClick(Course, false); }));
}

// The timers are child objects and would outlive model_ during destruction. Stopping them first
// means that no tick can reach a model that is gone.
TDualCourseForm::~TDualCourseForm() {
    DualCourseTimer->stop();
    DAK7000Timer->stop();
}

bool TDualCourseForm::BibOnCourse(const std::string& Bib) {
    // While the screen is not showing the answer is false, whatever the model still holds from the
    // last time.
    return TimingScreens.DualCourseShowing && model_->BibOnCourse(Bib);
}

void TDualCourseForm::ShowFromMenu() {
    if (isVisible()) {
        raise();
        return;
    }
    // The model can decline, and then the screen stays hidden. Showing it runs showEvent, which
    // finishes the preparation.
    if (model_->PrepareFromMenu()) show();
}

void TDualCourseForm::SetLTMessageEnabled(bool on) {
    LTMessageButton->setEnabled(on);
}

void TDualCourseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Running FormShow again then would prepare the screen anew in the middle of timing.
    if (event->spontaneous()) return;
    RunGuarded([this] {
        editingCourse_ = 0;
        // Comes before the colours, labels and lists, which are all drawn from the model.
        model_->FormShow();
        SetColors();
        ShowStartLabels(1, true);
        ShowStartLabels(2, true);
        ShowModel();
        FitLists();
        FocusStartGrid();
    });
}

void TDualCourseForm::closeEvent(QCloseEvent* event) {
    // Starts as false, so the window closes only if FormClose ran to its end and agreed.
    bool closed = false;
    RunGuarded([&] { closed = model_->FormClose(); });
    if (!closed) {
        event->ignore();
        return;
    }
    // The model's close stopped both timers. Not the dialog's own close, which would reject and so close
    // again.
    QWidget::closeEvent(event);
}

void TDualCourseForm::reject() {
    // Escape closes the screen as its Close button does: refused while a racer is on course.
    close();
}

void TDualCourseForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitLists();
}

void TDualCourseForm::FitLists() {
    // Width beyond 800 is shared between the halves: a window of 1024 gives each list (1024 - 800)
    // / 2 = 112 extra pixels, and one of 800 or less gives none.
    const int extra = std::max(0, (width() - 800) / 2);
    for (HalfControls& c : half_)
        for (QTableWidget* table : {c.StartGrid, c.OnCourseGrid, c.FinishedGrid}) {
            // Starts again from the standard widths on each call, so the cuts below do not add up
            // over several resizes.
            SetTimingColumnWidths(table, DualCourseColumnWidths.data(), DualCourseColumns, extra);
            // No bib, time or place is cut: those columns grow to their widest text ...
            FitColumns(table, {{QStringLiteral("88888888")}, {}, {}, {}, {QStringLiteral("59:59.99 (999)")}});
            // ... and the name and the handicap columns give up what the half cannot hold.
            int over = -table->viewport()->width();
            // Having started at minus the visible width, over ends as the overflow: columns of 530
            // pixels in a view of 480 give 50. A negative result means there is room to spare.
            for (int col = 0; col < DualCourseColumns; ++col)
                over += table->columnWidth(col);
            // Column 5 gives way before column 1, and neither is cut below 40 pixels. With 50 over
            // and column 5 at 70 wide, it gives 30 and column 1 is asked for the other 20. Where
            // there is no overflow, clamp makes the cut 0.
            for (int col : {5, 1}) {
                const int give = std::clamp(over, 0, std::max(0, table->columnWidth(col) - 40));
                table->setColumnWidth(col, table->columnWidth(col) - give);
                over -= give;
            }
        }
}

void TDualCourseForm::SetColors() {
    // The course names can differ from those of the last showing, so the model is told before the
    // halves are coloured by them.
    model_->CourseNamesChanged();
    for (int course = 1; course <= 2; ++course) {
        HalfControls& c = Controls(course);
        const std::string name = course == 1 ? Defaults.Course1Name : Defaults.Course2Name;
        const CourseColour colour = CourseColourOf(name);
        const QColor back = ColourOf(colour);
        // The text colour follows the background, so that the titles and labels stay readable on
        // it.
        const QColor text = DarkTextOn(colour) ? QColor(Qt::black) : QColor(Qt::white);
        // The panel and the boxes paint this colour because BuildHalf turned on their background
        // filling.
        for (QWidget* w : std::initializer_list<QWidget*>{c.Panel, c.StartBox, c.OnCourseBox, c.FinishedBox,
                                                          c.PaceSetterLabel, c.ParTimeLabel}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, back);
            p.setColor(QPalette::WindowText, text);
            w->setPalette(p);
        }
        c.StartBox->setTitle(FromCp1252(StartBoxTitle(name)));
    }
}

// Copies the lists, labels and enabled states of both halves and the trash list out of the model.
// Handlers call it after they have changed the model; otherwise the screen would go on showing the
// old state. The typing hints belong to ShowStartLabels and the column widths to FitLists.
void TDualCourseForm::ShowModel() {
    DualCourseTiming& t = *model_;
    // What the lists are about to show is on disk first.
    if (!DataPath.empty()) keeper_.KeepOnDisk(t.TimedRace(), DataPath);
    for (int course = 1; course <= 2; ++course) {
        const DualCourseHalf& h = t.Half(course);
        HalfControls& c = Controls(course);
        ShowTimingGrid(h.StartGrid(), c.StartGrid);
        ShowTimingGrid(h.OnCourseGrid(), c.OnCourseGrid);
        ShowTimingGrid(h.FinishedGrid(), c.FinishedGrid);
        c.FalseStartButton->setEnabled(h.FalseStartEnabled());
        c.FalseFinishButton->setEnabled(h.FalseFinishEnabled());
        c.PaceSetterLabel->setText(FromCp1252(h.PaceSetterLabel()));
        c.ParTimeLabel->setText(FromCp1252(h.ParTimeLabel()));
        c.ParTimeBeatenLabel->setVisible(h.ParTimeBeatenVisible());
    }
    ShowTimingGrid(t.TrashGrid(), TrashGrid);
    MessageToRemoteRegButton->setEnabled(t.MessageToRemoteRegEnabled());
    MinimumTimeLabel->setText(FromCp1252(t.MinimumTimeLabel()));
    StatusBar->setText(FromCp1252(t.StatusProduct() + "    " + t.StatusClock()));
    ShowTimingNotice({NoticeLabel, NoticeOKButton}, t.NoticeTimer());
}

// armed is true when no bib is being typed in this course's start cell. The hints are shared by
// both halves, so the latest call decides what they show, while the False Start button is hidden
// for the given course alone.
void TDualCourseForm::ShowStartLabels(int Course, bool armed) {
    StartMessageLabel->setVisible(armed);
    ClickHintLabel->setVisible(armed);
    Controls(Course).FalseStartButton->setVisible(armed);
    PressEnterLabel->setVisible(!armed);
}

// ---- Keys ----

int TDualCourseForm::CourseOfGrid(QObject* grid) const {
    // Array index 0 is course 1. The trash list and the chip field belong to neither half and give
    // 0.
    for (int i = 0; i < 2; ++i) {
        const HalfControls& c = half_[i];
        if (grid == c.StartGrid || grid == c.OnCourseGrid || grid == c.FinishedGrid) return i + 1;
    }
    return 0;
}

bool TDualCourseForm::eventFilter(QObject* watched, QEvent* event) {
    // Stays false if FilterEvent does not run to its end, and the event then takes its normal way
    // through QDialog. True stops the event here, before the watched widget sees it.
    bool handled = false;
    RunGuarded([&] { handled = FilterEvent(watched, event); });
    return handled || QDialog::eventFilter(watched, event);
}

bool TDualCourseForm::FilterEvent(QObject* watched, QEvent* event) {
    const int course = CourseOfGrid(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Decided before the course keys are looked at, so Ctrl with a letter does not switch
        // courses while a chip code is being entered.
        if (watched == ChipEdit) return ChipKey(key);
        // The course keys work in every list of the screen.
        if ((course != 0 || watched == TrashGrid) && (key->modifiers() & Qt::ControlModifier) &&
            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // Qt numbers the letter keys in alphabetical order, so the distance from Key_A gives
            // the letter: Ctrl+C becomes 'C'.
            const char letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
            // A letter that belongs to neither course name is not consumed here and goes on to the
            // start cell, if that is where it was typed.
            if (CourseOfKey(letter, Defaults.Course1Name, Defaults.Course2Name) != 0) {
                // A bib that is still being typed is finished first, before the course key changes
                // anything in the model.
                if (editingCourse_ != 0) LeaveStartCell(editingCourse_);
                model_->CourseKey(letter);
                ShowModel();
                return true;
            }
        }
        if (course != 0 && watched == Controls(course).StartGrid) return StartGridKey(course, key);
    }
    // Losing the focus finishes the typed bib as leaving a cell does. The move to the chip field
    // is excepted, because StartGridKey makes that move itself. The event is not consumed, so the
    // list still handles its own loss of focus.
    if (course != 0 && watched == Controls(course).StartGrid && event->type() == QEvent::FocusOut &&
        editingCourse_ == course && QApplication::focusWidget() != ChipEdit)
        LeaveStartCell(course);
    return false;
}

void TDualCourseForm::LeaveStartCell(int Course) {
    // Cleared before StartGridExit, so that a change of focus during that call does not bring
    // FilterEvent back here for the same cell.
    editingCourse_ = 0;
    // While the model is busy the exit is skipped, but the typing still ends and the labels return
    // to their armed state.
    if (!model_->BusyWorking()) model_->Half(Course).StartGridExit();
    ShowStartLabels(Course, true);
    ShowModel();
}

// Returns true for a key that the start cell used up, including one it dropped; false leaves the
// key to the list or the dialog.
bool TDualCourseForm::StartGridKey(int Course, QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) return false; // the screen's own
    char c = 0;
    if (!StartCellCharacter(key, c)) return false; // arrows and the like move about the grid
    DualCourseHalf& half = model_->Half(Course);
    // The model's bib counts as typed text only while this cell is being edited. Otherwise typing
    // begins at length 0, even though an armed bib is showing.
    std::string cell = editingCourse_ == Course ? half.StartGrid().Bib(1) : std::string();
    switch (StartCellKey(c, static_cast<int>(cell.size()))) {
    case StartKeyOutcome::ChipEntry:
        // The model learns the course and the first character before the field takes over, since
        // the field itself starts empty.
        model_->ChipPrefix(Course, c);
        ChipEdit->clear();
        ChipEdit->show();
        ChipEdit->setFocus();
        break;
    case StartKeyOutcome::Typed:
        // Tab, character 9, ends the typing as a loss of focus would, without going over to the
        // other course.
        if (c == 9) {
            LeaveStartCell(Course);
            break;
        }
        cell = StartCellAfterKey(cell, c);
        // The first key replaces the armed bib, as typing over a cell does.
        editingCourse_ = Course;
        half.StartGrid().SetBib(1, cell);
        ShowStartLabels(Course, false);
        break;
    case StartKeyOutcome::Entered:
        // While the model is busy Enter does nothing: the typed bib stays in the cell and can be
        // entered again.
        if (model_->BusyWorking()) break;
        // Cleared before the focus moves to the other half; otherwise the FocusOut that follows
        // would run StartGridExit a second time.
        editingCourse_ = 0;
        half.StartGridExit();
        ShowStartLabels(Course, true);
        // Enter hands the keys to the other half's start cell.
        model_->SetActiveCourse(Course == 1 ? 2 : 1);
        // Goes to the start list of the active course, so it has to come after SetActiveCourse.
        FocusStartGrid();
        break;
    case StartKeyOutcome::Dropped:
        break;
    }
    // Reached by each outcome, so also after a dropped key the list shows what the model holds.
    ShowModel();
    return true;
}

bool TDualCourseForm::ChipKey(QKeyEvent* key) {
    // ChipFieldKey deals with the key and calls back with the code. The chip's course is made
    // active and its start cell focused before ChipEntered handles the code, because
    // FocusStartGrid follows the active course.
    return ChipFieldKey(key, ChipEdit, [this](const std::string& code) {
        model_->SetActiveCourse(model_->ChipCrs());
        FocusStartGrid();
        model_->ChipEntered(code);
        ShowModel();
    });
}

// ---- Buttons ----

void TDualCourseForm::FalseButtonClick(int Course, bool start) {
    // The leading :: picks the free functions that work on one half, so the same action serves
    // both courses.
    if (start)
        ::FalseStartButtonClick(model_->Half(Course));
    else
        ::FalseFinishButtonClick(model_->Half(Course));
    ShowModel();
    FocusStartGrid();
}

bool TDualCourseForm::RemoteStationReachable() {
    return Installed<RemoteStationMessenger>::Get().AnyStationReachable();
}

// ---- The racer pop-up ----

void TDualCourseForm::CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) {
    // Without a pop-up window the request is dropped.
    if (!popUp_) return;
    DualCourseTiming& t = *model_;
    // The codes of the right course's lists continue after those of the left: PopUpFinishedList is
    // the last left one, and PopUpFinishedList + 1 is the right course's list 1. Taking
    // PopUpFinishedList off again gives the code within one half, which is what the pop-up gets.
    const int course = ListCode > PopUpFinishedList ? 2 : 1;
    // PopupTop counts from the top of this window, and mapToGlobal turns the spot into a place on
    // the screen.
    const QPoint at = mapToGlobal(QPoint(0, 0)) + QPoint(course == 1 ? LeftPopUpLeft : RightPopUpLeft, PopupTop);
    RacerPopUpOnScreen(t, *popUp_, t.Half(course), ListCode - (course == 2 ? PopUpFinishedList : 0), Bib, at);
    ShowModel();
    // The window system activates the pop-up's parent after it closed; the start cell takes the keys back.
    FocusAfterDialog(this, [this] { FocusStartGrid(); });
}

// ---- TimingScreenWindow ----

void TDualCourseForm::SetPollTimer(bool on) {
    SetTimerRunning(DualCourseTimer, on);
}

void TDualCourseForm::SetTextScoreboardTimer(bool on) {
    SetTimerRunning(DAK7000Timer, on);
}

// Follows the model's active course, so a caller that wants the other half must call
// SetActiveCourse first.
void TDualCourseForm::FocusStartGrid() {
    // A dialog of this screen that closed hands the keyboard to its own parent, the main window.
    if (isVisible()) activateWindow();
    QTableWidget* grid = Controls(model_->ActiveCourse()).StartGrid;
    grid->setFocus();
    // The start cell is in the second row, index 1, the same row whose bib StartGridKey reads and
    // writes.
    grid->setCurrentCell(1, 0);
}

bool TDualCourseForm::StartOrPacesetterGridFocused() {
    // Just the two start lists count here; the pacesetters are shown in labels, which are not
    // asked for the focus.
    return half_[0].StartGrid->hasFocus() || half_[1].StartGrid->hasFocus();
}
