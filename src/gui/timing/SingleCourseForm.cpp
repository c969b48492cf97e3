/*
 * Builds the single-course timing window and keeps it in step with its timing model. Clicks, keys
 * and two timers feed the model, and ShowModel copies the result back into the lists, labels and
 * buttons. Typing in the start cell has a state of its own, editingStartCell_, which lasts until
 * the bib is entered, the cell is left or a pacesetter is picked. The start, on-course and
 * finished lists act as one table: they scroll sideways together and FitLists gives them equal
 * column widths. The methods at the end let the timers and the focus be controlled from outside
 * the window.
 */
#include "gui/timing/SingleCourseForm.h"
#include "gui/program/CommandGuard.h"

#include "gui/program/MainMenuWindows.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/timing/CourseTiming.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/ColumnWidths.h"
#include "gui/program/NamedWidgets.h"
#include "gui/program/ScreenFit.h"
#include "gui/timing/TimingLists.h"
#include "gui/timing/TimingNotice.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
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

namespace {

// The model is polled five times a second and the text scoreboard is served twice a second, each
// by a timer of its own.
constexpr int PollIntervalMs = 200;
constexpr int TextScoreboardIntervalMs = 500;
constexpr int PopUpLeft = 370;
constexpr int RightColumnWidth = 230;

// The widest text each column of the lists can show: the longest bib the start cell takes, the oldest age,
// the largest handicap and time with the last place of a full race, the race's names and towns, and the
// titles.
QList<QStringList> WidestValues(const RaceType& race, const QFontMetrics& metrics) {
    // In a proportional font the widest character is not known beforehand, so the digits and
    // capitals are measured in the font given. The bib column is then sized for StartCellLength
    // copies of the widest one.
    QChar widest = QLatin1Char('0');
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(c);
    // Run times count in milliseconds: 35999 seconds and 990 milliseconds. The handicap below
    // counts in hundredths, so the two numbers cannot be compared directly.
    constexpr int32_t LongestRun = 35999990;      // 9:59:59.99
    constexpr int32_t LargestHandicap = -9999999; // -99999.99: a long run on a course of a few seconds
    const std::string handicap = FormatHandicap(LargestHandicap, Defaults.HandicapAccuracy);
    QStringList names, towns, best, improvement;
    // Competitors count from 1. In a race without any, the name and town columns are sized by
    // their titles alone.
    for (int i = 1; i <= race.NumComps; ++i) {
        names << FromCp1252(CompDisplayName(race.Comps[i]));
        towns << FromCp1252(CompHomeTown(race.Comps[i]));
    }
    // The medal letters differ in width, so each gets its own sample text and the widest decides.
    for (char medal : std::string("GSBP-")) {
        best << FromCp1252(handicap + " " + medal);
        improvement << FromCp1252(" " + TrimBlanks(handicap) + " / " + medal + " / -" +
                                  TrimBlanks(FullTime(LongestRun, 10, 2)) + " for " + medal);
    }
    // The entries stand in column order and there must be one for every column, because the loop
    // below adds the titles by index. A new column needs its sample texts at the same position
    // here.
    QList<QStringList> values = {{QString(StartCellLength, widest)},
                                 names,
                                 towns,
                                 {FromCp1252(IntToStrRightBlank(199, 4))},
                                 {QStringLiteral("  M"), QStringLiteral("  F")},
                                 {FromCp1252(IntToStrRightBlank(9999, 4))},
                                 best,
                                 {FromCp1252(FullTime(LongestRun, 8, 2) + " (" + std::to_string(MaxComps) + ")"),
                                  FromCp1252(TrimBlanks(FullTime(LongestRun, 8, 0)) + " DSQ")},
                                 improvement,
                                 {QStringLiteral("  S"), QStringLiteral("  T")}};
    // The titles show above the values.
    for (int col = 0; col < SingleCourseColumns; ++col)
        values[col] << FromCp1252(SingleCourseTitles[static_cast<std::size_t>(col)]);
    return values;
}

} // namespace

