// The single-course screen as the operator meets it: opened from the main window's Timing menu, fed by the
// timer simulator through a pseudo-terminal pair into the program's device layer, and worked with the
// keyboard, the buttons and the racer pop-up.
#include "../program/MainWindowFixture.h"
#include "support/TimingLogLines.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/program/ProgramLifecycle.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "gui/program/CompetitorPage.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/SerialByteLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAreArray;

// The fixture starts the program with six racers and an empty log. Tests drive the screen's
// widgets and check the model behind it, the global Race and the log. The timer is either the
// simulator behind a pseudo-terminal, the keyboard's impulses or an impulse queued directly.
class SingleCourseScreen : public MainWindowTest {
protected:
    void SetUp() override {
        // This state is global, so it is reset before the program starts and again in TearDown; a
        // test must not inherit an open screen from the one before.
        TimingScreens = {};
        ASSERT_TRUE(StartProgram());
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
        static const char* const Names[][2] = {{"Ada", "Moss"}, {"Ben", "Ruiz"}, {"Cal", "Dunn"},
                                               {"Dee", "Fox"},  {"Eli", "Park"}, {"Fay", "Lowe"}};
        // Competitors count from 1, and the increment comes before the index, so bib n lands in
        // Comps[n] if the race starts empty. Odd bibs are men and even ones women, which the
        // places in the finished list depend on.
        for (int i = 1; i <= 6; ++i) {
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = std::to_string(i);
            c.FirstName = Names[i - 1][0];
            c.LastName = Names[i - 1][1];
            c.Age = 20 + i;
            c.Sex = i % 2 ? 'M' : 'F';
        }
        // Starting the program may write to the log; clearing it here makes Lines() count from the
        // test's own first entry.
        TimingLog.ClearLog("");
    }
    void TearDown() override {
        if (Screen() && Screen()->isVisible()) {
            // The screen refuses to close while a racer is on course, so the list is emptied
            // first. Tests may therefore end with someone still out.
            Screen()->Model().OnCourseGrid().ClearAll();
            Screen()->close();
        }
        // The port is a local of the test body and is already destroyed here. The device layer
        // must drop its pointer before the base class shuts the program down.
        DeviceLayer.TimerSerial = nullptr;
        DeviceLayer.TimeQueueClear();
        TimingScreens = {};
        MainWindowTest::TearDown();
    }

    // Null before the program exists, so TearDown can ask even when SetUp failed early.
    TSingleCourseForm* Screen() const { return program ? program->SingleCourseForm() : nullptr; }

    TSingleCourseForm* OpenFromMenu() {
        QAction* item = MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"));
        EXPECT_NE(item, nullptr);
        if (item) item->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Screen()->isVisible(); }, 2000));
        return Screen();
    }

    // Log lines since the screen's heading (an empty line, the date line, an empty line).
    static std::vector<std::string> Lines() {
        // With three lines or fewer there is nothing after the heading, and the result is empty
        // instead of a range that starts beyond the end.
        std::vector<std::string> all = AllLogLines();
        return all.size() > 3 ? std::vector<std::string>(all.begin() + 3, all.end()) : std::vector<std::string>{};
    }

    // The CP 540 at the far end of a pseudo-terminal pair is the device layer's timer.
    static void ConnectTimer(SocatPtyPair& pair, SerialByteLink& port) {
        // The caller owns the pair and the port, and both must outlive the timing. A failed ASSERT
        // leaves only this helper, so callers check HasFatalFailure() before they go on.
        ASSERT_TRUE(pair.Ready());
        ASSERT_TRUE(pair.HoldA());
        DeviceLayer.TimingData.Index = TimerTagCP540;
        DeviceLayer.TimingData.Mapping = ExternalTimer(TimerTagCP540).Mapping;
        ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540))));
        // The timer's index and mapping are set above, before the first bytes can reach the device
        // layer and be read by them.
        port.OnReceive([](std::string_view bytes) { DeviceLayer.TimerSerialRxChar(bytes); });
        DeviceLayer.TimerSerial = &port;
    }
    // The timer sends the script's impulses; waits until the log has grown to lines lines.
    static void TimerSends(SocatPtyPair& pair, const std::string& script, std::size_t lines) {
        // The count is the total since the heading, not the number of new lines. The simulator's
        // end is not enough to wait for: its bytes still have to pass through the event loop and
        // the screen's tick before they are logged.
        QString errors;
        ASSERT_TRUE(RunTimerSimulator(TimerTagCP540, pair.A(), script, errors)) << errors.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().size() >= lines; }, 10000))
            << "log lines " << Lines().size() << " of " << lines;
    }

    // The operator types the bib into the start cell and presses Enter.
    static void ArmByKeys(TSingleCourseForm* screen, const char* bib) {
        screen->StartGrid->setFocus();
        QTest::keyClicks(screen->StartGrid, bib);
        QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    }

    static void ClickCell(QTableWidget* grid, int row, int col) {
        // The cells are drawn on the viewport, and visualRect gives its coordinates, so the click
        // must go there and not to the table itself. Rows and columns count from 0; in the timing
        // lists row 0 is the heading.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    }

    // A negative step walks upwards, and the check for row >= 0 ends that walk. From 7 by -2 it
    // reads rows 7, 5, 3 and 1, which is the on-course list from the first racer out to the last.
    static std::vector<std::string> Bibs(const TimingGrid& grid, int from, int step) {
        std::vector<std::string> bibs;
        for (int row = from; row < grid.RowCount() && row >= 0; row += step)
            bibs.push_back(grid.Bib(row));
        return bibs;
    }
};

