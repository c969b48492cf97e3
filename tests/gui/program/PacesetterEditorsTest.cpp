/*
 * Drives the pacesetter dialogs and the header page's left course through the real main window,
 * with a small racer database written before the program starts. Dialog scripts and answers are
 * queued first, because a dialog or question runs inside the click, menu command or focus change
 * that opens it. Edits in the list reach the global Defaults when the list is accepted, and from
 * there the settings, the header page's choices and the par time. Handicaps are kept in hundredths
 * and times in thousandths of a second: 12.34 is 1234, 45.67 is 45670.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/files/SettingsFile.h"
#include "core/program/HeaderPageEdit.h"
#include "core/race/Scoring.h"
#include "core/racers/RacerDatabase.h"
#include "platform/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <fstream>

namespace {

// Sets a single entry of PacesetterHC, so each racer built here brings one line to the picking
// grid. The kind also shows in the name: S1, with kind 2, is listed as "Smith John (suit)".
DBCompType PacesetterRacer(const char* id, const char* first, const char* last, int kind, int32_t handicap) {
    DBCompType r;
    r.ID = id;
    r.FirstName = first;
    r.LastName = last;
    r.PacesetterHC[kind] = handicap;
    return r;
}

class PacesetterEditorsTest : public MainWindowTest {
protected:
    // The database has to be in the data folder before the program starts, and closed, so that its
    // buffered records are on disk when they are read.
    void SetUp() override {
        MainWindowTest::SetUp();
        install.PrepareDataFolder();
        // The racer database of the data folder, as a database update left it.
        std::ofstream db(install.DataFolderPath() / DBFileName, std::ios::binary);
        for (const DBCompType& r :
             {PacesetterRacer("S1", "John", "Smith", 2, 1234), PacesetterRacer("O2", "Mary", "Osmith", 1, 800),
              PacesetterRacer("K3", "Kim", "Park", 3, 950)}) {
            const DBRecordBytes bytes = EncodeDBComp(r);
            db.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        db.close();
        ASSERT_TRUE(StartProgramFirstRun());
        MainForm()->activateWindow();
        // Qt gives keyboard focus to widgets of the active window, and these tests depend on focus
        // changes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
    }

    // Clicks line n (1..) of a grid in the given column.
    static void ClickLine(QWidget* window, const char* grid, int n, int column = 2) {
        auto* table = window->findChild<QTableWidget*>(QLatin1String(grid));
        ASSERT_TRUE(table);
        const QModelIndex cell = table->model()->index(n - 1, column);
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }
    // Columns of PSGrid count from 0: the P number, the racer's ID, the name and the handicap. The
    // cell must already have an item.
    static QString Cell(QWidget* window, int n, int column) {
        return window->findChild<QTableWidget*>(QStringLiteral("PSGrid"))->item(n - 1, column)->text();
    }
    static void Type(QWidget* window, const char* edit, const QString& text) {
        auto* line = window->findChild<QLineEdit*>(QLatin1String(edit));
        // Typing over the selection replaces the old text. Key clicks are used rather than setText
        // so that the edit reacts as it does to a user.
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // The next line dialog fills its line by hand.
    void EnterByHand(const QString& name, const QString& handicap) {
        // This queues the script and returns. It must come before the click on a list line, and
        // the texts are captured by value because the script runs later.
        modals.Then("PacesetterEditForm", [name, handicap](QWidget* w) {
            w->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
            Type(w, "ManualNameEdit", name);
            Type(w, "ManualHandicapEdit", handicap);
            ModalScript::Click("OKButton")(w);
        });
    }
    // Opens the list from the Edit menu and runs Steps on it.
    void EditList(std::function<void(QWidget*)> steps) {
        modals.Then("EditPacesettersForm", std::move(steps));
        // The trigger comes back after the list has closed, so callers can read Defaults straight
        // after EditList. Scripts for the line editor are queued inside the steps, after the
        // list's own.
        Find<QAction>("Pacesetters1")->trigger();
        EXPECT_TRUE(modals.Done());
    }
    void Focus(QWidget* w) {
        // A closed dialog can leave the main window inactive, and setFocus would then bring no
        // focus event, so the header page would neither fill its choices nor take over a typed
        // value.
        if (!MainForm()->isActiveWindow()) {
            MainForm()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
        }
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(PacesetterEditorsTest, APacesetterIsPickedFromTheDatabaseAndAnotherTypedInWithItsErrorsCorrected) {
    EditList([this](QWidget* list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Edit Pacesetters"));
        EXPECT_EQ(Cell(list, 30, 0), QStringLiteral("   P30"));
        modals.Then("PacesetterEditForm", [](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Pacesetter Edit - P4"));
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("StringGrid"));
            EXPECT_EQ(grid->rowCount(), 3);
            // Osmith contains "sm" too, so the single remaining row shows that "#sm" matches the
            // start of the last name, without regard to case.
            Type(w, "NameEdit", QStringLiteral("#sm"));
            ASSERT_EQ(grid->rowCount(), 1);
            EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Smith John (suit)"));
            ClickLine(w, "StringGrid", 1, 1);
            ModalScript::Click("OKButton")(w);
        });
        ClickLine(list, "PSGrid", 4);
        EXPECT_EQ(Cell(list, 4, 1), QStringLiteral("S1"));
        EXPECT_EQ(Cell(list, 4, 2), QStringLiteral("Smith John (suit)"));
        EXPECT_EQ(Cell(list, 4, 3), QStringLiteral("12.34"));

        // The comma is the error under test: the line dialog accepts the text, and the list's OK
        // is where it is refused.
        EnterByHand(QStringLiteral("Eve Lund (coat)"), QStringLiteral("7,5"));
        ClickLine(list, "PSGrid", 5);
        prompter->Answer(MsgAnswer::OK);
        ModalScript::Click("OKButton")(list);
        ASSERT_EQ(prompter->Messages.size(), 1u);
        EXPECT_EQ(prompter->Messages[0].Text,
                  "The following errors need to be corrected:\r\rP5  Handicap not a number\r");
        EXPECT_TRUE(list->isVisible()); // kept open for the correction
        // P4 is valid, yet nothing has reached Defaults: a list with an error is held back as a
        // whole.
        EXPECT_EQ(Defaults.Pacesetter[4], PacesetterType{});

        EnterByHand(QStringLiteral("Eve Lund (coat)"), QStringLiteral("7.5"));
        ClickLine(list, "PSGrid", 5);
        ModalScript::Click("OKButton")(list);
    });
    EXPECT_EQ(Defaults.Pacesetter[4], (PacesetterType{"S1", "Smith John (suit)", 1234}));
    EXPECT_EQ(Defaults.Pacesetter[5], (PacesetterType{"", "Eve Lund (coat)", 750}));
    // Saved with the settings, and offered by the header page's choices.
    DefaultsType memory = Defaults;
    // Loading overwrites Defaults from the file, so comparing with the copy taken before proves
    // what was written, not what was still in memory.
    ASSERT_TRUE(LoadDefaults(Race));
    EXPECT_EQ(Defaults.Pacesetter[5], memory.Pacesetter[5]);
    auto* combo = Find<QComboBox>("LeftPaceCombo");
    Focus(combo);
    // The choice leaves out empty lines, so P4 and P5 are items 0 and 1.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).left(20), QStringLiteral("P5  Eve Lund (coat) "));
}

TEST_F(PacesetterEditorsTest, ACorrectedHandicapReachesTheParTimeOfTheCourseTimedWithHim) {
    Defaults.Pacesetter[3] = {"D3", "Ann Smith", 500};
    // The course keeps both the line number and a copy of the pacesetter. The number 3 ties it to
    // the list line edited below.
    Race.Header.PacesetterNum[1] = 3;
    Race.Header.Pacesetter[1] = Defaults.Pacesetter[3];
    Race.Header.PacesetterTime[1] = 45670;
    SetParTimes(Race);
    Tick1();
    // The time is divided by one plus the handicap and cut to hundredths: 45670 / 1.05 = 43495,
    // shown as 43.49.
    EXPECT_EQ(Find<QLabel>("LeftParTime")->text().trimmed(), QStringLiteral("43.49"));
    EditList([this](QWidget* list) {
        EnterByHand(QStringLiteral("Ann Smith"), QStringLiteral("12.50"));
        ClickLine(list, "PSGrid", 3);
        ModalScript::Click("OKButton")(list);
    });
    // 45670 / 1.125 = 40595, cut to 40590. Rounding would give 40600.
    EXPECT_EQ(Race.Header.ParTime[1], 40590);
    Tick1();
    EXPECT_EQ(Find<QLabel>("LeftParTime")->text().trimmed(), QStringLiteral("40.59"));
    // An entry typed by hand has no racer ID, so the D3 of the old entry is gone from the text as
    // well.
    EXPECT_EQ(Find<QComboBox>("LeftPaceCombo")->currentText(),
              FromCp1252(PacesetterEntryText(3, {"", "Ann Smith", 1250})));
}

TEST_F(PacesetterEditorsTest, AHandicapOfMinus100GivesNoParTimeAndNoFault) {
    EditList([this](QWidget* list) {
        EnterByHand(QStringLiteral("Zed Fast"), QStringLiteral("-100"));
        ClickLine(list, "PSGrid", 1);
        ModalScript::Click("OKButton")(list);
    });
    // With -100 the divisor 1 + handicap becomes 0, so a par time cannot be worked out. The header
    // keeps 0 and the label stays blank.
    ASSERT_EQ(Defaults.Pacesetter[1].Handicap, -10000);
    auto* combo = Find<QComboBox>("LeftPaceCombo");
    Focus(combo);
    combo->showPopup();
    combo->view()->setCurrentIndex(combo->model()->index(0, 0));
    // The choice is made with the keyboard in the open popup, so that it counts as the user's and
    // the header page takes it over.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Race.Header.Pacesetter[1].Name, "Zed Fast");
    auto* time = Find<QLineEdit>("LeftPaceTime");
    Focus(time);
    QTest::keyClicks(time, QStringLiteral("45.67"));
    EXPECT_EQ(Find<QLabel>("LeftParTime")->text().trimmed(), QString());
    EXPECT_EQ(time->text(), QStringLiteral("45.67"));
    // Leaving the edit stores the typed time. The label is checked before and after, since it
    // could be filled while typing or on leaving.
    Focus(Find<QLineEdit>("Weather"));
    EXPECT_EQ(Race.Header.PacesetterTime[1], 45670);
    EXPECT_EQ(Race.Header.ParTime[1], 0);
    EXPECT_EQ(Find<QLabel>("LeftParTime")->text().trimmed(), QString());
}

TEST_F(PacesetterEditorsTest, EmptyingTheListAsksNothingAndACancelledAddIsAskedOnceMore) {
    Defaults.Pacesetter[2] = {"", "Ann Smith", 500};
    EditList([this](QWidget* list) {
        modals.Then("PacesetterEditForm", [](QWidget* w) {
            w->findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->click();
            ModalScript::Click("OKButton")(w);
        });
        ClickLine(list, "PSGrid", 2);
        EXPECT_EQ(Cell(list, 2, 2), QString());
        ModalScript::Click("OKButton")(list);
    });
    EXPECT_EQ(Defaults.Pacesetter[2], PacesetterType{});
    EXPECT_TRUE(prompter->Messages.empty()); // the emptied list opened no question and no editor

    // The header page's choice finds none: Yes opens the list once, its Cancel brings the question back once.
    prompter->Answer(MsgAnswer::Yes);
    // Answers are taken in the order queued: Yes opens the list, and No ends the question that
    // returns after its Cancel.
    prompter->Answer(MsgAnswer::No);
    int opened = 0;
    modals.Then("EditPacesettersForm", [&opened](QWidget* w) {
        ++opened;
        ModalScript::Click("CancelButton")(w);
    });
    Focus(Find<QComboBox>("LeftPaceCombo"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Yes, and a pacesetter added there: the choice offers him and asks no more.
    Focus(Find<QLineEdit>("Weather"));
    // The focus has just moved away so that the choice can receive it anew. Clearing the prompter
    // makes the count below start from zero.
    prompter->Clear();
    prompter->Answer(MsgAnswer::Yes);
    modals.Then("EditPacesettersForm", [this](QWidget* list) {
        EnterByHand(QStringLiteral("Bob Jones"), QStringLiteral("3"));
        ClickLine(list, "PSGrid", 1);
        ModalScript::Click("OKButton")(list);
    });
    auto* combo = Find<QComboBox>("LeftPaceCombo");
    Focus(combo);
    EXPECT_EQ(prompter->Messages.size(), 1u);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0).left(13), QStringLiteral("P1  Bob Jones"));
}

TEST_F(PacesetterEditorsTest, ADatabaseChoiceWithoutAPickAndCancelLeaveTheLineAsItWas) {
    Defaults.Pacesetter[6] = {"K3", "Park Kim (coat SL)", 950};
    EditList([this](QWidget* list) {
        modals.Then("PacesetterEditForm", [](QWidget* w) {
            // A search without a match keeps one blank row. Clicking it picks nobody, and OK must
            // then not blank the line.
            Type(w, "NameEdit", QStringLiteral("nobody"));
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("StringGrid"));
            EXPECT_EQ(grid->rowCount(), 1);
            ClickLine(w, "StringGrid", 1, 1); // the one empty line
            ModalScript::Click("OKButton")(w);
        });
        ClickLine(list, "PSGrid", 6);
        modals.Then("PacesetterEditForm", [](QWidget* w) {
            w->findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->click();
            ModalScript::Click("CancelButton")(w);
        });
        ClickLine(list, "PSGrid", 6);
        // The cells are read while the list is open, because its own Cancel would leave Defaults
        // unchanged even if the line had been lost.
        EXPECT_EQ(Cell(list, 6, 2), QStringLiteral("Park Kim (coat SL)"));
        EXPECT_EQ(Cell(list, 6, 3), QStringLiteral("9.50"));
        ModalScript::Click("CancelButton")(list);
    });
    EXPECT_EQ(Defaults.Pacesetter[6], (PacesetterType{"K3", "Park Kim (coat SL)", 950}));
}

} // namespace
