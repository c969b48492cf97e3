// The running program's wiring: after start-up every core interface that one of its windows implements is
// installed as that window, and the program's own implementations are in place until it ends.
#include "gui/program/MainWindowFixture.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RaceFile.h"
#include "core/files/TimingDeviceSettings.h"
#include "core/program/MainStatus.h"
#include "core/program/ProgramLifecycle.h"
#include "core/seams/DocumentsFolder.h"
#include "core/seams/FirstRun.h"
#include "core/seams/FtpClient.h"
#include "core/seams/HttpClient.h"
#include "core/seams/ProgramStarter.h"
#include "core/seams/ProgramUnits.h"
#include "core/seams/ProgressDisplay.h"
#include "core/seams/RaceFileCatalog.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/seams/SentStatusListener.h"
#include "core/seams/SerialPortMap.h"
#include "core/seams/ZipArchive.h"
#include "core/timing/RacersOnCourse.h"
#include "core/timing/ScoreboardEngine.h"
#include "core/timing/TimingLog.h"
#include "core/timing/TimingScreenSeams.h"
#include "core/timing/TimingSetupWindows.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/program/CompEditorForm.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/TimingLogForm.h"
#include "support/TimingScreenFakes.h"

#include <QApplication>
#include <QTest>
#include <gmock/gmock.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::IsSupersetOf;

// One window that implements one interface.
struct Implementation {
    // Not owned; the window belongs to the running program and the pointer is good only while that
    // runs.
    QWidget* Window;
    std::string Pair; // window object name / interface
    // A snapshot taken during the search: true if the installed object was this very window at
    // that moment.
    bool Installed;
};

// Every window of the running program: the main window, what it owns, and any window without a parent.
std::vector<QWidget*> ProgramWindowsOf(TMainForm* main) {
    // A set, because the searches overlap: the main window is also a top-level widget, and so is a
    // dialog it owns. The order follows the addresses and can differ between runs, so callers must
    // not rely on it.
    std::set<QWidget*> windows{main};
    // The search is recursive, so pages and controls deep inside the window are included, not only
    // separate windows.
    for (QWidget* w : main->findChildren<QWidget*>())
        windows.insert(w);
    // Adds windows that no parent leads to, including hidden ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.insert(w);
    return {windows.begin(), windows.end()};
}

// Appends an entry for each window that implements Seam and leaves the others out. The name is
// passed as text beside the type and must be spelled like it, since the expected pairs are
// compared as strings such as "MainForm/MainWindowSeam".
template <class Seam>
void Collect(const std::vector<QWidget*>& windows, const char* seam, std::vector<Implementation>& out) {
    // The cast goes sideways from QWidget to an interface unrelated to it, which works at run time
    // because the window's class inherits both. The comparison uses the cast pointer, as the
    // interface part of an object can lie at another address than its widget part.
    for (QWidget* w : windows)
        if (Seam* impl = dynamic_cast<Seam*>(w))
            out.push_back({w, w->objectName().toStdString() + "/" + seam, Installed<Seam>::Current() == impl});
}

// The implementations of every core interface among the windows.
std::vector<Implementation> WindowImplementations(TMainForm* main) {
    // Gathered once, so every interface is looked up in the same list of windows.
    const std::vector<QWidget*> w = ProgramWindowsOf(main);
    std::vector<Implementation> found;
    // Only interfaces listed here are checked, so a new core interface needs its own line. One
    // that no window implements adds nothing and does no harm.
    Collect<Clock>(w, "Clock", found);
    Collect<CompEditorSeam>(w, "CompEditorSeam", found);
    Collect<DocumentsFolder>(w, "DocumentsFolder", found);
    Collect<FirstRunWindows>(w, "FirstRunWindows", found);
    Collect<FtpClient>(w, "FtpClient", found);
    Collect<HttpClient>(w, "HttpClient", found);
    Collect<LiveResultsMarks>(w, "LiveResultsMarks", found);
    Collect<LiveResultsSender>(w, "LiveResultsSender", found);
    Collect<MainMenuWindows>(w, "MainMenuWindows", found);
    Collect<MainWindowPacesetters>(w, "MainWindowPacesetters", found);
    Collect<MainWindowSeam>(w, "MainWindowSeam", found);
    Collect<MappedImport>(w, "MappedImport", found);
    Collect<PacesetterEditor>(w, "PacesetterEditor", found);
    Collect<PrinterChoice>(w, "PrinterChoice", found);
    Collect<ProgramExit>(w, "ProgramExit", found);
    Collect<ProgramStarter>(w, "ProgramStarter", found);
    Collect<ProgressDisplay>(w, "ProgressDisplay", found);
    Collect<Prompter>(w, "Prompter", found);
    Collect<RaceFileCatalog>(w, "RaceFileCatalog", found);
    Collect<RacerPopUp>(w, "RacerPopUp", found);
    Collect<RacersOnCourse>(w, "RacersOnCourse", found);
    Collect<RegistryStore>(w, "RegistryStore", found);
    Collect<RemoteLinkState>(w, "RemoteLinkState", found);
    Collect<RemoteStationMessenger>(w, "RemoteStationMessenger", found);
    Collect<RemoteStationPorts>(w, "RemoteStationPorts", found);
    Collect<ResultsServerExchange>(w, "ResultsServerExchange", found);
    Collect<ScoreboardEngine>(w, "ScoreboardEngine", found);
    Collect<SentStatusListener>(w, "SentStatusListener", found);
    Collect<SerialPortMap>(w, "SerialPortMap", found);
    Collect<TimingDeviceSettings>(w, "TimingDeviceSettings", found);
    Collect<TimingLogPrinter>(w, "TimingLogPrinter", found);
    Collect<TimingLogSerialCopy>(w, "TimingLogSerialCopy", found);
    Collect<TimingLogSerialPort>(w, "TimingLogSerialPort", found);
    Collect<TimingLogView>(w, "TimingLogView", found);
    Collect<TimingLogWriter>(w, "TimingLogWriter", found);
    Collect<TimingSetupWindows>(w, "TimingSetupWindows", found);
    Collect<ZipArchive>(w, "ZipArchive", found);
    return found;
}