// Times of day are milliseconds since midnight: 9:00:00 is 9 * 3600 * 1000 = 32400000.
struct ExpectedRun {
    const char* Bib;
    int RunNo;
    int32_t Status;
    int32_t StartTOD;
    int32_t FinishTOD;
};

TEST_F(SingleCourseScreen, AMorningThroughThePseudoTerminalEndsInTheListsRunsAndLogOfTheTable) {
    SocatPtyPair pair;
    SerialByteLink port;
    ConnectTimer(pair, port);
    // Without the timer the waits below would each run to their limit, so the test stops here.
    if (HasFatalFailure()) return;

    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    SingleCourseTiming& t = screen->Model();
    EXPECT_TRUE(TimingScreens.SingleCourseShowing);

    std::size_t expectLines = 0;
    // Keeps the running total that TimerSends needs. A start adds one log line and a finish two,
    // the finish and the elapsed time; an ignored finish adds one.
    auto timer = [&](const std::string& script, std::size_t newLines) {
        expectLines += newLines;
        TimerSends(pair, script, expectLines);
    };

    // Bib 1 armed by keys, started; bib 2 follows and false-starts.
    ArmByKeys(screen, "1");
    // Enter has armed the bib. Each start then arms the next one, which is why the second impulse
    // below starts bib 2 without a key being pressed.
    EXPECT_EQ(t.StartBibKeep(), "1");
    timer("1 9:00:00.000\n1 9:00:30.000\n", 2);
    // A false start takes back the latest start, bib 2's, and arms him again. Bib 1 stays on
    // course.
    QTest::mouseClick(screen->FalseStartButton, Qt::LeftButton);
    // The button logs a line of its own. If it were not counted, the next wait would end one line
    // too early and the checks would race the timer.
    ++expectLines;
    EXPECT_EQ(t.StartBibKeep(), "2");

    // Bib 2 again; a finish that was not bib 1's, then bib 1's real one.
    timer("1 9:01:00.000\n2 9:01:10.000\n", 3);
    // The finish at 9:01:10 went to bib 1, the first one out. Taking it back returns him to the
    // course ahead of bib 2, so the finish at 9:01:20 is his again and gives 80 seconds.
    QTest::mouseClick(screen->FalseFinishButton, Qt::LeftButton);
    ++expectLines;
    timer("2 9:01:20.000\n", 2);

    // Bib 2 is marked DNF from the pop-up, then put back on course from the DNF list; it finishes.
    modals.Then("TimingPopUpForm", ModalScript::Click("DNFLabel"));
    // Row 7 holds the racer who is next to finish, now bib 2. The pop-up opens inside this click,
    // so its handler has to be set beforehand.
    ClickCell(screen->OnCourseGrid, 7, 1);
    ++expectLines;
    EXPECT_EQ(t.TrashGrid().Bib(1), "2");
    // The click on the DNF list asks before it undoes anything, so the answer is queued first.
    prompter->Answer(MsgAnswer::Yes);
    ClickCell(screen->TrashGrid, 1, 0);
    ++expectLines;
    // Bib 2 comes back with his old start: 9:02:00 less 9:01:00 is the 1:00.00 in the log.
    timer("2 9:02:00.000\n", 2);

    // Bibs 3 and 4 go; 4 passes 3 and crosses first: the pop-up on the finisher gives 4 the finish.
    timer("1 9:03:00.000\n1 9:03:10.000\n2 9:03:50.000\n", 4);
    modals.Then("TimingPopUpForm", ModalScript::Click("PassedByLabel"));
    // Row 1 is the newest finisher, bib 3, who got the 9:03:50 finish as the first one out.
    // "Passed by" moves that time to bib 4, 40 seconds after his start, and puts bib 3 back on
    // course for the next impulse.
    ClickCell(screen->FinishedGrid, 1, 1);
    ++expectLines;
    timer("2 9:03:55.000\n", 2);

    // A minimum time of 1:30.5: bib 5's finish after 60 s is a bounce of the eye, the one after 100 s counts.
    modals.Then("SetMinimumTimeForm", [](QWidget* w) {
        // The handler fills in the field and accepts it within the click on SpeedButton2, so the
        // new minimum is in force when the next line reads it.
        w->findChild<QLineEdit*>(QStringLiteral("MinimumTimeEdit"))->setText(QStringLiteral("1:30.5"));
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    QTest::mouseClick(screen->SpeedButton2, Qt::LeftButton);
    // 1:30.5 is 90 seconds and a half, kept in milliseconds.
    EXPECT_EQ(t.MinimumTime(), 90500);
    // Four lines: the start, the ignored finish, and two for the one that counts. The ignored
    // impulse must leave bib 5 on course, or the last finish would have nobody to go to.
    timer("1 9:05:00.000\n2 9:06:00.000\n2 9:06:40.000\n", 4);
    // Done only if each window scripted above has really opened.
    EXPECT_TRUE(modals.Done());

    // Taking something back adds a line and removes none, so the false start, the false finish and
    // the DNF stay in the log beside what replaced them. The comparison is exact in text, order
    // and number of lines.
    const char* const expectedLog[] = {
        "St   9:00:00.000 bib 1        run 1",
        "St   9:00:30.000 bib 2        run 1",
        "False start,  bib 2",
        "St   9:01:00.000 bib 2        run 1",
        "Fin  9:01:10.000 bib 1        run 1",
        "Elapsed bib 1 run 1      1:10.00  handicap 0.00  none",
        "False finish, bib 1",
        "Fin  9:01:20.000 bib 1        run 1",
        "Elapsed bib 1 run 1      1:20.00  handicap 0.00  none",
        "DNF bib 2",
        "Undo DNF bib 2",
        "Fin  9:02:00.000 bib 2        run 1",
        "Elapsed bib 2 run 1      1:00.00  handicap 0.00  none",
        "St   9:03:00.000 bib 3        run 1",
        "St   9:03:10.000 bib 4        run 1",
        "Fin  9:03:50.000 bib 3        run 1",
        "Elapsed bib 3 run 1        50.00  handicap 0.00  none",
        "Bib 3 was passed by bib 4",
        "Fin  9:03:55.000 bib 3        run 1",
        "Elapsed bib 3 run 1        55.00  handicap 0.00  none",
        "St   9:05:00.000 bib 5        run 1",
        "Fin  9:06:00.000 ignored, elapsed (1:00.00) less than minimum of 1:30.50",
        "Fin  9:06:40.000 bib 5        run 1",
        "Elapsed bib 5 run 1      1:40.00  handicap 0.00  none",
    };
    EXPECT_THAT(Lines(), ElementsAreArray(expectedLog));

    // The runs hold only the final state: bib 2's start is 9:01:00, not the false one, and bib 4
    // has the 9:03:50 finish first logged for bib 3.
    const ExpectedRun runs[] = {
        {"1", 1, RunFinished, 32400000, 32480000}, {"2", 1, RunFinished, 32460000, 32520000},
        {"3", 1, RunFinished, 32580000, 32635000}, {"4", 1, RunFinished, 32590000, 32630000},
        {"5", 1, RunFinished, 32700000, 32800000},
    };
    for (const ExpectedRun& e : runs) {
        SCOPED_TRACE(e.Bib);
        int index = 0;
        ASSERT_TRUE(FindCompByBib(Race, e.Bib, index));
        CompType& c = Race.Comps[index];
        // Asserted before GetRun's result is dereferenced. It also shows that the false start left
        // no second run behind.
        ASSERT_EQ(CountRuns(Race, c, 1), e.RunNo);
        const RunType& run = *GetRun(Race, c, e.RunNo, 1);
        EXPECT_EQ(run.Status, e.Status);
        EXPECT_EQ(run.StartTOD, e.StartTOD);
        EXPECT_EQ(run.FinishTOD, e.FinishTOD);
    }
    // Bib 6 is armed but has not started. Arming alone must not take a run from the pool.
    int six = 0;
    ASSERT_TRUE(FindCompByBib(Race, "6", six));
    EXPECT_EQ(CountRuns(Race, Race.Comps[six], 1), 0);

    // The lists: nobody on course, the finishers newest first, nobody left in the DNF list, bib 6 armed.
    EXPECT_THAT(Bibs(t.OnCourseGrid(), 1, 2), ElementsAreArray({"", "", "", ""}));
    // The order follows the finish times, not the starts: bib 3 crossed at 9:03:55, after bib 4 at
    // 9:03:50, and so stands above him.
    EXPECT_THAT(Bibs(t.FinishedGrid(), 1, 1), ElementsAreArray({"5", "3", "4", "2", "1"}));
    EXPECT_EQ(t.TrashGrid().Bib(1), "");
    EXPECT_EQ(t.StartGrid().Bib(1), "6");
    // What the window shows is what the model holds (bib 5 is the third of the three men).
    ASSERT_TRUE(screen->FinishedGrid->item(1, 0));
    EXPECT_EQ(screen->FinishedGrid->item(1, 0)->text(), QStringLiteral("5"));
    // The men's times are 1:20.00, 55.00 and 1:40.00, so bib 5 is third.
    EXPECT_EQ(screen->FinishedGrid->item(1, 7)->text(), QStringLiteral(" 1:40.00 (3)"));
    // The label drops the half second; the model still compares with the full 90500 ms.
    EXPECT_EQ(screen->MinimumTimeLabel->text(), QStringLiteral("Minimum Time:  1:30"));

    // The course is clear: the screen closes and the program may end again.
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(TimingScreens.SingleCourseShowing);
    // The tick has to stop with the screen, or a closed screen would go on taking impulses.
    EXPECT_FALSE(screen->SingleCourseTimer->isActive());
}

TEST_F(SingleCourseScreen, AFullRunPoolIsANoticeAndTheFinishesBehindTheRefusedStartAreTaken) {
    SocatPtyPair pair;
    SerialByteLink port;
    ConnectTimer(pair, port);
    if (HasFatalFailure()) return;
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    SingleCourseTiming& t = screen->Model();
    ArmByKeys(screen, "1");
    TimerSends(pair, "1 9:00:00.000\n1 9:00:10.000\n", 2);
    // Read from row 7 upwards, the racers stand in starting order, which is also the order in
    // which the coming finishes are given out.
    EXPECT_THAT(Bibs(t.OnCourseGrid(), 7, -2), ElementsAreArray({"1", "2", "", ""}));
    // The starting point for the check below: the notice must come from the refused start.
    EXPECT_FALSE(screen->NoticeLabel->isVisible());

    // The rest of the pool is taken; bib 3's start cannot have a run, and the two racers out finish.
    for (RunType& run : Race.Runs)
        if (run.Status == RunFree) run.Status = RunFinished;
    // The number of messages so far. Comparing it later shows that no box was opened, without
    // depending on what was asked before.
    const std::size_t asked = prompter->Messages.size();
    // Seven in total: the two starts, one line for the refused start and two for each finish. A
    // refusal that held up the impulses behind it would leave the wait short.
    TimerSends(pair, "1 9:00:20.000\n2 9:00:40.000\n2 9:00:55.000\n", 7);
    EXPECT_THAT(Lines(), ElementsAreArray({
                             "St   9:00:00.000 bib 1        run 1",
                             "St   9:00:10.000 bib 2        run 1",
                             "Impulse 1 at  9:00:20.000 not assigned: Run pool full: all 3000 runs are in use",
                             "Fin  9:00:40.000 bib 1        run 1",
                             "Elapsed bib 1 run 1        40.00  handicap 0.00  none",
                             "Fin  9:00:55.000 bib 2        run 1",
                             "Elapsed bib 2 run 1        45.00  handicap 0.00  none",
                         }));
    // A modal box would stop the timing until someone answered it, so the refusal must appear in
    // the notice label alone.
    EXPECT_EQ(prompter->Messages.size(), asked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_THAT(Bibs(t.FinishedGrid(), 1, 1), ElementsAreArray({"2", "1"}));
    ASSERT_TRUE(screen->FinishedGrid->item(1, 0));
    EXPECT_EQ(screen->FinishedGrid->item(1, 0)->text(), QStringLiteral("2"));
    // The refused start uses up nobody: bib 3 is still armed for the next impulse.
    EXPECT_EQ(t.StartBibKeep(), "3");
    EXPECT_TRUE(screen->NoticeLabel->isVisible());
    EXPECT_EQ(screen->NoticeLabel->text(), QStringLiteral("Run pool full: all 3000 runs are in use"));

    // The notice stays over the next ticks until the operator dismisses it; the keys stay at the start.
    QTest::qWait(500);
    EXPECT_TRUE(screen->NoticeLabel->isVisible());
    QTest::mouseClick(screen->NoticeOKButton, Qt::LeftButton);
    EXPECT_FALSE(screen->NoticeLabel->isVisible());
    EXPECT_FALSE(screen->NoticeOKButton->isVisible());
    // Clicking the button must not keep the focus, or the next bib typed would miss the start
    // cell.
    EXPECT_TRUE(screen->StartGrid->hasFocus());
}

TEST_F(SingleCourseScreen, KeyboardImpulsesStartAndFinishTheArmedRacerAtTheComputersTime) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    SingleCourseTiming& t = screen->Model();
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "3");
    // The keypad's Enter key; ArmByKeys presses the main one. Both have to arm the bib.
    QTest::keyClick(screen->StartGrid, Qt::Key_Enter);
    // The fixture's clock moves only when told to, so the start can be compared exactly.
    const int32_t start = clock.TimeOfDay;
    // "$" stands for a start impulse and "%" for a finish, both at the computer's time.
    QTest::keyClicks(screen->StartGrid, "$");
    EXPECT_EQ(t.OnCourseGrid().Bib(7), "3");
    // The start has moved the next bib into the cell. The same check after "%" shows that neither
    // character was taken as text.
    EXPECT_EQ(t.StartGrid().Bib(1), "4");
    clock.Advance(47250);
    QTest::keyClicks(screen->StartGrid, "%");
    EXPECT_EQ(t.FinishedGrid().Bib(1), "3");
    int index = 0;
    ASSERT_TRUE(FindCompByBib(Race, "3", index));
    // Exactly the 47250 ms by which the clock was advanced between the two keys.
    EXPECT_EQ(RunTime(Race, Race.Comps[index], 1, 1), 47250);
    EXPECT_EQ(GetRun(Race, Race.Comps[index], 1, 1)->StartTOD, start);
    // The keys never reach the start cell.
    EXPECT_EQ(t.StartGrid().Bib(1), "4");
}

TEST_F(SingleCourseScreen, APacesetterTimedOnTheScreenShowsOnTheHeaderPageAsTheScreenWroteHim) {
    // The handicap is in hundredths, so -250 is shown as -2.50.
    Defaults.Pacesetter[12] = {"D12", "Bob Jones", -250};
    // The second course: its pacesetter box shows the name in the screen's narrower column.
    auto* secondCourse = MainForm()->findChild<QCheckBox*>(QStringLiteral("SingleCrsCrs2CheckBox"));
    ASSERT_TRUE(secondCourse);
    // Turns on the second course for the single-course screen. The time then goes to index 2 and
    // to the right-hand boxes of the header page.
    secondCourse->click();
    ASSERT_TRUE(Race.HeaderPage.SingleCrsCrs2);
    SocatPtyPair pair;
    SerialByteLink port;
    ConnectTimer(pair, port);
    if (HasFatalFailure()) return;
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "P12");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    // Start, finish, elapsed time.
    TimerSends(pair, "1 9:00:00.000\n2 9:00:47.120\n", 3);
    EXPECT_EQ(screen->Model().FinishedGrid().Bib(1), "P12");
    screen->close();
    ASSERT_FALSE(screen->isVisible());

    // The header page's boxes are read only after the main window's tick, which brings them up to
    // date with what the screen left in Race.
    Tick1();
    EXPECT_EQ(Race.Header.PacesetterTime[2], 47120);
    EXPECT_EQ(Find<QComboBox>("RightPaceCombo")->currentText(), QStringLiteral("P12 Bob Jones       -2.50"));
    EXPECT_EQ(Find<QLineEdit>("RightPaceTime")->text(), QStringLiteral("47.12"));
    // The par time is not the time with 2.50 seconds added or taken off. 47.12 / 0.975 is 48.328,
    // which agrees with the 48.32 here when cut to hundredths.
    EXPECT_EQ(Find<QLabel>("RightParTime")->text().trimmed(), QStringLiteral("48.32"));
    // The first course was not timed, so its box must stay empty.
    EXPECT_EQ(Find<QComboBox>("LeftPaceCombo")->currentText(), QString());
}

