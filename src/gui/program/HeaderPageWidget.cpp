/*
 * Binds the page's controls to the shared records Race, Defaults and SeriesNameList in both
 * directions. The constructor builds the frames, installs the event filters and connects the
 * signals last. From then on the handlers write edits into the records, while eventFilter covers
 * what depends on single keys or on entering and leaving a control. ShowHeaderRecord carries the
 * records back, and runs again after steps that may change more than the edited field. A refresh
 * must not trigger the handlers, so it blocks signals or relies on signals that only operator
 * input emits.
 */
#include "gui/program/HeaderPageWidget.h"
#include "gui/program/CommandGuard.h"

#include "core/exchange/ResultsServerNames.h"
#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/files/SentRaces.h"
#include "core/files/SeriesNames.h"
#include "core/files/SettingsFile.h"
#include "core/program/HeaderPageEdit.h"
#include "core/program/HeaderPageView.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/HeaderPage.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Splits the digits: 20240307 / 10000 gives 2024, 20240307 / 100 % 100 gives 3 and 20240307 % 100
// gives 7. A number that is no calendar date, such as 0, yields an invalid QDate, which the caller
// has to test for.
QDate DateOf(int32_t yyyymmdd) {
    return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}
// The inverse of DateOf: 7 March 2024 becomes 20240000 + 300 + 7 = 20240307. Numbers built this
// way sort in date order.
int32_t DateNumber(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Writes a control only when the record holds something else, so that nothing flickers and no handler runs.
void ShowText(QLineEdit* edit, const std::string& text) {
    // No signal blocker is needed here: the line edits are connected through textEdited, which
    // setText does not emit. Skipping an equal text also leaves the cursor where it was.
    QString q = Q(text);
    if (edit->text() != q) edit->setText(q);
}
void ShowText(QLabel* label, const std::string& text) {
    QString q = Q(text);
    if (label->text() != q) label->setText(q);
}
void ShowChecked(QAbstractButton* box, bool checked) {
    if (box->isChecked() != checked) {
        // setChecked emits toggled just as a click does, so without the blocker the handler would
        // write back into the record during a refresh.
        QSignalBlocker block(box);
        box->setChecked(checked);
    }
}
// The blocker also silences currentIndexChanged for follow-up work, so a caller that needs some
// must start it itself, as ShowHeaderRecord does for the high school choice.
void ShowIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() != index) {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
}
// An id that has no button finds a null pointer and leaves the earlier choice standing.
void ShowChoice(QButtonGroup* group, int id) {
    QAbstractButton* button = group->button(id);
    if (button && !button->isChecked()) {
        QSignalBlocker block(group);
        button->setChecked(true);
    }
}
// The spin box limits what it shows to its range while the record keeps its own number: with a
// range of 2 to 30, a stored 1 appears as 2 and stays 1 until the operator changes it.
void ShowValue(QSpinBox* spin, int value) {
    if (spin->value() != value) {
        QSignalBlocker block(spin);
        spin->setValue(value);
    }
}

// Each button's id is the position of its caption, and the handlers store that id as the setting,
// so reordering the captions would change the meaning of saved values. The group and the buttons
// belong to the box and are freed with it.
QButtonGroup* RadioGroup(QGroupBox* box, const char* name, const QStringList& captions,
                         Qt::Orientation orientation = Qt::Vertical) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(box));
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
        // Without Alt, Up and Down would step through a closed list and change the choice unseen;
        // with Alt they open it. Keys pressed in the open list go to the list's own view, not
        // through this test.
        return key->modifiers() & Qt::AltModifier;
    default:
        return false;
    }
}

// Entering and leaving a control as the operator does it: a list or calendar that opens, or another window
// that comes to the front, moves the focus too, but the control is neither entered nor left.
bool Moved(const QEvent* event, QEvent::Type type) {
    // The type has to be tested first, because the cast below is valid only for focus events.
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

// The position is the button id and therefore the number kept in HeaderPage.Status: 0 needs to be
// sent, 1 is not to be sent, 2 is sent.
const char* const StatusCaptions[] = {"Needs to be sent", "Don't send (test/demo race/not Velmora Live)", "Sent"};

} // namespace

