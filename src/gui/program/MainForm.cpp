#include "gui/program/MainForm.h"

#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/program/HeaderPage.h"
#include "core/program/HeaderPageEdit.h"
#include "core/program/MainStatus.h"
#include "core/program/SkiArea.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgramExit.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimingLog.h"
#include "gui/program/AboutBox.h"
#include "gui/program/CompGridModel.h"
#include "gui/program/MainMenuWindows.h"
#include "platform/Cp1252.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& text) {
    return FromCp1252(text);
}
std::string S(const QString& text) {
    return ToCp1252(text);
}

QDate DateOf(int32_t yyyymmdd) {
    return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}
int32_t DateNumber(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// Writes a control only when the record holds something else, so that nothing flickers and no handler runs.
void ShowText(QLineEdit* edit, const std::string& text) {
    QString q = Q(text);
    if (edit->text() != q) edit->setText(q);
}
void ShowText(QLabel* label, const std::string& text) {
    QString q = Q(text);
    if (label->text() != q) label->setText(q);
}
void ShowChecked(QAbstractButton* box, bool checked) {
    if (box->isChecked() != checked) {
        QSignalBlocker block(box);
        box->setChecked(checked);
    }
}
void ShowIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() != index) {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
}
void ShowChoice(QButtonGroup* group, int id) {
    QAbstractButton* button = group->button(id);
    if (button && !button->isChecked()) {
        QSignalBlocker block(group);
        button->setChecked(true);
    }
}
void ShowValue(QSpinBox* spin, int value) {
    if (spin->value() != value) {
        QSignalBlocker block(spin);
        spin->setValue(value);
    }
}

QButtonGroup* RadioGroup(QGroupBox* box, const char* name, const QStringList& captions) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        radio->setObjectName(QLatin1String(name) + QString::number(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

QToolButton* InfoButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    return button;
}

// The keys a choice that only takes picks from its list lets through: moving on and opening the list.
bool OpensOrLeaves(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F4:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        return key->modifiers() & Qt::AltModifier;
    default:
        return false;
    }
}

// Entering and leaving a control as the operator does it: a list or calendar that opens, or another window
// that comes to the front, moves the focus too, but the control is neither entered nor left.
bool Moved(const QEvent* event, QEvent::Type type) {
    if (event->type() != type) return false;
    Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
bool Enters(const QEvent* event) {
    return Moved(event, QEvent::FocusIn);
}
bool Leaves(const QEvent* event) {
    return Moved(event, QEvent::FocusOut);
}

const char* const StatusCaptions[] = {"Needs to be sent", "Don't send (test/demo race/not Velmora Live)", "Sent"};

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Velmora"));

    pageControl_ = Named(new QTabWidget(this), "PageControl1");
    headerPage_ = BuildHeaderPage();
    compPage_ = BuildCompetitorPage();
    pageControl_->addTab(headerPage_, QStringLiteral("Race Header/Pacesetters"));
    pageControl_->addTab(compPage_, QStringLiteral("Competitors"));
    setCentralWidget(pageControl_);
    BuildMenus();

    // The panels' widths, or what their longest text needs in the window's font.
    const int widths[4] = {550, 150, 150, 150};
    const char* const longest[4] = {"", "Remote Registration1 [9] ..........", "Remote via LAN :  invalid port",
                                    "Sep 30, 2015  23:59:59"};
    for (int i = 0; i < 4; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        statusPanels_[i]->setTextFormat(Qt::PlainText);
        // Fixed widths: a new text once a second repaints its panel only, not the window around it.
        const int needed = statusPanels_[i]->fontMetrics().horizontalAdvance(QLatin1String(longest[i])) + 12;
        statusPanels_[i]->setFixedWidth(std::max(widths[i], needed));
        statusBar()->addWidget(statusPanels_[i], i == 0 ? 1 : 0);
    }
    statusPanels_[1]->setText(QStringLiteral("#1:  none"));
    statusPanels_[2]->setText(QStringLiteral("#2:  none"));

    timer1_ = Named(new QTimer(this), "Timer1");
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    timer2_ = Named(new QTimer(this), "Timer2");
    timer2_->setInterval(10);
    connect(timer2_, &QTimer::timeout, this, &TMainForm::Timer2Timer);

    ConnectHeaderPage();
    resize(1000, 640);
}

TMainForm::~TMainForm() {
    if (Installed<MainWindowSeam>::Current() == this) Installed<MainWindowSeam>::Install(nullptr);
}

