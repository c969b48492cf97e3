/*
 * Feeds start, finish and elapsed-time impulses to the single-course timing model and checks what
 * comes out: run records, grids, log, printer, scoreboard, notices and closing. Impulses wait in
 * the device queue until a tick takes them, and a start or finish then changes the race, the lists
 * and the outputs in one go. A test registers its racers, shows the screen, arms a bib and then
 * sends impulses, as a start without a bib goes to the armed racer. The computer clock is set by
 * hand and is separate from the timer's time of day. Tables of cases that time runs over and over
 * often begin each round with a new race.
 */
#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/program/NewRace.h"
#include "core/timing/SingleCourseFixture.h"
#include "support/RecordingProgress.h"

#include "support/DeviceFakes.h"
#include "support/TempFolder.h"

#include "core/race/Places.h"
#include "core/race/Scoring.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/ProgressDisplay.h"
#include "core/timing/TimerTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using SingleCourseTest = SingleCourseFixture;

// Keeps just the texts, in the order asked. An empty result means that the operator was not
// interrupted.
std::vector<std::string> PromptTexts(const ScriptedPrompter& p) {
    std::vector<std::string> texts;
    for (const auto& m : p.Messages)
        texts.push_back(m.Text);
    return texts;
}

// ---- A run from start to scored finish ----

TEST_F(SingleCourseTest, StartAndFinishMakeAScoredRunWithItsLogPrinterAndScoreboardLines) {
    NamedComp("1", "Tom", "Hale");
    NamedComp("2", "Ann", "Berg", 'F', 41);
    // Par is 40 s on course 1 and none on course 2. A 44 s run is 4 s over, and 4 / 40 gives the
    // handicap of 10.00, stored as 1000.
    SetPars(40000, 0);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    EXPECT_THAT(OnCourse(), ElementsAre("1", "", "", ""));
    EXPECT_EQ(model->StartBibKeep(), "2"); // the next competitor is armed
    Finish(At(10, 0, 44));

    CompType& c = Comp("1");
    ASSERT_EQ(CountRuns(Race, c, 1), 1);
    const RunType& run = *GetRun(Race, c, 1, 1);
    EXPECT_EQ(run.Status, RunFinished);
    EXPECT_EQ(run.StartTOD, At(10, 0, 0));
    EXPECT_EQ(run.FinishTOD, At(10, 0, 44));
    // STime comes from the computer's clock, while StartTOD and FinishTOD hold the timer's own
    // times.
    EXPECT_EQ(run.STime, clock.TimeOfDay);
    EXPECT_EQ(RunHandicap(Race, c, 1, 1), 1000);
    EXPECT_EQ(RunMedalLetter(Race, c, 1, 1), 'G');

    EXPECT_THAT(Logged(), ElementsAre("St  10:00:00.000 bib 1        run 1", "Fin 10:00:44.000 bib 1        run 1",
                                      "Elapsed bib 1 run 1        44.00  handicap 10.00  Gold    -0.41 for DBD"));
    EXPECT_THAT(printer.Lines,
                ElementsAre("1       Tom Hale     M30", "44.00   HC=10.00  Gold", "    -0.41 for DBD", ""));
    const std::string stime = std::to_string(clock.TimeOfDay);
    // The board starts counting at the start, gets the result at the finish and is cleared because
    // nobody is left on course.
    EXPECT_THAT(boards.Calls, ElementsAre("Count 1 1 " + stime, "Result 1 1 0 44000 0 G", "Clear 1"));
    EXPECT_THAT(OnCourse(), ElementsAre("", "", "", ""));
    EXPECT_THAT(Finished(), ElementsAre("1"));
    EXPECT_EQ(model->FinishedGrid().Cell(7, 1), "   44.00 (1)");
    EXPECT_EQ(model->FinishedGrid().Cell(8, 1), " 10.00 / G / -0.41 for P");
    EXPECT_FALSE(model->BusyWorking());
}

TEST_F(SingleCourseTest, AFinishOnACourseWithoutParTimeEarnsNoMedal) {
    NamedComp("1", "Tom", "Hale");
    // With a par time of 0 there is nothing to measure against, so the handicap is 0.00 and the
    // medal letter a dash, but the run is still timed.
    SetPars(0, 0);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    Finish(At(10, 0, 44));
    EXPECT_THAT(Logged(), ElementsAre("St  10:00:00.000 bib 1        run 1", "Fin 10:00:44.000 bib 1        run 1",
                                      "Elapsed bib 1 run 1        44.00  handicap 0.00  none"));
    EXPECT_THAT(printer.Lines, ElementsAre("1       Tom Hale     M30", "44.00   HC=0.00  none", ""));
    EXPECT_EQ(RunMedalLetter(Race, Comp("1"), 1, 1), '-');
}

// The log, the printer, the scoreboard and the finished list show an unscorable competitor as "  ?" (letter
// blank) and offer no improvement, while a slow run with a known age and sex stays "none".
TEST_F(SingleCourseTest, AFinishOfACompetitorWithoutAgeOrSexShowsTheQuestionMarkEverywhere) {
    // The first three rows are unscorable through a blank sex, age 0 and age 100. The last has
    // both, and 80 s against a par of 40 s gives 100.00, which is too slow for a medal but still a
    // known result.
    struct Case {
        char Sex;
        int32_t Age;
        int32_t Time;
        const char* LogTail;
        const char* PrinterLine;
        const char* BoardLetter;
        const char* GridCell;
    } cases[] = {
        {' ', 30, 44000, "44.00  handicap 10.00    ?", "44.00   HC=10.00    ?", " ", " 10.00 /  "},
        {'M', 0, 44000, "44.00  handicap 10.00    ?", "44.00   HC=10.00    ?", " ", " 10.00 /  "},
        {'F', 100, 44000, "44.00  handicap 10.00    ?", "44.00   HC=10.00    ?", " ", " 10.00 /  "},
        {'M', 30, 80000, "1:20.00  handicap 100.00  none    -21.21 for Bronze", "1:20.00 HC=100.00  none", "-",
         " 100.00 / - / -21.21 for B"},
    };
    SetPars(40000, 0);
    // The bib is the case's position in the array plus one, which works because c is a reference
    // into the array and not a copy.
    for (const Case& c : cases)
        NamedComp(std::to_string(&c - cases + 1), "Tom", "Hale", c.Sex, c.Age);
    Show();
    int32_t tod = At(10, 0, 0);
    for (const Case& c : cases) {
        const std::string bib = std::to_string(&c - cases + 1);
        printer.Lines.clear();
        boards.Calls.clear();
        // Remembered so that the three lines of this round, start, finish and elapsed, can be told
        // from those of earlier rounds.
        const std::size_t logged = Logged().size();
        Arm(bib);
        Start(tod);
        Finish(tod + c.Time);
        // The step of 100 s is longer than the slowest run of 80 s, so a round begins after the
        // previous finish.
        tod += 100000;
        const std::string what = std::string("sex '") + c.Sex + "' age " + std::to_string(c.Age);
        ASSERT_EQ(Logged().size(), logged + 3) << what;
        EXPECT_THAT(Logged().back(), ::testing::EndsWith(c.LogTail)) << what;
        // Asserted so that reading the second printer line below stays within the list.
        ASSERT_GE(printer.Lines.size(), 2u) << what;
        EXPECT_EQ(printer.Lines[1], c.PrinterLine) << what;
        // The letter closes the result call: a blank for an unscorable racer, a dash for a known
        // racer without a medal.
        EXPECT_THAT(boards.Calls, ::testing::Contains(::testing::EndsWith(std::string(" 0 ") + c.BoardLetter))) << what;
        ASSERT_EQ(model->FinishedGrid().Bib(1), bib) << what;
        EXPECT_EQ(model->FinishedGrid().Cell(8, 1), c.GridCell) << what;
    }
}