TEST_F(SingleCourseScreen, ClosingIsRefusedWhileARacerIsOnCourseAndSoIsEndingTheProgram) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->StartGrid->setFocus();
    // A start with no bib armed still gets a run, under the bib "FA", so that the time is not
    // lost.
    QTest::keyClicks(screen->StartGrid, "$");
    ASSERT_EQ(screen->Model().OnCourseGrid().Bib(7), "FA");
    screen->close();
    // Still visible: the refusal leaves the screen as it was and tells the operator why.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(prompter->Messages.back().Text, StillOnCourseMessage);
    // The program asks separately and gives its own message, so the last message differs from the
    // one above.
    EXPECT_FALSE(CanCloseProgram());
    EXPECT_EQ(prompter->Messages.back().Text, CloseWhileTimingMessage);
}

TEST_F(SingleCourseScreen, ThePopUpHoldsOnlyItsOwnScreensTimerAndTheListsWhileItShows) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "$");
    ASSERT_TRUE(screen->SingleCourseTimer->isActive());
    // Each flag begins with the value the test does not want, so a pop-up that never opened cannot
    // pass the checks below.
    bool timerWhileShown = true;
    bool busyWhileShown = false;
    bool falseStartWhileShown = true;
    modals.Then("TimingPopUpForm", [&](QWidget* w) {
        timerWhileShown = screen->SingleCourseTimer->isActive();
        busyWhileShown = screen->Model().BusyWorking();
        // Called on the model directly, because the modal pop-up would block a mouse click on the
        // button. It must refuse while the model is busy, or the racer in the pop-up could be
        // removed beneath it.
        falseStartWhileShown = FalseStartButtonClick(screen->Model());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Bib - FA"));
        w->findChild<QPushButton*>(QStringLiteral("CancelLabel"))->click();
    });
    ClickCell(screen->OnCourseGrid, 7, 1);
    EXPECT_TRUE(modals.Done());
    EXPECT_FALSE(timerWhileShown);
    EXPECT_TRUE(busyWhileShown);
    EXPECT_FALSE(falseStartWhileShown);
    // Cancelling must undo both holds, the stopped timer and the busy mark, and leave the racer on
    // course.
    EXPECT_TRUE(screen->SingleCourseTimer->isActive());
    EXPECT_FALSE(screen->Model().BusyWorking());
    EXPECT_EQ(screen->Model().OnCourseGrid().Bib(7), "FA");
}

