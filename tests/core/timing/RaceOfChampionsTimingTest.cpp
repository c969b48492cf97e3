// The race-of-champions screen's model on a fresh race: run 1 on course 1 for everyone, the places within the
// groups, the leaders of the chosen group, re-starts, elapsed times and the pop-up's actions.
#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/ScriptedCompEditor.h"
#include "support/ScriptedPrompter.h"
#include "support/TimingLogLines.h"
#include "support/TimingScreenFakes.h"

#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/timing/RaceOfChampionsTiming.h"
#include "core/timing/SingleCourseTiming.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "core/timing/TimingScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Times of day are milliseconds since midnight: At(10, 0, 55) is 36,055,000. A full day is
// 86,400,000, well inside 32 bits.
constexpr int32_t At(int h, int m, int s) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

class ROCTimingTest : public RaceFixture {
protected:
    // The log and the set of open screens are global and outlive a test, so both are reset before
    // the model is built. The model works on this fixture's own device, printer and window through
    // the seams.
    void SetUp() override {
        RaceFixture::SetUp();
        TimingLog.ClearLog("");
        TimingScreens = {};
        Race.HeaderPage.ROC = true;
        device.TimingData.Delay[1][1] = 0;
        device.TimingData.Delay[1][2] = 0;
        TimingScreenSeams seams;
        seams.Device = &device;
        seams.Printer = &printer;
        seams.Window = &window;
        model = std::make_unique<RaceOfChampionsTiming>(Race, seams);
    }
    void TearDown() override { TimingScreens = {}; }

    // The log is measured after FormShow, so Logged returns what the test itself caused and not
    // the lines written on opening.
    void Show() {
        model->FormShow();
        shownAt_ = AllLogLines().size();
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> all = AllLogLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(shownAt_), all.end()};
    }
    // Leaving the start grid commits the typed bib. This path does not ask about a racer who
    // already has a run; pressing Enter in the cell does, as ArmingARacerAgain shows.
    void Arm(const std::string& bib) {
        model->StartGrid().SetBib(1, bib);
        model->StartGridExit();
    }
    // Input 1 is the start and input 2 the finish. Each helper queues one impulse and runs one
    // tick, so the outcome can be checked on return.
    void Start(int32_t tod) {
        device.QueueTimerInput(1, tod, "");
        model->ROCTimerTimer();
    }
    void Finish(int32_t tod) {
        device.QueueTimerInput(2, tod, "");
        model->ROCTimerTimer();
    }
    // The timer reports a net time on 1000 plus the bib, so bib 7 arrives on 1007. The time is in
    // milliseconds.
    void Elapsed(int bib, int32_t ms) {
        device.TimerImpulse(1000 + bib, 1000 + bib, ms, "");
        model->ROCTimerTimer();
    }
    // Armed, started at 10:00 and finished seconds later.
    void Race1(const std::string& bib, int seconds, int startMinute) {
        // Give each racer a different start minute and keep the seconds below 60, so that one
        // racer has finished before the next starts and the times of day keep rising.
        Arm(bib);
        Start(At(10, startMinute, 0));
        Finish(At(10, startMinute, seconds));
    }
    // A missing bib fails the test but does not stop it. Competitors count from 1, so the index 0
    // left by a failed search is replaced by 1 to keep the reference on a real entry.
    static CompType& Comp(const std::string& bib) {
        int index = 0;
        EXPECT_TRUE(FindCompByBib(Race, bib, index)) << bib;
        return Race.Comps[index == 0 ? 1 : index];
    }
    // A competitor of a group: 1 non-alpine women, 2 non-alpine men, 3 alpine women, 4 alpine men.
    static int InGroup(const std::string& bib, int group, int32_t handicap = 0) {
        // Odd groups are women and groups from 3 up are alpine: 3 gives F and A, 2 gives M and S.
        // The handicap is in thousandths of a percent, and the adjusted time is the time divided
        // by one plus the handicap: 10000 is 10 percent and turns 55.00 into 50.00, while -50000
        // turns 30.00 into 60.00.
        const int i = AddComp(bib, group % 2 ? 'F' : 'M', 30, group >= 3 ? 'A' : 'S');
        Race.Comps[i].LastName = "Racer" + bib;
        Race.Comps[i].ROCHC = handicap;
        return i;
    }
    // Reads one of the two leader lists from its first row. Rows without a leader come back as
    // empty strings, so a short group can be checked in full.
    std::vector<std::string> LeaderBibs(int firstRow) const {
        std::vector<std::string> bibs;
        for (int row = firstRow; row < firstRow + LeadersPerList; ++row)
            bibs.push_back(model->LeadersGrid().Bib(row));
        return bibs;
    }

    // Members are destroyed in reverse order, so the model, declared after the device, printer,
    // boards and window, goes before the things it uses.
    ScopedClock clock;
    ScopedPrompter prompter;
    TimingDevice device;
    RecordingPrinter printer;
    RecordingBoards boards;
    ScopedInstall<ScoreboardEngine> boardsInstall{boards};
    FakeTimingWindow window;
    std::unique_ptr<RaceOfChampionsTiming> model;

