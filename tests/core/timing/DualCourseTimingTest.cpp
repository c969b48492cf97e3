// The dual-course screen's model: each impulse on the half its input belongs to, the log lines that name the
// course, the shared DNF list, the course keys and colours, and closing.
#include "SingleCourseFixture.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/timing/DualCourseTiming.h"
#include "core/timing/SingleCourseActions.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// ---- The rules that need no screen ----

TEST(NextForerunnerBib, TheHalvesRunForerunnersInAlternatingLetters) {
    // The second letter moves on by two, so a half that begins at FA stays on A, C, E and the
    // other on B, D, F. Both ends of the alphabet wrap to FA, so FZ does not return to FB.
    // Whatever is not exactly a capital F and one capital letter, such as "fa", "FAB" or a
    // competitor's bib, starts again at FA.
    const struct {
        const char* bib;
        const char* next;
    } cases[] = {{"FA", "FC"}, {"FB", "FD"},  {"FW", "FY"}, {"FX", "FZ"}, {"FY", "FA"}, {"FZ", "FA"},
                 {"F", "FA"},  {"FAB", "FA"}, {"fa", "FA"}, {"12", "FA"}, {"P1", "FA"}, {"", "FA"}};
    for (const auto& c : cases)
        EXPECT_EQ(NextForerunnerBib(c.bib), c.next) << c.bib;
}

