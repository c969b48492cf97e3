// Results typed in by hand: which course a key chooses, which results are stored and as what, and the racers
// who get no result here.
#include "core/timing/TimeEntry.h"

#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TimingScreenFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives the manual entry model as the operator would, field by field, and checks what ends up in
// the race. An entry passes from bib to course key to result; each step returns the field that
// takes the focus next, and a refusal shows as focus on the field to mend. ResultEnterKey is the
// step that stores the run. The model and the tests share Race, while the scripted prompter
// collects the warnings and supplies the answers to questions.
class TimeEntryTest : public RaceFixture {
protected:
    // The model is constructed before this runs, so it finds bib 12 only because it works on Race
    // itself and not on a snapshot.
    void SetUp() override {
        RaceFixture::SetUp();
        comp12 = AddComp("12");
    }

    // The operator's cycle: bib, course key, result, Enter. Gives where the focus went after Enter.
    TimeEntryField Enter(const std::string& bib, char courseKey, const std::string& result) {
        // The focus returned by the ResultEditEnter calls is ignored, so a refusal there does not
        // stop the cycle; only the answer of ResultEnterKey reaches the test. With DualCourse off,
        // courseKey is unused.
        model.BibEditEnter();
        model.Bib = bib;
        int row = 0;
        if (model.DualCourse) {
            model.ResultEditEnter(TimeEntryField::Course, row);
            model.CourseKeyPress(courseKey);
        }
        model.ResultEditEnter(TimeEntryField::Result, row);
        model.Result = result;
        return model.ResultEnterKey();
    }
    CompType& Comp12() { return Race.Comps[comp12]; }

    ScopedPrompter prompter;
    // Declared after the prompter, so the model is destroyed first and has a prompter for its
    // whole life.
    TimeEntryModel model{Race};
    int comp12 = 0;
};

// Keys pairs each key pressed with the course number it must choose; 0 means that the key is
// refused and no course is chosen.
struct KeyCase {
    const char* Course1;
    const char* Course2;
    const char* Key; // the course key shown
    std::vector<std::pair<char, int>> Keys;
};

TEST_F(TimeEntryTest, EachCourseIsReachableByItsLetterInEitherCaseAndByItsNumber) {
    // The legend shows letters only when the two names begin with different ones. An empty name
    // has no letter, so the legend falls back to numbers, yet b still chooses Blue.
    const KeyCase cases[] = {
        {"Red", "Blue", "R=Red/B=Blue", {{'R', 1}, {'r', 1}, {'B', 2}, {'b', 2}, {'X', 0}, {'1', 1}, {'2', 2}}},
        {"red", "blue", "r=red/b=blue", {{'R', 1}, {'r', 1}, {'B', 2}, {'b', 2}}},
        // One letter for both: the letter is course 1's, the numbers tell them apart.
        {"Red", "Rapid", "1=Red/2=Rapid", {{'r', 1}, {'R', 1}, {'1', 1}, {'2', 2}}},
        {"", "Blue", "1=/2=Blue", {{'1', 1}, {'b', 2}, {'3', 0}, {' ', 0}}},
    };
    for (const KeyCase& c : cases) {
        model.FormShow(c.Course1, c.Course2);
        EXPECT_EQ(model.CourseKey(), c.Key);
        for (auto [key, course] : c.Keys) {
            SCOPED_TRACE(std::string(c.Course1) + "/" + c.Course2 + " key " + key);
            // Each key gets an entry of its own, so that the 0 expected for X is not judged
            // against the course b chose just before.
            model.BibEditEnter();
            EXPECT_EQ(model.CourseKeyPress(key), course != 0);
            EXPECT_EQ(model.CourseNumber(), course);
            EXPECT_EQ(model.Course, course == 1 ? c.Course1 : course == 2 ? c.Course2 : "");
        }
    }
}

// RunTime is in milliseconds and is compared only when Status is RunFinished.
struct ResultCase {
    const char* Typed;
    int32_t Status;  // 0: refused
    int32_t RunTime; // of a finished run
};