using ProgramWiring = MainWindowTest;

TEST_F(ProgramWiring, EveryInterfaceAWindowImplementsIsInstalledAsThatWindow) {
    ASSERT_TRUE(StartProgram());
    // Start-up may still be going on when StartProgram returns. This wait runs the event loop, for
    // at most 5 seconds, until the main window reports that it is done; looking earlier could find
    // interfaces not yet installed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
    const std::vector<Implementation> found = WindowImplementations(MainForm());
    std::vector<std::string> pairs;
    for (const Implementation& i : found) {
        pairs.push_back(i.Pair);
        // Goes on after a failure, so one run names every wrong pair. Two windows implementing the
        // same interface also fail here, since only one of them can be the current one.
        EXPECT_TRUE(i.Installed) << i.Pair << " is not the installed one";
    }
    // The windows known to implement interfaces are among those found, so the search itself works.
    EXPECT_THAT(
        pairs,
        IsSupersetOf({"MainForm/MainWindowSeam", "MainForm/MainWindowPacesetters", "EditCompForm/CompEditorSeam",
                      "SingleCourseForm/RacerPopUp", "SingleCourseForm/RacersOnCourse", "TimingLogForm/TimingLogView",
                      "LiveResultsPage/LiveResultsSender", "RemoteRegistrationForm/RemoteStationMessenger",
                      "ConnectToVelmoraForm/ResultsServerExchange", "FilesSentForm/SentStatusListener"}));
}

// What is installed now of each seam the program puts in place itself, by name.
std::map<std::string, const void*> ProgramSeamsNow() {
    // Pointers to unrelated types share one map as void pointers, which is enough for the null
    // checks made on them. MainWindowPacesetters is left out because the test below installs its
    // own object there, so it would not be null after the program ends.
    return {{"RaceFileCatalog", Installed<RaceFileCatalog>::Current()},
            {"FirstRunWindows", Installed<FirstRunWindows>::Current()},
            {"ProgressDisplay", Installed<ProgressDisplay>::Current()},
            {"MainMenuWindows", Installed<MainMenuWindows>::Current()},
            {"PacesetterEditor", Installed<PacesetterEditor>::Current()},
            {"TimingSetupWindows", Installed<TimingSetupWindows>::Current()},
            {"TimingDeviceSettings", Installed<TimingDeviceSettings>::Current()},
            {"TimingLogPrinter", Installed<TimingLogPrinter>::Current()},
            {"HttpClient", Installed<HttpClient>::Current()},
            {"MainWindowSeam", Installed<MainWindowSeam>::Current()},
            {"CompEditorSeam", Installed<CompEditorSeam>::Current()},
            {"RacerPopUp", Installed<RacerPopUp>::Current()},
            {"RacersOnCourse", Installed<RacersOnCourse>::Current()},
            {"TimingLogView", Installed<TimingLogView>::Current()},
            {"MappedImport", Installed<MappedImport>::Current()},
            {"ScoreboardEngine", Installed<ScoreboardEngine>::Current()},
            {"LiveResultsSender", Installed<LiveResultsSender>::Current()},
            {"LiveResultsMarks", Installed<LiveResultsMarks>::Current()}};
}

TEST_F(ProgramWiring, TheProgramsOwnImplementationsStandWhileItRunsAndTheOldOnesComeBackAfter) {
    // Stands in for something installed earlier. It goes in before the start, so the program has
    // to cover it and later give it back.
    RecordingMainWindow before;
    ScopedInstall<MainWindowPacesetters> beforeInstall(before);
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Installed<MainWindowPacesetters>::Current(), MainForm());
    // Here the installed object is a part of the log window and not the window itself, so the
    // search by window would not find it.
    EXPECT_EQ(Installed<TimingLogPrinter>::Current(), &program->TimingLogForm()->AutoPrinter());
    // The map is built afresh on each call, so this loop sees the state during the run and the one
    // below the state after it.
    for (const auto& [seam, impl] : ProgramSeamsNow())
        EXPECT_NE(impl, nullptr) << seam << " is not installed";

    MainForm()->hide();
    // Ends the program while the earlier object still exists. The fixture's own teardown would
    // come too late, after the locals of this test are gone, and the installations would no longer
    // be undone in reverse order.
    program.reset();
    EXPECT_EQ(Installed<MainWindowPacesetters>::Current(), &before);
    // Nothing was installed for these before the start, so giving back the earlier state means
    // null for each of them.
    for (const auto& [seam, impl] : ProgramSeamsNow())
        EXPECT_EQ(impl, nullptr) << seam << " outlived the program";
}

} // namespace