HeaderPageWidget::HeaderPageWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(this);

    auto* race = new QFormLayout;
    raceDatePicker_ = Named(new QDateEdit(this), "RaceDatePicker");
    raceDatePicker_->setCalendarPopup(true);
    raceDatePicker_->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // A minimum moves an earlier date up to itself, so the picker can change its date here, before
    // any handler is connected.
    raceDatePicker_->setMinimumDate(QDate(2000, 7, 1));
    race->addRow(QStringLiteral("Race Date"), raceDatePicker_);
    raceDescription_ = Named(new QLineEdit(this), "RaceDescription");
    raceDescription_->setMaxLength(60);
    race->addRow(QStringLiteral("Race Description"), raceDescription_);
    weather_ = Named(new QLineEdit(this), "Weather");
    weather_->setMaxLength(60);
    race->addRow(QStringLiteral("Weather"), weather_);
    raceComments_ = Named(new QLineEdit(this), "RaceComments");
    raceComments_->setMaxLength(200);
    race->addRow(QStringLiteral("Comments"), raceComments_);
    grid->addLayout(race, 0, 0);
    grid->addWidget(BuildSeriesFrame(), 0, 1, 2, 1);

    // The two course frames side by side, of one size and one layout.
    auto* courses = new QHBoxLayout;
    courses->addWidget(BuildCourseFrame(1), 1);
    courses->addWidget(BuildCourseFrame(2), 1);
    grid->addLayout(courses, 2, 0, 1, 2);

    auto* statusBox = Named(new QGroupBox(QStringLiteral("Status"), this), "StatusRadioGroup");
    status_ = RadioGroup(statusBox, "StatusRadioGroup",
                         {FromCp1252(StatusCaptions[0]), FromCp1252(StatusCaptions[1]), FromCp1252(StatusCaptions[2])});
    grid->addWidget(statusBox, 1, 0);

    auto* accuracyBox = Named(new QGroupBox(QStringLiteral("Display handicaps"), this), "HCAccuracyRadio");
    hcAccuracy_ = RadioGroup(
        accuracyBox, "HCAccuracyRadio",
        {QStringLiteral("to the 1/100th"), QStringLiteral("to the 10th"), QStringLiteral("to a whole number")},
        Qt::Horizontal);
    grid->addWidget(accuracyBox, 3, 0);

    auto* price = new QHBoxLayout;
    price->addWidget(new QLabel(QStringLiteral("Default Price per Racer $"), this));
    defaultPrice_ = Named(new QLineEdit(this), "DefaultPriceEdit");
    price->addWidget(defaultPrice_);
    auto* priceInfo = InfoButton(this, "SpeedButton3", QStringLiteral("What is this"));
    price->addWidget(priceInfo);
    connect(priceInfo, &QToolButton::clicked, this, Guarded([] { ShowInformation(DefaultPriceInformation); }));
    price->addStretch();
    auto* connectButton =
        Named(new QPushButton(QStringLiteral("Connect to ") + FromCp1252(ResultsSiteName), this), "ConnectButton1");
    connect(connectButton, &QPushButton::clicked, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ConnectToVelmora(); }));
    price->addWidget(connectButton);
    auto* options = new QVBoxLayout;
    options->addLayout(price);
    autoPrint_ =
        Named(new QCheckBox(QStringLiteral("Automatically print log as each page is full"), this), "AutoPrintCheckBox");
    options->addWidget(autoPrint_);
    auto* second = new QHBoxLayout;
    singleCrsCrs2_ = Named(new QCheckBox(QStringLiteral("2nd Run Timing for Single Course after reset"), this),
                           "SingleCrsCrs2CheckBox");
    second->addWidget(singleCrsCrs2_);
    auto* secondInfo = InfoButton(this, "SpeedButton4", QStringLiteral("?"));
    second->addWidget(secondInfo);
    second->addStretch();
    connect(secondInfo, &QToolButton::clicked, this,
            Guarded([this] { ShowInformation(S(singleCrsCrs2_->text()) + "\r\r" + SecondRunInformation); }));
    options->addLayout(second);
    updateTimes_ = Named(
        new QCheckBox(QStringLiteral("Update Times on Competitors Screen while Timing (may make things slow)"), this),
        "UpdateTimesCheckBox");
    options->addWidget(updateTimes_);
    // Both boxes start hidden but are filled and connected like the visible ones, so the record's
    // flags still have a control that follows them.
    optiv_ = Named(new QCheckBox(this), "OptivCheckBox");
    optiv_->hide();
    roc_ = Named(new QCheckBox(QStringLiteral("This is a 'Race of Champions' Race"), this), "ROCCheckbox");
    roc_->hide();
    options->addStretch();
    grid->addLayout(options, 3, 1);

    // These three take picks only, so the filter drops other keys for them. The frames must have
    // been built by now, since their builders create the combos.
    for (QComboBox* combo : {highSchool_, seriesMethod_, racesThatCount_})
        combo->installEventFilter(this);
    // These are watched for focus: leaving the date, description, price or series name runs a
    // check or stores the finished entry.
    for (QWidget* w : {static_cast<QWidget*>(raceDatePicker_), static_cast<QWidget*>(raceDescription_),
                       static_cast<QWidget*>(defaultPrice_), static_cast<QWidget*>(seriesName_)})
        w->installEventFilter(this);
    grid->setRowStretch(4, 1);
    // Connecting comes last because filling the controls already emits changes: the first addItem,
    // for example, moves a combo from index -1 to 0, and a connected handler would write that 0
    // into the record.
    ConnectControls();
}