// ---- Building the window ----

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = Named(bar->addMenu(QStringLiteral("&File (Race)")), "File1");
    QMenu* edit = Named(bar->addMenu(QStringLiteral("&Edit")), "Edit1");
    Named(bar->addMenu(QStringLiteral("&View")), "View1");
    QMenu* timing = Named(bar->addMenu(QStringLiteral("&Timing")), "Timing1");
    Named(bar->addMenu(QStringLiteral("&Internet")), "Internet1");
    QMenu* help = Named(bar->addMenu(QStringLiteral("&Help")), "Help1");

    QMenu* log = Named(timing->addMenu(QStringLiteral("Timing &Log...")), "TimingLog1");
    QAction* viewLog = Item(log, "View2", QStringLiteral("&View"));
    connect(viewLog, &QAction::triggered, this, [this] { Installed<MainMenuWindows>::Get().ShowTimingLog(); });
    QAction* clearLog = Item(log, "Clear1", QStringLiteral("&Clear"));
    connect(clearLog, &QAction::triggered, this, [] { ClearTimingLogCommand(); });

    QAction* save = Item(file, "Save2", QStringLiteral("&Save"));
    connect(save, &QAction::triggered, this, [] { SaveRaceCommand(); });
    file->addSeparator();
    QAction* exit = Item(file, "Exit1", QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, [this] {
        // Saved before the close is asked for, so that a refused close (timing) has saved all the same.
        SaveRace(DataPath);
        close();
    });

    QAction* skiArea = Item(edit, "SkiArea1", QStringLiteral("System Number"));
    connect(skiArea, &QAction::triggered, this, [this] { ShowSkiAreaWindow(); });

    QAction* improvements = Item(help, "ListofImprovements1", QStringLiteral("List of Improvements"));
    connect(improvements, &QAction::triggered, this,
            [this] { Installed<MainMenuWindows>::Get().ShowSoftwareChanges(); });
    QAction* about = Item(help, "About1", QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, [this] {
        TAboutBox box(this);
        box.exec();
    });
}

