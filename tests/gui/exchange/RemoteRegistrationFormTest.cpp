// The remote registration window and the stations as the operator meets them: opened from Edit > Remote
// Registration in the real main window, a serial station on a pseudo-terminal behind port 5 and stations on
// the program's own loopback listener.
#include "../program/ComboLists.h"
#include "../program/MainWindowFixture.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TcpStation.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/program/MainStatus.h"
#include "gui/exchange/MessageReceivedForm.h"
#include "gui/exchange/RemoteRegistrationForm.h"
#include "gui/timing/SingleCourseForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <set>

namespace {

// The one port that the map below leads to the pseudo-terminal; the tests pick it whenever a
// serial station should work.
constexpr int StationPort = 5;
const std::string UnableToSend = "Unable to send Message\r\rThis computer is not currently communicating with that "
                                 "connection\r(see status at the bottom of the main screen)";

// Ports 1 and 4 at their usual paths and port 5 on a pseudo-terminal.
class PtyPortMap : public SerialPortMap {
public:
    explicit PtyPortMap(const QString& path) : path_(path.toLocal8Bit().constData()) {}
    std::string DevicePath(int port) override {
        // Port numbers start at 1 and device names at 0, so port 9 is /dev/ttyS8. Numbers outside
        // 1 to 9 give an empty path.
        return port == StationPort ? path_ : port >= 1 && port <= 9 ? "/dev/ttyS" + std::to_string(port - 1) : "";
    }
    // A port can have a path and still not exist: 9 does, which is how the tests get a missing
    // port.
    bool PortExists(int port) override { return port == 1 || port == 4 || port == StationPort; }

private:
    std::string path_;
};

class RemoteRegistrationTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(pair.Ready());
        ASSERT_TRUE(pair.HoldA());
        // The map must be in place before the program starts, because start-up opens the station's
        // port through it.
        ports = std::make_unique<ScopedInstall<SerialPortMap>>(map);
        // Loopback is allowed by default here; a test that wants a refusal overwrites the value
        // before it calls `Start`.
        install.Registry().Values["Remote Stations/Allowed"] = "127.0.0.1";
    }
    void TearDown() override {
        // The program is taken down while the port map is still installed, and only then is the
        // map removed.
        MainWindowTest::TearDown();
        ports.reset();
    }

    // Starts the program on settings that give station 1 the pseudo-terminal's port when asked.
    void Start(bool withStationPort) {
        install.PrepareDataFolder({"Alpine Test Area", 37, "1"}, [withStationPort] {
            if (withStationPort) RemoteSystems[1].Port = StationPort;
        });
        ASSERT_TRUE(StartProgramFirstRun());
        // Start-up finishes in the event loop, so the tests wait for it before they touch a
        // window.
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
    }

    TRemoteRegistrationForm* Form() const { return program->RemoteRegistrationForm(); }

    // Opens the window from the menu; the script acts on it while it shows.
    void OpenWindow(std::function<void(TRemoteRegistrationForm*)> act) {
        // Queued before the menu action is triggered, because the action does not return while the
        // window is open.
        modals.Then("RemoteRegistrationForm", [act](QWidget* w) {
            act(static_cast<TRemoteRegistrationForm*>(w));
            // Closes the window once the script is through, which lets the menu action return.
            static_cast<TRemoteRegistrationForm*>(w)->OKButton->click();
        });
        Find<QAction>("RemoteRegistration1")->trigger();
        // Fails if the window did not open and the script is still waiting.
        EXPECT_TRUE(modals.Done());
    }

    // Timing > Single Course, with its button for the stations offered once its poll has run.
    TSingleCourseForm* OpenTimingScreen() {
        QAction* item = MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"));
        // A null result leaves the failure to the caller, since a fatal gtest assertion cannot be
        // used in a function that returns a value.
        if (!item) return nullptr;
        item->trigger();
        TSingleCourseForm* screen = program->SingleCourseForm();
        if (!QTest::qWaitFor([&] { return screen->MessageToRemoteRegButton->isEnabled(); }, 2000)) return nullptr;
        return screen;
    }

    SocatPtyPair pair;
    // Needs `pair`, so it must stay below it: members are initialised in the order of their
    // declaration.
    PtyPortMap map{pair.B()};
    std::unique_ptr<ScopedInstall<SerialPortMap>> ports;
    ModalScript modals;
};

