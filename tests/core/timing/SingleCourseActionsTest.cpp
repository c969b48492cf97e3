/*
 * Replays a race morning on the timing model and then applies the operator's corrections: false
 * start, false finish, DNF, DSQ, swap, passed bib and chip entry. Morning registers racers, shows
 * the screen and feeds timer impulses. Each test then calls an action on the model and checks the
 * lists, the run records, the armed bib and the log. Pop-up actions go through a target that
 * carries its list, row, bib and run number, so the target must match the row's state. Two plain
 * tests at the end cover the reading of minimum times and the framing of remote messages.
 */
#include "core/race/CompEditorSeam.h"
#include "core/timing/SingleCourseFixture.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/timing/SingleCourseActions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Rows follow the fixture's order: with three starters, bibs 1, 2 and 3 stand on on-course rows 7,
// 5 and 3. Each start also arms the following competitor, so Morning(4, {"1", "2", "3"}) leaves
// bib 4 at the start.
class SingleCourseActionsTest : public SingleCourseFixture {
protected:
    // Bibs 1..n registered and shown; each listed bib started 30 s apart from 10:00 in that order.
    void Morning(int n, std::initializer_list<const char*> started) {
        // Registration comes before any bib is armed, because leaving the start cell with an
        // unknown bib asks the operator whether to create it.
        for (int i = 1; i <= n; ++i)
            NamedComp(std::to_string(i), "First" + std::to_string(i), "Last");
        Show();
        int32_t at = At(10, 0, 0);
        for (const char* bib : started) {
            // Arming must come before the impulse, which carries no bib and so starts whoever is
            // armed. The second starter gets 36000000 + 30000, that is 10:00:30.
            Arm(bib);
            Start(at);
            at += 30000;
        }
    }
    // The run number is looked up when the target is built and then stays fixed, so a target kept
    // across several actions goes on naming the same run.
    PopUpTarget Target(int list, int row, const std::string& bib) const {
        return {list, row, bib, RunOfRow(*model, list, bib)};
    }
};

TEST_F(SingleCourseActionsTest, RefreshingARowOfAnUnknownBibNeverAsksToCreateIt) {
    Morning(1, {});
    model->FillCompRow(TimingList::Finished, 1, "77");
    model->FillCompRow(TimingList::OnCourse, 7, "F9");
    int index = 0;
    // The lookups show that no competitor was created silently, the empty message list that nobody
    // was asked.
    EXPECT_FALSE(FindCompByBib(Race, "77", index));
    EXPECT_FALSE(FindCompByBib(Race, "F9", index));
    EXPECT_THAT(prompter->Messages, IsEmpty());
}

TEST_F(SingleCourseActionsTest, FalseStartDeletesTheLatestStartersRunAndArmsHimAgain) {
    Morning(4, {"1", "2", "3"});
    ASSERT_THAT(OnCourse(), ElementsAre("1", "2", "3", ""));
    EXPECT_TRUE(FalseStartButtonClick(*model));
    EXPECT_THAT(OnCourse(), ElementsAre("1", "2", "", ""));
    EXPECT_EQ(CountRuns(Race, Comp("3"), 1), 0);
    // Bib 4 was armed after the third start; the false start puts bib 3 back in its place.
    EXPECT_EQ(model->StartBibKeep(), "3");
    // The text is compared exactly: two spaces follow the comma here, one in the false finish
    // line.
    EXPECT_EQ(Logged().back(), "False start,  bib 3");
    EXPECT_FALSE(model->BusyWorking());
}

TEST_F(SingleCourseActionsTest, FalseFinishPutsTheFinisherNextAndKeepsADisqualification) {
    Morning(4, {"1", "2", "3"});
    Finish(At(10, 1, 0));
    // Set on the stored run after the finish, so the false finish meets a status other than
    // RunFinished and must not turn it into RunOnCourse.
    GetRun(Race, Comp("1"), 1, 1)->Status = RunDSQ;
    EXPECT_TRUE(FalseFinishButtonClick(*model));
    // After the finish bibs 2 and 3 had moved up to rows 7 and 5. The finisher returns to row 7
    // and pushes them down again.
    EXPECT_THAT(OnCourse(), ElementsAre("1", "2", "3", ""));
    EXPECT_THAT(Finished(), ElementsAre(""));
    const RunType& run = *GetRun(Race, Comp("1"), 1, 1);
    EXPECT_EQ(run.FinishTOD, 0);
    EXPECT_EQ(run.Status, RunDSQ);
    EXPECT_EQ(Logged().back(), "False finish, bib 1");
}