// Course 1 is the left frame and course 2 the right one. The control arrays have three slots so
// that the course number is the index; slot 0 stays null, and loops over them run from 1 to 2.
QGroupBox* HeaderPageWidget::BuildCourseFrame(int course) {
    const bool left = course == 1;
    auto* frame = Named(new QGroupBox(this), left ? "LeftGroupBox" : "RightGroupBox");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Pacesetter"), frame), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("ID      Name                Handicap"), frame), 0, 1, 1, 3);
    auto* combo = Named(new QComboBox(frame), left ? "LeftPaceCombo" : "RightPaceCombo");
    // The choice shows any pacesetter a race file names, also one that is not in the list.
    combo->setEditable(true);
    // The line edit is there for setEditText alone; being read-only, it takes no typing from the
    // operator.
    combo->lineEdit()->setReadOnly(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(36);
    // A fixed-width font lets columns padded with spaces line up; where this one is not installed,
    // Qt substitutes another.
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    combo->setFont(fixed);
    layout->addWidget(combo, 1, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Time"), frame), 2, 0);
    auto* time = Named(new QLineEdit(frame), left ? "LeftPaceTime" : "RightPaceTime");
    layout->addWidget(time, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Par Time"), frame), 2, 2);
    auto* par = Named(new QLabel(frame), left ? "LeftParTime" : "RightParTime");
    // Without this a label guesses from its content whether the text is rich text; plain text is
    // shown as it stands.
    par->setTextFormat(Qt::PlainText);
    // Room for the longest par time, so that a new one moves nothing.
    par->setMinimumWidth(par->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.00")));
    layout->addWidget(par, 2, 3);
    auto* slalom = Named(new QCheckBox(QStringLiteral("This course is a Slalom"), frame),
                         left ? "SlalomLeftCheckBox" : "SlalomRightCheckBox");
    layout->addWidget(slalom, 3, 0, 1, 4);
    // The note belongs to the right frame; the left one keeps its room, so that both frames line up.
    auto* note = new QLabel(QStringLiteral("(only fill in this box if it's a dual course race)"), frame);
    layout->addWidget(note, 4, 0, 1, 4);
    if (left) {
        QSizePolicy keep = note->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        note->setSizePolicy(keep);
        note->hide();
    }
    courseFrame_[course] = frame;
    paceCombo_[course] = combo;
    paceTime_[course] = time;
    parTime_[course] = par;
    slalom_[course] = slalom;
    combo->installEventFilter(this);
    time->installEventFilter(this);
    return frame;
}

QWidget* HeaderPageWidget::BuildSeriesFrame() {
    auto* series = Named(new QGroupBox(QStringLiteral("Race Series and High School"), this), "SeriesGroupBox");
    auto* form = new QFormLayout(series);
    auto* league = new QHBoxLayout;
    highSchool_ = Named(new QComboBox(series), "HighSchoolCombo");
    // HeaderPage.HighSchool holds the position in this list, and HighSchoolComboChange tests for 0
    // and 1, so the order of the choices is part of the stored data.
    for (const std::string& name : HighSchoolChoices)
        highSchool_->addItem(FromCp1252(name));
    league->addWidget(highSchool_);
    auto* rules = Named(new QPushButton(QStringLiteral("Explanation && Rules"), series), "HighSchoolRulesButton");
    connect(rules, &QPushButton::clicked, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowHighSchoolRules(); }));
    league->addWidget(rules);
    form->addRow(QStringLiteral("High School Scoring"), league);
    auto* name = new QHBoxLayout;
    seriesName_ = Named(new QComboBox(series), "SeriesNameCombo");
    seriesName_->setEditable(true);
    // Pressing Enter does not add a typed name to the drop-down; its entries come from
    // SeriesNameList when the page is refreshed.
    seriesName_->setInsertPolicy(QComboBox::NoInsert);
    name->addWidget(seriesName_, 1);
    auto* clear = InfoButton(series, "SpeedButton5", QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Clear drop down list of Series Names"));
    name->addWidget(clear);
    auto* seriesInfo = InfoButton(series, "RaceSeriesButton", QStringLiteral("?"));
    name->addWidget(seriesInfo);
    connect(seriesInfo, &QToolButton::clicked, this, Guarded([] { ShowInformation(RaceSeriesInformation); }));
    // Only the remembered names are cleared. The race keeps its series name, and the drop-down is
    // rebuilt by the next ShowHeaderRecord that finds the box without focus.
    connect(clear, &QToolButton::clicked, this, Guarded([] {
                if (ConfirmOKCancel(ClearSeriesNamesQuestion)) SeriesNameList.SeriesNames.clear();
            }));
    form->addRow(QStringLiteral("Series Name*"), name);
    seriesMethod_ = Named(new QComboBox(series), "SeriesMethodCombo");
    for (const std::string& method : SeriesMethodChoices)
        seriesMethod_->addItem(FromCp1252(method));
    form->addRow(QStringLiteral("Scoring Method*"), seriesMethod_);
    racesThatCount_ = Named(new QComboBox(series), "NumberRacesThatCountCombo");
    // With "All" in front, the index equals the number of races that count: 0 stands for all, and
    // the entry "5" sits at index 5.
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
    // The two radio buttons share a parent and so exclude each other without a button group; one
    // is checked from the start so that there is always a choice.
    maleRadio_->setChecked(true);
    atLeast->addWidget(maleRadio_);
    atLeast->addWidget(femaleRadio_);
    atLeast->addWidget(new QLabel(QStringLiteral("(can be 0)"), series));
    form->addRow(QStringLiteral("at least "), atLeast);
    seriesDual_ = Named(new QCheckBox(QStringLiteral("Use two runs combined (as opposed to best result)"), series),
                        "SeriesDualCheckBox");
    form->addRow(seriesDual_);
    return series;
}

// ---- Controls to records ----

void HeaderPageWidget::ConnectControls() {
    // dateChanged also fires when the program sets the date, so ShowHeaderRecord blocks the picker
    // before it does so. The same holds for the combos, spin boxes and check boxes below.
    connect(raceDatePicker_, &QDateEdit::dateChanged, this,
            Guarded([](const QDate& date) { Race.HeaderPage.RaceDate = DateNumber(date); }));
    connect(raceDescription_, &QLineEdit::textEdited, this,
            Guarded([](const QString& text) { Race.HeaderPage.RaceDescription = S(text); }));
    connect(weather_, &QLineEdit::textEdited, this,
            Guarded([](const QString& text) { Race.HeaderPage.Weather = S(text); }));
    connect(raceComments_, &QLineEdit::textEdited, this,
            Guarded([](const QString& text) { Race.HeaderPage.RaceComments = S(text); }));
    connect(status_, &QButtonGroup::idClicked, this, Guarded([](int id) {
                // The new status has to be in the record first, because StatusChoiceChanged is
                // handed the race and not the id.
                Race.HeaderPage.Status = id;
                StatusChoiceChanged(Race);
            }));
    connect(hcAccuracy_, &QButtonGroup::idClicked, this, Guarded([this](int id) {
                // An installation setting is written to disk at once here, hence the test that the
                // window is showing.
                if (!WindowShowing()) return;
                Defaults.HandicapAccuracy = id;
                SaveDefaults();
            }));
    connect(highSchool_, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                // HighSchoolComboChange reads the record and not the index, so the assignment has
                // to come first.
                Race.HeaderPage.HighSchool = index;
                HighSchoolComboChange();
            }));
    // editTextChanged covers both typing and picking from the list. It fires for program changes
    // too, which is why a refresh blocks this combo throughout.
    connect(seriesName_, &QComboBox::editTextChanged, this,
            Guarded([](const QString& text) { Race.HeaderPage.SeriesName = S(text); }));
    connect(seriesMethod_, &QComboBox::currentIndexChanged, this,
            Guarded([](int index) { Race.HeaderPage.SeriesMethod = index; }));
    connect(racesThatCount_, &QComboBox::currentIndexChanged, this,
            Guarded([](int index) { Race.HeaderPage.NumberRacesThatCount = index; }));
    // This and the next two settings change Defaults in memory; unlike the handicap accuracy,
    // their handlers do not call SaveDefaults.
    connect(numIncluded_, &QSpinBox::valueChanged, this, Guarded([](int n) { Defaults.NumInFamilyFriendsTeam = n; }));
    connect(atLeast_, &QSpinBox::valueChanged, this,
            Guarded([](int n) { Defaults.AtLeastNumInFamilyFriendsTeam = n; }));
    // clicked comes only from the operator. toggled would also come from the button that is
    // unchecked when a refresh checks the other one, since ShowChecked blocks just the button it
    // sets.
    for (QRadioButton* radio : {maleRadio_, femaleRadio_})
        connect(radio, &QRadioButton::clicked, this,
                Guarded([this] { Defaults.AtLeastSexInFamilyFriendsTeam = maleRadio_->isChecked() ? 'M' : 'F'; }));
    // Pairs each box with the record flag it drives, so one loop connects them all. A new box also
    // needs its line in ShowHeaderRecord, or it will not follow a loaded race.
    const std::pair<QCheckBox*, bool RaceHeaderPageType::*> boxes[] = {
        {seriesDual_, &RaceHeaderPageType::SeriesDual},       {optiv_, &RaceHeaderPageType::Optiv},
        {autoPrint_, &RaceHeaderPageType::AutoPrint},         {roc_, &RaceHeaderPageType::ROC},
        {singleCrsCrs2_, &RaceHeaderPageType::SingleCrsCrs2}, {slalom_[1], &RaceHeaderPageType::SlalomLeft},
        {slalom_[2], &RaceHeaderPageType::SlalomRight}};
    for (const auto& [box, field] : boxes) {
        // A plain copy for the lambda, because structured bindings cannot be captured before
        // C++20.
        auto member = field;
        connect(box, &QCheckBox::toggled, this, Guarded([member](bool on) { Race.HeaderPage.*member = on; }));
    }
    // The second handler on this box. Qt calls slots in the order they were connected, so
    // Race.HeaderPage.ROC already has its new value when the main window receives the signal.
    connect(roc_, &QCheckBox::toggled, this, Guarded([this] { emit ROCCheckboxClicked(); }));
    connect(updateTimes_, &QCheckBox::toggled, this, Guarded([](bool on) { HeaderPageView.UpdateTimes = on; }));
    for (int course = 1; course <= 2; ++course) {
        // activated fires only for an operator's pick, also when the same entry is picked again.
        // The refresh afterwards shows what the choice changed in the time and par time.
        connect(paceCombo_[course], &QComboBox::activated, this, Guarded([this, course](int index) {
                    PacesetterChosen(Race, course, S(paceCombo_[course]->itemText(index)));
                    ShowHeaderRecord();
                }));
        connect(paceTime_[course], &QLineEdit::textEdited, this, Guarded([this, course](const QString& text) {
                    std::string label;
                    // The label is replaced only when PaceTimeTyped returns true; otherwise the
                    // par time already shown stays.
                    if (PaceTimeTyped(Race, course, S(text), label)) parTime_[course]->setText(Q(label));
                }));
    }
}

// Returning true swallows a key before the control sees it. Focus events are only observed and
// still reach the control, which needs them for its own cursor and selection.
bool HeaderPageWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int course = 1; course <= 2; ++course) {
        if (watched == paceCombo_[course]) {
            if (Enters(event)) LeftPaceComboEnter(course);
            if (type == QEvent::KeyPress && !OpensOrLeaves(static_cast<QKeyEvent*>(event))) return true;
        }
        if (watched == paceTime_[course]) {
            if (type == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                // Only single printable ASCII characters, 0x20 to 0x7E, are put to the test.
                // Backspace arrives as 0x08 and the arrow keys with an empty text, so editing and
                // moving still work.
                if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F &&
                    !PaceTimeKeyAccepted(static_cast<char>(text[0].unicode())))
                    return true;
            }
            if (Leaves(event)) {
                // The text that PaceTimeEntered returns replaces what was typed, so the box shows
                // the entry in its final form before the rest of the page is refreshed.
                paceTime_[course]->setText(Q(PaceTimeEntered(Race, course, S(paceTime_[course]->text()))));
                ShowHeaderRecord();
            }
        }
    }
    if ((watched == highSchool_ || watched == seriesMethod_ || watched == racesThatCount_) &&
        type == QEvent::KeyPress && !OpensOrLeaves(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == raceDescription_ && Enters(event)) raceDescriptionHold_ = Race.HeaderPage.RaceDescription;
    // The date is part of the file lookup, so leaving it runs the check as well. Suppose the held
    // text is "Spring" and "Cup" is typed: if no such race exists, "Spring" stays held, and
    // leaving the date later checks "Cup" again under the new date.
    if ((watched == raceDescription_ || watched == raceDatePicker_) && Leaves(event)) RaceDescriptionExit();
    if (watched == defaultPrice_ && Leaves(event) && WindowShowing()) {
        defaultPrice_->setText(Q(DefaultPriceEntered(S(defaultPrice_->text()))));
        SaveDefaults();
    }
    // A series name being typed is not remembered by a save until the box is left.
    if (watched == seriesName_ && Enters(event)) SeriesNameList.SeriesNameFocused = true;
    // Opening the drop-down does not count as leaving, so the flag stays set while the list is
    // open. On a real exit the name returned by SeriesNameLeft replaces the one in the record, and
    // the refresh shows it.
    if (watched == seriesName_ && Leaves(event)) {
        SeriesNameList.SeriesNameFocused = false;
        Race.HeaderPage.SeriesName = SeriesNameLeft(Race.HeaderPage.SeriesName);
        ShowHeaderRecord();
    }
    return QWidget::eventFilter(watched, event);
}