TEST_F(SingleCourseTest, ShowingArmsTheFirstForerunnerAndStartsTheLog) {
    Defaults.Course2Name = "Blue";
    // The course is chosen before the screen shows, as the label naming the course is checked
    // right after.
    model->SetCrsNumber(2);
    device.Queue.Put(1, At(9, 59, 0), 0, "", 0); // came before the screen: nobody's
    Show();
    EXPECT_EQ(model->StartBibKeep(), "FA");
    EXPECT_EQ(model->StartGrid().Bib(1), "FA");
    // Temporary bibs fill the slots from the top down, so the first forerunner takes the highest
    // one, away from the registered competitors.
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "FA");
    // Impulses queued before the screen showed must be dropped, or the first tick would give an
    // old start to the armed forerunner.
    EXPECT_FALSE(device.Queue.NotEmpty());
    std::vector<std::string> all = AllLogLines();
    EXPECT_THAT(all, ElementsAre("", "12/20/2015 10:00:00 AM Starting Timing - Single Course", ""));
    EXPECT_TRUE(model->PollTimerRunning());
    EXPECT_TRUE(window.PollTimer);
    EXPECT_TRUE(TimingScreens.SingleCourseShowing);
    EXPECT_EQ(device.Showing, TimingScreen::SingleCourseScreen);
    EXPECT_TRUE(model->Course2LabelVisible());
    EXPECT_EQ(model->Course2Label(), "All Times will be assigned to the Blue Course");
    EXPECT_EQ(model->StatusProduct(), "     Velmora Technology by: Halvexa");
    EXPECT_EQ(model->StartGrid().Cell(8, 0), "HC Medal Improvement");
    // An empty list has two rows, the titles and one blank row.
    EXPECT_EQ(model->FinishedGrid().RowCount(), 2);
    EXPECT_EQ(model->TrashGrid().Cell(1, 0), "Name");
}

TEST_F(SingleCourseTest, ShowingSendsXOnOnlyToTheTimersThatWaitForIt) {
    struct Case {
        int type;
        std::string sent;
    } cases[] = {{TimerTagCP520, "\x11"},
                 {TimerTagPTB605, "\x11"},
                 {TimerPTBLibrary, "\x11"},
                 {TimerTagCP540, ""},
                 {TimerAlgeTimy, ""}};
    for (const Case& c : cases) {
        RecordingLink link;
        device.TimerSerial = &link;
        device.TimingData.Index = static_cast<int8_t>(c.type);
        // Called directly rather than through Show, as no log lines are compared here.
        model->FormShow();
        EXPECT_EQ(link.Written, c.sent) << c.type;
        // The link lives for one round of the loop while the device lives on, so the pointer is
        // taken back before the link is destroyed.
        device.TimerSerial = nullptr;
    }
}

TEST_F(SingleCourseTest, TheTextScoreboardShowsTheFinisherForTheFreezeThenTheRacerOnCourse) {
    NamedComp("1", "Tom", "Hale");
    NamedComp("2", "Ann", "Berg", 'F', 41);
    SetPars(40000, 0);
    // The freeze lasts 10 s after the finish. Counted from the start on the computer's clock, it
    // ends at 44 + 10 = 54 s: at 53 s the finisher still shows, at 54.5 s the racer on course.
    device.TimingData.SBDT = 10;
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    Finish(At(10, 0, 44));
    Start(At(10, 0, 45)); // racer 2
    // Written by hand because the board takes its running time from this cell, without the leading
    // blanks.
    model->OnCourseGrid().SetCell(7, FirstCourseRow, "   0:03.1");
    // Drops the calls made by the start and the finish, leaving those of the board's own timer.
    boards.Calls.clear();
    model->DAK7000TimerTimer();
    // The finish is 44 s after the start on the computer's clock too.
    clock.Advance(44000 + 9000);
    model->DAK7000TimerTimer();
    clock.Advance(1500);
    model->DAK7000TimerTimer();
    // The empty fields of a second racer, which close the board line whoever is shown first.
    const std::string nobody = "||0||||";
    EXPECT_THAT(boards.Calls, ElementsAre("DAK 1 1|Tom Hale|30|M|   44.00|10.00|Gold " + nobody,
                                          "DAK 1 1|Tom Hale|30|M|   44.00|10.00|Gold " + nobody,
                                          "DAK 1 2|Ann Berg|41|F|0:03.1|| " + nobody));
}

TEST_F(SingleCourseTest, ShowingWithTheElapsedTimeTimerExplainsIt) {
    // The timer type has to be set before the screen shows, because the explanation is given while
    // it opens.
    device.TimingData.Index = TimerAlgeTdC4000;
    device.TimingData.SBIndex = ScoreboardDaktronics7000;
    Show();
    EXPECT_THAT(PromptTexts(*prompter), ElementsAre(ElapsedTimerMessage));
    EXPECT_TRUE(window.TextScoreboard);
}

TEST_F(SingleCourseTest, TheMenuRefusesWhileTheDualScreenShowsAndPicksTheCourse) {
    Race.HeaderPage.SingleCrsCrs2 = true;
    // The two timing screens exclude each other. The refusal is a message and a false result, and
    // the same call succeeds once the flag is cleared.
    TimingScreens.DualCourseShowing = true;
    EXPECT_FALSE(model->PrepareFromMenu());
    EXPECT_THAT(PromptTexts(*prompter), ElementsAre("Timing already being used"));
    TimingScreens.DualCourseShowing = false;
    EXPECT_TRUE(model->PrepareFromMenu());
    EXPECT_EQ(model->CrsNumber(), 2);
}

// ---- Starts ----

TEST_F(SingleCourseTest, StartsFillRowsSevenFiveThreeOneAndAFifthIsNotAssigned) {
    for (const char* bib : {"1", "2", "3", "4", "5"})
        AddComp(bib);
    Show();
    Arm("1");
    // Only bib 1 is armed by hand; each start then arms the next bib. The fifth start comes at
    // 10:00:40 with rows 7, 5, 3 and 1 taken.
    for (int s = 0; s < 5; ++s)
        Start(At(10, 0, 10 * s));
    EXPECT_THAT(OnCourse(), ElementsAre("1", "2", "3", "4"));
    // The refused start costs bib 5 nothing: it stays armed and gets no run.
    EXPECT_EQ(model->StartBibKeep(), "5");
    EXPECT_EQ(CountRuns(Race, Comp("5"), 1), 0);
    EXPECT_EQ(Logged().back(), "St 10:00:40.000 not assigned, too many on course");

    Finish(At(10, 1, 0));
    // A finish takes the racer on row 7 and moves the others up, which frees row 1 for another
    // start.
    EXPECT_THAT(OnCourse(), ElementsAre("2", "3", "4", ""));
    EXPECT_THAT(Finished(), ElementsAre("1"));
}

