// The race-of-champions screen as the operator meets it: the race is switched into that mode, the screen opened
// from the main window's Timing menu, fed by the timer simulator through a pseudo-terminal pair, and worked with
// the keyboard, the group choice and the racer pop-up. Then the mode switch at start-up, New and Open.
#include "../program/MainWindowFixture.h"
#include "TimingNoticeChecks.h"
#include "support/TimingLogLines.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/program/ProgramLifecycle.h"
#include "core/program/ViewerTables.h"
#include "core/race/RunPool.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/HeaderPageWidget.h"
#include "gui/timing/RaceOfChampionsForm.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/SerialByteLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAreArray;

// Drives the real main window with four invented racers, so a test reaches the screen by the same
// menu, keys and clicks as the operator. The base starts the program; this class adds the racers,
// an emptied timing log and the timer connection. The race, the timing screens' flags and the
// device layer outlive a test, so SetUp and TearDown reset them between tests.
class ROCScreen : public MainWindowTest {
protected:
    void SetUp() override {
        TimingScreens = {};
        ASSERT_TRUE(StartProgram());
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
        // Bibs 1, 2 and 4 non-alpine men (group 2), bib 3 a non-alpine woman (group 1).
        struct Racer {
            const char* First;
            const char* Last;
            char Sex;
            int32_t Handicap;
        };
        const Racer racers[] = {
            {"Ada", "Moss", 'M', 0}, {"Ben", "Ruiz", 'M', 10000}, {"Cal", "Dunn", 'F', 0}, {"Dee", "Fox", 'M', 0}};
        for (const Racer& r : racers) {
            // Racers are numbered from 1, so the counter is raised before it is used as the index.
            // The bib is written from the same number, which makes bib and index equal: Ben gets
            // index 2 and bib "2".
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = std::to_string(Race.NumComps);
            c.FirstName = r.First;
            c.LastName = r.Last;
            c.Sex = r.Sex;
            c.Discipline = 'S';
            // Ben is the one racer with a handicap, so his adjusted time is the one that can
            // differ from his raw time.
            c.ROCHC = r.Handicap;
        }
        TimingLog.ClearLog("");
    }
    // Runs after the test body's locals are gone. The course grid is emptied first because the
    // screen refuses to close while a racer is on course, and a screen left open would count as
    // timing in the base class's TearDown.
    void TearDown() override {
        if (Screen() && Screen()->isVisible()) {
            Screen()->Model().OnCourseGrid().ClearAll();
            Screen()->close();
        }
        // The port was a local of the test and no longer exists, so the device layer must drop its
        // pointer. Impulses still queued go too, or they would reach the next test's race.
        DeviceLayer.TimerSerial = nullptr;
        DeviceLayer.TimeQueueClear();
        TimingScreens = {};
        MainWindowTest::TearDown();
    }

