/*
 * Tests the settings store that stands in for the Windows registry and the map from port numbers
 * to serial devices built on it. The store keeps its values in a file, and RegistryPortMap looks
 * there for a device given to a port before it falls back to a built-in port name. Temporary
 * folders take the place of the user's settings, the documents folder and the device folders. Some
 * tests also set program globals such as DataPath and clear them at their end.
 */
#include "platform/RegistryStore.h"

#include "support/qt/SocatPtyPair.h"

#include "core/files/LineCodec.h"
#include "core/files/RemoteStations.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/program/ProgramStartup.h"
#include "core/race/TextAndTime.h"
#include "core/seams/FirstRun.h"
#include "platform/PlatformSeams.h"
#include "platform/RegistryPortMap.h"
#include "support/FixedDocumentsFolder.h"
#include "support/RecordingSettingsTargets.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// Gives the path in the bytes the file system uses, for comparison with the program's std::string
// paths.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

TEST(QSettingsRegistry, ValuesSurviveInTheirFileAndMissingOnesReadEmpty) {
    QTemporaryDir dir;
    // The config folder does not exist yet; the store has to create it.
    const QString file = dir.filePath("config/Velmora.conf");
    {
        // The inner block destroys this store before the second one opens the file, so the values
        // read later have gone through the disk.
        QSettingsRegistryStore store(file);
        EXPECT_TRUE(store.WriteString("Data Folder", "<my documents>\\Velmora\\"));
        EXPECT_TRUE(store.WriteString("Ports/COM3", "/dev/pts/7"));
        // C3 AD is the letter í in UTF-8. The literal is split because the d and a after it are
        // hex digits and would be read as part of the escape.
        EXPECT_TRUE(store.WriteString("Path", "/srv/courses/Sk\xC3\xAD"
                                              "dal/")); // a folder of any characters
    }
    QSettingsRegistryStore again(file);
    // Filled beforehand to show that a read replaces the old content.
    std::string value = "stale";
    EXPECT_TRUE(again.ReadString("Data Folder", value));
    EXPECT_EQ(value, "<my documents>\\Velmora\\");
    EXPECT_TRUE(again.ReadString("Ports/COM3", value));
    EXPECT_EQ(value, "/dev/pts/7");
    EXPECT_TRUE(again.ReadString("Path", value));
    EXPECT_EQ(value, "/srv/courses/Sk\xC3\xAD"
                     "dal/");
    // A missing value counts as a successful read of an empty one. The text left from the read
    // before must be gone.
    EXPECT_TRUE(again.ReadString("Ports/COM4", value));
    EXPECT_EQ(value, "");
    // The sub key is a group of the file, as the registry's sub keys are.
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Ports/COM3").toString(), "/dev/pts/7");
}

TEST(QSettingsRegistry, AStoreThatCannotBeWrittenSaysSo) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so creating the path fails whatever rights the
    // user has.
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettingsRegistryStore store(dir.filePath("plain-file/sub/Velmora.conf"));
    EXPECT_FALSE(store.WriteString("Data Folder", "x"));
}

TEST(QSettingsRegistry, TheProgramsOwnPlaceServesTheFirstStart) {
    QTemporaryDir config, documents;
    // Must come before the store is built: it moves the user's default settings place, which a
    // store without a file name uses, into the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettingsRegistryStore store;
    ScopedInstall<RegistryStore> install(store);
    ScopedDocumentsFolder documentsFolder(Local(documents.path()));
    ScopedPrompter prompter;

    // The data folder is settled first, then the rest of the startup runs.
    InitDataFolder();
    ProgramStartup();
    EXPECT_EQ(DataPath, Local(documents.path()) + "/Velmora/");
    EXPECT_TRUE(std::filesystem::is_directory(DataPath));
    EXPECT_TRUE(QFile::exists(config.filePath("Velmora/Velmora.conf")));
    std::string stored;
    EXPECT_TRUE(store.ReadString(DataFolderValueName, stored));
    // The placeholder is stored, not the real path, so the setting stays valid when the documents
    // folder moves. DataPath above holds the resolved form.
    EXPECT_EQ(stored, "<my documents>\\Velmora\\");
    EXPECT_TRUE(prompter->Messages.empty());

    // Both are globals, and the folder they name is deleted when this test ends.
    DataPath.clear();
    DataFolder.clear();
}

