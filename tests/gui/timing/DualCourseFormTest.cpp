// The dual-course screen as the operator meets it: opened from the main window's Timing menu, fed by the timer
// simulator's four inputs (two starts, two finishes) through a pseudo-terminal pair into the program's device
// layer, and worked with the keyboard, the buttons and the racer pop-up on both halves.
#include "../program/MainWindowFixture.h"
#include "support/TimingLogLines.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/files/Defaults.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/RunPool.h"
#include "core/timing/RacersOnCourse.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "gui/timing/DualCourseForm.h"
#include "gui/timing/SingleCourseForm.h"
#include "platform/SerialByteLink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each test gets a freshly started program, two named courses and six competitors, and finds the
// screen itself through the program. The helpers below cover the two ways in: keys and clicks on
// the window, and timer bytes that pass through the global DeviceLayer. TearDown undoes the
// globals, since they outlive the program object.
class DualCourseScreen : public MainWindowTest {
protected:
    void SetUp() override {
        TimingScreens = {};
        ASSERT_TRUE(StartProgram());
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        for (int i = 1; i <= 6; ++i) {
            // The slot taken is the one after the current count, so from an empty race the
            // competitors fill entries 1 to 6 and entry 0 stays unused.
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = std::to_string(i);
            c.FirstName = "Ann" + std::to_string(i);
            c.LastName = "Lee";
            c.Age = 20 + i;
            c.Sex = i % 2 ? 'M' : 'F';
        }
        // The log is emptied once start-up is over, so the exact comparison of log lines sees just
        // what the test itself caused.
        TimingLog.ClearLog("");
    }
    void TearDown() override {
        // The screen refuses to close while a racer is on course, so a test that stopped halfway
        // must have both lists emptied before close() can work.
        if (Screen() && Screen()->isVisible()) {
            Screen()->Model().Left().OnCourseGrid().ClearAll();
            Screen()->Model().Right().OnCourseGrid().ClearAll();
            Screen()->close();
        }
        // The serial link is a local of the test body and is already destroyed here, so the global
        // must not carry its address into the next test.
        DeviceLayer.TimerSerial = nullptr;
        // A time still waiting in the queue would otherwise be taken as an input by the next
        // test's screen.
        DeviceLayer.TimeQueueClear();
        TimingScreens = {};
        // The base class comes last because the steps above still reach the screen through
        // program.
        MainWindowTest::TearDown();
    }

    TDualCourseForm* Screen() const { return program ? program->DualCourseForm() : nullptr; }

