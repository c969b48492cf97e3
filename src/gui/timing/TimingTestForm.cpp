/*
 * Lets the operator choose and test the timer and scoreboard connections. Most choices are written
 * into the setup state behind C() or passed to DevicePorts, after which Refresh copies that state
 * back to the widgets; scoreboard options go straight into DeviceLayer.TimingData. The constructor
 * builds both pages, then connects the signals, then refreshes, so that filling the lists triggers
 * no handler. Timer1 drives the device poll and updates the impulse list and raw data while the
 * window is visible. The scoreboard test runs apart from this as a chain of single-shot timer
 * steps that ends when the test stops or the window hides.
 */
#include "gui/timing/TimingTestForm.h"
#include "gui/program/CommandGuard.h"

#include "core/timing/TimingSetupWindows.h"

#include "core/files/SettingsFile.h"
#include "core/seams/Prompter.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/ScoreboardFields.h"
#include "core/timing/ScoreboardTypes.h"
#include "core/timing/TimerTables.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/DAK7000Form.h"
#include "gui/timing/DeviceManagerForm.h"
#include "gui/timing/InputMappingForm.h"
#include "gui/timing/PTBOptionsForm.h"
#include "gui/timing/TAG980OptionsForm.h"
#include "platform/Cp1252.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QComboBox* List(QWidget* parent, const char* name) {
    auto* combo = Named(new QComboBox(parent), name);
    return combo;
}

// A port list keeps its width whatever device names its items carry; its pop-up shows them whole.
QComboBox* PortChoice(QWidget* parent, const char* name) {
    QComboBox* combo = List(parent, name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // About 24 characters set the width instead of the longest item, so a long device name cannot
    // stretch the window.
    combo->setMinimumContentsLength(24);
    combo->view()->setTextElideMode(Qt::ElideNone);
    return combo;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
    return Named(new QLabel(text, parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QPushButton(caption, parent), name);
}

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    QStringList texts;
    for (const std::string& item : items)
        texts << Q(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    // Rebuilding would lose the current choice and close an open list, so the items are replaced
    // only when they differ from those shown.
    if (shown != texts) {
        combo->clear();
        combo->addItems(texts);
    }
}

void Show(QComboBox* combo, const std::string& text) {
    // A text that is not in the list gives index -1, which leaves the list with nothing chosen.
    combo->setCurrentIndex(combo->findText(Q(text)));
}

// A port list: each number shows the device it is; the item's value is the number alone.
void SetPortItems(QComboBox* combo, const std::vector<std::string>& items) {
    QStringList texts, values;
    for (const std::string& item : items) {
        // Items with no port number give 0 and are shown as they stand. A numbered item gets its
        // device path in brackets after it, while its value stays the plain item text.
        const int port = PortNumber(item);
        values << Q(item);
        texts << (port == 0
                      ? Q(item)
                      : Q(item) + QStringLiteral("  (") + FromFileName(PortMap().DevicePath(port)) + QLatin1Char(')'));
    }
    QStringList shownTexts, shownValues;
    for (int i = 0; i < combo->count(); ++i) {
        shownTexts << combo->itemText(i);
        shownValues << combo->itemData(i).toString();
    }
    // Both texts and values are compared: the same port number may now stand for another device,
    // which changes only the text.
    if (shownTexts == texts && shownValues == values) return;
    combo->clear();
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts[i], values[i]);
    // The list box itself is only about 24 characters wide, so its pop-up is widened to the
    // longest item plus the frame on both sides.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 2 * combo->view()->frameWidth());
}

void ShowPort(QComboBox* combo, const std::string& port) {
    // The search goes by the item's value and not by its text, because the text also carries the
    // device path.
    combo->setCurrentIndex(combo->findData(Q(port)));
}

std::string ChosenPort(QComboBox* list) {
    return ToCp1252(list->currentData().toString());
}

// Handlers write this state and Refresh reads it, so a change made by DevicePorts shows up at the
// next Refresh without the widgets being told about it one by one.
TimingSetupControls& C() {
    return DevicePorts.C;
}

// How many of the newest impulse rows RefreshImpulses compares on each call. It bounds the work of
// a tick that comes ten times a second, however long the list has grown.
constexpr int GridRowsRedrawn = 50;

} // namespace

