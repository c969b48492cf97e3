/*
 * Exercises finding and creating competitors by bib, resetting a race, and the pool of runs that
 * competitors share. A competitor's runs form one linked list over both courses: FirstRun holds
 * the pool index of the first, Next leads on, and 0 ends the list. The fixture empties the global
 * Race before each test and installs a scripted prompter, a recording editor and a list of race
 * files, so that questions, edits and name lookups can be checked. Many tests copy the whole race
 * first and compare it afterwards, to prove that a refused call changed nothing.
 */
#include "core/race/RunPool.h"
#include "core/program/NewRace.h"
#include "core/race/CompEditorSeam.h"
#include "support/ManualClock.h"

#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/race/HeaderPage.h"
#include "core/race/RawTimerData.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/RaceFileCatalog.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Plays the competitor editor: it keeps what it was handed, makes a visible change and gives back
// the answer set in Result.
class RecordingEditor : public CompEditorSeam {
public:
    int EditNewCompetitor(CompType& Comp) override {
        // The copy is taken before the edits below, so Seen shows the competitor as the caller
        // prepared it.
        Seen.push_back(Comp);
        // A cancelled edit leaves the competitor untouched, so the test can tell prepared fields
        // from edited ones.
        if (Result != EditCancel) {
            Comp.FirstName = "Edited";
            Comp.Bib = "999"; // the editor may change the bib; the one asked for wins
        }
        return Result;
    }
    void NewCompCommand() override { ++NewCompCommands; }

    int Result = EditOK;
    std::vector<CompType> Seen;
    int NewCompCommands = 0;
};

// The race files the data folder holds, by description; records whether the header was being reset when asked.
class ListedRaceFiles : public RaceFileCatalog {
public:
    // Matches by description alone and ignores the second argument. The flag is overwritten at
    // each call, so it tells about the last one.
    bool RaceFileOfDescriptionExists(const std::string& Description, int32_t) override {
        AskedWhileResetting = ResettingHeader;
        return Existing.count(Description) > 0;
    }
    std::set<std::string> Existing;
    bool AskedWhileResetting = false;
};

// The doubles are members, so a test can set their answers before a call and read what they
// recorded after it.
class TamselRace : public ::testing::Test {
protected:
    void SetUp() override {
        Defaults = DefaultsType{};
        // NewRace keeps some header fields, such as the series name, so the header page is cleared
        // first or values would leak from one test into the next.
        Race.HeaderPage = RaceHeaderPageType{};
        NewRace(Race);
        prompter->Clear();
    }

    // Adds competitors with the given bibs at 1, 2, ...
    void AddComps(const std::vector<std::string>& bibs) {
        for (const auto& bib : bibs) {
            // The count goes up before the bib is written, because competitors are numbered from
            // 1.
            ++Race.NumComps;
            Race.Comps[Race.NumComps].Bib = bib;
        }
    }
    // Appends runs on the given courses to a competitor; returns their pool indexes.
    std::vector<int> AddRuns(CompType& comp, const std::vector<int>& courses) {
        std::vector<int> indexes;
        for (int course : courses) {
            // Asking for one run more than the course has makes GetRun append a new one.
            RunType* run = GetRun(Race, comp, CountRuns(Race, comp, course) + 1, course);
            // Turns the pointer back into a pool index counted from 1: a run at Runs[3] is 2 past
            // Runs[1], and 2 + 1 is 3.
            indexes.push_back(static_cast<int>(run - &Race.Runs[1]) + 1);
        }
        return indexes;
    }
    std::vector<int> ListOf(const CompType& comp) {
        std::vector<int> list;
        // The size limit ends the walk even if the list loops, so a broken list fails the
        // comparison instead of hanging the test.
        for (int i = comp.FirstRun; i != 0 && list.size() <= MaxRuns; i = Race.Runs[i].Next)
            list.push_back(i);
        return list;
    }

    ScopedClock clock;
    ScopedPrompter prompter;
    RecordingEditor editor;
    // Declared after the editor it refers to, so it is built later and destroyed earlier, and the
    // installed reference does not outlive the object. The same holds for the race files below.
    ScopedInstall<CompEditorSeam> editorInstall{editor};
    ListedRaceFiles raceFiles;
    ScopedInstall<RaceFileCatalog> raceFilesInstall{raceFiles};
};

// ---- Finding by bib ----