// Other timers and clicks wait for the tick to end: nothing of the program runs in the middle of one.
TEST_F(SingleCourseScreen, ATickTakesItsImpulsesWithoutLettingOtherEventsRun) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    ArmByKeys(screen, "1");
    // Put straight into the device layer's queue, so the tick has an impulse to take without any
    // serial traffic or event loop.
    DeviceLayer.QueueTimerInput(1, clock.TimeOfDay, "");
    bool ran = false;
    // A timer of zero fires as soon as events are processed, so it reveals any event handling
    // inside the tick.
    QTimer::singleShot(0, screen, [&ran] { ran = true; });
    // Called directly instead of through its timer: no event loop runs here except one the tick
    // itself might start.
    screen->Model().SingleCourseTimerTimer();
    EXPECT_EQ(screen->Model().OnCourseGrid().Bib(7), "1");
    EXPECT_FALSE(ran);
    // Shows that the timer was really pending, so the false above means that it waited.
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 1000));
}

TEST_F(SingleCourseScreen, LookUpOfAnUnknownBibSaysSo) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    // The lookup asks for the bib inside the click, so the reply is queued first.
    prompter->Input("99");
    QTest::mouseClick(screen->SpeedButton3, Qt::LeftButton);
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Text, "99\r\rBib not found");
}

} // namespace

