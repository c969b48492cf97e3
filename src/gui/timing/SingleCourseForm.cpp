#include "gui/timing/SingleCourseForm.h"
#include "gui/program/CommandGuard.h"

#include "gui/program/MainMenuWindows.h"

#include "core/files/SetDataPath.h"
#include "core/race/RunPool.h"
#include "core/seams/Prompter.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/SetMinimumTimeForm.h"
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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int PollIntervalMs = 200;
constexpr int TextScoreboardIntervalMs = 500;
constexpr int PopUpLeft = 370;

QTableWidget* MakeList(QWidget* parent, const char* name, int cols, int rows) {
    auto* grid = Named(new QTableWidget(rows, cols, parent), name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

// The table shows the grid: only the cells whose text changed are written.
void ShowGrid(const TimingGrid& grid, QTableWidget* table) {
    if (table->rowCount() != grid.RowCount()) table->setRowCount(grid.RowCount());
    if (table->columnCount() != grid.ColCount()) table->setColumnCount(grid.ColCount());
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = FromCp1252(grid.Cell(col, row));
            QTableWidgetItem* item = table->item(row, col);
            if (!item) {
                if (text.isEmpty()) continue;
                table->setItem(row, col, new QTableWidgetItem(text));
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
}

void SetWidths(QTableWidget* table, int extra) {
    for (int col = 0; col < SingleCourseColumns; ++col) {
        // The extra pixels are dealt one at a time to the columns in turn.
        const int share = extra / SingleCourseColumns + (col < extra % SingleCourseColumns ? 1 : 0);
        table->setColumnWidth(col, SingleCourseColumnWidths[static_cast<std::size_t>(col)] + share);
    }
}

} // namespace

TSingleCourseForm::TSingleCourseForm(QWidget* parent, TimingScreenSeams seams) : QDialog(parent) {
    seams.Window = this;
    model_ = std::make_unique<SingleCourseTiming>(Race, seams);
    setObjectName(QStringLiteral("SingleCourseForm"));
    setWindowTitle(QStringLiteral("Single Course Timing"));
    setMinimumSize(1024, 718);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 1);
    layout->addLayout(right);

    StartGrid = MakeList(this, "StartGrid", SingleCourseColumns, 2);
    StartGrid->setFixedHeight(46);
    left->addWidget(StartGrid);
    auto* onCourseBox = Named(new QGroupBox(QStringLiteral("On Course"), this), "OnCourseBox");
    auto* onCourseLayout = new QVBoxLayout(onCourseBox);
    OnCourseGrid = MakeList(onCourseBox, "OnCourseGrid", SingleCourseColumns, OnCourseRows);
    onCourseLayout->addWidget(OnCourseGrid);
    left->addWidget(onCourseBox);
    auto* finishedBox = Named(new QGroupBox(QStringLiteral("Finished"), this), "FinishedBox");
    auto* finishedLayout = new QVBoxLayout(finishedBox);
    FinishedGrid = MakeList(finishedBox, "FinishedGrid", SingleCourseColumns, 2);
    finishedLayout->addWidget(FinishedGrid);
    left->addWidget(finishedBox, 1);
    auto* lower = new QHBoxLayout;
    PaceSetterLabel = Named(new QLabel(this), "PaceSetterLabel");
    ParTimeLabel = Named(new QLabel(this), "ParTimeLabel");
    ParTimeBeatenLabel = Named(new QLabel(FromCp1252(ParTimeBeatenText), this), "ParTimeBeatenLabel");
    ParTimeBeatenLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Course2Label = Named(new QLabel(this), "Course2Label");
    lower->addWidget(PaceSetterLabel);
    lower->addWidget(ParTimeLabel);
    lower->addWidget(ParTimeBeatenLabel);
    lower->addWidget(Course2Label);
    left->addLayout(lower);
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
    PSGrid = MakeList(PacesettersBox, "PSGrid", 3, 1);
    psLayout->addWidget(PSGrid);
    FalseFinishButton = Named(new QPushButton(QStringLiteral("False Finish"), this), "FalseFinishButton");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Timing Log"), this), "SpeedButton1");
    MinimumTimeLabel = Named(new QLabel(this), "MinimumTimeLabel");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Min. Time"), this), "SpeedButton2");
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Lookup / Edit"), this), "SpeedButton3");
    auto* hint1 = new QLabel(
        QStringLiteral("Clicking on a competitor anywhere on the left will  give options for DNF, Pass, Edit etc."),
        this);
    hint1->setWordWrap(true);
    TrashGrid = MakeList(this, "TrashGrid", 2, 2);
    TrashGrid->setColumnWidth(0, TrashColumnWidths[0]);
    TrashGrid->setColumnWidth(1, TrashColumnWidths[1]);
    auto* hint2 = new QLabel(
        QStringLiteral("Clicking a competitor in the DNF list will give you the option to put them back on course."),
        this);
    hint2->setWordWrap(true);
    MessageToRemoteRegButton =
        Named(new QPushButton(QStringLiteral("Message to Remote Reg"), this), "MessageToRemoteRegButton");
    LTMessageButton = Named(new QPushButton(QStringLiteral("Live Results Message"), this), "LTMessageButton");
    LTMessageButton->setEnabled(false);
    CloseButton = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseButton");
    for (QWidget* w : std::initializer_list<QWidget*>{StartMessageLabel, Label1, PressEnterLabel, ChipEdit,
                                                      FalseStartButton, PacesettersBox, FalseFinishButton, SpeedButton1,
                                                      MinimumTimeLabel, SpeedButton2, SpeedButton3, hint1, TrashGrid,
                                                      hint2, MessageToRemoteRegButton, LTMessageButton, CloseButton})
        right->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{StartMessageLabel, Label1, PressEnterLabel, hint1, hint2,
                                                      MinimumTimeLabel, TrashGrid, PacesettersBox, ChipEdit})
        w->setFixedWidth(200);
    PressEnterLabel->hide();
    PacesettersBox->hide();
    ChipEdit->hide();
    ParTimeBeatenLabel->hide();

    SingleCourseTimer = Named(new QTimer(this), "SingleCourseTimer");
    SingleCourseTimer->setInterval(PollIntervalMs);
    connect(SingleCourseTimer, &QTimer::timeout, this, GuardedTick([this] {
                model_->SingleCourseTimerTimer();
                ShowModel();
            }));
    DAK7000Timer = Named(new QTimer(this), "DAK7000Timer");
    DAK7000Timer->setInterval(TextScoreboardIntervalMs);
    connect(DAK7000Timer, &QTimer::timeout, this, GuardedTick([this] { model_->DAK7000TimerTimer(); }));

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
                model_->PSGridSelectCell(row + 1);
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
    connect(LTMessageButton, &QPushButton::clicked, this, Guarded([this] {
                emit LTMessageButtonClick();
                FocusStartGrid();
            }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TSingleCourseForm::SetLTMessageEnabled(bool on) {
    LTMessageButton->setEnabled(on);
}

TSingleCourseForm::~TSingleCourseForm() {
    SingleCourseTimer->stop();
    DAK7000Timer->stop();
}

bool TSingleCourseForm::BibOnCourse(const std::string& Bib) {
    if (TimingScreens.SingleCourseShowing && model_->BibOnCourse(Bib)) return true;
    return OtherScreensOnCourse && OtherScreensOnCourse(Bib);
}

void TSingleCourseForm::ShowFromMenu() {
    if (isVisible()) {
        raise();
        return;
    }
    if (model_->PrepareFromMenu()) show();
}

void TSingleCourseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    editingStartCell_ = false;
    model_->FormShow();
    ShowStartLabels(true);
    ShowModel();
}

void TSingleCourseForm::closeEvent(QCloseEvent* event) {
    if (!model_->FormClose()) {
        event->ignore();
        return;
    }
    // Nothing of this screen runs once it is closed.
    SingleCourseTimer->stop();
    QDialog::closeEvent(event);
}

void TSingleCourseForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int extra = std::max(0, width() - 800);
    for (QTableWidget* table : {StartGrid, OnCourseGrid, FinishedGrid})
        SetWidths(table, extra);
}

void TSingleCourseForm::ShowModel() {
    SingleCourseTiming& t = *model_;
    // What the lists are about to show is on disk first.
    if (!DataPath.empty()) keeper_.KeepOnDisk(t.TimedRace(), DataPath);
    ShowGrid(t.StartGrid(), StartGrid);
    ShowGrid(t.OnCourseGrid(), OnCourseGrid);
    ShowGrid(t.FinishedGrid(), FinishedGrid);
    ShowGrid(t.TrashGrid(), TrashGrid);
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
    if (PacesettersBox->isVisible() != t.PacesettersBoxVisible()) ShowPacesetterBox();
}

void TSingleCourseForm::ShowPacesetterBox() {
    const SingleCourseTiming& t = *model_;
    if (t.PacesettersBoxVisible()) {
        PSGrid->setRowCount(static_cast<int>(t.PacesetterBox().size()));
        PSGrid->setColumnWidth(0, 30);
        PSGrid->setColumnWidth(1, 70);
        PSGrid->setColumnWidth(2, 30);
        for (int row = 0; row < static_cast<int>(t.PacesetterBox().size()); ++row) {
            const auto& p = t.PacesetterBox()[static_cast<std::size_t>(row)];
            PSGrid->setItem(row, 0, new QTableWidgetItem(FromCp1252(p.Bib)));
            PSGrid->setItem(row, 1, new QTableWidgetItem(FromCp1252(p.Name)));
            PSGrid->setItem(row, 2, new QTableWidgetItem(FromCp1252(p.Handicap)));
        }
    }
    PacesettersBox->setVisible(t.PacesettersBoxVisible());
}

void TSingleCourseForm::ShowStartLabels(bool armed) {
    StartMessageLabel->setVisible(armed);
    Label1->setVisible(armed);
    FalseStartButton->setVisible(armed);
    PressEnterLabel->setVisible(!armed);
}

// ---- Keys ----

bool TSingleCourseForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == StartGrid) return StartGridKey(key);
        if (watched == ChipEdit) return ChipKey(key);
    }
    // Moving from the start cell into the pacesetter box, or back, is still choosing: a click on a pacesetter
    // row must not first resolve the "P" typed so far.
    if ((watched == StartGrid || watched == PSGrid) && event->type() == QEvent::FocusOut && editingStartCell_) {
        QWidget* next = QApplication::focusWidget();
        const bool choosing = next && (next == StartGrid || next == ChipEdit || PacesettersBox->isAncestorOf(next));
        if (!choosing) LeaveStartCell();
    }
    return QDialog::eventFilter(watched, event);
}