TEST_F(TamselRace, FindCompByBibComparesWholeBibsWithoutRegardToCase) {
    // Bibs are compared as text, not as numbers: "12" and "012" are two competitors, and "12 "
    // with a blank at the end is neither.
    AddComps({"12", "012", "abc", "A1"});
    Race.Comps[5].Bib = "77"; // past NumComps: not a competitor
    Race.Comps[1550].Bib = "F1";
    Race.Comps[1549].Bib = "P3";
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 1},    {"012", 2}, {"ABC", 3}, {"abc", 3}, {"a1", 4}, {"f1", 1550}, {"F1", 1550},
        {"p3", 1549}, {"13", 0},  {"77", 0},  {"", 0},    {"F2", 0}, {"1", 0},     {"12 ", 0},
    };
    for (const auto& [bib, index] : cases) {
        // Starts at -1 to show that a failed search writes 0 and does not leave the old value.
        int found = -1;
        EXPECT_EQ(FindCompByBib(Race, bib, found), index != 0) << bib;
        EXPECT_EQ(found, index) << bib;
    }
}

TEST_F(TamselRace, FindCompByBibLooksForTemporaryBibsOnlyInTheTemporarySlots) {
    AddComps({"F1", "P12"}); // regular competitors with bibs of the temporary form
    Race.Comps[1550].Bib = "F7";
    // Slot 1549 stays empty. The search runs down from 1550 and stops there, so temporary slots
    // must be filled without gaps to be found.
    Race.Comps[1548].Bib = "F9"; // beyond the first empty slot from the top
    int index = -1;
    EXPECT_FALSE(FindCompByBib(Race, "F1", index));
    EXPECT_FALSE(FindCompByBib(Race, "p12", index));
    EXPECT_FALSE(FindCompByBib(Race, "F9", index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(FindCompByBib(Race, "f7", index));
    EXPECT_EQ(index, 1550);
}

TEST(TamselLib, TemporaryBibsAreTwoOrThreeCharactersStartingWithFOrP) {
    // The first letter and the length decide; the rest need not be a number, as "PX" and "FF"
    // show.
    for (std::string bib : {"F1", "f1", "F12", "P3", "p30", "PX", "FF"})
        EXPECT_TRUE(IsTempBib(bib)) << bib;
    for (std::string bib : {"F", "P", "F123", "A1", "1F", "", " F1"})
        EXPECT_FALSE(IsTempBib(bib)) << bib;
}

// ---- Creating by bib ----

TEST_F(TamselRace, TemporaryBibsFillTheSlotsFromTheTopUpperCasedAndWithoutAQuestion) {
    AddComps({"1"});
    Defaults.Pacesetter[3].Name = "Ann Smith";
    // The first three bibs take 1550, 1549 and 1548. The repeats, in either case of letter, must
    // find those slots again and take no new one.
    const std::vector<std::pair<std::string, int>> steps = {
        {"F1", 1550}, {"f2", 1549}, {"P3", 1548}, {"F1", 1550}, {"f1", 1550}, {"F2", 1549}, {"p3", 1548},
    };
    for (const auto& [bib, slot] : steps) {
        int index = -1;
        GetOrCreateComp(Race, bib, index, Defaults.Pacesetter);
        EXPECT_EQ(index, slot) << bib;
    }
    EXPECT_EQ(Race.Comps[1550].Bib.str(), "F1");
    EXPECT_EQ(Race.Comps[1549].Bib.str(), "F2");
    const CompType& p3 = Race.Comps[1548];
    EXPECT_EQ(p3.Bib.str(), "P3");
    EXPECT_EQ(p3.FirstName.str(), "Ann");
    EXPECT_EQ(p3.LastName.str(), "Smith");
    EXPECT_EQ(p3.Sex, ' ');
    EXPECT_TRUE(Race.Comps[1547].Bib.empty());
    // Temporary competitors are not part of the count of regular ones.
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Beeps, 0);
    EXPECT_TRUE(editor.Seen.empty());
}

TEST_F(TamselRace, PacesetterBibsTakeTheNameFromTheSettingsList) {
    Defaults.Pacesetter[1].Name = "Cher";
    Defaults.Pacesetter[2].Name = "Mary Ann Evans";
    Defaults.Pacesetter[30].Name = "Last One";
    struct Case {
        std::string bib, first, last;
    };
    // The number after P picks the entry, so "P02" reads entry 2 just as "P2" does. The name is
    // cut at its first blank, and a single word becomes the last name. P31, P0 and PX match no
    // entry and leave both names empty.
    const std::vector<Case> cases = {
        {"P1", "", "Cher"}, {"P2", "Mary", "Ann Evans"},  {"P30", "Last", "One"}, {"P31", "", ""}, {"P0", "", ""},
        {"PX", "", ""},     {"P02", "Mary", "Ann Evans"},
    };
    for (const auto& c : cases) {
        int index = 0;
        GetOrCreateComp(Race, c.bib, index, Defaults.Pacesetter);
        // A bib without an entry in the list still gets a competitor, just one without a name.
        ASSERT_NE(index, 0) << c.bib;
        EXPECT_EQ(Race.Comps[index].FirstName.str(), c.first) << c.bib;
        EXPECT_EQ(Race.Comps[index].LastName.str(), c.last) << c.bib;
    }
}

TEST_F(TamselRace, AFiftyFirstTemporaryBibIsRefusedAndChangesNothing) {
    AddComps({"1"});
    // The regular competitors are at their limit too, so the temporary bibs must fit in the slots
    // above MaxComps.
    Race.NumComps = MaxComps;
    Race.Comps[MaxComps].Bib = "1500";
    for (int n = 1; n <= 50; ++n) {
        int index = 0;
        GetOrCreateComp(Race, "F" + std::to_string(n), index, Defaults.Pacesetter);
        // F1 gets 1550 and F50 gets 1551 - 50 = 1501, the last slot above the regular ones.
        EXPECT_EQ(index, MaxSlots + 1 - n);
    }
    auto before = std::make_unique<RaceType>(Race);
    int index = -1;
    GetOrCreateComp(Race, "f51", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(Race == *before);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    // The message shows the bib in upper case although "f51" was asked for.
    EXPECT_NE(prompter->Messages[0].Text.find("F51"), std::string::npos);
    // Existing temporary bibs are still found.
    GetOrCreateComp(Race, "f50", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 1501);
}

TEST_F(TamselRace, ABlankBibIsAnError) {
    int index = -1;
    GetOrCreateComp(Race, "", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 0);
    // The error is the one message, so a blank bib is refused before the question whether to
    // create it.
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Blank Bib !"});
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
}

TEST_F(TamselRace, ANewRegularBibIsCreatedOnlyWhenTheOperatorSaysYes) {
    AddComps({"1"});
    int index = -1;
    GetOrCreateComp(Race, "42", index, Defaults.Pacesetter); // the scripted prompter answers No
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Race.NumComps, 1);
    EXPECT_EQ(prompter->Beeps, 1);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Confirm);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(prompter->Messages[0].Text, "Bib not found, create ?\r\r42");
    EXPECT_TRUE(editor.Seen.empty());

    prompter->Answer(MsgAnswer::Yes);
    // A status other than 0 is set so that its reset after the edit can be seen.
    Race.HeaderPage.Status = 2;
    GetOrCreateComp(Race, "abc", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Race.NumComps, 2);
    ASSERT_EQ(editor.Seen.size(), 1u);
    // The editor receives the new competitor with its bib and the sex 'M' already filled in.
    EXPECT_EQ(editor.Seen[0].Bib.str(), "abc");
    EXPECT_EQ(editor.Seen[0].Sex, 'M');
    EXPECT_EQ(Race.Comps[2].FirstName.str(), "Edited");
    EXPECT_EQ(Race.Comps[2].Bib.str(), "abc"); // regular bibs keep their case
    EXPECT_EQ(Race.HeaderPage.Status, 0);
    EXPECT_EQ(editor.NewCompCommands, 0);
    // The lookup ignores case, so this finds competitor 2 and creates no third one.
    GetOrCreateComp(Race, "ABC", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 2);
}

