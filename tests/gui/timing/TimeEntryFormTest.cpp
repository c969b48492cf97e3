// Results typed in by hand as the operator does it: the "Time Entry" window opened from the competitor page's
// Other menu of the real main window, driven by keys sent to whatever has the focus, down to the runs stored
// in the race and on disk.
#include "../program/MainWindowFixture.h"

#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/program/NewRace.h"
#include "core/timing/TimeEntry.h"
#include "core/timing/TimingScreens.h"
#include "gui/program/CompEditorForm.h"
#include "gui/program/CompetitorPage.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/TimeEntryForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One run of a racer as the race holds it.
struct StoredRun {
    // Course 1 or course 2, the only two that Runs() walks.
    int Course;
    int32_t Status;
    // Milliseconds: 1:23.45 is 60000 + 23450 = 83450. The DNF and DSQ entries typed below are
    // expected with 0.
    int32_t Time;
    bool operator==(const StoredRun&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints it when a list of runs differs. It
// has to stay in the namespace of StoredRun, or a failure shows raw bytes.
void PrintTo(const StoredRun& r, std::ostream* out) {
    *out << "{course " << r.Course << ", status " << r.Status << ", " << r.Time << " ms}";
}

// Fixture with two racers in the race, bib 7 at index 1 and bib 12 at index 2. Tests rely on these
// positions, for example in Race.Comps[2] and in the grid row 1 expected for bib 12.
class TimeEntryWindow : public MainWindowTest {
protected:
    void SetUp() override {
        // A global that outlives the test, so it is reset here and again in TearDown.
        TimingScreens = {};
        ASSERT_TRUE(StartProgram());
        // Start-up goes on in the event loop. The racers are added only once it reports done.
        ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
        for (const char* bib : {"7", "12"}) {
            // The increment comes first, so racers count from 1 and the first one lands in
            // Comps[1].
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = bib;
            c.LastName = "Moss";
            c.Sex = 'F';
        }
        // Different first letters, so that R and B each name one course. Cases that need a clash
        // set their own names.
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
    }
    void TearDown() override {
        // form_ is null when the table test has already closed its last window. Both windows are
        // closed before the base class takes the program down.
        if (form_) form_->close();
        // program can still be null here if SetUp failed early, and TearDown runs all the same.
        if (TSingleCourseForm* screen = program ? program->SingleCourseForm() : nullptr;
            screen && screen->isVisible()) {
            // The on-course test leaves bib 12 in this grid, so it is emptied before the screen
            // closes.
            screen->Model().OnCourseGrid().ClearAll();
            screen->close();
        }
        TimingScreens = {};
        MainWindowTest::TearDown();
    }

    // The competitor page's Other menu item opens the window, which takes the keyboard.
    TTimeEntryForm* OpenFromMenu() {
        // The ASSERT macros work only in functions returning void. A missing item or window is
        // therefore reported with EXPECT and returned as null, which the caller has to assert on.
        auto* item = MainForm()->CompetitorTab()->OtherMenu()->findChild<QAction*>(QStringLiteral("ManualTimeEntry1"));
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->trigger();
        form_ = MainForm()->findChild<TTimeEntryForm*>(QStringLiteral("TimeEntryForm"));
        EXPECT_NE(form_, nullptr);
        if (!form_) return nullptr;
        form_->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so Type()
        // would fail without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_));
        return form_;
    }

    // Types the keys into whatever has the focus: "\n" is Enter, "\t" Tab, "\b" Shift+Tab.
    static void Type(const std::string& keys) {
        // The focus is looked up again for each character because a key can move it. In
        // "12\nb1:23.45\n" the 12 goes to the bib field, Enter moves to the course, b chooses Blue
        // and moves on, and the rest lands in the result field. A failed assertion here ends only
        // this function, not the calling test.
        for (char c : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == '\n')
                QTest::keyClick(focus, Qt::Key_Return);
            else if (c == '\t')
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (c == '\b')
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(focus, c);
        }
    }
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // Lists course 1 before course 2, each in run order counted from 1; expected lists must use
    // the same order. An unknown bib gives an empty list, just like a racer without runs.
    static std::vector<StoredRun> Runs(RaceType& race, const std::string& bib) {
        std::vector<StoredRun> runs;
        int index = 0;
        if (!FindCompByBib(race, bib, index)) return runs;
        CompType& c = race.Comps[index];
        for (int course = 1; course <= 2; ++course)
            for (int n = 1; n <= CountRuns(race, c, course); ++n)
                runs.push_back({course, RunStatus(race, c, n, course), RunTime(race, c, n, course)});
        return runs;
    }

    TTimeEntryForm* form_ = nullptr;
};

struct EntryCase {
    const char* Name;
    const char* Course1;
    const char* Course2;
    // False makes the test untick the box before typing, so Keys then holds no course key.
    bool Dual;
    const char* Keys;
    std::vector<StoredRun> Runs; // of bib 12
    std::vector<std::string> Messages;
    // Separates the outcomes: a stored entry returns to an empty bib field, while a refused one
    // stays in the result field with its text.
    const char* FocusAfter;
    const char* ResultAfter;
};

TEST_F(TimeEntryWindow, TypedResultsBecomeTheRunsOfTheTable) {
    // Some keys need tracing. In "12\n245.00\n" the first 2 after Enter chooses the course and
    // 45.00 is the time, 45000 ms. "012345" is 01 minute, 23 seconds and 45 hundredths, 83450 ms.
    // In "\b\t\t\b\n" the focus goes from result to course, back to result, out of it and in again
    // before Enter, and only that Enter may store a run.
    const EntryCase cases[] = {
        {"a time on course 2", "Red", "Blue", true, "12\nb1:23.45\n", {{2, RunFinished, 83450}}, {}, "BibEdit", ""},
        {"F without dual course", "Red", "Blue", false, "12\nf\n", {{1, RunDNF, 0}}, {}, "BibEdit", ""},
        {"Q on course 1", "Red", "Blue", true, "12\nRq\n", {{1, RunDSQ, 0}}, {}, "BibEdit", ""},
        {"a time as mmsshh", "Red", "Blue", true, "12\nr012345\n", {{1, RunFinished, 83450}}, {}, "BibEdit", ""},
        {"lower-case names", "red", "blue", true, "12\nB59.5\n", {{2, RunFinished, 59500}}, {}, "BibEdit", ""},
        {"one first letter, course 2 by number",
         "Red",
         "Rapid",
         true,
         "12\n245.00\n",
         {{2, RunFinished, 45000}},
         {},
         "BibEdit",
         ""},
        {"one first letter, the letter is course 1",
         "Red",
         "Rapid",
         true,
         "12\nR45.00\n",
         {{1, RunFinished, 45000}},
         {},
         "BibEdit",
         ""},
        {"a key of no course is dropped",
         "Red",
         "Blue",
         true,
         "12\nxB50.00\n",
         {{2, RunFinished, 50000}},
         {},
         "BibEdit",
         ""},
        {"letters are refused",
         "Red",
         "Blue",
         true,
         "12\nbabc\n",
         {},
         {UnreadableResultMessage("abc")},
         "ResultEdit",
         "abc"},
        {"a zero time is refused",
         "Red",
         "Blue",
         true,
         "12\nb0\n",
         {},
         {UnreadableResultMessage("0")},
         "ResultEdit",
         "0"},
        {"back to the course and out again, then Enter: one run",
         "Red",
         "Blue",
         true,
         "12\nb1:00.00\b\t\t\b\n",
         {{2, RunFinished, 60000}},
         {},
         "BibEdit",
         ""},
        {"leaving the result without Enter stores nothing",
         "Red",
         "Blue",
         true,
         "12\nb1:00.00\t\b",
         {},
         {},
         "ResultEdit",
         "1:00.00"},
        {"Enter twice: the second finds empty fields",
         "Red",
         "Blue",
         true,
         "12\nb1:00.00\n\n",
         {{2, RunFinished, 60000}},
         {},
         "BibEdit",
         ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int index = 0;
        ASSERT_TRUE(FindCompByBib(Race, "12", index));
        // Runs and messages of the previous case would otherwise be counted in this one.
        DeleteAllRuns(Race, Race.Comps[index]);
        prompter->Clear();
        // The names go in before the window opens, so that each case meets its own pair from the
        // start.
        Defaults.Course1Name = c.Course1;
        Defaults.Course2Name = c.Course2;
        TTimeEntryForm* form = OpenFromMenu();
        ASSERT_TRUE(form);
        EXPECT_EQ(FocusName(), QStringLiteral("BibEdit"));
        // The window opens with the box ticked. Unticking it fixes the course to course 1 and
        // disables that field, so Enter on the bib leads straight to the result: "12\nf\n" is a
        // whole entry.
        if (!c.Dual) {
            form->CheckBox1->click();
            EXPECT_FALSE(form->CourseEdit->isEnabled());
            EXPECT_EQ(form->CourseEdit->text(), QString::fromLatin1(c.Course1));
            EXPECT_EQ(FocusName(), QStringLiteral("BibEdit"));
        }
        Type(c.Keys);
        EXPECT_THAT(Runs(Race, "12"), ElementsAreArray(c.Runs));
        EXPECT_THAT(prompter->Texts(), ElementsAreArray(c.Messages));
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.FocusAfter));
        EXPECT_EQ(form->ResultEdit->text(), QString::fromLatin1(c.ResultAfter));
        // Catches a run that was stored for the wrong racer.
        EXPECT_TRUE(Runs(Race, "7").empty());
        form->close();
        // The closed window must not be closed again by TearDown. Its pending events are run
        // before the next case opens the window.
        form_ = nullptr;
        QApplication::processEvents();
    }
}