TEST_F(RemoteRegistrationTest, TheWindowOpensFromTheEditMenuAndShowsTheStations) {
    Start(false);
    // The window is the remote-station unit that start-up, shut-down, the status line and the timing screens use.
    EXPECT_EQ(Installed<RemoteStationPorts>::Current(), static_cast<RemoteStationPorts*>(Form()));
    EXPECT_EQ(Installed<RemoteLinkState>::Current(), static_cast<RemoteLinkState*>(Form()));
    EXPECT_EQ(Installed<RemoteStationMessenger>::Current(), static_cast<RemoteStationMessenger*>(Form()));
    // The two ports in use are treated differently. Port 4, taken by the log, is missing from the
    // list below, while port 1, taken by timing, is still listed and is refused only when picked.
    SerialPortForLog = 4;
    Defaults.TimingData.Port = 1;
    OpenWindow([&](TRemoteRegistrationForm* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Remote Registration"));
        EXPECT_EQ(w->GroupBox1->title(), QStringLiteral("Remote #1"));
        EXPECT_EQ(w->GroupBox2->title(), QStringLiteral("Remote #2"));
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("none"));
        EXPECT_EQ(ListItems(w->ComboBox2), (std::vector<std::string>{"none", "1", "2", "3", "5", "6", "7", "8", "9"}));
        EXPECT_FALSE(w->Send1->isEnabled());
        // Row 0 of the grid is a heading that tells how many stations are connected; the stations
        // follow from row 1.
        EXPECT_EQ(w->LANGrid->item(0, 0)->text(), QStringLiteral("No Connections Yet"));
        EXPECT_TRUE(w->IPLabel->text().startsWith(QStringLiteral("This computer's IP is : ")));
        EXPECT_EQ(w->ListenAddressCombo->currentData().toString(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(w->AllowedStationsEdit->text(), QStringLiteral("127.0.0.1"));
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 600);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->ComboBox1; }, 2000));
        // Typed keys do not pick a port.
        QTest::keyClick(w->ComboBox1, Qt::Key_5);
        // In an ordinary combo box, Down would move on to the next entry.
        QTest::keyClick(w->ComboBox1, Qt::Key_Down);
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("none"));
    });
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(RemoteRegistrationTest, APortIsRefusedWhenTakenReportedWhenMissingAndOpenedOtherwise) {
    Start(false);
    Defaults.TimingData.Port = 1;
    OpenWindow([&](TRemoteRegistrationForm* w) {
        // Port 1 belongs to the timing equipment, so the pick is refused and the station keeps
        // port 0.
        PickFromList(w->ComboBox1, QStringLiteral("1"));
        EXPECT_EQ(RemoteSystems[1].Port, 0);
        // Port 9 is free but does not exist. The operator is told, the number is kept all the
        // same, and sending stays disabled.
        PickFromList(w->ComboBox1, QStringLiteral("9"));
        EXPECT_EQ(RemoteSystems[1].Port, 9);
        EXPECT_FALSE(w->Send1->isEnabled());
        // Port 5 can be opened, so the send button comes alive without the window being closed
        // first.
        PickFromList(w->ComboBox1, QStringLiteral("5"));
        EXPECT_TRUE(w->Send1->isEnabled());
        // The answer is queued before the click, because the click asks for the text straight
        // away.
        prompter->Input("Bibs are at the window");
        w->Send1->click();
    });
    EXPECT_EQ(prompter->Texts(),
              (std::vector<std::string>{"Sorry, that serial port is already\rassigned to another function",
                                        "Serial Port 9 cannot be found"}));
    const std::string frame = "<ToRemote>\r<Message>Bibs are at the window</Message>\r</ToRemote>\r\n";
    // Reads just as many bytes as the frame has, so the message must also be the first thing on
    // the line.
    EXPECT_EQ(pair.ReadA(frame.size()), frame);
    EXPECT_TRUE(Installed<RemoteLinkState>::Get().SerialPortOpen());
}

