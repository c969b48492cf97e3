// The serial devices of the set-up window: the port lists show the device of each number, and the "Device
// Manager" button lists the devices found and gives one a port number, which is used at once. The devices are
// links in a folder of the test's own to pseudo-terminals, as the system's device folder holds links to its
// adapters.
#include "gui/program/MainWindowFixture.h"
#include "gui/timing/SetupWindowControls.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/TimerTables.h"
#include "platform/RegistryPortMap.h"
#include "platform/SerialByteLink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shown texts in list order. A combo box that is not found fails the test inside In and gives
// an empty list here.
QStringList Items(QWidget* w, const char* name) {
    QStringList items;
    if (auto* combo = In<QComboBox>(w, name))
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    return items;
}

QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// The member order matters. The map reads the folder's path when it is constructed, and the
// install refers to the map, so the folder comes first and the install last. Destruction runs the
// other way: the map is uninstalled before it and the folder go.
class SerialDevicesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(usb.Ready() && acm.Ready());
        // Each link leads to the B end of its pair. The program opens that end through the link
        // while the simulator writes to the A end.
        ASSERT_TRUE(QFile::link(usb.B(), Device("ttyUSB0")));
        ASSERT_TRUE(QFile::link(acm.B(), Device("ttyACM0")));
    }
    QString Device(const char* name) const { return devices.filePath(QLatin1String(name)); }

    // The first impulse's input and time as the impulse list shows them, after the timer on `end` sent it.
    QString FirstImpulse(QWidget* w, const QString& end) {
        // Runs the simulator to its end, then gives the event loop up to five seconds to show the
        // impulse. The result is columns 1 and 2 of the top row joined by a space, so a missing
        // impulse gives a text without a time and fails the caller's comparison.
        QString errors;
        EXPECT_TRUE(RunTimerSimulator(TimerTagCP520, end, "1 10:15:30.123\n", errors)) << errors.toStdString();
        auto* grid = In<QTableWidget>(w, "TimesGrid");
        // A cell without an item reads as empty, so the wait below can poll the row before the
        // program has filled it.
        auto cell = [grid](int col) { return grid->item(0, col) ? grid->item(0, col)->text() : QString(); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cell(2).isEmpty(); }, 5000));
        return cell(1) + " " + cell(2);
    }

    SocatPtyPair usb, acm;
    QTemporaryDir devices;
    RegistryPortMap map{Installed<RegistryStore>::Get(), devices.path(), QString()};
    ScopedInstall<SerialPortMap> installMap{map};
};

TEST_F(SerialDevicesTest, ADeviceGivenAPortNumberIsInThePortListsAndTimesAtOnce) {
    ASSERT_TRUE(StartProgram());
    QStringList before, found, listed, timerPorts, scoreboardPorts;
    bool listFocused = false, open = false;
    QString impulse;
    // The handlers are set before the menu action runs, because the windows are worked from inside
    // the call that opens them. The results go into locals and are compared once both windows are
    // closed.
    modals.Then("TimingTestForm", [&](QWidget* w) {
        before = Items(w, "TimerPort");
        modals.Then("DeviceManagerForm", [&](QWidget* d) {
            d->activateWindow();
            // Qt reports a focus widget only for the active window, so the focus check below has
            // to wait for the activation.
            ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
            auto* list = In<QListWidget>(d, "DeviceList");
            listFocused = QApplication::focusWidget() == list;
            found = Rows(list);
            auto* port = In<QComboBox>(d, "PortNumberList");
            QTest::keyClick(port, Qt::Key_Down);
            QTest::keyClick(port, Qt::Key_Return);
            // Read while the device window is still open, so the list itself must show the new
            // number without being opened again.
            listed = Rows(list);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QTest::mouseClick(In<QPushButton>(w, "DeviceManagerButton"), Qt::LeftButton);
        // Both lists are read in the same set-up window that was open before the number was given;
        // it is not reopened to refresh them.
        timerPorts = Items(w, "TimerPort");
        scoreboardPorts = Items(w, "SBPort");
        Choose(w, "TimerType", QStringLiteral("TAG Heuer CP 520/705"));
        // No item reads just "2": the text is "2  (" with the device's path. Choose therefore
        // finds no text and falls back to the item's data.
        Choose(w, "TimerPort", QStringLiteral("2"));
        // Taken before OK is clicked, so the link must open on the choice alone.
        open = program->TimerSerialLink().IsOpen();
        impulse = FirstImpulse(w, usb.A());
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());

    EXPECT_EQ(before, QStringList{QStringLiteral("none")});
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(found, QStringList({Device("ttyUSB0"), Device("ttyACM0")}));
    EXPECT_EQ(listed, QStringList({Device("ttyUSB0") + "   = port 2", Device("ttyACM0")}));
    // The device without a number is in neither port list, though the device window lists it.
    const QStringList ports{QStringLiteral("none"), "2  (" + Device("ttyUSB0") + ")"};
    EXPECT_EQ(timerPorts, ports);
    EXPECT_EQ(scoreboardPorts, ports);
    EXPECT_TRUE(open);
    EXPECT_EQ(impulse, QStringLiteral("1 / 1 10:15:30.123"));
    // The assignment is kept in the registry store under the port's name, with the link's path as
    // its value.
    std::string stored;
    ASSERT_TRUE(Installed<RegistryStore>::Get().ReadString("Ports/COM2", stored));
    EXPECT_EQ(stored, Device("ttyUSB0").toStdString());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
}

TEST_F(SerialDevicesTest, ThePortTheTimerIsOnMovesToItsNewDeviceAtOnce) {
    // Stored before the program starts, so the port lists already offer port 3 with the first
    // device.
    Installed<RegistryStore>::Get().WriteString("Ports/COM3", Device("ttyUSB0").toStdString());
    ASSERT_TRUE(StartProgram());
    QStringList found;
    QString impulse, shown;
    modals.Then("TimingTestForm", [&](QWidget* w) {
        Choose(w, "TimerType", QStringLiteral("TAG Heuer CP 520/705"));
        Choose(w, "TimerPort", QStringLiteral("3"));
        modals.Then("DeviceManagerForm", [&](QWidget* d) {
            auto* list = In<QListWidget>(d, "DeviceList");
            found = Rows(list);
            QTest::keyClick(list, Qt::Key_Down); // the other device; the port number stays 3
            // Return gives number 3 to the row now selected, which takes it from ttyUSB0.
            QTest::keyClick(list, Qt::Key_Return);
            ModalScript::Click("CloseButton")(d);
        });
        QTest::mouseClick(In<QPushButton>(w, "DeviceManagerButton"), Qt::LeftButton);
        shown = In<QComboBox>(w, "TimerPort")->currentText();
        // The impulse goes into the second pair. It can arrive only if the link has left the first
        // device, and neither the type nor the port was chosen again.
        impulse = FirstImpulse(w, acm.A());
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SetupTest1")->trigger();
    ASSERT_TRUE(modals.Done());

    EXPECT_EQ(found, QStringList({Device("ttyUSB0") + "   = port 3", Device("ttyACM0")}));
    EXPECT_EQ(shown, "3  (" + Device("ttyACM0") + ")");
    EXPECT_EQ(impulse, QStringLiteral("1 / 1 10:15:30.123"));
    EXPECT_EQ(Defaults.TimingData.Port, 3);
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
}

} // namespace
