// The timing set-up and test window reached from the main window, driven offscreen: a timer type chosen and
// mapped, a simulated timer on a pseudo-terminal through the registry's port map, and the impulse list read
// back; the USB and key-pad windows it opens.
#include "gui/program/MainWindowFixture.h"
#include "gui/timing/SetupWindowControls.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/TimerTables.h"
#include "gui/timing/TimingTestForm.h"
#include "platform/RegistryPortMap.h"
#include "platform/SerialByteLink.h"
#include "platform/TimerLibraries.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

// Stands a pseudo-terminal pair in for the serial cable: the simulated timer or the test uses end
// A, and the program opens end B as port 3. Most tests work inside handlers queued with
// modals.Then, which run while the modal window is open.
class TimingTestFormTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(pair.Ready());
        // The port map reads this registry entry, so choosing port 3 in the window opens end B. It
        // has to be written before any test chooses the port.
        Installed<RegistryStore>::Get().WriteString("Ports/COM3", pair.B().toStdString());
    }
    // A missing cell gives an empty string, so a row that never arrived shows up as a failed
    // comparison and not as a crash.
    static QString Cell(QWidget* w, int row, int col) {
        QTableWidgetItem* item = In<QTableWidget>(w, "TimesGrid")->item(row, col);
        return item ? item->text() : QString();
    }

    // Chooses the key-pad timers on port 3 and starts two devices from the window that choice opens.
    void StartKeyPads(QWidget* w) {
        // The port comes first because choosing the type opens the key-pad window at once, and the
        // timers are started on the port from there. The handler for that window is queued before
        // the type is chosen for the same reason.
        Choose(w, "TimerPort", QStringLiteral("3"));
        modals.Then("SummitSRT1000Form", [](QWidget* k) {
            In<QComboBox>(k, "NumberOfDevices")->setCurrentIndex(1);
            ModalScript::Click("InitializeButton")(k);
            ModalScript::Click("OKButton")(k);
        });
        Choose(w, "TimerType", QStringLiteral("Summit Systems SRT1000"));
    }

    SocatPtyPair pair;
    // Built on the registry store that the base class has installed already. The install below
    // refers to this map and, being declared later, is withdrawn before the map is destroyed.
    RegistryPortMap map{Installed<RegistryStore>::Get()};
    ScopedInstall<SerialPortMap> installMap{map};
};