TEST_F(RemoteRegistrationTest, AStationsNameIsCutToTwentyCharacters) {
    Start(false);
    OpenWindow([&](TRemoteRegistrationForm* w) {
        // The text has 32 characters, and the first 20 are exactly "Ticket window at the".
        prompter->Input("Ticket window at the lower lodge");
        w->ChangeName1Button->click();
        EXPECT_EQ(w->GroupBox1->title(), QStringLiteral("Ticket window at the"));
        // A cancelled question leaves the old name in place.
        prompter->Input(ScriptedPrompter::Cancelled);
        w->ChangeName2Button->click();
        EXPECT_EQ(w->GroupBox2->title(), QStringLiteral("Remote #2"));
    });
    EXPECT_EQ(RemoteSystems[1].Name.str(), "Ticket window at the");
    EXPECT_EQ(prompter->InputPrompts.front(), "Name for Remote System|Name for Remote System 1");
}

TEST_F(RemoteRegistrationTest, AStationsMessagesShowOneAtATimeAndTheReplyGoesBack) {
    Start(false);
    // The replies below depend on keyboard focus, which Qt reports only while the program has an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
    // The port is asked of the running form, so the program must have started first.
    TcpStation station(Form()->ListeningPort());
    ASSERT_TRUE(station.Connected());
    std::vector<int> windowsShowing;
    // Builds a handler that types one reply. `text` is copied, as the parameter is gone by the
    // time the handler runs; the other captures live in the test and outlast it.
    auto reply = [&](const char* text) {
        return [&, text](QWidget* w) {
            int open = 0;
            // Counts the message windows visible at this moment. A 2 would mean that the second
            // opened on top of the first.
            for (QWidget* top : QApplication::topLevelWidgets())
                open += top->isVisible() && top->objectName() == QStringLiteral("MessageReceivedForm");
            windowsShowing.push_back(open);
            auto* form = static_cast<TMessageReceivedForm*>(w);
            // The window takes the keyboard by itself: the reply is typed at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->ReplyEdit; }, 2000));
            QTest::keyClicks(form->ReplyEdit, QString::fromLatin1(text));
            QTest::keyClick(form->ReplyEdit, Qt::Key_Return);
        };
    };
    modals.Then("MessageReceivedForm", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Message Received from Remote #3"));
        EXPECT_EQ(static_cast<TMessageReceivedForm*>(w)->MessageLabel->text(), QStringLiteral("Need pins & bibs"));
        // Called at once with the window in hand, while the next line passes the handler on for
        // later. The spaces around the reply are trimmed before it is sent.
        reply(" On the way ")(w);
    });
    modals.Then("MessageReceivedForm", reply(""));
    // Both messages go out in one write, so the second is already there while the first is still
    // being answered.
    station.Send("<FromRemote>\r<Message>Need pins & bibs</Message>\r</FromRemote>\r"
                 "<FromRemote>\r<Message>Thanks</Message>\r</FromRemote>\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return modals.Done(); }, 5000));
    EXPECT_TRUE(station.WaitFor("<ToRemote>\r<Message>On the way</Message>\r</ToRemote>\r\n"));
    EXPECT_EQ(windowsShowing, (std::vector<int>{1, 1}));
    // An empty reply sends nothing.
    QTest::qWait(50);
    EXPECT_EQ(station.Received.find("<Message></Message>"), std::string::npos);
    // The station did receive other data, so the missing empty message above is not just the sign
    // of a silent connection.
    EXPECT_NE(station.Received.find("<Date>"), std::string::npos);
    // Calling the timer's handler directly refreshes the grid now instead of at the next tick.
    Form()->Timer1Timer();
    EXPECT_EQ(Form()->LANGrid->item(0, 0)->text(), QStringLiteral("1 Connection"));
    EXPECT_EQ(Form()->LANGrid->item(1, 0)->text(), QStringLiteral("127.0.0.1"));
}