private:
    std::size_t shownAt_ = 0;
};

// ---- Places counted once for the race ----

TEST_F(ROCTimingTest, ThePlacesOfTheWholeRaceAreThoseOfEachCompetitorCountedAlone) {
    // Two groups with a tie, a DNF, a racer without a run and a handicap that adjusts to no time.
    struct Case {
        const char* Bib;
        int Group;
        int32_t Handicap;
        int32_t Time; // 0 no run, -1 DNF
    };
    // In group 2 bib 3 leads with 48.000, and bibs 1, 2 and 4 tie at 50.000. Bib 8's handicap of
    // -100 percent makes the divisor zero, so he has a run time but no adjusted time.
    const Case cases[] = {{"1", 2, 0, 50000}, {"2", 2, 10000, 50000},   {"3", 2, -5000, 48000},
                          {"4", 2, 0, 50000}, {"5", 2, 0, -1},          {"6", 2, 0, 0},
                          {"7", 1, 0, 61000}, {"8", 1, -100000, 40000}, {"9", 1, 2000, 55000},
                          {"10", 4, 0, 30000}};
    for (const Case& c : cases) {
        const int i = InGroup(c.Bib, c.Group, c.Handicap);
        // Bib 6 is left before a run is asked for, so he stays a racer without one, unlike bib 5,
        // whose run exists as a DNF.
        if (c.Time == 0) continue;
        RunType& run = *GetRun(Race, Race.Comps[i], 1, 1);
        // The start is put at 1 and the finish at 1 plus the time, so 50000 is stored as 50001 and
        // the difference is exact. A finish of 0 means that there is none.
        run.StartTOD = 1;
        run.FinishTOD = c.Time > 0 ? 1 + c.Time : 0;
        run.Status = c.Time > 0 ? RunFinished : RunDNF;
    }
    const ROCPlaceTable table = ROCPlacesOfRace(Race);
    // The table is indexed like the competitors, from 1, so it has one entry more than there are
    // racers.
    ASSERT_EQ(table.ByTime.size(), static_cast<std::size_t>(Race.NumComps) + 1);
    // The table counted in one go has to agree with the functions that place one competitor at a
    // time, for both kinds of time.
    for (int i = 1; i <= Race.NumComps; ++i) {
        const CompType& c = Race.Comps[i];
        EXPECT_EQ(table.ByTime[static_cast<std::size_t>(i)], ROCPlaceByTime(Race, c, i)) << c.Bib.str();
        EXPECT_EQ(table.ByAdjustedTime[static_cast<std::size_t>(i)], ROCPlaceByAdjustedTime(Race, c, i)) << c.Bib.str();
    }
    // The tie shares its place and the next is skipped.
    EXPECT_EQ(table.ByTime[1], 2);
    EXPECT_EQ(table.ByTime[4], 2);
    EXPECT_EQ(table.ByTime[2], 2);
    // Place 0 means unplaced: bib 5 did not finish, and bib 8 has no adjusted time.
    EXPECT_EQ(table.ByTime[5], 0);
    EXPECT_EQ(table.ByAdjustedTime[8], 0);
}

// ---- Starts, finishes, elapsed times ----