TEST_F(TimingTestFormTest, ChooseATimerMapItsInputsTestItAndReadTheImpulseList) {
    ASSERT_TRUE(StartProgram());
    bool portOpen = false, mappingShown = false;
    QString caption, baud, single3, dual3, input1, input2, raw;
    // The window is open only while trigger() runs. What it shows is copied into locals here and
    // checked after it has closed.
    modals.Then("TimingTestForm", [&](QWidget* w) {
        caption = w->windowTitle();
        Choose(w, "TimerType", QStringLiteral("TAG Heuer CP 520/705"));
        Choose(w, "TimerPort", QStringLiteral("3"));
        // Read straight after the choice: the line opens when the port is chosen, not when the
        // window closes.
        portOpen = program->TimerSerialLink().IsOpen();
        baud = In<QLabel>(w, "BaudLabel")->text();

        // Queued before the click, since the click returns only once the mapping window has
        // closed.
        modals.Then("InputMappingForm", [&](QWidget* m) {
            mappingShown = In<QComboBox>(m, "MapList1_3")->isVisible();
            In<QComboBox>(m, "MapList1_3")->setCurrentIndex(2); // raw input 3 finishes a single course
            ModalScript::Click("OKButton")(m);
        });
        In<QPushButton>(w, "MappingButton")->click();

        QString errors;
        // Two impulses, on raw inputs 1 and 3. The mapping of input 3 was set first, so the second
        // one already arrives mapped.
        EXPECT_TRUE(RunTimerSimulator(TimerTagCP520, pair.A(), "1 10:15:30.123\n3 10:15:40.456\n", errors))
            << errors.toStdString();
        // The device layer counts the impulses before the window lists them, hence two waits, the
        // second for the rows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return DeviceLayer.TimesGrid.TimeSequence >= 2; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return In<QTableWidget>(w, "TimesGrid")->rowCount() >= 2; }, 2000));
        input1 = Cell(w, 0, 1) + " " + Cell(w, 0, 2);
        input2 = Cell(w, 1, 1) + " " + Cell(w, 1, 2);
        raw = In<QPlainTextEdit>(w, "RawData")->toPlainText();
        // Closes the window and lets trigger() return.
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(caption, QStringLiteral("Setup and Test Timing"));
    EXPECT_TRUE(portOpen);
    EXPECT_EQ(baud, QStringLiteral("9600"));
    EXPECT_TRUE(mappingShown);
    EXPECT_EQ(input1, QStringLiteral("1 / 1 10:15:30.123"));
    // The cell names the mapped input and then the raw one: an impulse on raw input 3, mapped to
    // 2, reads "2 / 3".
    EXPECT_EQ(input2, QStringLiteral("2 / 3 10:15:40.456"));
    EXPECT_FALSE(raw.isEmpty());
    // front() is evaluated only when the check fails, and then there is at least one message to
    // show.
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
    // Closing the window stores the settings.
    EXPECT_EQ(Defaults.TimingData.Port, 3);
    EXPECT_EQ(Defaults.TimingData.Index, TimerTagCP520);
    // The list index chosen in MapList1_3 is stored unchanged: index 2 becomes 2.
    EXPECT_EQ(Defaults.TimingData.Mapping[1][3], 2);
}

TEST_F(TimingTestFormTest, TheImpulseListShowsItsTitlesBeforeAnyImpulse) {
    ASSERT_TRUE(StartProgram());
    QStringList titles;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        auto* grid = In<QTableWidget>(w, "TimesGrid");
        // A column without a header item counts as an empty title, like the sixth one expected
        // below.
        for (int col = 0; col < grid->columnCount(); ++col)
            titles << (grid->horizontalHeaderItem(col) ? grid->horizontalHeaderItem(col)->text() : QString());
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(titles, QStringList({"Seq #", "Input", "From Timer", "Action", "System Time", ""}));
}

TEST_F(TimingTestFormTest, ADelayOutOfRangeIsRefusedNamingItsField) {
    ASSERT_TRUE(StartProgram());
    QString shown;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        auto* start = In<QLineEdit>(w, "StartDelay");
        start->setText(QStringLiteral("0.05"));
        // setText() does not emit editingFinished, the signal an operator's Enter or leaving the
        // field would cause, so the test emits it by hand.
        emit start->editingFinished();
        shown = start->text();
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    // 0.05 is below the lower limit of 0.1, so the field falls back to 2.50 instead of keeping the
    // typed text.
    EXPECT_EQ(shown, QStringLiteral("2.50"));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, "Start delay '0.05'\r\rMust be withing the range 0.1 to 59.9 seconds");
}

TEST_F(TimingTestFormTest, TheUsbTimerIsOpenedFromItsWindowAndItsLinesReachTheList) {
    ASSERT_TRUE(StartProgram());
    UsbTimyStandIn& usb = program->Libraries().Usb;
    QString status, row;
    bool controlShown = false;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        In<QRadioButton>(w, "TimerUSBRadio")->click();
        Choose(w, "USBTimerType", QStringLiteral("ALGE TIMY"));
        controlShown = In<QPushButton>(w, "TimyControlButton")->isVisible();
        // The device is plugged in before the control window opens, so that its Open button finds
        // one.
        usb.AttachDevice();
        modals.Then("USBTimyForm", [&](QWidget* u) {
            ModalScript::Click("Open")(u);
            ModalScript::Click("Close")(u); // a device closed by hand stays closed
            u->close();
        });
        In<QPushButton>(w, "TimyControlButton")->click();
        // Runs the window's timer tick directly instead of waiting for it. The tick must not
        // reopen the device that was just closed by hand.
        program->TimingTestForm()->LANUSBTimerTimer();
        EXPECT_FALSE(usb.ConnectionStateDeviceIsConnected());

        // This time the window is closed without pressing Close, so the device stays connected and
        // can deliver a line.
        modals.Then("USBTimyForm", [&](QWidget* u) {
            ModalScript::Click("Open")(u);
            u->close();
        });
        In<QPushButton>(w, "TimyControlButton")->click();
        status = In<QLabel>(w, "USBStatusLabel")->text();
        usb.DeliverLine("0  10:15:30.1234 00\r");
        // Called directly so that the row can be read at once. The delivered time ends in .1234
        // and is listed to the thousandth, .123.
        program->TimingTestForm()->Refresh();
        row = Cell(w, 0, 1) + " " + Cell(w, 0, 2);
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    EXPECT_TRUE(controlShown);
    EXPECT_EQ(status, QStringLiteral("ALGE Timy Status : connected"));
    EXPECT_EQ(row, QStringLiteral("1 / 1 10:15:30.123"));
    EXPECT_EQ(Defaults.TimingData.SerialLAN, 2);
}

TEST_F(TimingTestFormTest, TheKeyPadTimersAreStartedFromTheirWindow) {
    ASSERT_TRUE(StartProgram());
    KeyPadStandIn& pads = program->Libraries().KeyPads;
    QString row;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        StartKeyPads(w);
        pads.QueueRecord(1, 2, "10:15:30.120");
        EXPECT_TRUE(QTest::qWaitFor([&] { return DeviceLayer.TimesGrid.TimeSequence >= 1; }, 3000));
        program->TimingTestForm()->Refresh();
        row = Cell(w, 0, 1) + " " + Cell(w, 0, 2);
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    // The order is part of the check: the number of timers and the port have to be set before the
    // start.
    EXPECT_EQ(pads.Calls(), (std::vector<std::string>{"initialize", "timers 2", "port 3", "start"}));
    EXPECT_EQ(row, QStringLiteral("2 / 2 10:15:30.120"));
}

// ---- The options button ----

// The timer-printer options of the three types that have them: what "Clear Memory" and "Send" give the timer,
// through its serial line or through the driver library.
struct PrinterOptionsCase {
    const char* Name;
    int Type;
    const char* Sent; // what reaches the timer's end of the line
    // Calls made to the driver library. Timers on the serial line expect none here, and the
    // library type expects nothing on the line.
    int LibraryClears;
    // Year in two digits, month, day, hour and minute come first: 5 March 2016 at 14:03 begins 16,
    // 3, 5, 14, 3.
    std::vector<PTBDateTimeType> LibraryDateTimes;
};

// Gives GoogleTest the case's name to print in place of the bytes of the struct.
void PrintTo(const PrinterOptionsCase& c, std::ostream* out) {
    *out << c.Name;
}

class PrinterOptionsTest : public TimingTestFormTest, public ::testing::WithParamInterface<PrinterOptionsCase> {};

TEST_P(PrinterOptionsTest, ClearMemoryAndTheTimeToStartFromReachTheTimer) {
    const PrinterOptionsCase& c = GetParam();
    // No simulator runs here. The test itself takes end A and reads what the program writes.
    ASSERT_TRUE(pair.HoldA());
    // The fixed date ends up in the text sent: 20160305 becomes 05.03.16.
    clock.Date = 20160305;
    clock.TimeOfDay = (9 * 60 + 5) * 60000 + 30000; // 9:05:30
    ASSERT_TRUE(StartProgram());
    PTBStandIn& ptb = program->Libraries().PTB;
    // Used by the driver library case, on the same port that is chosen below.
    ptb.AttachTimer(3);
    QString caption, title, hourShown, minuteShown, hourTyped, minuteTyped;
    bool enabled = false;
    std::string sent;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        Choose(w, "TimerPort", QStringLiteral("3"));
        Choose(w, "TimerType", QString::fromStdString(TimerTypeItems()[c.Type]));
        auto* options = In<QPushButton>(w, "PTBOptionsButton");
        caption = options->text();
        enabled = options->isEnabled();
        modals.Then("PTBOptionsForm", [&](QWidget* d) {
            title = d->windowTitle();
            auto* hour = In<QLineEdit>(d, "HourEdit");
            auto* minute = In<QLineEdit>(d, "MinuteEdit");
            hourShown = hour->text();
            minuteShown = minute->text();
            // Out of range: refused before anything reaches the timer.
            hour->setText(QStringLiteral("25"));
            // 25 is outside 0 to 23, so this click only brings up the message. Had it sent
            // anything, the text read from the line or the library's list would be longer than
            // expected.
            ModalScript::Click("SendButton")(d);
            // Ctrl+A selects the 25, so the next digit replaces it. The letter, the minus and the
            // blank are dropped, leaving 17; Backspace removes the 7 and the 4 makes it 14.
            QTest::keyClick(hour, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(hour, QStringLiteral("1a-7 "));
            QTest::keyClick(hour, Qt::Key_Backspace);
            QTest::keyClicks(hour, QStringLiteral("4"));
            hourTyped = hour->text();
            // The field starts as 5. Backspace empties it, x is dropped and 3 remains, which goes
            // out with two digits in 14h03.
            QTest::keyClick(minute, Qt::Key_End);
            QTest::keyClick(minute, Qt::Key_Backspace);
            QTest::keyClicks(minute, QStringLiteral("x3"));
            minuteTyped = minute->text();
            // Clear comes before Send, and the expected text holds both in that order.
            ModalScript::Click("ClearMemoryButton")(d);
            ModalScript::Click("SendButton")(d);
            ModalScript::Click("OKButton")(d);
        });
        options->click();
        // Reads exactly the expected length, which is zero for the driver library. Any further
        // byte is appended by the next line and makes the comparison fail.
        sent = pair.ReadA(std::strlen(c.Sent));
        sent += pair.ReadA(1, 200); // and nothing after it
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(caption, QStringLiteral("PTB 605 / CP705 &Options"));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(title, QStringLiteral("PTB605 / CP705"));
    EXPECT_EQ(hourShown, QStringLiteral("9"));
    EXPECT_EQ(minuteShown, QStringLiteral("5"));
    EXPECT_EQ(hourTyped, QStringLiteral("14"));
    EXPECT_EQ(minuteTyped, QStringLiteral("3"));
    EXPECT_EQ(sent, c.Sent);
    EXPECT_EQ(ptb.ClearCount(), c.LibraryClears);
    EXPECT_EQ(ptb.DateTimes(), c.LibraryDateTimes);
    // One message in all: the corrected time that followed was accepted without a question.
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, "Hour '25'\r\rMust be a number from 0 to 23");
}

// Both serial types expect the same text on the line. The driver library expects an empty line,
// one clear and one date-time. The last argument names each test after its case, so a name must be
// unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    OptionsButton, PrinterOptionsTest,
    ::testing::Values(PrinterOptionsCase{"CP520", TimerTagCP520, "CBDMY05.03.16 14h03\r", 0, {}},
                      PrinterOptionsCase{"PTB605", TimerTagPTB605, "CBDMY05.03.16 14h03\r", 0, {}},
                      PrinterOptionsCase{"DriverLibrary", TimerPTBLibrary, "", 1, {{16, 3, 5, 14, 3, 255}}}),
    [](const ::testing::TestParamInfo<PrinterOptionsCase>& param) { return std::string(param.param.Name); });

