// The timing log's serial copy as the operator meets it: the port chosen in the window under Timing > Timing
// Log > Output to Serial Port of the real main window, the copy read back from the far end of a pseudo-
// terminal pair behind port 6, and the timer's port on a second pair behind port 5.
#include "gui/program/ComboLists.h"
#include "gui/program/MainWindowFixture.h"
#include "gui/timing/SetupWindowControls.h"
#include "support/TimingLogLines.h"
#include "support/qt/SocatPtyPair.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RaceFile.h"
#include "core/files/RemoteStations.h"
#include "core/program/NewRace.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/LogSerialOutput.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingLog.h"
#include "gui/timing/LogSerialOutputForm.h"
#include "platform/SerialByteLink.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int TimerPort = 5;
constexpr int LogPort = 6;
const std::string Taken = "Sorry, that serial port is already\rassigned to another function";

// The ports of the test: each is the end of a pseudo-terminal pair; no other port exists.
class PairPorts : public SerialPortMap {
public:
    explicit PairPorts(std::map<int, QString> ends) : ends_(std::move(ends)) {}
    std::string DevicePath(int port) override {
        auto it = ends_.find(port);
        return it == ends_.end() ? "" : it->second.toStdString();
    }
    bool PortExists(int port) override { return ends_.count(port) > 0; }

private:
    std::map<int, QString> ends_;
};

// The log's lines as a printer on the copy receives them: page line after page line, each ended by CR LF.
std::string LogAsSent() {
    std::string sent;
    for (const std::string& line : AllLogLines())
        sent += line + "\r\n";
    return sent;
}

class LogSerialOutputTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(logPair.Ready());
        ASSERT_TRUE(logPair.HoldA());
        ASSERT_TRUE(timerPair.Ready());
        ASSERT_TRUE(timerPair.HoldA());
        ports = std::make_unique<ScopedInstall<SerialPortMap>>(map);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        ports.reset();
    }

    // Starts the program on settings that Adjust may change.
    void Start(const std::function<void()>& adjust = {}) {
        install.PrepareDataFolder({"Alpine Test Area", 37, "1"}, adjust);
        ASSERT_TRUE(StartProgramFirstRun());
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
        TimingLog.ClearLog("");
    }

    // Opens the window from the menu; Act works it while it shows, then OK closes it.
    void OpenWindow(const std::function<void(TLogSerialOutputForm*)>& act) {
        modals.Then("LogSerialOutputForm", [act](QWidget* w) {
            auto* form = static_cast<TLogSerialOutputForm*>(w);
            act(form);
            if (form->isVisible()) form->BitBtn1->click();
        });
        Find<QAction>("OutputtoSerialPort1")->trigger();
        EXPECT_TRUE(modals.Done());
    }

    SocatPtyPair logPair;
    SocatPtyPair timerPair;
    PairPorts map{{{TimerPort, timerPair.B()}, {LogPort, logPair.B()}}};
    std::unique_ptr<ScopedInstall<SerialPortMap>> ports;
};

