#include "core/timing/SingleCourseFixture.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/timing/CourseTimer.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One course timer on the fixture's race, device, printer and recording stand-ins, with nothing of a screen
// around it: what a start, a finish and an elapsed time do is the timer's own work.
class CourseTimerTest : public SingleCourseFixture {
protected:
    void SetUp() override {
        SingleCourseFixture::SetUp();
        MakeTimer(1, 1);
    }
    // Replaces the timer, so its grids start afresh. The log mark is set last, which keeps lines
    // written by an earlier timer, or while this one was made, out of TimerLog().
    void MakeTimer(int course, int board) {
        TimingScreenSeams seams;
        seams.Device = &device;
        seams.Printer = &printer;
        seams.Window = &window;
        timer = std::make_unique<CourseTimer>(Race, seams, board, SingleCourseColumns);
        timer->SetCrsNumber(course);
        logFrom_ = AllLogLines().size();
    }
    // Copies the log from the mark onwards. The log must not have become shorter than the mark, or
    // the first iterator would lie past the end.
    std::vector<std::string> TimerLog() const {
        std::vector<std::string> all = AllLogLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(logFrom_), all.end()};
    }
    // Row 7 holds the racer who is first on course, so reading upwards gives the bibs in starting
    // order, with empty strings for free places.
    std::vector<std::string> OnCourseBibs() const {
        const TimingGrid& g = timer->OnCourseGrid();
        return {g.Bib(7), g.Bib(5), g.Bib(3), g.Bib(1)};
    }
    // Row 0 is left out. A grid with one racer therefore has a RowCount() of 2, and a spare row
    // would show up as an extra empty bib.
    std::vector<std::string> ListBibs(const TimingGrid& g) const {
        std::vector<std::string> bibs;
        for (int row = 1; row < g.RowCount(); ++row)
            bibs.push_back(g.Bib(row));
        return bibs;
    }

    // A new race for the next case of a table, and nothing recorded of the case before.
    void NextCase() {
        // The timer and the log mark stay as they were, so a case adds its racers and then calls
        // MakeTimer before it looks at either.
        NewRace(Race);
        boards.Calls.clear();
        printer.Lines.clear();
        mainWindow.Calls.clear();
    }

    std::unique_ptr<CourseTimer> timer;

private:
    // Index in the whole log of the first line that belongs to the current timer.
    std::size_t logFrom_ = 0;
};

TEST_F(CourseTimerTest, AStartGivesTheRacerARunOnTheCourseAndPutsHimOnCourse) {
    AddComp("1");
    // The two times differ by 5 ms to tell them apart: the first becomes StartTOD and the logged
    // time, the second becomes STime and the time the scoreboard counts from.
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0, 5), "1"));
    const RunType& run = *GetRun(Race, Comp("1"), 1, 1);
    EXPECT_EQ(run.Status, RunOnCourse);
    EXPECT_EQ(run.StartTOD, At(10, 0, 0));
    EXPECT_EQ(run.STime, At(10, 0, 0, 5));
    EXPECT_THAT(OnCourseBibs(), ElementsAre("1", "", "", ""));
    EXPECT_THAT(TimerLog(), ElementsAre("St  10:00:00.000 bib 1        run 1"));
    // The first on course is the next to finish: the scoreboard counts from his start.
    EXPECT_THAT(boards.Calls, ElementsAre("Count 1 1 " + std::to_string(At(10, 0, 0, 5))));
}

TEST_F(CourseTimerTest, AStartThatCannotBeAssignedIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        int onCourse; // racers started before
        const char* bib;
        const char* line;
    } cases[] = {
        {"four on course", 4, "9", "St 10:05:00.000 not assigned, too many on course"},
        {"on course already", 1, "1", "St 10:05:00.000 not assigned, bib 1 already on course"},
        {"unknown bib", 0, "77", "St 10:05:00.000 not assigned, bib 77 not found"},
    };
    for (const Case& c : cases) {
        NextCase();
        for (int i = 1; i <= 9; ++i)
            AddComp(std::to_string(i));
        MakeTimer(1, 1);
        for (int i = 1; i <= c.onCourse; ++i)
            ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, i), At(10, 0, i), std::to_string(i))) << c.what;
        const std::vector<std::string> before = OnCourseBibs();
        // Counted after the preparing starts, which log lines of their own; the refused start must
        // add exactly one more.
        const std::size_t logged = TimerLog().size();
        if (std::string(c.bib) == "77") prompter->Answer(MsgAnswer::No); // the unknown bib is not created
        EXPECT_FALSE(timer->ProcessStart(0, At(10, 5, 0), At(10, 5, 0), c.bib)) << c.what;
        EXPECT_EQ(OnCourseBibs(), before) << c.what;
        ASSERT_EQ(TimerLog().size(), logged + 1) << c.what;
        EXPECT_EQ(TimerLog().back(), c.line) << c.what;
        int index = 0;
        // The index is only used when the bib is found; for bib 77 the count is 0 without touching
        // Comps.
        const int runs = FindCompByBib(Race, c.bib, index) ? CountRuns(Race, Race.Comps[index], 1) : 0;
        // Only bib 1 in the second case has a run, the one from its earlier start. Bib 9 has none,
        // although four others are on course.
        EXPECT_EQ(runs, c.onCourse >= 1 && std::string(c.bib) == "1" ? 1 : 0) << c.what;
    }
}