TSingleCourseForm::TSingleCourseForm(QWidget* parent, TimingScreenSeams seams) : QDialog(parent) {
    // Set before the model is built, because the seams are what gives the model its way back to
    // this window.
    seams.Window = this;
    model_ = std::make_unique<SingleCourseTiming>(Race, seams);
    setObjectName(QStringLiteral("SingleCourseForm"));
    setWindowTitle(QStringLiteral("Single Course Timing"));

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);
    auto* rightPanel = Named(new QWidget(this), "RightPanel");
    rightPanel->setFixedWidth(RightColumnWidth);
    auto* right = new QGridLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rightPanel);

    StartGrid = MakeTimingList(this, "StartGrid", SingleCourseColumns, 2);
    left->addWidget(StartGrid);
    auto* onCourseBox = Named(new QGroupBox(QStringLiteral("On Course"), this), "OnCourseBox");
    auto* onCourseLayout = new QVBoxLayout(onCourseBox);
    OnCourseGrid = MakeTimingList(onCourseBox, "OnCourseGrid", SingleCourseColumns, OnCourseRows);
    onCourseLayout->addWidget(OnCourseGrid);
    left->addWidget(onCourseBox);
    // Every row of the start cell and the course shows; their columns scroll with the finished list's.
    for (QTableWidget* grid : {StartGrid, OnCourseGrid}) {
        // Just the rows and the frame at top and bottom. No room is allowed for scroll bars, as
        // both are switched off below.
        grid->setFixedHeight(grid->rowCount() * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The start cell taking the focus back after every action does not scroll the lists to its column.
        grid->setAutoScroll(false);
    }
    auto* finishedBox = Named(new QGroupBox(QStringLiteral("Finished"), this), "FinishedBox");
    auto* finishedLayout = new QVBoxLayout(finishedBox);
    FinishedGrid = MakeTimingList(finishedBox, "FinishedGrid", SingleCourseColumns, 2);
    FinishedGrid->setMinimumHeight(4 * FinishedGrid->verticalHeader()->defaultSectionSize());
    finishedLayout->addWidget(FinishedGrid);
    left->addWidget(finishedBox, 1);
    // The links run both ways, with the finished list in the middle: a move in the start list
    // reaches the on-course list through it. This does not go round in circles, because a scroll
    // bar reports a change only when its value really differs.
    for (QTableWidget* follower : {StartGrid, OnCourseGrid}) {
        connect(FinishedGrid->horizontalScrollBar(), &QScrollBar::valueChanged, follower->horizontalScrollBar(),
                &QScrollBar::setValue);
        connect(follower->horizontalScrollBar(), &QScrollBar::valueChanged, FinishedGrid->horizontalScrollBar(),
                &QScrollBar::setValue);
    }
    auto* lower = new QGridLayout;
    PaceSetterLabel = Named(new QLabel(this), "PaceSetterLabel");
    ParTimeLabel = Named(new QLabel(this), "ParTimeLabel");
    ParTimeBeatenLabel = Named(new QLabel(FromCp1252(ParTimeBeatenText), this), "ParTimeBeatenLabel");
    ParTimeBeatenLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Course2Label = Named(new QLabel(this), "Course2Label");
    lower->addWidget(PaceSetterLabel, 0, 0);
    lower->addWidget(ParTimeLabel, 0, 1);
    lower->addWidget(ParTimeBeatenLabel, 1, 0, 1, 2);
    lower->addWidget(Course2Label, 2, 0, 1, 2);
    lower->setColumnStretch(0, 2);
    lower->setColumnStretch(1, 1);
    // Their texts change while the operator works; the window's width does not follow them.
    for (QLabel* label : {PaceSetterLabel, ParTimeLabel, ParTimeBeatenLabel, Course2Label})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    left->addLayout(lower);
    const TimingNotice notice = AddTimingNotice(this, left, model_->Timer(), [this] {
        ShowModel();
        FocusStartGrid();
    });
    NoticeLabel = notice.Label;
    NoticeOKButton = notice.OKButton;
    StatusBar = Named(new QLabel(this), "StatusBar");
    left->addWidget(StatusBar);

    StartMessageLabel =
        Named(new QLabel(QStringLiteral("Key in Bib Number to change Comp at start. "), this), "StartMessageLabel");
    Label1 = Named(new QLabel(QStringLiteral("Forunners start with 'F' Pacesetters with 'P'"), this), "Label1");
    PressEnterLabel = Named(new QLabel(QStringLiteral("Press [Enter]  when finished"), this), "PressEnterLabel");
    PressEnterLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ChipEdit = Named(new QLineEdit(this), "ChipEdit");
    FalseStartButton = Named(new QPushButton(QStringLiteral("False Start"), this), "FalseStartButton");
    PacesettersBox = Named(new QGroupBox(QStringLiteral("Pacesetters"), this), "PacesettersBox");
    auto* psLayout = new QVBoxLayout(PacesettersBox);
    // Three columns for bib, name and handicap; ShowPacesetterBox sets the number of rows each
    // time the box opens.
    PSGrid = MakeTimingList(PacesettersBox, "PSGrid", 3, 1);
    psLayout->addWidget(PSGrid);
    FalseFinishButton = Named(new QPushButton(QStringLiteral("False Finish"), this), "FalseFinishButton");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Timing Log"), this), "SpeedButton1");
    MinimumTimeLabel = Named(new QLabel(this), "MinimumTimeLabel");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Min. Time"), this), "SpeedButton2");
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Lookup / Edit"), this), "SpeedButton3");
    auto* hint1 = new QLabel(
        QStringLiteral("Clicking on a competitor anywhere on the left will  give options for DNF, Pass, Edit etc."),
        this);
    TrashGrid = MakeTimingList(this, "TrashGrid", 2, 2);
    TrashGrid->setColumnWidth(0, TrashColumnWidths[0]);
    TrashGrid->setColumnWidth(1, TrashColumnWidths[1]);
    auto* hint2 = new QLabel(
        QStringLiteral("Clicking a competitor in the DNF list will give you the option to put them back on course."),
        this);
    MessageToRemoteRegButton =
        Named(new QPushButton(QStringLiteral("Message to Remote Reg"), this), "MessageToRemoteRegButton");
    LTMessageButton = Named(new QPushButton(QStringLiteral("Live Results Message"), this), "LTMessageButton");
    // Cannot be pressed until SetLTMessageEnabled turns it on.
    LTMessageButton->setEnabled(false);
    CloseButton = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseButton");

    // The right-hand column: what comes and goes keeps its room, or shares it with what it stands in for, so
    // nothing moves under the operator's mouse while he works.
    int line = 0;
    // The line number goes up with the last widget of a row. Widgets that share a row or a cell
    // are added with the same number before that, so a new row has to keep to this pattern.
    right->addWidget(StartMessageLabel, line, 0, 1, 2);
    right->addWidget(PressEnterLabel, line++, 0, 1, 2); // instead of the message, while a bib is typed
    right->addWidget(Label1, line++, 0, 1, 2);
    right->addWidget(ChipEdit, line++, 0, 1, 2);
    right->addWidget(FalseStartButton, line, 0);
    right->addWidget(FalseFinishButton, line++, 1);
    right->addWidget(SpeedButton1, line, 0);
    right->addWidget(SpeedButton2, line++, 1);
    right->addWidget(MinimumTimeLabel, line++, 0, 1, 2);
    right->addWidget(hint1, line++, 0, 1, 2);
    right->addWidget(hint2, line++, 0, 1, 2);
    right->addWidget(TrashGrid, line, 0, 1, 2);
    right->addWidget(PacesettersBox, line, 0, 1, 2); // over the DNF list while a pacesetter is chosen
    right->setRowStretch(line++, 1);
    right->addWidget(MessageToRemoteRegButton, line++, 0, 1, 2);
    right->addWidget(LTMessageButton, line++, 0, 1, 2);
    right->addWidget(SpeedButton3, line, 0);
    right->addWidget(CloseButton, line++, 1);
    for (QLabel* label : {StartMessageLabel, Label1, PressEnterLabel, hint1, hint2, MinimumTimeLabel})
        label->setWordWrap(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{StartMessageLabel, Label1, PressEnterLabel, ChipEdit, FalseStartButton,
                                         PacesettersBox, ParTimeBeatenLabel, Course2Label}) {
        // A hidden widget normally gives its place in the layout away. sizePolicy returns a copy,
        // so the changed policy has to be set back on the widget to take effect.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    TrashGrid->setMinimumHeight(3 * TrashGrid->verticalHeader()->defaultSectionSize());
    right->setColumnStretch(0, 1);
    right->setColumnStretch(1, 1);
    // The four widgets hidden here come up only when they are needed; their places are already
    // kept by the policy set above.
    PressEnterLabel->hide();
    PacesettersBox->hide();
    ChipEdit->hide();
    ParTimeBeatenLabel->hide();

    SingleCourseTimer = Named(new QTimer(this), "SingleCourseTimer");
    // Neither timer is started here. SetPollTimer and SetTextScoreboardTimer switch them on and
    // off.
    SingleCourseTimer->setInterval(PollIntervalMs);
    connect(SingleCourseTimer, &QTimer::timeout, this, GuardedTick([this] {
                model_->SingleCourseTimerTimer();
                ShowAfterTick(model_->Timer(), [this] { ShowModel(); });
            }));
    DAK7000Timer = Named(new QTimer(this), "DAK7000Timer");
    DAK7000Timer->setInterval(TextScoreboardIntervalMs);
    connect(DAK7000Timer, &QTimer::timeout, this, GuardedTick([this] { model_->DAK7000TimerTimer(); }));

    // The start grid is watched for keys and for losing the focus, the pacesetter list for losing
    // the focus, and the chip field for keys.
    StartGrid->installEventFilter(this);
    PSGrid->installEventFilter(this);
    ChipEdit->installEventFilter(this);
    connect(StartGrid, &QTableWidget::cellClicked, this, Guarded([this](int, int col) {
                model_->StartGridClick(col);
                ShowModel();
            }));
    connect(OnCourseGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                model_->OnCourseGridClick(row);
                OnCourseGrid->clearSelection();
                ShowModel();
            }));
    connect(FinishedGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                model_->FinishedGridClick(row);
                FinishedGrid->clearSelection();
                ShowModel();
            }));
    connect(TrashGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                ::TrashGridClick(*model_, row);
                FocusStartGrid();
                ShowModel();
            }));
    connect(PSGrid, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                // Table rows count from 0 and the model's call counts from 1, so a click on the
                // top row passes 1.
                model_->PSGridSelectCell(row + 1);
                // The choice settles the entry. If this stayed set, the next loss of focus would
                // try to resolve the typed text once more.
                editingStartCell_ = false;
                FocusStartGrid();
                ShowModel();
            }));
    connect(FalseStartButton, &QPushButton::clicked, this, Guarded([this] { FalseStartButtonClick(); }));
    connect(FalseFinishButton, &QPushButton::clicked, this, Guarded([this] { FalseFinishButtonClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] {
                Installed<MainMenuWindows>::Get().ShowTimingLog();
                FocusStartGrid();
            }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(MessageToRemoteRegButton, &QPushButton::clicked, this,
            Guarded([this] { MessageToRemoteRegButtonClick(); }));
    // The window does not send the message itself; whoever is connected to the signal does.
    connect(LTMessageButton, &QPushButton::clicked, this, Guarded([this] {
                emit LTMessageButtonClick();
                FocusStartGrid();
            }));
    // Needs no guard around it, since closeEvent already runs the model's part under one.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TSingleCourseForm::SetLTMessageEnabled(bool on) {
    LTMessageButton->setEnabled(on);
}

TSingleCourseForm::~TSingleCourseForm() {
    // Both timers are child objects that outlast model_ during destruction, so they are stopped
    // while the model still exists.
    SingleCourseTimer->stop();
    DAK7000Timer->stop();
}

bool TSingleCourseForm::BibOnCourse(const std::string& Bib) {
    // This screen answers for its own racers only while it shows. After that otherOnCourse_ is
    // asked, if one has been set; with none set the answer is false.
    if (TimingScreens.SingleCourseShowing && model_->BibOnCourse(Bib)) return true;
    return otherOnCourse_ && otherOnCourse_(Bib);
}

void TSingleCourseForm::ShowFromMenu() {
    // A second choice of the menu item brings the open window to the front and leaves its state
    // alone. Otherwise the model may refuse, and then nothing is shown.
    if (isVisible()) {
        raise();
        return;
    }
    if (model_->PrepareFromMenu()) show();
}

void TSingleCourseForm::showEvent(QShowEvent* event) {
    if (!fitted_) {
        // Once: afterwards the screen keeps the size and place the operator sees.
        fitted_ = true;
        FitIntoSmallScreen(this, QSize(1024, 600)); // as much of the screen as the lists can use
    }
    FitLists(); // names edited while the screen was closed
    QDialog::showEvent(event);
    // Restoring a minimised window also brings a show event, but a spontaneous one. Going on would
    // start the model afresh in the middle of timing and drop a half-typed bib.
    if (event->spontaneous()) return;
    editingStartCell_ = false;
    // Prepares the model before ShowModel reads it, so the lists show the state of this new
    // showing and not of the last one.
    model_->FormShow();
    ShowStartLabels(true);
    ShowModel();
}

void TSingleCourseForm::closeEvent(QCloseEvent* event) {
    // Stays false unless FormClose returns true, and then the event is ignored: the window stays
    // open and the timer is left as it was.
    bool closed = false;
    RunGuarded([&] { closed = model_->FormClose(); });
    if (!closed) {
        event->ignore();
        return;
    }
    // Nothing of this screen runs once it is closed.
    SingleCourseTimer->stop();
    QDialog::closeEvent(event);
}

void TSingleCourseForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Up to 800 pixels there is nothing to share out; at 1024 the columns get 224 pixels more
    // between them. FitLists comes last, so that it works on these widths and is not overwritten
    // by them.
    const int extra = std::max(0, width() - 800);
    for (QTableWidget* table : {StartGrid, OnCourseGrid, FinishedGrid})
        SetTimingColumnWidths(table, SingleCourseColumnWidths.data(), SingleCourseColumns, extra);
    FitLists();
}