TEST_F(TamselRace, TheEditorsAnswerDecidesWhatFollows) {
    struct Case {
        int result;
        int expectedStatus;
        int newCompCommands;
        std::string firstName;
    };
    // After a cancel the competitor stays in the race with its bib and sex, but the header status
    // is not reset. EditNewComp does what EditOK does and also issues the command for the next new
    // competitor.
    const std::vector<Case> cases = {
        {CompEditorSeam::EditOK, 0, 0, "Edited"},
        {CompEditorSeam::EditCancel, 2, 0, ""},
        {CompEditorSeam::EditNewComp, 0, 1, "Edited"},
    };
    for (const auto& c : cases) {
        NewRace(Race);
        // Assigns into the existing object, so the editor that was installed stays the same one.
        editor = RecordingEditor{};
        editor.Result = c.result;
        // Must come after NewRace, which sets the status to 0.
        Race.HeaderPage.Status = 2;
        prompter->Answer(MsgAnswer::Yes);
        int index = 0;
        GetOrCreateComp(Race, "7", index, Defaults.Pacesetter);
        ASSERT_EQ(index, 1);
        EXPECT_EQ(Race.HeaderPage.Status, c.expectedStatus) << c.result;
        EXPECT_EQ(editor.NewCompCommands, c.newCompCommands) << c.result;
        EXPECT_EQ(Race.Comps[1].FirstName.str(), c.firstName) << c.result;
        EXPECT_EQ(Race.Comps[1].Bib.str(), "7");
        EXPECT_EQ(Race.Comps[1].Sex, 'M');
    }
}