    // Gives null when there is no program, as after a failed StartProgram, so TearDown can ask
    // without a crash.
    TROCSingleCourseForm* Screen() const { return program ? program->ROCSingleCourseForm() : nullptr; }
    QAction* TimingItem() const {
        return MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("RaceofChampionsFormatSingleCourseTiming1"));
    }
    // The race becomes a race-of-champions race the way the header page's box does it.
    void TickROCBox(bool on) {
        auto* box = MainForm()->HeaderTab()->findChild<QCheckBox*>(QStringLiteral("ROCCheckbox"));
        ASSERT_NE(box, nullptr);
        // Qt signals a check box only when its state changes, so ticking a box that is already
        // ticked does nothing.
        box->setChecked(on);
    }
    // Uses EXPECT because an ASSERT cannot leave a function that returns a value. The form is
    // returned even if it never became visible, so a caller's check of the pointer proves only
    // that it exists.
    TROCSingleCourseForm* OpenFromMenu() {
        QAction* item = TimingItem();
        EXPECT_TRUE(item && item->isVisible());
        if (item) item->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Screen()->isVisible(); }, 2000));
        return Screen();
    }

    // Drops the first three lines of the log, which precede the impulses, so tests count and
    // compare only what timing wrote. Five lines in the log give two here; three or fewer give
    // none.
    static std::vector<std::string> Lines() {
        std::vector<std::string> all = AllLogLines();
        return all.size() > 3 ? std::vector<std::string>(all.begin() + 3, all.end()) : std::vector<std::string>{};
    }
    // Joins the pair's two ends: the simulator later writes to A, while the program's port reads B
    // and hands the bytes to the device layer. An ASSERT here leaves only this helper, so callers
    // must test HasFatalFailure before going on.
    static void ConnectTimer(SocatPtyPair& pair, SerialByteLink& port) {
        ASSERT_TRUE(pair.Ready());
        ASSERT_TRUE(pair.HoldA());
        DeviceLayer.TimingData.Index = TimerTagCP540;
        DeviceLayer.TimingData.Mapping = ExternalTimer(TimerTagCP540).Mapping;
        ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540))));
        port.OnReceive([](std::string_view bytes) { DeviceLayer.TimerSerialRxChar(bytes); });
        // The device layer keeps a plain pointer to the caller's port; TearDown clears it.
        DeviceLayer.TimerSerial = &port;
    }
    // The lines argument is the total expected since the log was cleared, not the number this
    // script adds. Waiting runs the event loop, which lets the port receive and the timers tick
    // until the log has grown that far.
    static void TimerSends(SocatPtyPair& pair, const std::string& script, std::size_t lines) {
        QString errors;
        ASSERT_TRUE(RunTimerSimulator(TimerTagCP540, pair.A(), script, errors)) << errors.toStdString();
        // More lines than asked for also end the wait. A surplus line is caught later, where a
        // test compares the whole log.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().size() >= lines; }, 10000))
            << "log lines " << Lines().size() << " of " << lines;
    }
    // Item views take mouse events on their viewport, and visualRect is given in viewport
    // coordinates, so the click must go there and not to the grid itself.
    static void ClickCell(QTableWidget* grid, int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    }
    // Reads the model's grid, not the widget's cells. With four rows asked from a list of two
    // racers, the last two come back as empty strings.
    static std::vector<std::string> Bibs(const TimingGrid& grid, int from, int count) {
        std::vector<std::string> bibs;
        for (int row = from; row < from + count; ++row)
            bibs.push_back(grid.Bib(row));
        return bibs;
    }
    // Returns a reference, so something must be returned even for an unknown bib: the failure is
    // recorded and racer 1 stands in, which keeps the caller from reading index 0.
    static CompType& Comp(const std::string& bib) {
        int index = 0;
        EXPECT_TRUE(FindCompByBib(Race, bib, index)) << bib;
        return Race.Comps[index == 0 ? 1 : index];
    }
};

struct ExpectedRun {
    const char* Bib;
    int32_t Status;
    int32_t StartTOD;
    int32_t FinishTOD;
};

// Time of day in milliseconds since midnight, the unit of the runs' TOD fields. At(9, 0, 20) is
// (540 * 60 + 20) * 1000 = 32420000, and a whole day still fits in 32 bits.
constexpr int32_t At(int h, int m, int s) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