TEST_F(TimeEntryTest, AResultIsStoredAsANewRunOfItsKindOrRefusedWithAWarning) {
    // Bare digits are read from the right: 12345 is 45 hundredths, 23 seconds and 1 minute, so
    // 83450. Digits past the hundredths are cut, not rounded: 59.999 gives 59990, and 0.005
    // becomes zero and is refused just as 0 is.
    const ResultCase cases[] = {
        {"1:23.45", RunFinished, 83450},
        {"83.45", RunFinished, 83450},
        {"012345", RunFinished, 83450},
        {"12345", RunFinished, 83450},
        {"59.999", RunFinished, 59990},
        {"0.01", RunFinished, 10},
        {"DNF", RunDNF, 0},
        {"dnf", RunDNF, 0},
        {"DF", RunDNF, 0},
        {"DSQ", RunDSQ, 0},
        {"dq", RunDSQ, 0},
        {"0", 0, 0},
        {"0.005", 0, 0},
        {"abc", 0, 0},
        {"1:2:3:4", 0, 0},
        {"12a", 0, 0},
    };
    model.FormShow("Red", "Blue");
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Without this the runs of earlier cases would pile up, and the checks for exactly one
        // run, read as run 1, would fail from the second stored case on.
        DeleteAllRuns(Race, Comp12());
        prompter->Clear();
        const TimeEntryField focus = Enter("12", 'B', c.Typed);
        if (c.Status == 0) {
            EXPECT_EQ(focus, TimeEntryField::Result);
            EXPECT_EQ(model.Result, c.Typed) << "what the operator typed stays for mending";
            EXPECT_THAT(prompter->Texts(), ElementsAre(UnreadableResultMessage(c.Typed)));
            EXPECT_EQ(TotalRuns(Race, Comp12()), 0);
            continue;
        }
        EXPECT_EQ(focus, TimeEntryField::Bib);
        EXPECT_THAT(prompter->Texts(), IsEmpty());
        ASSERT_EQ(CountRuns(Race, Comp12(), 2), 1);
        EXPECT_EQ(CountRuns(Race, Comp12(), 1), 0);
        EXPECT_EQ(RunStatus(Race, Comp12(), 1, 2), c.Status);
        if (c.Status == RunFinished) {
            // A typed time has no time of day, so the run gets a start of 1; a time of 83450 then
            // means a finish of 83451. Runs without a time keep 0 for both.
            EXPECT_EQ(RunStart(Race, Comp12(), 1, 2), 1);
            EXPECT_EQ(RunTime(Race, Comp12(), 1, 2), c.RunTime);
        } else {
            EXPECT_EQ(RunStart(Race, Comp12(), 1, 2), 0);
            EXPECT_EQ(RunFinish(Race, Comp12(), 1, 2), 0);
        }
    }
}

TEST_F(TimeEntryTest, FAndQInTheResultFieldBecomeDNFAndDSQ) {
    const std::pair<char, const char*> keys[] = {{'F', "DNF"}, {'f', "DNF"}, {'Q', "DSQ"}, {'q', "DSQ"}};
    for (auto [key, shown] : keys) {
        model.Result = "1:2";
        // True means the key was used up and the whole text replaced, here the half-typed 1:2.
        // False leaves the text alone and the key to ordinary typing, which d needs as the first
        // letter of DNF and DSQ.
        EXPECT_TRUE(model.ResultKeyPress(key));
        EXPECT_EQ(model.Result, shown);
    }
    model.Result = "1:2";
    EXPECT_FALSE(model.ResultKeyPress('3'));
    EXPECT_FALSE(model.ResultKeyPress('d'));
    EXPECT_EQ(model.Result, "1:2");
}

TEST_F(TimeEntryTest, AManualRunFollowsTheRacersRunsOnThatCourseOnly) {
    AddRun(comp12, 1, RunFinished, 50000);
    AddRun(comp12, 2, RunFinished, 60000);
    model.FormShow("Red", "Blue");
    // The faster 58.00 still becomes run 2 of its course: runs are kept in order of entry, not of
    // time.
    Enter("12", 'b', "58.00");
    Enter("12", 'r', "dnf");
    ASSERT_EQ(CountRuns(Race, Comp12(), 2), 2);
    // The reading functions take the run before the course, whereas AddRun takes the course
    // straight after the competitor.
    EXPECT_EQ(RunTime(Race, Comp12(), 1, 2), 60000);
    EXPECT_EQ(RunTime(Race, Comp12(), 2, 2), 58000);
    ASSERT_EQ(CountRuns(Race, Comp12(), 1), 2);
    EXPECT_EQ(RunStatus(Race, Comp12(), 2, 1), RunDNF);
}

TEST_F(TimeEntryTest, WithoutDualCourseEveryResultGoesToCourseOne) {
    model.FormShow("Red", "Blue");
    // Switching dual course off chooses course 1 at once, so Enter on the bib skips the course
    // field.
    model.CheckBox1Click(false);
    EXPECT_EQ(model.Course, "Red");
    model.BibEditEnter();
    model.Bib = "12";
    EXPECT_EQ(model.BibEnterKey(), TimeEntryField::Result);
    model.Result = "45.5";
    EXPECT_EQ(model.ResultEnterKey(), TimeEntryField::Bib);
    EXPECT_EQ(RunTime(Race, Comp12(), 1, 1), 45500);
    // Switching it on again drops that choice; otherwise the next result could go to course 1
    // without anyone having chosen it.
    model.CheckBox1Click(true);
    EXPECT_EQ(model.CourseNumber(), 0);
    EXPECT_EQ(model.BibEnterKey(), TimeEntryField::Course);
}