TEST_F(TamselRace, WithoutAnEditorTheNewCompetitorKeepsItsBibAndSexOnly) {
    Installed<CompEditorSeam>::Install(nullptr);
    prompter->Answer(MsgAnswer::Yes);
    int index = 0;
    GetOrCreateComp(Race, "7", index, Defaults.Pacesetter);
    ASSERT_EQ(index, 1);
    CompType expected;
    expected.Bib = "7";
    expected.Sex = 'M';
    // Comparing the whole record shows that no field besides bib and sex was filled in.
    EXPECT_EQ(Race.Comps[1], expected);
}

TEST_F(TamselRace, AFullRaceRefusesTheFifteenHundredFirstCompetitor) {
    Race.NumComps = MaxComps;
    prompter->Answer(MsgAnswer::Yes);
    int index = -1;
    GetOrCreateComp(Race, "1501", index, Defaults.Pacesetter);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Race.NumComps, MaxComps);
    // Slot 1501 is the first of the temporary ones, so writing a regular competitor there would
    // take a place kept for forerunners and pacesetters.
    EXPECT_TRUE(Race.Comps[1501].Bib.empty());
    // The limit is checked after the operator has agreed, so the question comes first and the
    // refusal second.
    EXPECT_EQ(prompter->Texts(),
              (std::vector<std::string>{"Bib not found, create ?\r\r1501", "Too many competitors!"}));
    EXPECT_TRUE(editor.Seen.empty());
}

// ---- Swapping, emptying, names ----

TEST_F(TamselRace, SwapCompsMovesTheRunListsWithTheCompetitors) {
    AddComps({"1", "2"});
    Race.Comps[1].ChipIDs[2] = "chip";
    AddRuns(Race.Comps[1], {1, 2});
    AddRuns(Race.Comps[2], {1});
    // Marks the single run of competitor 2, so that it can be recognised from slot 1 after the
    // swap.
    Race.Runs[Race.Comps[2].FirstRun].FinishTOD = 65430;
    SwapComps(Race, 1, 2);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "2");
    EXPECT_EQ(Race.Comps[2].Bib.str(), "1");
    EXPECT_EQ(Race.Comps[2].ChipIDs[2], "chip");
    EXPECT_EQ(TotalRuns(Race, Race.Comps[1]), 1);
    EXPECT_EQ(TotalRuns(Race, Race.Comps[2]), 2);
    EXPECT_EQ(RunFinish(Race, Race.Comps[1], 1, 1), 65430);
}

TEST_F(TamselRace, IndexesOutsideTheRecordThrowAndWriteNothing) {
    AddComps({"1"});
    auto before = std::make_unique<RaceType>(Race);
    // Both indexes must be checked before anything moves, or competitor 1 could be half swapped
    // when the second index fails. Slot 0 is refused like one past the end.
    EXPECT_THROW(SwapComps(Race, 1, MaxSlots + 1), RangeError);
    EXPECT_THROW(SwapComps(Race, 0, 1), RangeError);
    Race.Comps[1].FirstRun = MaxRuns + 1;
    EXPECT_THROW(CountRuns(Race, Race.Comps[1], 1), RangeError);
    EXPECT_THROW(GetRun(Race, Race.Comps[1], 1, 1), RangeError);
    // Takes back the test's own damage, so that the comparison shows what the calls themselves
    // wrote.
    Race.Comps[1].FirstRun = 0;
    EXPECT_TRUE(Race == *before);
}

TEST_F(TamselRace, NewRaceEmptiesEverythingAndStartsADailyRace) {
    clock.Date = 20160214;
    AddComps({"1", "2"});
    AddRuns(Race.Comps[1], {1, 1});
    Race.Comps[1550].Bib = "F1";
    Race.Header.ParTime[2] = 30000;
    Race.Header.PacesetterTime[1] = 29000;
    Race.Header.Pacesetter[1].Name = "Ann";
    Race.Header.LTQueue[2000].LTToSend = "hello";
    Race.Header.LTID = 5;
    Race.Header.LTQueueTail = 3;
    Race.RawTimerData.Lines = {"raw"};
    Race.HeaderPage.RaceDescription = "Old";
    Race.HeaderPage.Weather = "Snow";
    Race.HeaderPage.RaceComments = "Icy";
    Race.HeaderPage.Optiv = Race.HeaderPage.ROC = Race.HeaderPage.SlalomLeft = Race.HeaderPage.SlalomRight = true;
    // The reset value of this flag is true, unlike the flags above, so it has to be false
    // beforehand for the reset to show.
    Race.HeaderPage.LTSend = false;
    Race.HeaderPage.HighSchool = 2;
    Race.HeaderPage.Status = 2;
    Race.HeaderPage.SeriesName = "Kept";

    NewRace(Race);

    // A freshly built race is the measure of empty, so fields added to these parts later are
    // covered as well.
    auto empty = std::make_unique<RaceType>();
    EXPECT_TRUE(Race.Header == empty->Header);
    EXPECT_TRUE(Race.Comps == empty->Comps);
    EXPECT_TRUE(Race.Runs == empty->Runs);
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_TRUE(Race.TimingLogPages == empty->TimingLogPages);
    EXPECT_TRUE(Race.RawTimerData.Lines.empty());
    EXPECT_EQ(Race.HeaderPage.RaceDate, 20160214);
    EXPECT_EQ(Race.HeaderPage.RaceDate, 20160214);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Daily Velmora");
    EXPECT_EQ(Race.HeaderPage.Weather, "");
    EXPECT_EQ(Race.HeaderPage.RaceComments, "");
    EXPECT_FALSE(Race.HeaderPage.Optiv || Race.HeaderPage.ROC || Race.HeaderPage.SlalomLeft ||
                 Race.HeaderPage.SlalomRight);
    EXPECT_TRUE(Race.HeaderPage.LTSend);
    EXPECT_EQ(Race.HeaderPage.HighSchool, 0);
    EXPECT_EQ(Race.HeaderPage.Status, 0);
    // The series name outlives the reset, unlike the description, weather and comments.
    EXPECT_EQ(Race.HeaderPage.SeriesName, "Kept");
    // The race files are asked about while the header is marked as resetting, and the mark is gone
    // once NewRace returns.
    EXPECT_TRUE(raceFiles.AskedWhileResetting);
    EXPECT_FALSE(ResettingHeader);
}

