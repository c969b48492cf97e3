/*
 * Builds the race-of-champions timing window and keeps it in step with its timing model. Clicks,
 * typed keys and timer ticks go to the model, and ShowModel then copies the model's grids, button
 * states and labels back into the widgets. Bib typing comes in through an event filter on the
 * start grid, where editingStartCell_ tells a half-typed bib from an armed one. Opening and
 * closing both ask the model first, and either can be refused. The methods at the end let the poll
 * timer and the keyboard focus be controlled through the TimingScreenWindow interface.
 */
#include "gui/timing/RaceOfChampionsForm.h"
#include "gui/program/CommandGuard.h"

#include "core/files/SetDataPath.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/ColumnWidths.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/TimingLists.h"
#include "gui/timing/TimingNotice.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Milliseconds between ticks, so a running timer polls the model five times a second.
constexpr int PollIntervalMs = 200;
constexpr int RowHeight = 18;
// The pop-up offsets are pixels from the top left corner of the window's contents; PopUpFor turns
// them into screen coordinates. The leaders list uses the finished list's height.
constexpr int PopUpLeft = 370;
constexpr int StartListPopUpTop = 50;
constexpr int OnCourseListPopUpTop = 100;
constexpr int FinishedListPopUpTop = 250;
constexpr int RightColumnWidth = 210;

// The style's own minimum row height can be larger than RowHeight, so the minimum is lowered
// together with the default. FixRows relies on the rows really being this high.
QTableWidget* MakeList(QWidget* parent, const char* name, int cols, int rows) {
    QTableWidget* grid = MakeTimingList(parent, name, cols, rows);
    grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    return grid;
}

// A list that shows all its rows without scrolling.
void FixRows(QTableWidget* grid, int rows) {
    // Room for the rows, the frame at top and bottom, and two spare pixels. Two rows come to 36 +
    // 2 pixels plus twice the frame width.
    grid->setFixedHeight(rows * RowHeight + 2 * grid->frameWidth() + 2);
}

// The widest value of each column: a long bib, a group name, a handicap, an hour-long run with its place.
const QList<QStringList>& WidestValues() {
    // One inner list for each column, in column order, and an empty one where there is no sample
    // text. The lists do not depend on the race, so they are built at the first call and shared by
    // later ones.
    static const QList<QStringList> widest = {{QStringLiteral("8888888")},
                                              {},
                                              {},
                                              {QStringLiteral("Non Alp M")},
                                              {},
                                              {QStringLiteral("-99.999")},
                                              {QStringLiteral("59:59.99 (1500)"), QStringLiteral("DSQ")},
                                              {QStringLiteral("59:59.99 (1500)")}};
    return widest;
}

} // namespace