TEST_F(TimeEntryWindow, TheBibSelectsItsRowAndTheCourseKeyShowsTheLetters) {
    TTimeEntryForm* form = OpenFromMenu();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Time Entry"));
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->Label4->text(), QStringLiteral("R=Red/B=Blue"));
    Type("12\n");
    EXPECT_EQ(FocusName(), QStringLiteral("CourseEdit"));
    // Rows count from 0, so bib 12, the second racer, is row 1.
    EXPECT_EQ(MainForm()->CompetitorTab()->Grid()->currentIndex().row(), 1);
    Type("b");
    EXPECT_EQ(form->CourseEdit->text(), QStringLiteral("Blue"));
    EXPECT_EQ(FocusName(), QStringLiteral("ResultEdit"));
    Type("1:0");
    Type("f");
    // The letter replaces the half-typed time "1:0" as a whole instead of being added to it.
    EXPECT_EQ(form->ResultEdit->text(), QStringLiteral("DNF"));
}

TEST_F(TimeEntryWindow, AStoredResultIsOnDiskBeforeTheNextEntry) {
    TTimeEntryForm* form = OpenFromMenu();
    ASSERT_TRUE(form);
    Type("12\nb1:23.45\n");
    // Nothing here asks for a save, so the file can only come from the entry itself.
    const std::filesystem::path file = std::filesystem::path(DataPath) / RaceFileName(Race);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // The file is loaded into a second race, so runs held in Race cannot satisfy the check.
    auto onDisk = std::make_unique<RaceType>();
    NewRace(*onDisk);
    ASSERT_TRUE(LoadRace(*onDisk, file.string(), 1));
    EXPECT_THAT(Runs(*onDisk, "12"), ElementsAre(StoredRun{2, RunFinished, 83450}));
}