void TSingleCourseForm::FitLists() {
    // Remembers for how many competitors the columns were fitted, so ShowModel can tell when the
    // race has grown.
    fittedComps_ = model_->TimedRace().NumComps;
    // All three lists are measured in the finished list's font.
    const QList<QStringList> widest = WidestValues(model_->TimedRace(), QFontMetrics(FinishedGrid->font()));
    QTableWidget* lists[] = {StartGrid, OnCourseGrid, FinishedGrid};
    for (QTableWidget* table : lists)
        FitColumns(table, widest);
    // The three lists keep their columns under one another.
    for (int col = 0; col < SingleCourseColumns; ++col) {
        // The fitting treats each list by itself, so the results may differ. The widest one wins:
        // 60, 64 and 70 pixels become 70 in all three. Without this the columns would not line up,
        // and scrolling the lists together would set them further apart.
        int width = 0;
        for (QTableWidget* table : lists)
            width = std::max(width, table->columnWidth(col));
        for (QTableWidget* table : lists)
            if (table->columnWidth(col) != width) table->setColumnWidth(col, width);
    }
}

void TSingleCourseForm::ShowModel() {
    // The one way from the model to the widgets. Handlers call it after they have changed the
    // model, and it reads nothing back from the lists.
    SingleCourseTiming& t = *model_;
    // What the lists are about to show is on disk first.
    if (!DataPath.empty()) keeper_.KeepOnDisk(t.TimedRace(), DataPath);
    ShowTimingGrid(t.StartGrid(), StartGrid);
    ShowTimingGrid(t.OnCourseGrid(), OnCourseGrid);
    ShowTimingGrid(t.FinishedGrid(), FinishedGrid);
    ShowTimingGrid(t.TrashGrid(), TrashGrid);
    FalseStartButton->setEnabled(t.FalseStartEnabled());
    FalseFinishButton->setEnabled(t.FalseFinishEnabled());
    MessageToRemoteRegButton->setEnabled(t.MessageToRemoteRegEnabled());
    PaceSetterLabel->setText(FromCp1252(t.PaceSetterLabel()));
    ParTimeLabel->setText(FromCp1252(t.ParTimeLabel()));
    ParTimeBeatenLabel->setVisible(t.ParTimeBeatenVisible());
    MinimumTimeLabel->setText(FromCp1252(t.MinimumTimeLabel()));
    Course2Label->setText(FromCp1252(t.Course2Label()));
    Course2Label->setVisible(t.Course2LabelVisible());
    StatusBar->setText(FromCp1252(t.StatusProduct() + "    " + t.StatusClock()));
    ShowTimingNotice({NoticeLabel, NoticeOKButton}, t.Timer());
    // The box is filled again only when the model and the screen disagree about its showing. While
    // it stays open its rows are left alone, so a timer tick does not replace them under the
    // mouse.
    if (PacesettersBox->isVisible() != t.PacesettersBoxVisible()) ShowPacesetterBox();
    // A competitor added while timing brings a name and a town the columns may not hold yet.
    if (t.TimedRace().NumComps != fittedComps_) FitLists();
}