    // A fatal assertion leaves only this helper and not the calling test. An item name that is not
    // in the menu bar is reported by name instead of being dereferenced.
    void Trigger(const char* item) {
        QAction* action = MainForm()->menuBar()->findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // The checks here are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A caller goes on after a failure unless it checks for one.
    TDualCourseForm* OpenFromMenu() {
        Trigger("DualCourseTiming1");
        EXPECT_TRUE(QTest::qWaitFor([this] { return Screen()->isVisible(); }, 2000));
        // The keys go to the left start cell once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Screen()));
        // Type() insists that the cell already has the focus, so typing may begin only after this
        // wait.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Screen()->Controls(1).StartGrid->hasFocus(); }, 2000));
        return Screen();
    }

    // The first three lines stand ahead of the logged events and are dropped, so element 0 is the
    // first event. A log of three lines or fewer gives an empty list.
    static std::vector<std::string> Lines() {
        std::vector<std::string> all = AllLogLines();
        return all.size() > 3 ? std::vector<std::string>(all.begin() + 3, all.end()) : std::vector<std::string>{};
    }
    // The CP 540 at the far end of a pseudo-terminal pair is the device layer's timer; its inputs 1 to 4 are the
    // left start and finish and the right start and finish.
    static void ConnectTimer(SocatPtyPair& pair, SerialByteLink& port) {
        // These assertions end only this helper, so the caller must look at HasFatalFailure()
        // before going on.
        ASSERT_TRUE(pair.Ready());
        ASSERT_TRUE(pair.HoldA());
        DeviceLayer.TimingData.Index = TimerTagCP540;
        DeviceLayer.TimingData.Mapping = ExternalTimer(TimerTagCP540).Mapping;
        // The line settings come from the same table entry as the mapping above, so both ends of
        // the pair speak as the same timer.
        ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540))));
        port.OnReceive([](std::string_view bytes) { DeviceLayer.TimerSerialRxChar(bytes); });
        // DeviceLayer holds a plain pointer: the port must live for as long as times may arrive,
        // and TearDown clears it.
        DeviceLayer.TimerSerial = &port;
    }
    // The count in lines is the total expected since the log was cleared, not the number this
    // script adds. Each script line is an input number and a time of day.
    static void TimerSends(SocatPtyPair& pair, const std::string& script, std::size_t lines) {
        QString errors;
        ASSERT_TRUE(RunTimerSimulator(TimerTagCP540, pair.A(), script, errors)) << errors.toStdString();
        // Waiting runs the event loop, which lets the bytes be received and the screen act on
        // them. More lines than expected also end the wait; the full comparison of the log catches
        // those.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().size() >= lines; }, 10000))
            << "log lines " << Lines().size() << " of " << lines;
    }
    // Mouse events for a table go to its viewport, and visualRect() gives the cell in the
    // viewport's own coordinates.
    static void ClickCell(QTableWidget* grid, int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    }
    // Reads every step-th row beginning at from: 1 and 2 give rows 1, 3, 5 and so on. The test for
    // row >= 0 also ends a walk upwards with a negative step.
    static std::vector<std::string> Bibs(const TimingGrid& grid, int from, int step) {
        std::vector<std::string> bibs;
        for (int row = from; row < grid.RowCount() && row >= 0; row += step)
            bibs.push_back(grid.Bib(row));
        return bibs;
    }
    // The operator types a bib into a half's start cell and presses Enter.
    static void Type(QTableWidget* grid, const char* bib) {
        // QTest delivers keys to the widget it is given, focused or not, so without this check a
        // failed handover between the halves would go unnoticed.
        ASSERT_TRUE(grid->hasFocus());
        QTest::keyClicks(grid, bib);
        QTest::keyClick(grid, Qt::Key_Return);
    }
};

// One row of the result table: the single run a bib must have, on the course given. Times are
// milliseconds since midnight, and a run without a finish has 0 in FinishTOD.
struct ExpectedRun {
    const char* Bib;
    int Course;
    int32_t Status;
    int32_t StartTOD;
    int32_t FinishTOD;
};

