/*
 * Checks the texts of the main window's status panels and caption, and the test for a due
 * autosave. The panel functions compute their text from the race or from the arguments, so a test
 * fills the race or passes a time and compares the whole string, blanks included. The autosave
 * check also reads the global TimeSaved.
 */
#include "core/program/MainStatus.h"

#include "core/program/ProgramLifecycle.h"

#include "support/RaceFixture.h"

namespace {

using MainStatusTest = RaceFixture;

TEST_F(MainStatusTest, ClockPanel) {
    // Times of day are milliseconds since midnight: 36005000 is 10 h and 5 s. Fractions of a
    // second are dropped, so 86399999 still shows 23:59:59.
    EXPECT_EQ(ClockPanelText(20151220, 36005000), "Dec 20, 2015  10:00:05");
    EXPECT_EQ(ClockPanelText(20160105, 999), "Jan 5, 2016  00:00:00");
    EXPECT_EQ(ClockPanelText(20160701, 86399999), "Jul 1, 2016  23:59:59");
}

TEST_F(MainStatusTest, CountsCompetitorsAndTheRunsInUse) {
    EXPECT_EQ(CompCountText(Race), "0 Competitors,    0 Times");
    int a = AddComp("1");
    AddRun(a, 1, RunFinished, 45000);
    EXPECT_EQ(CompCountText(Race), "1 Competitor,    1 Time");
    int b = AddComp("2");
    // A run counts as a time once it is in use, even without a result: the DNF and the run still
    // on course make three together with the first.
    AddRun(b, 1, RunDNF, 0);
    AddRun(b, 2, RunOnCourse, 0);
    EXPECT_EQ(CompCountText(Race), "2 Competitors,    3 Times");
}

TEST_F(MainStatusTest, CountsTheMedalsOfTheBestRunsWithTheHighestAsPlatinum) {
    SetPars(40000, 0);
    // Each time gets a competitor of its own and so is a best run. Against the par of 40000, 43500
    // is 8.75 % behind and 44000 exactly 10 %, which is already gold.
    const int32_t times[] = {43500, 43000, 44000, 46400, 60000}; // DBD, DBD, gold, silver (16 %), none
    for (int32_t time : times)
        AddRun(AddComp(std::to_string(time)), 1, RunFinished, time);
    // A DNF carries the time 0, which must not pass for a run faster than par.
    AddRun(AddComp("dnf"), 1, RunDNF, 0);
    EXPECT_EQ(MedalsText(Race), "Medals awarded: 2 Platinum,  1 Gold,  1 Silver,  0 Bronze");
}

TEST_F(MainStatusTest, SumsWhatWasPaidAndCountsWhoPaidNothing) {
    EXPECT_EQ(PaidText(Race), "Total Paid: $0.00  Comps: 0");
    Race.Comps[AddComp("1")].Paid = 2500;
    Race.Comps[AddComp("2")].Paid = 0;
    Race.Comps[AddComp("3")].Paid = 1005;
    EXPECT_EQ(PaidText(Race), "Total Paid: $35.05  Comps: 1");
    // The 1497 payments of 2000000000 cents add up to 2994000000000, far beyond 32 bits, so the
    // sum needs a wider type than the single amounts.
    for (int n = 4; n <= 1500; ++n)
        Race.Comps[AddComp(std::to_string(n))].Paid = 2000000000;
    EXPECT_EQ(PaidText(Race), "Total Paid: $29940000035.05  Comps: 1");
}

TEST_F(MainStatusTest, RemoteStationActivityCountsDownFromTheLastContact) {
    // The marks fit 10 minus ms / 200 with halves rounded to the even number: 1100 gives 4.5 and
    // 1300 gives 3.5, both four dots, while 1900 gives 0.5, which becomes 0 and shows n/a.
    const std::pair<int64_t, const char*> cases[] = {{0, ".........."}, {1000, "....."}, {1100, "...."},
                                                     {1300, "...."},    {1500, ".."},    {1800, "."},
                                                     {1900, " n/a"},    {2000, " n/a"},  {60000, " n/a"}};
    for (const auto& [ms, mark] : cases)
        EXPECT_EQ(ActivityMark(true, ms), mark) << ms;
    EXPECT_EQ(ActivityMark(false, 0), " invalid port");
    // Port 0 means not used and wins over the invalid port that the false would otherwise report.
    EXPECT_EQ(SerialStationPanelText("Remote #1", 0, false, 0), "Remote #1: not used");
    EXPECT_EQ(SerialStationPanelText("Desk", 3, true, 1000), "Desk [3] .....");
    EXPECT_EQ(SerialStationPanelText("Desk", 3, false, 1000), "Desk [3]  invalid port");
    EXPECT_EQ(NetworkStationPanelText(true, 3000), "Remote via LAN :  n/a");
}

TEST_F(MainStatusTest, Caption) {
    EXPECT_EQ(MainCaption("Alpine Test Area", "VLM 037 20151220 Daily Velmora.race"),
              "Velmora 1.01 rev 1 - 2015/16 - Alpine Test Area - VLM 037 20151220 Daily Velmora.race");
}

TEST_F(MainStatusTest, AutosaveIsDueOnlyAfterMoreThanAMinuteOnTheMonotonicClock) {
    TimeSaved = 5000000;
    EXPECT_FALSE(AutosaveDue(5000000 + 59000));
    // Exactly 60000 ms is not yet due; the limit itself is excluded.
    EXPECT_FALSE(AutosaveDue(5000000 + 60000));
    EXPECT_TRUE(AutosaveDue(5000000 + 60100));
}

} // namespace