TEST(CourseKeys, ACourseKeyGoesToTheCourseOfThatColourWhateverTheCaseOfItsName) {
    // The key is matched against a whole colour name, not a first letter. With "Rouge" and "Red"
    // the key R gives course 2, and with "Rouge" and "Rose" it gives 0 although both begin with R.
    // Zero means that neither course has that colour, or that the key stands for none.
    const struct {
        const char* one;
        const char* two;
        char key;
        int course;
    } cases[] = {
        {"Red", "Blue", 'R', 1},   {"Red", "Blue", 'B', 2}, {"Red", "Blue", 'Y', 0},     {"Blue", "Red", 'R', 2},
        {"red", "BLUE", 'r', 1},   {"red", "BLUE", 'b', 2}, {"Yellow", "green", 'G', 2}, {"Rouge", "Red", 'R', 2},
        {"Rouge", "Rose", 'R', 0}, {"", "Green", 'G', 2},   {"Red", "Blue", 'X', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CourseOfKey(c.key, c.one, c.two), c.course) << c.one << "/" << c.two << " " << c.key;
}

TEST(CourseColours, EachColourNamePaintsItsHalfAndTitlesItsStartBox) {
    // A name that is no known colour, the empty one included, falls back to the button face with
    // dark text and a title without a key hint. Yellow is the one real colour here that needs dark
    // text. The coloured titles end in a space, which the comparison includes.
    const struct {
        const char* name;
        CourseColour colour;
        bool dark;
        const char* title;
    } cases[] = {
        {"Red", CourseColour::Red, false, "Start   (Ctrl-R) "},
        {"BLUE", CourseColour::Blue, false, "Start   (Ctrl-B) "},
        {"green", CourseColour::Green, false, "Start   (Ctrl-G) "},
        {"Yellow", CourseColour::Yellow, true, "Start   (Ctrl-Y) "},
        {"Giant Slalom", CourseColour::ButtonFace, true, "Start"},
        {"", CourseColour::ButtonFace, true, "Start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CourseColourOf(c.name), c.colour) << c.name;
        EXPECT_EQ(DarkTextOn(CourseColourOf(c.name)), c.dark) << c.name;
        EXPECT_EQ(StartBoxTitle(c.name), c.title) << c.name;
    }
}

TEST(ElapsedTimeCourse, TheTimersFinishInputDecidesTheCourse) {
    // Mapping[2][2] decides the answer: with the timer's own table it gives course 1, with 4 in
    // that cell course 2. An emptied table falls back to course 1, so an unmapped finish still has
    // a course.
    TimingDataType timing;
    timing.Mapping = ExternalTimer(TimerAlgeTdC4000).Mapping;
    EXPECT_EQ(ElapsedTimeCourse(timing), 1);
    timing.Mapping[2][2] = 4; // the finish input wired to the right course's finish
    EXPECT_EQ(ElapsedTimeCourse(timing), 2);
    timing.Mapping = {};
    EXPECT_EQ(ElapsedTimeCourse(timing), 1);
}

// ---- The screen ----

class DualCourse : public SingleCourseFixture {
protected:
    // Bibs 1 to 8 exist in every test of this fixture: odd ones are men, even ones women, and the
    // age is 20 plus the bib. Bib 2 is therefore a woman of 22, which the printed strip below
    // relies on.
    void SetUp() override {
        SingleCourseFixture::SetUp();
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        TimingScreenSeams seams;
        seams.Device = &device;
        seams.Printer = &printer;
        seams.Window = &window;
        dual = std::make_unique<DualCourseTiming>(Race, seams);
        dual->SetPopUp(&popUp);
        for (int i = 1; i <= 8; ++i)
            NamedComp(std::to_string(i), "Ann" + std::to_string(i), "Lee", i % 2 ? 'M' : 'F', 20 + i);
    }
    // Defaults outlives a test, and some tests rename the courses, so the names are put back
    // before the base fixture tears down.
    void TearDown() override {
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        SingleCourseFixture::TearDown();
    }
    // The log's length is taken after FormShow, so DualLogged leaves out whatever opening the
    // screen wrote. A test that calls DualLogged has to open the screen through here, or it sees
    // the log from its beginning.
    void ShowDual() {
        dual->FormShow();
        shown = AllLogLines().size();
    }
    std::vector<std::string> DualLogged() const {
        std::vector<std::string> all = AllLogLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()};
    }
    // Setting the cell is not enough: leaving the start grid is what hands the typed bib to that
    // half. Course 1 is the left half and course 2 the right.
    void Arm(int course, const std::string& bib) {
        dual->Half(course).StartGrid().SetBib(1, bib);
        dual->Half(course).StartGridExit();
    }
    // One impulse is queued and one timer tick takes it, so its effects can be checked on return.
    // Inputs 1 and 2 are the left course's start and finish, 3 and 4 the right course's.
    void Input(int input, int32_t tod, const std::string& bib = "") {
        device.QueueTimerInput(input, tod, bib);
        dual->DualCourseTimerTimer();
    }
    // The on-course racers stand on the odd rows, with the earliest starter on row 7 and later
    // ones above him. Reading 7, 5, 3, 1 lists them in the order they are expected to finish.
    std::vector<std::string> OnCourse(int course) const {
        const TimingGrid& g = dual->Half(course).OnCourseGrid();
        return {g.Bib(7), g.Bib(5), g.Bib(3), g.Bib(1)};
    }
    // The number of runs serves as the number of the last one, so the racer needs at least one run
    // on that course before this is called.
    const RunType& LastRun(const std::string& bib, int course) {
        CompType& c = Comp(bib);
        return *GetRun(Race, c, CountRuns(Race, c, course), course);
    }

    // As a member of the derived fixture it is destroyed before the base's device, printer and
    // window, to which its seams point.
    std::unique_ptr<DualCourseTiming> dual;
    std::size_t shown = 0;
};

// Two racers share the left course while the right course starts and finishes between them. Each
// finish goes to the earliest starter of its own half: input 2 at 9:01:10 ends bib 1's run from
// 9:00:00, and at 9:01:30 bib 3's from 9:00:20, both 1:10.00. Blue's 9:01:00 less 9:00:05 is
// 55.00.
TEST_F(DualCourse, InterleavedRacersAreTimedOnTheirOwnCourseAndTheLogNamesIt) {
    ShowDual();
    EXPECT_EQ(dual->Left().StartBibKeep(), "FA");
    EXPECT_EQ(dual->Right().StartBibKeep(), "FB");
    Arm(1, "1");
    Arm(2, "2");
    Input(1, At(9, 0, 0));
    Input(3, At(9, 0, 5));
    Arm(1, "3");
    Input(1, At(9, 0, 20));
    Input(4, At(9, 1, 0));
    Input(2, At(9, 1, 10));
    Input(2, At(9, 1, 30));
    EXPECT_THAT(DualLogged(),
                ElementsAre("Red Start  9:00:00.000 bib 1        run 1", "Blue Start  9:00:05.000 bib 2        run 1",
                            "Red Start  9:00:20.000 bib 3        run 1", "Blue Fin  9:01:00.000 bib 2        run 1",
                            "Blue Elapsed bib 2 run 1        55.00  handicap 0.00  none",
                            "Red Fin  9:01:10.000 bib 1        run 1",
                            "Red Elapsed bib 1 run 1      1:10.00  handicap 0.00  none",
                            "Red Fin  9:01:30.000 bib 3        run 1",
                            "Red Elapsed bib 3 run 1      1:10.00  handicap 0.00  none"));
    EXPECT_EQ(CountRuns(Race, Comp("2"), 2), 1);
    // A run is stored under its course, so bib 2's finish on the right must not appear as a run on
    // the left.
    EXPECT_EQ(CountRuns(Race, Comp("2"), 1), 0);
    EXPECT_EQ(LastRun("1", 1).FinishTOD, At(9, 1, 10));
    EXPECT_EQ(dual->Right().FinishedGrid().Bib(1), "2");
    EXPECT_EQ(dual->Right().FinishedGrid().Cell(4, 1), "   55.00 (1)");
    // The newest finisher takes row 1, so bib 3 stands above bib 1 here.
    EXPECT_EQ(dual->Left().FinishedGrid().Bib(1), "3");
    // After a competitor's start the half arms the first forerunner, not the next competitor.
    EXPECT_EQ(dual->Left().StartBibKeep(), "FA");
    EXPECT_EQ(dual->Right().StartBibKeep(), "FA");
}

TEST_F(DualCourse, AFinishedListKeepsTheLatestNineFinishers) {
    // The fixture supplies eight competitors; four more are needed to overflow a list of nine.
    for (int i = 9; i <= 12; ++i)
        NamedComp(std::to_string(i), "Ann" + std::to_string(i), "Lee", 'F', 30);
    ShowDual();
    for (int i = 1; i <= 12; ++i) {
        Arm(2, std::to_string(i));
        Input(3, At(9, i, 0));
        Input(4, At(9, i, 30));
    }
    const TimingGrid& finished = dual->Right().FinishedGrid();
    // Ten rows are the heading and nine finishers. After twelve finishes row 1 holds bib 12 and
    // row 9 bib 4, so bibs 1, 2 and 3 have dropped off.
    ASSERT_EQ(finished.RowCount(), 10);
    EXPECT_EQ(finished.Bib(1), "12");
    EXPECT_EQ(finished.Bib(9), "4");
    EXPECT_EQ(CountRuns(Race, Comp("1"), 2), 1); // the racer who left the list keeps his run
}

TEST_F(DualCourse, RefusedImpulsesAndTheMinimumTimeNameTheirCourse) {
    ShowDual();
    // Four starts fill the four places on the left course, so the fifth impulse is refused for
    // want of room. The right course is still empty, which is why its finish is refused for the
    // opposite reason.
    for (int i = 0; i < 4; ++i) {
        Arm(1, std::to_string(i + 1));
        Input(1, At(9, 0, i));
    }
    Input(1, At(9, 0, 10));
    Input(4, At(9, 0, 11));
    // The limit is in milliseconds: 30000 is 30.00. Bib 5's 10.00 falls below it and is ignored,
    // while bib 1's 9:01:15 less 9:00:00 is 75 seconds and counts.
    dual->SetMinimumTime(30000);
    Arm(2, "5");
    Input(3, At(9, 1, 0));
    Input(4, At(9, 1, 10));
    Input(2, At(9, 1, 15));
    const std::vector<std::string> log = DualLogged();
    // The ten lines are four starts, two refusals, bib 5's start, the ignored finish, and bib 1's
    // finish with its elapsed line.
    ASSERT_EQ(log.size(), 10U);
    EXPECT_EQ(log[4], "Red Start  9:00:10.000 not assigned, too many on course");
    EXPECT_EQ(log[5], "Blue Finish at  9:00:11.000 not assigned, nobody on course");
    EXPECT_EQ(log[7], "Blue Fin  9:01:10.000 ignored, elapsed (10.00) less than minimum of 30.00");
    EXPECT_EQ(log[8], "Red Fin  9:01:15.000 bib 1        run 1");
}

TEST_F(DualCourse, EachCourseDrivesItsOwnBoardOnlyWhenThereAreTwo) {
    // With a single board the two halves would fight over a running clock, so a start sends
    // nothing and the finish sends its result without a clear.
    boards.Boards = 1;
    ShowDual();
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 40));
    EXPECT_THAT(boards.Calls, ElementsAre("Result 2 2 0 40000 2 -"));

    boards.Calls.clear();
    // With two boards each half counts and clears its own. Blue's finish clears board 2 while
    // board 1 goes on counting for bib 1. The clock stands still during the test, so one value
    // fits both Count calls.
    boards.Boards = 2;
    Arm(2, "4");
    Input(3, At(9, 2, 0));
    Arm(1, "1");
    Input(1, At(9, 2, 5));
    Input(4, At(9, 2, 50));
    // The running clocks count from the computer's time of the start.
    const std::string started = std::to_string(clock.TimeOfDay);
    EXPECT_THAT(boards.Calls,
                ElementsAre("Count 2 4 " + started, "Count 1 1 " + started, "Result 2 4 0 50000 2 -", "Clear 2"));
}