TEST_F(SingleCourseActionsTest, FalseFinishOfAPacesetterTakesBackTheParTimeHisFinishSet) {
    // Entry 1 of the list belongs to bib P1, and it has to be filled before P1 finishes for the
    // finish to set the course times.
    Defaults.Pacesetter[1] = {"PAC0001", "Lee Stark", 500};
    Morning(2, {"P1"});
    Finish(At(10, 0, 40));
    // Both times must be set first, or the checks for zero after the click would prove nothing.
    ASSERT_EQ(Race.Header.PacesetterTime[1], 40000);
    ASSERT_NE(Race.Header.ParTime[1], 0);
    EXPECT_TRUE(FalseFinishButtonClick(*model));
    EXPECT_EQ(Race.Header.PacesetterTime[1], 0);
    EXPECT_EQ(Race.Header.ParTime[1], 0);
    EXPECT_EQ(model->OnCourseGrid().Bib(7), "P1");
}

// Bib 2's DNF moves bib 3 up to row 5. The undo must put bib 2 between 1 and 3 again, not behind
// the latest starter.
TEST_F(SingleCourseActionsTest, UndoDNFPutsTheRacerBackInTheOrderOfTheStarts) {
    Morning(4, {"1", "2", "3"});
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 5, "2"), PopUpDNF);
    ASSERT_THAT(OnCourse(), ElementsAre("1", "3", "", ""));
    ASSERT_EQ(GetRun(Race, Comp("2"), 1, 1)->Status, RunDNF);
    // The answer is queued before the click, since the question is asked and answered inside the
    // call.
    prompter->Answer(MsgAnswer::Yes);
    EXPECT_TRUE(TrashGridClick(*model, 1));
    EXPECT_THAT(OnCourse(), ElementsAre("1", "2", "3", ""));
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->Status, RunOnCourse);
    EXPECT_EQ(model->TrashGrid().Bib(1), "");
    EXPECT_EQ(Logged().back(), "Undo DNF bib 2");
}

TEST_F(SingleCourseActionsTest, EveryWayOutOfUndoDNFAndEveryShortcutReleasesTheBusyGuard) {
    Morning(6, {"1", "2"});
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 5, "2"), PopUpDNF);
    prompter->Answer(MsgAnswer::No);
    EXPECT_FALSE(TrashGridClick(*model, 1)); // declined
    EXPECT_FALSE(TrashGridClick(*model, 5)); // no such row
    EXPECT_FALSE(model->BusyWorking());
    for (char key : std::string("$%~x1\r\x7f")) {
        // The handler gets a copy, so the failure message can still name the key that was pressed.
        // The x and the 1 in the string are two ordinary keys.
        char k = key;
        StartGridKeyPress(*model, k, 0);
        EXPECT_FALSE(model->BusyWorking()) << int(key);
    }
    // While an action holds the lists, the keyboard start is refused and nothing moves.
    {
        SingleCourseTiming::Busy busy(*model);
        // Taken inside the block because the keys pressed above may have changed the rows.
        const std::vector<std::string> before = OnCourse();
        char dollar = '$';
        EXPECT_EQ(StartGridKeyPress(*model, dollar, 0), StartKeyOutcome::Dropped);
        // With a Yes waiting, a click that got past the guard would carry the undo out and change
        // the rows.
        prompter->Answer(MsgAnswer::Yes);
        EXPECT_FALSE(TrashGridClick(*model, 1));
        EXPECT_EQ(OnCourse(), before);
    }
    EXPECT_FALSE(model->BusyWorking());
}

// The same menu entry sets and lifts a disqualification. Lifting it gives back the status that
// fits the run: finished for bib 1, on course for bib 2, which moved to row 7 when bib 1 left.
TEST_F(SingleCourseActionsTest, DSQAndItsUndoAreLoggedEachAsWhatTheyAre) {
    Morning(3, {"1", "2"});
    Finish(At(10, 1, 0));
    CarryOutPopUpAction(*model, Target(PopUpFinishedList, 1, "1"), PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDSQ);
    EXPECT_EQ(PreparePopUp(*model, Target(PopUpFinishedList, 1, "1")).DSQCaption, "Undo DS&Q");
    CarryOutPopUpAction(*model, Target(PopUpFinishedList, 1, "1"), PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunFinished);
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 7, "2"), PopUpDSQ);
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 7, "2"), PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->Status, RunOnCourse);
    const std::vector<std::string> log = Logged();
    // Just the last four lines are compared, since the starts and the finish were logged before
    // them.
    EXPECT_THAT(std::vector<std::string>(log.end() - 4, log.end()),
                ElementsAre("DSQ to bib 1", "Undo DSQ to bib 1", "DSQ to bib 2", "Undo DSQ to bib 2"));
}