// Enter on the bib must already refuse a racer who is on course, before a course or result can be
// typed. The expected time of the running run is read back from the race, so that check covers
// only its course, status and number.
TEST_F(TimeEntryWindow, ARacerOnCourseOnTheSingleCourseScreenGetsNoManualRun) {
    auto* timing = MainForm()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"));
    ASSERT_TRUE(timing);
    timing->trigger();
    TSingleCourseForm* screen = program->SingleCourseForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isVisible(); }, 2000));
    screen->StartGrid->setFocus();
    QTest::keyClicks(screen->StartGrid, "12");
    QTest::keyClick(screen->StartGrid, Qt::Key_Return);
    // The start puts bib 12 on course 1, which the next line confirms before the entry window is
    // tried.
    screen->Model().ProcessStart(1, 36000000, 36000000);
    ASSERT_EQ(screen->Model().OnCourseGrid().Bib(7), "12");

    TTimeEntryForm* form = OpenFromMenu();
    ASSERT_TRUE(form);
    Type("12\n");
    EXPECT_THAT(prompter->Texts(), ElementsAre(OnCourseEntryMessage("12")));
    EXPECT_EQ(FocusName(), QStringLiteral("BibEdit"));
    EXPECT_EQ(form->BibEdit->text(), QString());
    // The screen's own run is the only one, still on course; another racer is entered as usual.
    EXPECT_THAT(Runs(Race, "12"), ElementsAre(StoredRun{1, RunOnCourse, RunTime(Race, Race.Comps[2], 1, 1)}));
    Type("7\nr58.00\n");
    EXPECT_THAT(Runs(Race, "7"), ElementsAre(StoredRun{1, RunFinished, 58000}));
}