TEST_F(SingleCourseTest, ABibSentWithTheStartArmsThatCompetitor) {
    for (const char* bib : {"1", "2", "3"})
        AddComp(bib);
    Show();
    Start(At(10, 0, 0), "3");
    // Bib 3 is the last in race order, so the arming wrapped round to bib 1, and that racer takes
    // the start with the unknown bib.
    Start(At(10, 0, 20), "77"); // unknown to the race: the armed racer starts
    EXPECT_THAT(OnCourse(), ElementsAre("3", "1", "", ""));
    EXPECT_THAT(Logged(), ElementsAre("St  10:00:00.000 bib 3        run 1", "St  10:00:20.000 bib 1        run 1"));
    EXPECT_EQ(model->StartBibKeep(), "2");
}

TEST_F(SingleCourseTest, ARacerStillOnCourseIsNotStartedTwice) {
    AddComp("1"); // the only competitor follows itself at the start
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    // With one competitor the next bib is that same bib, so the racer is armed while still on
    // course.
    Start(At(10, 0, 30));
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 1);
    EXPECT_THAT(OnCourse(), ElementsAre("1", "", "", ""));
    EXPECT_EQ(Logged().back(), "St 10:00:30.000 not assigned, bib 1 already on course");
    Finish(At(10, 0, 50));
    // The time counts from the first start: 10:00:50 less 10:00:00. A second start taken by
    // mistake would have given 20 s.
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 50000);
}

TEST_F(SingleCourseTest, NextStartBibFollowsForerunnerLettersThenRaceOrder) {
    AddComp("7");
    AddComp("8");
    AddComp("9");
    Show();
    int slot = 0;
    // FZ and P3 are put into the race beforehand, so their cases follow bibs the race knows.
    GetOrCreateComp(Race, "FZ", slot, Defaults.Pacesetter);
    GetOrCreateComp(Race, "P3", slot, Defaults.Pacesetter);
    // The last letter FZ and the pacesetter P3 lead to the first competitor, and the last
    // competitor wraps round to the first. A bib the race does not know, 55 or F1, has no
    // successor and gives a blank.
    struct Case {
        const char* bib;
        const char* next;
    } cases[] = {{"FA", "FB"}, {"FY", "FZ"}, {"FZ", "7"}, {"P3", "7"}, {"7", "8"}, {"9", "7"}, {"55", ""}, {"F1", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(model->NextStartBib(c.bib), c.next) << c.bib;
}

TEST_F(SingleCourseTest, WithoutCompetitorsTheLastForerunnerIsArmedAgain) {
    Show();
    // FZ has no letter after it and the race no competitor to go on to, so the start cell keeps FZ
    // rather than going blank.
    Arm("FZ");
    Start(At(10, 0, 0));
    EXPECT_EQ(model->StartBibKeep(), "FZ");
    EXPECT_EQ(model->StartGrid().Bib(1), "FZ");
}

// ---- Finishes ----

TEST_F(SingleCourseTest, AFinishWithNobodyOnCourseIsLogged) {
    Show();
    // The screen has armed a forerunner, but being armed is not being on course, so the finish
    // finds nobody.
    Finish(At(10, 5, 3, 250));
    EXPECT_THAT(Logged(), ElementsAre("Finish at 10:05:03.250 not assigned, nobody on course"));
}

TEST_F(SingleCourseTest, AFinishInsideTheMinimumTimeIsIgnoredAndTheRacerStaysNextToFinish) {
    AddComp("1");
    AddComp("2");
    Show();
    model->SetMinimumTime(30000);
    Arm("1");
    Start(At(10, 0, 0));
    // A second racer is on course so that the ignored finish could be seen if it passed on to the
    // next row.
    Start(At(10, 0, 5));
    Finish(At(10, 0, 29, 990));
    EXPECT_THAT(OnCourse(), ElementsAre("1", "2", "", ""));
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->FinishTOD, 0);
    EXPECT_EQ(Logged().back(), "Fin 10:00:29.990 ignored, elapsed (29.99) less than minimum of 30.00");
    // The limit itself counts: 29.99 s is ignored and exactly 30.00 s is taken.
    Finish(At(10, 0, 30));
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 30000);
    EXPECT_THAT(OnCourse(), ElementsAre("2", "", "", ""));
}

TEST_F(SingleCourseTest, ARunAcrossMidnightIsTimedAndTheMinimumTimeCountsItsRealLength) {
    AddComp("1");
    Show();
    // The first finish comes 15 s after the start, 5000 - 86390000 + 86400000 ms, and falls under
    // the 20 s minimum. Without adding the day the elapsed time would be negative. The second
    // finish gives 30 s.
    model->SetMinimumTime(20000);
    Arm("1");
    Start(At(23, 59, 50));
    Finish(At(0, 0, 5));  // 15 s
    Finish(At(0, 0, 20)); // 30 s
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 30000);
    EXPECT_THAT(Logged(), ElementsAre("St  23:59:50.000 bib 1        run 1",
                                      "Fin        5.000 ignored, elapsed (15.00) less than minimum of 20.00",
                                      "Fin       20.000 bib 1        run 1",
                                      "Elapsed bib 1 run 1        30.00  handicap 0.00  none"));
}

TEST_F(SingleCourseTest, ADisqualifiedRacerKeepsTheDisqualificationAtTheFinish) {
    AddComp("1");
    SetPars(40000, 0);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    // Set while the racer is still on course, so the finish finds a status that it must not
    // overwrite with RunFinished.
    GetRun(Race, Comp("1"), 1, 1)->Status = RunDSQ;
    Finish(At(10, 0, 44));
    const RunType& run = *GetRun(Race, Comp("1"), 1, 1);
    EXPECT_EQ(run.Status, RunDSQ);
    EXPECT_EQ(run.FinishTOD, At(10, 0, 44));
    // The time is kept and marked DQ, but the column for handicap and medal stays blank.
    EXPECT_EQ(model->FinishedGrid().Cell(7, 1), "44.00DQ");
    EXPECT_EQ(model->FinishedGrid().Cell(8, 1), "");
}