namespace {

// ---- The keyboard at the screen ----

TEST_F(SingleCourseScreen, ClickingAPacesetterRowArmsHimWithoutAskingAboutTheLetterP) {
    Defaults.Pacesetter[1] = {"PAT1", "Pat Pace", 250};
    Defaults.Pacesetter[2] = {"SAM2", "Sam Steady", -120};
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    // The focus check at the end needs an active window, since Qt names no focus widget otherwise.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "P");
    ASSERT_TRUE(screen->PacesettersBox->isVisible());
    // This list has no heading row for the click to skip: row 1 is the second pacesetter and arms
    // P2.
    ClickCell(screen->PSGrid, 1, 1);
    // A lone "P" is still in the cell when the click takes the focus from it. Leaving the cell
    // must not complain about an unfinished bib.
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Messages.front().Text;
    EXPECT_EQ(screen->Model().StartBibKeep(), "P2");
    EXPECT_EQ(screen->Model().StartGrid().Bib(1), "P2");
    EXPECT_TRUE(QTest::qWaitFor([screen] { return QApplication::focusWidget() == screen->StartGrid; }, 1000));
}

TEST_F(SingleCourseScreen, ThePopUpAnswersPlainLettersAndGivesTheKeysBackToTheStartCell) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "$");
    ASSERT_EQ(screen->Model().OnCourseGrid().Bib(7), "FA");
    modals.Then("TimingPopUpForm", [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_F);
        // F closes the pop-up when it works, and the handler is finished. Otherwise it records the
        // failure and cancels, because an open modal window would hang the test.
        if (!w->isVisible()) return;
        ADD_FAILURE() << "the pop-up did not answer F";
        w->findChild<QPushButton*>(QStringLiteral("CancelLabel"))->click();
    });
    ClickCell(screen->OnCourseGrid, 7, 1);
    EXPECT_TRUE(modals.Done());
    // F has the effect of the DNF button: the racer moves to the DNF list.
    EXPECT_EQ(screen->Model().TrashGrid().Bib(1), "FA");
    EXPECT_TRUE(QTest::qWaitFor([screen] { return QApplication::focusWidget() == screen->StartGrid; }, 1000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The next key goes to the start cell.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    // The key was sent to whichever widget had the focus, not to the start cell by name, so this
    // checks the way a real key press would go.
    EXPECT_EQ(screen->Model().StartGrid().Bib(1), "5");
}

// "Lookup / Edit" edits the competitor as the main window's edit command does, his row selected in its grid.
TEST_F(SingleCourseScreen, LookUpSelectsTheCompetitorsRowInTheMainGridBeforeTheEditorOpens) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    prompter->Input("4");
    QTableView* grid = MainForm()->CompetitorTab()->Grid();
    QModelIndexList selectedWhileEditing;
    QString edited;
    modals.Then("EditCompForm", [&](QWidget* w) {
        // Read while the editor is open; a selection made only after it closes would not count.
        selectedWhileEditing = grid->selectionModel()->selectedRows();
        if (auto* last = w->findChild<QLineEdit*>(QStringLiteral("LastNameEdit"))) edited = last->text();
        ModalScript::Click("CancelButton")(w);
    });
    QTest::mouseClick(screen->SpeedButton3, Qt::LeftButton);
    ASSERT_TRUE(modals.Done());
    ASSERT_EQ(selectedWhileEditing.size(), 1);
    // Grid rows count from 0, so bib 4 is in row 3 as long as the grid lists the racers in the
    // order they were added.
    EXPECT_EQ(selectedWhileEditing[0].row(), 3);
    EXPECT_EQ(edited, QStringLiteral("Fox"));
}