// The test object works on the same scoreboard and device objects as the rest of this window,
// which is why ShowTestStep can read the last board line from DeviceScoreboards.
TTimingTestForm::TTimingTestForm(QWidget* parent) : QDialog(parent), test_(DeviceScoreboards, DeviceLayer) {
    setObjectName(QStringLiteral("TimingTestForm"));
    setWindowTitle(QStringLiteral("Setup and Test Timing"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* note = new QLabel(QStringLiteral("NOTE:"), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    top->addWidget(note);
    top->addWidget(new QLabel(
        QStringLiteral(
            "If your timer isn't communicating with the software, don't leave this screen until it works here!"),
        this));
    DeviceManagerButton = Button(this, "DeviceManagerButton", QStringLiteral("Device Manager"));
    top->addWidget(DeviceManagerButton);
    layout->addLayout(top);
    ReconfigPanel = Label(this, "ReconfigPanel", QStringLiteral("Reconfiguring ports, please wait . . ."));
    ReconfigPanel->hide();
    layout->addWidget(ReconfigPanel);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(BuildTimerPage(), QStringLiteral("Timer"));
    PageControl1->addTab(BuildScoreboardPage(), QStringLiteral("Scoreboard"));
    layout->addWidget(PageControl1);
    OKButton = Button(this, "OKButton", QStringLiteral("OK"));
    layout->addWidget(OKButton, 0, Qt::AlignRight);

    Timer1 = Named(new QTimer(this), "Timer1");
    // Ten ticks a second. Both timers start in the constructor and not when the window is shown;
    // the tick handlers themselves check whether there is anything to do.
    Timer1->setInterval(100);
    LANUSBTimer = Named(new QTimer(this), "LANUSBTimer");
    LANUSBTimer->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, GuardedTick([this] { Timer1Timer(); }));
    connect(LANUSBTimer, &QTimer::timeout, this, GuardedTick([this] { LANUSBTimerTimer(); }));

    DeviceScoreboards.InitScoreboardState();
    // Connected only now, after the pages are built. Adding the first item to a list changes its
    // index, and setting the spin box's range can change its value; either would otherwise
    // overwrite stored settings with the widgets' defaults.
    Connect();
    Refresh();
    Timer1->start();
    LANUSBTimer->start();
}

TTimingTestForm::~TTimingTestForm() = default;

QWidget* TTimingTestForm::BuildTimerPage() {
    auto* page = Named(new QWidget(this), "TimerSheet");
    auto* layout = new QVBoxLayout(page);

    auto* kinds = new QHBoxLayout;
    TimerSerialRadio = Named(new QRadioButton(QStringLiteral("Serial"), page), "TimerSerialRadio");
    TimerLANRadio = Named(new QRadioButton(QStringLiteral("LAN"), page), "TimerLANRadio");
    TimerUSBRadio = Named(new QRadioButton(QStringLiteral("USB"), page), "TimerUSBRadio");
    // Matches the panels as built: the serial panel is visible and the other two are hidden.
    // Refresh later sets radios and panels from the same ConnectionKind.
    TimerSerialRadio->setChecked(true);
    kinds->addWidget(TimerSerialRadio);
    kinds->addWidget(TimerLANRadio);
    kinds->addWidget(TimerUSBRadio);
    kinds->addStretch();
    layout->addLayout(kinds);

    SerialPanel = Named(new QWidget(page), "SerialPanel");
    auto* serial = new QGridLayout(SerialPanel);
    serial->addWidget(new QLabel(QStringLiteral("Serial Port"), SerialPanel), 0, 0);
    TimerPort = PortChoice(SerialPanel, "TimerPort");
    serial->addWidget(TimerPort, 1, 0);
    serial->addWidget(new QLabel(QStringLiteral("Timer"), SerialPanel), 0, 1);
    TimerType = List(SerialPanel, "TimerType");
    for (const std::string& item : TimerTypeItems())
        TimerType->addItem(Q(item));
    serial->addWidget(TimerType, 1, 1);
    const char* captions[] = {"Baud Rate", "Parity", "Bits", "Stop Bits"};
    // Holds the addresses of the member pointers, so the loop can create each label and store it
    // in its member. The captions go into grid row 2 and the values below them into row 3.
    QLabel** values[] = {&BaudLabel, &ParityLabel, &BitsLabel, &StopBitsLabel};
    const char* names[] = {"BaudLabel", "ParityLabel", "BitsLabel", "StopBitsLabel"};
    for (int i = 0; i < 4; ++i) {
        serial->addWidget(new QLabel(Q(captions[i]), SerialPanel), 2, i);
        *values[i] = Label(SerialPanel, names[i]);
        serial->addWidget(*values[i], 3, i);
    }
    PTBOptionsButton = Button(SerialPanel, "PTBOptionsButton", QStringLiteral("PTB605 / CP705 &Options"));
    PTBOptionsButton->setEnabled(false);
    // Starts in row 1, column 2 and spans two columns, next to the port and timer lists.
    serial->addWidget(PTBOptionsButton, 1, 2, 1, 2);
    layout->addWidget(SerialPanel);

    LANPanel = Named(new QWidget(page), "LANPanel");
    auto* lan = new QGridLayout(LANPanel);
    lan->addWidget(new QLabel(QStringLiteral("Timer"), LANPanel), 0, 0);
    LANTimerType = List(LANPanel, "LANTimerType");
    for (const std::string& item : LANTimerTypeItems())
        LANTimerType->addItem(Q(item));
    lan->addWidget(LANTimerType, 1, 0);
    lan->addWidget(new QLabel(QStringLiteral("IP Address of Timer"), LANPanel), 0, 1);
    LANIPLabel = Label(LANPanel, "LANIPLabel", QStringLiteral("0.0.0.0"));
    lan->addWidget(LANIPLabel, 1, 1);
    ChangeIPButton = Button(LANPanel, "ChangeIPButton", QStringLiteral("Change IP"));
    LANConnectButton = Button(LANPanel, "LANConnectButton", QStringLiteral("Connect"));
    lan->addWidget(ChangeIPButton, 1, 2);
    lan->addWidget(LANConnectButton, 1, 3);
    lan->addWidget(new QLabel(QStringLiteral("Status :"), LANPanel), 2, 0);
    LANStatusLabel = Label(LANPanel, "LANStatusLabel", QStringLiteral("Not Connected"));
    lan->addWidget(LANStatusLabel, 2, 1);
    LANInfoButton = Button(LANPanel, "LANInfoButton", QStringLiteral("TAG Heuer CP 540"));
    lan->addWidget(LANInfoButton, 2, 2);
    LANPanel->hide();
    layout->addWidget(LANPanel);

    USBPanel = Named(new QWidget(page), "USBPanel");
    auto* usb = new QGridLayout(USBPanel);
    usb->addWidget(new QLabel(QStringLiteral("Timer"), USBPanel), 0, 0);
    USBTimerType = List(USBPanel, "USBTimerType");
    for (const std::string& item : USBTimerTypeItems())
        USBTimerType->addItem(Q(item));
    usb->addWidget(USBTimerType, 1, 0);
    USBStatusLabel = Label(USBPanel, "USBStatusLabel", QStringLiteral("ALGE Timy Status : not connected"));
    usb->addWidget(USBStatusLabel, 1, 1);
    TimyControlButton = Button(USBPanel, "TimyControlButton", QStringLiteral("Timy Control"));
    usb->addWidget(TimyControlButton, 1, 2);
    USBPanel->hide();
    layout->addWidget(USBPanel);

    auto* delays = new QHBoxLayout;
    delays->addWidget(new QLabel(QStringLiteral("Minimum time from 1 input to the next (delay)"), page));
    auto delayEdit = [&](const char* name, const char* caption) {
        delays->addWidget(new QLabel(Q(caption), page));
        auto* edit = Named(new QLineEdit(page), name);
        // Four characters are just enough for the largest delay, 59.9.
        edit->setMaxLength(4);
        // Digits and a point only; backspace and tab work as ever.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
        delays->addWidget(edit);
        return edit;
    };
    // editingFinished on these two fields leads to DelayExit with 1 for the start and 2 for the
    // finish.
    StartDelay = delayEdit("StartDelay", "Start");
    FinishDelay = delayEdit("FinishDelay", "Finish");
    delays->addWidget(new QLabel(QStringLiteral("minimum is 0.1, maximum is 59.9 seconds"), page));
    layout->addLayout(delays);

    MappingButton = Button(page, "MappingButton", QStringLiteral("&Input Mapping"));
    MappingButton->setEnabled(false);
    layout->addWidget(MappingButton, 0, Qt::AlignLeft);
    SharedPortPanel = Label(page, "SharedPortPanel",
                            QStringLiteral("The Scoreboard shares the Timer's serial port and its line settings"));
    SharedPortPanel->hide();
    layout->addWidget(SharedPortPanel);

    // Six columns and one empty row to start with; RefreshImpulses sets the titles and the real
    // number of rows.
    TimesGrid = Named(new QTableWidget(1, 6, page), "TimesGrid");
    TimesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TimesGrid->verticalHeader()->hide();
    const int widths[] = {30, 30, 70, 70, 73, 11};
    for (int col = 0; col < 6; ++col)
        TimesGrid->setColumnWidth(col, widths[col] * 3 / 2);
    layout->addWidget(TimesGrid);
    layout->addWidget(
        new QLabel(QStringLiteral("Input 1= (L) Start,   2= (L) Finish,   3 = R Start,   4 = R Finish"), page));
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Raw data from Timer : If you see only numbers in brackets you probably have the wrong baud rate"),
        page));
    RawData = Named(new QPlainTextEdit(page), "RawData");
    RawData->setReadOnly(true);
    layout->addWidget(RawData);
    return page;
}