TEST_F(DualCourse, TheTimerStripNamesTheCourseByItsLetter) {
    ShowDual();
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 40));
    ASSERT_FALSE(printer.Lines.empty());
    // The leading B is the first letter of the course name Blue. The letter, bib, name and class
    // together fill exactly 24 characters.
    EXPECT_EQ(printer.Lines[0], "B 2       Ann2 Lee   F22");
    EXPECT_EQ(printer.Lines[0].size(), 24U);
}

TEST_F(DualCourse, AnElapsedTimeGoesToTheCourseItsFinishInputIsMappedTo) {
    device.TimingData.Index = TimerAlgeTdC4000;
    device.TimingData.Mapping = ExternalTimer(TimerAlgeTdC4000).Mapping;
    ShowDual();
    prompter->Clear();
    // An impulse on 1000 plus the bib carries a finished net time, here 61230 ms or 1:01.230 for
    // bib 3. There is no start, and the impulse names no course, so the mapping has to supply it.
    device.TimerImpulse(1003, 1003, 61230, "");
    dual->DualCourseTimerTimer();
    EXPECT_EQ(CountRuns(Race, Comp("3"), 1), 1);
    EXPECT_EQ(dual->Left().FinishedGrid().Bib(1), "3");

    // The mapping is changed while the screen is open and the very next elapsed time follows it,
    // so the course must be worked out for each impulse and not kept from FormShow.
    device.TimingData.Mapping[2][2] = 4;
    device.TimerImpulse(1004, 1004, 59000, "");
    dual->DualCourseTimerTimer();
    EXPECT_EQ(CountRuns(Race, Comp("4"), 1), 0);
    ASSERT_EQ(CountRuns(Race, Comp("4"), 2), 1);
    EXPECT_EQ(RunTime(Race, Comp("4"), 1, 2), 59000);
    EXPECT_EQ(dual->Right().FinishedGrid().Bib(1), "4");
    EXPECT_THAT(DualLogged(),
                ElementsAre("Elapsed 1:01.230 bib 3        run 1", "Elapsed   59.000 bib 4        run 1"));
}