// ---- A small screen: 1024x600 ----

const QRect SmallScreen(0, 0, 1024, 600);

// The named controls shown outside the room, and the labels and buttons that show less than their text.
QStringList OutsideOrCut(QWidget* window, const QRect& room) {
    // Gives descriptions instead of a yes or no, so that a failed comparison with an empty list
    // names each offender.
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden controls are skipped, and so are the direct children of tables and scroll areas,
        // such as viewports and headers, whose contents may scroll out of sight.
        if (!w->isVisibleTo(window) || qobject_cast<QTableWidget*>(w->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        // Both sides are in global coordinates. Controls without a name are not checked for their
        // place, but their texts are still checked below.
        if (!w->objectName().isEmpty() && !room.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            found << w->objectName() + QStringLiteral(" outside");
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapping label is cut when it is too low for its text at its present width; any
            // other is cut when it is narrower than the width it asks for.
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            if (cut) found << label->text() + QStringLiteral(" cut");
        } else if (auto* button = qobject_cast<QPushButton*>(w);
                   button && button->width() < button->sizeHint().width()) {
            found << button->text() + QStringLiteral(" cut");
        }
    }
    return found;
}

// Cells whose text is wider than their column leaves room for: the list draws a margin on either side.
QStringList CutCells(QTableWidget* grid) {
    QStringList cut;
    const QFontMetrics metrics(grid->font());
    // Qt's styles leave the focus frame margin plus one pixel on each side of an item's text. A
    // margin of 2 gives 2 * (2 + 1) = 6 pixels, so a text 50 wide needs a column of at least 56.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem* item = grid->item(r, c);
                item && grid->columnWidth(c) < metrics.horizontalAdvance(item->text()) + margins)
                cut << item->text();
    return cut;
}