// At(9, 1, 5) is ((9 * 60 + 1) * 60 + 5) * 1000 = 32465000. A whole day is 86400000, so int32_t is
// wide enough.
constexpr int32_t At(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// Plays one script of starts, false starts, finishes, DNFs and pacesetters, then checks the same
// events in four places: the log, the stored runs, the model's lists and the widgets. The steps
// build on each other, so a changed time or bib must be followed through the tables below.
TEST_F(DualCourseScreen, AMorningOnBothCoursesThroughThePseudoTerminalEndsInTheRunsParTimesAndLogOfTheTable) {
    Defaults.Pacesetter[1] = {"A1", "Pam Left", 0};
    Defaults.Pacesetter[2] = {"B2", "Pete Right", 0};
    SocatPtyPair pair;
    // Declared after the pair, so it is destroyed first and lets go of its end before the pair
    // goes away.
    SerialByteLink port;
    ConnectTimer(pair, port);
    if (HasFatalFailure()) return;

    TDualCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    DualCourseTiming& t = screen->Model();
    QTableWidget* left = screen->Controls(1).StartGrid;
    QTableWidget* right = screen->Controls(2).StartGrid;
    EXPECT_TRUE(TimingScreens.DualCourseShowing);
    EXPECT_TRUE(screen->DualCourseTimer->isActive());
    // Before a bib is typed each half is already armed with an entry of its own, which the typed
    // bib then replaces.
    EXPECT_EQ(t.Left().StartBibKeep(), "FA");
    EXPECT_EQ(t.Right().StartBibKeep(), "FB");

    // Running total of log lines. The steps add 2, 2, 2, 4, 2, 2 and 6, which makes the 20 lines
    // of the expected log.
    std::size_t expectLines = 0;
    auto timer = [&](const std::string& script, std::size_t newLines) {
        expectLines += newLines;
        TimerSends(pair, script, expectLines);
    };

    // Enter hands the keys from one start cell to the other.
    Type(left, "1");
    EXPECT_TRUE(right->hasFocus());
    Type(right, "2");
    EXPECT_TRUE(left->hasFocus());
    timer("1 9:00:00.000\n3 9:00:05.000\n", 2);

    // Bibs 3 and 4 go and both false-start.
    Type(left, "3");
    Type(right, "4");
    timer("1 9:00:20.000\n3 9:00:25.000\n", 2);
    // A false start takes the racer off the course and puts his bib back in the start cell, so the
    // restart further down needs no typing.
    QTest::mouseClick(screen->Controls(1).FalseStartButton, Qt::LeftButton);
    QTest::mouseClick(screen->Controls(2).FalseStartButton, Qt::LeftButton);
    // The buttons write one line each without the timer, so the total is raised by hand; otherwise
    // the next wait would end two lines early.
    expectLines += 2;
    EXPECT_EQ(t.Left().StartBibKeep(), "3");
    EXPECT_EQ(t.Right().StartBibKeep(), "4");

    // The first two finish, the right one first; 3 and 4 start again.
    timer("4 9:01:00.000\n2 9:01:05.000\n", 4);
    // Only these second starts count for bibs 3 and 4: the runs table expects 9:01:30 and 9:01:35,
    // not the times of the false starts.
    timer("1 9:01:30.000\n3 9:01:35.000\n", 2);

    // Each is marked DNF from the pop-up on his own half.
    modals.Then("TimingPopUpForm", ModalScript::Click("DNFLabel"));
    // Bibs stand in the odd rows of this list, and the only racer out is in row 7. The answer to
    // the pop-up is queued before the click because the pop-up appears during it.
    ClickCell(screen->Controls(1).OnCourseGrid, 7, 1);
    modals.Then("TimingPopUpForm", ModalScript::Click("DNFLabel"));
    ClickCell(screen->Controls(2).OnCourseGrid, 7, 1);
    expectLines += 2;
    EXPECT_TRUE(modals.Done());

    // A pacesetter on each course sets its par time.
    screen->FocusStartGrid();
    // The clicks on the lists moved the focus. Typing starts on the left, so the left course has
    // to be the active one.
    ASSERT_EQ(t.ActiveCourse(), 1);
    Type(left, "P1");
    Type(right, "P2");
    // Six lines: one for each start and two for each finish, Fin and Elapsed. P1 takes 51.5 s and
    // P2 48 s.
    timer("1 9:02:00.000\n3 9:02:02.000\n4 9:02:50.000\n2 9:02:51.500\n", 6);

    // Elapsed is finish less start: bib 2 runs from 9:00:05 to 9:01:00, 55.00, and bib 1 from
    // 9:00:00 to 9:01:05, 1:05.00. False start and DNF lines carry no course name.
    const char* const expectedLog[] = {
        "Red Start  9:00:00.000 bib 1        run 1",
        "Blue Start  9:00:05.000 bib 2        run 1",
        "Red Start  9:00:20.000 bib 3        run 1",
        "Blue Start  9:00:25.000 bib 4        run 1",
        "False start,  bib 3",
        "False start,  bib 4",
        "Blue Fin  9:01:00.000 bib 2        run 1",
        "Blue Elapsed bib 2 run 1        55.00  handicap 0.00  none",
        "Red Fin  9:01:05.000 bib 1        run 1",
        "Red Elapsed bib 1 run 1      1:05.00  handicap 0.00  none",
        "Red Start  9:01:30.000 bib 3        run 1",
        "Blue Start  9:01:35.000 bib 4        run 1",
        "DNF bib 3",
        "DNF bib 4",
        "Red Start  9:02:00.000 bib P1       run 1",
        "Blue Start  9:02:02.000 bib P2       run 1",
        "Blue Fin  9:02:50.000 bib P2       run 1",
        "Blue Elapsed bib P2 run 1        48.00  handicap 0.00  none",
        "Red Fin  9:02:51.500 bib P1       run 1",
        "Red Elapsed bib P1 run 1        51.50  handicap 0.00  none",
    };
    EXPECT_THAT(Lines(), ElementsAreArray(expectedLog));

    const ExpectedRun runs[] = {
        {"1", 1, RunFinished, At(9, 0, 0), At(9, 1, 5)},
        {"2", 2, RunFinished, At(9, 0, 5), At(9, 1, 0)},
        {"3", 1, RunDNF, At(9, 1, 30), 0},
        {"4", 2, RunDNF, At(9, 1, 35), 0},
        {"P1", 1, RunFinished, At(9, 2, 0), At(9, 2, 51, 500)},
        {"P2", 2, RunFinished, At(9, 2, 2), At(9, 2, 50)},
    };
    for (const ExpectedRun& e : runs) {
        SCOPED_TRACE(e.Bib);
        int index = 0;
        ASSERT_TRUE(FindCompByBib(Race, e.Bib, index));
        CompType& c = Race.Comps[index];
        // Exactly one run, so the false start left none behind. The check is fatal because the run
        // is dereferenced just below.
        ASSERT_EQ(CountRuns(Race, c, e.Course), 1);
        // 3 - Course turns 1 into 2 and 2 into 1, the other course.
        EXPECT_EQ(CountRuns(Race, c, 3 - e.Course), 0);
        const RunType& run = *GetRun(Race, c, 1, e.Course);
        EXPECT_EQ(run.Status, e.Status);
        EXPECT_EQ(run.StartTOD, e.StartTOD);
        EXPECT_EQ(run.FinishTOD, e.FinishTOD);
    }
    EXPECT_EQ(Race.Header.PacesetterNum[1], 1);
    EXPECT_EQ(Race.Header.PacesetterNum[2], 2);
    // With a handicap of 0 the par time equals the pacesetter's own time in milliseconds.
    EXPECT_EQ(Race.Header.ParTime[1], 51500);
    EXPECT_EQ(Race.Header.ParTime[2], 48000);

    // The lists and what the window shows of them.
    EXPECT_THAT(Bibs(t.Left().OnCourseGrid(), 1, 2), ElementsAre("", "", "", ""));
    EXPECT_THAT(Bibs(t.Right().OnCourseGrid(), 1, 2), ElementsAre("", "", "", ""));
    // The latest finish is in row 1, so the pacesetter stands above the racer who finished before
    // him.
    EXPECT_THAT(Bibs(t.Left().FinishedGrid(), 1, 1), ElementsAre("P1", "1"));
    EXPECT_THAT(Bibs(t.Right().FinishedGrid(), 1, 1), ElementsAre("P2", "2"));
    ASSERT_EQ(t.TrashGrid().RowCount(), 3);
    // Cell() takes the column first, while QTableWidget::item() further down takes the row first.
    // Each row joins the course letter and the bib, and the latest DNF is on top.
    EXPECT_EQ(t.TrashGrid().Cell(0, 1) + t.TrashGrid().Cell(1, 1), "B4");
    EXPECT_EQ(t.TrashGrid().Cell(0, 2) + t.TrashGrid().Cell(1, 2), "R3");
    // The widget is filled from the model later than the model changes, so the cell may not exist
    // yet when the log is complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Controls(2).FinishedGrid->item(2, 4) != nullptr; }, 2000));
    EXPECT_EQ(screen->Controls(2).FinishedGrid->item(2, 4)->text(), QStringLiteral("   55.00 (1)"));
    EXPECT_EQ(screen->Controls(1).PaceSetterLabel->text(), QStringLiteral("Pace Setter :   Pam Left (0.00)"));
    EXPECT_EQ(screen->Controls(2).PaceSetterLabel->text(), QStringLiteral("Pace Setter : Pete Right (0.00)"));
    EXPECT_EQ(screen->Controls(2).ParTimeLabel->text(), QStringLiteral("Par Time :      48.00"));
    EXPECT_EQ(screen->TrashGrid->item(1, 0)->text(), QStringLiteral("B"));

    // Both courses are clear: the screen closes, and every timer of its own stops.
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(TimingScreens.DualCourseShowing);
    EXPECT_FALSE(screen->DualCourseTimer->isActive());
    EXPECT_FALSE(screen->DAK7000Timer->isActive());
}

// Tries both orders, since each screen has to be refused while the other one shows.
TEST_F(DualCourseScreen, TheTwoTimingScreensNeverShowTogether) {
    TDualCourseForm* dual = OpenFromMenu();
    ASSERT_TRUE(dual);
    Trigger("SingleCourseTiming1");
    EXPECT_FALSE(program->SingleCourseForm()->isVisible());
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Text, "Timing already being used");
    dual->close();
    ASSERT_FALSE(dual->isVisible());

    // Emptied so that the message checked at the end can only come from the second refusal.
    prompter->Messages.clear();
    Trigger("SingleCourseTiming1");
    ASSERT_TRUE(QTest::qWaitFor([this] { return program->SingleCourseForm()->isVisible(); }, 2000));
    Trigger("DualCourseTiming1");
    EXPECT_FALSE(dual->isVisible());
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Text, "Timing already being used");
    program->SingleCourseForm()->close();
}