// The course and the scoreboard are the timer's own: a second course timer runs its races on course 2 and
// shows them on board 2.
TEST_F(CourseTimerTest, AFinishScoresTheRunAndSendsItsLogPrinterAndScoreboardLines) {
    struct Case {
        int course;
        int board;
    } cases[] = {{1, 1}, {2, 2}};
    for (const Case& c : cases) {
        const std::string what = "course " + std::to_string(c.course);
        NextCase();
        NamedComp("1", "Tom", "Hale");
        // Only the course being run gets a par. 44.00 against 40.00 is 4.00 over, and 4.00 / 40.00
        // gives the handicap of 10.00 expected below.
        SetPars(c.course == 1 ? 40000 : 0, c.course == 2 ? 40000 : 0);
        MakeTimer(c.course, c.board);
        ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), "1"));
        // Drops the count sent by the start, leaving only the calls the finish makes.
        boards.Calls.clear();
        const FinishOutcome outcome = timer->ProcessFinish(0, At(10, 0, 44));
        EXPECT_TRUE(outcome.Assigned) << what;
        EXPECT_FALSE(outcome.ParTimeBeaten) << what;

        CompType& comp = Comp("1");
        // 3 - course is the other course: 2 for course 1, 1 for course 2. The run must not appear
        // there.
        EXPECT_EQ(CountRuns(Race, comp, 3 - c.course), 0) << what;
        ASSERT_EQ(CountRuns(Race, comp, c.course), 1) << what;
        EXPECT_EQ(GetRun(Race, comp, 1, c.course)->Status, RunFinished) << what;
        EXPECT_EQ(RunTime(Race, comp, 1, c.course), 44000) << what;
        EXPECT_THAT(TimerLog(),
                    ElementsAre("St  10:00:00.000 bib 1        run 1", "Fin 10:00:44.000 bib 1        run 1",
                                "Elapsed bib 1 run 1        44.00  handicap 10.00  Gold    -0.41 for DBD"))
            << what;
        EXPECT_THAT(printer.Lines,
                    ElementsAre("1       Tom Hale     M30", "44.00   HC=10.00  Gold", "    -0.41 for DBD", ""))
            << what;
        const std::string board = std::to_string(c.board);
        // The result goes out before the clear, which follows because nobody is left on course.
        EXPECT_THAT(boards.Calls, ElementsAre("Result " + board + " 1 0 44000 0 G", "Clear " + board)) << what;
        EXPECT_THAT(OnCourseBibs(), ElementsAre("", "", "", "")) << what;
        EXPECT_THAT(ListBibs(timer->FinishedGrid()), ElementsAre("1")) << what;
    }
}

TEST_F(CourseTimerTest, AFinishThatCannotBeAssignedIsLoggedAndScoresNothing) {
    AddComp("1");
    // 30 seconds. The finish at 10:00:20 gives 20.00 and is refused, while the one before the
    // start fails for want of a racer.
    timer->SetMinimumTime(30000);
    FinishOutcome outcome = timer->ProcessFinish(0, At(10, 0, 10));
    EXPECT_FALSE(outcome.Assigned);
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), "1"));
    outcome = timer->ProcessFinish(0, At(10, 0, 20));
    EXPECT_FALSE(outcome.Assigned);
    EXPECT_THAT(TimerLog(), ElementsAre("Finish at 10:00:10.000 not assigned, nobody on course",
                                        "St  10:00:00.000 bib 1        run 1",
                                        "Fin 10:00:20.000 ignored, elapsed (20.00) less than minimum of 30.00"));
    // A finish that comes too early leaves the run open and the racer in his place.
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunOnCourse);
    EXPECT_THAT(OnCourseBibs(), ElementsAre("1", "", "", ""));
    EXPECT_THAT(printer.Lines, IsEmpty());
}