// The window is put into the seams before the model is built from them, because the model gets its
// way back to the window there. The model has to exist before the widgets are laid out, as the
// notice area below is made with its timer state.
TROCSingleCourseForm::TROCSingleCourseForm(QWidget* parent, TimingScreenSeams seams) : QDialog(parent) {
    seams.Window = this;
    model_ = std::make_unique<RaceOfChampionsTiming>(Race, seams);
    setObjectName(QStringLiteral("ROCSingleCourseForm"));
    setWindowTitle(FromCp1252(ROCCaption));
    // 800 is also the width at which resizeEvent has no extra pixels to share out among the
    // columns.
    setMinimumSize(800, 550);
    resize(1000, 580);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    StartGrid = MakeList(this, "StartGrid", ROCColumns, 2);
    FixRows(StartGrid, 2);
    left->addWidget(StartGrid);
    NetTimesPanel = Named(new QWidget(this), "NetTimesPanel");
    auto* netLayout = new QVBoxLayout(NetTimesPanel);
    netLayout->setContentsMargins(0, 0, 0, 0);
    Timerlabel = Named(new QLabel(NetTimesPanel), "Timerlabel");
    netLayout->addWidget(Timerlabel);
    for (const char* caption : NetTimesCaptions)
        netLayout->addWidget(new QLabel(FromCp1252(caption), NetTimesPanel));
    // Stays hidden until showEvent asks the model whether the net times are wanted for this
    // showing.
    NetTimesPanel->hide();
    left->addWidget(NetTimesPanel);
    left->addWidget(new QLabel(QStringLiteral("On Course"), this));
    OnCourseGrid = MakeList(this, "OnCourseGrid", ROCColumns, OnCourseRows);
    FixRows(OnCourseGrid, OnCourseRows);
    left->addWidget(OnCourseGrid);
    left->addWidget(new QLabel(QStringLiteral("Finished"), this));
    FinishedGrid = MakeList(this, "FinishedGrid", ROCColumns, 2);
    // Three rows and a small margin are the least this list shrinks to. Its stretch factor of 1
    // gives it the spare height of the left column, while the lists above and below keep their
    // fixed heights.
    FinishedGrid->setMinimumHeight(3 * RowHeight + 4);
    left->addWidget(FinishedGrid, 1);
    LeadersGrid = MakeList(this, "LeadersGrid", LeadersColCount, LeadersRowCount);
    FixRows(LeadersGrid, LeadersRowCount);
    // The list's last column holds nothing.
    for (int col = ROCColumns; col < LeadersColCount; ++col)
        LeadersGrid->setColumnHidden(col, true);
    left->addWidget(LeadersGrid);
    const TimingNotice notice = AddTimingNotice(this, left, model_->Timer(), [this] {
        ShowModel();
        FocusStartGrid();
    });
    NoticeLabel = notice.Label;
    NoticeOKButton = notice.OKButton;

    StartMessageLabel =
        Named(new QLabel(QStringLiteral("Key in Bib Number to change Comp at start. "), this), "StartMessageLabel");
    Label1 = Named(new QLabel(FromCp1252(ROCForerunnerNote), this), "Label1");
    PressEnterLabel = Named(new QLabel(QStringLiteral("Press [Enter]  when finished"), this), "PressEnterLabel");
    PressEnterLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FalseStartButton = Named(new QPushButton(QStringLiteral("False Start"), this), "FalseStartButton");
    FalseFinishButton = Named(new QPushButton(QStringLiteral("False Finish"), this), "FalseFinishButton");
    ROCGroupRadio = Named(new QGroupBox(QStringLiteral("Group"), this), "ROCGroupRadio");
    auto* groupLayout = new QGridLayout(ROCGroupRadio);
    groupLayout->setContentsMargins(4, 2, 4, 2);
    auto* groups = new QButtonGroup(this);
    // Groups count from 1 and GroupButtons from 0. The button id is the group number itself, so
    // idClicked can be passed to SetChosenGroup unchanged. The buttons fill two columns: group 3
    // goes to row 1, column 0.
    for (int g = 1; g <= ROCGroups; ++g) {
        QRadioButton* button = GroupButtons[static_cast<std::size_t>(g - 1)] =
            new QRadioButton(FromCp1252(ROCGroupName(g)), ROCGroupRadio);
        button->setObjectName(QStringLiteral("ROCGroup") + QString::number(g));
        groups->addButton(button, g);
        groupLayout->addWidget(button, (g - 1) / 2, (g - 1) % 2);
    }
    GroupButtons[0]->setChecked(true);
    LeadersCheckBox = Named(new QCheckBox(QStringLiteral("Display Leaders in Group"), this), "LeadersCheckBox");
    // Ticked before the toggled signal is connected further down, so this first state does not
    // reach the model as a click.
    LeadersCheckBox->setChecked(true);
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Timing Log"), this), "SpeedButton1");
    MinimumTimeLabel = Named(new QLabel(this), "MinimumTimeLabel");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Min. Time"), this), "SpeedButton2");
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Lookup / Edit"), this), "SpeedButton3");
    auto* hint = new QLabel(FromCp1252(ROCClickHint), this);
    hint->setWordWrap(true);
    TrashGrid = MakeList(this, "TrashGrid", 2, 2);
    TrashGrid->setColumnWidth(0, 30);
    TrashGrid->setColumnWidth(1, 155);
    CloseButton = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseButton");
    CloseButton->setAutoDefault(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{StartMessageLabel, Label1, PressEnterLabel, FalseStartButton,
                                         FalseFinishButton, ROCGroupRadio, LeadersCheckBox, SpeedButton1,
                                         MinimumTimeLabel, SpeedButton2, SpeedButton3, hint, TrashGrid, CloseButton}) {
        // The DNF list alone gets a stretch factor, so it takes the height the other controls in
        // this column leave over.
        right->addWidget(w, w == TrashGrid ? 1 : 0);
        w->setFixedWidth(RightColumnWidth);
    }
    for (QLabel* label : {StartMessageLabel, Label1})
        label->setWordWrap(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them. On this screen Enter belongs to the bib being typed.
    for (QPushButton* button : {FalseStartButton, FalseFinishButton, SpeedButton1, SpeedButton2, SpeedButton3})
        button->setAutoDefault(false);
    PressEnterLabel->hide();

    ROCTimer = Named(new QTimer(this), "ROCTimer");
    // The timer gets its interval here but is not started; SetPollTimer does that.
    ROCTimer->setInterval(PollIntervalMs);
    connect(ROCTimer, &QTimer::timeout, this, GuardedTick([this] {
                model_->ROCTimerTimer();
                ShowAfterTick(model_->Timer(), [this] { ShowModel(); });
            }));

    // The filter sees a key before the table does. Without it the table would use typed characters
    // for its own item search, and the bib would not reach StartGridKey.
    StartGrid->installEventFilter(this);
    // The start list passes on the column that was clicked, while the other lists pass on the row.
    connect(StartGrid, &QTableWidget::cellClicked, this,
            Guarded([this](int, int col) { PopUpFor(model_->StartGridClick(col), StartListPopUpTop); }));
    connect(OnCourseGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                // The click serves to name a racer, so the highlight is removed before the pop-up
                // opens.
                OnCourseGrid->clearSelection();
                PopUpFor(model_->OnCourseGridClick(row), OnCourseListPopUpTop);
            }));
    connect(FinishedGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                FinishedGrid->clearSelection();
                PopUpFor(model_->FinishedGridClick(row), FinishedListPopUpTop);
            }));
    connect(LeadersGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                LeadersGrid->clearSelection();
                PopUpFor(model_->LeadersGridClick(row), FinishedListPopUpTop);
            }));
    connect(TrashGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                model_->TrashGridClick(row);
                FocusStartGrid();
                ShowModel();
            }));
    // idClicked comes from the operator's clicks and not from setChecked, so checking a button in
    // code does not change the model's group.
    connect(groups, &QButtonGroup::idClicked, this, Guarded([this](int group) {
                model_->SetChosenGroup(group);
                ShowModel();
                FocusStartGrid();
            }));
    connect(LeadersCheckBox, &QCheckBox::toggled, this, Guarded([this](bool on) {
                model_->LeadersCheckBoxClick(on);
                ShowModel();
            }));
    connect(FalseStartButton, &QPushButton::clicked, this, Guarded([this] {
                model_->FalseStartButtonClick();
                FocusStartGrid();
                ShowModel();
            }));
    connect(FalseFinishButton, &QPushButton::clicked, this, Guarded([this] {
                model_->FalseFinishButtonClick();
                FocusStartGrid();
                ShowModel();
            }));
    connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] {
                Installed<MainMenuWindows>::Get().ShowTimingLog();
                FocusStartGrid();
            }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(CloseButton, &QPushButton::clicked, this, Guarded([this] { close(); }));
}

