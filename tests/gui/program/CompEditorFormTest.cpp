#include "gui/program/MainWindowFixture.h"

#include "core/files/ZipLookup.h"
#include "core/program/SkiArea.h"
#include "gui/program/CompEditorForm.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "support/qt/HttpsServer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class CompEditorFormTest : public MainWindowTest {
protected:
    TEditCompForm* Editor() const { return program->EditCompForm(); }
    template <typename T> T* Control(const char* name) const { return Editor()->findChild<T*>(QLatin1String(name)); }
    // Keys as a keyboard (or a chip reader that types like one) sends them: each to whatever has the focus.
    static void TypeToFocus(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    static void Activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
};

TEST_F(CompEditorFormTest, AnUnknownBibOpensTheEditorOfTheRunningProgram) {
    ASSERT_TRUE(StartProgram());
    prompter->Answer(MsgAnswer::Yes); // Bib not found, create ?
    prompter->Answer(MsgAnswer::Yes); // New Chip ID: associate it?
    QString focusAtStart;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        focusAtStart = FocusName();
        TypeToFocus("smith");
        TypeToFocus("~123456789^");
        EXPECT_EQ(Control<QLineEdit>("ChipEdit")->text(), QStringLiteral("123456789"));
        EXPECT_EQ(Control<QLabel>("NumberChipsLabel")->text(), QStringLiteral("Chip IDs : 1"));
        EXPECT_EQ(FocusName(), QStringLiteral("LastNameEdit"));
        Control<QPushButton>("OKButton")->click();
    });
    int index = 0;
    GetOrCreateComp(Race, "55", index);
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(focusAtStart, QStringLiteral("LastNameEdit"));
    ASSERT_GT(index, 0);
    const CompType& c = Race.Comps[index];
    EXPECT_EQ(c.Bib.str(), "55");
    EXPECT_EQ(c.LastName.str(), "Smith");
    EXPECT_EQ(c.ChipIDs[1], "123456789");
}

TEST_F(CompEditorFormTest, AnEnterRightAfterOpeningDoesNotMoveOn) {
    ASSERT_TRUE(StartProgram());
    CompType c;
    c.Bib = "4";
    QString afterFirstEnter, afterTicks;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        afterFirstEnter = FocusName();
        for (int i = 0; i < 3; ++i)
            Tick1();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        afterTicks = FocusName();
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(Editor()->EditNewCompetitor(c), CompEditorSeam::EditCancel);
    EXPECT_EQ(afterFirstEnter, QStringLiteral("LastNameEdit"));
    EXPECT_EQ(afterTicks, QStringLiteral("FirstNameEdit"));
}

TEST_F(CompEditorFormTest, AChipReadIntoAnEmptyEditorGivesTheBib) {
    ASSERT_TRUE(StartProgram());
    CompType fresh;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        EXPECT_EQ(FocusName(), QStringLiteral("BibEdit"));
        TypeToFocus("!99001234^");
        EXPECT_EQ(Control<QLineEdit>("BibEdit")->text(), QStringLiteral("1234"));
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->NewCompetitor(fresh), CompEditorSeam::EditOK);
    EXPECT_EQ(fresh.Bib.str(), "1234");
    EXPECT_EQ(fresh.ChipIDs[1], "99001234");
    EXPECT_EQ(prompter->Texts().back(), "Chip ID not found in the database\rPlease fill in who this is...");
}

TEST_F(CompEditorFormTest, LoadingAndTabbingThroughChangesNothing) {
    ASSERT_TRUE(StartProgram());
    ZipPath = VELMORA_FIXTURES;
    CompType& c = Race.Comps[++Race.NumComps];
    c.Bib = "21";
    c.LastName = "Novak";
    c.Zip = "05401"; // the zip file names another town
    c.City = "My Own Town";
    c.State = "VT";
    c.Country = "Canada"; // not what the state would give
    c.Sex = 'F';
    c.Discipline = 'A';
    c.Birthdate = 19120305; // reads as 2012 if the shown 3/5/12 were parsed again
    c.Age = RaceAge(c.Birthdate, RaceDateNumber());
    c.Paid = 2500;
    const CompType before = c;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        for (int i = 0; i < 24; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->EditCompetitor(c), CompEditorSeam::EditOK);
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(c.City.str(), "My Own Town");
    EXPECT_EQ(c.State.str(), "VT");
    EXPECT_EQ(c.Country.str(), "Canada");
    EXPECT_EQ(c.Birthdate, 19120305);
    EXPECT_EQ(c.Sex, 'F');
    EXPECT_EQ(c.Paid, 2500);
    EXPECT_EQ(c.Initial, before.Initial);
    EXPECT_EQ(c.Discipline, before.Discipline);
    EXPECT_EQ(c.LTID, before.LTID);
    EXPECT_EQ(c.Age, before.Age);
    EXPECT_EQ(c, before);
    ZipPath.clear();
}

