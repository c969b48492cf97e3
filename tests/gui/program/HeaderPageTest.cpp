/*
 * Works the header page as an operator would, with focus, clicks, typed keys and list picks, and
 * compares the widgets with the global Race and Defaults records. Data goes both ways: some boxes
 * store their text only when the focus leaves them, while changes made to the records reach the
 * widgets at the next Tick1. SetUp therefore waits for an active window, without which no focus
 * events arrive. It also fills two pacesetters, on whose handicaps the expected par times rest.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/files/RaceFile.h"
#include "core/files/SeriesNames.h"
#include "core/files/SetDataPath.h"
#include "core/program/HeaderPageEdit.h"
#include "core/program/NewRace.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class HeaderPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
        // Only places 3 and 12 are filled, so entry 0 of a choice is P3 and entry 1 is P12. The
        // last value is a percentage in hundredths: 500 is 5.00 and -250 is -2.50. The par time is
        // the pace time divided by 1 plus that percentage, so by 1.05 or 0.975.
        Defaults.Pacesetter[3] = {"D3", "Ann Smith", 500};
        Defaults.Pacesetter[12] = {"D12", "Bob Jones", -250};
        MainForm()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
    }

    // Gives the control the focus as a click would, and lets the focus events run. A closed list can leave
    // the window inactive, and an inactive window gets no focus events.
    void Focus(QWidget* w) {
        if (!MainForm()->isActiveWindow()) {
            MainForm()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
        }
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // A radio button takes clicks on its circle and caption only.
    static void ClickRadio(QAbstractButton* radio) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    // Picks entry `index` of a pacesetter choice from its list.
    void Pick(QComboBox* combo, int index) {
        // setCurrentIndex only highlights the entry; the Return key makes it the operator's pick
        // and closes the list. The key goes to the list and not to the box, which ignores typed
        // keys.
        Focus(combo);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Trimmed, so that a label holding only blanks counts as empty.
    QString Shown(const char* label) { return Find<QLabel>(label)->text().trimmed(); }
};

TEST_F(HeaderPageTest, PickingAPacesetterAndTypingAPaceTimeShowsTheParTimeAsItGoes) {
    auto* combo = Find<QComboBox>("RightPaceCombo");
    auto* time = Find<QLineEdit>("RightPaceTime");
    Pick(combo, 1);
    // Index 2 is the right course and index 1 the left. The number stored is the pacesetter's
    // place, 12, not his position in the list.
    EXPECT_EQ(Race.Header.PacesetterNum[2], 12);
    EXPECT_EQ(Race.Header.Pacesetter[2].Name, "Bob Jones");
    EXPECT_EQ(combo->currentText().left(13), QStringLiteral("P12 Bob Jones"));
    EXPECT_EQ(Shown("RightParTime"), QString());

    Focus(time);
    // One decimal is not yet a full time, so no par time appears until the second one is typed.
    QTest::keyClicks(time, QStringLiteral("45.6"));
    EXPECT_EQ(Shown("RightParTime"), QString());
    QTest::keyClicks(time, QStringLiteral("7"));
    // 45.67 / 0.975 = 46.841, shown as 46.84.
    EXPECT_EQ(Shown("RightParTime"), QStringLiteral("46.84"));
    EXPECT_EQ(Race.Header.PacesetterTime[2], 0); // stored only when the box is left

    // Moving the focus away stores the time, in thousandths of a second.
    Focus(Find<QLineEdit>("Weather"));
    EXPECT_EQ(Race.Header.PacesetterTime[2], 45670);
    EXPECT_EQ(Race.Header.ParTime[2], 46840);
    EXPECT_EQ(time->text(), QStringLiteral("45.67"));
    EXPECT_EQ(Shown("RightParTime"), QStringLiteral("46.84"));

    // Another pacesetter for the same time: the par time follows at once.
    Pick(combo, 0);
    // 45.67 / 1.05 = 43.4952. The result is cut to hundredths, not rounded, which would give
    // 43.50.
    EXPECT_EQ(Race.Header.ParTime[2], 43490);
    EXPECT_EQ(Shown("RightParTime"), QStringLiteral("43.49"));
    EXPECT_EQ(Shown("LeftParTime"), QString());
}

TEST_F(HeaderPageTest, LettersAndTypedKeysDoNotReachThePaceTimeOrTheChoice) {
    auto* time = Find<QLineEdit>("LeftPaceTime");
    Focus(time);
    // The x, minus sign, a and comma are dropped, and the digits and the point stay: 45.67.
    QTest::keyClicks(time, QStringLiteral("4x5-.a6,7"));
    EXPECT_EQ(time->text(), QStringLiteral("45.67"));
    auto* combo = Find<QComboBox>("LeftPaceCombo");
    Focus(combo);
    // Neither letters nor the arrow key may choose a pacesetter by accident; a choice is made from
    // the open list.
    QTest::keyClicks(combo, QStringLiteral("P1"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(Race.Header.PacesetterNum[1], 0);
    EXPECT_EQ(combo->currentText(), QString());
}

TEST_F(HeaderPageTest, ParTimesFollowChangesMadeElsewhere) {
    // A timing screen or the race file changes the header; the page shows it at the next clock tick.
    Race.Header.PacesetterNum[1] = 3;
    Race.Header.Pacesetter[1] = Defaults.Pacesetter[3];
    Race.Header.PacesetterTime[1] = 62300;
    // The par time is a stored value, so it is worked out again after the header changes and
    // before the tick shows it: 62.30 / 1.05 = 59.333, shown as 59.33.
    SetParTimes(Race);
    Tick1();
    EXPECT_EQ(Find<QComboBox>("LeftPaceCombo")->currentText().left(13), QStringLiteral("P3  Ann Smith"));
    EXPECT_EQ(Find<QLineEdit>("LeftPaceTime")->text(), QStringLiteral("1:02.30"));
    EXPECT_EQ(Shown("LeftParTime"), QStringLiteral("59.33"));
    // A new race has no pacesetter, so the tick must also clear what the page was showing.
    NewRace(Race);
    Tick1();
    EXPECT_EQ(Find<QComboBox>("LeftPaceCombo")->currentText(), QString());
    EXPECT_EQ(Find<QLineEdit>("LeftPaceTime")->text(), QString());
    EXPECT_EQ(Shown("LeftParTime"), QString());
}

TEST_F(HeaderPageTest, APacesetterTimedOnAScreenShowsAsTheScreenWroteHimUntilTheHeaderChanges) {
    Race.Header.PacesetterNum[2] = 12;
    Race.Header.Pacesetter[2] = Defaults.Pacesetter[12];
    Race.Header.PacesetterTime[2] = 47120;
    // Hands the page the screen's own text. The next tick must keep it, as the header still holds
    // the same pacesetter and time.
    MainForm()->PacesetterTimed(2, "P12 Bob Jones         -2.50", "47.12");
    SetParTimes(Race);
    Tick1();
    EXPECT_EQ(Find<QComboBox>("RightPaceCombo")->currentText(), QStringLiteral("P12 Bob Jones         -2.50"));
    EXPECT_EQ(Find<QLineEdit>("RightPaceTime")->text(), QStringLiteral("47.12"));
    EXPECT_EQ(Shown("RightParTime"), QStringLiteral("48.32"));
    // A different time ends the use of the screen's text, and the page builds the entry itself
    // again with PacesetterEntryText.
    Race.Header.PacesetterTime[2] = 47500;
    SetParTimes(Race);
    Tick1();
    EXPECT_EQ(Find<QComboBox>("RightPaceCombo")->currentText(),
              QString::fromStdString(PacesetterEntryText(12, Defaults.Pacesetter[12])));
    EXPECT_EQ(Find<QLineEdit>("RightPaceTime")->text(), QStringLiteral("47.50"));
}

TEST_F(HeaderPageTest, AChoiceWithoutPacesettersOffersToAddThem) {
    // Blanks the two pacesetters from SetUp. Focus alone then brings up the question, without
    // opening the list, so its answer is queued first.
    Defaults.Pacesetter.Fill(PacesetterType{});
    prompter->Answer(MsgAnswer::No);
    Focus(Find<QComboBox>("LeftPaceCombo"));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text.substr(0, 57), "Sorry, you don't have any pacesetters to choose from yet.");
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(Find<QComboBox>("LeftPaceCombo")->count(), 0);
}

TEST_F(HeaderPageTest, StatusAndAccuracyFollowTheOperatorAndTheRecords) {
    auto* status = Find<QButtonGroup>("StatusRadioGroup");
    ClickRadio(status->button(2));
    EXPECT_EQ(Race.HeaderPage.Status, 2);
    // Changes the record behind the page's back; the button follows only at the tick.
    SetNeedsToBeSent(Race);
    Tick1();
    EXPECT_TRUE(status->button(0)->isChecked());

    auto* accuracy = Find<QButtonGroup>("HCAccuracyRadio");
    ClickRadio(accuracy->button(1));
    EXPECT_EQ(Defaults.HandicapAccuracy, 1);
    // The accuracy is kept in Defaults, not in the race, but the page follows it in the same way.
    Defaults.HandicapAccuracy = 2;
    Tick1();
    EXPECT_TRUE(accuracy->button(2)->isChecked());
}

TEST_F(HeaderPageTest, DescriptionSeriesNameAndPrice) {
    auto* description = Find<QLineEdit>("RaceDescription");
    EXPECT_EQ(description->text(), QStringLiteral("Daily Velmora"));
    EXPECT_EQ(description->maxLength(), 60);
    Focus(description);
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Club Race"));
    // Stored with each key, while the box still has the focus.
    EXPECT_EQ(Race.HeaderPage.RaceDescription, "Club Race");

    auto* series = Find<QComboBox>("SeriesNameCombo");
    Focus(series);
    QTest::keyClicks(series, QStringLiteral(" O'Brien Cup"));
    EXPECT_TRUE(SeriesNameList.SeriesNameFocused); // a save meanwhile does not remember the half-typed name
    Focus(description);
    EXPECT_FALSE(SeriesNameList.SeriesNameFocused);
    // On leaving the box the leading space is removed and the apostrophe becomes a backquote, both
    // in the record and on the page.
    EXPECT_EQ(Race.HeaderPage.SeriesName, "O`Brien Cup");
    EXPECT_EQ(series->currentText(), QStringLiteral("O`Brien Cup"));

    auto* price = Find<QLineEdit>("DefaultPriceEdit");
    Focus(price);
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("15"));
    Focus(description);
    // The price is kept in hundredths, so 15 is stored as 1500 and written back as 15.00.
    EXPECT_EQ(Defaults.DefaultPrice, 1500);
    EXPECT_EQ(price->text(), QStringLiteral("15.00"));
}

// The race opened is the one on the page: entering and leaving its date finds no other race of its name.
TEST_F(HeaderPageTest, AnOpenedRaceIsNotTakenForAnotherOfTheSameName) {
    FillRace(2);
    Race.HeaderPage.RaceDescription = "Club Race";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    // Taken while the race still has its description, as NewRace clears what the name is made
    // from.
    const std::string raceFile = (install.DataFolderPath() / RaceFileName(Race)).string();
    NewRace(Race);
    prompter->File(raceFile);
    MainForm()->findChild<QAction*>(QStringLiteral("Open1"))->trigger();
    ASSERT_EQ(Race.HeaderPage.RaceDescription, "Club Race");
    // Drops anything said while opening, so that the final check covers only entering and leaving
    // the date.
    prompter->Clear();
    Focus(Find<QWidget>("RaceDatePicker"));
    Focus(Find<QWidget>("Weather"));
    EXPECT_TRUE(prompter->Messages.empty());
}

} // namespace