QWidget* TTimingTestForm::BuildScoreboardPage() {
    auto* page = Named(new QWidget(this), "ScoreboardSheet");
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Serial Port"), page), 0, 0);
    SBPort = PortChoice(page, "SBPort");
    grid->addWidget(SBPort, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Scoreboard"), page), 0, 1);
    SBType = List(page, "SBType");
    for (const std::string& item : ScoreboardTypeItems())
        SBType->addItem(Q(item));
    grid->addWidget(SBType, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Baud Rate"), page), 0, 2);
    SBBaud = List(page, "SBBaud");
    grid->addWidget(SBBaud, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Parity"), page), 0, 3);
    SBParityLabel = Label(page, "SBParityLabel");
    grid->addWidget(SBParityLabel, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bits"), page), 0, 4);
    SBBitsLabel = Label(page, "SBBitsLabel");
    grid->addWidget(SBBitsLabel, 1, 4);
    layout->addLayout(grid);

    auto* freeze = new QHBoxLayout;
    FreezeLabel = Label(page, "FreezeLabel", QStringLiteral("Seconds to Freeze on a finisher"));
    freeze->addWidget(FreezeLabel);
    UpDown1 = Named(new QSpinBox(page), "UpDown1");
    // Set before Connect runs. Raising the minimum can move the spin box's value, and a connected
    // handler would write that into the timing data.
    UpDown1->setRange(ScoreboardLeastFreezeSeconds, 999);
    // The spin box makes and owns its editor. It is only looked up here, to name it and to stop
    // typing in it, and must not be deleted.
    SBDelayEdit = UpDown1->findChild<QLineEdit*>();
    SBDelayEdit->setObjectName(QStringLiteral("SBDelayEdit"));
    // The number is chosen with the arrows only.
    SBDelayEdit->setReadOnly(true);
    freeze->addWidget(UpDown1);
    freeze->addStretch();
    layout->addLayout(freeze);
    WorldCupCheckBox =
        Named(new QCheckBox(QStringLiteral("Include 1st run time when displaying 2nd run elapsed"), page),
              "WorldCupCheckBox");
    WorldCupCheckBox->hide();
    layout->addWidget(WorldCupCheckBox);

    MicrotabPanel = Named(new QWidget(page), "MicrotabPanel");
    auto* micro = new QGridLayout(MicrotabPanel);
    micro->setContentsMargins(0, 0, 0, 0);
    MicrotabSBNumericOnlyCheckBox =
        Named(new QCheckBox(QStringLiteral("Numeric Data Only"), MicrotabPanel), "MicrotabSBNumericOnlyCheckBox");
    micro->addWidget(MicrotabSBNumericOnlyCheckBox, 0, 0);
    micro->addWidget(new QLabel(QStringLiteral("Hundredths to pause when scrolling"), MicrotabPanel), 0, 1);
    MicrotabSBScrollSpeedCombo = List(MicrotabPanel, "MicrotabSBScrollSpeedCombo");
    // Single steps up to 10, then tens up to 90. The handler turns the item's text back into the
    // number, so the items must stay plain numbers.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90})
        MicrotabSBScrollSpeedCombo->addItem(QString::number(n));
    micro->addWidget(MicrotabSBScrollSpeedCombo, 0, 2);
    micro->addWidget(new QLabel(QStringLiteral("How many boards wide?"), MicrotabPanel), 1, 1);
    MicrotabSBBoardsWide = List(MicrotabPanel, "MicrotabSBBoardsWide");
    MicrotabSBBoardsWide->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    micro->addWidget(MicrotabSBBoardsWide, 1, 2);
    MicrotabButton = Button(MicrotabPanel, "MicrotabButton", QStringLiteral("Send Message to Microtab"));
    micro->addWidget(MicrotabButton, 1, 0);
    layout->addWidget(MicrotabPanel);

    auto* buttons = new QHBoxLayout;
    TestSB = Button(page, "TestSB", QStringLiteral("&Test Scoreboard"));
    StopTestButton = Button(page, "StopTestButton", QStringLiteral("Stop &Test"));
    // Test and Stop Test take turns: TestSBClick hides the one and shows the other, and TestEnded
    // changes them back once the test is over.
    StopTestButton->hide();
    TAG980Button = Button(page, "TAG980Button", QStringLiteral("TAG HL 980 Options"));
    DAK7000Obutton = Button(page, "DAK7000Obutton", QStringLiteral("Explanation for DAK 7000 Output"));
    for (QPushButton* b : {TestSB, StopTestButton, TAG980Button, DAK7000Obutton})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    DisplayPanel = Named(new QWidget(page), "DisplayPanel");
    auto* display = new QVBoxLayout(DisplayPanel);
    display->addWidget(new QLabel(QStringLiteral("Scoreboard should be displaying . . ."), DisplayPanel));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    SBDisplay1 = Label(DisplayPanel, "SBDisplay1");
    SBDisplay2 = Label(DisplayPanel, "SBDisplay2");
    for (QLabel* l : {SBDisplay1, SBDisplay2}) {
        l->setFont(mono);
        l->setTextFormat(Qt::PlainText);
        display->addWidget(l);
    }
    DisplayPanel->hide();
    layout->addWidget(DisplayPanel);

    DAKPanel = Named(new QWidget(page), "DAKPanel");
    auto* dak = new QVBoxLayout(DAKPanel);
    QString ruler;
    for (int i = 1; i <= 80; ++i)
        ruler += QChar(i % 10 == 0 ? QLatin1Char(static_cast<char>('0' + i / 10 % 10)) : QLatin1Char('.'));
    auto* ruler1 = new QLabel(ruler, DAKPanel);
    DAKLine1 = Label(DAKPanel, "DAKLine1");
    auto* ruler2 = new QLabel(ruler, DAKPanel);
    DAKLine2 = Label(DAKPanel, "DAKLine2");
    // All four lines share the fixed-width font, so that a character of the board line stands
    // exactly under its place in the ruler. Plain text keeps Qt from reading a line as markup.
    for (QLabel* l : {ruler1, DAKLine1, ruler2, DAKLine2}) {
        l->setFont(mono);
        l->setTextFormat(Qt::PlainText);
        dak->addWidget(l);
    }
    DAKPanel->hide();
    layout->addWidget(DAKPanel);
    layout->addStretch();

    TestTimer = Named(new QTimer(this), "TestTimer");
    // Single-shot because the steps do not all last equally long: each step starts the timer again
    // with its own pause.
    TestTimer->setSingleShot(true);
    return page;
}

void TTimingTestForm::Connect() {
    // These are the lists that eventFilter keeps from the keyboard. A new list has to be added
    // here as well if it should behave the same.
    for (QComboBox* list : {TimerPort, TimerType, LANTimerType, USBTimerType, SBPort, SBType, SBBaud,
                            MicrotabSBScrollSpeedCombo, MicrotabSBBoardsWide})
        list->installEventFilter(this);
    // The common path of the seven device lists: ignore the empty choice, run the list's own
    // handler, then refresh, since one choice can change captions, panels and enabled states
    // elsewhere. Index -1 comes when a list is cleared or has no matching item, and is no choice
    // by the operator.
    auto changed = [this](QComboBox* list, auto handler) {
        connect(list, &QComboBox::currentIndexChanged, this, Guarded([this, list, handler](int index) {
                    if (index < 0) return;
                    handler(list, index);
                    Refresh();
                }));
    };
    changed(TimerPort, [](QComboBox* list, int) {
        // The choice is stored before TimerPortChange is called, and the argument says which side
        // it came from. The timer type goes in as a change of the timer side too, the board's baud
        // rate as one of the scoreboard side.
        C().TimerPort = ChosenPort(list);
        DevicePorts.TimerPortChange(TimerPorts::PortList::Timer);
    });
    changed(TimerType, [](QComboBox*, int index) {
        C().TimerType = index;
        DevicePorts.TimerPortChange(TimerPorts::PortList::Timer);
    });
    changed(SBPort, [](QComboBox* list, int) {
        C().SBPort = ChosenPort(list);
        DevicePorts.TimerPortChange(TimerPorts::PortList::Scoreboard);
    });
    changed(SBBaud, [](QComboBox* list, int) {
        C().SBBaud = ToCp1252(list->currentText());
        DevicePorts.TimerPortChange(TimerPorts::PortList::Scoreboard);
    });
    changed(SBType, [](QComboBox*, int index) { DevicePorts.SBTypeChange(index); });
    changed(LANTimerType, [](QComboBox*, int index) { DevicePorts.LANTimerTypeChange(index); });
    changed(USBTimerType, [](QComboBox*, int index) { DevicePorts.USBTimerTypeChange(index); });

    // Counts 0, 1, 2 for serial, LAN and USB, the same numbers that Refresh compares with
    // ConnectionKind. The order of the radios in this loop must therefore stay as it is.
    int kind = 0;
    for (QRadioButton* radio : {TimerSerialRadio, TimerLANRadio, TimerUSBRadio}) {
        // The signal clicked comes only from the operator, while toggled would also fire when
        // Refresh calls setChecked. The kind is captured by value, so each button keeps its own
        // number.
        connect(radio, &QRadioButton::clicked, this, Guarded([this, kind] {
                    DevicePorts.TimerSerialRadioClick(kind);
                    Refresh();
                }));
        ++kind;
    }
    connect(ChangeIPButton, &QPushButton::clicked, this, Guarded([this] {
                DevicePorts.ChangeIPButtonClick();
                Refresh();
            }));
    connect(LANConnectButton, &QPushButton::clicked, this, Guarded([this] {
                DevicePorts.LANConnectButtonClick();
                Refresh();
            }));
    connect(LANInfoButton, &QPushButton::clicked, this, Guarded([this] { LANInfoButtonClick(); }));
    connect(TimyControlButton, &QPushButton::clicked, this, Guarded([this] {
                Installed<TimingSetupWindows>::Get().ShowUSBTimy();
                Refresh();
            }));
    connect(PTBOptionsButton, &QPushButton::clicked, this, Guarded([this] {
                DeviceSetup.PTBOptionsButtonClick();
                Refresh();
            }));
    connect(MappingButton, &QPushButton::clicked, this, Guarded([this] { MappingButtonClick(); }));
    connect(StartDelay, &QLineEdit::editingFinished, this, Guarded([this] { DelayExit(1, StartDelay); }));
    connect(FinishDelay, &QLineEdit::editingFinished, this, Guarded([this] { DelayExit(2, FinishDelay); }));
    connect(DeviceManagerButton, &QPushButton::clicked, this, Guarded([this] { DeviceManagerButtonClick(); }));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    connect(UpDown1, &QSpinBox::valueChanged, this,
            Guarded([](int seconds) { DeviceLayer.TimingData.SBDT = static_cast<uint16_t>(seconds); }));
    connect(WorldCupCheckBox, &QCheckBox::toggled, this, Guarded([](bool on) { DeviceLayer.TimingData.SBWC = on; }));
    connect(MicrotabSBNumericOnlyCheckBox, &QCheckBox::toggled, this,
            Guarded([](bool on) { DeviceLayer.TimingData.MTNO = on; }));
    connect(MicrotabSBScrollSpeedCombo, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                // The item's text is the value that is stored, not its index: the eleventh item,
                // index 10, stands for 20.
                if (index >= 0) DeviceLayer.TimingData.MTSS = MicrotabSBScrollSpeedCombo->currentText().toInt();
            }));
    connect(MicrotabSBBoardsWide, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                if (index >= 0) DeviceLayer.TimingData.MTBW = MicrotabSBBoardsWide->currentText().toInt();
            }));
    connect(MicrotabButton, &QPushButton::clicked, this, Guarded([this] { MicrotabButtonClick(); }));
    connect(TAG980Button, &QPushButton::clicked, this, Guarded([this] { TAG980ButtonClick(); }));
    connect(DAK7000Obutton, &QPushButton::clicked, this, Guarded([this] { DAK7000ObuttonClick(); }));
    connect(TestSB, &QPushButton::clicked, this, Guarded([this] { TestSBClick(); }));
    connect(StopTestButton, &QPushButton::clicked, this, Guarded([this] { StopTestButtonClick(); }));
    connect(TestTimer, &QTimer::timeout, this, GuardedTick([this] { TestTimerTimer(); }));
}