TEST_F(DualCourse, ADNFIsListedWithItsCourseAndGoesBackToItsOwnCourseEvenWhenTheLettersAreAlike) {
    // Both names shorten to R in the DNF list, so the letter shown cannot tell which course a
    // racer came from. The row has to remember the course itself for the undo to work.
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Rose";
    ShowDual();
    Arm(1, "1");
    Input(1, At(9, 0, 0));
    Arm(2, "2");
    Input(3, At(9, 0, 5));
    // The right half's racer is dropped first and ends up on row 2, because the newest DNF is put
    // on row 1 whichever half it comes from.
    dual->Right().DNF("2");
    dual->Left().DNF("1");
    const TimingGrid& trash = dual->TrashGrid();
    ASSERT_EQ(trash.RowCount(), 3);
    EXPECT_EQ(trash.Cell(0, 1), "R");
    EXPECT_EQ(trash.Cell(1, 1), "1");
    EXPECT_EQ(trash.Cell(0, 2), "R");
    EXPECT_EQ(trash.Cell(1, 2), "2");
    EXPECT_EQ(LastRun("2", 2).Status, RunDNF);

    // Undoing a DNF asks first, so the answer must be waiting before the click. Bib 2 then returns
    // to the right course with his start intact, and the next finish on input 4 completes that
    // same run.
    prompter->Answer(MsgAnswer::Yes);
    ASSERT_TRUE(dual->TrashGridClick(2));
    EXPECT_THAT(OnCourse(2), ElementsAre("2", "", "", ""));
    EXPECT_THAT(OnCourse(1), ElementsAre("", "", "", ""));
    EXPECT_EQ(LastRun("2", 2).Status, RunOnCourse);
    ASSERT_EQ(trash.RowCount(), 2);
    EXPECT_EQ(trash.Cell(1, 1), "1");
    Input(4, At(9, 1, 0));
    EXPECT_EQ(LastRun("2", 2).Status, RunFinished);
}