TEST_F(CourseTimerTest, APacesetterFinishTellsTheMainWindowAndAFastRunBeatsThePar) {
    // Bib P3 selects entry 3, and 550 stands for 5.50 percent.
    Defaults.Pacesetter[3] = {"ABC1234", "Kim Ross", 550};
    AddComp("1");
    MakeTimer(2, 2);
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), "P3"));
    FinishOutcome outcome = timer->ProcessFinish(0, At(10, 0, 42, 345));
    EXPECT_TRUE(outcome.Assigned);
    EXPECT_FALSE(outcome.ParTimeBeaten); // the pacesetter sets the par, he cannot beat it
    EXPECT_THAT(mainWindow.Calls, ElementsAre("2|P3  Kim Ross         5.50|42.34"));
    // The time is cut to 42.34, and 42340 / 1.055 is about 40132.7, which becomes 40130 in whole
    // hundredths.
    EXPECT_EQ(Race.Header.ParTime[2], 40130);

    ASSERT_TRUE(timer->ProcessStart(0, At(10, 1, 0), At(10, 1, 0), "1"));
    // 39.00 is under the 40.13 just set by the pacesetter. An ordinary racer's finish adds no call
    // to the main window.
    outcome = timer->ProcessFinish(0, At(10, 1, 39));
    EXPECT_TRUE(outcome.Assigned);
    EXPECT_TRUE(outcome.ParTimeBeaten);
    EXPECT_EQ(mainWindow.Calls.size(), 1u);
}

TEST_F(CourseTimerTest, AnElapsedTimeIsANewFinishedRunOnTopOfTheFinishedList) {
    AddComp("57");
    AddComp("58");
    ASSERT_TRUE(timer->ProcessElapsed(58, 51000));
    ASSERT_TRUE(timer->ProcessElapsed(57, 45678));
    // 754321 ms is 12 minutes and 34.321 seconds. The last digit is dropped, so the run holds
    // 754320 and the log shows 12:34.320.
    ASSERT_TRUE(timer->ProcessElapsed(57, 754321));
    EXPECT_EQ(CountRuns(Race, Comp("57"), 1), 2);
    const RunType& run = *GetRun(Race, Comp("57"), 2, 1);
    EXPECT_EQ(run.Status, RunFinished);
    // There was no start impulse, so StartTOD is 1 and the run time does not come from a time of
    // day.
    EXPECT_EQ(run.StartTOD, 1);
    EXPECT_EQ(RunTime(Race, Comp("57"), 2, 1), 754320);
    // The racer is listed once, with his latest run.
    EXPECT_THAT(ListBibs(timer->FinishedGrid()), ElementsAre("57", "58"));
    EXPECT_THAT(TimerLog(), ElementsAre("Elapsed   51.000 bib 58       run 1", "Elapsed   45.670 bib 57       run 1",
                                        "Elapsed 12:34.320 bib 57       run 2"));
    // Unlike a finish, an entered elapsed time goes to neither the printer nor the scoreboard.
    EXPECT_THAT(printer.Lines, IsEmpty());
    EXPECT_THAT(boards.Calls, IsEmpty());
    EXPECT_THAT(OnCourseBibs(), ElementsAre("", "", "", ""));
}

TEST_F(CourseTimerTest, ADNFLeavesTheCourseForTheDNFListAndTheScoreboardCountsForTheNext) {
    NamedComp("1", "Tom", "Hale");
    NamedComp("2", "Ann", "Berg");
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), "1"));
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 30), At(10, 0, 30), "2"));
    boards.Calls.clear();
    // Bib 1 was next to finish. Once he is out, bib 2 moves up to the first place and the board
    // counts from his start at 10:00:30.
    timer->DNF("1");
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDNF);
    EXPECT_THAT(OnCourseBibs(), ElementsAre("2", "", "", ""));
    EXPECT_THAT(ListBibs(timer->TrashGrid()), ElementsAre("1"));
    EXPECT_EQ(timer->TrashGrid().Cell(1, 1), CompDisplayName(Comp("1")));
    EXPECT_EQ(TimerLog().back(), "DNF bib 1");
    EXPECT_THAT(boards.Calls, ElementsAre("Count 1 2 " + std::to_string(At(10, 0, 30))));

    // Started again, the racer leaves the DNF list.
    timer->DNF("2");
    EXPECT_THAT(ListBibs(timer->TrashGrid()), ElementsAre("2", "1"));
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 2, 0), At(10, 2, 0), "1"));
    EXPECT_THAT(ListBibs(timer->TrashGrid()), ElementsAre("2"));
    // The DNF run is kept, and the new start becomes a second run.
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 2);
}