TEST_F(SingleCourseActionsTest, ThePopUpActsOnTheRunOfItsRowNotOnANewerRunOfTheRacer) {
    Morning(3, {"1"});
    Finish(At(10, 1, 0));
    Arm("1");
    Start(At(10, 2, 0)); // bib 1 out again on run 2, still listed as finished with run 1
    ASSERT_EQ(CountRuns(Race, Comp("1"), 1), 2);
    // Built after the second start, so the lookup has to give run 1 for the finished row although
    // run 2 is the racer's latest.
    const PopUpTarget finishedRow = Target(PopUpFinishedList, 1, "1");
    EXPECT_EQ(finishedRow.RunNo, 1);
    CarryOutPopUpAction(*model, finishedRow, PopUpDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDSQ);
    EXPECT_EQ(GetRun(Race, Comp("1"), 2, 1)->Status, RunOnCourse);
    CarryOutPopUpAction(*model, finishedRow, PopUpDNF);
    EXPECT_EQ(GetRun(Race, Comp("1"), 1, 1)->Status, RunDNF);
    EXPECT_EQ(GetRun(Race, Comp("1"), 2, 1)->Status, RunOnCourse);
    // The DNF of a finished run must not take the racer's current run off the course.
    EXPECT_EQ(model->OnCourseGrid().Bib(7), "1");
}

TEST_F(SingleCourseActionsTest, SwapWithStartHandsTheRunToTheArmedRacer) {
    Morning(12, {"1", "2"});
    Arm("12");
    // Copied out before the swap, after which bib 2 has no run left to read it from.
    const int32_t stime = GetRun(Race, Comp("2"), 1, 1)->STime;
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 5, "2"), PopUpSwapWithStart);
    EXPECT_THAT(OnCourse(), ElementsAre("1", "12", "", ""));
    EXPECT_EQ(model->StartBibKeep(), "2");
    EXPECT_EQ(CountRuns(Race, Comp("2"), 1), 0);
    const RunType& run = *GetRun(Race, Comp("12"), 1, 1);
    EXPECT_EQ(run.StartTOD, At(10, 0, 30));
    EXPECT_EQ(run.STime, stime);
    EXPECT_EQ(run.Status, RunOnCourse);
    EXPECT_EQ(Logged().back(), "Starter, bib 12 swapped with bib 2");
}

TEST_F(SingleCourseActionsTest, ARunThatChangesHandsKeepsAllItHeldWithTheResultLineItWasImportedFrom) {
    Morning(12, {"1", "2"});
    Arm("12");
    RunType& given = *GetRun(Race, Comp("2"), 1, 1);
    given.ImportedLine = 0x8000000100000007ULL; // so that importing the file again passes its line over
    given.Spare = 5;
    // A full copy taken before the action, because the reference points at the stored record that
    // the action may change.
    RunType expected = given;
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 5, "2"), PopUpSwapWithStart);
    // Asserted first, since GetRun can hand out a new run where there is none, and a blank one
    // would then be compared.
    ASSERT_EQ(CountRuns(Race, Comp("12"), 1), 1);
    RunType taken = *GetRun(Race, Comp("12"), 1, 1);
    // Only its place in the racer's chain of runs is the new owner's.
    taken.Next = expected.Next = 0;
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(CountRuns(Race, Comp("2"), 1), 0);
}

TEST_F(SingleCourseActionsTest, PassedBibOnRowFiveMovesTheRacerNextToFinish) {
    Morning(4, {"1", "2"});
    CarryOutPopUpAction(*model, Target(PopUpOnCourseList, 5, "2"), PopUpPassedBib);
    // The row decides who finishes next: bib 2 now holds row 7 and takes the finish at 10:01:20,
    // 50 s after its start.
    EXPECT_THAT(OnCourse(), ElementsAre("2", "1", "", ""));
    Finish(At(10, 1, 20));
    EXPECT_EQ(GetRun(Race, Comp("2"), 1, 1)->FinishTOD, At(10, 1, 20));
}

TEST_F(SingleCourseActionsTest, TheArmedRacersPopUpOffersEditSwapWithFinisherAndCancelOnly) {
    Morning(4, {"1"});
    Finish(At(10, 1, 0));
    Arm("3");
    const PopUpEntries e = PreparePopUp(*model, Target(PopUpStartList, 1, "3"));
    EXPECT_EQ(e.Caption, "Bib - 3");
    EXPECT_FALSE(e.DNF);
    EXPECT_FALSE(e.DSQ);
    EXPECT_TRUE(e.Edit);
    EXPECT_FALSE(e.PassedBib);
    EXPECT_FALSE(e.PassedBy);
    EXPECT_FALSE(e.SwapWithStart);
    EXPECT_TRUE(e.SwapWithFinisher);
    // A forerunner's bib at the start gets no Edit entry.
    EXPECT_FALSE(PreparePopUp(*model, Target(PopUpStartList, 1, "FB")).Edit);
}