void TSingleCourseForm::LeaveStartCell() {
    editingStartCell_ = false;
    if (!model_->BusyWorking()) model_->StartGridExit();
    ShowStartLabels(true);
    ShowModel();
}

bool TSingleCourseForm::StartGridKey(QKeyEvent* key) {
    char c = 0;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = 13;
        break;
    case Qt::Key_Backspace:
        c = 8;
        break;
    case Qt::Key_Tab:
        c = 9;
        break;
    default: {
        const std::string text = ToCp1252(key->text());
        if (text.size() != 1) return false; // arrows and the like move about the grid
        c = text[0];
    }
    }
    SingleCourseTiming& t = *model_;
    std::string cell = editingStartCell_ ? t.StartGrid().Bib(1) : std::string();
    switch (StartGridKeyPress(t, c, static_cast<int>(cell.size()))) {
    case StartKeyOutcome::ChipEntry:
        ChipEdit->clear();
        ChipEdit->show();
        ChipEdit->setFocus();
        break;
    case StartKeyOutcome::Typed:
        if (c == 9) {
            editingStartCell_ = false;
            t.StartGridExit();
            ShowStartLabels(true);
            break;
        }
        if (c == 8) {
            if (!cell.empty()) cell.pop_back();
        } else {
            cell += c;
        }
        // The first key replaces the armed bib, as typing over a cell does.
        editingStartCell_ = true;
        t.StartGrid().SetBib(1, cell);
        ShowStartLabels(false);
        t.StartGridKeyUp();
        break;
    case StartKeyOutcome::Entered:
        editingStartCell_ = false;
        ShowStartLabels(true);
        break;
    case StartKeyOutcome::Dropped:
        break;
    }
    ShowModel();
    return true;
}