TEST_F(ROCTimingTest, ARunIsRunOneOnCourseOneCountedAsNotFinishedUntilItsFinishWithTheLinesOfTheTable) {
    InGroup("1", 2, 10000);
    InGroup("2", 2);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    // The start arms the next competitor by itself, so bib 2 is ready without being typed.
    EXPECT_EQ(model->StartBibKeep(), "2");
    // A racer on course already carries the DNF status here, and his finish replaces it. The
    // status alone therefore cannot tell a racer on course from one who dropped out; the lists do
    // that.
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDNF);
    EXPECT_EQ(model->OnCourseGrid().Bib(FirstCourseRow), "1");
    Finish(At(10, 0, 55));
    const RunType& run = *GetRun(Race, Comp("1"), 1, 1);
    EXPECT_EQ(run.Status, RunFinished);
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 1);
    EXPECT_THAT(Logged(), ElementsAre("St  10:00:00.000 bib 1", "Fin 10:00:55.000 bib 1    run 1",
                                      "Elapsed bib 1 run 1        55.00"));
    EXPECT_THAT(printer.Lines, ElementsAre("1    Racer1             ", "55.00   ", ""));
    // One board shows the run time, then the adjusted time with the place in the group.
    const std::string stime = std::to_string(clock.TimeOfDay);
    EXPECT_THAT(boards.Calls,
                ElementsAre("Count 1 1 " + stime, "Result 1 1 0 55000 0  ", "Result 1 1 1 50000 0  ", "Clear 1"));
    EXPECT_EQ(model->FinishedGrid().Cell(3, 1), "Non Alp M");
    EXPECT_EQ(model->FinishedGrid().Cell(5, 1), " 10.000");
    EXPECT_EQ(model->FinishedGrid().Cell(6, 1), "55.00 (1)");
    EXPECT_EQ(model->FinishedGrid().Cell(7, 1), "50.00 (1)");
}

TEST_F(ROCTimingTest, TwoBoardsShowTheRunTimeOnTheFirstAndTheAdjustedTimeOnTheSecond) {
    boards.Boards = 2;
    // A handicap of -50 percent doubles the time: 30.00 divided by 0.5 is 60.00, which goes to the
    // second board.
    InGroup("1", 3, -50000);
    Show();
    Race1("1", 30, 0);
    EXPECT_THAT(boards.Calls, testing::Contains("Result 1 1 0 30000 0  "));
    EXPECT_THAT(boards.Calls, testing::Contains("Result 2 1 1 60000 0  "));
}

TEST_F(ROCTimingTest, StartingARacerAgainIsNotAskedWhileTimingAndHeKeepsHisRun) {
    InGroup("1", 2);
    Show();
    Race1("1", 50, 0);
    prompter->Clear();

    // Whatever the operator would answer, the timer's start never waits on the question.
    for (MsgAnswer wouldSay : {MsgAnswer::No, MsgAnswer::Yes}) {
        prompter->Answer(wouldSay);
        Arm("1");
        Start(At(10, 5, 0));
        EXPECT_TRUE(prompter->Messages.empty());
        // The log wraps the long line; the notice holds it whole.
        const std::vector<std::string> log = Logged();
        ASSERT_GE(log.size(), 3u);
        // The last three log lines belong to this impulse: the question wrapped over two lines and
        // then the refusal. The question therefore begins three from the end.
        EXPECT_EQ(log[log.size() - 3].rfind("Not asked while timing: Bib 1 This racer already has a run.", 0), 0u)
            << log[log.size() - 3];
        // A refused start is logged with one space after "St", an accepted one with two.
        EXPECT_EQ(log.back(), "St 10:05:00.000 not assigned, bib 1 keeps its run");
        EXPECT_EQ(model->Timer().Notice(), "Not asked while timing: Bib 1 This racer already has a run. Starting again "
                                           "replaces it. Start again ?");
        EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 1);
        EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->FinishTOD, At(10, 0, 50));
        EXPECT_TRUE(model->OnCourseGrid().Bib(FirstCourseRow).empty());
        prompter->Clear();
    }
}

// The operator arming a racer who already raced is asked at once, where the answer cannot hold up a tick.
struct ArmAgainCase {
    MsgAnswer Answer;
    const char* ArmedAfter;   // the start cell's armed bib after the answer
    int32_t Bib1Start;        // bib 1's run after the next start impulse
    const char* StartLogLine; // the start impulse's log line
};