TEST_F(ROCScreen, AMorningThroughThePseudoTerminalEndsInTheGroupsLeadersRunsAndLogOfTheTable) {
    // The pair is declared before the port so that it is destroyed after it: the port closes while
    // its pseudo-terminal still exists.
    SocatPtyPair pair;
    SerialByteLink port;
    ConnectTimer(pair, port);
    if (HasFatalFailure()) return;
    TickROCBox(true);
    TROCSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    RaceOfChampionsTiming& t = screen->Model();
    EXPECT_TRUE(TimingScreens.ROCShowing);
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->StartGrid->hasFocus(); }, 2000));

    std::size_t expectLines = 0;
    // Keeps the running total that TimerSends needs, so each call names only its own new lines: 2
    // for the starts, then 4 more for the finishes makes it wait for 6.
    auto timer = [&](const std::string& script, std::size_t newLines) {
        expectLines += newLines;
        TimerSends(pair, script, expectLines);
    };

    // Bib 1 armed by keys; bib 2 follows; both finish.
    QTest::keyClicks(screen->StartGrid, "1");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    EXPECT_EQ(t.StartBibKeep(), "1");
    // Channel 1 is the start and channel 2 the finish. Only bib 1 was typed; the second start
    // falls to bib 2 because the screen arms the next bib by itself.
    timer("1 9:00:00.000\n1 9:00:20.000\n", 2);
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->Status, RunDNF); // on course: not finished yet
    // Finishes go to the racers in the order they started, so 9:00:50 ends bib 1's run at 50.00
    // and 9:01:05 ends bib 2's at 45.00. Each finish writes two lines, Fin and Elapsed.
    timer("2 9:00:50.000\n2 9:01:05.000\n", 4);

    // Bib 1 armed again by keys: the operator is asked there and then, never inside a tick. No brings back the
    // bib armed before, and bib 1 keeps his run.
    const std::string armedBefore = t.StartBibKeep();
    // The answer is queued before the keys because the question is asked and answered within the
    // Return key press.
    prompter->Answer(MsgAnswer::No);
    const std::size_t asked = prompter->Messages.size();
    QTest::keyClicks(screen->StartGrid, "1");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    ASSERT_EQ(prompter->Messages.size(), asked + 1);
    EXPECT_EQ(prompter->Messages.back().Text, RunAgainQuestion("1"));
    EXPECT_EQ(t.StartBibKeep(), armedBefore);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->StartTOD, At(9, 0, 0));

    // Group 2's leaders: 2 (45.00 adjusted to 40.90) before 1 (50.00) both ways; bib 4 has no run.
    QTest::mouseClick(screen->GroupButtons[1], Qt::LeftButton);
    EXPECT_EQ(t.ChosenGroup(), 2);
    EXPECT_THAT(Bibs(t.LeadersGrid(), LeadersByAdjustedRow, 4), ElementsAreArray({"2", "1", "", ""}));
    EXPECT_THAT(Bibs(t.LeadersGrid(), LeadersByTimeRow, 4), ElementsAreArray({"2", "1", "", ""}));
    // The number in brackets is the place. 45.00 divided by 1.1 is 40.909, which cut to hundredths
    // gives the 40.90 shown.
    EXPECT_EQ(screen->LeadersGrid->item(1, 7)->text(), QStringLiteral("40.90 (1)"));

    // The leaders' second row is bib 1 while the finished list's newest is bib 2: the DSQ goes to bib 1.
    ASSERT_EQ(t.FinishedGrid().Bib(1), "2");
    // Queued before the click, since the pop-up is modal and the click does not return until the
    // script has closed it.
    modals.Then("TimingPopUpForm", ModalScript::Click("DSQLabel"));
    ClickCell(screen->LeadersGrid, LeadersByAdjustedRow + 1, 1);
    ++expectLines;
    EXPECT_TRUE(modals.Done());
    EXPECT_THAT(Bibs(t.LeadersGrid(), LeadersByAdjustedRow, 4), ElementsAreArray({"2", "", "", ""}));
    // Group 1: bib 3 never raced.
    QTest::mouseClick(screen->GroupButtons[0], Qt::LeftButton);
    EXPECT_THAT(Bibs(t.LeadersGrid(), LeadersByAdjustedRow, 4), ElementsAreArray({"", "", "", ""}));

    const char* const expectedLog[] = {
        "St   9:00:00.000 bib 1",
        "St   9:00:20.000 bib 2",
        "Fin  9:00:50.000 bib 1    run 1",
        "Elapsed bib 1 run 1        50.00",
        "Fin  9:01:05.000 bib 2    run 1",
        "Elapsed bib 2 run 1        45.00",
        "DSQ to bib 1",
    };
    // Compares the whole log in order, so it also proves that the declined second arming of bib 1
    // left no line.
    EXPECT_THAT(Lines(), ElementsAreArray(expectedLog));
    // A disqualification changes the status alone: bib 1 keeps both his start and his finish time.
    const ExpectedRun runs[] = {{"1", RunDSQ, At(9, 0, 0), At(9, 0, 50)},
                                {"2", RunFinished, At(9, 0, 20), At(9, 1, 5)}};
    for (const ExpectedRun& r : runs) {
        CompType& c = Comp(r.Bib);
        ASSERT_EQ(CountRuns(Race, c, 1), 1) << r.Bib;
        const RunType& run = *GetRun(Race, c, 1, 1);
        EXPECT_EQ(run.Status, r.Status) << r.Bib;
        EXPECT_EQ(run.StartTOD, r.StartTOD) << r.Bib;
        EXPECT_EQ(run.FinishTOD, r.FinishTOD) << r.Bib;
    }
    EXPECT_EQ(CountRuns(Race, Comp("3"), 1), 0);
}