bool TSingleCourseForm::ChipKey(QKeyEvent* key) {
    const std::string text = ToCp1252(key->text());
    if (text.size() != 1) return true;
    const char c = text[0];
    if (c >= '0' && c <= '9') return false; // the field takes it
    if (c != '^') return true;
    const std::string code = ToCp1252(ChipEdit->text());
    ChipEdit->hide();
    FocusStartGrid();
    ChipEntered(*model_, code);
    ShowModel();
    return true;
}

// ---- Buttons ----

void TSingleCourseForm::FalseStartButtonClick() {
    ::FalseStartButtonClick(*model_);
    FocusStartGrid();
    ShowModel();
}

void TSingleCourseForm::FalseFinishButtonClick() {
    ::FalseFinishButtonClick(*model_);
    FocusStartGrid();
    ShowModel();
}

void TSingleCourseForm::SpeedButton2Click() {
    TSetMinimumTimeForm dialog(this);
    dialog.MinimumTimeEdit->clear();
    if (dialog.exec() == QDialog::Accepted) {
        int32_t ms = 0;
        if (ReadMinimumTime(ToCp1252(dialog.MinimumTimeEdit->text()), ms))
            model_->SetMinimumTime(ms);
        else
            ShowError(MinimumTimeNotReadMessage);
    }
    model_->ShowMinimumTime();
    ShowModel();
    FocusStartGrid();
}