bool TTimingTestForm::eventFilter(QObject* watched, QEvent* event) {
    // The lists are changed with the mouse only.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return qobject_cast<QComboBox*>(watched);
    return QDialog::eventFilter(watched, event);
}

void TTimingTestForm::showEvent(QShowEvent* event) {
    // Set before the refresh, so that the setup state already says the window is showing when the
    // widgets are filled.
    C().Showing = true;
    PageControl1->setCurrentIndex(0);
    Refresh();
    QDialog::showEvent(event);
}

void TTimingTestForm::hideEvent(QHideEvent* event) {
    // A test does not outlive the window.
    if (test_.TestingScoreboard || StopTestButton->isVisible()) StopTestButtonClick();
    C().Showing = false;
    QDialog::hideEvent(event);
}

void TTimingTestForm::Refresh() {
    const TimingSetupControls& c = C();
    // Setting a list from the state would raise its change signal, and the handler would treat
    // that as a new choice, reconfigure the port and call Refresh again. The blockers hold until
    // the function returns.
    QSignalBlocker blocks[] = {QSignalBlocker(TimerPort),   QSignalBlocker(TimerType), QSignalBlocker(SBPort),
                               QSignalBlocker(SBType),      QSignalBlocker(SBBaud),    QSignalBlocker(LANTimerType),
                               QSignalBlocker(USBTimerType)};
    // The items must be in place before ShowPort looks for the chosen one, because refilling a
    // list drops its choice. The same holds for the board's baud rates further down.
    SetPortItems(TimerPort, c.PortItems);
    SetPortItems(SBPort, c.PortItems);
    ShowPort(TimerPort, c.TimerPort);
    TimerType->setCurrentIndex(c.TimerType);
    ShowPort(SBPort, c.SBPort);
    SBType->setCurrentIndex(c.SBType);
    SetItems(SBBaud, c.SBBaudItems);
    Show(SBBaud, c.SBBaud);
    SBBaud->setEnabled(c.SBBaudEnabled);
    SBType->setEnabled(c.SBTypeEnabled);
    SBParityLabel->setText(Q(c.SBParity));
    SBBitsLabel->setText(Q(c.SBBits));
    LANTimerType->setCurrentIndex(c.LANTimerType);
    USBTimerType->setCurrentIndex(c.USBTimerType);
    RefreshScoreboardOptions();

    // These need no blocker, since only the radios' clicked signal is connected and setChecked
    // does not raise it.
    TimerSerialRadio->setChecked(c.ConnectionKind == 0);
    TimerLANRadio->setChecked(c.ConnectionKind == 1);
    TimerUSBRadio->setChecked(c.ConnectionKind == 2);
    SerialPanel->setVisible(c.ConnectionKind == 0);
    LANPanel->setVisible(c.ConnectionKind == 1);
    USBPanel->setVisible(c.ConnectionKind == 2);

    // The list's type is written out because it mixes a combo box with labels, from which the
    // compiler cannot work out a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{TimerType, BaudLabel, ParityLabel, BitsLabel, StopBitsLabel})
        w->setEnabled(c.TimerTypeEnabled);
    BaudLabel->setText(Q(c.BaudLabel));
    ParityLabel->setText(Q(c.ParityLabel));
    BitsLabel->setText(Q(c.BitsLabel));
    StopBitsLabel->setText(Q(c.StopBitsLabel));
    PTBOptionsButton->setText(Q(c.OptionsCaption));
    PTBOptionsButton->setEnabled(c.OptionsEnabled);
    MappingButton->setEnabled(c.MappingEnabled);
    SharedPortPanel->setVisible(c.SharedPortNote);
    ReconfigPanel->setVisible(c.Reconfiguring);

    LANIPLabel->setText(Q(c.LANAddress));
    LANStatusLabel->setText(Q(c.LANStatus));
    LANInfoButton->setVisible(c.LANInfoVisible);
    USBStatusLabel->setText(Q(c.USBStatus));
    USBStatusLabel->setVisible(c.USBStatusVisible);
    TimyControlButton->setVisible(c.TimyControlVisible);
    // A field that has the focus may hold a half-typed delay, which a refresh set off by another
    // control would wipe out. It gets the stored value at a refresh after the focus has left it.
    if (!StartDelay->hasFocus()) StartDelay->setText(Q(c.StartDelay));
    if (!FinishDelay->hasFocus()) FinishDelay->setText(Q(c.FinishDelay));

    RefreshImpulses();
    RefreshRawData();
}

