// Entering competitors as a volunteer does on race morning: the editor opened from the main window's
// competitor page, driven by keys sent to whatever has the focus.

#include "gui/program/MainWindowFixture.h"

#include "core/files/Defaults.h"
#include "core/program/MainStatus.h"
#include "core/race/CompEditorSeam.h"
#include "core/race/RunPool.h"
#include "gui/program/CompEditorForm.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace {

// Each test sets up Race and Defaults, queues what is to happen in the windows about to open, and
// then clicks or triggers something in the main window. FromButton runs the test's steps inside
// the editor; the steps copy what they see into locals of the test, and the expectations compare
// those locals and Race once the editor has closed. Keys go to whatever widget has the focus, so a
// test that sends them to the wrong place fails as it would for a person typing.
class CompEntryByKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartProgram());
        // FromButton presses buttons of the competitor page, so its tab is brought to the front
        // before any test body runs.
        Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    }

    TEditCompForm* Editor() const { return program->EditCompForm(); }
    // Looks the control up by object name and by type together. findChild returns null when either
    // does not match, and the tests use the result unchecked, so a control renamed in the form
    // must be renamed here too.
    template <typename T> T* Control(const char* name) const { return Editor()->findChild<T*>(QLatin1String(name)); }
    // The focus widget is asked for again before every character, because typing can itself move
    // the focus: in StateCombo the second letter of "vt" sends it on to EMailEdit. Some widget
    // must have the focus when this is called.
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    // Sends the press and the release together. Where the two must reach different widgets, as
    // when a message box closes in between, the test calls keyPress and keyRelease itself.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // When the focused widget is a direct child of a combo box, such as its line edit, the combo's
    // own name is returned, so tests can name the box whichever part holds the focus. With no
    // focus at all the result is an empty string.
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    // The main window's button of that name opens the editor; `inEditor` runs while it shows and closes it.
    void FromButton(const char* button, std::function<void(QWidget*)> inEditor) {
        // Queued before the click below, because the editor is modal and the steps must already be
        // waiting when it shows. The captured locals of the test stay valid since the steps run
        // before this method returns.
        modals.Then("EditCompForm", [inEditor = std::move(inEditor)](QWidget* w) {
            // QApplication::focusWidget() belongs to the active window, so the keys of Type and
            // Key would have no proper target until the editor is active.
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            inEditor(w);
        });
        Find<QPushButton>(button)->click();
        EXPECT_TRUE(modals.Done());
    }
    // The dialog shows long enough for Enter to count (a quick Enter is the one that opened it).
    void Settle() {
        for (int i = 0; i < 3; ++i)
            Tick1();
    }
    // Writes the competitor straight into Race, without the editor. The returned reference points
    // into Race.Comps, so further changes made through it, such as an age, change the race itself.
    static CompType& AddComp(const char* bib, const char* last) {
        // The count goes up before it is used as the index: the first competitor is Comps[1], and
        // Comps[0] is left alone.
        CompType& c = Race.Comps[++Race.NumComps];
        c.Bib = bib;
        c.LastName = last;
        c.Sex = 'M';
        c.Discipline = 'A';
        return c;
    }
};

