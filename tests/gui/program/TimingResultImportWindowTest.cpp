/*
 * Runs the Brower timing file import through its menu action and checks the race in memory, the
 * message shown and the grid. A test makes the text with ResultFile or by hand, stores it with
 * Write and passes the path to Import, which scripts the file dialog's answer before it triggers
 * the action. The import changes the global Race, so tests of a refused or repeated import copy
 * the race first and compare the whole of it afterwards.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/exchange/TimingResultImport.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/TextAndTime.h"
#include "gui/program/CompGridModel.h"
#include "platform/Cp1252.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>

#include <array>
#include <fstream>
#include <memory>

namespace {

// A result file as the timing system writes it: a heading, then sequence, bib, status and time in columns
// 1-7, 9-13, 15-19 and 23-30.
std::string ResultFile(const std::vector<std::array<const char*, 4>>& lines) {
    std::string text = "  Seq   Bib  Stat    Time\r\n\r\n";
    // The fields and gaps before the time take 7 + 1 + 5 + 1 + 5 + 3 = 22 characters, which puts
    // the time in column 23.
    for (const auto& [seq, bib, status, time] : lines)
        text +=
            PadLeft(seq, 7) + " " + PadRight(bib, 5) + " " + PadRight(status, 5) + "   " + PadLeft(time, 8) + "\r\n";
    return text;
}

class TimingResultImportWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
        FillRace(3);
        // Any value but 0 would do: a successful import sets the status to 0, and a failed one
        // must leave the 2.
        Race.HeaderPage.Status = 2;
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = install.Root() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // File > Import > Import Brower Timing File on the file.
    void Import(const std::string& path) {
        // Earlier messages are dropped, so the message count and Shown speak of this import alone.
        prompter->Messages.clear();
        prompter->File(path);
        Find<QAction>("ImportBrowerTimingFile1")->trigger();
    }
    std::string Shown() { return prompter->Messages.empty() ? "" : prompter->Messages.back().Text; }
    QString GridCell(int row, int column) { return MainForm()->GridModel()->index(row, column).data().toString(); }

    // One line for each case: a bib already in the race, a new bib, a DNF without a time, a
    // forerunner and bib 0. The bib 0 line appears in none of the counts reported, so the file
    // yields four results.
    const std::string good = ResultFile({{"1", "2", "", "41.37"},
                                         {"2", "12", "", "1:05.4"},
                                         {"3", "3", "DNF", ""},
                                         {"4", "F1", "", "39.99"},
                                         {"5", "0", "", "40.00"}});
};

TEST_F(TimingResultImportWindowTest, TheImportIsOnTheFileMenuAndAddsTheFilesResultsToTheRace) {
    auto* import = Find<QMenu>("Import1");
    ASSERT_TRUE(import);
    EXPECT_TRUE(Find<QMenu>("File1")->actions().contains(import->menuAction()));
    EXPECT_EQ(Find<QAction>("ImportBrowerTimingFile1")->text(), QStringLiteral("Import Brower Timing File"));

    // FillRace may have given the competitor runs already, so the new run is looked for at one
    // past this count.
    const int runsOf2 = CountRuns(Race, Race.Comps[2], 1);
    Import(Write("good.txt", good));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
    EXPECT_EQ(Shown(), "Results for 2 existing competitors and 1 new competitors added.\r\r1 forerunner and "
                       "pacesetter results were added to their temporary slots.");
    EXPECT_EQ(CountRuns(Race, Race.Comps[2], 1), runsOf2 + 1);
    // Times are held in thousandths of a second: 41.37 becomes 41370, and 1:05.4 becomes 60000 +
    // 5400 = 65400.
    EXPECT_EQ(RunTime(Race, Race.Comps[2], runsOf2 + 1, 1), 41370);
    ASSERT_EQ(Race.NumComps, 4);
    EXPECT_EQ(Race.Comps[4].Bib.str(), "12");
    EXPECT_EQ(RunTime(Race, Race.Comps[4], 1, 1), 65400); // m:ss read as minutes and seconds
    EXPECT_EQ(RunStatus(Race, Race.Comps[3], CountRuns(Race, Race.Comps[3], 1), 1), RunDNF);
    EXPECT_EQ(Race.Comps[MaxSlots].Bib.str(), "F1"); // a forerunner is no competitor
    EXPECT_EQ(Race.HeaderPage.Status, 0);

    // The grid shows the new competitor and its run at its next refreshes.
    Tick2(2);
    // Grid rows count from 0 and competitors from 1, so the new competitor 4 is in row 3.
    ASSERT_EQ(MainForm()->GridModel()->rowCount(), 4);
    EXPECT_EQ(GridCell(3, 0), QStringLiteral("12"));
    Tick1();
    EXPECT_EQ(Find<QButtonGroup>("StatusRadioGroup")->checkedId(), 0);
}

TEST_F(TimingResultImportWindowTest, ASecondImportOfTheSameFileAddsNoSecondRuns) {
    const std::string path = Write("good.txt", good);
    Import(path);
    // Copied after the first import, so equality means that the second one changed nothing.
    auto before = std::make_unique<RaceType>(Race);
    Import(path);
    EXPECT_EQ(Shown(), "Results for 0 existing competitors and 0 new competitors added.\r\r4 results of this file "
                       "were already in the race and were not added again.");
    EXPECT_TRUE(Race == *before);
}

TEST_F(TimingResultImportWindowTest, ADamagedLineLeavesTheRaceAsItWasAndSaysWhichLine) {
    // Two good lines come before the damaged one, so an import that added results line by line
    // would show up as a difference from this copy.
    auto before = std::make_unique<RaceType>(Race);
    const std::string path =
        Write("damaged.txt", ResultFile({{"1", "2", "", "41.37"}, {"2", "12", "", "1:05.4"}, {"3", "3", "", "4l.20"}}));
    Import(path);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(Shown(), "Error with Brower file\r\r" + path +
                           "\r\rLine 5: the time '4l.20' is not a time in seconds or in minutes and seconds.\r\r"
                           "Nothing was imported.");
    EXPECT_TRUE(Race == *before);
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(TimingResultImportWindowTest, RefusedWhileASingleCourseScreenIsTiming) {
    TimingScreens.SingleCourseShowing = true;
    auto before = std::make_unique<RaceType>(Race);
    Import(Write("good.txt", good));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, TimingRefusalMessage);
    EXPECT_TRUE(Race == *before);
    TimingScreens = {};
}

TEST_F(TimingResultImportWindowTest, OneFilePerRunWithCRLineEndsIsTakenWholeAndASpilledBibRefusesItsFile) {
    // The timing system's files of two runs, lines ended by CR alone: the same DNF in each, "dnf" in lower case.
    const std::string run = "  Seq   Bib  Stat    Time\r      1 2     dnf\r      2 3              41.37\r";
    Import(Write("run1.txt", run));
    // The same text under another name counts as another run, while the same file imported again
    // adds nothing.
    Import(Write("run2.txt", run));
    EXPECT_EQ(Shown(), "Results for 2 existing competitors and 0 new competitors added.");
    for (int c : {2, 3}) {
        const int runs = CountRuns(Race, Race.Comps[c], 1);
        ASSERT_GE(runs, 2);
        EXPECT_EQ(RunStatus(Race, Race.Comps[c], runs, 1), c == 2 ? RunDNF : RunFinished);
        // The run before the last is checked too, which shows that each of the two files added its
        // own.
        EXPECT_EQ(RunStatus(Race, Race.Comps[c], runs - 1, 1), c == 2 ? RunDNF : RunFinished);
    }

    auto before = std::make_unique<RaceType>(Race);
    //                                                    columns: 1234567890123456789012345678901234
    const std::string path = Write("spilled.txt", "  Seq   Bib  Stat    Time\r\n      1 2               40.00\r\n"
                                                  "      2 123456           41.00\r\n");
    Import(path);
    EXPECT_EQ(Shown(), "Error with Brower file\r\r" + path +
                           "\r\rLine 3: the line has text in column 14, outside its fields.\r\rNothing was imported.");
    EXPECT_TRUE(Race == *before);
}

} // namespace