// Serves both courses. Refills the list each time the control is entered, so edits to the
// pacesetters appear without further notice. With an empty list it offers the editor and tries
// again, until there are entries or the operator gives up.
void HeaderPageWidget::LeftPaceComboEnter(int course) {
    QComboBox* combo = paceCombo_[course];
    for (;;) {
        std::vector<std::string> entries = PacesetterEntries();
        // Taken before clear(), which empties the edit text as well; adding items would then show
        // the first pacesetter instead of the race's own.
        QString shown = combo->currentText();
        {
            QSignalBlocker block(combo);
            combo->clear();
            for (const std::string& entry : entries)
                combo->addItem(Q(entry));
            combo->setEditText(shown);
        }
        if (!entries.empty()) return;
        // Answering no skips the editor through the short circuit, and an editor that returns
        // false also ends the loop. The signal blocker's scope has closed before either window
        // opens.
        if (!ConfirmYesNo(NoPacesettersQuestion) || !Installed<PacesetterEditor>::Get().EditPacesetters()) return;
    }
}

// Without this the loaded description would be compared with that of the previous race, and
// leaving the field would warn about the race's own file.
void HeaderPageWidget::RaceLoaded() {
    raceDescriptionHold_ = Race.HeaderPage.RaceDescription;
}

void HeaderPageWidget::RaceDescriptionExit() {
    if (Race.HeaderPage.RaceDescription != raceDescriptionHold_ &&
        RaceFileOfDescriptionExists(Race.HeaderPage.RaceDescription, Race.HeaderPage.RaceDate)) {
        ShowWarning(ExistingRaceWarning + Race.HeaderPage.RaceDescription);
        // Holding the text just warned about keeps the same warning from returning on every later
        // exit.
        raceDescriptionHold_ = Race.HeaderPage.RaceDescription;
    }
    SetCaption();
}