class ArmingARacerAgain : public ROCTimingTest, public ::testing::WithParamInterface<ArmAgainCase> {};

// Enter in the start cell asks when the bib already has a run, before any impulse arrives. Yes
// arms him, and the next start replaces his run. No puts back the bib armed before, so bib 2 takes
// the impulse and bib 1 keeps his start of 10:00:00.
TEST_P(ArmingARacerAgain, AsksWhenTheOperatorArmsHimAndTheStartFollowsTheAnswer) {
    const ArmAgainCase& c = GetParam();
    InGroup("1", 2);
    InGroup("2", 2);
    Show();
    Race1("1", 50, 0);
    // Bib 2 is armed first so that No has a known bib to go back to.
    Arm("2");
    prompter->Clear();
    prompter->Answer(c.Answer);
    model->StartGrid().SetBib(1, "1");
    char enter = 13;
    EXPECT_EQ(model->StartGridKeyPress(enter, 1), StartKeyOutcome::Entered);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{RunAgainQuestion("1")});
    EXPECT_EQ(model->StartBibKeep(), c.ArmedAfter);
    prompter->Clear();
    Start(At(10, 5, 0));
    EXPECT_TRUE(prompter->Messages.empty());
    // After Yes the old run is replaced and not added to, so the count stays at one for both
    // answers.
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 1);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->StartTOD, c.Bib1Start);
    EXPECT_EQ(Logged().back(), c.StartLogLine);
    // A Yes counts for one start only.
    if (c.Answer == MsgAnswer::Yes) {
        // He has to finish first: while he is on course the next start would be refused for that
        // reason and would not show that the Yes was used up. The 10:07:00 start then leaves the
        // 10:05:00 run in place.
        Finish(At(10, 5, 40));
        Arm("1");
        Start(At(10, 7, 0));
        EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->StartTOD, At(10, 5, 0));
        EXPECT_EQ(Logged().back(), "St 10:07:00.000 not assigned, bib 1 keeps its run");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ArmingARacerAgain,
                         ::testing::Values(ArmAgainCase{MsgAnswer::Yes, "1", At(10, 5, 0), "St  10:05:00.000 bib 1"},
                                           ArmAgainCase{MsgAnswer::No, "2", At(10, 0, 0), "St  10:05:00.000 bib 2"}));

TEST_F(ROCTimingTest, ARacerOnCourseIsNotStartedASecondTime) {
    InGroup("1", 2);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    // Bib 1 has a run already, but it is still on course, so this is refused with its own log line
    // and without the question about replacing a run.
    Arm("1");
    Start(At(10, 0, 10));
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->StartTOD, At(10, 0, 0));
    EXPECT_EQ(Logged().back(), "St 10:00:10.000 not assigned, bib 1 already on course");
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(ROCTimingTest, ElapsedTimesGoToTheFinishedListAndMinusOneToTheDNFList) {
    InGroup("7", 4);
    InGroup("8", 4);
    // The chosen timer is one that sends net times, and showing the screen with it opens the net
    // times panel.
    device.TimingData.Index = TimerAlgeTdC4000;
    Show();
    prompter->Clear();
    EXPECT_TRUE(model->NetTimesPanelVisible());
    Elapsed(7, 42500);
    // The value -1 stands for a DNF and not for a time. It puts bib 8 on the DNF list with a run
    // of that status, though he never had a start.
    model->ProcessElapsed(8, -1); // the timer's DNF
    EXPECT_EQ(model->FinishedGrid().Bib(1), "7");
    EXPECT_EQ(model->TrashGrid().Bib(1), "8");
    EXPECT_EQ(GetRun(Race, Comp("8"), 1, 1)->Status, RunDNF);
    EXPECT_THAT(Logged(), ElementsAre("Elapsed   42.500 bib 7    run 1", "DNF bib 8    run 1"));
}

// ---- Leaders ----