TEST_F(DualCourse, FalseStartAndFinishActOnlyOnTheirHalf) {
    ShowDual();
    Arm(1, "1");
    Input(1, At(9, 0, 0));
    Arm(2, "2");
    Input(3, At(9, 0, 1));
    Input(4, At(9, 0, 40));
    // A false start deletes the run and arms the racer again. A false finish keeps the run and
    // puts it back on course, so bib 2 still has a run to look at afterwards.
    ASSERT_TRUE(FalseStartButtonClick(dual->Left()));
    EXPECT_EQ(dual->Left().StartBibKeep(), "1");
    EXPECT_EQ(CountRuns(Race, Comp("1"), 1), 0);
    EXPECT_TRUE(FalseFinishButtonClick(dual->Right()));
    EXPECT_THAT(OnCourse(2), ElementsAre("2", "", "", ""));
    EXPECT_EQ(LastRun("2", 2).Status, RunOnCourse);
    EXPECT_THAT(DualLogged(), testing::Contains("False start,  bib 1"));
    EXPECT_THAT(DualLogged(), testing::Contains("False finish, bib 2"));
}

TEST_F(DualCourse, APacesetterSetsTheParTimeOfHisOwnCourse) {
    Defaults.Pacesetter[3].Name = "Pat Pace";
    // The handicap is in hundredths, so 500 is shown as 5.00. It does not alter the stored time,
    // which stays the raw 50000 ms between start and finish.
    Defaults.Pacesetter[3].Handicap = 500;
    ShowDual();
    Arm(2, "P3");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 50));
    EXPECT_EQ(Race.Header.PacesetterNum[2], 3);
    EXPECT_EQ(Race.Header.PacesetterTime[2], 50000);
    EXPECT_EQ(Race.Header.PacesetterTime[1], 0);
    EXPECT_EQ(dual->Right().PaceSetterLabel(), "Pace Setter : Pat Pace (5.00)");
    EXPECT_EQ(dual->Left().PaceSetterLabel(), "Pace Setter :");
    ASSERT_EQ(mainWindow.Calls.size(), 1U);
    EXPECT_EQ(mainWindow.Calls[0].substr(0, 2), "2|");
}

TEST_F(DualCourse, TheScreenOpensOnlyWithoutTheSingleCourseScreenAndClosesOnlyWithBothCoursesClear) {
    TimingScreens.SingleCourseShowing = true;
    EXPECT_FALSE(dual->PrepareFromMenu());
    ASSERT_EQ(prompter->Messages.size(), 1U);
    EXPECT_EQ(prompter->Messages[0].Text, TimingInUseMessage);
    TimingScreens.SingleCourseShowing = false;
    EXPECT_TRUE(dual->PrepareFromMenu());

    // The scoreboard is chosen before the screen opens, because opening is what turns on the
    // window's text scoreboard.
    device.TimingData.SBIndex = ScoreboardDaktronics7000;
    ShowDual();
    EXPECT_TRUE(TimingScreens.DualCourseShowing);
    EXPECT_TRUE(CheckIfTiming());
    EXPECT_TRUE(window.PollTimer);
    EXPECT_TRUE(window.TextScoreboard);
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    EXPECT_TRUE(dual->BibOnCourse("2"));
    prompter->Clear();
    // With bib 2 still on course the close is refused with one message and the screen keeps
    // counting as open. Once he has finished, the same call succeeds.
    EXPECT_FALSE(dual->FormClose());
    EXPECT_EQ(prompter->Messages.size(), 1U);
    EXPECT_TRUE(TimingScreens.DualCourseShowing);

    Input(4, At(9, 0, 30));
    EXPECT_TRUE(dual->FormClose());
    EXPECT_FALSE(TimingScreens.DualCourseShowing);
    EXPECT_FALSE(window.PollTimer);
    EXPECT_FALSE(window.TextScoreboard);
    EXPECT_EQ(device.Showing, TimingScreen::None);
    int forerunner = 0;
    // Closing also takes the forerunners out of the race, so FA must no longer be found as a
    // competitor.
    EXPECT_FALSE(FindCompByBib(Race, "FA", forerunner));
}