TEST_F(TamselRace, TheDailyDescriptionTakesTheFirstNumberWithoutARaceFile) {
    // The plain name comes first and the numbers go on from 2. With the plain name and 2 taken,
    // the gap at 3 is used although 4 exists.
    raceFiles.Existing = {"Daily Velmora", "Daily Velmora 2", "Daily Velmora 4"};
    InitRaceHeader(Race);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Daily Velmora 3");
    // The plain name is free here and wins, even though a numbered one exists.
    raceFiles.Existing = {"Daily Velmora 2"};
    InitRaceHeader(Race);
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Daily Velmora");
}

TEST_F(TamselRace, CountCompsWithRunsCountsOnlyRaceCompetitors) {
    AddComps({"1", "2", "3"});
    AddRuns(Race.Comps[1], {1});
    AddRuns(Race.Comps[3], {2, 2});
    int temp = 0;
    GetOrCreateComp(Race, "F1", temp, Defaults.Pacesetter);
    AddRuns(Race.Comps[temp], {1});
    // Competitor 2 has no runs, competitor 3 counts once for two runs, and the forerunner is left
    // out, which leaves 2.
    EXPECT_EQ(CountCompsWithRuns(Race), 2);
}

TEST(TamselLib, DisplayNameAndHomeTown) {
    CompType c;
    c.FirstName = "Ann";
    c.LastName = "Smith";
    EXPECT_EQ(CompDisplayName(c), "Ann Smith");
    c.Initial = 'B';
    EXPECT_EQ(CompDisplayName(c), "Ann B Smith");
    c.City = "Vail";
    c.State = "CO";
    EXPECT_EQ(CompHomeTown(c), "Vail CO");
    // The blank between city and state is there even when both are empty.
    EXPECT_EQ(CompHomeTown(CompType{}), " ");
}

// ---- The run pool ----

TEST_F(TamselRace, GetRunAppendsAtTheEndOfTheSharedList) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    std::vector<int> runs = AddRuns(c, {1, 1});
    // Run 1 of course 2 goes behind the two runs of course 1: there is one list for both courses,
    // and run numbers are counted within a course.
    RunType* run = GetRun(Race, c, 1, 2);
    EXPECT_EQ(run->Status, RunOnCourse);
    EXPECT_EQ(run->Course, 2);
    EXPECT_EQ(run->Next, 0);
    EXPECT_EQ(CountRuns(Race, c, 1), 2);
    EXPECT_EQ(CountRuns(Race, c, 2), 1);
    EXPECT_EQ(TotalRuns(Race, c), 3);
    EXPECT_EQ(ListOf(c), (std::vector<int>{runs[0], runs[1], static_cast<int>(run - &Race.Runs[1]) + 1}));
    // Existing runs are found, not created again; N below 1 is the first.
    EXPECT_EQ(GetRun(Race, c, 2, 1), &Race.Runs[runs[1]]);
    EXPECT_EQ(GetRun(Race, c, 0, 1), &Race.Runs[runs[0]]);
    EXPECT_EQ(GetRun(Race, c, -3, 2), run);
    EXPECT_EQ(TotalRuns(Race, c), 3);
    // Asking for run 5 of two creates run 3.
    GetRun(Race, c, 5, 1);
    EXPECT_EQ(CountRuns(Race, c, 1), 3);
}