TEST_F(CourseTimerTest, AFailingPrinterIsReportedOnceAndTheFinishStillCounts) {
    AddComp("1");
    AddComp("2");
    printer.Fail = true;
    for (const char* bib : {"1", "2"}) {
        ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), bib));
        EXPECT_TRUE(timer->ProcessFinish(0, At(10, 0, 40)).Assigned) << bib;
    }
    // Counts the log lines that begin with the failure text; rfind with position 0 matches only at
    // the start of a line.
    auto failures = [this] {
        std::vector<std::string> log = TimerLog();
        return std::count_if(log.begin(), log.end(),
                             [](const std::string& line) { return line.rfind("Timer printer failed: ", 0) == 0; });
    };
    // Logged and noticed, never a window that would hold the next impulse up.
    EXPECT_THAT(prompter->Messages, IsEmpty());
    // Both finishes met the failing printer, but only the first was logged.
    EXPECT_EQ(failures(), 1);
    EXPECT_EQ(timer->Notice().rfind("Unable to send to the timer's printer\r\r", 0), 0u) << timer->Notice();
    EXPECT_THAT(ListBibs(timer->FinishedGrid()), ElementsAre("2", "1"));
    // Empties the notice and lets the next failure be reported again. The printer is still
    // failing, so the following finish brings the count to 2.
    timer->ForgetReports();
    EXPECT_EQ(timer->Notice(), "");
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 1, 0), At(10, 1, 0), "1"));
    timer->ProcessFinish(0, At(10, 1, 40));
    EXPECT_EQ(failures(), 2);
    EXPECT_NE(timer->Notice(), "");
}

TEST_F(CourseTimerTest, ALineThePrinterRefusesLeavesTheFinishsOtherLinesToBePrinted) {
    NamedComp("1", "Tom", "Hale");
    printer.Refuse = 1;
    ASSERT_TRUE(timer->ProcessStart(0, At(10, 0, 0), At(10, 0, 0), "1"));
    ASSERT_TRUE(timer->ProcessFinish(0, At(10, 0, 40)).Assigned);
    // With no par set here, the finish has three lines, name, time and blank, and losing the first
    // leaves two.
    ASSERT_EQ(printer.Lines.size(), 2u) << "the name line was refused; the time line and the blank one go";
    EXPECT_EQ(printer.Lines[0].rfind("40.00", 0), 0u) << printer.Lines[0];
    EXPECT_EQ(printer.Lines[1], "");
    EXPECT_EQ(timer->Notice(), "Unable to send to the timer's printer\r\rThe timer's printer is behind");
    EXPECT_THAT(prompter->Messages, IsEmpty());
}

// One kind of message raised during a tick: the answer its caller gets, and the text in the log
// and in the notice. A plain message keeps its line breaks in the notice but has a space for them
// in the log; a question reads the same in both.
struct TickMessageCase {
    MsgButtons Buttons;
    MsgAnswer Answer;
    const char* Logged;
    const char* Notice;
};

TEST_F(CourseTimerTest, InsideATickAMessageIsANoticeAndAQuestionIsNotAsked) {
    const TickMessageCase cases[] = {
        {MsgButtons::OK, MsgAnswer::OK, "Unable to Save Race File here", "Unable to Save Race File\r\rhere"},
        {MsgButtons::YesNo, MsgAnswer::No, "Not asked while timing: Unable to Save Race File here",
         "Not asked while timing: Unable to Save Race File here"},
        {MsgButtons::OKCancel, MsgAnswer::Cancel, "Not asked while timing: Unable to Save Race File here",
         "Not asked while timing: Unable to Save Race File here"},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel, "Not asked while timing: Unable to Save Race File here",
         "Not asked while timing: Unable to Save Race File here"},
    };
    for (const TickMessageCase& c : cases) {
        // Had a question reached the prompter, it would have returned one of these instead of the
        // expected No or Cancel.
        prompter->Answer(MsgAnswer::Yes); // a scripted operator who would say yes is never asked
        prompter->Answer(MsgAnswer::Retry);
        const std::size_t before = TimerLog().size();
        {
            // Prompts go to the timer for as long as this object lives, so the inner block marks
            // the length of the tick.
            CourseTimer::TickMessages quiet(*timer);
            EXPECT_EQ(Prompt().Message(MsgKind::Error, "Unable to Save Race File\r\rhere", c.Buttons), c.Answer);
            EXPECT_EQ(timer->Notice(), c.Notice);
            std::string value = "kept";
            EXPECT_FALSE(Prompt().InputLine("Find", "Give Bib", value));
            Prompt().Beep();
        }
        std::vector<std::string> log = TimerLog();
        // The message and the input question log one line each; the beep logs nothing.
        ASSERT_EQ(log.size(), before + 2);
        EXPECT_EQ(log[before], c.Logged);
        EXPECT_EQ(log[before + 1], "Not asked while timing: Find Give Bib");
        EXPECT_EQ(timer->Notice(), "Not asked while timing: Find Give Bib");
        EXPECT_THAT(prompter->Messages, IsEmpty());
        EXPECT_THAT(prompter->InputPrompts, IsEmpty());
        EXPECT_EQ(prompter->Beeps, 1); // a beep holds nothing up
        // After the tick the operator is asked again.
        EXPECT_TRUE(ConfirmYesNo("Again?"));
        // Drops the unused Retry and the recorded beep and question, so the next case counts from
        // nothing.
        prompter->Clear();
    }
}

} // namespace