// Works the right half through the model and the input queue, with no pseudo-terminal, and then
// asks through the installed RacersOnCourse interface as other parts of the program would.
TEST_F(DualCourseScreen, TheEditorsOnCourseCheckAsksTheDualScreen) {
    TDualCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    DualCourseHalf& right = screen->Model().Right();
    right.StartGrid().SetBib(1, "5");
    // Leaving the start cell is what takes over a bib that was set without the keyboard.
    right.StartGridExit();
    // Input 3 is the right course's start. It is only queued here; the screen handles it while the
    // wait below runs the event loop.
    DeviceLayer.QueueTimerInput(3, At(9, 0, 0), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return right.BibOnCourse("5"); }, 2000));
    EXPECT_TRUE(Installed<RacersOnCourse>::Get().BibOnCourse("5"));
    EXPECT_FALSE(Installed<RacersOnCourse>::Get().BibOnCourse("4"));
    // Closing is refused while he is out, by the button and by Escape.
    QTest::mouseClick(screen->CloseButton, Qt::LeftButton);
    EXPECT_TRUE(screen->isVisible());
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Text, StillOnCourseMessage);
    // Escape is pressed on the left half, whose course is empty: the refusal has to look at both
    // halves.
    QTest::keyClick(screen->Controls(1).StartGrid, Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(TimingScreens.DualCourseShowing);
    EXPECT_TRUE(screen->DualCourseTimer->isActive());
    // The program does not end while the screen shows.
    EXPECT_FALSE(CanCloseProgram());
    EXPECT_EQ(prompter->Messages.back().Text, CloseWhileTimingMessage);
}