void TSingleCourseForm::ShowPacesetterBox() {
    const SingleCourseTiming& t = *model_;
    if (t.PacesettersBoxVisible()) {
        // The number of rows follows the model's list, so rows left from an earlier, longer list
        // disappear.
        PSGrid->setRowCount(static_cast<int>(t.PacesetterBox().size()));
        PSGrid->setColumnWidth(0, 30);
        PSGrid->setColumnWidth(1, 70);
        PSGrid->setColumnWidth(2, 30);
        for (int row = 0; row < static_cast<int>(t.PacesetterBox().size()); ++row) {
            const auto& p = t.PacesetterBox()[static_cast<std::size_t>(row)];
            // The table owns the items it is given and deletes the one that was in the cell
            // before, so nothing has to be freed here.
            PSGrid->setItem(row, 0, new QTableWidgetItem(FromCp1252(p.Bib)));
            PSGrid->setItem(row, 1, new QTableWidgetItem(FromCp1252(p.Name)));
            PSGrid->setItem(row, 2, new QTableWidgetItem(FromCp1252(p.Handicap)));
        }
    }
    PacesettersBox->setVisible(t.PacesettersBoxVisible());
    // The box shares its layout cell with the DNF list and has to be on top to be seen and
    // clicked.
    PacesettersBox->raise();
}

