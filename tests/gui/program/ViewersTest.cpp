/*
 * Opens the viewer and editor windows from the main window's menu items and its rules button, and
 * compares what they show with the tables, settings and rule texts of the core. The steps for a
 * window are registered with modals.Then before the action runs, because they are carried out
 * while the trigger or click is still in progress. They end by pressing a button that closes the
 * window, and modals.Done() afterwards confirms that they took place. Expected texts mostly come
 * from the same core data, with some literal values as fixed points.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/files/SettingsFile.h"
#include "core/program/LeagueRules.h"
#include "core/race/PointsTables.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "platform/Cp1252.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

class ViewersTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
    }

    // Runs the menu item and then Steps on the window it shows.
    void Open(const char* item, const char* window, std::function<void(QWidget*)> steps) {
        modals.Then(window, std::move(steps));
        Find<QAction>(item)->trigger();
        // If the window never came up, the checks inside steps would not run at all and the test
        // would pass without this line.
        EXPECT_TRUE(modals.Done()) << item;
    }
    static QString Text(QWidget* w, const char* grid, int row, int column) {
        // The grid must exist under this name, as the pointer is used at once. A cell without an
        // item reads as an empty text.
        QTableWidgetItem* item = w->findChild<QTableWidget*>(QLatin1String(grid))->item(row, column);
        return item ? item->text() : QString();
    }
    // The core keeps its texts as Cp1252 bytes; they are converted before they are compared with
    // Qt strings.
    static QString Q(const std::string& text) { return FromCp1252(text); }
};

TEST_F(ViewersTest, TheMenusHoldTheViewersWhereTheOperatorLooksForThem) {
    auto* view = Find<QMenu>("View1");
    for (const char* name : {"Discounts1", "HandicapTables1", "VLMPoints1"})
        EXPECT_TRUE(view->actions().contains(Find<QAction>(name))) << name;
    EXPECT_EQ(Find<QAction>("Discounts1")->text(), QStringLiteral("&Discounts"));
    EXPECT_EQ(Find<QAction>("Female3")->text(), QStringLiteral("&Female"));
    auto* edit = Find<QMenu>("Edit1");
    EXPECT_TRUE(edit->actions().contains(Find<QAction>("CourseDescriptions1")));
    EXPECT_TRUE(edit->actions().contains(Find<QAction>("Pacesetters1")));
}

TEST_F(ViewersTest, TheDiscountViewShowsTheDiscountTable) {
    Open("Discounts1", "ViewDiscountsForm", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("View Discounts"));
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("DiscountGrid"));
        ASSERT_EQ(grid->rowCount(), NumDiscounts);
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Discount"));
        // The discount table counts from 1 and the grid rows from 0, so entry 1 is in row 0.
        for (int i = 1; i <= NumDiscounts; ++i) {
            EXPECT_EQ(Text(w, "DiscountGrid", i - 1, 0), Q(Discounts[i].Name));
            EXPECT_EQ(Text(w, "DiscountGrid", i - 1, 1), Q(IntToStrRight(Discounts[i].Discount, 6)));
        }
        // Click returns a step that is applied to the window here; OK closes it so that the menu
        // action can return.
        ModalScript::Click("OKButton")(w);
    });
}

TEST_F(ViewersTest, TheFemaleHandicapTableShowsTheWomensStandards) {
    Open("Female3", "ViewNewHandicapsForm", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Female Handicap Table"));
        EXPECT_EQ(Text(w, "HandicapGrid", 0, 0), QStringLiteral("RACER %"));
        EXPECT_EQ(Text(w, "HandicapGrid", 1, 5), QStringLiteral("RACER"));
        for (int a = 1; a <= NumAgeGroups; ++a) {
            // Age group 1 is in row 3, below three rows that hold no age group.
            const int row = a + 2;
            // The women's limits used here have odd indexes: level 1 reads index 3 and level 3
            // reads index 7. The men's check below reads index 2 for level 1.
            auto standard = [a](int level) { return std::to_string(MedalStandards[1][2 * level + 1][a]); };
            EXPECT_EQ(Text(w, "HandicapGrid", row, 1), Q(" 0.00 - " + standard(1) + ".99"));
            // Index 5 is the limit of level 2, and this range starts one above it: after a limit
            // of 41 it would start at 42.00.
            EXPECT_EQ(Text(w, "HandicapGrid", row, 3),
                      Q(" " + std::to_string(MedalStandards[1][5][a] + 1) + ".00 - " + standard(3) + ".99"));
            // The last range starts above the limit of level 4, at index 9, and ends at a fixed
            // 999.
            EXPECT_EQ(Text(w, "HandicapGrid", row, 5),
                      Q(" " + std::to_string(MedalStandards[1][9][a] + 1) + ".00 - 999"));
        }
        // Literal texts for age group 3 in row 5 and age group 20 in row 22: the computed
        // expectations above would follow a wrong table, these do not.
        EXPECT_EQ(Text(w, "HandicapGrid", 5, 2), QStringLiteral(" 30.00 - 41.99"));
        EXPECT_EQ(Text(w, "HandicapGrid", 22, 0), QStringLiteral("96+"));
        ModalScript::Click("OKButton")(w);
    });
    Open("Male3", "ViewNewHandicapsForm", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Male Handicap Table"));
        EXPECT_EQ(Text(w, "HandicapGrid", 3, 1), Q(" 0.00 - " + std::to_string(MedalStandards[1][2][1]) + ".99"));
        ModalScript::Click("OKButton")(w);
    });
}

TEST_F(ViewersTest, ThePointsViewListsTheChosenColumnOfThePointsTable) {
    Open("VLMPoints1", "ViewVLMPointsForm", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmora Points (VLM Points)"));
        auto* label = w->findChild<QLabel*>(QStringLiteral("ListLabel"));
        EXPECT_EQ(label->text(), QStringLiteral("List for Male Ages 1-5"));
        EXPECT_EQ(Text(w, "HCGrid", 0, 0), QStringLiteral("100"));
        EXPECT_EQ(Text(w, "HCGrid", 0, 1), Q(FormatScaled(PointsTable[100][31], 8, 2)));
        EXPECT_EQ(Text(w, "HCGrid", 99, 0), QStringLiteral("1"));

        auto* ages = w->findChild<QButtonGroup*>(QStringLiteral("AgeGroupRadioGroup"));
        // Button n starts at age 5n + 1, so button 18 starts at 91; button 19 is the open group
        // from 96.
        EXPECT_EQ(ages->button(18)->text(), QStringLiteral("91-95"));
        EXPECT_EQ(ages->button(17)->text(), QStringLiteral("86-90"));
        auto click = [](QAbstractButton* radio) {
            // A radio button reacts only on its indicator and text, and the middle of a wide one
            // may lie beside both, so the click goes near the left edge.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        };
        click(w->findChild<QButtonGroup*>(QStringLiteral("SexRadioGroup"))->button(1));
        click(ages->button(19));
        EXPECT_EQ(label->text(), QStringLiteral("List for Female Ages 96+"));
        // The rows run from the highest points down: row 1 takes table entry 100, and row 100
        // takes entry 1. Button 19 of the women's ages is table column 20, while the first men's
        // group above is column 31.
        for (int r = 1; r <= PointsRows; ++r)
            ASSERT_EQ(Text(w, "HCGrid", r - 1, 1), Q(FormatScaled(PointsTable[101 - r][20], 8, 2))) << r;
        ModalScript::Click("OKButton")(w);
    });
    // The window lives on and shows the same choice the next time.
    Open("VLMPoints1", "ViewVLMPointsForm", [](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("ListLabel"))->text(),
                  QStringLiteral("List for Female Ages 96+"));
        ModalScript::Click("OKButton")(w);
    });
}

TEST_F(ViewersTest, CourseNamesMustDifferAndCancelKeepsThemWhileTheSettingsAreSaved) {
    Open("CourseDescriptions1", "EditCourseForm", [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Course Descriptions"));
        auto* left = w->findChild<QComboBox*>(QStringLiteral("LeftComboBox"));
        auto* right = w->findChild<QComboBox*>(QStringLiteral("RightComboBox"));
        EXPECT_EQ(left->currentText(), QStringLiteral("Red"));
        EXPECT_EQ(right->currentText(), QStringLiteral("Blue"));
        // Both boxes get the same entry, so OK warns and leaves the window open; Cancel is then
        // needed to end the steps.
        left->setCurrentIndex(2);
        right->setCurrentIndex(2);
        ModalScript::Click("OKButton")(w);
        ASSERT_EQ(prompter->Messages.size(), 1u);
        EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
        EXPECT_TRUE(w->isVisible());
        ModalScript::Click("CancelButton")(w);
    });
    EXPECT_EQ(Defaults.Course1Name, "Red");
    EXPECT_EQ(Defaults.Course2Name, "Blue");
    // Cleared in memory only, so the name can come back only from the settings file.
    Defaults.Course1Name.clear();
    ASSERT_TRUE(LoadDefaults(Race)); // saved, unchanged
    EXPECT_EQ(Defaults.Course1Name, "Red");

    Open("CourseDescriptions1", "EditCourseForm", [](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("LeftComboBox"))->setCurrentIndex(3);
        auto* right = w->findChild<QComboBox*>(QStringLiteral("RightComboBox"));
        right->setFocus();
        // The old text is selected so that typing replaces it instead of adding to it.
        right->lineEdit()->selectAll();
        QTest::keyClicks(right->lineEdit(), QStringLiteral("yellow"));
        // Before the swap, Green is on the left and the typed yellow on the right. Afterwards
        // yellow becomes the first course, stored as Yellow, and Green the second.
        ModalScript::Click("SwapButton")(w);
        ModalScript::Click("OKButton")(w);
    });
    EXPECT_EQ(Defaults.Course1Name, "Yellow");
    EXPECT_EQ(Defaults.Course2Name, "Green");
    // The group box titles follow the settings at the next tick, not at the moment of OK.
    Tick1();
    EXPECT_EQ(Find<QGroupBox>("LeftGroupBox")->title(), QStringLiteral("Yellow"));
    EXPECT_EQ(Find<QGroupBox>("RightGroupBox")->title(), QStringLiteral("Green"));
    Defaults.Course2Name.clear();
    ASSERT_TRUE(LoadDefaults(Race));
    EXPECT_EQ(Defaults.Course2Name, "Green");
}

TEST_F(ViewersTest, TheRulesButtonExplainsTheChosenLeague) {
    auto* rules = Find<QPushButton>("HighSchoolRulesButton");
    ASSERT_TRUE(rules->isEnabled());
    auto memoLines = [](QWidget* w) {
        return w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split(QLatin1Char('\n'));
    };
    for (int league : {0, 2, 6}) {
        Race.HeaderPage.HighSchool = league;
        // The main window takes up the league set in the race at a tick, so this must come before
        // the button is clicked.
        Tick1();
        const LeagueRulesText expected = LeagueRulesFor(HighSchoolChoices[static_cast<std::size_t>(league)]);
        // The steps capture local variables by reference, which holds because click() returns only
        // after they have run.
        modals.Then("HighSchoolExplanationForm", [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), Q(expected.Caption));
            const QStringList lines = memoLines(w);
            // The lines are copied and the window is closed before the ASSERT: a failed ASSERT
            // leaves the steps at once, and a click after it would never come.
            ModalScript::Click("OKButton")(w);
            ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.Lines.size()));
            for (std::size_t i = 0; i < expected.Lines.size(); ++i)
                EXPECT_EQ(lines[static_cast<qsizetype>(i)], Q(expected.Lines[i]));
        });
        rules->click();
        EXPECT_TRUE(modals.Done());
    }
}

} // namespace