TROCSingleCourseForm::~TROCSingleCourseForm() {
    // The timer is a child object, which Qt deletes after model_ has been destroyed. Stopping it
    // first keeps a tick from reaching a model that is gone.
    ROCTimer->stop();
}

bool TROCSingleCourseForm::BibOnCourse(const std::string& Bib) const {
    // The showing flag is tested first, so racers still held by the model of a closed screen do
    // not count as on course.
    return TimingScreens.ROCShowing && model_->Timer().BibOnCourse(Bib);
}

void TROCSingleCourseForm::ShowFromMenu() {
    if (isVisible()) {
        raise();
        return;
    }
    // If the model refuses, the window stays hidden. Otherwise show() leads to showEvent, which
    // does the rest of the opening.
    if (model_->PrepareFromMenu()) show();
}

void TROCSingleCourseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. It must not start the model afresh or drop a half-typed bib.
    if (event->spontaneous()) return;
    RunGuarded([this] {
        editingStartCell_ = false;
        // FormShow has to come before the lines below, which read the panel, the timer label and
        // the lists from the model it has just prepared.
        model_->FormShow();
        NetTimesPanel->setVisible(model_->NetTimesPanelVisible());
        Timerlabel->setText(FromCp1252(model_->TimerLabel()));
        ShowStartLabels(true);
        ShowModel();
    });
    // The window system activates the new window after this; the start cell takes the keys then.
    QTimer::singleShot(0, this, Guarded([this] {
                           if (isVisible()) FocusStartGrid();
                       }));
}