TEST_F(ROCScreen, AFullRunPoolIsANoticeAndTheFinishesBehindTheRefusedStartAreTaken) {
    SocatPtyPair pair;
    SerialByteLink port;
    ConnectTimer(pair, port);
    if (HasFatalFailure()) return;
    TickROCBox(true);
    TROCSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    RaceOfChampionsTiming& t = screen->Model();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->StartGrid->hasFocus(); }, 2000));
    QTest::keyClicks(screen->StartGrid, "1");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    TimerSends(pair, "1 9:00:00.000\n1 9:00:20.000\n", 2);
    EXPECT_FALSE(screen->NoticeLabel->isVisible());

    // The rest of the pool is taken; bib 3's start cannot have a run, and the two racers out finish.
    TakeTheRestOfTheRunPool(Race);
    const std::size_t asked = prompter->Messages.size();
    // The total is 7: the 2 starts already logged, one line for the refused start, and two for
    // each of the two finishes.
    TimerSends(pair, "1 9:00:40.000\n2 9:00:50.000\n2 9:01:05.000\n", 7);
    EXPECT_THAT(Lines(), ElementsAreArray({
                             "St   9:00:00.000 bib 1",
                             "St   9:00:20.000 bib 2",
                             "Impulse 1 at  9:00:40.000 not assigned: Run pool full: all 3000 runs are in use",
                             "Fin  9:00:50.000 bib 1    run 1",
                             "Elapsed bib 1 run 1        50.00",
                             "Fin  9:01:05.000 bib 2    run 1",
                             "Elapsed bib 2 run 1        45.00",
                         }));
    // No message box may appear here, since it would hold up the finishes waiting behind the
    // refused start. The refusal shows in the notice label instead.
    EXPECT_EQ(prompter->Messages.size(), asked);
    EXPECT_THAT(Bibs(t.FinishedGrid(), 1, 2), ElementsAreArray({"2", "1"}));
    ASSERT_TRUE(screen->FinishedGrid->item(1, 0));
    EXPECT_EQ(screen->FinishedGrid->item(1, 0)->text(), QStringLiteral("2"));
    // The refused start used up no bib: 3 stays armed for the next impulse.
    EXPECT_EQ(t.StartBibKeep(), "3");
    ExpectNoticeUntilDismissed(screen->NoticeLabel, screen->NoticeOKButton, screen->StartGrid,
                               QStringLiteral("Run pool full: all 3000 runs are in use"));
}