TEST_F(ROCTimingTest, TheLeadersAreTheChosenGroupsFinishersNeverARacerOnCourse) {
    // Group 2: five finishers whose handicaps reorder them; group 1 one finisher; bib 20 of group 2 on course.
    struct Finisher {
        const char* Bib;
        int Group;
        int32_t Handicap;
        int Seconds;
    };
    const Finisher finishers[] = {{"11", 2, 0, 50},      {"12", 2, 20000, 54}, {"13", 2, 0, 47},
                                  {"14", 2, -10000, 46}, {"15", 2, 0, 58},     {"16", 1, 0, 40}};
    for (const Finisher& f : finishers)
        InGroup(f.Bib, f.Group, f.Handicap);
    InGroup("20", 2);
    Show();
    // The starts are a minute apart and the longest run is 58 seconds, so no two racers are on
    // course together and each finish falls to the racer meant.
    int minute = 0;
    for (const Finisher& f : finishers)
        Race1(f.Bib, f.Seconds, minute++);
    Arm("20");
    Start(At(11, 0, 0));

    // Bib 12's 54 seconds with 20 percent become 45.00 and lead the adjusted list, while bib 14's
    // 46 with -10 percent become 51.11 and fall to fourth. Bib 15 is fifth in both lists and drops
    // out. Bib 20, on course, appears in neither.
    model->SetChosenGroup(2);
    // Adjusted: 12 45.00, 13 47.00, 11 50.00, 14 51.11, 15 58.00; raw: 14, 13, 11, 12.
    EXPECT_THAT(LeaderBibs(LeadersByAdjustedRow), ElementsAre("12", "13", "11", "14"));
    EXPECT_THAT(LeaderBibs(LeadersByTimeRow), ElementsAre("14", "13", "11", "12"));
    EXPECT_EQ(model->LeadersGrid().Cell(1, 0), "Leaders");
    EXPECT_EQ(model->LeadersGrid().Cell(1, RawTimesTitleRow), "Raw Times");
    EXPECT_EQ(model->LeadersGrid().Cell(7, 1), "45.00 (1)");

    // Fewer than four finishers: the rows left over are empty.
    model->SetChosenGroup(1);
    EXPECT_THAT(LeaderBibs(LeadersByAdjustedRow), ElementsAre("16", "", "", ""));
    EXPECT_THAT(LeaderBibs(LeadersByTimeRow), ElementsAre("16", "", "", ""));
    EXPECT_TRUE(model->LeadersGrid().Cell(1, 2).empty());
}

// ---- The pop-up ----

TEST_F(ROCTimingTest, AClickInTheLeadersListActsOnItsOwnRowAndADSQIsLoggedBothWays) {
    InGroup("1", 2);
    InGroup("2", 2);
    Show();
    Race1("1", 40, 0);
    Race1("2", 50, 1);
    model->SetChosenGroup(2);
    // The finished list's newest is bib 2; the leaders' first row is bib 1.
    ASSERT_EQ(model->FinishedGrid().Bib(1), "2");
    // The click yields a target that carries the bib, and the actions work on that bib. Row 1 of
    // the finished list is bib 2, so acting by row number in the wrong list would disqualify the
    // wrong racer.
    std::optional<PopUpTarget> target = model->LeadersGridClick(LeadersByAdjustedRow);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Bib, "1");
    EXPECT_TRUE(model->PreparePopUp(*target).DSQ);
    model->CarryOutPopUpAction(*target, PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDSQ);
    EXPECT_EQ(model->PreparePopUp(*target).DSQCaption, "Undo DS&Q");
    // The same action code undoes the disqualification because the run is already DSQ; the caption
    // checked before it announces that. The run's earlier status comes back.
    model->CarryOutPopUpAction(*target, PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunFinished);
    EXPECT_THAT(Logged(), testing::IsSupersetOf({"DSQ to bib 1", "Undo DSQ to bib 1"}));
    // The title between the two lists belongs to no racer, so a click there gives no target.
    EXPECT_FALSE(model->LeadersGridClick(RawTimesTitleRow));
}