void TTimingTestForm::RefreshScoreboardOptions() {
    const TimingSetupControls& c = C();
    const TimingDataType& td = DeviceLayer.TimingData;
    // Without these the calls below would run the handlers that write to the timing data. A stored
    // number outside the spin box's range would then be replaced by the nearest allowed one just
    // by showing the window.
    QSignalBlocker blocks[] = {QSignalBlocker(UpDown1), QSignalBlocker(WorldCupCheckBox),
                               QSignalBlocker(MicrotabSBNumericOnlyCheckBox),
                               QSignalBlocker(MicrotabSBScrollSpeedCombo), QSignalBlocker(MicrotabSBBoardsWide)};
    UpDown1->setValue(td.SBDT);
    WorldCupCheckBox->setChecked(td.SBWC);
    MicrotabSBNumericOnlyCheckBox->setChecked(td.MTNO);
    const int speed = MicrotabSBScrollSpeedCombo->findText(QString::number(td.MTSS));
    // A stored speed that is not among the items, such as 15, gives -1 here. The list then keeps
    // the choice it had, and the stored number is left alone.
    if (speed >= 0) MicrotabSBScrollSpeedCombo->setCurrentIndex(speed);
    const int wide = MicrotabSBBoardsWide->findText(QString::number(td.MTBW));
    if (wide >= 0) MicrotabSBBoardsWide->setCurrentIndex(wide);
    MicrotabPanel->setVisible(c.MicrotabVisible);
    TAG980Button->setVisible(c.TAG980ButtonVisible);
    DAK7000Obutton->setVisible(c.DAK7000ButtonVisible);
}