TEST_F(CompEditorFormTest, ARunIsTypedIntoTheTimesGrid) {
    ASSERT_TRUE(StartProgram());
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Blue";
    CompType& c = Race.Comps[++Race.NumComps];
    c.Bib = "3";
    c.Sex = 'M';
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        auto* grid = Control<QTableWidget>("TimesGrid");
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        TypeToFocus("g"); // not a course of this race
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Red"));
        TypeToFocus("b4560");
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Blue"));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("45.60"));
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("new"));
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->EditCompetitor(c), CompEditorSeam::EditOK);
    EXPECT_EQ(CountRuns(Race, c, 2), 1);
    EXPECT_EQ(RunTime(Race, c, 1, 2), 45600);
}

TEST_F(CompEditorFormTest, OKWithoutABibKeepsTheEditorOpen) {
    ASSERT_TRUE(StartProgram());
    CompType fresh;
    bool stillOpen = false;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        TypeToFocus(" ");
        Control<QPushButton>("OKButton")->click();
        stillOpen = w->isVisible();
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(Editor()->NewCompetitor(fresh), CompEditorSeam::EditCancel);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompter->Texts().back(), "A Bib must be given for every competitor");
    EXPECT_EQ(fresh, CompType{});
}

TEST_F(CompEditorFormTest, AllFourChipsAreEditedAtOnce) {
    ASSERT_TRUE(StartProgram());
    CompType& c = Race.Comps[++Race.NumComps];
    c.Bib = "8";
    c.ChipIDs[1] = "11";
    c.ChipIDs[2] = "22";
    c.ChipIDs[3] = "33";
    // Clicked after the script's step returns: the script waits for the chip dialog from its own timer.
    modals.Then("EditCompForm",
                [&](QWidget*) { QTimer::singleShot(0, Control<QPushButton>("EditChipsButton"), &QPushButton::click); });
    modals.Then("ChipIDsForm", [&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("33"));
        w->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        w->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("44"));
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    modals.Then("EditCompForm", [&](QWidget*) {
        EXPECT_EQ(Control<QLineEdit>("ChipEdit")->text(), QStringLiteral("22"));
        EXPECT_EQ(Control<QLabel>("NumberChipsLabel")->text(), QStringLiteral("Chip IDs : 4"));
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->EditCompetitor(c), CompEditorSeam::EditOK);
    EXPECT_EQ(c.ChipIDs[1], "22");
    EXPECT_EQ(c.ChipIDs[2], "33");
    EXPECT_EQ(c.ChipIDs[3], "");
    EXPECT_EQ(c.ChipIDs[4], "44");
}

TEST_F(CompEditorFormTest, ARacerFoundOnTheWebIsTakenFromTheList) {
    HttpsServer server;
    ASSERT_TRUE(server.Ready());
    QtHttpClient client;
    ASSERT_TRUE(client.AddCaCertificates(server.CaPath()));
    ScopedInstall<HttpClient> useClient(client);
    const WebLookupSiteType savedSite = WebLookupSite;
    WebLookupSite.Host = ToCp1252(server.HostAndPort());
    server.SetReply("1\r\nV200|x|Ann|Q|Berger|F|05401|ca|1985-07-04|S|League|Resort|Club|c9\r\n");
    ASSERT_TRUE(StartProgram());
    CompType fresh;
    bool busyWhileWaiting = false;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        TypeToFocus("77");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeToFocus("berger");
        auto* search = Control<QLabel>("VelmoraSearchLabel");
        ASSERT_TRUE(search->isVisible() && search->isEnabled());
        QTest::mouseClick(search, Qt::LeftButton);
        busyWhileWaiting = !search->isEnabled();
        auto* list = Control<QTableWidget>("DBListGrid");
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->rowCount() == 2; }, 15000));
        EXPECT_TRUE(Control<QLabel>("FromVLMLabel1")->isVisible());
        EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("Ann Q Berger"));
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 1)).center());
        EXPECT_EQ(Control<QLabel>("IDLabel")->text(), QStringLiteral("ID: V200"));
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->NewCompetitor(fresh), CompEditorSeam::EditOK);
    WebLookupSite = savedSite;
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(fresh.Bib.str(), "77");
    EXPECT_EQ(fresh.ID.str(), "V200");
    EXPECT_EQ(fresh.FirstName.str(), "Ann");
    EXPECT_EQ(fresh.Birthdate, 19850704);
    EXPECT_EQ(fresh.Country.str(), "Canada");
    EXPECT_EQ(fresh.Discipline, 'S');
    EXPECT_EQ(fresh.ChipIDs[1], "c9");
}

} // namespace