TEST_F(TamselRace, RunsOfSeveralCompetitorsShareThePoolLowestFreeSlotFirst) {
    AddComps({"1", "2"});
    EXPECT_EQ(AddRuns(Race.Comps[1], {1}), std::vector<int>{1});
    EXPECT_EQ(AddRuns(Race.Comps[2], {1, 2}), (std::vector<int>{2, 3}));
    // Slots 2 and 3 went to the other competitor, so the list of competitor 1 jumps from 1 to 4.
    // Neighbours in a list need not be neighbours in the pool.
    EXPECT_EQ(AddRuns(Race.Comps[1], {2}), std::vector<int>{4});
    EXPECT_EQ(ListOf(Race.Comps[1]), (std::vector<int>{1, 4}));
}

TEST_F(TamselRace, DeletingTheMiddleRunRelinksTheListAndFreesTheSlot) {
    AddComps({"1", "2"});
    CompType& c = Race.Comps[1];
    std::vector<int> runs = AddRuns(c, {1, 1, 1});
    // Gives the run some contents, so that a slot freed without being cleared would differ from an
    // empty run below.
    Race.Runs[runs[1]].StartTOD = 100;
    Race.Runs[runs[1]].STime = 100;
    DeleteRun(Race, c, 2, 1);
    EXPECT_EQ(ListOf(c), (std::vector<int>{runs[0], runs[2]}));
    EXPECT_EQ(Race.Runs[runs[0]].Next, runs[2]);
    EXPECT_EQ(Race.Runs[runs[1]], RunType{});
    // The freed slot is the lowest free one: the next new run of any competitor takes it.
    EXPECT_EQ(AddRuns(Race.Comps[2], {2}), std::vector<int>{runs[1]});
}

TEST_F(TamselRace, DeleteRunTable) {
    struct Case {
        std::vector<int> courses; // the list, in order
        int n, course;
        std::vector<int> remainingPositions; // positions (0-based) of the original list that remain
    };
    // The number counts runs on the given course, while the remaining positions count in the whole
    // list: run 2 of course 1 in {1, 2, 1} is position 2.
    const std::vector<Case> cases = {
        {{1, 2, 1}, 1, 1, {1, 2}}, // the first run: FirstRun moves on
        {{1, 2, 1}, 2, 1, {0, 1}}, // the last run
        {{1, 2, 1}, 1, 2, {0, 2}}, // the only course-2 run, in the middle
        {{1}, 1, 1, {}},           // the only run
        {{1, 1}, 3, 1, {0, 1}},    // a run that did not exist: created and removed again
        {{}, 1, 2, {}},            // no runs at all
        {{2, 2, 2}, 3, 2, {0, 1}},
    };
    for (const auto& c : cases) {
        NewRace(Race);
        AddComps({"1"});
        CompType& comp = Race.Comps[1];
        std::vector<int> runs = AddRuns(comp, c.courses);
        DeleteRun(Race, comp, c.n, c.course);
        std::vector<int> expected;
        for (int p : c.remainingPositions)
            expected.push_back(runs[p]);
        EXPECT_EQ(ListOf(comp), expected);
        // Counts the used slots of the whole pool, so a run that was unlinked from the list but
        // not freed would be noticed.
        int used = 0;
        for (const RunType& r : Race.Runs)
            if (r.Status != RunFree) ++used;
        EXPECT_EQ(used, static_cast<int>(expected.size()));
    }
}

TEST_F(TamselRace, DeleteCourseRunsAndDeleteAllRuns) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    // The course 2 runs stand alone in the middle and as a pair at the end, so the removal has to
    // relink across one run and also drop two in a row.
    std::vector<int> runs = AddRuns(c, {1, 2, 1, 2, 2});
    DeleteCourseRuns(Race, c, 2);
    EXPECT_EQ(ListOf(c), (std::vector<int>{runs[0], runs[2]}));
    EXPECT_EQ(CountRuns(Race, c, 2), 0);
    AddRuns(c, {2});
    DeleteAllRuns(Race, c);
    EXPECT_EQ(c.FirstRun, 0);
    auto empty = std::make_unique<RaceType>();
    EXPECT_TRUE(Race.Runs == empty->Runs);
}