TEST_F(DualCourse, CourseKeysAndChipsChooseTheHalf) {
    ShowDual();
    EXPECT_EQ(dual->ActiveCourse(), 1);
    // The names change after the screen was opened, so the keys must be matched against the names
    // as they are now: R moves from the left half to the right.
    Defaults.Course1Name = "blue";
    Defaults.Course2Name = "red";
    EXPECT_TRUE(dual->CourseKey('R'));
    EXPECT_EQ(dual->ActiveCourse(), 2);
    EXPECT_TRUE(dual->CourseKey('b'));
    EXPECT_EQ(dual->ActiveCourse(), 1);
    EXPECT_FALSE(dual->CourseKey('G'));

    Comp("6").ChipIDs[1] = "4711";
    // The character picks the course, not the first argument: with 2 passed both times, '~' gives
    // course 2 and '!' course 1. Here '@' sends the chip to the right half although the left one
    // is active.
    dual->ChipPrefix(1, '@');
    EXPECT_TRUE(dual->ChipEntered("4711"));
    EXPECT_EQ(dual->Right().StartBibKeep(), "6");
    EXPECT_EQ(dual->Left().StartBibKeep(), "FA");
    dual->ChipPrefix(2, '~');
    EXPECT_EQ(dual->ChipCrs(), 2);
    dual->ChipPrefix(2, '!');
    EXPECT_EQ(dual->ChipCrs(), 1);
}

TEST_F(DualCourse, ClicksOpenThePopUpWithTheHalfsListCodes) {
    ShowDual();
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 30));
    dual->StartGridClick(2, 1);
    dual->OnCourseGridClick(1, 7);
    dual->FinishedGridClick(2, 1);
    // Row 0 is the heading: clicking it opens no pop-up and does not make the left half active, so
    // course 2 stays chosen from the click before.
    dual->FinishedGridClick(1, 0);
    EXPECT_THAT(popUp.Calls, ElementsAre("4 50 FA", "2 150 ", "6 250 2"));
    EXPECT_EQ(dual->ActiveCourse(), 2);
}

TEST_F(DualCourse, AParTimeBeatenWarnsOnlyItsHalfForFiveSeconds) {
    Race.Header.ParTime[2] = 60000;
    ShowDual();
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 50));
    EXPECT_TRUE(dual->Right().ParTimeBeatenVisible());
    EXPECT_FALSE(dual->Left().ParTimeBeatenVisible());
    // After 4000 ms the warning still stands, and after 5500 ms it has gone. A tick follows each
    // advance because the screen looks at the clock there.
    clock.Advance(4000);
    dual->DualCourseTimerTimer();
    EXPECT_TRUE(dual->Right().ParTimeBeatenVisible());
    clock.Advance(1500);
    dual->DualCourseTimerTimer();
    EXPECT_FALSE(dual->Right().ParTimeBeatenVisible());
}

TEST_F(DualCourse, AFailureInEitherHalfIsTheScreensOneNoticeAndNeverAWindow) {
    ShowDual();
    printer.Fail = true;
    Arm(2, "2");
    Input(3, At(9, 0, 0));
    Input(4, At(9, 0, 40));
    // The right half's finish counts; its printer's failure is noticed on the screen.
    EXPECT_EQ(dual->Right().FinishedGrid().Bib(1), "2");
    EXPECT_TRUE(prompter->Messages.empty());
    // Only the beginning is compared, since the details of the failure follow the two carriage
    // returns.
    EXPECT_EQ(dual->NoticeTimer().Notice().rfind("Unable to send to the timer's printer\r\r", 0), 0u)
        << dual->NoticeTimer().Notice();
    // The half and the screen show one shared notice, so dismissing it on the screen clears it for
    // the half as well.
    EXPECT_EQ(dual->Right().Timer().Notice(), dual->NoticeTimer().Notice());
    dual->NoticeTimer().DismissNotice();
    EXPECT_EQ(dual->Right().Timer().Notice(), "");

    // The left half's own first failure is noticed in the same place; showing the screen again clears it.
    Arm(1, "1");
    Input(1, At(9, 1, 0));
    Input(2, At(9, 1, 30));
    EXPECT_EQ(dual->NoticeTimer().Notice().rfind("Unable to send to the timer's printer\r\r", 0), 0u);
    const std::vector<std::string> log = DualLogged();
    // Two lines are expected for two failing finishes, one from each half: a failure in the right
    // half does not silence the left half's first one.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.rfind("Timer printer failed: ", 0) == 0; }),
              2);
    dual->FormClose();
    ShowDual();
    EXPECT_EQ(dual->NoticeTimer().Notice(), "");
    EXPECT_TRUE(prompter->Messages.empty());
}

} // namespace