// Adds long names, a long city and a par time to the racers of the base fixture, so that the
// layout is tried with wide texts.
class SmallScreenTiming : public SingleCourseScreen {
protected:
    void SetUp() override {
        // Comes first because it fills the competitors that are changed below.
        SingleCourseScreen::SetUp();
        Race.Header.ParTime[1] = 45000;
        Race.Comps[3].LastName = "Dunn-Abercrombie";
        Race.Comps[3].City = "Steamboat Springs";
        Race.Comps[3].State = "CO";
        for (int i = 1; i <= 3; ++i)
            Defaults.Pacesetter[i] = {"P" + std::to_string(i), "Pacesetter Number " + std::to_string(i), -1234};
    }
    // Arms the bib and times it over the course with the keyboard's impulses.
    void Time(TSingleCourseForm* screen, const char* bib, int32_t ms) {
        screen->StartGrid->setFocus();
        QTest::keyClicks(screen->StartGrid, bib);
        QTest::keyClick(screen->StartGrid, Qt::Key_Enter);
        QTest::keyClicks(screen->StartGrid, "$");
        // The clock stands still between the keys, so the run lasts exactly ms.
        clock.Advance(ms);
        QTest::keyClicks(screen->StartGrid, "%");
        // Brings the window up to date without waiting for a tick, then lets Qt finish the layout
        // and paint events, so that positions and widths can be measured.
        screen->ShowModel();
        QApplication::processEvents();
    }
    // The part of the real screen that lies within 1024x600. On a larger display the tests still
    // measure against the small size.
    QRect Room(QWidget* w) const { return w->screen()->availableGeometry() & SmallScreen; }
};