void TTimingTestForm::RefreshImpulses() {
    const ImpulseGrid& grid = DeviceLayer.TimesGrid;
    const int rows = grid.RowCount() - 1; // the grid's row 0 is its header
    // The titles show from the first refresh, before any impulse has made the list grow.
    for (int col = 0; col < ImpulseGridColumns; ++col) {
        const QString title = Q(grid.Cell(col, 0));
        QTableWidgetItem* item = TimesGrid->horizontalHeaderItem(col);
        // The table has no header items at first, so the first refresh creates them and later ones
        // only replace a title that differs.
        if (!item)
            TimesGrid->setHorizontalHeaderItem(col, new QTableWidgetItem(title));
        else if (item->text() != title)
            item->setText(title);
    }
    if (TimesGrid->rowCount() != rows) {
        const int before = TimesGrid->rowCount();
        TimesGrid->setRowCount(rows);
        // Scrolls only when rows were added, so that an operator who has scrolled back is not
        // pulled to the end on each tick.
        if (rows > before) TimesGrid->scrollToBottom();
    }
    // Only the newest rows change: a timing screen writes its action into one of them.
    for (int row = std::max(1, rows - GridRowsRedrawn + 1); row <= rows; ++row)
        for (int col = 0; col < ImpulseGridColumns; ++col) {
            const QString text = Q(grid.Cell(col, row));
            QTableWidgetItem* item = TimesGrid->item(row - 1, col);
            if (!item)
                TimesGrid->setItem(row - 1, col, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
}

void TTimingTestForm::RefreshRawData() {
    const std::vector<std::string>& lines = DeviceLayer.RawData->Lines;
    // Fewer lines than shown means that the buffer was emptied or cut, so what is on the screen no
    // longer matches and everything is written again from the start.
    if (lines.size() < rawShown_) {
        RawData->clear();
        rawShown_ = 0;
        rawLast_.clear();
    }
    // The count alone is not enough: data can be added to the last line without starting a new
    // one. The text of that line is therefore remembered and compared as well.
    if (lines.size() == rawShown_ && (lines.empty() || lines.back() == rawLast_)) return;
    QTextCursor cursor(RawData->document());
    if (rawShown_ > 0) {
        // The last line shown may have grown since: it is written again.
        cursor.movePosition(QTextCursor::End);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.removeSelectedText();
        --rawShown_;
    }
    for (std::size_t i = rawShown_; i < lines.size(); ++i) {
        cursor.movePosition(QTextCursor::End);
        // Not before the very first line, which would otherwise leave a blank line at the top.
        if (!RawData->document()->isEmpty()) cursor.insertBlock();
        cursor.insertText(Q(lines[i]));
    }
    // Count and last line are noted together after writing; the next call's test for new data
    // relies on both.
    rawShown_ = lines.size();
    rawLast_ = lines.empty() ? std::string() : lines.back();
    RawData->moveCursor(QTextCursor::End);
}

void TTimingTestForm::Timer1Timer() {
    // The poll runs on every tick, even while the window is hidden. Only the drawing below depends
    // on its being visible.
    DevicePorts.Timer1Timer();
    if (isVisible()) {
        RefreshImpulses();
        RefreshRawData();
    }
}

// ---- The scoreboard test ----

void TTimingTestForm::TestSBClick() {
    // The window cannot be left with OK while a test runs; TestEnded enables the button again.
    OKButton->setEnabled(false);
    TestSB->hide();
    StopTestButton->show();
    FreezeLabel->hide();
    // Begin starts the test and returns the time to wait before the next step, in milliseconds as
    // the timer takes it. The panels are chosen only afterwards, from what the test object then
    // says about the board.
    const int pause = test_.Begin();
    DAKPanel->setVisible(test_.DaktronicsBox());
    DisplayPanel->setVisible(!test_.DaktronicsBox());
    SBDisplay2->setVisible(test_.SecondBoardLabel());
    ShowTestStep();
    // A pause of 0 means that there is no step to wait for, so the panels just shown are put away
    // again at once.
    if (pause > 0)
        TestTimer->start(pause);
    else
        TestEnded();
    StopTestButton->setFocus();
}

void TTimingTestForm::TestTimerTimer() {
    const int pause = test_.Next();
    if (pause <= 0) return;
    // The step is drawn first and the timer then started with that step's own pause, so the text
    // stays up for the whole time.
    ShowTestStep();
    TestTimer->start(pause);
}

void TTimingTestForm::ShowTestStep() {
    QLabel* labels[] = {SBDisplay1, SBDisplay2};
    for (std::size_t i = 0; i < 2; ++i)
        labels[i]->setText(i < test_.Shows.size() ? Q(test_.Shows[i]) : QString());
    const std::string line = BoardText(DeviceScoreboards.LastDAK7000Line);
    DAKLine1->setText(Q(line.substr(0, std::min<std::size_t>(80, line.size()))));
    // The board line is cut to match the two rulers: a line of 100 characters puts 80 on the first
    // label and 20 on the second. One of 80 or fewer leaves the second blank, and the size test
    // keeps substr from throwing on a start beyond the end.
    DAKLine2->setText(Q(line.size() > 80 ? line.substr(80, 80) : std::string()));
}

void TTimingTestForm::TestEnded() {
    // Stopped first, so that a step already scheduled does not come in after the panels are
    // hidden.
    TestTimer->stop();
    TestSB->setText(QStringLiteral("&Test Scoreboard"));
    DisplayPanel->hide();
    DAKPanel->hide();
    FreezeLabel->show();
    // A type without test steps has ended its test already: its stop button goes as well.
    if (!test_.TestingScoreboard) {
        StopTestButton->hide();
        TestSB->show();
        OKButton->setEnabled(true);
    }
}

void TTimingTestForm::StopTestButtonClick() {
    // Must come before TestEnded, which looks at TestingScoreboard to decide whether the Test and
    // OK buttons come back. hideEvent uses this same path.
    test_.Stop();
    TestEnded();
    TestSB->setFocus();
}

// ---- Options of some board types ----

void TTimingTestForm::MicrotabButtonClick() {
    const bool one = DeviceScoreboards.NumberOfBoards() == 1;
    std::string text;
    // Cancel returns false and sends nothing, whereas OK with an empty line is a valid message
    // that clears the display. The two must not be folded into one test for empty text.
    if (Prompt().InputLine(one ? "Microgate Microtab display A" : "Microgate Microtab display B",
                           "Message to send (leave empty to clear):", text))
        DeviceScoreboards.MicrotabMessage(text);
}

void TTimingTestForm::TAG980ButtonClick() {
    TTAG980OptionsForm options(this);
    options.exec();
}

void TTimingTestForm::DAK7000ObuttonClick() {
    TDAK7000Form explanation(this);
    explanation.exec();
}

void TTimingTestForm::LANUSBTimerTimer() {
    // The timer ticks once a second for as long as the window exists. The flag in the setup state
    // switches the LAN and USB work on and off without starting or stopping the timer.
    if (!C().LANUSBTimerOn) return;
    DevicePorts.LANUSBTimerTimer();
}

void TTimingTestForm::DelayExit(int which, QLineEdit* edit) {
    std::string text = ToCp1252(edit->text());
    // The text is handed over in a local variable and the field then shows what that variable
    // holds after the call, so a delay adjusted by DeviceSetup replaces what was typed.
    DeviceSetup.DelayExit(which, text);
    edit->setText(Q(text));
}

void TTimingTestForm::MappingButtonClick() {
    TInputMappingForm mapping(DeviceLayer.TimingData, this);
    mapping.exec();
}

void TTimingTestForm::PTBOptionsDialog() {
    TPTBOptionsForm options(this);
    options.exec();
}

void TTimingTestForm::LANInfoButtonClick() {
    ShowInformation(
        "TAG Heuer CP 540\r\rThe times are obtained from the timer over the LAN.\r\r"
        "The timer offers a small range of IP addresses, set in its parameters menu; it starts with its default "
        "address. The address on this screen must match the timer's.\r\r"
        "Once 'Connected' shows, check that data arrive.\r\r"
        "The timer's Ethernet option is off every time the timer starts and must be switched on.\r\r"
        "Some routers use other address ranges or masks.");
}

void TTimingTestForm::DeviceManagerButtonClick() {
    TDeviceManagerForm devices(this);
    devices.exec();
    // The device manager may have changed which device a port number stands for. Refresh builds
    // the port texts from the current map and so picks that up.
    Refresh();
}