TEST_F(SingleCourseTest, TimesOfTenMinutesAndMoreAreLoggedAndPrintedWhole) {
    AddComp("1");
    AddComp("2");
    // Par is 600 s. Bib 1 takes 600.12 s, a handicap of 0.02. Bib 2 takes 3600.5 s, and 3000.5 /
    // 600 gives 500.08.
    SetPars(600000, 0);
    Show();
    Arm("1");
    Start(At(9, 0, 0));
    Start(At(9, 0, 30));
    Finish(At(9, 10, 0, 120));  // bib 1: 10:00.12
    Finish(At(10, 0, 30, 500)); // bib 2: 1:00:00.50
    std::vector<std::string> log = Logged();
    EXPECT_EQ(log[3], "Elapsed bib 1 run 1     10:00.12  handicap 0.02  DBD");
    EXPECT_EQ(log[5], "Elapsed bib 2 run 1   1:00:00.50  handicap 500.08  none    -45:18.54 for Bronze");
    EXPECT_EQ(printer.Lines[4], "1:00:00.50HC=500.08  none");
    EXPECT_EQ(model->FinishedGrid().Cell(7, 1), "1:00:00.50 (2)");
}

TEST_F(SingleCourseTest, FullTimeNeverCutsALongTime) {
    struct Case {
        int32_t ms;
        int width, decimals;
        const char* text;
    } cases[] = {{45670, 8, 3, "  45.670"},     {754320, 8, 3, "12:34.320"},      {65430, 8, 2, " 1:05.43"},
                 {3600500, 8, 2, "1:00:00.50"}, {3600500, 12, 2, "  1:00:00.50"}, {0, 8, 2, "        "}};
    // The width is a minimum: 3600500 ms needs ten characters and gets them in a width of 8, and
    // is padded in a width of 12. A time of 0 gives blanks and not 0.00.
    for (const Case& c : cases)
        EXPECT_EQ(FullTime(c.ms, c.width, c.decimals), c.text) << c.ms;
}

TEST_F(SingleCourseTest, APacesetterFinishSetsTheCoursePacesetterTimeAndParTime) {
    // Entry 3 belongs to bib P3, and its handicap of 550 stands for 5.50.
    Defaults.Pacesetter[3] = {"ABC1234", "Kim Ross", 550};
    model->SetCrsNumber(2);
    Show();
    Arm("P3");
    Start(At(10, 0, 0));
    Finish(At(10, 0, 42, 345));
    const HeaderType& h = Race.Header;
    EXPECT_EQ(h.PacesetterNum[2], 3);
    EXPECT_EQ(h.Pacesetter[2], Defaults.Pacesetter[3]);
    // The time is cut to hundredths, 42345 to 42340. The par time follows from it: 42340 / 1.055
    // is about 40132.7, cut to 40130.
    EXPECT_EQ(h.PacesetterTime[2], 42340);
    EXPECT_EQ(h.ParTime[2], 40130);
    // The finish was on course 2, so the times of course 1 must stay untouched.
    EXPECT_EQ(h.PacesetterTime[1], 0);
    EXPECT_THAT(mainWindow.Calls, ElementsAre("2|P3  Kim Ross         5.50|42.34"));
    EXPECT_EQ(model->PaceSetterLabel(), "Pace Setter :   Kim Ross (5.50)");
    EXPECT_EQ(model->ParTimeLabel(), "Par Time :      40.13");
    EXPECT_EQ(GetRun(Race, Comp("P3"), 1, 2)->Status, RunFinished);
}

TEST_F(SingleCourseTest, APBibOutsideTheListIsAnOrdinaryTemporaryBib) {
    // Entry 30 is filled, yet P0, P31 and P3X must not pick up any entry: one number lies below
    // the list, one above it, and one bib has a letter after its number.
    Defaults.Pacesetter[30] = {"ABC1234", "Kim Ross", 550};
    for (const char* bib : {"P0", "P31", "P3X"}) {
        // A new race each time, so that a run, time or temporary bib of one round cannot satisfy
        // the checks of the next.
        NewRace(Race);
        Show();
        Arm(bib);
        Start(At(10, 0, 0));
        Finish(At(10, 0, 40));
        EXPECT_EQ(Race.Header.PacesetterNum[1], 0) << bib;
        EXPECT_EQ(Race.Header.PacesetterTime[1], 0) << bib;
        EXPECT_EQ(RunTime(Race, Comp(bib), 1, 1), 40000) << bib;
    }
    EXPECT_THAT(mainWindow.Calls, IsEmpty());
}

TEST_F(SingleCourseTest, ALaterPacesetterRescoresAgainstTheNewParTime) {
    Defaults.Pacesetter[1] = {"", "Al Tee", 0};
    NamedComp("1", "Tom", "Hale");
    Show();
    Arm("P1");
    Start(At(10, 0, 0));
    // The course has no par time until this finish. With a handicap of 0 the pacesetter's 40 s
    // become the par time unchanged.
    Finish(At(10, 0, 40));
    EXPECT_EQ(Race.Header.ParTime[1], 40000);
    Arm("1");
    Start(At(10, 1, 0));
    Finish(At(10, 1, 44));
    // 44 s against the new par of 40 s gives 1000, so the later run is scored by the time the
    // pacesetter set.
    EXPECT_EQ(RunHandicap(Race, Comp("1"), 1, 1), 1000);
}

TEST_F(SingleCourseTest, AFinishFasterThanParShowsTheWarningForFiveSeconds) {
    AddComp("1");
    SetPars(40000, 0);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    Finish(At(10, 0, 39));
    // A run of 39 s beats the par of 40 s. The moment the warning appeared is taken from the
    // computer's clock, not from the timer.
    EXPECT_TRUE(model->ParTimeBeatenVisible());
    EXPECT_EQ(model->ParTimeDisplayed(), clock.TimeOfDay);
    // The tick takes the warning down: at 4.9 s it still shows, at 5.1 s it is gone.
    clock.Advance(4900);
    Tick();
    EXPECT_TRUE(model->ParTimeBeatenVisible());
    clock.Advance(200);
    Tick();
    EXPECT_FALSE(model->ParTimeBeatenVisible());
}

TEST_F(SingleCourseTest, AChangedResultMakesTheLiveResultsSendItAgain) {
    // Emptying the record last sent makes it due again. That happens when the new record differs
    // from it; an equal one is kept, and one never sent stays empty.
    struct Case {
        const char* sent;
        const char* now;
        const char* after;
    } cases[] = {{"", "*=R b1", ""}, {"*=R b1 old", "*=R b1", ""}, {"*=R b1", "*=R b1", "*=R b1"}};
    for (const Case& c : cases) {
        NewRace(Race);
        AddComp("1");
        Show();
        Arm("1");
        Race.Comps[1].LTRSent = c.sent;
        live.Record = c.now;
        Start(At(10, 0, 0));
        Finish(At(10, 0, 40));
        EXPECT_EQ(Race.Comps[1].LTRSent, c.after) << c.sent;
    }
}

TEST_F(SingleCourseTest, NothingIsPrintedWithoutATimerPrinter) {
    AddComp("1");
    // A missing printer must suppress the lines and nothing else: the run is still timed and
    // stored.
    printer.Available = false;
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    Finish(At(10, 0, 40));
    EXPECT_THAT(printer.Lines, IsEmpty());
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 40000);
}

// ---- Elapsed times delivered by the timer ----