TEST_F(TimingTestFormTest, TheKeyPadClockIsSetFromTheOptionsButton) {
    clock.TimeOfDay = (9 * 60 + 5) * 60000 + 30000; // 9:05:30
    ASSERT_TRUE(StartProgram());
    KeyPadStandIn& pads = program->Libraries().KeyPads;
    QString caption, title, firstShown, secondShown;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        StartKeyPads(w);
        auto* options = In<QPushButton>(w, "PTBOptionsButton");
        caption = options->text();
        modals.Then("SRT1000OptionsForm", [&](QWidget* d) {
            title = d->windowTitle();
            auto* hour = In<QSpinBox>(d, "HourEdit");
            // The spin boxes show plain numbers without a leading zero, so 9:05 reads "9:5".
            firstShown = hour->text() + ":" + In<QSpinBox>(d, "MinuteEdit")->text();
            // Sends the time as shown, with the seconds at zero: the clock stands at 9:05:30, but
            // "synch 1 09:05:00" is expected.
            ModalScript::Click("SendButton")(d);
            // One step up turns 9 into 10, which the second Send passes on as 10:05:00.
            QTest::keyClick(hour, Qt::Key_Up);
            ModalScript::Click("SendButton")(d);
            // Recorded as "synch 0" with no time after it, unlike the two sends.
            ModalScript::Click("SyncButton")(d);
            ModalScript::Click("OKButton")(d);
        });
        options->click();
        // Shown again later: the time of that moment, not of the first showing.
        clock.TimeOfDay = (14 * 60 + 30) * 60000;
        modals.Then("SRT1000OptionsForm", [&](QWidget* d) {
            secondShown = In<QSpinBox>(d, "HourEdit")->text() + ":" + In<QSpinBox>(d, "MinuteEdit")->text();
            ModalScript::Click("OKButton")(d);
        });
        options->click();
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(caption, QStringLiteral("SRT 1000 &Options"));
    EXPECT_EQ(title, QStringLiteral("SRT 1000 Options"));
    EXPECT_EQ(firstShown, QStringLiteral("9:5"));
    EXPECT_EQ(secondShown, QStringLiteral("14:30"));
    // The four start calls come from the key-pad window and the three synch calls from the first
    // showing of the options. The second showing only reads the fields and adds none.
    EXPECT_EQ(pads.Calls(), (std::vector<std::string>{"initialize", "timers 2", "port 3", "start", "synch 1 09:05:00",
                                                      "synch 1 10:05:00", "synch 0 "}));
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
}

} // namespace