TEST_F(ROCScreen, TheScreenFitsASmallScreenWithEveryTimeAndPlaceWhole) {
    TickROCBox(true);
    TROCSingleCourseForm* screen = OpenFromMenu();
    ASSERT_TRUE(screen);
    screen->resize(1024, 600);
    EXPECT_LE(screen->minimumSizeHint().height(), 600);
    EXPECT_LE(screen->minimumSizeHint().width(), 1024);
    // An hour-long run with its place fits the result columns.
    RunType& run = *GetRun(Race, Comp("1"), 1, 1);
    run.StartTOD = 1;
    // The elapsed time is 3723000 + 450 = 3723450 ms, that is 1:02:03.45. The start time cancels
    // out.
    run.FinishTOD = 1 + At(1, 2, 3) + 450;
    run.Status = RunFinished;
    screen->Model().Timer().AddToFinished("1", 1);
    // The refresh is only requested here; the tick called next carries it out on the model, and
    // ShowModel then copies the model into the widgets. Without all three, in this order, the cell
    // read below would be out of date.
    screen->Model().RefreshFinishedNextTick();
    screen->Model().ROCTimerTimer();
    screen->ShowModel();
    EXPECT_EQ(screen->FinishedGrid->item(1, 6)->text(), QStringLiteral("1:02:03.45 (1)"));
    const QFontMetrics metrics(screen->FinishedGrid->font());
    for (int col : {6, 7}) {
        const QString text = screen->FinishedGrid->item(1, col)->text();
        EXPECT_GE(screen->FinishedGrid->columnWidth(col), metrics.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST_F(ROCScreen, TheScreenIsRefusedWhileTheSingleCourseScreenShowsAndCountsAsTimingWhileItShows) {
    TickROCBox(true);
    // One timing screen at a time: while this one shows, the menu item must leave the other hidden
    // and give a message. Once it is closed, the same item opens the screen.
    program->SingleCourseForm()->ShowFromMenu();
    ASSERT_TRUE(QTest::qWaitFor([this] { return program->SingleCourseForm()->isVisible(); }, 2000));
    TimingItem()->trigger();
    EXPECT_FALSE(Screen()->isVisible());
    EXPECT_EQ(prompter->Texts().back(), TimingInUseMessage);
    program->SingleCourseForm()->close();
    prompter->Clear();

    OpenFromMenu();
    // The main window's commands wait until timing ends; the editor leaves a racer on course alone.
    prompter->Answer(MsgAnswer::OK);
    Find<QAction>("New1")->trigger();
    EXPECT_EQ(prompter->Texts().back(), TimingRefusalMessage);
    MainForm()->close();
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_EQ(prompter->Texts().back(), CloseWhileTimingMessage);
    QTest::keyClicks(Screen()->StartGrid, "4");
    QTest::keyClick(Screen()->StartGrid, Qt::Key_Return);
    // The start is handed straight to the model, as this test has no timer connected. It puts bib
    // 4 on course, which the checks below need; TearDown empties the grid again so that the screen
    // can close.
    Screen()->Model().ProcessStart(0, At(9, 0, 0), At(9, 0, 0));
    EXPECT_TRUE(Installed<RacersOnCourse>::Get().BibOnCourse("4"));
    // Escape closes the screen as its close button does: refused with a racer on course.
    QTest::keyClick(Screen()->StartGrid, Qt::Key_Escape);
    EXPECT_TRUE(Screen()->isVisible());
    EXPECT_EQ(prompter->Texts().back(), StillOnCourseMessage);
}

// With nobody on course the screen closes by its button and by Escape, and timing has ended.
TEST_F(ROCScreen, TheCloseButtonAndEscapeCloseTheScreenWhenNobodyIsOnCourse) {
    TickROCBox(true);
    // The second round also shows that a screen closed once can be opened again from the menu.
    for (bool byEscape : {false, true}) {
        TROCSingleCourseForm* screen = OpenFromMenu();
        ASSERT_TRUE(screen);
        if (byEscape)
            QTest::keyClick(screen->StartGrid, Qt::Key_Escape);
        else
            QTest::mouseClick(screen->CloseButton, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isVisible(); }, 2000)) << byEscape;
        EXPECT_FALSE(TimingScreens.ROCShowing) << byEscape;
        EXPECT_FALSE(AnyTimingScreenShowing()) << byEscape;
    }
}

// ---- The mode switch ----

class ROCMode : public ROCScreen {
protected:
    bool SortItemShown(const char* name) const {
        auto* menu = MainForm()->CompetitorTab()->SortMenu()->findChild<QMenu*>(QLatin1String(name));
        // A submenu is itself visible only while popped up, so whether the item is offered must be
        // read from its menu action.
        return menu && menu->menuAction()->isVisible();
    }
    QString GridTitle(int col) const {
        return MainForm()->CompetitorTab()->Grid()->model()->headerData(col, Qt::Horizontal).toString();
    }
    // The items and columns of the mode, all five items together.
    void ExpectMode(bool roc) {
        EXPECT_EQ(TimingItem()->isVisible(), roc);
        for (const char* item : {"SortROCGroup", "SortROCHandicap", "SortROCAdjustedTime"})
            EXPECT_EQ(SortItemShown(item), roc) << item;
        EXPECT_EQ(GridTitle(8).trimmed() == QStringLiteral("Group"), roc) << GridTitle(8).toStdString();
    }
};

TEST_F(ROCMode, TheStartUpShowsANormalRaceWithoutAnyRaceOfChampionsItemOrColumn) {
    ExpectMode(false);
}

TEST_F(ROCMode, TheStartUpsHeaderPageStepShowsTheModeOfARaceReopenedBeforeIt) {
    // The race the start-up reopens after an unclean end is in memory when the header page is shown.
    Race.HeaderPage.ROC = true;
    MainForm()->ShowHeaderPage();
    ExpectMode(true);
}

TEST_F(ROCMode, OpenAndNewSwitchTheModeToTheRaceTheyBringAndTheHeaderPageBoxBothWays) {
    Race.HeaderPage.RaceDescription = "Champions";
    Race.HeaderPage.ROC = true;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    // The file name is made from the race, so the path has to be taken before NewRace empties it.
    const std::string file = (install.DataFolderPath() / RaceFileName(Race)).string();
    NewRace(Race);
    // NewRace was called on the data directly, so the window is brought into line by hand. The
    // check after it makes sure that the mode seen after Open comes from the file.
    MainForm()->ROCCheckboxClick();
    ExpectMode(false);

    prompter->File(file);
    Find<QAction>("Open1")->trigger();
    ASSERT_TRUE(Race.HeaderPage.ROC);
    ExpectMode(true);
    // A race-of-champions race opened over another keeps the mode.
    prompter->File(file);
    Find<QAction>("Open1")->trigger();
    ExpectMode(true);

    prompter->Answer(MsgAnswer::Yes);
    Find<QAction>("New1")->trigger();
    EXPECT_FALSE(Race.HeaderPage.ROC);
    ExpectMode(false);

    TickROCBox(true);
    ExpectMode(true);
    TickROCBox(false);
    ExpectMode(false);
}

TEST_F(ROCMode, ThePointsButtonOfTheCompetitorPageExplainsThePointsInAnInformationBox) {
    auto* button = MainForm()->CompetitorTab()->findChild<QPushButton*>(QStringLiteral("SpeedButton8"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(prompter->Messages[0].Text, PointsInformation);
}

} // namespace