TEST_F(CompEntryByKeyboardTest, NewCompStartsFromThePriceAndCountryWithTheFocusOnTheBib) {
    // Prices are whole hundredths: 2500 shows as "25.00" in the editor and is stored in Paid as
    // 2500 again.
    Defaults.DefaultPrice = 2500;
    QString focus, paid, country;
    FromButton("NewCompButton", [&](QWidget*) {
        focus = FocusName();
        paid = Control<QLineEdit>("PaidEdit")->text();
        country = Control<QComboBox>("CountryCombo")->currentText();
        // Goes to the bib without any setFocus, so the bib stored below also proves where the
        // focus was.
        Type("7");
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(focus, QStringLiteral("BibEdit"));
    EXPECT_EQ(paid, QStringLiteral("25.00"));
    EXPECT_EQ(country, QStringLiteral("USA"));
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "7");
    EXPECT_EQ(Race.Comps[1].Paid, 2500);
    EXPECT_EQ(Race.Comps[1].Country.str(), "USA");
    Defaults.DefaultPrice = 0;
}

TEST_F(CompEntryByKeyboardTest, EditCompOpensWithTheFocusOnTheBib) {
    AddComp("12", "Keller");
    // The competitor was put into Race behind the page's back, so the page is told to show row 1
    // before the edit button is pressed.
    MainForm()->CompetitorTab()->ShowRow(1);
    QString focus;
    FromButton("EditComp", [&](QWidget*) {
        focus = FocusName();
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(focus, QStringLiteral("BibEdit"));
}

TEST_F(CompEntryByKeyboardTest, EditCompOnAnEmptyRaceOffersToAddOne) {
    // The answer is set before the button is pressed, because the question comes up during the
    // click, ahead of the editor. Yes is what leads on to the editor in which the steps below run.
    prompter->Answer(MsgAnswer::Yes);
    FromButton("EditComp", [&](QWidget*) {
        Type("3");
        Control<QPushButton>("OKButton")->click();
    });
    ASSERT_FALSE(prompter->Texts().empty());
    EXPECT_EQ(prompter->Texts().front(), "No competitors yet!\r\rAdd competitors now?");
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].Bib.str(), "3");
}

// Enter in a box moves on as in the text fields, and Enter on a button presses it; neither opens "Edit Chips".
TEST_F(CompEntryByKeyboardTest, EnterInABoxMovesOnAndNeverOpensTheChipDialog) {
    bool chipsOpened = false;
    // A script of its own, apart from the fixture's modals whose Done() FromButton checks, since
    // this step is expected not to run. Should the chip dialog open after all, it is recorded and
    // closed, so the test fails instead of waiting in a modal window.
    ModalScript chips;
    chips.Then("ChipIDsForm", [&](QWidget* w) {
        chipsOpened = true;
        static_cast<QDialog*>(w)->reject();
    });
    struct Case {
        const char* Box;
        const char* Next;
    };
    const Case cases[] = {{"StateCombo", "EMailEdit"},
                          {"FamilyTeamCombo", "ClubTeamCombo"},
                          {"ClubTeamCombo", "ClubTeamCombo"}, // the last field: nowhere to go
                          {"SexCombo", "DiscountCombo"}};
    QStringList after;
    FromButton("NewCompButton", [&](QWidget*) {
        Settle();
        Type("5");
        for (const Case& c : cases) {
            // The focus is placed afresh for each case, so a wrong move in one case does not shift
            // the starting point of the next.
            Control<QWidget>(c.Box)->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_Return);
            after << FocusName();
        }
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_FALSE(chipsOpened);
    QStringList expected;
    for (const Case& c : cases)
        expected << QLatin1String(c.Next);
    EXPECT_EQ(after, expected);
    // Exactly one competitor means that the final OK stored the entry and none of the Enters
    // before it stored another.
    EXPECT_EQ(Race.NumComps, 1);
}

TEST_F(CompEntryByKeyboardTest, EnterOnAFocusedButtonPressesIt) {
    bool chipsOpened = false;
    ModalScript chips;
    chips.Then("ChipIDsForm", [&](QWidget* w) {
        chipsOpened = true;
        static_cast<QDialog*>(w)->reject();
    });
    prompter->Answer(MsgAnswer::OK); // This will clear all the data ... Clear ?
    QString bibAfterClear;
    bool openAfterCancel = true;
    FromButton("NewCompButton", [&](QWidget* w) {
        Settle();
        Type("5");
        Control<QPushButton>("ClearButton")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Return);
        // Read before Cancel is pressed, so an empty bib can only come from the Clear button,
        // which Enter had to press for the "5" to go.
        bibAfterClear = Control<QLineEdit>("BibEdit")->text();
        Control<QPushButton>("CancelButton")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Return);
        openAfterCancel = w->isVisible();
        // If Enter did not press Cancel the editor is still open, and it is closed here so that
        // the modal loop ends and the expectation below can report the failure.
        if (openAfterCancel) Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_FALSE(chipsOpened);
    ASSERT_FALSE(prompter->Texts().empty());
    EXPECT_EQ(prompter->Texts().back(), "This will clear all the data for this competitor\r\rClear ?");
    EXPECT_EQ(bibAfterClear, QString());
    EXPECT_FALSE(openAfterCancel);
    // A bib was typed and cleared, then the editor was cancelled: nothing may have been added to
    // the race.
    EXPECT_EQ(Race.NumComps, 0);
}

TEST_F(CompEntryByKeyboardTest, EscapeInTheTimesGridLeavesTheGridAndKeepsTheEditorOpen) {
    // The two course names start with different letters, so the r typed into the grid fits only
    // one of them.
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Blue";
    AddComp("12", "Keller");
    MainForm()->CompetitorTab()->ShowRow(1);
    bool openAfterEscape = false;
    QString focusAfterEscape;
    FromButton("EditComp", [&](QWidget* w) {
        Settle();
        auto* grid = Control<QTableWidget>("TimesGrid");
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(0, 1);
        // Escape follows while this entry is still being typed. The digits 4560 mean 45.60
        // seconds, and the run ends up as 45600 milliseconds, so Escape has to leave the grid
        // without dropping the time.
        Type("r4560");
        Key(Qt::Key_Escape);
        openAfterEscape = w->isVisible();
        focusAfterEscape = FocusName();
        if (openAfterEscape) Control<QPushButton>("OKButton")->click();
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(focusAfterEscape, QStringLiteral("OKButton"));
    EXPECT_EQ(RunTime(Race, Race.Comps[1], 1, 1), 45600);
}

// Letters typed in lower case follow the same rules as capitals: a state code is upper-cased and expanded,
// every word of a team name starts with a capital.
TEST_F(CompEntryByKeyboardTest, LowerCaseStatesAndTeamsFollowTheRules) {
    QString state, focusAfterState, team;
    FromButton("NewCompButton", [&](QWidget*) {
        Type("5");
        Control<QWidget>("StateCombo")->setFocus(Qt::TabFocusReason);
        // No Enter or Tab follows: the second letter completes the code, expands the text to "VT
        // (Vermont)" and moves the focus on. The race keeps just the two letters "VT", and the
        // country is USA.
        Type("vt");
        state = Control<QComboBox>("StateCombo")->currentText();
        focusAfterState = FocusName();
        Control<QWidget>("FamilyTeamCombo")->setFocus(Qt::TabFocusReason);
        Type("red hawks");
        team = Control<QComboBox>("FamilyTeamCombo")->currentText();
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(state, QStringLiteral("VT (Vermont)"));
    EXPECT_EQ(focusAfterState, QStringLiteral("EMailEdit"));
    EXPECT_EQ(team, QStringLiteral("Red Hawks"));
    ASSERT_EQ(Race.NumComps, 1);
    EXPECT_EQ(Race.Comps[1].State.str(), "VT");
    EXPECT_EQ(Race.Comps[1].Country.str(), "USA");
    // The family team is stored at index 1 of TeamName, with the capitals the box already showed
    // while the text was typed.
    EXPECT_EQ(Race.Comps[1].TeamName[1].str(), "Red Hawks");
}

// A two-digit year is the one that gives a race age from 0 to 99 on the race's date.
TEST_F(CompEntryByKeyboardTest, ATwoDigitBirthYearGivesAnAgeUnderAHundred) {
    // Dates are stored as year, month and day in one number, here January 3, 2027. The age is
    // reckoned on 12/31/26, as the label checked below says, and not on the race day itself.
    Race.HeaderPage.RaceDate = 20270103;
    struct Case {
        const char* Typed;
        int32_t Stored;
        const char* Age;
    };
    // A birthday of 1/1/27 read as 2027 would fall after 12/31/26, so it becomes 1927 and gives
    // 99. 7/4/26 can still be 2026 with age 0, while 1/5/30 has to be 1930, which gives 96.
    const Case cases[] = {
        {"2/14/18", 20180214, "8"}, {"7/4/26", 20260704, "0"}, {"1/1/27", 19270101, "99"}, {"1/5/30", 19300105, "96"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        QString age, asOf;
        FromButton("NewCompButton", [&](QWidget*) {
            Type("5");
            Control<QWidget>("BirthdateEdit")->setFocus(Qt::TabFocusReason);
            Type(c.Typed);
            // Tab takes the focus out of the birth date, so the age is read after the entry is
            // finished and not halfway through the typing.
            Key(Qt::Key_Tab);
            age = Control<QLineEdit>("AgeEdit")->text();
            asOf = Control<QLabel>("AgeLabel")->text();
            Control<QPushButton>("OKButton")->click();
        });
        EXPECT_EQ(age, QLatin1String(c.Age));
        EXPECT_EQ(asOf, QStringLiteral("as of 12/31/26"));
        ASSERT_EQ(Race.NumComps, 1);
        EXPECT_EQ(Race.Comps[1].Birthdate, c.Stored);
        EXPECT_EQ(Race.Comps[1].Age, std::atoi(c.Age));
        // The runs are deleted while the competitor is still intact, because they are found
        // through it; overwriting the record first would lose the way to them. With the count back
        // at zero, the next case fills Comps[1] again.
        DeleteAllRuns(Race, Race.Comps[1]);
        Race.Comps[1] = CompType{};
        Race.NumComps = 0;
    }
}

// The program's own message boxes take the Enter's press; its release then reaches the field the focus came
// back to, as it does on a real keyboard.
TEST_F(CompEntryByKeyboardTest, AWarningClosedWithEnterLeavesTheFocusInTheFieldItWarnsAbout) {
    MessageBoxPrompter boxes;
    // Puts the real message boxes in the place of the fixture's scripted prompter until the test
    // ends. It is declared after boxes, so it is destroyed first and the prompter never outlives
    // its installation.
    ScopedInstall<Prompter> realBoxes(boxes);
    // Holds bib 12, so that typing 12 for a new competitor brings up the duplicate warning.
    AddComp("12", "Keller");
    struct Case {
        const char* Field;
        const char* Typed;
        const char* Warning;
        const char* TypedAfter;
        const char* TextAfter;
    };
    // After the bib warning the typed 7 has to replace the old 12, giving "7" and not "127". After
    // the date warning nothing is typed, and the rejected text must still be there to be
    // corrected.
    const Case cases[] = {
        {"BibEdit", "12", "This Bib already exists\n\n12", "7", "7"},
        {"BirthdateEdit", "13/1/85", "Invalid date, must be in the format mm/dd/yy\n\n13/1/85", "", "13/1/85"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        QStringList warnings;
        ModalScript answers;
        // One warning is expected, but three answers are ready: a warning that came up again would
        // be closed and listed too, and the comparison with a single text would fail instead of
        // the test hanging in an open box.
        for (int i = 0; i < 3; ++i)
            answers.Then("", [&](QWidget* box) {
                warnings << static_cast<QMessageBox*>(box)->text();
                // Only the press is sent, and it closes the box. The matching release is sent
                // further down, to the field that has the focus by then.
                QTest::keyPress(box, Qt::Key_Return);
            });
        QString focus, text;
        FromButton("NewCompButton", [&](QWidget* w) {
            Settle();
            Control<QWidget>(c.Field)->setFocus(Qt::TabFocusReason);
            Type(c.Typed);
            Key(Qt::Key_Return);
            // The box has closed: the editor is the active window again.
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            QCoreApplication::processEvents();
            ASSERT_TRUE(QApplication::focusWidget());
            // A field that took this release for an Enter of its own would move the focus on,
            // which the name read below would show.
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            focus = FocusName();
            Type(c.TypedAfter);
            text = Control<QLineEdit>(c.Field)->text();
            Control<QPushButton>("CancelButton")->click();
        });
        EXPECT_EQ(warnings, QStringList{QLatin1String(c.Warning)});
        EXPECT_EQ(focus, QLatin1String(c.Field));
        EXPECT_EQ(text, QLatin1String(c.TextAfter));
    }
}

// No two controls the operator can reach on the competitor page, the menu bar's menus included, answer the
// same Alt key; a block selection renames the edit button and keeps it so.
TEST_F(CompEntryByKeyboardTest, EveryAcceleratorOfTheCompetitorPageIsUnique) {
    for (int i = 0; i < 5; ++i)
        AddComp(std::to_string(i + 1).c_str(), "Keller");
    Tick2(6);
    // Groups the captions by their Alt key and returns those that share one, joined as "first /
    // second"; an empty list means no clash. It reads the captions anew at each call, so it can be
    // run again after a button has been renamed.
    auto accelerators = [this] {
        QMap<QKeySequence, QStringList> owners;
        for (QAction* menu : MainForm()->menuBar()->actions())
            if (!QKeySequence::mnemonic(menu->text()).isEmpty())
                owners[QKeySequence::mnemonic(menu->text())] << menu->text();
        for (QAbstractButton* b : MainForm()->findChildren<QAbstractButton*>())
            if (b->isVisible() && !QKeySequence::mnemonic(b->text()).isEmpty())
                owners[QKeySequence::mnemonic(b->text())] << b->text();
        QStringList clashes;
        for (auto it = owners.begin(); it != owners.end(); ++it)
            if (it->size() > 1) clashes << it->join(QStringLiteral(" / "));
        return clashes;
    };
    EXPECT_EQ(accelerators(), QStringList{});
    QTableView* grid = MainForm()->CompetitorTab()->Grid();
    grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Sent straight to the viewport with no button held, so it is a plain hover over the grid. The
    // caption must still be the one for a block afterwards.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(Find<QPushButton>("EditComp")->text(), QStringLiteral("&Block Edit"));
    // "&Block Edit" answers Alt+B where "Edit &Comp" answered Alt+C, so the keys have to be
    // checked again with the new caption.
    EXPECT_EQ(accelerators(), QStringList{});
}

// After a move the status bar tells the selection the grid shows, and the commands use.
TEST_F(CompEntryByKeyboardTest, AfterAMoveTheStatusBarTellsTheSelectionShown) {
    for (int i = 0; i < 8; ++i)
        AddComp(std::to_string(i + 1).c_str(), "Keller");
    Tick2(6);
    QTableView* grid = MainForm()->CompetitorTab()->Grid();
    auto* model = grid->model();
    // Setting the current index changes the selection as well, so it comes first; done after the
    // select call it would reduce the block to one row.
    grid->setCurrentIndex(model->index(4, 0));
    // Rows 4 to 6 are the competitors 5 to 7, since rows count from 0 and competitors from 1;
    // their bibs are 5, 6 and 7.
    grid->selectionModel()->select(QItemSelection(model->index(4, 0), model->index(6, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(MainForm()->StatusPanelText(0), QStringLiteral("     3 competitors selected"));
    Find<QPushButton>("MoveButton")->click();
    // The click needs the place of row 1 on the viewport, so that row has to be scrolled into view
    // first.
    grid->scrollToTop();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(1, 0)).center());
    // Row 1 is Comps[2], and the first of the moved block, bib 5, now stands there.
    EXPECT_EQ(Race.Comps[2].Bib.str(), "5");
    // The test does not fix how many rows stay selected after a move. It takes the number the grid
    // has and requires the status bar and the button caption to agree with it.
    const int shown = static_cast<int>(grid->selectionModel()->selectedRows().size());
    EXPECT_EQ(MainForm()->StatusPanelText(0).toStdString(), SelectionPanelText(shown));
    EXPECT_EQ(Find<QPushButton>("EditComp")->text(),
              shown > 1 ? QStringLiteral("&Block Edit") : QStringLiteral("Edit &Comp"));
}

// ---- A small screen: 1024x600 ----

// Columns narrower than their caption or a value they show.
QStringList CutColumns(QTableWidget* grid) {
    QStringList cut;
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        // Starts from the width the header wants for its caption; the widest text in the column
        // can then only raise it. Cells without an item are passed over.
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                needed = std::max(needed, metrics.horizontalAdvance(item->text()));
        if (grid->columnWidth(c) < needed) cut << grid->horizontalHeaderItem(c)->text();
    }
    return cut;
}

const QRect SmallScreen(0, 0, 1024, 600);

TEST_F(CompEntryByKeyboardTest, TheEditorFitsASmallScreenWithEveryFieldReachableAndItsButtonsInSight) {
    QStringList outside;
    FromButton("NewCompButton", [&](QWidget* w) {
        // The intersection limits a larger screen to its 1024 by 600 corner, and also leaves out
        // what the desktop reserves for itself, such as a task bar.
        const QRect screen = w->screen()->availableGeometry() & SmallScreen;
        // frameGeometry includes the title bar and borders, which must fit on the screen too.
        if (!screen.contains(w->frameGeometry())) outside << QStringLiteral("the window");
        for (const char* name : {"OKButton", "CancelButton", "NewCompButton", "ClearButton"}) {
            auto* b = Control<QPushButton>(name);
            if (!screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) outside << QLatin1String(name);
        }
        auto* scroll = Control<QScrollArea>("EditCompScroll");
        for (QWidget* field : Editor()->findChildren<QWidget*>()) {
            // isVisibleTo asks whether the control would show with the editor, so fields scrolled
            // out of view still count. Hidden controls, unnamed ones and those outside the
            // scrolled area are left out.
            if (field->objectName().isEmpty() || !field->isVisibleTo(w) || !scroll->widget()->isAncestorOf(field))
                continue;
            // Reachable: the scroll bars' ranges bring the whole control into the view.
            const QRect at(field->mapTo(scroll->widget(), QPoint(0, 0)), field->size());
            const QWidget* view = scroll->viewport();
            // The scroll bar's maximum plus the viewport's size is how far the view can reach.
            // With a view 400 high and a maximum of 200, a control whose last row is 599 can be
            // shown whole, and one ending at 600 cannot.
            if (at.right() >= view->width() + scroll->horizontalScrollBar()->maximum() ||
                at.bottom() >= view->height() + scroll->verticalScrollBar()->maximum())
                outside << field->objectName();
        }
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(outside, QStringList{});
}

TEST_F(CompEntryByKeyboardTest, TheEditorKeepsItsSizeAndPlaceWhileTheOperatorWorks) {
    QList<QRect> places;
    FromButton("NewCompButton", [&](QWidget* w) {
        places << w->geometry();
        Type("5");
        Control<QWidget>("LastNameEdit")->setFocus(Qt::TabFocusReason); // the look-up panel shows
        Type("Kel");
        // Lets pending layout and resize events run before the geometry is taken; otherwise a
        // window about to change its size would still give the old one.
        QCoreApplication::processEvents();
        places << w->geometry();
        Control<QWidget>("AddressEdit")->setFocus(Qt::TabFocusReason); // and hides again
        QCoreApplication::processEvents();
        places << w->geometry();
        Control<QPushButton>("CancelButton")->click();
    });
    // Fatal, because the lines below index the list: if the steps in the editor did not run to the
    // end there would be nothing to compare.
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
}

// A chip read while the operator is further down the form: its confirmation sends the focus to the last name,
// where the look-up panel shows; nothing the operator could be about to click moves.
TEST_F(CompEntryByKeyboardTest, AConfirmedChipMovesNoFieldUnderTheMouse) {
    prompter->Answer(MsgAnswer::Yes);
    QStringList moved;
    QString focus;
    QRect windowBefore, windowAfter;
    FromButton("NewCompButton", [&](QWidget* w) {
        Type("5");
        Control<QWidget>("LastNameEdit")->setFocus(Qt::TabFocusReason);
        Type("Kel");
        Control<QWidget>("AddressEdit")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        windowBefore = w->frameGeometry();
        // Taken with the focus in the address and the look-up panel hidden again. A control that
        // appears later is not in the map, so the panel itself may show; only what was already
        // there has to stay put.
        QMap<QString, QRect> before;
        for (QWidget* field : w->findChildren<QWidget*>())
            // The controls of the editor (Qt names the parts of its own controls "qt_...").
            if (!field->objectName().isEmpty() && !field->objectName().startsWith(QLatin1String("qt_")) &&
                field->isVisible())
                before[field->objectName()] = QRect(field->mapToGlobal(QPoint(0, 0)), field->size());

        // Typed while the address has the focus, so the focus found on the last name afterwards
        // was moved there by the confirmed chip.
        Type("~123456^");
        QCoreApplication::processEvents();
        focus = FocusName();
        windowAfter = w->frameGeometry();
        for (auto at = before.cbegin(); at != before.cend(); ++at) {
            auto* field = w->findChild<QWidget*>(at.key());
            // Positions are compared on the screen, not within the parent, so a control also
            // counts as moved when the form scrolls beneath it.
            if (!field->isVisible() || QRect(field->mapToGlobal(QPoint(0, 0)), field->size()) != at.value())
                moved << at.key();
        }
        Control<QPushButton>("CancelButton")->click();
    });
    // The whole list is compared, so the question must have come up exactly once.
    ASSERT_EQ(prompter->Texts(), std::vector<std::string>{"New Chip ID\r\rAssociate it with this competitor?"});
    EXPECT_EQ(focus, QStringLiteral("LastNameEdit"));
    EXPECT_EQ(windowAfter, windowBefore);
    EXPECT_EQ(moved, QStringList{});
}

TEST_F(CompEntryByKeyboardTest, NoColumnOfTheTimesGridIsCut) {
    Defaults.Course1Name = "Yellow";
    Defaults.Course2Name = "Green";
    CompType& c = AddComp("12", "Keller");
    c.Age = 40;
    RunType* run = GetRun(Race, c, 1, 1);
    // The run is filled in directly so that the grid has a time of day and a run time of over an
    // hour to show; with empty cells only the captions would be measured.
    run->Status = RunFinished;
    // Times of day are milliseconds since midnight, so this is 10:00:00.
    run->StartTOD = 36000000;
    run->FinishTOD = run->StartTOD + 3723450; // 1:02:03.45
    MainForm()->CompetitorTab()->ShowRow(1);
    QStringList cut;
    FromButton("EditComp", [&](QWidget*) {
        cut = CutColumns(Control<QTableWidget>("TimesGrid"));
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(cut, QStringList{});
}

TEST_F(CompEntryByKeyboardTest, NoColumnOfThePacesetterListIsCut) {
    // Every place in the list is filled, from index 1 up to and including the maximum, with long
    // names and a negative five-digit value, so that the columns are measured with wide contents.
    for (int i = 1; i <= MaxPacesetters; ++i)
        Defaults.Pacesetter[i] = {"P" + std::to_string(i), "Pacesetter Number " + std::to_string(i), -12345};
    QStringList cut;
    // The list opens from a menu action, not from a button that brings up the editor, so the step
    // is queued here instead of through FromButton.
    modals.Then("EditPacesettersForm", [&](QWidget* w) {
        cut = CutColumns(w->findChild<QTableWidget*>(QStringLiteral("PSGrid")));
        // Click returns a step, which is called at once with this window; the dialog has to be
        // closed or trigger() below would not return.
        ModalScript::Click("CancelButton")(w);
    });
    Find<QAction>("Pacesetters1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(cut, QStringList{});
}

} // namespace