void TROCSingleCourseForm::closeEvent(QCloseEvent* event) {
    // Starts as false, so the window closes only if FormClose returns true. In any other case the
    // event is ignored and the poll timer is left as it was.
    bool closing = false;
    RunGuarded([&] { closing = model_->FormClose(); });
    if (!closing) {
        event->ignore();
        return;
    }
    ROCTimer->stop();
    // Not the dialog's own close, which rejects, and rejecting closes again: the screen would stay.
    QWidget::closeEvent(event);
}

void TROCSingleCourseForm::reject() {
    close();
}

void TROCSingleCourseForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The width above 800 pixels goes to the eight columns one pixel at a time, column 1 first.
    const int extra = std::max(0, width() - 800);
    // At the opening width of 1000, extra is 200, which gives each of the eight columns 25 pixels
    // more. FitLists has to follow, because the widths set here would otherwise overwrite the ones
    // it fitted to the texts.
    for (QTableWidget* table : {StartGrid, OnCourseGrid, FinishedGrid, LeadersGrid})
        SetTimingColumnWidths(table, ROCColumnWidths.data(), ROCColumns, extra);
    FitLists();
}

void TROCSingleCourseForm::FitLists() {
    for (QTableWidget* table : {StartGrid, OnCourseGrid, FinishedGrid, LeadersGrid})
        FitColumns(table, WidestValues());
}

void TROCSingleCourseForm::ShowModel() {
    // The copying goes one way, from the model to the widgets, so a handler has to change the
    // model before it calls this. With no data path set the saving is skipped and the lists are
    // still brought up to date.
    RaceOfChampionsTiming& t = *model_;
    // What the lists are about to show is on disk first.
    if (!DataPath.empty()) keeper_.KeepOnDisk(t.TimedRace(), DataPath);
    ShowTimingGrid(t.StartGrid(), StartGrid);
    ShowTimingGrid(t.OnCourseGrid(), OnCourseGrid);
    ShowTimingGrid(t.FinishedGrid(), FinishedGrid);
    ShowTimingGrid(t.LeadersGrid(), LeadersGrid);
    ShowTimingGrid(t.TrashGrid(), TrashGrid);
    LeadersGrid->setVisible(t.LeadersVisible());
    FalseStartButton->setEnabled(t.FalseStartEnabled());
    FalseFinishButton->setEnabled(t.FalseFinishEnabled());
    MinimumTimeLabel->setText(FromCp1252(t.MinimumTimeLabel()));
    ShowTimingNotice({NoticeLabel, NoticeOKButton}, t.Timer());
    FitLists();
}

void TROCSingleCourseForm::ShowStartLabels(bool armed) {
    // Armed means that the start cell holds a settled bib. While a bib is being typed, the two
    // notes and the False Start button give way to the red prompt for Enter.
    StartMessageLabel->setVisible(armed);
    Label1->setVisible(armed);
    FalseStartButton->setVisible(armed);
    PressEnterLabel->setVisible(!armed);
}

// ---- Keys ----

bool TROCSingleCourseForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StartGrid && event->type() == QEvent::KeyPress) {
        // Starts as true, so a key that StartGridKey could not finish with is still kept from the
        // table.
        bool handled = true;
        RunGuarded([&] { handled = StartGridKey(static_cast<QKeyEvent*>(event)); });
        return handled;
    }
    // Losing the focus settles a half-typed bib; an armed one is left alone. The event itself
    // still goes on to the table.
    if (watched == StartGrid && event->type() == QEvent::FocusOut && editingStartCell_)
        RunGuarded([this] { LeaveStartCell(); });
    return QDialog::eventFilter(watched, event);
}

void TROCSingleCourseForm::LeaveStartCell() {
    // Cleared first, so a change of focus caused by the arming does not enter here again. While
    // the model is busy the typed bib is not armed, but the labels and lists are still brought up
    // to date.
    editingStartCell_ = false;
    if (!model_->BusyWorking()) model_->ArmFromStartCell();
    ShowStartLabels(true);
    ShowModel();
}