TEST_F(ROCTimingTest, ASwapWithTheStartFromTheLeadersListPutsTheStarterOnTheFinishersOwnRow) {
    for (const char* bib : {"1", "2", "3"})
        InGroup(bib, 2);
    Show();
    Race1("1", 40, 0);
    Race1("2", 50, 1);
    model->SetChosenGroup(2);
    ASSERT_EQ(model->FinishedGrid().Bib(1), "2");
    ASSERT_EQ(model->FinishedGrid().Bib(2), "1");
    std::optional<PopUpTarget> target = model->LeadersGridClick(LeadersByTimeRow);
    ASSERT_TRUE(target);
    ASSERT_EQ(target->Bib, "1");
    Arm("3");
    model->CarryOutPopUpAction(*target, PopUpSwapWithStart);
    // Bib 3 takes over the finished run with its 40.000. It must land on bib 1's row 2 of the
    // finished list, not on row 1, which is where the clicked leader stood. Bib 1 goes to the
    // start.
    EXPECT_EQ(RunTime(Race, Comp("3"), 1, 1), 40000);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "2");
    EXPECT_EQ(model->FinishedGrid().Bib(2), "3");
    EXPECT_EQ(model->StartBibKeep(), "1");
}

TEST_F(ROCTimingTest, AnEditFromThePopUpMarksTheRaceToBeSentAgain) {
    InGroup("1", 2);
    Show();
    Race1("1", 40, 0);
    Race.HeaderPage.Status = 2; // sent
    ScriptedCompEditor editor;
    ScopedInstall<CompEditorSeam> install(editor);
    // The scripted editor accepts without changing anything, so pressing OK is by itself enough to
    // take the race's status from sent back to 0.
    editor.Answers.push_back([](CompType&) { return CompEditorSeam::EditOK; });
    model->CarryOutPopUpAction(*model->FinishedGridClick(1), PopUpEdit);
    EXPECT_EQ(editor.Opened.size(), 1u);
    EXPECT_EQ(Race.HeaderPage.Status, 0);
}

TEST_F(ROCTimingTest, ADNFFromThePopUpIsLoggedAndPrinted) {
    InGroup("1", 2);
    Show();
    Arm("1");
    Start(At(10, 0, 0));
    // What the start printed is dropped, so the lines compared below are those of the DNF.
    printer.Lines.clear();
    model->CarryOutPopUpAction(*model->OnCourseGridClick(FirstCourseRow), PopUpDNF);
    // The DNF list is the real evidence here, because a run on course already has the DNF status
    // before the action.
    EXPECT_EQ(model->TrashGrid().Bib(1), "1");
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDNF);
    EXPECT_EQ(Logged().back(), "DNF bib 1");
    EXPECT_THAT(printer.Lines, ElementsAre("1    Racer1             ", "    1st Run   DNF", ""));
}

TEST_F(ROCTimingTest, PassingOnCourseSwapsTheRowsWithTheirLogLines) {
    for (const char* bib : {"1", "2", "3"})
        InGroup(bib, 2);
    Show();
    for (int i = 1; i <= 3; ++i) {
        Arm(std::to_string(i));
        Start(At(10, 0, i * 10));
    }
    // Rows 7, 5 and 3 hold bibs 1, 2 and 3 in starting order. Row 5 has a racer ahead and one
    // behind, so both passing entries are offered.
    const PopUpTarget second = *model->OnCourseGridClick(5);
    const PopUpEntries e = model->PreparePopUp(second);
    EXPECT_TRUE(e.PassedBib && e.PassedBy);
    EXPECT_EQ(e.PassedBibCaption, "&Passed bib 1");
    EXPECT_EQ(e.PassedByCaption, "&Was passed by bib 3");
    model->CarryOutPopUpAction(second, PopUpPassedBib);
    // Row 5 is clicked again because the first swap put bib 1 there. Rows 7, 5, 3 go from 1, 2, 3
    // to 2, 1, 3 and then to 2, 3, 1.
    model->CarryOutPopUpAction(*model->OnCourseGridClick(5), PopUpWasPassedBy);
    EXPECT_EQ(model->OnCourseGrid().Bib(7), "2");
    EXPECT_EQ(model->OnCourseGrid().Bib(5), "3");
    EXPECT_EQ(model->OnCourseGrid().Bib(3), "1");
    EXPECT_THAT(Logged(), testing::IsSupersetOf({"Bib 2 passed bib 1", "Bib 1 was passed by bib 3"}));
}