QGroupBox* TMainForm::BuildCourseFrame(int course) {
    const bool left = course == 1;
    auto* frame = Named(new QGroupBox(this), left ? "LeftGroupBox" : "RightGroupBox");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Pacesetter"), frame), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("ID      Name                Handicap"), frame), 0, 1);
    auto* combo = Named(new QComboBox(frame), left ? "LeftPaceCombo" : "RightPaceCombo");
    // The choice shows any pacesetter a race file names, also one that is not in the list.
    combo->setEditable(true);
    combo->lineEdit()->setReadOnly(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(36);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    combo->setFont(fixed);
    layout->addWidget(combo, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Time"), frame), 2, 0);
    auto* time = Named(new QLineEdit(frame), left ? "LeftPaceTime" : "RightPaceTime");
    layout->addWidget(time, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Par Time"), frame), 3, 0);
    auto* par = Named(new QLabel(frame), left ? "LeftParTime" : "RightParTime");
    par->setTextFormat(Qt::PlainText);
    layout->addWidget(par, 3, 1);
    auto* slalom = Named(new QCheckBox(QStringLiteral("This course is a Slalom"), frame),
                         left ? "SlalomLeftCheckBox" : "SlalomRightCheckBox");
    layout->addWidget(slalom, 4, 0, 1, 2);
    if (!left)
        layout->addWidget(new QLabel(QStringLiteral("(only fill in this box if it's a dual course race)")), 5, 0, 1, 2);
    courseFrame_[course] = frame;
    paceCombo_[course] = combo;
    paceTime_[course] = time;
    parTime_[course] = par;
    slalom_[course] = slalom;
    combo->installEventFilter(this);
    time->installEventFilter(this);
    return frame;
}

QWidget* TMainForm::BuildHeaderPage() {
    auto* page = Named(new QWidget(this), "TabSheet1");
    auto* grid = new QGridLayout(page);

    auto* race = new QFormLayout;
    raceDatePicker_ = Named(new QDateEdit(page), "RaceDatePicker");
    raceDatePicker_->setCalendarPopup(true);
    raceDatePicker_->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    raceDatePicker_->setMinimumDate(QDate(2000, 7, 1));
    race->addRow(QStringLiteral("Race Date"), raceDatePicker_);
    raceDescription_ = Named(new QLineEdit(page), "RaceDescription");
    raceDescription_->setMaxLength(60);
    race->addRow(QStringLiteral("Race Description"), raceDescription_);
    weather_ = Named(new QLineEdit(page), "Weather");
    weather_->setMaxLength(60);
    race->addRow(QStringLiteral("Weather"), weather_);
    raceComments_ = Named(new QLineEdit(page), "RaceComments");
    raceComments_->setMaxLength(200);
    race->addRow(QStringLiteral("Comments"), raceComments_);
    grid->addLayout(race, 0, 0, 1, 2);

    grid->addWidget(BuildCourseFrame(1), 1, 0);
    grid->addWidget(BuildCourseFrame(2), 1, 1);

    auto* statusBox = Named(new QGroupBox(QStringLiteral("Status"), page), "StatusRadioGroup");
    status_ = RadioGroup(statusBox, "StatusRadioGroup",
                         {QString::fromLatin1(StatusCaptions[0]), QString::fromLatin1(StatusCaptions[1]),
                          QString::fromLatin1(StatusCaptions[2])});
    grid->addWidget(statusBox, 2, 0);

    auto* accuracyBox = Named(new QGroupBox(QStringLiteral("Display handicaps"), page), "HCAccuracyRadio");
    hcAccuracy_ = RadioGroup(
        accuracyBox, "HCAccuracyRadio",
        {QStringLiteral("to the 1/100th"), QStringLiteral("to the 10th"), QStringLiteral("to a whole number")});
    grid->addWidget(accuracyBox, 2, 1);

    auto* price = new QHBoxLayout;
    price->addWidget(new QLabel(QStringLiteral("Default Price per Racer $"), page));
    defaultPrice_ = Named(new QLineEdit(page), "DefaultPriceEdit");
    price->addWidget(defaultPrice_);
    auto* priceInfo = InfoButton(page, "SpeedButton3", QStringLiteral("What is this"));
    price->addWidget(priceInfo);
    connect(priceInfo, &QToolButton::clicked, this, [] { ShowInformation(DefaultPriceInformation); });
    price->addStretch();
    grid->addLayout(price, 3, 0, 1, 2);

    auto* options = new QVBoxLayout;
    autoPrint_ =
        Named(new QCheckBox(QStringLiteral("Automatically print log as each page is full"), page), "AutoPrintCheckBox");
    options->addWidget(autoPrint_);
    auto* second = new QHBoxLayout;
    singleCrsCrs2_ = Named(new QCheckBox(QStringLiteral("2nd Run Timing for Single Course after reset"), page),
                           "SingleCrsCrs2CheckBox");
    second->addWidget(singleCrsCrs2_);
    auto* secondInfo = InfoButton(page, "SpeedButton4", QStringLiteral("?"));
    second->addWidget(secondInfo);
    second->addStretch();
    connect(secondInfo, &QToolButton::clicked, this,
            [this] { ShowInformation(S(singleCrsCrs2_->text()) + "\r\r" + SecondRunInformation); });
    options->addLayout(second);
    updateTimes_ = Named(
        new QCheckBox(QStringLiteral("Update Times on Competitors Screen while Timing (may make things slow)"), page),
        "UpdateTimesCheckBox");
    options->addWidget(updateTimes_);
    optiv_ = Named(new QCheckBox(page), "OptivCheckBox");
    optiv_->hide();
    roc_ = Named(new QCheckBox(QStringLiteral("This is a 'Race of Champions' Race"), page), "ROCCheckbox");
    roc_->hide();
    grid->addLayout(options, 4, 0, 1, 2);

    auto* series = Named(new QGroupBox(QStringLiteral("Race Series and High School"), page), "SeriesGroupBox");
    auto* form = new QFormLayout(series);
    auto* league = new QHBoxLayout;
    highSchool_ = Named(new QComboBox(series), "HighSchoolCombo");
    for (const std::string& name : HighSchoolChoices)
        highSchool_->addItem(QString::fromStdString(name));
    league->addWidget(highSchool_);
    auto* rules = Named(new QPushButton(QStringLiteral("Explanation && Rules"), series), "HighSchoolRulesButton");
    // The league rules window gives the button its command.
    rules->setEnabled(false);
    league->addWidget(rules);
    form->addRow(QStringLiteral("High School Scoring"), league);
    auto* name = new QHBoxLayout;
    seriesName_ = Named(new QComboBox(series), "SeriesNameCombo");
    seriesName_->setEditable(true);
    seriesName_->setInsertPolicy(QComboBox::NoInsert);
    name->addWidget(seriesName_, 1);
    auto* clear = InfoButton(series, "SpeedButton5", QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Clear drop down list of Series Names"));
    name->addWidget(clear);
    auto* seriesInfo = InfoButton(series, "RaceSeriesButton", QStringLiteral("?"));
    name->addWidget(seriesInfo);
    connect(seriesInfo, &QToolButton::clicked, this, [] { ShowInformation(RaceSeriesInformation); });
    connect(clear, &QToolButton::clicked, this, [] {
        if (ConfirmOKCancel(ClearSeriesNamesQuestion)) HeaderPage.SeriesNames.clear();
    });
    form->addRow(QStringLiteral("Series Name*"), name);
    seriesMethod_ = Named(new QComboBox(series), "SeriesMethodCombo");
    for (const std::string& method : SeriesMethodChoices)
        seriesMethod_->addItem(QString::fromStdString(method));
    form->addRow(QStringLiteral("Scoring Method*"), seriesMethod_);
    racesThatCount_ = Named(new QComboBox(series), "NumberRacesThatCountCombo");
    racesThatCount_->addItem(QStringLiteral("All"));
    for (int n = 1; n <= 30; ++n)
        racesThatCount_->addItem(QString::number(n));
    form->addRow(QStringLiteral("Number of races that count:"), racesThatCount_);
    numIncluded_ = Named(new QSpinBox(series), "NumIncludedUpDown");
    numIncluded_->setRange(2, 30);
    form->addRow(QStringLiteral("Number included in Team Score:"), numIncluded_);
    auto* atLeast = new QHBoxLayout;
    atLeast_ = Named(new QSpinBox(series), "AtLeastUpDown");
    atLeast_->setRange(0, 10);
    atLeast->addWidget(atLeast_);
    maleRadio_ = Named(new QRadioButton(QStringLiteral("Males"), series), "MaleRadio");
    femaleRadio_ = Named(new QRadioButton(QStringLiteral("Females"), series), "FemaleRadio");
    maleRadio_->setChecked(true);
    atLeast->addWidget(maleRadio_);
    atLeast->addWidget(femaleRadio_);
    atLeast->addWidget(new QLabel(QStringLiteral("(can be 0)"), series));
    form->addRow(QStringLiteral("at least "), atLeast);
    seriesDual_ = Named(new QCheckBox(QStringLiteral("Use two runs combined (as opposed to best result)"), series),
                        "SeriesDualCheckBox");
    form->addRow(seriesDual_);
    grid->addWidget(series, 0, 2, 5, 1);

    for (QComboBox* combo : {highSchool_, seriesMethod_, racesThatCount_})
        combo->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(raceDatePicker_), static_cast<QWidget*>(raceDescription_),
                       static_cast<QWidget*>(defaultPrice_), static_cast<QWidget*>(seriesName_)})
        w->installEventFilter(this);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TMainForm::BuildCompetitorPage() {
    auto* page = Named(new QWidget(this), "TabSheet2");
    auto* layout = new QVBoxLayout(page);

    auto* counters = new QHBoxLayout;
    compCountLabel_ = Named(new QLabel(page), "CompCountLabel");
    medalsLabel_ = Named(new QLabel(page), "MedalsLabel");
    paidLabel_ = Named(new QLabel(page), "PaidLabel");
    counters->setSpacing(24);
    for (QLabel* label : {compCountLabel_, medalsLabel_, paidLabel_}) {
        label->setTextFormat(Qt::PlainText);
        counters->addWidget(label);
    }
    counters->addStretch();
    layout->addLayout(counters);

    gridModel_ = new CompGridModel(this);
    compGrid_ = Named(new QTableView(page), "CompGrid");
    compGrid_->setModel(gridModel_);
    compGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    compGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    compGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    compGrid_->verticalHeader()->hide();
    compGrid_->verticalHeader()->setDefaultSectionSize(18);
    compGrid_->setWordWrap(false);
    compGrid_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    compGrid_->viewport()->setMouseTracking(true);
    compGrid_->viewport()->installEventFilter(this);
    layout->addWidget(compGrid_, 1);

    notUpdatingPanel_ =
        Named(new QLabel(QStringLiteral("To maintain speed display of data is not updated while timing"), compGrid_),
              "NotUpdatingPanel");
    notUpdatingPanel_->setAlignment(Qt::AlignCenter);
    notUpdatingPanel_->setAutoFillBackground(true);
    notUpdatingPanel_->setFrameShape(QFrame::Box);
    notUpdatingPanel_->resize(420, 60);
    notUpdatingPanel_->move(60, 60);
    notUpdatingPanel_->hide();

    // The button row; each button gets its command from the Part that owns it and stays disabled until then.
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> row[] = {{"NewCompButton", "&New Comp"}, {"EditComp", "&Edit Comp"},
                                                       {"DeleteButton", "&Delete"},    {"SortButton", "&Sort"},
                                                       {"FindButton", "&Find"},        {"OtherButton", "&Other..."},
                                                       {"MoveButton", "Move"},         {"PrintButton", "&Print"}};
    for (const auto& [name, caption] : row) {
        auto* button = Named(new QPushButton(QString::fromLatin1(caption), page), name);
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    editCompButton_ = page->findChild<QPushButton*>(QStringLiteral("EditComp"));
    otherButton_ = page->findChild<QPushButton*>(QStringLiteral("OtherButton"));

    otherMenu_ = Named(new QMenu(this), "OtherMenu");
    pointsColumnMenu_ = SubMenu(otherMenu_, "UseforVLMPointsColumn1", QStringLiteral("&Use for VLM Points Column"));
    const std::pair<const char*, const char*> uses[] = {
        {"UsedForTeamScore", "VLM Points"},     {"UsedForFamilyFriendsTeamName", "Series/League"},
        {"UsedForSkiClubTeamName", "Ski Club"}, {"UsedForCategory", "&Discipline"},
        {"UsedForMisc1", "&Miscellaneous &1"},  {"UsedForMisc2", "Miscellaneous &2"},
        {"UsedForMisc3", "Miscellaneous &3"}};
    const PointsColumnUse useOf[] = {PointsColumnUse::Points,      PointsColumnUse::SeriesLeagueTeam,
                                     PointsColumnUse::SkiClubTeam, PointsColumnUse::Discipline,
                                     PointsColumnUse::Misc1,       PointsColumnUse::Misc2,
                                     PointsColumnUse::Misc3};
    auto addUse = [this](QMenu* menu, const char* name, const char* caption, PointsColumnUse use) {
        QAction* action = Item(menu, name, QString::fromLatin1(caption));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action, use] {
            PointsColumn = use;
            SetTeamColumnUse(action);
        });
        return action;
    };
    for (std::size_t i = 0; i < std::size(uses); ++i)
        addUse(pointsColumnMenu_, uses[i].first, uses[i].second, useOf[i]);
    combinedMenu_ = SubMenu(pointsColumnMenu_, "Combined1", QStringLiteral("C&ombined"));
    combinedMenu_->menuAction()->setCheckable(true);
    addUse(combinedMenu_, "UsedForCombinedBest", "&Best from Each Course", PointsColumnUse::CombinedBest);
    addUse(combinedMenu_, "UsedForCombinedSingle", "&First 2 Results Single Course", PointsColumnUse::CombinedSingle);
    pointsColumnMenu_->actions().first()->setChecked(true);

    otherButton_->setEnabled(true);
    connect(otherButton_, &QPushButton::clicked, this, [this] {
        QPoint at = geometry().topLeft() + QPoint(otherButton_->x() + 8, otherButton_->y() + 96);
        otherMenu_->popup(at);
    });
    return page;
}

// ---- Header page: controls to records ----

void TMainForm::ConnectHeaderPage() {
    connect(raceDatePicker_, &QDateEdit::dateChanged, this,
            [](const QDate& date) { HeaderPage.RaceDate = DateNumber(date); });
    connect(raceDescription_, &QLineEdit::textEdited, this,
            [](const QString& text) { HeaderPage.RaceDescription = S(text); });
    connect(weather_, &QLineEdit::textEdited, this, [](const QString& text) { HeaderPage.Weather = S(text); });
    connect(raceComments_, &QLineEdit::textEdited, this,
            [](const QString& text) { HeaderPage.RaceComments = S(text); });
    connect(status_, &QButtonGroup::idClicked, this, [](int id) { HeaderPage.Status = id; });
    connect(hcAccuracy_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isVisible()) return;
        Defaults.HandicapAccuracy = id;
        SaveDefaults();
    });
    connect(highSchool_, &QComboBox::currentIndexChanged, this, [this](int index) {
        HeaderPage.HighSchool = index;
        HighSchoolComboChange();
    });
    connect(seriesName_, &QComboBox::editTextChanged, this,
            [](const QString& text) { HeaderPage.SeriesName = S(text); });
    connect(seriesMethod_, &QComboBox::currentIndexChanged, this, [](int index) { HeaderPage.SeriesMethod = index; });
    connect(racesThatCount_, &QComboBox::currentIndexChanged, this,
            [](int index) { HeaderPage.NumberRacesThatCount = index; });
    connect(numIncluded_, &QSpinBox::valueChanged, this, [](int n) { Defaults.NumInFamilyFriendsTeam = n; });
    connect(atLeast_, &QSpinBox::valueChanged, this, [](int n) { Defaults.AtLeastNumInFamilyFriendsTeam = n; });
    for (QRadioButton* radio : {maleRadio_, femaleRadio_})
        connect(radio, &QRadioButton::clicked, this,
                [this] { Defaults.AtLeastSexInFamilyFriendsTeam = maleRadio_->isChecked() ? 'M' : 'F'; });
    const std::pair<QCheckBox*, bool RaceHeaderPageType::*> boxes[] = {
        {seriesDual_, &RaceHeaderPageType::SeriesDual},       {optiv_, &RaceHeaderPageType::Optiv},
        {autoPrint_, &RaceHeaderPageType::AutoPrint},         {roc_, &RaceHeaderPageType::ROC},
        {singleCrsCrs2_, &RaceHeaderPageType::SingleCrsCrs2}, {updateTimes_, &RaceHeaderPageType::UpdateTimes},
        {slalom_[1], &RaceHeaderPageType::SlalomLeft},        {slalom_[2], &RaceHeaderPageType::SlalomRight}};
    for (const auto& [box, field] : boxes) {
        auto member = field;
        connect(box, &QCheckBox::toggled, this, [member](bool on) { HeaderPage.*member = on; });
    }
    for (int course = 1; course <= 2; ++course) {
        connect(paceCombo_[course], &QComboBox::activated, this, [this, course](int index) {
            PacesetterChosen(course, S(paceCombo_[course]->itemText(index)));
            ShowHeaderRecord();
        });
        connect(paceTime_[course], &QLineEdit::textEdited, this, [this, course](const QString& text) {
            std::string label;
            if (PaceTimeTyped(course, S(text), label)) parTime_[course]->setText(Q(label));
        });
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == compGrid_->viewport() && type == QEvent::MouseMove) {
        CompGridMouseMove();
        return false;
    }
    for (int course = 1; course <= 2; ++course) {
        if (watched == paceCombo_[course]) {
            if (Enters(event)) LeftPaceComboEnter(course);
            if (type == QEvent::KeyPress && !OpensOrLeaves(static_cast<QKeyEvent*>(event))) return true;
        }
        if (watched == paceTime_[course]) {
            if (type == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F &&
                    !PaceTimeKeyAccepted(static_cast<char>(text[0].unicode())))
                    return true;
            }
            if (Leaves(event)) {
                paceTime_[course]->setText(Q(PaceTimeEntered(course, S(paceTime_[course]->text()))));
                ShowHeaderRecord();
            }
        }
    }
    if ((watched == highSchool_ || watched == seriesMethod_ || watched == racesThatCount_) &&
        type == QEvent::KeyPress && !OpensOrLeaves(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == raceDescription_ && Enters(event)) raceDescriptionHold_ = HeaderPage.RaceDescription;
    if ((watched == raceDescription_ || watched == raceDatePicker_) && Leaves(event)) RaceDescriptionExit();
    if (watched == defaultPrice_ && Leaves(event) && isVisible()) {
        defaultPrice_->setText(Q(DefaultPriceEntered(S(defaultPrice_->text()))));
        SaveDefaults();
    }
    // A series name being typed is not remembered by a save until the box is left.
    if (watched == seriesName_ && Enters(event)) HeaderPage.SeriesNameFocused = true;
    if (watched == seriesName_ && Leaves(event)) {
        HeaderPage.SeriesNameFocused = false;
        HeaderPage.SeriesName = SeriesNameLeft(HeaderPage.SeriesName);
        ShowHeaderRecord();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::LeftPaceComboEnter(int course) {
    QComboBox* combo = paceCombo_[course];
    for (;;) {
        std::vector<std::string> entries = PacesetterEntries();
        QString shown = combo->currentText();
        {
            QSignalBlocker block(combo);
            combo->clear();
            for (const std::string& entry : entries)
                combo->addItem(Q(entry));
            combo->setEditText(shown);
        }
        if (!entries.empty()) return;
        if (!ConfirmYesNo(NoPacesettersQuestion)) return;
        Installed<PacesetterEditor>::Get().EditPacesetters();
    }
}

void TMainForm::RaceDescriptionExit() {
    if (HeaderPage.RaceDescription != raceDescriptionHold_ && RaceFileOfDescriptionExists(HeaderPage.RaceDescription)) {
        ShowWarning(ExistingRaceWarning + HeaderPage.RaceDescription);
        raceDescriptionHold_ = HeaderPage.RaceDescription;
    }
    SetCaption();
}

void TMainForm::HighSchoolComboChange() {
    const bool league = HeaderPage.HighSchool != 0;
    const bool colorado = HeaderPage.HighSchool == 1;
    for (const char* name : {"byHighSchoolTeam1", "byHighSchoolTeam2"})
        if (auto* action = findChild<QAction*>(QLatin1String(name))) action->setVisible(league);
    for (const char* name : {"COHighSchoolPoints1", "COHighSchoolPoints2"})
        if (auto* action = findChild<QAction*>(QLatin1String(name))) action->setVisible(colorado);
}

// ---- Header page: records to controls ----

void TMainForm::RefreshHeaderPage() {
    ShowHeaderRecord();
}

void TMainForm::ShowHeaderRecord() {
    QWidget* focus = QApplication::focusWidget();
    auto free = [focus](QWidget* w) { return focus != w && !(focus && w->isAncestorOf(focus)); };

    if (free(raceDatePicker_) && HeaderPage.RaceDate != 0) {
        QDate date = DateOf(HeaderPage.RaceDate);
        if (date.isValid() && raceDatePicker_->date() != date) {
            QSignalBlocker block(raceDatePicker_);
            raceDatePicker_->setDate(date);
        }
    }
    if (free(raceDescription_)) ShowText(raceDescription_, HeaderPage.RaceDescription);
    if (free(weather_)) ShowText(weather_, HeaderPage.Weather);
    if (free(raceComments_)) ShowText(raceComments_, HeaderPage.RaceComments);
    ShowChoice(status_, HeaderPage.Status);
    ShowChoice(hcAccuracy_, Defaults.HandicapAccuracy);
    if (free(defaultPrice_)) ShowText(defaultPrice_, DefaultPriceText());
    if (highSchool_->currentIndex() != HeaderPage.HighSchool) {
        ShowIndex(highSchool_, HeaderPage.HighSchool);
        HighSchoolComboChange();
    }
    if (free(seriesName_)) {
        QStringList names;
        for (const std::string& name : HeaderPage.SeriesNames)
            names << Q(name);
        QStringList shown;
        for (int i = 0; i < seriesName_->count(); ++i)
            shown << seriesName_->itemText(i);
        QSignalBlocker block(seriesName_);
        if (shown != names) {
            seriesName_->clear();
            seriesName_->addItems(names);
        }
        if (seriesName_->currentText() != Q(HeaderPage.SeriesName)) seriesName_->setEditText(Q(HeaderPage.SeriesName));
    }
    ShowIndex(seriesMethod_, HeaderPage.SeriesMethod);
    ShowIndex(racesThatCount_, HeaderPage.NumberRacesThatCount);
    ShowValue(numIncluded_, Defaults.NumInFamilyFriendsTeam);
    ShowValue(atLeast_, Defaults.AtLeastNumInFamilyFriendsTeam);
    ShowChecked(Defaults.AtLeastSexInFamilyFriendsTeam == 'F' ? femaleRadio_ : maleRadio_, true);
    ShowChecked(seriesDual_, HeaderPage.SeriesDual);
    ShowChecked(optiv_, HeaderPage.Optiv);
    ShowChecked(autoPrint_, HeaderPage.AutoPrint);
    ShowChecked(roc_, HeaderPage.ROC);
    ShowChecked(singleCrsCrs2_, HeaderPage.SingleCrsCrs2);
    ShowChecked(updateTimes_, HeaderPage.UpdateTimes);
    ShowChecked(slalom_[1], HeaderPage.SlalomLeft);
    ShowChecked(slalom_[2], HeaderPage.SlalomRight);
    for (int course = 1; course <= 2; ++course) {
        QString caption = Q(course == 1 ? Defaults.Course1Name : Defaults.Course2Name);
        if (courseFrame_[course]->title() != caption) courseFrame_[course]->setTitle(caption);
        TimedPacesetter& timed = timedPacesetter_[course];
        timed.Set = timed.Set && timed.Pacesetter == Race.Header.Pacesetter[course] &&
                    timed.Time == Race.Header.PacesetterTime[course];
        const std::string combo = timed.Set ? timed.ComboText : CoursePacesetterText(course);
        if (free(paceCombo_[course]) && paceCombo_[course]->currentText() != Q(combo)) {
            QSignalBlocker block(paceCombo_[course]);
            paceCombo_[course]->setEditText(Q(combo));
        }
        // While a pace time is typed its label shows what the time would give.
        if (free(paceTime_[course])) {
            ShowText(paceTime_[course], timed.Set ? timed.TimeText : PaceTimeText(course));
            ShowText(parTime_[course], ParTimeLabelText(course));
        }
    }
}

// ---- Competitor page ----

void TMainForm::CompGridMouseMove() {
    QModelIndexList rows = compGrid_->selectionModel()->selectedRows();
    if (rows.size() > 1) {
        editCompButton_->setText(QStringLiteral("Block &Edit"));
        SetStatusPanel(0, "     " + std::to_string(rows.size()) + " competitors selected");
    } else {
        editCompButton_->setText(QStringLiteral("&Edit Comp"));
        SetStatusPanel(0, "     Velmora Technology by: Halvexa");
    }
}

void TMainForm::SetTeamColumnUse(QAction* chosen) {
    for (QAction* action : pointsColumnMenu_->actions())
        action->setChecked(false);
    for (QAction* action : combinedMenu_->actions())
        action->setChecked(false);
    chosen->setChecked(true);
    if (combinedMenu_->actions().contains(chosen)) combinedMenu_->menuAction()->setChecked(true);
}

void TMainForm::FormResize() {
    const std::array<int, CompGridCols> widths = CompGridColumnWidths(HeaderPage.ROC, width());
    for (int c = 0; c < CompGridCols; ++c)
        compGrid_->setColumnWidth(c, widths[c]);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// ---- Timers ----

void TMainForm::Timer1Timer() {
    if (CloseWanted) {
        timer1_->stop();
        timer2_->stop();
        ended_ = true;
        Installed<ProgramExit>::Get().EndProgram(0);
        return;
    }
    Clock& clock = SystemClock();
    std::string now = ClockPanelText(clock.TodayDate(), clock.TimeOfDayMs());
    if (S(statusPanels_[3]->text()) != now) {
        statusPanels_[3]->setText(Q(now));
        ShowCounters();
    }
    const int64_t monotonic = clock.MonotonicMs();
    Autosave(monotonic);
    SetStatusPanel(1, RemotePanel1Text(monotonic));
    SetStatusPanel(2, RemotePanel2Text(monotonic));
    ShowHeaderRecord();
}

void TMainForm::ShowCounters() {
    ShowText(compCountLabel_, CompCountText(Race));
    ShowText(medalsLabel_, MedalsText(Race));
    ShowText(paidLabel_, PaidText(Race));
}

void TMainForm::Timer2Timer() {
    const bool timing = TimingScreens.SingleCourse || TimingScreens.DualCourse;
    if (!HeaderPage.UpdateTimes && timing) {
        notUpdatingPanel_->show();
        return;
    }
    notUpdatingPanel_->hide();
    CompGridContext context;
    context.Roc = HeaderPage.ROC;
    context.BlockSelected = compGrid_->selectionModel()->selectedRows().size() > 1;
    context.RaceJustLoaded = SystemClock().MonotonicMs() <= RaceLoadedTime + 3000;
    for (int i = 0; i < 5; ++i) {
        CompGridStep step = gridModel_->RefreshRow(context);
        if (step.SelectRow > 0) {
            compGrid_->selectRow(step.SelectRow - 1);
            context.BlockSelected = false;
        }
    }
}

// ---- Start-up and shut-down ----

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!startupDone_) {
        startupDone_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    Installed<MainWindowSeam>::Install(this);
    RunSteps(StartupSteps(*this));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!CanCloseProgram()) {
        event->ignore();
        return;
    }
    timer1_->stop();
    timer2_->stop();
    if (!RunSteps(ShutdownSteps())) {
        // The race is not on disk and the operator stays with it.
        event->ignore();
        StartMainTimers();
        return;
    }
    event->accept();
}

// ---- MainWindowSeam ----

void TMainForm::ResetRaceDatePicker() {
    raceDatePicker_->setMinimumDate(QDate(2000, 7, 1));
    HeaderPage.RaceDate = SystemClock().TodayDate();
    ShowHeaderRecord();
}

void TMainForm::ShowSplash(const std::string& text) {
    splash_ = std::make_unique<TAboutBox>(this);
    splash_->ShowAsSplash(Q(text));
}

void TMainForm::CloseSplash() {
    if (!splash_) return;
    splash_->CloseSplash();
    splash_.reset();
}

void TMainForm::SetupCompGrid() {
    gridModel_->Setup(HeaderPage.ROC);
    FormResize();
}

void TMainForm::ShowSettingsOnHeaderPage() {
    ShowChoice(hcAccuracy_, Defaults.HandicapAccuracy);
    ShowText(defaultPrice_, DefaultPriceText());
}

void TMainForm::SetCaption() {
    setWindowTitle(Q(MainCaption(SkiArea.Name, RaceFileName())));
}

void TMainForm::ShowHeaderPage() {
    ShowHeaderRecord();
    pageControl_->setCurrentWidget(headerPage_);
}

void TMainForm::StartMainTimers() {
    timer1_->start();
    timer2_->start();
}

void TMainForm::SetStatusPanel(int panel, const std::string& text) {
    if (panel >= 0 && panel < 4) ShowText(statusPanels_[panel], text);
}

void TMainForm::ShowSkiAreaWindow() {
    Installed<MainMenuWindows>::Get().ShowSkiArea();
}

void TMainForm::PacesetterTimed(int course, const std::string& comboText, const std::string& timeText) {
    if (course < 1 || course > 2) return;
    // The screen has set the header before it calls; the page shows the texts from its next refresh on.
    timedPacesetter_[course] = {comboText, timeText, Race.Header.Pacesetter[course], Race.Header.PacesetterTime[course],
                                true};
}

QString TMainForm::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 4 ? statusPanels_[panel]->text() : QString();
}