TEST_F(TamselRace, AFullPoolRefusesANewRunAndChangesNoList) {
    AddComps({"1", "2"});
    for (int i = 1; i <= MaxRuns; ++i) {
        RunType& r = Race.Runs[i];
        r.Status = RunFinished;
        r.Course = 1;
        // Both run 2999 and run 3000 get a Next of 0, which makes two separate lists that together
        // use up the pool.
        r.Next = (i < MaxRuns - 1) ? i + 1 : 0; // competitor 1: runs 1..2999, competitor 2: run 3000
    }
    Race.Comps[1].FirstRun = 1;
    Race.Comps[2].FirstRun = MaxRuns;
    EXPECT_EQ(CountRuns(Race, Race.Comps[1], 1), MaxRuns - 1); // the longest list is walked to its end
    auto before = std::make_unique<RaceType>(Race);
    EXPECT_THROW(GetRun(Race, Race.Comps[2], 2, 1), RangeError);
    // Competitor 2 has a run on course 1, but none on course 2, so this call needs a new slot too.
    EXPECT_THROW(GetRun(Race, Race.Comps[2], 1, 2), RangeError);
    int empty = 0;
    // Covers the empty list, where a new run would have to be entered in FirstRun instead of in
    // the Next of an earlier run.
    GetOrCreateComp(Race, "F1", empty, Defaults.Pacesetter);
    EXPECT_THROW(GetRun(Race, Race.Comps[empty], 1, 1), RangeError);
    // The forerunner was added after the snapshot and is removed by hand, so the comparison judges
    // GetRun alone.
    Race.Comps[empty] = CompType{};
    EXPECT_TRUE(Race == *before);
    // Existing runs are still reached.
    EXPECT_EQ(RunStatus(Race, Race.Comps[2], 1, 1), RunFinished);
}

TEST_F(TamselRace, ALoopingRunListGivesAnErrorAndChangesNothing) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    std::vector<int> runs = AddRuns(c, {1, 2, 1});
    // The third run leads back to the first. The calls below ask for more than the list can give,
    // so each of them has to go round.
    Race.Runs[runs[2]].Next = runs[0];
    auto before = std::make_unique<RaceType>(Race);
    int course = 0, no = 0;
    EXPECT_THROW(CountRuns(Race, c, 1), RangeError);
    EXPECT_THROW(TotalRuns(Race, c), RangeError);
    EXPECT_THROW(GetRun(Race, c, 5, 1), RangeError);
    EXPECT_THROW(DeleteRun(Race, c, 5, 2), RangeError);
    EXPECT_THROW(DeleteCourseRuns(Race, c, 1), RangeError);
    EXPECT_THROW(GetRunAny(Race, c, 5, course, no), RangeError);
    EXPECT_THROW(RunStatusAny(Race, c, 4), RangeError);
    EXPECT_TRUE(Race == *before);
    // Runs before the loop closes are still found.
    EXPECT_EQ(GetRun(Race, c, 1, 2), &Race.Runs[runs[1]]);
}

TEST_F(TamselRace, LoopsOfEveryShapeAreCaughtBeforeASlotIsCountedTwice) {
    struct Case {
        int length;  // runs 1..length linked in order, all on course 1
        int loopsTo; // where the last one points
    };
    // The loops close at the first run, behind a leading part as in 5 to 3, and across the whole
    // pool. In the last two cases each slot of the pool is in the list once before one repeats.
    const std::vector<Case> cases = {{2, 1}, {3, 2}, {4, 1}, {5, 3}, {MaxRuns, 1}, {MaxRuns, MaxRuns - 1}};
    for (const auto& c : cases) {
        NewRace(Race);
        AddComps({"1"});
        for (int i = 1; i <= c.length; ++i)
            Race.Runs[i] = RunType{RunFinished, 0, 0, 1, i < c.length ? i + 1 : c.loopsTo, 0, 0};
        Race.Comps[1].FirstRun = 1;
        EXPECT_THROW(CountRuns(Race, Race.Comps[1], 1), RangeError) << c.length << "->" << c.loopsTo;
        // Asks for one run more than there are, so the walk cannot stop early at a match and must
        // notice the loop before it adds a run.
        EXPECT_THROW(GetRun(Race, Race.Comps[1], c.length + 1, 1), RangeError) << c.length << "->" << c.loopsTo;
        // The closing link is left as it was; these loops are reported and not repaired.
        EXPECT_EQ(Race.Runs[c.length].Next, c.loopsTo);
    }
}

TEST_F(TamselRace, ARunPointingToItselfEndsTheListAndIsRepaired) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    std::vector<int> runs = AddRuns(c, {1, 1});
    Race.Runs[runs[1]].Next = runs[1];
    EXPECT_EQ(CountRuns(Race, c, 1), 2);
    // Counting has written to the race: a run whose Next is its own index gets a Next of 0. So
    // CountRuns is not a pure read.
    EXPECT_EQ(Race.Runs[runs[1]].Next, 0);
    // Breaks the link again, because the count above has already mended it.
    Race.Runs[runs[1]].Next = runs[1];
    DeleteRun(Race, c, 2, 1);
    EXPECT_EQ(ListOf(c), std::vector<int>{runs[0]});
    EXPECT_EQ(Race.Runs[runs[0]].Next, 0);
}