TEST_F(TimeEntryTest, ARacerOnCourseOnTheShowingScreenGetsNoResult) {
    // The fake screen reports bib 12 as on course for as long as the install object lives.
    BibsOnCourse screen({"12"});
    ScopedInstall<RacersOnCourse> install(screen);
    model.FormShow("Red", "Blue");
    model.Bib = "12";
    int row = 0;
    // Refused as soon as the bib is given...
    EXPECT_EQ(model.ResultEditEnter(TimeEntryField::Course, row), TimeEntryField::Bib);
    // The row is filled in even though the entry is refused.
    EXPECT_EQ(row, comp12);
    EXPECT_THAT(prompter->Texts(), ElementsAre(OnCourseEntryMessage("12")));
    // ...and when he started after his bib was typed, the result waits in its field.
    model.Bib = "12";
    // ResultEditEnter is left out this time, so ResultEnterKey has to make the on-course check
    // itself.
    model.CourseKeyPress('B');
    model.Result = "1:00.00";
    EXPECT_EQ(model.ResultEnterKey(), TimeEntryField::Result);
    EXPECT_EQ(model.Result, "1:00.00");
    EXPECT_EQ(TotalRuns(Race, Comp12()), 0);
}

TEST_F(TimeEntryTest, AnUnknownBibIsCreatedOnlyWhenTheOperatorSaysSo) {
    model.FormShow("Red", "Blue");
    model.Bib = "77";
    int row = 0;
    // The answer must be scripted first, because the question is asked inside ResultEditEnter.
    prompter->Answer(MsgAnswer::No);
    EXPECT_EQ(model.ResultEditEnter(TimeEntryField::Course, row), TimeEntryField::Bib);
    EXPECT_EQ(model.Bib, "");
    // The one competitor is bib 12 from SetUp; the No added nobody and emptied the bib field.
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_THAT(prompter->Texts(), ElementsAre("Bib not found, create ?\r\r77"));
}

TEST_F(TimeEntryTest, AForerunnerIsTimedInHisTemporarySlotWithoutAGridRow) {
    model.FormShow("Red", "Blue");
    model.Bib = "f1";
    // Starting at -1 shows that the 0, meaning no grid row, was really written by the call.
    int row = -1;
    EXPECT_EQ(model.ResultEditEnter(TimeEntryField::Course, row), TimeEntryField::Course);
    EXPECT_EQ(row, 0);
    model.CourseKeyPress('1');
    model.Result = "40.00";
    EXPECT_EQ(model.ResultEnterKey(), TimeEntryField::Bib);
    int index = 0;
    // The bib was typed as f1 but is found as F1, in slot MaxSlots.
    ASSERT_TRUE(FindCompByBib(Race, "F1", index));
    EXPECT_EQ(index, MaxSlots);
    EXPECT_EQ(RunTime(Race, Race.Comps[index], 1, 1), 40000);
}

TEST_F(TimeEntryTest, EnterWithoutACourseAsksForTheCourseAndKeepsTheResult) {
    model.FormShow("Red", "Blue");
    model.Bib = "12";
    model.Result = "1:00.00";
    EXPECT_EQ(model.ResultEnterKey(), TimeEntryField::Course);
    EXPECT_EQ(model.Result, "1:00.00");
    EXPECT_EQ(TotalRuns(Race, Comp12()), 0);
    // An empty result is no entry: the focus goes on to the next bib.
    model.Result.clear();
    // The course is still missing here, so the empty result must be judged before the course;
    // otherwise the focus would go back to the course field.
    EXPECT_EQ(model.ResultEnterKey(), TimeEntryField::Bib);
    EXPECT_THAT(prompter->Texts(), IsEmpty());
}

TEST_F(TimeEntryTest, AStoredResultIsSentToLiveResultsAgainWhenItChangedTheRacersRecord) {
    FixedLiveResults live;
    live.Record = "the record with the new run";
    ScopedInstall<LiveResultsMarks> install(live);
    model.FormShow("Red", "Blue");
    // The mark differs from the record the fake returns, so storing the run empties it and the
    // result counts as unsent.
    Comp12().LTRSent = "an earlier result";
    Enter("12", 'R', "1:00.00");
    EXPECT_EQ(Comp12().LTRSent, "");
    // Now the mark equals the record. The dnf is stored as well, but with the record unchanged the
    // mark stays and nothing is sent twice.
    Comp12().LTRSent = live.Record;
    Enter("12", 'R', "dnf");
    EXPECT_EQ(Comp12().LTRSent, live.Record);
}

} // namespace