void TSingleCourseForm::ShowStartLabels(bool armed) {
    // Armed means that the start cell holds a settled bib. While one is being typed, the notes and
    // the False Start button make way for the prompt to press Enter.
    StartMessageLabel->setVisible(armed);
    Label1->setVisible(armed);
    FalseStartButton->setVisible(armed);
    PressEnterLabel->setVisible(!armed);
}

// ---- Keys ----

bool TSingleCourseForm::eventFilter(QObject* watched, QEvent* event) {
    // Keys in the start grid and the chip field go to their own handlers, whose result decides
    // whether the widget still gets the key. Keys in the pacesetter list fall through to the
    // table.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == StartGrid) return StartGridKey(key);
        if (watched == ChipEdit) return ChipKey(key);
    }
    // Moving from the start cell into the pacesetter box, or back, is still choosing: a click on a pacesetter
    // row must not first resolve the "P" typed so far.
    if ((watched == StartGrid || watched == PSGrid) && event->type() == QEvent::FocusOut && editingStartCell_) {
        // When the focus-out event arrives, Qt already names the widget that is getting the focus.
        // It is null when the focus leaves the program, and the typed text is then resolved. The
        // chip field counts as still choosing, because the start cell itself can open it.
        QWidget* next = QApplication::focusWidget();
        const bool choosing = next && (next == StartGrid || next == ChipEdit || PacesettersBox->isAncestorOf(next));
        if (!choosing) LeaveStartCell();
    }
    return QDialog::eventFilter(watched, event);
}