TEST_F(LogSerialOutputTest, TheWindowOpensFromTheTimingLogMenuAndIsWorkedFromTheKeyboard) {
    Start();
    // The window is the log's serial copy and the port the settings open.
    EXPECT_EQ(Installed<TimingLogSerialCopy>::Current(),
              static_cast<TimingLogSerialCopy*>(program->LogSerialOutputForm()));
    EXPECT_EQ(Installed<TimingLogSerialPort>::Current(),
              static_cast<TimingLogSerialPort*>(program->LogSerialOutputForm()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
    OpenWindow([&](TLogSerialOutputForm* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Timing Log to Serial Port"));
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(ListItems(w->ComboBox1), (std::vector<std::string>{"none", "5", "6"}));
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("none"));
        EXPECT_EQ(w->Label1->text(), QStringLiteral("Serial Port"));
        EXPECT_EQ(w->Label2->text(), QStringLiteral("Data will be sent at 9600 N81"));
        EXPECT_EQ(w->Memo1->toPlainText().split('\n'),
                  (QStringList{"If a serial port is selected here the data going to ",
                               "the timing log will also be sent out via the serial ", "port.",
                               "If a port in the range 1..9 is not listed here it is ",
                               "already selected for a timer, Scoreboard or ", "Remote Registration."}));
        EXPECT_TRUE(w->Memo1->isReadOnly());
        EXPECT_LE(w->frameGeometry().width(), 1024);
        EXPECT_LE(w->frameGeometry().height(), 600);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->ComboBox1; }, 2000));
        // Typed keys pick nothing.
        QTest::keyClick(w->ComboBox1, Qt::Key_6);
        QTest::keyClick(w->ComboBox1, Qt::Key_Down);
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("none"));
        EXPECT_EQ(SerialPortForLog, 0);
        // The opened list picks: F4, two rows down, Enter.
        QTest::keyClick(w->ComboBox1, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->ComboBox1->view()->isVisible(); }, 2000));
        QTest::keyClick(w->ComboBox1->view(), Qt::Key_Down);
        QTest::keyClick(w->ComboBox1->view(), Qt::Key_Down);
        QTest::keyClick(w->ComboBox1->view(), Qt::Key_Return);
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("6"));
        EXPECT_EQ(SerialPortForLog, LogPort);
        // Enter on the list closes the window.
        QTest::keyClick(w->ComboBox1, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(prompter->Messages.empty());
    // The keyboard is back with the main window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm()));

    // Opened again it shows the port in use; Escape closes it and the port stays open.
    OpenWindow([&](TLogSerialOutputForm* w) {
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("6"));
        QTest::keyClick(w->ComboBox1, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    AddToLog("Start bib 7", true);
    EXPECT_EQ(logPair.ReadA(13), "Start bib 7\r\n");

    // None closes the port without a word.
    OpenWindow([&](TLogSerialOutputForm* w) { PickFromList(w->ComboBox1, QStringLiteral("none")); });
    EXPECT_EQ(SerialPortForLog, 0);
    AddToLog("Finish bib 7", true);
    EXPECT_EQ(logPair.ReadA(1, 300), "");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(LogSerialOutputTest, TheCopyReadBackHoldsEveryLineTheLogPagesHold) {
    Start();
    OpenWindow([&](TLogSerialOutputForm* w) { PickFromList(w->ComboBox1, QStringLiteral("6")); });
    ASSERT_EQ(SerialPortForLog, LogPort);

    const std::string words = "10:15:02.37 Finish bib 12 Anna Keller Red course run 2 time 41.37 handicap 12.5% "
                              "Gold medal in the men's 50 to 54";
    const std::vector<std::string> texts = {
        "St   9:00:00.000 bib 1        run 1",         // short
        std::string(79, '7'),                          // exactly a page line
        std::string(80, '8'),                          // one character longer, no blank to break at
        words,                                         // longer, broken at blanks
        "Fin  9:01:10.000 bib 1\rElapsed bib 1 run 1", // CR inside
        "DNF bib 2\nUndo DNF bib 2",                   // LF inside
        "Bib 3 was passed by bib 4\r\n",               // CR LF at the end
        "",                                            // an empty line
    };
    // Enough rounds to fill more than one page; what has left is read as it comes, so the port never runs
    // short of room.
    std::string copy;
    for (int round = 0; round < 6; ++round)
        for (const std::string& text : texts) {
            AddToLog(text, true);
            copy += logPair.ReadA(LogAsSent().size() - copy.size());
        }
    ASSERT_GT(TimingLog.NumberPages(), 1);
    EXPECT_EQ(copy, LogAsSent());
    // Nothing was cut: every word of the long line arrived.
    EXPECT_NE(copy.find("Gold medal in the men's 50 to 54\r\n"), std::string::npos);
    // Every CR is the end of a line, followed by its LF.
    for (std::size_t i = copy.find('\r'); i != std::string::npos; i = copy.find('\r', i + 1))
        ASSERT_EQ(copy[i + 1], '\n') << i;
}

TEST_F(LogSerialOutputTest, APortTheSetUpGaveTheTimerIsRefusedAndThePortItLeftIsFree) {
    // The settings read at start-up put the timer on port 6; the set-up window moves it to port 5.
    Start([] {
        Defaults.TimingData.Index = TimerTagCP520;
        Defaults.TimingData.Port = LogPort;
    });
    ASSERT_TRUE(program->TimerSerialLink().IsOpen());
    int storedTimerPort = 0;
    std::string shownAfterRefusal;
    modals.Then("TimingTestForm", [&](QWidget* setup) {
        Choose(setup, "TimerPort", QString::number(TimerPort));
        ASSERT_EQ(DeviceLayer.TimingData.Port, TimerPort);
        // While the set-up window shows, the log's window is opened from the main menu.
        OpenWindow([&](TLogSerialOutputForm* w) {
            storedTimerPort = Defaults.TimingData.Port;
            PickFromList(w->ComboBox1, QString::number(TimerPort));
            shownAfterRefusal = w->ComboBox1->currentText().toStdString();
            EXPECT_EQ(SerialPortForLog, 0);
            PickFromList(w->ComboBox1, QString::number(LogPort));
        });
        ModalScript::Click("OKButton")(setup);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(storedTimerPort, LogPort); // the stored settings still named the old port
    EXPECT_EQ(shownAfterRefusal, "none");
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{Taken});
    EXPECT_EQ(SerialPortForLog, LogPort);
    AddToLog("Start bib 4", true);
    EXPECT_EQ(logPair.ReadA(13), "Start bib 4\r\n");
}

TEST_F(LogSerialOutputTest, APortThatDoesNotOpenIsGivenUpAndCanBeOpenedOnceItIsFree) {
    Start();
    // Another program holds the log's port.
    SerialByteLink other;
    ASSERT_TRUE(other.Open(logPair.B(), LogSerialLine));
    OpenWindow([&](TLogSerialOutputForm* w) {
        PickFromList(w->ComboBox1, QString::number(LogPort));
        EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Serial Port 6 cannot be found"});
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("none"));
        EXPECT_EQ(SerialPortForLog, 0);
        // No other function is refused the port for it.
        EXPECT_FALSE(RemotePortTaken(1, LogPort));
        other.Close();
        PickFromList(w->ComboBox1, QString::number(LogPort));
        EXPECT_EQ(SerialPortForLog, LogPort);
    });
    EXPECT_EQ(prompter->Messages.size(), 1u);
    AddToLog("Start bib 5", true);
    EXPECT_EQ(logPair.ReadA(13), "Start bib 5\r\n");
}

TEST_F(LogSerialOutputTest, TheSettingsPortOpensAtStartUpAndIsGivenUpWhenHeldElsewhere) {
    Start([] { SerialPortForLog = LogPort; });
    EXPECT_EQ(SerialPortForLog, LogPort);
    AddToLog("Start bib 6", true);
    EXPECT_EQ(logPair.ReadA(13), "Start bib 6\r\n");

    program.reset();
    SerialByteLink other;
    ASSERT_TRUE(other.Open(logPair.B(), LogSerialLine));
    Start([] { SerialPortForLog = LogPort; });
    EXPECT_EQ(
        prompter->Texts(),
        std::vector<std::string>{"Serial Port 6\r\rPort for Serial Log Output not found. It will be set to 'none'."});
    EXPECT_EQ(SerialPortForLog, 0);
}

TEST_F(LogSerialOutputTest, OpeningARaceSendsNoneOfItsOldLog) {
    Start();
    FillRace(3);
    for (int i = 1; i <= 60; ++i)
        AddToLog("Old line " + std::to_string(i), true);
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::filesystem::path file = install.DataFolderPath() / RaceFileName(Race);
    NewRace(Race);
    OpenWindow([&](TLogSerialOutputForm* w) { PickFromList(w->ComboBox1, QString::number(LogPort)); });

    prompter->File(file.string());
    Find<QAction>("Open1")->trigger();
    ASSERT_EQ(Race.NumComps, 3);
    ASSERT_GE(TimingLog.NumberPages(), 2);
    // The first bytes that come are those of the first line logged after the race was opened.
    AddToLog("Start bib 1", true);
    EXPECT_EQ(logPair.ReadA(13), "Start bib 1\r\n");
    EXPECT_EQ(logPair.ReadA(1, 300), "");
}

TEST_F(LogSerialOutputTest, LinesAPortCannotTakeAtOnceAreSkippedWholeAndTheLogKeepsThem) {
    Start();
    OpenWindow([&](TLogSerialOutputForm* w) { PickFromList(w->ComboBox1, QString::number(LogPort)); });
    // Two pages in one go, as a busy tick would log them, with no time for the port to send.
    const std::string line(79, 'x');
    for (int i = 0; i < 2 * LogPageLines; ++i)
        AddToLog(line, true);
    EXPECT_EQ(TimingLog.NumberPages(), 3);
    const std::string all = LogAsSent();
    const std::string copy = logPair.ReadA(all.size(), 1000);
    EXPECT_LT(copy.size(), all.size());
    // What came is the first lines of the log, each whole.
    EXPECT_EQ(copy.size() % (line.size() + 2), 0u);
    EXPECT_EQ(all.substr(0, copy.size()), copy);
    // Once the port has sent what it held, the next line goes again.
    AddToLog("Finish bib 8", true);
    EXPECT_EQ(logPair.ReadA(14), "Finish bib 8\r\n");
}

} // namespace