TEST_F(SingleCourseTest, AnElapsedTimeBecomesAFinishedRunOfTheBibTheTimerNames) {
    AddComp("57");
    ElapsedTimer();
    Elapsed(57, 45678);
    // Two times for one bib in the same tick become runs 1 and 2. The finished list still shows
    // the bib once.
    Elapsed(57, 754321);
    Tick();
    CompType& c = Comp("57");
    const RunType& run = *GetRun(Race, c, 1, 1);
    EXPECT_EQ(run.Status, RunFinished);
    // The timer sends no start, so a start of 1 is stored and the finish is 1 + 45678 = 45679. The
    // difference is the elapsed time, and RunTime cuts it to hundredths, 45670.
    EXPECT_EQ(run.StartTOD, 1);
    EXPECT_EQ(run.FinishTOD, 45679);
    EXPECT_EQ(RunTime(Race, c, 1, 1), 45670);
    EXPECT_EQ(RunTime(Race, c, 2, 1), 754320);
    EXPECT_THAT(Logged(), ElementsAre("Elapsed   45.670 bib 57       run 1", "Elapsed 12:34.320 bib 57       run 2"));
    EXPECT_THAT(Finished(), ElementsAre("57"));
    EXPECT_THAT(printer.Lines, IsEmpty());
    EXPECT_THAT(boards.Calls, IsEmpty());
}

// ---- Impulses that match nobody are logged ----

TEST_F(SingleCourseTest, ImpulsesThatMatchNoCompetitorAreLogged) {
    ElapsedTimer();
    AddComp("99");
    // The bib is armed while it still exists and its competitor is removed afterwards, so the
    // failed lookup comes at the start impulse and not in the start cell.
    Arm("99");
    // Armed, then gone from the race.
    Race.Comps[1] = CompType{};
    Race.NumComps = 0;
    device.TimerImpulse(1, 1, At(10, 0, 0), "");
    Elapsed(57, 45678);
    // Bib 0 makes the input 1000, which names no racer. It is logged as an ignored impulse and
    // raises no question.
    Elapsed(0, 45678);
    Tick();
    // The tick asks nothing: each question is logged as not asked and takes its No.
    EXPECT_THAT(Logged(),
                ElementsAre("Not asked while timing: Bib not found, create ? 99",
                            "St 10:00:00.000 not assigned, bib 99 not found",
                            "Not asked while timing: Bib not found, create ? 57",
                            "Elapsed   45.678 not assigned, bib 57 not found", "Impulse 1000 at       45.678 ignored"));
    EXPECT_THAT(PromptTexts(*prompter), IsEmpty());
    // Two questions were turned down in this tick; the notice shows the later one, while the log
    // keeps both.
    EXPECT_EQ(model->Timer().Notice(), "Not asked while timing: Bib not found, create ? 57");
    EXPECT_EQ(Race.NumComps, 0);
}

TEST_F(SingleCourseTest, AnUnknownBibNamedByTheTimerWaitsForNoAnswerAndItsTimeStaysInTheLog) {
    ElapsedTimer();
    AddComp("12");
    // If the tick did ask, this Yes would create bib 57 and the count below would be 2.
    prompter->Answer(MsgAnswer::Yes); // nobody is there to give it
    Elapsed(57, 45678);
    Elapsed(12, 50000);
    Tick();
    EXPECT_THAT(PromptTexts(*prompter), IsEmpty());
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_THAT(Logged(),
                ElementsAre("Not asked while timing: Bib not found, create ? 57",
                            "Elapsed   45.678 not assigned, bib 57 not found", "Elapsed   50.000 bib 12       run 1"));
    // Outside the tick the operator is asked again.
    int index = 0;
    // The same unknown bib now uses up the waiting answer, which shows that the silence ends with
    // the tick.
    GetOrCreateComp(Race, "57", index, Defaults.Pacesetter);
    EXPECT_THAT(PromptTexts(*prompter), ElementsAre("Bib not found, create ?\r\r57"));
    EXPECT_NE(index, 0);
}

// ---- The busy guard and failures that must not stop timing ----

TEST_F(SingleCourseTest, ATickInsideATickDoesNothingAndTheGuardHoldsUntilTheOuterTickEnds) {
    AddComp("1");
    AddComp("2");
    Show();
    Arm("1");
    bool busyInside = false;
    // Runs inside the outer tick: it queues a finish and calls the tick again. The inner call must
    // return at once and leave that finish in the queue.
    window.DuringTick = [&] {
        busyInside = model->BusyWorking();
        Impulse(2, At(10, 0, 40));
        model->SingleCourseTimerTimer();
        window.DuringTick = nullptr;
    };
    Start(At(10, 0, 0)); // arms the next racer inside the tick, which takes and releases the guard itself
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(model->BusyWorking());
    // The finish is delayed, not lost: it is still pending here, and the next tick gives it to bib
    // 1 with 40 s.
    EXPECT_EQ(device.Queue.Pending(), 1);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->FinishTOD, 0);
    Tick();
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 40000);
}

TEST_F(SingleCourseTest, ABusyScreenSkipsTheTick) {
    AddComp("1");
    Show();
    Arm("1");
    Impulse(1, At(10, 0, 0));
    {
        // The guard is held until the end of the block. The skipped tick leaves the impulse in the
        // queue for the tick that follows.
        SingleCourseTiming::Busy busy(*model);
        Tick();
        EXPECT_EQ(device.Queue.Pending(), 1);
    }
    Tick();
    EXPECT_EQ(device.Queue.Pending(), 0);
    EXPECT_THAT(OnCourse(), ElementsAre("1", "", "", ""));
}

TEST_F(SingleCourseTest, AFailingPrinterOrScoreboardIsReportedOnceAndTimingGoesOn) {
    struct Case {
        bool printerFails;
        std::string logLine;
        std::string message;
    } cases[] = {
        {true, "Timer printer failed: Unable to send the printer line to the LAN timer",
         "Unable to send to the timer's printer\r\rUnable to send the printer line to the LAN timer"},
        {false, "Scoreboard failed: scoreboard port closed",
         "Unable to send to the scoreboard\r\rscoreboard port closed"},
    };
    for (const Case& c : cases) {
        // Race, log and prompter are reset for each case, since the failure line is counted and
        // must come from this round alone.
        NewRace(Race);
        TimingLog.ClearLog("");
        prompter->Clear();
        for (const char* bib : {"1", "2", "3"})
            AddComp(bib);
        printer.Fail = c.printerFails;
        boards.Fail = !c.printerFails;
        Show();
        Arm("1");
        Start(At(10, 0, 0));
        Start(At(10, 0, 10));
        // Both racers finish while the printer or scoreboard keeps failing. Their times must be
        // stored all the same, 40 s and 45 s.
        Finish(At(10, 0, 40));
        Finish(At(10, 0, 55));
        EXPECT_FALSE(model->BusyWorking());
        EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 40000);
        EXPECT_EQ(RunTime(Race, Comp("2"), 1, 1), 45000);
        // Told without a window that would hold the next impulses up.
        EXPECT_THAT(PromptTexts(*prompter), IsEmpty());
        EXPECT_EQ(model->Timer().Notice(), c.message);
        std::vector<std::string> log = Logged();
        // The failure comes up on more than one output but is logged once, so a dead device does
        // not flood the timing log.
        EXPECT_EQ(std::count(log.begin(), log.end(), c.logLine), 1) << c.logLine;
        // Cleared before the next round, which tests the other output on its own.
        printer.Fail = boards.Fail = false;
    }
}

