// A crash in the middle of a race morning: the real program, in a process of its own, times runs from a timer
// on a pseudo-terminal and is killed with SIGKILL the moment a finish shows on its screen. The next start says
// that the last run did not end properly, offers the race that was open, and finds every run and log line
// that the screen had shown.
#include "../program/MainWindowFixture.h"
#include "support/TimingLogLines.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/files/SetDataPath.h"
#include "core/program/RaceFileCommands.h"
#include "core/race/RunPool.h"
#include "core/seams/RegistryStore.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingLog.h"
#include "gui/timing/SingleCourseForm.h"
#include "platform/SerialByteLink.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

// What the parent hands to the program it kills.
constexpr const char* FolderVariable = "VELMORA_CRASH_DATA_FOLDER";
constexpr const char* LockVariable = "VELMORA_CRASH_LOCK";
constexpr const char* PortVariable = "VELMORA_CRASH_PORT";

class CrashRecoveryTest : public MainWindowTest {
protected:
    TSingleCourseForm* Screen() const { return program ? program->SingleCourseForm() : nullptr; }
};

// The program that is killed: the parent's data folder and lock, three competitors entered, the timer on the
// parent's pseudo-terminal, the single-course screen opened from the menu with bib 1 armed. It says "ready" and then
// names every finisher as the screen shows him, and runs until it is killed.
TEST_F(CrashRecoveryTest, DISABLED_TimesUntilKilled) {
    const QString folder = qEnvironmentVariable(FolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    Installed<RegistryStore>::Get().WriteString(PathValueName, folder.toStdString());
    program = std::make_unique<VelmoraProgram>(ProgramOptions{qEnvironmentVariable(LockVariable)});
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 10000));
    for (int i = 1; i <= 3; ++i) {
        CompType& c = Race.Comps[++Race.NumComps];
        c.Bib = std::to_string(i);
        c.FirstName = "Racer";
        c.LastName = std::string(1, static_cast<char>('A' + i));
        c.Age = 30;
        c.Sex = 'F';
    }
    DeviceLayer.TimingData.Index = TimerTagCP540;
    DeviceLayer.TimingData.Mapping = ExternalTimer(TimerTagCP540).Mapping;
    SerialByteLink port;
    ASSERT_TRUE(port.Open(qEnvironmentVariable(PortVariable), LineSettings(ExternalTimer(TimerTagCP540))));
    port.OnReceive([](std::string_view bytes) { DeviceLayer.TimerSerialRxChar(bytes); });
    DeviceLayer.TimerSerial = &port;
    MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Screen()->isVisible(); }, 5000));
    // Bib 1 is armed at the start in place of the first forerunner.
    Screen()->StartGrid->setFocus();
    QTest::keyClicks(Screen()->StartGrid, "1");
    QTest::keyClick(Screen()->StartGrid, Qt::Key_Return);
    std::printf("\nready\n");
    std::fflush(stdout);
    QString shown;
    for (;;) {
        QTest::qWait(5);
        QTableWidgetItem* latest = Screen()->FinishedGrid->item(1, 0);
        if (!latest || latest->text().trimmed().isEmpty() || latest->text() == shown) continue;
        shown = latest->text();
        std::printf("\nshown %s\n", shown.trimmed().toStdString().c_str());
        std::fflush(stdout);
    }
}

TEST_F(CrashRecoveryTest, AFinishShownBeforeAKillIsOnDiskAndTheNextStartOpensItsRaceAgain) {
    install.PrepareDataFolder();
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(FolderVariable, QString::fromStdString(install.DataFolderPath().string()));
    env.insert(LockVariable, LockPath());
    env.insert(PortVariable, pair.B());
    // The killed program's own temporary folders end with this test's.
    env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(install.Root().string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashRecoveryTest.DISABLED_TimesUntilKilled"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    auto waitFor = [&](const QByteArray& line) {
        return QTest::qWaitFor(
                   [&] {
                       said += child.readAllStandardOutput();
                       return said.contains("\n" + line + "\n") || child.state() == QProcess::NotRunning;
                   },
                   30000) &&
               said.contains("\n" + line + "\n");
    };
    ASSERT_TRUE(waitFor("ready")) << said.toStdString();

    // Bib 1 and bib 2 start, bib 1 finishes after 45.12 s; the program dies as the finish shows.
    QString errors;
    ASSERT_TRUE(RunTimerSimulator(TimerTagCP540, pair.A(), "1 9:00:00.000\n1 9:00:20.000\n2 9:00:45.120\n", errors))
        << errors.toStdString();
    const bool shown = waitFor("shown 1");
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_TRUE(shown) << said.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The next start, on the same folder and lock: told, asked, and the race is back.
    Installation::Reset();
    TimingLog.ClearLog("");
    prompter->Answer(MsgAnswer::Yes);
    ASSERT_TRUE(StartProgramFirstRun());
    ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 10000));
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages[0].Text.rfind(UncleanEndText, 0), 0u) << prompter->Messages[0].Text;
    EXPECT_NE(prompter->Messages[0].Text.find(Defaults.RecentRace[1]), std::string::npos);
    ASSERT_EQ(Race.NumComps, 3);
    int one = 0, two = 0;
    ASSERT_TRUE(FindCompByBib(Race, "1", one));
    ASSERT_TRUE(FindCompByBib(Race, "2", two));
    EXPECT_EQ(RunTime(Race, Race.Comps[one], 1, 1), 45120);
    EXPECT_EQ(GetRun(Race, Race.Comps[two], 1, 1)->Status, RunOnCourse);
    bool startLogged = false, finishLogged = false;
    for (const std::string& line : AllLogLines()) {
        const auto has = [&line](const char* text) { return line.find(text) != std::string::npos; };
        startLogged = startLogged || (line.rfind("St ", 0) == 0 && has("9:00:20.000") && has("bib 2"));
        finishLogged = finishLogged || (line.rfind("Fin ", 0) == 0 && has("9:00:45.120") && has("bib 1"));
    }
    EXPECT_TRUE(startLogged);
    EXPECT_TRUE(finishLogged);
}

} // namespace
