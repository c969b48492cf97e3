// The main window's competitor buttons, its "Other..." items and its sort menu, driven by their names on a race
// of 1,500 competitors opened from a real race file, answering with the scripted prompter.

#include "gui/program/MainWindowFixture.h"

#include "core/competitors/CompCommands.h"
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/race/CompEditorSeam.h"
#include "core/race/Sort.h"
#include "core/race/TextAndTime.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/MoveForm.h"
#include "support/ScriptedCompEditor.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

// Every test starts with 1,500 competitors whose bibs equal their row numbers, the competitor page
// in front and Status at 2. A command that changes what has to be sent therefore shows as a change
// of Status to 0, and a command that should not can be checked by the same field.
class CompetitorCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartProgram());
        // In place of the program's editor window, which the program installed as it started.
        Installed<CompEditorSeam>::Install(&editor);
        FillRace(MaxComps);
        // Every fourth competitor gets no id: 1 to 3 have LT1 to LT3, 4 is empty, 5 has LT5. The
        // delete test depends on an empty id lying inside its block 3 to 5.
        for (int i = 1; i <= MaxComps; ++i)
            Race.Comps[i].LTID = i % 4 == 0 ? "" : "LT" + std::to_string(i);
        Race.HeaderPage.RaceDescription = "Club Race";
        ASSERT_TRUE(SaveRace(Race, DataPath));
        // Worked out before NewRace, since the file name is derived from the race that was just
        // saved. Emptying the race and opening the file again means the tests run on competitors
        // that have been through the file.
        raceFile = (install.DataFolderPath() / RaceFileName(Race)).string();
        NewRace(Race);
        prompter->File(raceFile);
        Trigger("Open1");
        ASSERT_EQ(Race.NumComps, MaxComps);
        // Drops what opening the race left in the prompter, so that a test can read Messages.at(0)
        // as the first message of its own command.
        prompter->Clear();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        Page()->ShowRow(MaxComps);  // the grid as its refresh fills it within a few seconds
        Race.HeaderPage.Status = 2; // sent: a change sets it back to "needs to be sent"
    }

    // The seam holds a pointer to the editor member, which dies with this fixture, so it is taken
    // out before the base class tears down the window.
    void TearDown() override {
        Installed<CompEditorSeam>::Install(nullptr);
        MainWindowTest::TearDown();
    }

    CompetitorPage* Page() const { return MainForm()->CompetitorTab(); }
    QTableView* Grid() const { return Page()->Grid(); }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }
    // Rows top..bottom selected, top the current row.
    void Select(int top, int bottom) {
        // The last row is shown first, because the model gives no valid index for a row it does
        // not hold yet. Rows are counted from 1 here and from 0 in the model. The current row is
        // set before the block is selected: setCurrentIndex changes the selection too and would
        // otherwise cut the block down to one row.
        Page()->ShowRow(bottom);
        auto* model = Grid()->model();
        Grid()->setCurrentIndex(model->index(top - 1, 0));
        Grid()->selectionModel()->select(
            QItemSelection(model->index(top - 1, 0), model->index(bottom - 1, model->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Sends a real mouse click to the viewport, as the move command waits for one. After scrolling
    // to the top only the first rows are visible, so this suits low row numbers; the cell of a far
    // row would lie outside the viewport.
    void ClickRow(int row) {
        Grid()->scrollToTop();
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row - 1, 0));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The bibs of the first n competitors.
    static std::string Bibs(int n = 8) {
        std::ostringstream out;
        // Also stops at NumComps, so a race with fewer than n competitors gives a shorter string
        // rather than entries left over behind the end.
        for (int i = 1; i <= n && i <= Race.NumComps; ++i)
            out << (i > 1 ? " " : "") << Race.Comps[i].Bib.str();
        return out.str();
    }

    std::string raceFile;
    ScriptedCompEditor editor;
};

// One row of the table: the block Top..Bottom to select, the answers and inputs the prompts will
// take in order, and the command to run. The last three fields are the expected number of
// competitors, the first eight bibs, and whether Status went from 2 to 0.
struct CommandCase {
    const char* Name;
    int Top, Bottom;
    std::vector<MsgAnswer> Answers;
    std::vector<std::string> Inputs;
    std::function<void(CompetitorCommandsTest&)> Command;
    int NumComps;
    std::string FirstBibs;
    bool MarkedToSend;
};

// GoogleTest finds this by the argument's namespace and prints the case by its name instead of as
// raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.Name;
}

// The using declarations make the fixture's protected helpers public, because the lambdas made by
// Button, Menu and MoveBefore are not members and could not call them otherwise.
class CommandTable : public CompetitorCommandsTest, public ::testing::WithParamInterface<CommandCase> {
public:
    using CompetitorCommandsTest::Click;
    using CompetitorCommandsTest::ClickRow;
    using CompetitorCommandsTest::Trigger;
};

// The command takes the base fixture since CommandTable is itself built on CommandCase and comes
// later. The cast down holds because the table test passes itself, a CommandTable. Only the
// pointer to the name is captured, so the name must outlive the case, as a string literal does.
auto Button(const char* name) {
    return [name](CompetitorCommandsTest& t) { static_cast<CommandTable&>(t).Click(name); };
}
auto Menu(const char* name) {
    return [name](CompetitorCommandsTest& t) { static_cast<CommandTable&>(t).Trigger(name); };
}
// A move takes two steps: the button picks up the selected block, then a click names the row it
// goes in front of. Rows 5 to 7 before row 2 give 1 5 6 7 2 3 4 8; rows 2 to 3 before row 6 give 1
// 4 5 2 3 6.
auto MoveBefore(int row) {
    return [row](CompetitorCommandsTest& t) {
        auto& table = static_cast<CommandTable&>(t);
        table.Click("MoveButton");
        table.ClickRow(row);
    };
}

const std::string Unchanged = "1 2 3 4 5 6 7 8";
const MsgAnswer Yes = MsgAnswer::Yes, No = MsgAnswer::No, OK = MsgAnswer::OK, Cancel = MsgAnswer::Cancel;

TEST_P(CommandTable, LeavesTheCompetitorsInTheExpectedOrder) {
    const CommandCase& c = GetParam();
    Select(c.Top, c.Bottom);
    // Answers and inputs are queued before the command runs, because its prompts take them while
    // it is still running.
    for (MsgAnswer a : c.Answers)
        prompter->Answer(a);
    for (const std::string& input : c.Inputs)
        prompter->Input(input);
    c.Command(*this);
    EXPECT_EQ(Race.NumComps, c.NumComps);
    EXPECT_EQ(Bibs(), c.FirstBibs);
    // Compared with the flag instead of just expecting 0, so a command that should leave the race
    // as sent, such as a sort, fails if it marks it.
    EXPECT_EQ(Race.HeaderPage.Status == 0, c.MarkedToSend);
}

// With one row selected, sorting and reassigning take the whole list; with several they keep to
// the block. Sorting 5 to 9 downwards gives 9 8 7 6 5, of which the first eight bibs show all but
// the 5. Reassigning 1 to 3 from 5 gives 1501 to 1503, because the competitors outside the block
// hold 5 to 1500. Reassigning everyone from 101 has no outsiders to avoid. Sorts and refused
// commands leave Status alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTable,
    ::testing::Values(
        CommandCase{"DeleteOne", 3, 3, {Yes}, {}, Button("DeleteButton"), 1499, "1 2 4 5 6 7 8 9", true},
        CommandCase{"DeleteOneRefused", 3, 3, {No}, {}, Button("DeleteButton"), 1500, Unchanged, false},
        CommandCase{"DeleteBlock", 2, 4, {Yes}, {}, Button("DeleteButton"), 1497, "1 5 6 7 8 9 10 11", true},
        CommandCase{"MoveUp", 5, 7, {}, {}, MoveBefore(2), 1500, "1 5 6 7 2 3 4 8", true},
        CommandCase{"MoveDown", 2, 3, {}, {}, MoveBefore(6), 1500, "1 4 5 2 3 6 7 8", true},
        CommandCase{"MoveInsideTheBlock", 5, 7, {}, {}, MoveBefore(6), 1500, Unchanged, false},
        CommandCase{"SortAllByBibDescending",
                    1,
                    1,
                    {},
                    {},
                    Menu("Descending1"),
                    1500,
                    "1500 1499 1498 1497 1496 1495 1494 1493",
                    false},
        CommandCase{"SortBlockByBibDescending", 5, 9, {}, {}, Menu("Descending1"), 1500, "1 2 3 4 9 8 7 6", false},
        CommandCase{"ReverseAll",
                    1,
                    1,
                    {},
                    {},
                    Menu("ReverseCurrentOrder1"),
                    1500,
                    "1500 1499 1498 1497 1496 1495 1494 1493",
                    false},
        CommandCase{"ReassignAllFrom101",
                    1,
                    1,
                    {},
                    {"101"},
                    Menu("ReassignBibs1"),
                    1500,
                    "101 102 103 104 105 106 107 108",
                    true},
        CommandCase{"ReassignBlockSkipsHeldNumbers",
                    1,
                    3,
                    {},
                    {"5"},
                    Menu("ReassignBibs1"),
                    1500,
                    "1501 1502 1503 4 5 6 7 8",
                    true},
        CommandCase{"ReassignNegativeRefused", 1, 1, {Cancel}, {"-5"}, Menu("ReassignBibs1"), 1500, Unchanged, false},
        CommandCase{
            "ReassignOverLongRefused", 1, 1, {Cancel}, {"99999999"}, Menu("ReassignBibs1"), 1500, Unchanged, false},
        CommandCase{"ReassignNotANumberAskedAgain",
                    1,
                    1,
                    {OK},
                    {"abc", "7"},
                    Menu("ReassignBibs1"),
                    1500,
                    "7 8 9 10 11 12 13 14",
                    true},
        CommandCase{"ClearTimesOfBlock", 1, 3, {Yes}, {}, Menu("FromBothCourses1"), 1500, Unchanged, true},
        CommandCase{"RecalculateAges", 1, 1, {OK}, {}, Menu("RecalculateRaceAge1"), 1500, Unchanged, true}),
    [](const ::testing::TestParamInfo<CommandCase>& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(CompetitorCommandsTest, ReassigningABlockSkipsTheNumbersOfTheOthers) {
    // Bib 2 belongs to a competitor outside the block 1, 3, 4.
    Race.Comps[2].Bib = "2";
    // Frees number 1, so that the first row of the block can take it.
    Race.Comps[1].Bib = "x";
    Select(3, 5);
    Race.Comps[3].Bib = "a";
    prompter->Input("1");
    Trigger("ReassignBibs1");
    // Row 3 takes 1, 2 is skipped because row 2 holds it, and rows 4 and 5 take 3 and 4. Number 4
    // was held by row 4, but a bib inside the block does not count as taken.
    EXPECT_EQ(Bibs(5), "x 2 1 3 4");
}

TEST_F(CompetitorCommandsTest, ClearingABlockRemovesItsRunsAndNoOthers) {
    // Without runs to begin with, the zero expected after clearing would prove nothing.
    ASSERT_NE(TotalRuns(Race, Race.Comps[2]), 0);
    Select(1, 2);
    prompter->Answer(MsgAnswer::Yes);
    Trigger("FromBothCourses1");
    EXPECT_EQ(TotalRuns(Race, Race.Comps[1]) + TotalRuns(Race, Race.Comps[2]), 0);
    EXPECT_NE(TotalRuns(Race, Race.Comps[4]), 0);
    EXPECT_EQ(prompter->Messages.at(0).Text.substr(0, 15), "2 Competitors\r\r");
}

TEST_F(CompetitorCommandsTest, DeletingSendsTheLiveResultsIdsButNoEmptyOnes) {
    Select(3, 5); // LT3, no id, LT5
    prompter->Answer(MsgAnswer::Yes);
    Click("DeleteButton");
    // Each id is written with a bar in front. Row 4 has none and must not leave an empty entry,
    // which would show as two bars in a row.
    EXPECT_EQ(Race.Header.LTDeleted, "|LT3|LT5");
}

TEST_F(CompetitorCommandsTest, ABlockDeleteListsFifteenCompetitorsAndTheTotal) {
    Select(1, 20);
    Click("DeleteButton");
    const std::string& question = prompter->Messages.at(0).Text;
    // Of the 20 selected, bibs 1 to 15 are named and 16 to 20 are not, but the total still counts
    // all 20.
    EXPECT_NE(question.find("bib  15   "), std::string::npos);
    EXPECT_EQ(question.find("bib  16   "), std::string::npos);
    EXPECT_NE(question.find(".\r.\r.\rA total of 20 Competitors\r"), std::string::npos);
    EXPECT_EQ(Race.NumComps, MaxComps); // answered No
}

TEST_F(CompetitorCommandsTest, FindStepsThroughTheMatchesAndCancelSearchesNothing) {
    Select(1, 1);
    prompter->Input("1500");
    Click("FindButton");
    EXPECT_EQ(Page()->Selection().Current, 1500); // the last competitor is reached
    EXPECT_EQ(LastFindText, "1500");

    // A last name: the next match after the current row, then the one after that.
    prompter->Input("Smi");
    Click("FindButton");
    const int first = Page()->Selection().Current;
    EXPECT_EQ(Race.Comps[first].LastName.str(), "Smith");
    prompter->Input("Smi");
    Click("FindButton");
    EXPECT_GT(Page()->Selection().Current, 0);
    EXPECT_NE(Page()->Selection().Current, first);

    const int before = Page()->Selection().Current;
    // A cancelled prompt must differ from an empty or repeated search: the row stays, no message
    // appears, and the last text is still "Smi".
    prompter->Input(ScriptedPrompter::Cancelled);
    prompter->Messages.clear();
    Click("FindButton");
    EXPECT_EQ(Page()->Selection().Current, before);
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(LastFindText, "Smi");
}

TEST_F(CompetitorCommandsTest, AnEditIsStoredIntoTheCompetitorItWasOpenedOn) {
    Select(10, 10);
    // While the editor is open the list is sorted: row 10 now holds someone else.
    editor.WhileOpen = [] { SortByBib(Race, 1, Race.NumComps, false); };
    editor.Answers.push_back([](CompType& comp) {
        comp.FirstName = "Edited";
        return CompEditorSeam::EditOK;
    });
    Click("EditComp");
    // In descending order bib 10 stands at row 1491, so the competitor is looked up by bib.
    // Storing by the old row number would have changed the one with bib 1491.
    int index = 0;
    ASSERT_TRUE(FindCompByBib(Race, "10", index));
    EXPECT_EQ(Race.Comps[index].FirstName.str(), "Edited");
    EXPECT_NE(Race.Comps[10].FirstName.str(), "Edited");
    EXPECT_EQ(Race.HeaderPage.Status, 0);
}

TEST_F(CompetitorCommandsTest, TheLimitIsCheckedAgainWhenTheEditorCloses) {
    prompter->Answer(MsgAnswer::Yes);
    Select(1, 1);
    Click("DeleteButton");
    ASSERT_EQ(Race.NumComps, MaxComps - 1);
    // A registration station adds the 1,500th racer while the operator types.
    editor.WhileOpen = [] {
        // The check keeps the array from being written past its last competitor if this runs on a
        // full race.
        if (Race.NumComps < MaxComps) Race.Comps[++Race.NumComps].Bib = "R1";
    };
    editor.Answers.push_back(ScriptedCompEditor::Enter("9001", "Late"));
    prompter->Messages.clear();
    Click("NewCompButton");
    EXPECT_EQ(Race.NumComps, MaxComps);
    // The place freed by the delete went to R1, so the typed 9001 must be turned away and not
    // overwrite it.
    EXPECT_EQ(Race.Comps[MaxComps].Bib.str(), "R1");
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_EQ(prompter->Messages.back().Text.substr(0, 21), "Too many competitors!");

    // Full: the editor is not even shown.
    editor.Opened.clear();
    Click("NewCompButton");
    EXPECT_TRUE(editor.Opened.empty());
}

TEST_F(CompetitorCommandsTest, NewCompAddsAtTheEndUntilTheOperatorStops) {
    Select(1, 3);
    prompter->Answer(MsgAnswer::Yes);
    Click("DeleteButton");
    // EditNewComp asks for another competitor after this one, so a single click adds both. Three
    // deletes leave 1,497, which puts 9001 at 1,498 and 9002 at 1,499.
    editor.Answers.push_back(ScriptedCompEditor::Enter("9001", "First", CompEditorSeam::EditNewComp));
    editor.Answers.push_back(ScriptedCompEditor::Enter("9002", "Second"));
    Click("NewCompButton");
    EXPECT_EQ(Race.NumComps, MaxComps - 1);
    EXPECT_EQ(Race.Comps[MaxComps - 2].Bib.str(), "9001");
    EXPECT_EQ(Race.Comps[MaxComps - 1].Bib.str(), "9002");
    EXPECT_EQ(Race.HeaderPage.Status, 0);
}

TEST_F(CompetitorCommandsTest, BlockEditSetsTheBlockAndAnEmptiedTeamBoxLeavesTeamsAlone) {
    Race.Comps[3].TeamName[3] = "Old Club";
    Race.Comps[3].Misc[2] = "keep me not";
    Race.Comps[6].Misc[2] = "outside";
    Select(2, 4);
    // Queued before the click, because the form is modal and Click returns only when it has
    // closed. Done() then proves that the form really came up.
    modals.Then("BlockEditForm", [](QWidget* form) {
        form->findChild<QComboBox*>(QStringLiteral("FamilyTeamCombo"))->setEditText(QStringLiteral("Racers"));
        form->findChild<QComboBox*>(QStringLiteral("ClubTeamCombo"))->setEditText(QString());
        // A lone star, with the spaces around it ignored, empties the field for the whole block.
        // Two stars are ordinary text and are stored as they are.
        form->findChild<QLineEdit*>(QStringLiteral("Misc2Edit"))->setText(QStringLiteral("  *  "));
        form->findChild<QLineEdit*>(QStringLiteral("Misc3Edit"))->setText(QStringLiteral("**"));
        form->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Click("EditComp");
    EXPECT_TRUE(modals.Done());
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(Race.Comps[i].TeamName[1].str(), "Racers");
        EXPECT_EQ(Race.Comps[i].Misc[2].str(), "");
        EXPECT_EQ(Race.Comps[i].Misc[3].str(), "**");
    }
    EXPECT_EQ(Race.Comps[3].TeamName[3].str(), "Old Club");
    // Rows 5 and 6 lie just behind the block and show that the edit stops at row 4.
    EXPECT_EQ(Race.Comps[5].TeamName[1].str(), "");
    EXPECT_EQ(Race.Comps[6].Misc[2].str(), "outside");
    EXPECT_EQ(Race.HeaderPage.Status, 0);
}

TEST_F(CompetitorCommandsTest, MoveDisablesTheButtonsAndChecksItsBlockWhenItMoves) {
    Select(5, 7);
    Click("MoveButton");
    EXPECT_FALSE(Find<QPushButton>("DeleteButton")->isEnabled());
    // Meanwhile a remote station deletes competitors: the block no longer exists.
    Race.NumComps = 4;
    ClickRow(2);
    EXPECT_FALSE(MainForm()->MoveForm()->isVisible());
    EXPECT_TRUE(Find<QPushButton>("DeleteButton")->isEnabled());
    EXPECT_EQ(Bibs(4), "1 2 3 4");
    // A move that is given up must not mark the race to be sent.
    EXPECT_EQ(Race.HeaderPage.Status, 2);
}

TEST_F(CompetitorCommandsTest, SortingTheWholeListByNameKeepsTheOrderOfEqualNames) {
    Select(1, 1);
    Trigger("Ascending2");
    for (int i = 2; i <= Race.NumComps; ++i) {
        const CompType& a = Race.Comps[i - 1];
        const CompType& b = Race.Comps[i];
        ASSERT_LE(a.LastName.str(), b.LastName.str());
        if (a.LastName.str() == b.LastName.str()) {
            // Bibs rose with the rows before the sort, so among equal last names they must still
            // rise afterwards.
            ASSERT_LT(StrToIntSafe(a.Bib), StrToIntSafe(b.Bib));
        }
    }
}

TEST_F(CompetitorCommandsTest, EverySortMenuItemKeepsEveryCompetitorWithHisRuns) {
    int runsBefore = 0;
    for (int i = 1; i <= Race.NumComps; ++i)
        runsBefore += TotalRuns(Race, Race.Comps[i]);
    for (QAction* action : Page()->SortMenu()->findChildren<QAction*>()) {
        // Skips entries that only open a submenu and those without a name, such as separators.
        // findChildren also looks below the menu's direct children.
        if (action->menu() || action->objectName().isEmpty()) continue;
        Select(1, 1);
        action->trigger();
    }
    int runsAfter = 0;
    std::set<std::string> bibs;
    for (int i = 1; i <= Race.NumComps; ++i) {
        runsAfter += TotalRuns(Race, Race.Comps[i]);
        bibs.insert(Race.Comps[i].Bib);
    }
    EXPECT_EQ(runsAfter, runsBefore);
    // The set merges equal bibs, so a competitor lost or copied over another would make it smaller
    // than 1,500.
    EXPECT_EQ(bibs.size(), static_cast<std::size_t>(MaxComps));
}

TEST_F(CompetitorCommandsTest, TheSortButtonSaysSoWhenTheRaceIsEmpty) {
    // Empties the list SetUp opened, leaving the button nothing to sort; one message is expected
    // in answer.
    NewRace(Race);
    Click("SortButton");
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, "Sort\r\rNo competitors in race yet!");
}

} // namespace