TEST_F(SingleCourseTest, AnImpulseThatFailsIsLoggedAndTheNextOneIsTaken) {
    AddComp("1");
    Show();
    Arm("1");
    // A run in use has a status, so marking the whole pool leaves no free record and the start
    // fails when it asks for one.
    for (RunType& run : Race.Runs)
        run.Status = RunFinished; // the pool is full
    Impulse(1, At(10, 0, 0));
    // Queued together with the failing start, so that one tick has to get past the failure to
    // reach the finish.
    Impulse(2, At(10, 0, 40));
    Tick();
    EXPECT_FALSE(model->BusyWorking());
    EXPECT_THAT(OnCourse(), ElementsAre("", "", "", ""));
    // The failed start must not move the start list on: bib 1 stays armed and can be started
    // again.
    EXPECT_EQ(model->StartBibKeep(), "1");
    EXPECT_THAT(Logged(), ElementsAre("Impulse 1 at 10:00:00.000 not assigned: Run pool full: all 3000 runs are in use",
                                      "Finish at 10:00:40.000 not assigned, nobody on course"));
    EXPECT_THAT(PromptTexts(*prompter), IsEmpty());
    EXPECT_EQ(model->Timer().Notice(), "Run pool full: all 3000 runs are in use");
    // The notice stays until the operator dismisses it; showing the screen again starts without one.
    Tick();
    EXPECT_EQ(model->Timer().Notice(), "Run pool full: all 3000 runs are in use");
    model->Timer().DismissNotice();
    EXPECT_EQ(model->Timer().Notice(), "");
}

// ---- Closing ----

TEST_F(SingleCourseTest, ClosingIsRefusedWhileARacerIsOnCourse) {
    Show();
    // Showing the screen has armed FA, so a start without any registered competitor puts a
    // forerunner on course.
    Start(At(10, 0, 0)); // forerunner FA
    EXPECT_FALSE(model->FormClose());
    EXPECT_THAT(PromptTexts(*prompter), ElementsAre(StillOnCourseMessage));
    // Closing is what empties the temporary slots, so a refused close must leave this one as it
    // was, along with the timer and the showing flag.
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "FA");
    EXPECT_TRUE(model->PollTimerRunning());
    EXPECT_TRUE(TimingScreens.SingleCourseShowing);
}

TEST_F(SingleCourseTest, ClosingEmptiesEveryTemporarySlotWhateverTheGaps) {
    AddComp("1");
    Show();
    Start(At(10, 0, 0));
    Finish(At(10, 0, 40)); // FA, slot 1550, with a run
    // Slots 1540 and 1501 get bibs P11 and P2 with empty slots between them, so a clean-up that
    // stopped at the first empty slot below 1550 would miss them.
    for (int slot : {1540, 1501}) {
        Race.Comps[slot].Bib = "P" + std::to_string(slot % 30 + 1);
        // Gives the slot a run of its own, which has to go back to the pool together with the
        // slot.
        GetRun(Race, Race.Comps[slot], 1, 1)->FinishTOD = 1;
    }
    EXPECT_TRUE(model->FormClose());
    for (int slot = FirstTempSlot; slot <= MaxSlots; ++slot)
        EXPECT_EQ(Race.Comps[slot], CompType{}) << slot;
    // Bib 1 never ran, so after closing the whole pool must be blank. A run left behind would
    // belong to nobody.
    for (const RunType& run : Race.Runs)
        EXPECT_EQ(run, RunType{});
    EXPECT_FALSE(model->PollTimerRunning());
    EXPECT_FALSE(TimingScreens.SingleCourseShowing);
    EXPECT_EQ(device.Showing, TimingScreen::None);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "1");
}

// ---- The lists ----

TEST_F(SingleCourseTest, TheTwentiethFinisherPushesTheOldestOffTheListButNotOutOfTheRace) {
    Show();
    // The newest goes to row 1, so bib n ends on row 21 - n. Row 0 holds the titles and 19
    // finishers fit, which leaves no room for bib 1.
    for (int n = 1; n <= 20; ++n)
        model->AddToFinished(std::to_string(n), 1);
    ASSERT_EQ(model->FinishedGrid().RowCount(), MaxFinishedRows);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "20");
    EXPECT_EQ(model->FinishedGrid().Bib(19), "2");
    model->RemoveFromFinished("7");
    EXPECT_EQ(model->FinishedGrid().RowCount(), MaxFinishedRows - 1);
    // Bib 7 stood on row 14. Its removal closes the gap from below and leaves the rows above, such
    // as bib 8 on row 13, where they were.
    EXPECT_EQ(model->FinishedGrid().Bib(13), "8");
    EXPECT_EQ(model->FinishedGrid().Bib(0), "Bib");
}

TEST_F(SingleCourseTest, TheFinishedListCountsThePlacesOncePerChangeNotOncePerRow) {
    SetPars(40000, 0);
    Show();
    for (int i = 1; i <= 30; ++i) {
        // The remainder scatters the times between 40 and 49 s, 47919 for bib 1 and 46838 for bib
        // 2, so the places do not simply follow the order of entry.
        AddRun(AddComp(std::to_string(i), i % 2 ? 'M' : 'F'), 1, RunFinished, 40000 + (i * 7919) % 9000);
        model->AddToFinished(std::to_string(i), 1);
    }
    const CoursePlaces& places = model->Timer().Places();
    // Filling the list may already have counted the places, so the checks look at the increase and
    // not at the total.
    const int64_t before = places.Builds();
    model->RefreshFinishedOnNextTick();
    Tick();
    EXPECT_EQ(places.Builds(), before + 1);
    for (int row = 1; row < model->FinishedGrid().RowCount(); ++row) {
        int index = 0;
        ASSERT_TRUE(FindCompByBib(Race, model->FinishedGrid().Bib(row), index));
        // The place in the row is compared with one counted directly from the race, so the shared
        // count has to be right as well as rare.
        const std::string place = "(" + std::to_string(PlaceOnCourse(Race, Race.Comps[index], 1, 1, index)) + ")";
        EXPECT_NE(model->FinishedGrid().Cell(7, row).find(place), std::string::npos) << "row " << row;
    }
    // Unchanged, the list is refilled without counting again; the start and the finish each change the race.
    model->RefreshFinishedOnNextTick();
    Tick();
    EXPECT_EQ(places.Builds(), before + 1);
    Arm("1");
    Start(At(11, 0, 0));
    Finish(At(11, 0, 30));
    // One more count after the start and one after the finish, on top of the one for the first
    // refill.
    EXPECT_EQ(places.Builds(), before + 3);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "1");
    // The 30 s run beats every time entered above, as those begin at 40 s.
    EXPECT_EQ(model->FinishedGrid().Cell(7, 1), FullTime(30000, 8, 2) + " (1)");
}