void TSingleCourseForm::LeaveStartCell() {
    // Cleared before the model is called, so a change of focus during that call does not lead here
    // a second time. A busy model is not asked to resolve the text, but the labels and lists are
    // refreshed all the same.
    editingStartCell_ = false;
    if (!model_->BusyWorking()) model_->StartGridExit();
    ShowStartLabels(true);
    ShowModel();
}

// Returns true when the key is used up here; false leaves it to the table.
bool TSingleCourseForm::StartGridKey(QKeyEvent* key) {
    char c = 0;
    if (!StartCellCharacter(key, c)) return false; // arrows and the like move about the grid
    SingleCourseTiming& t = *model_;
    // Only text typed in this entry counts. With 12 armed, the first key finds an empty cell and
    // the length passed on is 0; the armed bib is not extended.
    std::string cell = editingStartCell_ ? t.StartGrid().Bib(1) : std::string();
    switch (StartGridKeyPress(t, c, static_cast<int>(cell.size()))) {
    // The entry moves over to the chip field, which is emptied first so that no earlier code is
    // left in it. It must be shown before it can take the focus.
    case StartKeyOutcome::ChipEntry:
        ChipEdit->clear();
        ChipEdit->show();
        ChipEdit->setFocus();
        break;
    case StartKeyOutcome::Typed:
        // Character 9 is Tab: it resolves the typed text as leaving the cell does, and is not
        // added to it.
        if (c == 9) {
            editingStartCell_ = false;
            t.StartGridExit();
            ShowStartLabels(true);
            break;
        }
        cell = StartCellAfterKey(cell, c);
        // The first key replaces the armed bib, as typing over a cell does.
        editingStartCell_ = true;
        t.StartGrid().SetBib(1, cell);
        ShowStartLabels(false);
        // Has to follow SetBib, so that the model looks at the cell with the new character in it.
        // ShowModel below then brings up whatever this changed, such as the pacesetter box.
        t.StartGridKeyUp();
        break;
    // The entry is finished, so the next key starts a new bib and does not add to this one.
    case StartKeyOutcome::Entered:
        editingStartCell_ = false;
        ShowStartLabels(true);
        break;
    // The cell and the typing state stay as they were. The key still counts as used up, so the
    // table does not act on it.
    case StartKeyOutcome::Dropped:
        break;
    }
    ShowModel();
    return true;
}