// Shows or hides menu actions of the main window, found by object name; a name that is not found
// is skipped. Choice 0 hides both pairs, 1 shows both, and any other shows only the
// byHighSchoolTeam pair.
void HeaderPageWidget::HighSchoolComboChange() {
    const bool league = Race.HeaderPage.HighSchool != 0;
    const bool colorado = Race.HeaderPage.HighSchool == 1;
    for (const char* name : {"byHighSchoolTeam1", "byHighSchoolTeam2"})
        if (auto* action = window()->findChild<QAction*>(QLatin1String(name))) action->setVisible(league);
    for (const char* name : {"COHighSchoolPoints1", "COHighSchoolPoints2"})
        if (auto* action = window()->findChild<QAction*>(QLatin1String(name))) action->setVisible(colorado);
}

// ---- Records to controls ----

void HeaderPageWidget::ShowHeaderRecord() {
    QWidget* focus = QApplication::focusWidget();
    // A control counts as in use when it or a child of it has the focus, as with the inner line
    // edit of a combo or date box. Without focus anywhere, every control is free.
    auto free = [focus](QWidget* w) { return focus != w && !(focus && w->isAncestorOf(focus)); };

    // A race date of 0 or one that is no real date leaves the picker unchanged, so the picker can
    // then differ from the record.
    if (free(raceDatePicker_) && Race.HeaderPage.RaceDate != 0) {
        QDate date = DateOf(Race.HeaderPage.RaceDate);
        if (date.isValid() && raceDatePicker_->date() != date) {
            QSignalBlocker block(raceDatePicker_);
            raceDatePicker_->setDate(date);
        }
    }
    if (free(raceDescription_)) ShowText(raceDescription_, Race.HeaderPage.RaceDescription);
    if (free(weather_)) ShowText(weather_, Race.HeaderPage.Weather);
    if (free(raceComments_)) ShowText(raceComments_, Race.HeaderPage.RaceComments);
    // No focus test is needed for the radio groups: a click stores the new id at once, so a
    // refresh finds control and record in agreement.
    ShowChoice(status_, Race.HeaderPage.Status);
    ShowChoice(hcAccuracy_, Defaults.HandicapAccuracy);
    if (free(defaultPrice_)) ShowText(defaultPrice_, DefaultPriceText());
    // Compared here as well as in ShowIndex, because the blocked signal will not run
    // HighSchoolComboChange; without the call the menus would keep the previous race's state.
    if (highSchool_->currentIndex() != Race.HeaderPage.HighSchool) {
        ShowIndex(highSchool_, Race.HeaderPage.HighSchool);
        HighSchoolComboChange();
    }
    if (free(seriesName_)) {
        QStringList names;
        for (const std::string& name : SeriesNameList.SeriesNames)
            names << Q(name);
        QStringList shown;
        for (int i = 0; i < seriesName_->count(); ++i)
            shown << seriesName_->itemText(i);
        // Has to cover the whole rebuild: clear() changes the edit text, and the connected handler
        // would write that into Race.HeaderPage.SeriesName before it is read below.
        QSignalBlocker block(seriesName_);
        if (shown != names) {
            seriesName_->clear();
            seriesName_->addItems(names);
        }
        // Tested after the rebuild, since filling an empty combo selects its first entry and so
        // changes the text shown.
        if (seriesName_->currentText() != Q(Race.HeaderPage.SeriesName))
            seriesName_->setEditText(Q(Race.HeaderPage.SeriesName));
    }
    ShowIndex(seriesMethod_, Race.HeaderPage.SeriesMethod);
    ShowIndex(racesThatCount_, Race.HeaderPage.NumberRacesThatCount);
    ShowValue(numIncluded_, Defaults.NumInFamilyFriendsTeam);
    ShowValue(atLeast_, Defaults.AtLeastNumInFamilyFriendsTeam);
    // Only 'F' selects Females; any other stored character shows as Males.
    ShowChecked(Defaults.AtLeastSexInFamilyFriendsTeam == 'F' ? femaleRadio_ : maleRadio_, true);
    ShowChecked(seriesDual_, Race.HeaderPage.SeriesDual);
    ShowChecked(optiv_, Race.HeaderPage.Optiv);
    ShowChecked(autoPrint_, Race.HeaderPage.AutoPrint);
    ShowChecked(roc_, Race.HeaderPage.ROC);
    ShowChecked(singleCrsCrs2_, Race.HeaderPage.SingleCrsCrs2);
    ShowChecked(updateTimes_, HeaderPageView.UpdateTimes);
    ShowChecked(slalom_[1], Race.HeaderPage.SlalomLeft);
    ShowChecked(slalom_[2], Race.HeaderPage.SlalomRight);
    for (int course = 1; course <= 2; ++course) {
        // Course names come from the settings, so renamed courses show in the frame titles from
        // the next refresh on.
        QString caption = Q(course == 1 ? Defaults.Course1Name : Defaults.Course2Name);
        if (courseFrame_[course]->title() != caption) courseFrame_[course]->setTitle(caption);
        const std::string combo = PaceComboShownText(Race, course);
        // The name goes in as edit text and not as an index, so a pacesetter missing from the list
        // can be shown too.
        if (free(paceCombo_[course]) && paceCombo_[course]->currentText() != Q(combo)) {
            QSignalBlocker block(paceCombo_[course]);
            paceCombo_[course]->setEditText(Q(combo));
        }
        // While a pace time is typed its label shows what the time would give.
        if (free(paceTime_[course])) {
            ShowText(paceTime_[course], PaceTimeShownText(Race, course));
            ShowText(parTime_[course], ParTimeLabelText(Race, course));
        }
    }
}

// Overwrites the date in the race record and not just the display; the picker then follows through
// the ordinary refresh, unless it has the focus.
void HeaderPageWidget::ResetRaceDatePicker() {
    raceDatePicker_->setMinimumDate(QDate(2000, 7, 1));
    Race.HeaderPage.RaceDate = SystemClock().TodayDate();
    ShowHeaderRecord();
}

// Unlike ShowHeaderRecord, this does not test the focus, so a price being typed is replaced by the
// stored one.
void HeaderPageWidget::ShowSettings() {
    ShowChoice(hcAccuracy_, Defaults.HandicapAccuracy);
    ShowText(defaultPrice_, DefaultPriceText());
}

// window() is the top-level window that holds this page, so the answer does not depend on which
// tab is in front.
bool HeaderPageWidget::WindowShowing() const {
    return window()->isVisible();
}