TEST_F(SingleCourseTest, RemovingTheLastFinisherLeavesOneBlankRow) {
    Show();
    model->AddToFinished("5", 1);
    EXPECT_EQ(model->FinishedGrid().RowCount(), 2);
    model->RemoveFromFinished("5");
    // The grid does not shrink below the titles and one row, so the last finisher's row is blanked
    // and not deleted.
    EXPECT_EQ(model->FinishedGrid().RowCount(), 2);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "");
    model->RemoveFromFinished("Bib"); // the titles are not a finisher
    EXPECT_EQ(model->FinishedGrid().Bib(0), "Bib");
}

TEST_F(SingleCourseTest, DNFMovesTheRacerToTheDNFListAndTheNextStartTakesItBack) {
    NamedComp("1", "Tom", "Hale");
    NamedComp("2", "Ann", "Berg", 'F');
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    Start(At(10, 0, 20));
    model->DNF("1");
    EXPECT_THAT(OnCourse(), ElementsAre("2", "", "", ""));
    EXPECT_EQ(model->TrashGrid().Bib(1), "1");
    EXPECT_EQ(model->TrashGrid().Cell(1, 1), "Tom Hale");
    EXPECT_EQ(RunStatus(Race, Comp("1"), 1, 1), RunDNF);
    EXPECT_EQ(Logged().back(), "DNF bib 1");
    // With bib 1 off the course, bib 2 is next to finish and the board turns to counting for that
    // racer. Once bib 2 is out as well, the board is cleared.
    EXPECT_EQ(boards.Calls.back(), "Count 1 2 " + std::to_string(clock.TimeOfDay));
    model->DNF("2");
    EXPECT_EQ(model->TrashGrid().RowCount(), 3);
    EXPECT_EQ(model->TrashGrid().Bib(1), "2");
    EXPECT_EQ(boards.Calls.back(), "Clear 1");
    Arm("1");
    Start(At(10, 2, 0));
    // The titles and bib 2 remain. Starting again takes bib 1 off the DNF list but keeps the DNF
    // run, so the racer then has two runs.
    EXPECT_EQ(model->TrashGrid().RowCount(), 2);
    EXPECT_EQ(model->TrashGrid().Bib(1), "2");
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 2);
}

TEST_F(SingleCourseTest, BibOnCourseLooksAtTheFourRacerRowsOnly) {
    for (const char* bib : {"1", "2"})
        AddComp(bib);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    EXPECT_TRUE(model->BibOnCourse("1"));
    EXPECT_FALSE(model->BibOnCourse("2")); // armed, not started
    // The empty rows hold blank bibs, so a plain comparison would find a blank bib on course.
    EXPECT_FALSE(model->BibOnCourse(""));  // blank spacing rows
}

TEST_F(SingleCourseTest, TheOnCourseRowShowsTheRunningTime) {
    AddComp("1");
    Show();
    Arm("1");
    // Whole seconds are shown, cut and not rounded: 60.999 s reads 1:00. The last case runs from
    // 23:59:30 to 0:00:29, 59 s across midnight.
    struct Case {
        int32_t stime;
        int32_t now;
        int32_t status;
        const char* shown;
    } cases[] = {{At(10, 0, 0), At(10, 0, 59), RunOnCourse, "      59"},
                 {At(10, 0, 0), At(10, 1, 0, 999), RunOnCourse, "    1:00"},
                 {At(10, 0, 0), At(10, 0, 59), RunDSQ, "59 DSQ"},
                 {At(23, 59, 30), At(0, 0, 29), RunOnCourse, "      59"}};
    for (const Case& c : cases) {
        NewRace(Race);
        AddComp("1");
        model->OnCourseGrid().ClearAll();
        RunType* run = GetRun(Race, Race.Comps[1], 1, 1);
        run->STime = c.stime;
        run->Status = c.status;
        // The running time is the computer's clock less STime, so both are set directly and no
        // impulse is needed.
        clock.TimeOfDay = c.now;
        model->FillCompRow(TimingList::OnCourse, 7, "1");
        EXPECT_EQ(model->OnCourseGrid().Cell(7, 7), c.shown) << c.shown;
        EXPECT_TRUE(model->FalseStartEnabled());
    }
    // Half a second after the start the row is not rewritten, so the cell still holds the text of
    // the last case.
    clock.TimeOfDay = At(10, 0, 0, 500);
    GetRun(Race, Race.Comps[1], 1, 1)->STime = At(10, 0, 0);
    model->FillCompRow(TimingList::OnCourse, 7, "1");
    EXPECT_EQ(model->OnCourseGrid().Cell(7, 7), "      59"); // under a second: left as it was
}

TEST_F(SingleCourseTest, ARowShowsTheCompetitorsColumns) {
    int i = NamedComp("12", "Ann", "Berg", 'F', 41);
    Race.Comps[i].City = "Stowe";
    Race.Comps[i].State = "VT";
    Race.Comps[i].Discipline = 'T';
    SetPars(40000, 0);
    // 48 s against a par of 40 s is 20.00, or 2000. The second run has no time; it adds to the
    // number of runs but must not count as the best.
    AddRun(i, 1, RunFinished, 48000);
    AddRun(i, 2, RunFinished, 0);
    Show();
    model->FillCompRow(TimingList::Start, 1, "12");
    std::vector<std::string> row;
    for (int col = 0; col < SingleCourseColumns; ++col)
        row.push_back(model->StartGrid().Cell(col, 1));
    // The two blank cells are the time and result columns, which a racer waiting at the start does
    // not fill.
    EXPECT_THAT(row, ElementsAre("12", "Ann Berg", "Stowe VT", "  41", "  F", "   2",
                                 FormatHandicap(2000, Defaults.HandicapAccuracy) + " D", "", "", "  T"));
}

// ---- The start cell ----

TEST_F(SingleCourseTest, LeavingTheStartCellArmsAKnownBibOrPutsTheArmedOneBack) {
    AddComp("12");
    Show();
    // The cases build on one another: a refused or blank entry must bring back the bib armed by
    // the case before. FC is taken as a temporary bib without a question and does not raise the
    // count, while 14 is created by the Yes.
    struct Case {
        const char* typed;
        std::vector<MsgAnswer> answers;
        const char* armed;
        int comps;
    } cases[] = {{"12", {}, "12", 1},
                 {"13", {MsgAnswer::No}, "12", 1},
                 {"", {}, "12", 1},
                 {"FC", {}, "FC", 1},
                 {"14", {MsgAnswer::Yes}, "14", 2}};
    for (const Case& c : cases) {
        for (MsgAnswer a : c.answers)
            prompter->Answer(a);
        Arm(c.typed);
        EXPECT_EQ(model->StartBibKeep(), c.armed) << c.typed;
        EXPECT_EQ(model->StartGrid().Bib(1), c.armed) << c.typed;
        EXPECT_EQ(Race.NumComps, c.comps) << c.typed;
        EXPECT_FALSE(model->BusyWorking());
    }
}

