/*
 * Drives the competitor editor of the running program through its real windows, with keys and
 * clicks, and then compares the stored competitor and runs. A test queues a step for the window
 * and calls the function that opens it; that call returns only when the step has closed the window
 * with OK or Cancel. For this reason values seen inside a step are often kept in local variables
 * and compared afterwards. The first fixture holds helpers for focus and typing. The second adds a
 * competitor with three finished runs, and a path from the main window through the times grid to
 * the time-of-day dialog.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/files/Defaults.h"
#include "core/files/SkiArea.h"
#include "core/files/ZipLookup.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/CompEditorSeam.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/CompEditorForm.h"
#include "gui/program/CompetitorPage.h"
#include "gui/timing/SingleCourseForm.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "support/qt/HttpsServer.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The editor belongs to the program and is reached through it, so StartProgram must have succeeded
// before any of these helpers is used.
class CompEditorFormTest : public MainWindowTest {
protected:
    TEditCompForm* Editor() const { return program->EditCompForm(); }
    // Looks the control up by object name and type. A wrong name gives a null pointer, which the
    // tests use without a check.
    template <typename T> T* Control(const char* name) const { return Editor()->findChild<T*>(QLatin1String(name)); }
    // Keys as a keyboard (or a chip reader that types like one) sends them: each to whatever has the focus.
    static void TypeToFocus(const char* text) {
        // The focus is asked for again at every key, because a key may move it. The rest of the
        // text then goes to the new field, as it would from a keyboard.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    static void Activate(QWidget* w) {
        // Without an active window Qt reports no focus widget, and the keys that follow would have
        // nowhere to go. Steps that type therefore call this first.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        // When the focus is on a child inside a combo box, the name of the box is given, since
        // that is the name the tests know. With no focus at all the result is an empty string.
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
};

TEST_F(CompEditorFormTest, AnUnknownBibOpensTheEditorOfTheRunningProgram) {
    ASSERT_TRUE(StartProgram());
    prompter->Answer(MsgAnswer::Yes); // Bib not found, create ?
    prompter->Answer(MsgAnswer::Yes); // New Chip ID: associate it?
    QString focusAtStart;
    // The step runs while GetOrCreateComp below is still waiting for the editor, so it may use the
    // locals of this test by reference.
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        focusAtStart = FocusName();
        TypeToFocus("smith");
        // The text between ~ and ^ goes to the chip field although the keys arrive in the
        // last-name field. The focus stays where it was, and the name is still exactly "Smith" at
        // the end.
        TypeToFocus("~123456789^");
        EXPECT_EQ(Control<QLineEdit>("ChipEdit")->text(), QStringLiteral("123456789"));
        EXPECT_EQ(Control<QLabel>("NumberChipsLabel")->text(), QStringLiteral("Chip IDs : 1"));
        EXPECT_EQ(FocusName(), QStringLiteral("LastNameEdit"));
        Control<QPushButton>("OKButton")->click();
    });
    int index = 0;
    // Race.Comps has no bib 55, so this asks both questions answered above and opens the editor.
    // The bib is filled in already, which is why the focus starts on the last name.
    GetOrCreateComp(Race, "55", index, Defaults.Pacesetter);
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(focusAtStart, QStringLiteral("LastNameEdit"));
    ASSERT_GT(index, 0);
    const CompType& c = Race.Comps[index];
    EXPECT_EQ(c.Bib.str(), "55");
    // Typed in small letters and stored with a capital.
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
        // Sent straight after opening, like an Enter left over from the window before. It must not
        // carry the operator past the last name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        afterFirstEnter = FocusName();
        // The editor lets Enter work only after some timer ticks. The test runs them by hand, so
        // it does not have to wait for real time to pass.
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
        // The chip 99001234 gives the bib 1234, its last four digits, while the whole number is
        // kept as the first chip. The text starts with ! here and with ~ in the earlier test, and
        // ends with ^ in both.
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
    // Gives the zip lookup real data to offer. Without it, the town kept below would prove
    // nothing. The path is global, so it is emptied again at the end.
    ZipPath = VELMORA_FIXTURES;
    // Competitors count from 1, so NumComps is raised first and then used as the index.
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
    // Computed as the program would do it, so an age worked out again while tabbing gives the same
    // value and does not look like a change.
    c.Age = RaceAge(c.Birthdate, Race.HeaderPage.RaceDate);
    c.Paid = 2500;
    const CompType before = c;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        // Tabbing on makes each field passed run its leaving code, where a lookup or a fresh parse
        // could overwrite data nobody touched.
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
    // The single comparisons above name the field that changed; this one covers the rest of the
    // record.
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
        // Column 1 of the times grid is the course and column 2 the result.
        grid->setCurrentCell(0, 1);
        TypeToFocus("g"); // not a course of this race
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Red"));
        // A course is picked by its first letter, so b changes Red to Blue. The digits 4560 then
        // read as 45.60 seconds and are stored as 45600 milliseconds.
        TypeToFocus("b4560");
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Blue"));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("45.60"));
        // Finishing the line adds an empty one below it for the next run.
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("new"));
        Control<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(Editor()->EditCompetitor(c), CompEditorSeam::EditOK);
    // The run has to be on course 2 only, as run number 1 of that course.
    EXPECT_EQ(CountRuns(Race, c, 2), 1);
    EXPECT_EQ(RunTime(Race, c, 1, 2), 45600);
}

TEST_F(CompEditorFormTest, OKWithoutABibKeepsTheEditorOpen) {
    ASSERT_TRUE(StartProgram());
    CompType fresh;
    bool stillOpen = false;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        // A blank goes into the bib field, to show that a bib made of blanks counts as none.
        TypeToFocus(" ");
        Control<QPushButton>("OKButton")->click();
        stillOpen = w->isVisible();
        // OK was refused, so the editor has to be closed another way or NewCompetitor would never
        // return.
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(Editor()->NewCompetitor(fresh), CompEditorSeam::EditCancel);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompter->Texts().back(), "A Bib must be given for every competitor");
    // After Cancel the caller's record is as it was, with nothing of the typed text in it.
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
        // Removes the first chip and moves the others up: 11, 22, 33 become 22, 33 and a blank.
        // Setting field 4 to 44 afterwards leaves that blank in slot 3, and the editor stores it
        // so.
        w->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        w->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("44"));
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    // The editor was open all the time behind the chip dialog. This second step picks it up again
    // once the dialog is closed.
    modals.Then("EditCompForm", [&](QWidget*) {
        EXPECT_EQ(Control<QLineEdit>("ChipEdit")->text(), QStringLiteral("22"));
        // The label says 4 with slot 3 blank and slot 4 in use.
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
    // The server's certificate comes from a test authority, so the client must know that authority
    // or the connection is refused.
    ASSERT_TRUE(client.AddCaCertificates(server.CaPath()));
    ScopedInstall<HttpClient> useClient(client);
    // The lookup site is global. It is saved here and put back once the editor has closed; the
    // HTTP client is put back by its scope.
    const WebLookupSiteType savedSite = WebLookupSite;
    WebLookupSite.Host = ToCp1252(server.HostAndPort());
    // The first line is the number of racers found, then comes one line per racer with fields
    // divided by bars. Some are converted on the way in: "ca" becomes Canada and 1985-07-04
    // becomes 19850704.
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
        // The label is disabled while the request is on its way, so an impatient second click
        // cannot send another. The single request counted at the end agrees with this.
        busyWhileWaiting = !search->isEnabled();
        auto* list = Control<QTableWidget>("DBListGrid");
        // The reply comes in through the event loop. The list then has two rows for one racer
        // found, and the racer is in row 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->rowCount() == 2; }, 15000));
        EXPECT_TRUE(Control<QLabel>("FromVLMLabel1")->isVisible());
        EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("Ann Q Berger"));
        list->setFocus();
        // The list shows in its viewport, and visualItemRect gives positions within that, so the
        // click has to go there and not to the table itself.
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

// A failure inside the editor's own slots (here a run list damaged while the editor shows) is the command's
// error message: the editor stays open with what was typed, and the program goes on.
TEST_F(CompEditorFormTest, AFailureInsideTheEditorIsReportedAndTheEditorStays) {
    ASSERT_TRUE(StartProgram());
    const int i = ++Race.NumComps;
    Race.Comps[i].Bib = "4";
    // Two finished runs on course 1, starting at 36000000 and 72000000 milliseconds, which is
    // 10:00 and 20:00, each 45.60 long. Two are needed for a list that can be bent into a circle.
    for (int n = 1; n <= 2; ++n) {
        RunType* run = GetRun(Race, Race.Comps[i], n, 1);
        run->Status = RunFinished;
        run->StartTOD = 36000000 * n;
        run->FinishTOD = 36000000 * n + 45600;
    }
    // A copy, taken after the runs were added so that FirstRun already points to them. The editor
    // works on this copy.
    CompType c = Race.Comps[i];
    // The runs of a competitor are chained by index through Race.Runs, with 0 as the end. This
    // reference is the last run of the chain.
    RunType& second = Race.Runs[Race.Runs[c.FirstRun].Next];
    std::vector<std::string> shown;
    bool stillOpen = false;
    QString lastName;
    modals.Then("EditCompForm", [&](QWidget* w) {
        Activate(w);
        auto* last = Control<QLineEdit>("LastNameEdit");
        last->setFocus();
        QTest::keyClicks(last, "Berger");
        // Done only when the editor is already showing, so that loading works and the failure
        // happens inside the OK click.
        second.Next = c.FirstRun;
        prompter->Clear();
        // The error must be caught within this click. If it got out of the slot, the lines below
        // would never be reached.
        Control<QPushButton>("OKButton")->click();
        shown = prompter->Texts();
        stillOpen = w->isVisible();
        lastName = Control<QLineEdit>("LastNameEdit")->text();
        // Ends the list properly again before Cancel and the teardown, which might otherwise walk
        // the circle.
        second.Next = 0;
        Control<QPushButton>("CancelButton")->click();
    });
    EXPECT_EQ(Editor()->EditCompetitor(c), CompEditorSeam::EditCancel);
    EXPECT_EQ(shown, std::vector<std::string>{"Damaged run list of bib 4: it runs in a circle"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(lastName, QStringLiteral("Berger"));
    // The program goes on after the error: its main window is still there.
    EXPECT_TRUE(MainForm()->isVisible());
}

} // namespace

namespace {

// The time-of-day dialog, reached as the operator reaches it: the competitor's "Edit Comp" in the main
// window, a click on a line of the times grid, the grid's pop-up menu and its "Time Of Day" item.
constexpr int32_t Start1 = 36902123, Finish1 = 36965678; // 10:15:02.123 .. 10:16:05.678: 1:03.55
// Times of day are milliseconds since midnight: 39600000 divided by 3600000 is 11, so this is
// 11:00:00.000, and the finish comes 45600 later.
constexpr int32_t Start2 = 39600000, Finish2 = 39645600; // course 2: 45.60
constexpr int32_t Start3 = 43200010, Finish3 = 43250020; // course 1 again: 50.01

// Every test starts with one competitor, bib 3, who has runs on the courses 1, 2 and 1 in that
// order. The second line of the grid is therefore not the second run on the first course, and a
// mix-up of the two shows.
class TimeOfDayTest : public CompEditorFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartProgram());
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        CompType& c = Race.Comps[++Race.NumComps];
        c.Bib = "3";
        c.LastName = "Keller";
        c.Sex = 'M';
        c.Age = 30;
        const int32_t times[3][3] = {{1, Start1, Finish1}, {2, Start2, Finish2}, {1, Start3, Finish3}};
        for (const auto& t : times) {
            // Runs are numbered within their course. CountRuns plus 1 gives 1, 1 and 2 for the
            // three entries.
            RunType* run = GetRun(Race, c, CountRuns(Race, c, t[0]) + 1, t[0]);
            run->Status = RunFinished;
            run->StartTOD = t[1];
            run->FinishTOD = t[2];
        }
    }

    void TearDown() override {
        // A timing screen left open by a failed step would refuse to close with a racer on course.
        if (TSingleCourseForm* screen = program ? program->SingleCourseForm() : nullptr;
            screen && screen->isVisible()) {
            // The racers are taken off the course first, so that the screen agrees to close.
            screen->Model().OnCourseGrid().ClearAll();
            screen->close();
        }
        // Waiting impulses and registered timing screens are dropped, so that none of them reaches
        // the next test.
        DeviceLayer.TimeQueueClear();
        TimingScreens = {};
        CompEditorFormTest::TearDown();
    }

    // SetUp adds him to a race without competitors, so he is number 1.
    CompType& Keller() const { return Race.Comps[1]; }

    // Opens the editor on the competitor from the main window's competitor page; `inEditor` runs while it
    // shows and closes it.
    void EditFromMainWindow(std::function<void(QWidget*)> inEditor) {
        // The competitor page has to be in front and its row shown before Edit Comp knows whom to
        // edit.
        MainForm()->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        MainForm()->CompetitorTab()->ShowRow(1);
        // The callback is moved into the step. It must close the editor itself, or the click below
        // does not return.
        modals.Then("EditCompForm", [inEditor = std::move(inEditor)](QWidget* w) {
            Activate(w);
            inEditor(w);
        });
        Find<QPushButton>("EditComp")->click();
        ASSERT_TRUE(modals.Done());
    }

    // A click on the line's result, a right click, and T for "Set Time via &Time Of Day"; `inDialog` answers the
    // dialog.
    void TimeOfDay(int line, std::function<void(QWidget*)> inDialog) {
        auto* grid = Control<QTableWidget>("TimesGrid");
        // A line scrolled out of sight has no useful position, and the click computed from it
        // would miss.
        grid->scrollToItem(grid->item(line, 2));
        const QPoint at = grid->visualItemRect(grid->item(line, 2)).center();
        // The left click selects the line, which the menu command works on. The right click alone
        // is not relied on for that.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(grid->currentRow(), line);
        // The menu is asked for with the event itself, which carries the position in the viewport
        // and the matching one on the screen.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &rightClick);
        auto* menu = grid->findChild<QMenu*>(QStringLiteral("TimesPopupMenu"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        // Queued before the key, since T opens the dialog and the key click returns only after it
        // has been answered.
        modals.Then("TODForm", std::move(inDialog));
        QTest::keyClick(menu, Qt::Key_T);
        ASSERT_TRUE(modals.Done());
    }

    // The line's result and the start and finish it keeps, as the grid holds them.
    QString Line(int line) const {
        // Columns 0 to 2 are the number, the course and the result; 6 and 7 hold the start and
        // finish in milliseconds. An empty new line reads "new Red" followed by three blanks,
        // because the separators stay.
        auto* grid = Control<QTableWidget>("TimesGrid");
        return grid->item(line, 0)->text() + " " + grid->item(line, 1)->text() + " " + grid->item(line, 2)->text() +
               " " + grid->item(line, 6)->text() + " " + grid->item(line, 7)->text();
    }

    // Replaces the field's text key by key, as typed.
    static void Retype(QWidget* dialog, const char* field, const char* text) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field));
        // Keys are used because setText would not count as editing by the user: Qt sends
        // textEdited only for typed changes.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QLatin1String(text));
    }
    static QString Text(QWidget* dialog, const char* name) {
        // A name is tried as an input field first and then as a label, so tests can read both
        // kinds in one way.
        if (auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
        return dialog->findChild<QLabel*>(QLatin1String(name))->text();
    }
    static bool Shown(QWidget* dialog, const char* marker) {
        return dialog->findChild<QLabel*>(QLatin1String(marker))->isVisible();
    }
};

TEST_F(TimeOfDayTest, TheDialogShowsTheTimesOfTheLinesOwnRunAndCancelChangesNothing) {
    struct Shows {
        QString Start, Finish, Elapsed;
        bool InvalidStart, InvalidFinish;
    };
    // The elapsed time is cut, not rounded: 36965678 minus 36902123 is 63555, shown as 1:03.55.
    // The last line is the empty one, where missing times are not marked as invalid.
    const Shows expected[] = {{"10:15:02.123", "10:16:05.678", "1:03.55", false, false},
                              {"11:00:00.000", "11:00:45.600", "45.60", false, false},
                              // the second run on the first course, not the second run of the list
                              {"12:00:00.010", "12:00:50.020", "50.01", false, false},
                              {"", "", "?", false, false}};
    QStringList before, after;
    std::vector<Shows> shown(4);
    EditFromMainWindow([&](QWidget* editor) {
        // All lines are read before the first dialog opens, so an effect of one dialog on another
        // line would show as well.
        for (int line = 0; line < 4; ++line)
            before << Line(line);
        for (int line = 0; line < 4; ++line)
            TimeOfDay(line, [&, line](QWidget* d) {
                shown[line] = {Text(d, "StartEdit"), Text(d, "FinishEdit"), Text(d, "ResultLabel"),
                               Shown(d, "InvalidStartLabel"), Shown(d, "InvalidFinishLabel")};
                Retype(d, "StartEdit", "12:59:00");
                Retype(d, "FinishEdit", "13:00:00.000");
                // The typed times make exactly one minute, unlike any of the runs. This proves
                // that they arrived in the dialog, so Cancel really has something to discard.
                EXPECT_NE(Text(d, "ResultLabel"), shown[line].Elapsed) << line;
                ModalScript::Click("CancelButton")(d);
            });
        for (int line = 0; line < 4; ++line)
            after << Line(line);
        ModalScript::Click("OKButton")(editor);
    });
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(shown[line].Start, expected[line].Start);
        EXPECT_EQ(shown[line].Finish, expected[line].Finish);
        EXPECT_EQ(shown[line].Elapsed, expected[line].Elapsed);
        EXPECT_EQ(shown[line].InvalidStart, expected[line].InvalidStart);
        EXPECT_EQ(shown[line].InvalidFinish, expected[line].InvalidFinish);
    }
    EXPECT_EQ(before[0], QStringLiteral("1 Red 1:03.55 36902123 36965678"));
    EXPECT_EQ(before[3], QStringLiteral("new Red   "));
    EXPECT_EQ(after, before);
    // Run 2 on course 1 is the third run of the list, with the times of Start3 and Finish3.
    EXPECT_EQ(RunStart(Race, Keller(), 2, 1), Start3);
    EXPECT_EQ(RunFinish(Race, Keller(), 2, 1), Finish3);
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
}

TEST_F(TimeOfDayTest, TheTimesOfARacerOnCourseStayAsTheyAre) {
    // Keller starts his fourth run on the single-course screen and is on course.
    MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"))->trigger();
    TSingleCourseForm* screen = program->SingleCourseForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isVisible(); }, 2000));
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "3");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    // 46800000 is 13:00:00. The impulse is handled later by the event loop, so the next line waits
    // until the racer is on course.
    DeviceLayer.TimerImpulse(1, 1, 46800000, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Model().BibOnCourse("3"); }, 3000));
    // The run in progress is counted already: two earlier runs on this course plus this one make
    // 3.
    ASSERT_EQ(CountRuns(Race, Keller(), 1), 3);

    QString label, firstLine;
    // Each flag starts with the value the test does not want, so a step that never ran cannot
    // pass.
    bool note = false, selectable = true, timeOfDay = true;
    EditFromMainWindow([&](QWidget* editor) {
        auto* grid = Control<QTableWidget>("TimesGrid");
        label = Control<QLabel>("TimesLabel")->text();
        timeOfDay = editor->findChild<QAction*>(QStringLiteral("SetTimeViaTimeOfDay1"))->isEnabled();
        note = Control<QLabel>("NoTimesLabel")->isVisible();
        selectable = grid->selectionMode() != QAbstractItemView::NoSelection;
        firstLine = Line(0);
        // The operator tries to erase the run he is on course on.
        grid->setFocus();
        const QPoint at = grid->visualItemRect(grid->item(3, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        // The keys are sent to the grid directly, so they arrive even though no line can be
        // selected. Nine backspaces are more than enough to empty a result.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClick(grid, Qt::Key_Return);
        // OK is the critical moment: storing the lines again as they were loaded would damage the
        // run that is still going on.
        ModalScript::Click("OKButton")(editor);
    });
    // His finish then ends the run he started, and no other.
    DeviceLayer.TimerImpulse(2, 2, 46860000, "");
    // Waits until he is off the course. 46860000 is one minute after his start, and the run must
    // end with exactly this time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->Model().BibOnCourse("3"); }, 3000));
    EXPECT_EQ(label, QStringLiteral("Cannot edit times while this competitor on course"));
    EXPECT_TRUE(note);
    EXPECT_FALSE(selectable);
    EXPECT_FALSE(timeOfDay);
    EXPECT_EQ(firstLine, QStringLiteral("1 Red 1:03.55 36902123 36965678"));
    ASSERT_EQ(CountRuns(Race, Keller(), 1), 3);
    EXPECT_EQ(RunStart(Race, Keller(), 2, 1), Start3);
    EXPECT_EQ(RunFinish(Race, Keller(), 2, 1), Finish3);
    EXPECT_EQ(RunStatus(Race, Keller(), 3, 1), RunFinished);
    EXPECT_EQ(RunStart(Race, Keller(), 3, 1), 46800000);
    EXPECT_EQ(RunFinish(Race, Keller(), 3, 1), 46860000);
}

// One case of the table: what is typed, what the dialog shows, and what the line and the stored
// run hold afterwards. Where the input is refused or cancelled, the last fields repeat the
// original run.
struct TimeOfDayCase {
    const char* Name;
    int Line;          // the grid line the dialog is opened on
    const char* Start; // typed into the field, key by key
    const char* Finish;
    const char* Elapsed; // what the dialog then shows
    bool InvalidStart, InvalidFinish;
    const char* Warning;   // the parser's own warning, or null
    bool OK;               // OK or Cancel
    const char* LineAfter; // the grid line afterwards: number, course, result, start and finish in ms
    int StoredRun;         // the stored run on course 1 that the line became
    int32_t StoredStart, StoredFinish;
};

// GoogleTest finds this by its argument type and prints the name of the case; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const TimeOfDayCase& c, std::ostream* out) {
    *out << c.Name;
}

// Takes the windows and the competitor from TimeOfDayTest and adds the parameter, so each case
// begins with a fresh program.
class TimeOfDayCases : public TimeOfDayTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TimeOfDayCases, TypedTimesGiveTheElapsedTimeAndOKPutsThemIntoTheLine) {
    const TimeOfDayCase& c = GetParam();
    QString elapsed, line;
    bool invalidStart = false, invalidFinish = false;
    EditFromMainWindow([&](QWidget* editor) {
        TimeOfDay(c.Line, [&](QWidget* d) {
            Retype(d, "StartEdit", c.Start);
            Retype(d, "FinishEdit", c.Finish);
            // Result and markers are read before the button is clicked, while the dialog is still
            // showing.
            elapsed = Text(d, "ResultLabel");
            invalidStart = Shown(d, "InvalidStartLabel");
            invalidFinish = Shown(d, "InvalidFinishLabel");
            ModalScript::Click(c.OK ? "OKButton" : "CancelButton")(d);
        });
        // The line is read between the two OKs: the dialog changes only the grid, and the OK of
        // the editor then writes the run.
        line = Line(c.Line);
        ModalScript::Click("OKButton")(editor);
    });
    EXPECT_EQ(elapsed, QLatin1String(c.Elapsed));
    EXPECT_EQ(invalidStart, c.InvalidStart);
    EXPECT_EQ(invalidFinish, c.InvalidFinish);
    // A case without a warning requires silence, so an unexpected message fails it too.
    if (c.Warning) {
        ASSERT_FALSE(prompter->Messages.empty());
        EXPECT_EQ(prompter->Messages.back().Kind, MsgKind::Warning);
        EXPECT_EQ(prompter->Messages.back().Text, c.Warning);
    } else {
        EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
    }
    EXPECT_EQ(line, QLatin1String(c.LineAfter));
    // Checked after the editor has closed, in milliseconds, which shows that the stored run kept
    // the digits the display cuts off.
    EXPECT_EQ(RunStart(Race, Keller(), c.StoredRun, 1), c.StoredStart);
    EXPECT_EQ(RunFinish(Race, Keller(), c.StoredRun, 1), c.StoredFinish);
}

// 36967891 minus 36902123 is 65768, shown as 1:05.76, and 45678 is shown as 45.67. A finish at or
// before the start gives "?", and OK then leaves the line as it was. The same goes for text that
// is not a time, which also brings a warning and marks its own field. The new line is the fourth
// of the grid but becomes the third run on course 1.
INSTANTIATE_TEST_SUITE_P(
    TimeOfDayDialog, TimeOfDayCases,
    ::testing::Values(
        // Kept to the millisecond in the line and the run, shown cut to hundredths.
        TimeOfDayCase{"NewTimes", 0, "10:15:02.123", "10:16:07.891", "1:05.76", false, false, nullptr, true,
                      "1 Red 1:05.76 36902123 36967891", 1, 36902123, 36967891},
        TimeOfDayCase{"CutNotRounded", 0, "10:15:00", "10:15:45.678", "45.67", false, false, nullptr, true,
                      "1 Red 45.67 36900000 36945678", 1, 36900000, 36945678},
        TimeOfDayCase{"OnTheNewLine", 3, "9:00:00.005", "9:01:10.250", "1:10.24", false, false, nullptr, true,
                      "4 Red 1:10.24 32400005 32470250", 3, 32400005, 32470250},
        TimeOfDayCase{"CancelKeepsTheLine", 0, "10:15:00", "10:15:45.678", "45.67", false, false, nullptr, false,
                      "1 Red 1:03.55 36902123 36965678", 1, Start1, Finish1},
        TimeOfDayCase{"FinishBeforeStart", 0, "10:16:00", "10:15:00", "?", false, false, nullptr, true,
                      "1 Red 1:03.55 36902123 36965678", 1, Start1, Finish1},
        TimeOfDayCase{"SameStartAndFinish", 0, "10:15:00.120", "10:15:00.120", "?", false, false, nullptr, true,
                      "1 Red 1:03.55 36902123 36965678", 1, Start1, Finish1},
        TimeOfDayCase{"FinishNotATime", 0, "10:15:00", "10:15:3x", "?", false, true,
                      "Invalid characters in Time\r'10:15:3x'", true, "1 Red 1:03.55 36902123 36965678", 1, Start1,
                      Finish1},
        TimeOfDayCase{"StartOfThreeColons", 0, "10:15:00:1", "10:16:00", "?", true, false,
                      "Invalid format for time '10:15:00:1'\rMust be either hh:mm:ss.hh or hhmmsshh or a subset", true,
                      "1 Red 1:03.55 36902123 36965678", 1, Start1, Finish1}),
    [](const ::testing::TestParamInfo<TimeOfDayCase>& param) { return std::string(param.param.Name); });

} // namespace