TEST_F(ROCTimingTest, ARunThatChangesHandsKeepsTheResultLineItWasImportedFrom) {
    for (const char* bib : {"1", "2"})
        InGroup(bib, 2);
    Show();
    Race1("1", 40, 0);
    // The value uses bits above the lower 32, the highest one included, so a copy through a
    // narrower type would show up.
    GetRun(Race, Comp("1"), 1, 1)->ImportedLine = 0x8000000100000007ULL;
    RunType expected = *GetRun(Race, Comp("1"), 1, 1);
    Arm("2");
    model->CarryOutPopUpAction(*model->FinishedGridClick(1), PopUpSwapWithStart);
    ASSERT_EQ(CountRuns(Race, Comp("2"), 1), 1);
    RunType taken = *GetRun(Race, Comp("2"), 1, 1);
    // Next is set to 0 on both sides to keep it out of the comparison. What remains must equal the
    // run as it was before the swap, the imported line included.
    taken.Next = expected.Next = 0;
    EXPECT_EQ(taken, expected);
}

TEST_F(ROCTimingTest, SwapsHandRunOneOverAndAskBeforeTheyReplaceARunAlreadyRaced) {
    for (const char* bib : {"1", "2", "3"})
        InGroup(bib, 2);
    Show();
    Race1("1", 40, 0);
    // Bib 2 at the start has no run: the finished run of bib 1 becomes his.
    Arm("2");
    // Bib 2 has no run that could be lost, so this swap goes through without a question. Bib 1 is
    // left without a run and stands at the start.
    model->CarryOutPopUpAction(*model->FinishedGridClick(1), PopUpSwapWithStart);
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 0);
    EXPECT_EQ(RunTime(Race, Comp("2"), 1, 1), 40000);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "2");
    EXPECT_EQ(model->StartBibKeep(), "1");
    EXPECT_EQ(Logged().back(), "Starter, bib 2 swapped with bib 1");

    // Bib 2 has raced now: handing him bib 3's run asks, and No keeps both runs.
    Arm("3");
    Start(At(10, 0, 10));
    Arm("2");
    prompter->Clear();
    // The No must wait before the action, which asks at once. It leaves bib 2's 40.000, bib 3's
    // start and the course list as they were.
    prompter->Answer(MsgAnswer::No);
    model->CarryOutPopUpAction(*model->OnCourseGridClick(FirstCourseRow), PopUpSwapWithStart);
    EXPECT_EQ(prompter->Messages.at(0).Text, RunAgainQuestion("2"));
    EXPECT_EQ(RunTime(Race, Comp("2"), 1, 1), 40000);
    EXPECT_EQ(GetRun(Race, Comp("3"), 1, 1)->StartTOD, At(10, 0, 10));
    EXPECT_EQ(model->OnCourseGrid().Bib(FirstCourseRow), "3");

    // The racer on course crossed the line before the finisher: he takes the finish.
    model->CarryOutPopUpAction(*model->OnCourseGridClick(FirstCourseRow), PopUpSwapWithFinisher);
    EXPECT_EQ(model->FinishedGrid().Bib(1), "3");
    EXPECT_EQ(model->OnCourseGrid().Bib(FirstCourseRow), "2");
    EXPECT_EQ(RunTime(Race, Comp("3"), 1, 1), 30000);
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->FinishTOD, 0);
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->Status, RunDNF);
    EXPECT_EQ(Logged().back(), "Finisher, bib 2 swapped with bib 3");
}

// ---- False start, false finish, undo DNF ----

TEST_F(ROCTimingTest, AFalseStartRearmsTheRacerAndAFalseFinishPutsHimBackOnCourse) {
    InGroup("1", 2);
    InGroup("2", 2);
    Show();
    Race1("1", 40, 0);
    Arm("2");
    Start(At(10, 1, 0));
    // The false start removes bib 2's run and arms him again, which also leaves the course empty
    // for bib 1 to return to.
    EXPECT_TRUE(model->FalseStartButtonClick());
    EXPECT_EQ(model->StartBibKeep(), "2");
    EXPECT_EQ(CountRuns(Race, Comp("2"), 1), 0);
    // Bib 1 loses his finish but not his start of 10:00:00, so the next finish at 10:00:45 gives
    // 45.000 in the same run.
    EXPECT_TRUE(model->FalseFinishButtonClick());
    EXPECT_EQ(model->OnCourseGrid().Bib(FirstCourseRow), "1");
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->FinishTOD, 0);
    Finish(At(10, 0, 45));
    EXPECT_EQ(RunTime(Race, Comp("1"), 1, 1), 45000);
    EXPECT_THAT(Logged(), testing::IsSupersetOf({"False start,  bib 2", "False finish, bib 1"}));
}