TEST_F(SingleCourseTest, ARacerDatabaseIDAtTheStartAddsTheRacerAndArmsIt) {
    TempFolder folder;
    // The data path is shared by the whole program. It is put back before the first assertion,
    // because a failed ASSERT leaves the test at once and would skip the line.
    const std::string savedPath = DataPath;
    DataPath = folder.Path().string() + "/";
    ScopedProgress progress;
    OpenDatabase();
    DBCompType racer;
    racer.ID = "ABC123";
    racer.FirstName = "Cy";
    racer.LastName = "Ward";
    SaveDBComp(racer, true);
    // The racer is saved first, since the lookup takes place when the start cell is left.
    Show();
    Arm("ABC123");
    Arm("ABC999"); // not in the database: an ordinary bib, and the operator does not create it
    CloseDatabase();
    DataPath = savedPath;

    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "ABC123");
    EXPECT_EQ(CompDisplayName(Race.Comps[1]), "Cy Ward");
    // The refused ABC999 must not replace the racer armed before it.
    EXPECT_EQ(model->StartBibKeep(), "ABC123");
    EXPECT_EQ(model->StartGrid().Cell(1, 1), "Cy Ward");
    EXPECT_THAT(PromptTexts(*prompter),
                ElementsAre("Bib ABC123 Created\r\rData successfully extracted from the database",
                            "Bib not found, create ?\r\rABC999"));
    EXPECT_EQ(prompter->Beeps, 2);
}

TEST_F(SingleCourseTest, ThePacesetterBoxArmsAPacesetterAndEnterOnItStartsItAfresh) {
    Defaults.Pacesetter[2] = {"ABC1234", "Ann Berg", 325};
    Defaults.Pacesetter[5] = {"XYZ5678", "Bo Dahl", -120};
    Show();
    // The letter alone opens the box. It lists the named entries, here 2 and 5, so row 1 is P2 and
    // a handicap of -120 reads -1.20.
    model->StartGrid().SetBib(1, "P");
    model->StartGridKeyUp();
    ASSERT_TRUE(model->PacesettersBoxVisible());
    ASSERT_EQ(model->PacesetterBox().size(), 2u);
    EXPECT_EQ(model->PacesetterBox()[0].Bib, "P2");
    EXPECT_EQ(model->PacesetterBox()[1].Name, "Bo Dahl");
    EXPECT_EQ(model->PacesetterBox()[1].Handicap, "-1.20");
    model->PSGridSelectCell(1);
    EXPECT_EQ(model->StartBibKeep(), "P2");
    EXPECT_FALSE(model->PacesettersBoxVisible());
    Start(At(10, 0, 0));
    Finish(At(10, 0, 40));
    ASSERT_EQ(CountRuns(Race, Comp("P2"), 1), 1);

    model->StartGrid().SetBib(1, "P");
    model->StartGridKeyUp();
    model->StartGrid().SetBib(1, "P2");
    // Enter on a pacesetter who has already run deletes that run and takes the bib off the
    // finished list, so the next start is run 1 again. Picking from the box above merely armed P2.
    model->StartGridEnter();
    EXPECT_EQ(model->StartBibKeep(), "P2");
    EXPECT_EQ(CountRuns(Race, Comp("P2"), 1), 0);
    EXPECT_THAT(Finished(), ElementsAre(""));
}

TEST_F(SingleCourseTest, WithoutNamedPacesettersTheBoxStaysHidden) {
    Show();
    // The same entry as in the test above, but with no named pacesetter there is nothing to list.
    model->StartGrid().SetBib(1, "P");
    model->StartGridKeyUp();
    EXPECT_FALSE(model->PacesettersBoxVisible());
}

TEST_F(SingleCourseTest, TheTickHidesThePacesetterBoxWhenTheFocusLeaves) {
    Defaults.Pacesetter[2] = {"ABC1234", "Ann Berg", 325};
    Show();
    model->StartGrid().SetBib(1, "P");
    model->StartGridKeyUp();
    // A tick with the focus still in the start cell must not close the box while the operator is
    // choosing.
    Tick();
    EXPECT_TRUE(model->PacesettersBoxVisible());
    window.StartFocused = false;
    Tick();
    EXPECT_FALSE(model->PacesettersBoxVisible());
}

// ---- Clicks ----

TEST_F(SingleCourseTest, ClicksOpenTheRacerPopUpWithTheListCodeAndPlace) {
    AddComp("1");
    Show();
    Start(At(10, 0, 0)); // FA on course, FB armed
    // Row 0 holds the titles, and a click there opens nothing. Of the later clicks, those on a
    // list row count as long as the list is not being ignored and the poll timer is running.
    model->StartGridClick(0);
    model->StartGridClick(3);
    model->OnCourseGridClick(7);
    model->AddToFinished("1", 1);
    model->FinishedGridClick(0);
    model->FinishedGridClick(1);
    model->SetIgnoreFinishedGridClick(true);
    model->FinishedGridClick(1);
    model->SetIgnoreFinishedGridClick(false);
    // With polling stopped, the click that follows must not open the pop-up, which is why three
    // calls are recorded.
    model->StopPollTimer();
    model->StartGridClick(3);
    EXPECT_THAT(popUp.Calls, ElementsAre("1 50 FB", "2 100 FA", "3 250 1"));
    EXPECT_EQ(model->StartGrid().Col, 0);
    EXPECT_EQ(model->OnCourseGrid().Row, 0);
    EXPECT_GE(window.Focused, 8);
}

TEST_F(SingleCourseTest, TheTickShowsTheClockAndTheRemoteStationButton) {
    Show();
    // Twelve-hour time: the hour after midnight reads 12 am and noon 12 pm. Parts of a second are
    // cut, so 9:59:59.999 does not turn into 10:00:00.
    struct Case {
        int32_t tod;
        bool remote;
        const char* clockText;
    } cases[] = {{At(0, 5, 9), false, "12:05:09 am      "},
                 {At(9, 59, 59, 999), true, "9:59:59 am      "},
                 {At(12, 0, 0), false, "12:00:00 pm      "},
                 {At(23, 1, 2), true, "11:01:02 pm      "}};
    for (const Case& c : cases) {
        clock.TimeOfDay = c.tod;
        window.Remote = c.remote;
        Tick();
        EXPECT_EQ(model->StatusClock(), c.clockText);
        EXPECT_EQ(model->MessageToRemoteRegEnabled(), c.remote);
    }
}

TEST_F(SingleCourseTest, TheMinimumTimeLabel) {
    // Under a minute just the seconds follow the colon, and hours appear from 3600000 ms on. A
    // minimum of 0 means that there is none.
    struct Case {
        int32_t ms;
        const char* label;
    } cases[] = {{0, "Minimum Time: none"},          {30000, "Minimum Time:   :30"},
                 {90000, "Minimum Time:  1:30"},     {3599000, "Minimum Time: 59:59"},
                 {3600000, "Minimum Time: 1:00:00"}, {86399000, "Minimum Time: 23:59:59"}};
    for (const Case& c : cases) {
        model->SetMinimumTime(c.ms);
        Show();
        EXPECT_EQ(model->MinimumTimeLabel(), c.label);
    }
}

} // namespace