void TSingleCourseForm::SpeedButton3Click() {
    if (model_->TimedRace().NumComps == 0) {
        ShowWarning("Find\r\rNo competitors in race yet!");
    } else {
        std::string bib;
        if (Prompt().InputLine("Find", "Give Bib to Find and Edit/View", bib) && !bib.empty()) {
            const int index = LookupBib(model_->TimedRace(), bib);
            if (index == 0)
                ShowInformation(bib + "\r\r" + "Bib not found");
            else
                Installed<MainMenuWindows>::Get().EditCompetitorOfGrid(index);
        }
    }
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
    if (t.BusyWorking() || Bib.empty() || !popUp_) return;
    SingleCourseTiming::Busy busy(t);
    PopUpTarget target;
    target.ListCode = ListCode;
    target.Row = ListCode == PopUpStartList      ? 1
                 : ListCode == PopUpOnCourseList ? t.OnCourseGrid().Row
                                                 : t.FinishedGrid().Row;
    target.Bib = Bib;
    target.RunNo = RunOfRow(t, ListCode, Bib);
    const PopUpEntries entries = PreparePopUp(t, target);
    // Only this screen's timer waits while the pop-up shows; it runs again only if it ran before.
    const bool wasPolling = t.PollTimerRunning();
    if (wasPolling) t.StopPollTimer();
    const int action = popUp_->Choose(entries, mapToGlobal(QPoint(0, 0)) + QPoint(PopUpLeft, PopupTop));
    if (wasPolling && t.Showing()) t.StartPollTimer();
    CarryOutPopUpAction(t, target, action);
    ShowModel();
    FocusStartGrid();
    // The window system activates the pop-up's parent after it closed; the start cell takes the keys back.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FocusStartGrid();
    });
}

// ---- TimingScreenWindow ----

void TSingleCourseForm::SetPollTimer(bool on) {
    if (on)
        SingleCourseTimer->start();
    else
        SingleCourseTimer->stop();
}

void TSingleCourseForm::SetTextScoreboardTimer(bool on) {
    if (on)
        DAK7000Timer->start();
    else
        DAK7000Timer->stop();
}

void TSingleCourseForm::FocusStartGrid() {
    // A dialog of this screen that closed hands the keyboard to its own parent, the main window.
    if (isVisible()) activateWindow();
    StartGrid->setFocus();
    StartGrid->setCurrentCell(1, 0);
}

bool TSingleCourseForm::StartOrPacesetterGridFocused() {
    return StartGrid->hasFocus() || PSGrid->hasFocus();
}