TEST(QSettingsRegistry, TheDataFileKeyIsReadFromTheStore) {
    QTemporaryDir dir;
    QSettingsRegistryStore store(dir.filePath("Velmora.conf"));
    ASSERT_TRUE(store.WriteString(DataFileKeyValueName, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_TRUE(LoadDataFileKey(store));
    EXPECT_EQ(DataFileKey(), "ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(store.WriteString(DataFileKeyValueName, ""));
    // The key has to be read from the store again on each call; one remembered from the first call
    // would fail the next check.
    EXPECT_TRUE(LoadDataFileKey(store));
    EXPECT_EQ(DataFileKey(), DefaultDataFileKey);
}

TEST(PlatformDocuments, TheDocumentsFolderComesFromTheSystem) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Otherwise a user folder configuration outside the temporary home could name another
    // documents folder.
    qunsetenv("XDG_CONFIG_HOME");
    QDir(home.path()).mkpath("Documents");
    EXPECT_EQ(PlatformDocumentsFolder().DocumentsFolderPath(), Local(home.path()) + "/Documents");
    qputenv("HOME", oldHome);
    // qgetenv gives an empty result for a variable that is not set, so in that case it is left
    // unset instead of being set to nothing.
    if (!oldXdg.isEmpty()) qputenv("XDG_CONFIG_HOME", oldXdg);
}

// Port 5 is a pseudo-terminal, port 6 a device that is not there.
class RegistryPorts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ready());
        ASSERT_TRUE(store.WriteString("Ports/COM5", Local(pty.A())));
        ASSERT_TRUE(store.WriteString("Ports/COM6", Local(dir.filePath("unplugged"))));
    }
    QTemporaryDir dir;
    // The map works on this store, so the order dir, store, map has to stay.
    QSettingsRegistryStore store{dir.filePath("Velmora.conf")};
    RegistryPortMap map{store};
    SocatPtyPair pty;
};

TEST_F(RegistryPorts, PortsAreTheDevicesTheRegistryNames) {

    EXPECT_EQ(map.DevicePath(5), Local(pty.A()));
    // Port 2 has no entry, so it falls back to the built-in name, which counts from 0: port 2 is
    // ttyS1.
    EXPECT_EQ(map.DevicePath(2), "/dev/ttyS1");
    // 0 and 10 lie outside the port numbers and give no device.
    EXPECT_EQ(map.DevicePath(0), "");
    EXPECT_EQ(map.DevicePath(10), "");
    EXPECT_TRUE(map.PortExists(5));
    // A device is named for port 6, but nothing is there, so having an entry is not enough.
    EXPECT_FALSE(map.PortExists(6));
    EXPECT_FALSE(map.PortExists(0));
    EXPECT_FALSE(map.PortExists(10));
}

TEST_F(RegistryPorts, TheSettingsOpenThePortThatExistsAndClearTheOther) {
    ScopedInstall<SerialPortMap> install(map);
    ScopedPrompter prompter;
    DataPath = Local(dir.path()) + "/";
    ScopedSettingsTargets targets;

    for (int n = 1; n <= 3; ++n)
        InitRemoteSlot(RemoteSystems[n], n);
    RemoteSystems[1].Port = 6;
    RemoteSystems[2].Port = 5;
    SaveDefaults();
    // Clears the ports in memory, so whatever is found after loading came from the file.
    RemoteSystems[1].Port = RemoteSystems[2].Port = 0;
    ASSERT_TRUE(LoadDefaults(Race));

    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Serial Port 6\r\rSerial port for Remote Registration not "
                                                          "found. It will be set to 'none'."});
    // Port 0 is 'none'. Only slot 1 is cleared: slot 2 keeps port 5 and is the only one opened.
    EXPECT_EQ(RemoteSystems[1].Port, 0);
    EXPECT_EQ(RemoteSystems[2].Port, 5);
    EXPECT_EQ(targets->Opened, std::vector<std::string>{"remote 2 on 5"});

    DataPath.clear();
    RemoteSystems[2].Port = 0;
}