bool TSingleCourseForm::ChipKey(QKeyEvent* key) {
    // The function passed in runs when ChipFieldKey hands over a code. The focus goes back to the
    // start cell before the model receives it, and the lists are redrawn after.
    return ChipFieldKey(key, ChipEdit, [this](const std::string& code) {
        FocusStartGrid();
        ChipEntered(*model_, code);
        ShowModel();
    });
}

// ---- Buttons ----

void TSingleCourseForm::FalseStartButtonClick() {
    ::FalseStartButtonClick(*model_);
    FocusStartGrid();
    ShowModel();
}

// The :: in the body names the free function that works on the model. Without it the compiler
// would find this method, which takes no argument.
void TSingleCourseForm::FalseFinishButtonClick() {
    ::FalseFinishButtonClick(*model_);
    FocusStartGrid();
    ShowModel();
}

void TSingleCourseForm::SpeedButton2Click() {
    int32_t ms = 0;
    // The minimum changes only if the dialog was answered, while the label is refreshed in both
    // cases.
    if (AskMinimumTime(this, ms)) model_->SetMinimumTime(ms);
    model_->ShowMinimumTime();
    ShowModel();
    FocusStartGrid();
}

void TSingleCourseForm::SpeedButton3Click() {
    // The lookup can lead to an edit of the competitor, so the lists are drawn again afterwards.
    LookupAndEditBib(model_->TimedRace());
    FocusStartGrid();
    ShowModel();
}

void TSingleCourseForm::MessageToRemoteRegButtonClick() {
    // Every station that can be reached gets the message; the unit warns when there is none.
    Installed<RemoteStationMessenger>::Get().MessageToStations();
    FocusStartGrid();
}

bool TSingleCourseForm::RemoteStationReachable() {
    return Installed<RemoteStationMessenger>::Get().AnyStationReachable();
}

// ---- The racer pop-up ----

void TSingleCourseForm::CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) {
    SingleCourseTiming& t = *model_;
    // Without a pop-up there is nothing to choose from, so the lists and the focus are left as
    // they are.
    if (!popUp_) return;
    // PopupTop counts from the top of this window's contents. The pop-up is placed on the screen,
    // so the corner is converted first and the offsets are added to it.
    RacerPopUpOnScreen(t, *popUp_, t, ListCode, Bib, mapToGlobal(QPoint(0, 0)) + QPoint(PopUpLeft, PopupTop));
    ShowModel();
    // The window system activates the pop-up's parent after it closed; the start cell takes the keys back.
    FocusAfterDialog(this, [this] { FocusStartGrid(); });
}

// ---- TimingScreenWindow ----

void TSingleCourseForm::SetPollTimer(bool on) {
    SetTimerRunning(SingleCourseTimer, on);
}

// Works apart from the poll timer, so the scoreboard can be switched on or off without touching
// the timing.
void TSingleCourseForm::SetTextScoreboardTimer(bool on) {
    SetTimerRunning(DAK7000Timer, on);
}

void TSingleCourseForm::FocusStartGrid() {
    // A dialog of this screen that closed hands the keyboard to its own parent, the main window.
    if (isVisible()) activateWindow();
    // The grid needs the focus for the event filter to receive the next bib. Row 1, column 0 is
    // the start cell.
    StartGrid->setFocus();
    StartGrid->setCurrentCell(1, 0);
}

bool TSingleCourseForm::StartOrPacesetterGridFocused() {
    // The pacesetter list counts as well, since choosing from it is part of filling the start
    // cell.
    return StartGrid->hasFocus() || PSGrid->hasFocus();
}