// Returns true when the key is used up here, and false to let the table or the dialog have it.
bool TROCSingleCourseForm::StartGridKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) return false; // the screen closes
    char c = 0;
    if (!StartCellCharacter(key, c)) return false; // arrows and the like move about the grid
    RaceOfChampionsTiming& t = *model_;
    // Holds just what was typed since editing began. Typing 7 over an armed 12 starts from an
    // empty text, so the model is told a length of 0 and not 2.
    std::string cell = editingStartCell_ ? t.StartGrid().Bib(1) : std::string();
    switch (t.StartGridKeyPress(c, static_cast<int>(cell.size()))) {
    case StartKeyOutcome::Typed:
        // Character 9 is Tab. It ends the entry and arms the bib, as leaving the cell does, and is
        // not added to the text.
        if (c == 9) {
            editingStartCell_ = false;
            t.ArmFromStartCell();
            ShowStartLabels(true);
            break;
        }
        cell = StartCellAfterKey(cell, c);
        // The first key replaces the armed bib, as typing over a cell does.
        editingStartCell_ = true;
        t.StartGrid().SetBib(1, cell);
        ShowStartLabels(false);
        break;
    // Here the window has just its own typing state to reset; no arming call is made.
    case StartKeyOutcome::Entered:
        editingStartCell_ = false;
        ShowStartLabels(true);
        break;
    // Any other outcome leaves the cell and the typing state as they were, yet the key still
    // counts as used up.
    default:
        break;
    }
    ShowModel();
    return true;
}

// ---- Buttons ----

void TROCSingleCourseForm::SpeedButton2Click() {
    int32_t ms = 0;
    // A cancelled dialog leaves the minimum time unchanged, but the label is refreshed either way.
    if (AskMinimumTime(this, ms)) model_->SetMinimumTime(ms);
    model_->ShowMinimumTime();
    ShowModel();
    FocusStartGrid();
}

void TROCSingleCourseForm::SpeedButton3Click() {
    if (model_->TimedRace().NumComps == 0) {
        ShowWarning("Find\r\rNo competitors in race yet!");
    } else {
        std::string answer;
        // Cancelling and giving an empty answer both end the search without a message.
        if (Prompt().InputLine("Find", "Give Bib or Name to Find and Edit/View", answer) && !answer.empty()) {
            // Competitors count from 1, which leaves 0 free to mean that nobody was found.
            const int index = model_->LookupCompetitor(answer);
            if (index == 0)
                ShowInformation(answer + "\r\r" + "Bib or Name not found");
            else
                Installed<MainMenuWindows>::Get().EditCompetitorOfGrid(index);
        }
    }
    FocusStartGrid();
    ShowModel();
}

// ---- The racer pop-up ----

void TROCSingleCourseForm::PopUpFor(const std::optional<PopUpTarget>& target, int top) {
    RaceOfChampionsTiming& t = *model_;
    // Without a target, without a pop-up set, or while the model is busy, nothing opens. The lists
    // are still redrawn and the start cell still gets the focus back.
    if (target && popUp_ && !t.BusyWorking()) {
        // Lives until the end of this block, so it covers both the wait for the operator's choice
        // and the carrying out of that choice.
        RaceOfChampionsTiming::Busy busy(t);
        // Only this screen's timer waits while the pop-up shows; it runs again only if it ran before.
        const bool wasPolling = t.PollTimerRunning();
        if (wasPolling) t.StopPollTimer();
        const int action = popUp_->Choose(t.PreparePopUp(*target), mapToGlobal(QPoint(0, 0)) + QPoint(PopUpLeft, top));
        // Showing is asked again here because the screen may have gone while the pop-up was
        // waiting, and a closed screen must not be polled.
        if (wasPolling && t.Showing()) t.StartPollTimer();
        t.CarryOutPopUpAction(*target, action);
    }
    ShowModel();
    FocusAfterDialog(this, [this] { FocusStartGrid(); });
}

// ---- TimingScreenWindow ----

void TROCSingleCourseForm::SetPollTimer(bool on) {
    SetTimerRunning(ROCTimer, on);
}

void TROCSingleCourseForm::FocusStartGrid() {
    // A dialog of this screen that closed hands the keyboard to its own parent, the main window.
    if (isVisible()) activateWindow();
    // Row 1, column 0 is the start cell. The focus has to be on the grid for the event filter to
    // receive the next typed bib.
    StartGrid->setFocus();
    StartGrid->setCurrentCell(1, 0);
}

bool TROCSingleCourseForm::StartOrPacesetterGridFocused() {
    // There is no pacesetter grid on this screen, so the start grid alone decides.
    return StartGrid->hasFocus();
}