TEST_F(DualCourseScreen, ThePacesettersButtonOpensTheRacePacesetterEditorAndTheKeysComeBack) {
    TDualCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    bool opened = false;
    // Queued before the click, because the editor is modal and the click does not return until it
    // has closed. For the same reason opened can be read right after the click.
    modals.Then("EditPacesettersForm", [&opened](QWidget* w) {
        opened = true;
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(screen->PacesettersButton, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->Controls(1).StartGrid->hasFocus(); }, 2000));
}

TEST_F(DualCourseScreen, TheHalvesWearTheirCoursesColoursAndKeysAndChangeWithTheNames) {
    TDualCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Controls(1).StartBox->title(), QStringLiteral("Start   (Ctrl-R) "));
    EXPECT_EQ(screen->Controls(2).StartBox->title(), QStringLiteral("Start   (Ctrl-B) "));
    EXPECT_EQ(screen->Controls(1).OnCourseBox->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(screen->Controls(2).FinishedBox->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_EQ(screen->Controls(2).PaceSetterLabel->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The key is sent to a list on the other half, which shows that the shortcut works from
    // anywhere in the window and not just between the start cells.
    QTest::keyClick(screen->Controls(1).FinishedGrid, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(screen->Controls(2).StartGrid->hasFocus());
    QTest::keyClick(screen->Controls(2).StartGrid, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(screen->Controls(1).StartGrid->hasFocus());

    // The names are swapped and the right one becomes a name of no colour while the screen shows.
    modals.Then("EditCourseForm", [](QWidget* w) {
        // Left becomes Green and right Yellow. The second is typed in lower case to show that the
        // name is stored with a capital.
        w->findChild<QComboBox*>(QStringLiteral("LeftComboBox"))->setEditText(QStringLiteral("Green"));
        w->findChild<QComboBox*>(QStringLiteral("RightComboBox"))->setEditText(QStringLiteral("yellow"));
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Trigger("CourseDescriptions1");
    ASSERT_TRUE(modals.Done());
    ASSERT_EQ(Defaults.Course2Name, "Yellow");
    EXPECT_EQ(screen->Controls(1).StartBox->title(), QStringLiteral("Start   (Ctrl-G) "));
    // Green here is the dark shade with 128, not Qt::green, which has 255.
    EXPECT_EQ(screen->Controls(1).StartBox->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(screen->Controls(2).StartBox->palette().color(QPalette::Window), QColor(Qt::yellow));
    // The label's text colour follows the background: white on blue before, black on yellow now.
    EXPECT_EQ(screen->Controls(2).PaceSetterLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The dialog was the main window's; the operator comes back to the screen.
    screen->activateWindow();
    // A widget reports hasFocus() only in the active window, so the key check below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->Controls(1).StartGrid->setFocus();
    QTest::keyClick(screen->Controls(1).StartGrid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(screen->Controls(2).StartGrid->hasFocus());
}

TEST_F(DualCourseScreen, TheScreenFitsTheSmallDisplayWithoutCuttingATimeBibOrPlace) {
    TDualCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->resize(1024, 600);
    // Lets the layout settle at the new size before widths and heights are measured.
    QApplication::processEvents();
    // A window does not shrink below its layout's minimum, so a larger hint would mean that 1024
    // by 600 cannot be reached.
    EXPECT_LE(screen->minimumSizeHint().width(), 1024);
    EXPECT_LE(screen->minimumSizeHint().height(), 600);
    EXPECT_LE(screen->height(), 600);
    EXPECT_TRUE(screen->CloseButton->isVisible());
    // Maps the button's bottom edge into the screen's coordinates; isVisible() alone is also true
    // for a button lying beyond the edge.
    EXPECT_LE(screen->CloseButton->mapTo(screen, QPoint(0, screen->CloseButton->height())).y(), screen->height());
    for (int course = 1; course <= 2; ++course) {
        SCOPED_TRACE(course);
        QTableWidget* grid = screen->Controls(course).FinishedGrid;
        const QFontMetrics metrics(grid->font());
        // The sample is a wide case: minutes, seconds and hundredths with a place of three digits,
        // measured in the grid's own font.
        EXPECT_GE(grid->columnWidth(4), metrics.horizontalAdvance(QStringLiteral("59:59.99 (999)")));
        EXPECT_GE(grid->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("88888888")));
        int total = 0;
        for (int col = 0; col < grid->columnCount(); ++col)
            total += grid->columnWidth(col);
        // If the columns together were wider than the viewport, the last one would be cut or need
        // scrolling.
        EXPECT_LE(total, grid->viewport()->width());
        // All nine on-course rows show.
        QTableWidget* onCourse = screen->Controls(course).OnCourseGrid;
        // Takes row 0's height for each row.
        EXPECT_GE(onCourse->viewport()->height(), OnCourseRows * onCourse->rowHeight(0));
    }
    // Nobody on course: Escape closes the screen.
    QTest::keyClick(screen->Controls(1).StartGrid, Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(TimingScreens.DualCourseShowing);
    EXPECT_FALSE(screen->DualCourseTimer->isActive());
}

} // namespace