TEST_F(TamselRace, GetRunAnyNumbersTheRunOnItsCourse) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    std::vector<int> runs = AddRuns(c, {1, 2, 1, 2, 2});
    // Each entry is the position in the list, the course, and the number on that course. The
    // fourth run is the second one on course 2 and so gives 4, 2, 2.
    const std::vector<std::tuple<int, int, int>> expected = {{1, 1, 1}, {2, 2, 1}, {3, 1, 2}, {4, 2, 2}, {5, 2, 3}};
    for (const auto& [n, course, no] : expected) {
        int gotCourse = 0, gotNo = 0;
        EXPECT_EQ(GetRunAny(Race, c, n, gotCourse, gotNo), &Race.Runs[runs[n - 1]]);
        EXPECT_EQ(gotCourse, course);
        EXPECT_EQ(gotNo, no);
    }
    int course = 0, no = 0;
    // Past the end this throws, where GetRun would append a new run.
    EXPECT_THROW(GetRunAny(Race, c, 6, course, no), RangeError);
}

TEST_F(TamselRace, RunTimeCutsToHundredthsAndCountsRunsAcrossMidnight) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    struct Case {
        int32_t start, finish, time;
    };
    // 36065437 - 36000000 is 65437 and is cut to 65430, not rounded. A finish before the start
    // gains a day of 86400000: 5000 - 86390000 becomes 15000. A finish of 0 means no time and is
    // not taken for midnight.
    const std::vector<Case> cases = {
        {36000000, 36065437, 65430},
        {36000000, 36065430, 65430},
        {1, 65431, 65430},       // a time entered as elapsed
        {86390000, 5000, 15000}, // crossed midnight
        {86399999, 9, 10},
        {36000000, 0, 0}, // not finished
        {0, 0, 0},
        {36000000, 36000009, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // All runs are on course 1 and created in order, so the number on the course equals the
        // position in the list and both ways of asking can share one index.
        RunType* run = GetRun(Race, c, static_cast<int>(i) + 1, 1);
        run->StartTOD = cases[i].start;
        run->FinishTOD = cases[i].finish;
        run->Status = RunFinished;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        EXPECT_EQ(RunTime(Race, c, n, 1), cases[i].time) << i;
        EXPECT_EQ(RunTimeAny(Race, c, n), cases[i].time) << i;
        EXPECT_EQ(RunStart(Race, c, n, 1), cases[i].start);
        EXPECT_EQ(RunFinish(Race, c, n, 1), cases[i].finish);
    }
    // A position outside the list gives 0 here and starts no run, which the total below confirms.
    EXPECT_EQ(RunTimeAny(Race, c, static_cast<int>(cases.size()) + 1), 0);
    EXPECT_EQ(RunTimeAny(Race, c, 0), 0);
    EXPECT_EQ(TotalRuns(Race, c), static_cast<int>(cases.size()));
}

TEST_F(TamselRace, FormattedRunTimesShowTheStatus) {
    AddComps({"1"});
    CompType& c = Race.Comps[1];
    struct Case {
        int32_t status;
        std::string time, seconds;
    };
    // The texts are eight characters wide whatever the status, so columns stay aligned. All four
    // runs get the same times below, so the status alone makes the difference.
    const std::vector<Case> cases = {
        {RunFinished, " 1:05.43", "   65.43"},
        {RunDNF, "     DNF", "     DNF"},
        {RunDSQ, "     DSQ", "     DSQ"},
        {RunOnCourse, "        ", "        "},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        RunType* run = GetRun(Race, c, static_cast<int>(i) + 1, 2);
        run->Status = cases[i].status;
        run->StartTOD = 36000000;
        run->FinishTOD = 36065437;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        EXPECT_EQ(RunStatus(Race, c, n, 2), cases[i].status);
        EXPECT_EQ(RunStatusAny(Race, c, n), cases[i].status);
        EXPECT_EQ(FormatRunTime(Race, c, n, 2), cases[i].time);
        EXPECT_EQ(FormatRunTimeAny(Race, c, n), cases[i].time);
        EXPECT_EQ(FormatRunTimeSeconds(Race, c, n, 2), cases[i].seconds);
    }
    // Asking by position in the list reports a missing run as status 0 and blank text, and the
    // total stays at 4.
    EXPECT_EQ(RunStatusAny(Race, c, 5), 0);
    EXPECT_EQ(FormatRunTimeAny(Race, c, 5), "        ");
    EXPECT_EQ(TotalRuns(Race, c), 4);
    // Through GetRun, a run that does not exist is started.
    EXPECT_EQ(FormatRunTime(Race, c, 5, 2), "        ");
    EXPECT_EQ(RunStatus(Race, c, 5, 2), RunOnCourse);
    // Asking for the text by course and number has added a run, so even a display call of this
    // kind can change the race and needs a free slot.
    EXPECT_EQ(TotalRuns(Race, c), 5);
}

} // namespace