TEST_F(SingleCourseActionsTest, AChipCodeArmsItsCarrier) {
    Morning(3, {});
    // The code sits in the third chip place, so the search has to look past the first.
    Race.Comps[2].ChipIDs[3] = "40417";
    char tilde = '~';
    EXPECT_EQ(StartGridKeyPress(*model, tilde, 0), StartKeyOutcome::ChipEntry);
    EXPECT_TRUE(ChipEntered(*model, "40417"));
    EXPECT_EQ(model->StartBibKeep(), "2");
    EXPECT_FALSE(ChipEntered(*model, "999"));
}

// The operator types a new racer's bib into the editor and answers with Result.
class TypingEditor : public CompEditorSeam {
public:
    // Notes the chip before answering, so a cancelled call is recorded too. The bib is written
    // into the caller's competitor unless the answer is cancel.
    int EditNewCompetitor(CompType& Comp) override {
        Chips.push_back(Comp.ChipIDs[1]);
        if (Result != EditCancel) Comp.Bib = Bib;
        return Result;
    }
    void NewCompCommand() override { ++NewCompCommands; }
    int Result = EditOK;
    std::string Bib = "77";
    std::vector<std::string> Chips;
    int NewCompCommands = 0;
};

TEST_F(SingleCourseActionsTest, AnUnknownChipRegistersItsCarrierWithTheEditorAndArmsHim) {
    Morning(3, {});
    TypingEditor editor;
    ScopedInstall<CompEditorSeam> install(editor);
    editor.Result = CompEditorSeam::EditCancel;
    EXPECT_FALSE(ChipEntered(*model, "555"));
    // Cancelling must leave no half-made competitor: the count stays at 3 and slot 4 stays empty.
    EXPECT_EQ(Race.NumComps, 3);
    EXPECT_TRUE(Race.Comps[4].Bib.empty());
    editor.Result = CompEditorSeam::EditNewComp;
    EXPECT_TRUE(ChipEntered(*model, "555"));
    EXPECT_EQ(Race.NumComps, 4);
    EXPECT_EQ(Race.Comps[4].ChipIDs[1], "555");
    EXPECT_EQ(model->StartBibKeep(), "77");
    // The follow-up command belongs to the EditNewComp answer; the cancelled entry sent none.
    EXPECT_EQ(editor.NewCompCommands, 1);
    EXPECT_EQ(editor.Chips, (std::vector<std::string>{"555", "555"}));
}

// Ms counts only where Read is true; a refused text is checked against the starting value instead.
struct MinimumTimeCase {
    const char* Text;
    bool Read;
    int32_t Ms;
};

TEST(MinimumTime, TextsAreReadAsSecondsOrMinutesAndSeconds) {
    // Accepted values end just below a day: 86399.999 passes and 86400 does not. Minutes may
    // exceed 59, so 60:00 gives 3600000. 2147484 s would be 2147484000 ms, beyond the 32-bit
    // maximum of 2147483647, and must be refused rather than wrap round. Four decimals are refused
    // as well.
    const MinimumTimeCase cases[] = {
        {"45", true, 45000},
        {"0:45", true, 45000},
        {"0", true, 0},
        {"1:30", true, 90000},
        {"1:30.5", true, 90500},
        {" 90.25 ", true, 90250},
        {"", true, 0},
        {"-5", false, 0},
        {"-1:30", false, 0},
        {"1:-30", false, 0},
        {"abc", false, 0},
        {"1:30.1234", false, 0},
        {"2147484", false, 0},
        {"35792:00", false, 0},
        {"999999999999", false, 0},
        {"2147483.647", false, 0},
        {"86399.999", true, 86399999},
        {"1439:59.99", true, 86399990},
        {"86400", false, 0},
        {"1440:00", false, 0},
        {"60:00", true, 3600000},
    };
    for (const MinimumTimeCase& c : cases) {
        int32_t ms = -1;
        EXPECT_EQ(ReadMinimumTime(c.Text, ms), c.Read) << c.Text;
        // A refused text leaves the value alone.
        EXPECT_EQ(ms, c.Read ? c.Ms : -1) << c.Text;
    }
}

TEST(RemoteMessage, MarkupAndLineBreaksCannotBreakTheFrame) {
    EXPECT_EQ(RemoteMessageFrame("Lunch at 12"), "<ToRemote>\r<Message>Lunch at 12</Message>\r</ToRemote>\r\n");
    // Angle brackets and ampersands become entities, and each CR or LF becomes one space, so CR LF
    // leaves two. The ampersands of the new entities are not escaped a second time.
    EXPECT_EQ(
        RemoteMessageFrame("a</Message>\r</ToRemote>\r\n<ToRemote>&"),
        "<ToRemote>\r<Message>a&lt;/Message&gt; &lt;/ToRemote&gt;  &lt;ToRemote&gt;&amp;</Message>\r</ToRemote>\r\n");
}

} // namespace
