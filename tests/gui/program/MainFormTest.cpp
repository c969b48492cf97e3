/*
 * Drives the running main window from outside: a test starts it through the fixture, changes
 * shared state such as Race, TimingScreens or RemoteSystems, and then calls the timer handlers by
 * hand. Start-up comes first, then the data, then the ticks, because the window takes up a change
 * during a tick. Tick2 brings the grid up to date and Tick1 the clock, the counters and the status
 * bar. Time is the fixture's manual clock, except in the test that launches the executable as a
 * separate process.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/files/RemoteStations.h"
#include "core/program/HeaderPageView.h"
#include "core/program/MainStatus.h"
#include "gui/program/CompGridModel.h"
#include "platform/SingleInstance.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLockFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Reports both links as up without a port or a listener, so that only the age of the last contact
// decides what the status bar shows.
class LinksUp : public RemoteLinkState {
public:
    bool SerialPortOpen() override { return true; }
    bool ListenerActive() override { return true; }
};

TEST_F(MainWindowTest, ASecondInstanceIsRefusedAndStartsNothing) {
    // Holds the same file that StartProgram passes to the program, so the start meets a lock that
    // is already taken.
    QLockFile first(LockPath());
    ASSERT_TRUE(first.tryLock(0));
    EXPECT_EQ(StartProgram(), nullptr);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(prompter->Messages[0].Text,
              "Velmora\r\rProgram is already running. You can not start more than one instance");
    // The fixture still holds a program object after the refused start, but that object has no
    // main window.
    EXPECT_EQ(MainForm(), nullptr);
    first.unlock();
    EXPECT_NE(StartProgram(), nullptr);
}

TEST_F(MainWindowTest, TheRunningProgramHoldsTheLockUntilItEnds) {
    // The real program in a process of its own, with the user's session folder in the test's folder.
    QProcess running;
    // Starts from the full system environment and overrides three entries, so the child process
    // keeps whatever else it needs to run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(install.Root().string()));
    env.insert(QStringLiteral("HOME"), QString::fromStdString(install.Root().string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(env);
    running.start(QStringLiteral(VELMORA_EXE), {});
    ASSERT_TRUE(running.waitForStarted());
    // The wait for this file is at most 600 rounds of 50 ms, or 30 seconds, and ends as soon as
    // the file exists.
    const QString lock = QString::fromStdString((install.Root() / "AnyNameHere.lock").string());
    // A loaded machine (the sanitizer build beside other tests) can take seconds to start the program.
    for (int i = 0; i < 600 && !QFile::exists(lock); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(lock));

    SingleInstanceLock second(lock);
    EXPECT_FALSE(second.TryLock());
    // A crashed instance leaves its lock behind; the next start takes it over.
    running.kill();
    // The owner must really be gone before the lock is tried again; while it lives, TryLock is
    // refused as above.
    ASSERT_TRUE(running.waitForFinished());
    // The file is still there after the kill, so the success below is a takeover and not a lock on
    // a fresh path.
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_TRUE(second.TryLock());
}

TEST_F(MainWindowTest, TheGridShowsARaceOf1500Competitors) {
    ASSERT_TRUE(StartProgram());
    FillRace(1500);
    // 1500 / 5 + 1 is 301 refreshes, which allows five competitors per refresh and one to spare.
    // The tests with 10, 40 and 60 competitors use the same formula.
    Tick2(1500 / 5 + 1);
    CompGridModel* model = MainForm()->GridModel();
    ASSERT_EQ(model->rowCount(), 1500);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("   Name"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1"));
    // Competitors count from 1 and rows from 0, so row 0 is competitor 1: First[1] is Bob and
    // Last[1] is Jones.
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Bob Jones"));
    EXPECT_EQ(model->index(1499, 0).data().toString(), QStringLiteral("1500"));
    EXPECT_EQ(model->index(1499, 2).data().toString(), QStringLiteral("Aspen CO"));
    EXPECT_EQ(model->index(1499, 6).data().toString(), QStringLiteral("   F"));
    // FillRace gives no run to multiples of 3, so competitor 1500 has none and this cell is blank,
    // while 1499 has one and shows 1.
    EXPECT_EQ(model->index(1499, 7).data().toString(), QStringLiteral("    "));
    EXPECT_EQ(model->index(1498, 7).data().toString(), QStringLiteral("   1"));

    // A change anywhere in the race shows within one round of refreshes.
    Race.Comps[750].LastName = "Zimmer";
    Tick2(1500 / 5 + 1);
    EXPECT_EQ(model->index(749, 1).data().toString().endsWith(QStringLiteral(" Zimmer")), true);
}

TEST_F(MainWindowTest, OpeningARaceKeepsTheSelectionAndAddingACompetitorSelectsIt) {
    ASSERT_TRUE(StartProgram());
    auto* grid = Find<QTableView>("CompGrid");
    // Set before the race is filled, so the 40 new rows appear just after a load and must not be
    // taken for competitors added by hand.
    RaceLoadedTime = clock.MonotonicMs();
    FillRace(40);
    Tick2(9);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 40);
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(39, {}));

    // Moves well past the load time; the same kind of growth in the race now has to select the new
    // row.
    clock.Advance(3000);
    Race.Comps[++Race.NumComps].Bib = "41";
    Tick2(9);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(40, {}));
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
}

TEST_F(MainWindowTest, AddingCompetitorsLeavesTheOperatorsBlockSelection) {
    ASSERT_TRUE(StartProgram());
    FillRace(10);
    // Leaves start-up behind, so that the block selection is tested against ordinary additions and
    // not against a load.
    clock.Advance(5000);
    Tick2(3);
    auto* grid = Find<QTableView>("CompGrid");
    grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(5, 12)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Race.Comps[++Race.NumComps].Bib = "11";
    Race.Comps[++Race.NumComps].Bib = "12";
    Tick2(6);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 12);
    QModelIndexList rows = grid->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 4);
    // The sum is 7 whichever end of the block selectedRows lists first.
    EXPECT_EQ(rows.first().row() + rows.last().row(), 2 + 5);

    // The edit button and the status bar tell how many are selected.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and no tick follows, so both texts must be right when this call
    // returns.
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(Find<QPushButton>("EditComp")->text(), QStringLiteral("&Block Edit"));
    EXPECT_EQ(MainForm()->StatusPanelText(0), QStringLiteral("     4 competitors selected"));
}

TEST_F(MainWindowTest, TheGridStandsStillWhileTimingUnlessTheOperatorAsksForUpdates) {
    ASSERT_TRUE(StartProgram());
    FillRace(3);
    TimingScreens.SingleCourseShowing = true;
    Tick2(2);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 1);
    // isHidden reads the label's own state, so the result does not depend on whether the page
    // around it is on screen.
    EXPECT_FALSE(Find<QLabel>("NotUpdatingPanel")->isHidden());
    HeaderPageView.UpdateTimes = true;
    Tick2(2);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 3);
    EXPECT_TRUE(Find<QLabel>("NotUpdatingPanel")->isHidden());
}

TEST_F(MainWindowTest, TheClockTickShowsTheTimeAndTheCounters) {
    ASSERT_TRUE(StartProgram());
    FillRace(30);
    // This is 10:00:04.950 in milliseconds; with the 100 ms of the tick it is 36005050, shown in
    // whole seconds as 10:00:05.
    clock.TimeOfDay = 36004950;
    Tick1(100);
    EXPECT_EQ(MainForm()->StatusPanelText(3), QStringLiteral("Dec 20, 2015  10:00:05"));
    // Of 30 competitors the 10 multiples of 3 have no run, which leaves 20. Number 17 did not
    // finish and is still counted.
    EXPECT_EQ(Find<QLabel>("CompCountLabel")->text(), QStringLiteral("30 Competitors,    20 Times"));
    // 27 competitors paid 2500 cents each, which makes $675.00; the 3 are numbers 10, 20 and 30,
    // who paid nothing.
    EXPECT_EQ(Find<QLabel>("PaidLabel")->text(), QStringLiteral("Total Paid: $675.00  Comps: 3"));
    EXPECT_EQ(MainForm()->StatusPanelText(0), QStringLiteral("     Velmora by: Halvexa"));
    EXPECT_EQ(MainForm()->StatusPanelText(1), QStringLiteral("Remote #1: not used"));
    // The listener runs from the start, which counts as the stations' last contact.
    EXPECT_EQ(MainForm()->StatusPanelText(2), QStringLiteral("Remote via LAN : .........."));
    // A station heard a second ago shows five dots; two seconds ago, " n/a".
    RemoteSystems[1].Port = 3;
    // The tick below adds 100 ms, so the two ages become exactly 1000 and 2000 ms when the panels
    // are written.
    RemoteSystems[1].LastContact = clock.MonotonicMs() - 900;
    RemoteSystems[3].LastContact = clock.MonotonicMs() - 1900;
    LinksUp up;
    // Declared after the object it installs, so the installation is undone before that object is
    // destroyed.
    ScopedInstall<RemoteLinkState> links(up);
    Tick1(100);
    EXPECT_EQ(MainForm()->StatusPanelText(1), QStringLiteral("Remote #1 [3] ....."));
    EXPECT_EQ(MainForm()->StatusPanelText(2), QStringLiteral("Remote via LAN :  n/a"));
}

TEST_F(MainWindowTest, CloseIsRefusedWhileTiming) {
    ASSERT_TRUE(StartProgram());
    TimingScreens.DualCourseShowing = true;
    EXPECT_FALSE(MainForm()->close());
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_EQ(prompter->Texts(),
              std::vector<std::string>{"Timing being used\r\rCannot close the program while timing"});
    TimingScreens.DualCourseShowing = false;
    // The same call succeeds once the flag is cleared, so the flag alone caused the refusal.
    EXPECT_TRUE(MainForm()->close());
}

TEST_F(MainWindowTest, ExitOnTheWelcomeWindowEndsTheProgramAtTheNextTickWithoutClosing) {
    ASSERT_TRUE(StartProgram());
    CloseWanted = true;
    Tick1();
    // endCode starts at -1, so 0 proves that EndProgram was called through the recorded exit.
    EXPECT_EQ(endCode, 0);
    EXPECT_TRUE(MainForm()->Ended());
    EXPECT_TRUE(MainForm()->isVisible()); // no close, so no shut-down
}

TEST_F(MainWindowTest, ScreenshotOfTheMainWindowWithASampleRace) {
    ASSERT_TRUE(StartProgram());
    FillRace(60);
    Race.Header.ParTime[1] = 37000;
    Race.Header.ParTime[2] = 38000;
    clock.Advance(5000);
    MainForm()->resize(1000, 640);
    Tick2(13);
    Tick1();
    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(1);
    // grab paints the window into a pixmap as it is now, so the page has to be switched before
    // each picture.
    QPixmap competitors = MainForm()->grab();
    pages->setCurrentIndex(0);
    QPixmap header = MainForm()->grab();
    EXPECT_TRUE(competitors.save(QStringLiteral(VELMORA_BUILD_DIR "/main-window-competitors.png")));
    EXPECT_TRUE(header.save(QStringLiteral(VELMORA_BUILD_DIR "/main-window-header.png")));
    EXPECT_GE(competitors.width(), 800);
}

} // namespace