TEST_F(TimeEntryWindow, AnUnknownBibIsCreatedInTheEditorAndTheFocusComesBack) {
    TTimeEntryForm* form = OpenFromMenu();
    // No answer is scripted yet, so the offer to create the racer counts as declined.
    ASSERT_TRUE(form);
    // Refused: the bib goes.
    Type("31\n");
    EXPECT_EQ(FocusName(), QStringLiteral("BibEdit"));
    EXPECT_EQ(form->BibEdit->text(), QString());
    EXPECT_EQ(Race.NumComps, 2);

    prompter->Answer(MsgAnswer::Yes);
    // Registered before the keys are sent, because the editor is modal and the Enter that opens it
    // returns only after it has closed.
    modals.Then("EditCompForm", [](QWidget* editor) {
        editor->findChild<QLineEdit*>(QStringLiteral("LastNameEdit"))->setText(QStringLiteral("Ruiz"));
        editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Type("31\n");
    EXPECT_TRUE(modals.Done());
    ASSERT_EQ(Race.NumComps, 3);
    EXPECT_EQ(Race.Comps[3].Bib.str(), "31");
    // The window takes the keyboard back from the editor by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }, 2000));
    // The bib now exists, so entry continues at the course without typing it again.
    EXPECT_EQ(FocusName(), QStringLiteral("CourseEdit"));
    Type("b50.00\n");
    EXPECT_THAT(Runs(Race, "31"), ElementsAre(StoredRun{2, RunFinished, 50000}));
}

TEST_F(TimeEntryWindow, TheWindowFitsASmallScreenWithNothingCut) {
    MainForm()->move(0, 0);
    MainForm()->resize(1024, 600);
    QApplication::processEvents();
    Defaults.Course1Name = "Giant Slalom Red";
    Defaults.Course2Name = "Giant Slalom Blue";
    TTimeEntryForm* form = OpenFromMenu();
    ASSERT_TRUE(form);
    QApplication::processEvents();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    EXPECT_LE(form->frameGeometry().width(), 1024);
    EXPECT_LE(form->frameGeometry().height(), 600);
    // Labels need their full size hint to show their text. Edit fields are held only to their
    // minimum hint, and the course name is measured separately below.
    for (QLabel* label : form->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    for (QLineEdit* field : form->findChildren<QLineEdit*>())
        EXPECT_GE(field->width(), field->minimumSizeHint().width()) << field->objectName().toStdString();
    EXPECT_GE(form->CheckBox1->width(), form->CheckBox1->sizeHint().width());
    // Both names begin with G, so the course is chosen by its number.
    Type("12\n2");
    EXPECT_EQ(form->CourseEdit->text(), QStringLiteral("Giant Slalom Blue"));
    EXPECT_GE(form->CourseEdit->contentsRect().width(),
              form->CourseEdit->fontMetrics().horizontalAdvance(form->CourseEdit->text()));
}

} // namespace