TEST_F(RemoteRegistrationTest, AStationsMessageWaitsWhileTheOperatorAnswersAnotherWindow) {
    Start(false);
    TcpStation station(Form()->ListeningPort());
    ASSERT_TRUE(station.Connected());
    // Starts as true so that the test also fails if the script stops before it can look.
    bool shownMeanwhile = true;
    OpenWindow([&](TRemoteRegistrationForm*) {
        station.Send("<FromRemote>\r<Message>Anyone there?</Message>\r</FromRemote>\r");
        ASSERT_TRUE(station.WaitFor("</ToRemote>"));
        // Leaves time for a message window to appear, if it were going to, before the check of
        // which window is on top.
        QTest::qWait(400);
        shownMeanwhile = QApplication::activeModalWidget()->objectName() != QStringLiteral("RemoteRegistrationForm");
    });
    EXPECT_FALSE(shownMeanwhile);
    // The message was held back and not dropped: its window comes up once the other one has
    // closed.
    modals.Then("MessageReceivedForm", ModalScript::Click("BitBtn1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return modals.Done(); }, 3000));
}

TEST_F(RemoteRegistrationTest, ClickingAListedStationSendsItAMessage) {
    Start(false);
    TcpStation station(Form()->ListeningPort());
    ASSERT_TRUE(station.Connected());
    // An empty frame makes the station known without giving the operator a message to answer.
    station.Send("<FromRemote>\r</FromRemote>\r");
    ASSERT_TRUE(station.WaitFor("</ToRemote>"));
    OpenWindow([&](TRemoteRegistrationForm* w) {
        auto click = [w](int row) {
            // A table view takes mouse events on its viewport, so the click goes there, at the
            // middle of the row's cell.
            QTest::mouseClick(w->LANGrid->viewport(), Qt::LeftButton, {},
                              w->LANGrid->visualRect(w->LANGrid->model()->index(row, 0)).center());
        };
        EXPECT_EQ(w->LANGrid->item(1, 0)->text(), QStringLiteral("127.0.0.1"));
        // The header row and a row beyond the listed stations do nothing.
        click(0);
        click(2);
        EXPECT_TRUE(prompter->InputPrompts.empty());
        // Queued only after the two idle clicks, so the answer can be used by nothing but the
        // click on row 1.
        prompter->Input("Your bibs are ready");
        click(1);
    });
    EXPECT_TRUE(station.WaitFor("<ToRemote>\r<Message>Your bibs are ready</Message>\r</ToRemote>\r\n"));
    EXPECT_EQ(prompter->InputPrompts.size(), 1u);
}

TEST_F(RemoteRegistrationTest, AStationTheOperatorDidNotAllowIsClosedAndShown) {
    // Replaces the address set by the fixture, and must come before `Start`, so that the loopback
    // station is a stranger.
    install.Registry().Values["Remote Stations/Allowed"] = "10.9.9.9";
    Start(false);
    TcpStation station(Form()->ListeningPort());
    ASSERT_TRUE(station.Connected());
    station.Send("<FromRemote>\r<EditComp>\r<B>99</B>\r<L>Nobody</L>\r</EditComp>\r</FromRemote>\r");
    // The refused station is cut off without a reply, and the racer it sent is not entered.
    EXPECT_TRUE(station.Closed());
    EXPECT_TRUE(station.Received.empty());
    EXPECT_EQ(Race.NumComps, 0);
    OpenWindow([&](TRemoteRegistrationForm* w) {
        EXPECT_EQ(w->RefusedLabel->text(), QStringLiteral("Refused: 127.0.0.1"));
        // Allowing it lets it in from its next connection on.
        w->AllowedStationsEdit->setText(QStringLiteral("10.9.9.9, 127.0.0.1"));
        w->AllowStationsButton->click();
    });
    // The button stores the list as well as applying it, so the setting is there for the next
    // start.
    EXPECT_EQ(install.Registry().Values["Remote Stations/Allowed"], "10.9.9.9, 127.0.0.1");
    TcpStation again(Form()->ListeningPort());
    ASSERT_TRUE(again.Connected());
    again.Send("<FromRemote>\r<EditComp>\r<B>99</B>\r<L>Allowed</L>\r</EditComp>\r</FromRemote>\r");
    ASSERT_TRUE(QTest::qWaitFor([] { return Race.NumComps == 1; }, 5000));
    // Competitors are counted from 1, so the first one entered is `Comps[1]`.
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Allowed");
}

TEST_F(RemoteRegistrationTest, TheTimingScreensMessageGoesToEveryStation) {
    // Gives station 1 its serial port, so the message has to reach three stations: one on the line
    // and two over TCP.
    Start(true);
    TSingleCourseForm* screen = OpenTimingScreen();
    ASSERT_TRUE(screen);
    TcpStation a(Form()->ListeningPort()), b(Form()->ListeningPort());
    ASSERT_TRUE(a.Connected());
    ASSERT_TRUE(b.Connected());
    // A client can be connected before the program has taken the connection on, and a message sent
    // in between would miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form()->Hub().OpenConnections() == 2; }, 5000));
    prompter->Input("Lunch at noon");
    QTest::mouseClick(screen->MessageToRemoteRegButton, Qt::LeftButton);
    const std::string frame = "<ToRemote>\r<Message>Lunch at noon</Message>\r</ToRemote>\r\n";
    EXPECT_TRUE(a.WaitFor(frame));
    EXPECT_TRUE(b.WaitFor(frame));
    std::string serial;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A frame may arrive in pieces and with status frames around it, so the reads are
            // joined and searched as a whole.
            serial += pair.ReadA(1, 10);
            return serial.find(frame) != std::string::npos;
        },
        5000));
    // The operator is asked once, however many stations get the message.
    EXPECT_EQ(prompter->InputPrompts,
              std::vector<std::string>{"Send a Message to Remote Registration|Message to send"});
    screen->close();
}