// A device folder as the system makes it: an adapter reached through its stable name, other adapters and
// on-board ports, built-in names without a chip behind them, a stable name left behind by an adapter pulled out.
class SerialDeviceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(devices.path()).mkpath(QStringLiteral("serial/by-id")));
        // ttyUSB10 is here because a plain text sort would put it before ttyUSB2, and null because
        // it is a device but no serial port.
        for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0", "ttyS1", "null"})
            ASSERT_TRUE(Touch(devices.filePath(QLatin1String(name))));
        // The target is relative to serial/by-id, so two steps up lead to the device folder
        // itself.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB0"), ById("usb-FTDI_FT232R_A1-if00-port0")));
        // No ttyUSB7 was made, so this link leads nowhere.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB7"), ById("usb-Prolific_gone-if00-port0")));
        // The kernel's word on its built-in ports: type 0 has no chip.
        for (auto [name, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}}) {
            // One folder per port with a file named type in it, the layout the map reads through
            // its third argument.
            ASSERT_TRUE(QDir(ttyClass.path()).mkpath(QLatin1String(name)));
            QFile file(ttyClass.filePath(QLatin1String(name) + QStringLiteral("/type")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(type);
        }
    }
    static bool Touch(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    }
    QString ById(const char* name) const { return devices.filePath(QStringLiteral("serial/by-id/") + name); }
    std::string Device(const char* name) const { return Local(devices.filePath(QLatin1String(name))); }

    QTemporaryDir devices, ttyClass, settings;
    QSettingsRegistryStore store{settings.filePath(QStringLiteral("Velmora.conf"))};
    RegistryPortMap map{store, devices.path(), ttyClass.path()};
};

TEST_F(SerialDeviceFolder, DevicesAreFoundByTheirStableNamesFirstThenInNumberOrder) {
    // Of the eight devices made, null and ttyS1 (type 0) drop out. ttyUSB0 appears once, under its
    // stable name, and the dead link is skipped, which leaves six.
    EXPECT_EQ(map.DevicesFound(),
              (std::vector<std::string>{Local(ById("usb-FTDI_FT232R_A1-if00-port0")), Device("ttyUSB1"),
                                        Device("ttyUSB2"), Device("ttyUSB10"), Device("ttyACM0"), Device("ttyS0")}));
}

TEST_F(SerialDeviceFolder, APortNumberGivenADeviceIsThatDeviceAndKeepsIt) {
    // Unassigned numbers are the built-in ports of the same folder, there when a chip answers behind them.
    EXPECT_EQ(map.DevicePath(1), Device("ttyS0"));
    EXPECT_TRUE(map.PortExists(1));
    // Port 2 is ttyS1, which is present but has type 0. Port 3 would be ttyS2, which was not made.
    EXPECT_FALSE(map.PortExists(2));
    EXPECT_FALSE(map.PortExists(3));
    // Given by the operator, a device is taken as it is.
    ASSERT_TRUE(map.AssignDevice(2, Device("ttyS1")));
    // The same ttyS1 that was refused above: for an assigned device the chip type no longer
    // counts.
    EXPECT_TRUE(map.PortExists(2));

    const std::string adapter = Local(ById("usb-FTDI_FT232R_A1-if00-port0"));
    ASSERT_TRUE(map.AssignDevice(3, adapter));
    EXPECT_EQ(map.DevicePath(3), adapter);
    EXPECT_TRUE(map.PortExists(3));
    // Kept in the settings for the next start.
    EXPECT_EQ(RegistryPortMap(store, devices.path()).DevicePath(3), adapter);

    for (int outside : {0, 10})
        EXPECT_FALSE(map.AssignDevice(outside, adapter)) << outside;
    EXPECT_FALSE(map.AssignDevice(4, ""));
    // The refused assignment changed nothing: port 4 still has its built-in name, 4 - 1 = 3.
    EXPECT_EQ(map.DevicePath(4), Device("ttyS3"));
}

} // namespace