TEST_F(ROCTimingTest, UndoDNFPutsTheRacerBackInTheOrderOfTheStarts) {
    for (const char* bib : {"1", "2", "3"})
        InGroup(bib, 2);
    Show();
    for (int i = 1; i <= 3; ++i) {
        Arm(std::to_string(i));
        Start(At(10, 0, i * 10));
    }
    // Row 5 holds bib 2, the middle of three starters. Dropping him makes the undo choose a place:
    // his start of 10:00:20 lies between 10:00:10 and 10:00:30, so he returns to row 5 and not to
    // the end of the line.
    model->CarryOutPopUpAction(*model->OnCourseGridClick(5), PopUpDNF);
    ASSERT_EQ(model->TrashGrid().Bib(1), "2");
    // The click on the DNF list asks before it puts a racer back, so the Yes is queued first.
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_TRUE(model->TrashGridClick(1));
    EXPECT_EQ(model->OnCourseGrid().Bib(7), "1");
    EXPECT_EQ(model->OnCourseGrid().Bib(5), "2");
    EXPECT_EQ(model->OnCourseGrid().Bib(3), "3");
    EXPECT_EQ(Logged().back(), "Undo DNF bib 2");
}

// ---- Look-up and the other screens ----

TEST_F(ROCTimingTest, TheLookUpTakesABibFirstThenTheBeginningOfANameInAnyCase) {
    // "rac" fits both racers: it is the bib of the second and the beginning of Rachel, who comes
    // first in the race. The bib wins in spite of the order. A name is matched as first name,
    // space, last name, so "zOE r" finds Zoe RacerRAC.
    const int a = InGroup("1", 2);
    const int b = InGroup("RAC", 2);
    Race.Comps[a].FirstName = "Rachel";
    Race.Comps[b].FirstName = "Zoe";
    EXPECT_EQ(model->LookupCompetitor("rac"), b); // a bib before any name
    EXPECT_EQ(model->LookupCompetitor("rach"), a);
    EXPECT_EQ(model->LookupCompetitor("zOE r"), b);
    // Competitors count from 1, which leaves 0 free to mean that nobody was found.
    EXPECT_EQ(model->LookupCompetitor("nobody"), 0);
}

TEST_F(ROCTimingTest, TheScreenCountsAsTimingAndTakesNoImpulsesWhileAnotherScreenShows) {
    // The single-course screen shows and has an impulse waiting.
    TimingScreens.SingleCourseShowing = true;
    device.Showing = TimingScreen::SingleCourseScreen;
    device.QueueTimerInput(1, At(9, 0, 0), "");
    ASSERT_TRUE(device.TimeQueueNotEmpty());
    // The refusal must leave the other screen's state alone: its waiting impulse stays queued and
    // the device still belongs to it.
    EXPECT_FALSE(model->PrepareFromMenu());
    EXPECT_EQ(prompter->Messages.back().Text, TimingInUseMessage);
    EXPECT_TRUE(device.TimeQueueNotEmpty());
    EXPECT_EQ(device.Showing, TimingScreen::SingleCourseScreen);
    TimingScreens = {};
    device.Showing = TimingScreen::None;

    Show();
    EXPECT_TRUE(TimingScreens.ROCShowing);
    EXPECT_TRUE(CheckIfTiming());
    // The exclusion works the other way too: while this screen is open the single-course screen
    // refuses to open.
    SingleCourseTiming single(Race);
    EXPECT_FALSE(single.PrepareFromMenu());
    EXPECT_TRUE(model->FormClose());
    EXPECT_FALSE(AnyTimingScreenShowing());
}

} // namespace