TEST_F(RemoteRegistrationTest, WithNoStationTheTimingScreenSaysItCannotSend) {
    Start(false);
    TSingleCourseForm* screen = OpenTimingScreen();
    ASSERT_TRUE(screen);
    // The listener runs, so the button is there; but no station is connected.
    QTest::mouseClick(screen->MessageToRemoteRegButton, Qt::LeftButton);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{UnableToSend});
    // The link is checked before the text is asked for, so nobody types a message that cannot go
    // out.
    EXPECT_TRUE(prompter->InputPrompts.empty());
    screen->close();
}

TEST_F(RemoteRegistrationTest, StartUpOpensTheStationsPortSendsTheStatusAndShutDownClosesIt) {
    Start(true);
    // Set after start-up, so the name can reach the station only through a status sent later.
    Race.HeaderPage.RaceDescription = "Club Race";
    std::string got;
    // The status timer runs from start-up: the serial station hears the race every second.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            got += pair.ReadA(1, 10);
            return got.find("<Name>Club Race</Name>") != std::string::npos;
        },
        4000));
    EXPECT_TRUE(Installed<RemoteLinkState>::Get().SerialPortOpen());
    Tick1(100);
    EXPECT_TRUE(MainForm()->StatusPanelText(1).startsWith(QStringLiteral("Remote #1 [5] .")));
    // The station registers a racer over the line.
    ASSERT_TRUE(pair.WriteA("<FromRemote>\r<EditComp>\r<B>12</B>\r<F>Ida</F>\r</EditComp>\r</FromRemote>\r\n"));
    // The line is read in the event loop, so the racer appears some time after the write.
    ASSERT_TRUE(QTest::qWaitFor([] { return Race.NumComps == 1; }, 5000));
    EXPECT_EQ(Race.Comps[1].FirstName.str(), "Ida");
    EXPECT_TRUE(MainForm()->close());
    // Closing the main window releases the port by itself, before the fixture takes the program
    // down.
    EXPECT_FALSE(Installed<RemoteLinkState>::Get().SerialPortOpen());
}

} // namespace