TEST_F(SmallScreenTiming, EveryControlIsInsideTheScreenAndNoTimeOrPlaceIsCut) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    // 3600000 + 120000 + 3450 ms. An hour in the time makes it the widest text for the column.
    Time(screen, "3", 3723450); // 1:02:03.45, slower than the par time by far
    Time(screen, "4", 44120);
    // The frame includes the title bar, which has to fit into the 600 pixels too.
    EXPECT_TRUE(Room(screen).contains(screen->frameGeometry())) << screen->frameGeometry().height();
    EXPECT_EQ(OutsideOrCut(screen, Room(screen)), QStringList{});
    // The finished list shows the runs from the screen's next ticks on.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return screen->FinishedGrid->item(2, 8) && screen->FinishedGrid->item(1, 8); }, 3000));
    // Bib 3 finished first and is pushed down to row 2 by bib 4. The item is asserted before its
    // text is read.
    ASSERT_TRUE(screen->FinishedGrid->item(2, 7));
    // The time and its place, whole.
    EXPECT_THAT(screen->FinishedGrid->item(2, 7)->text().toStdString(),
                ::testing::MatchesRegex("1:02:03\\.45 \\([0-9]+\\)"));
    // Column 8 must have a text, since an empty cell would pass the width check below without
    // showing anything.
    EXPECT_FALSE(screen->FinishedGrid->item(2, 8)->text().isEmpty());
    for (QTableWidget* list : {screen->StartGrid, screen->OnCourseGrid, screen->FinishedGrid})
        EXPECT_EQ(CutCells(list), QStringList{}) << list->objectName().toStdString();
    for (const char* name : {"CloseButton", "PaceSetterLabel", "ParTimeLabel", "StatusBar"})
        EXPECT_TRUE(screen->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
}

TEST_F(SmallScreenTiming, TheScreenAndItsControlsKeepTheirPlacesWhileTheOperatorWorks) {
    TSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    const char* const watched[] = {"FalseStartButton", "FalseFinishButton", "SpeedButton1", "SpeedButton3",
                                   "TrashGrid",        "CloseButton",       "FinishedGrid", "PaceSetterLabel"};
    // The window's frame is in screen coordinates and the controls are relative to the window. A
    // window that moves or grows and a control that shifts inside it both change the list.
    auto places = [&] {
        QList<QRect> at{screen->frameGeometry()};
        for (const char* name : watched) {
            auto* w = screen->findChild<QWidget*>(QLatin1String(name));
            at << QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
        }
        return at;
    };
    // Taken before any key is pressed; each later state is compared with this one, so small shifts
    // cannot add up unnoticed.
    const QList<QRect> first = places();
    QStringList whileChoosing;

    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "P"); // the pacesetter box and "Press [Enter]" show
    QApplication::processEvents();
    ASSERT_TRUE(screen->PacesettersBox->isVisible());
    ASSERT_TRUE(screen->PressEnterLabel->isVisible());
    // Measured now, while the extra box and label are showing, because they are hidden again in
    // the next steps. The result is compared at the end.
    whileChoosing = OutsideOrCut(screen, Room(screen));
    EXPECT_EQ(places(), first) << "choosing a pacesetter";
    // Takes back the P and leaves the cell, so that the chip reader's input does not follow a
    // half-typed bib.
    QTest::keyClick(screen->StartGrid, Qt::Key_Backspace);
    QTest::keyClick(screen->StartGrid, Qt::Key_Tab);
    QApplication::processEvents();

    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "~"); // a chip reader's prefix: the chip field shows
    QApplication::processEvents();
    ASSERT_TRUE(screen->ChipEdit->isVisible());
    // The chip field must appear in room already kept for it; pushing the buttons aside would move
    // them under the operator's hand.
    EXPECT_EQ(places(), first) << "reading a chip";
    QTest::keyClicks(screen->ChipEdit, "^");
    QApplication::processEvents();

    Time(screen, "3", 3723450);
    EXPECT_EQ(places(), first) << "a racer finished";
    EXPECT_EQ(whileChoosing, QStringList{});
}

} // namespace
