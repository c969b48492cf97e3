/*
 * Exercises the windows around the main one: the help dialogs, the progress window with its splash
 * fallback, and the points column menu. Menu actions are triggered by object name, and the results
 * are read from the widgets or from shared settings. Modal dialogs are answered by steps queued in
 * the fixture's ModalScript before the action that opens them.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/competitors/CompGridRows.h"
#include "core/seams/ProgressDisplay.h"
#include "gui/program/AboutBox.h"
#include "gui/program/ConnectionProgressForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using MainWindowsTest = MainWindowTest;

TEST_F(MainWindowsTest, TheAboutBoxAndTheReleaseNotesOpenFromTheHelpMenu) {
    ASSERT_TRUE(StartProgram());
    QString product, version, update;
    bool okShown = false;
    // Queued before the trigger, which does not return while the modal window is open; the
    // script's timer fires inside that window's event loop. The texts are copied out for checking
    // after it has closed.
    modals.Then("AboutBox", [&](QWidget* w) {
        product = w->findChild<QLabel*>(QStringLiteral("ProductName"))->text();
        version = w->findChild<QLabel*>(QStringLiteral("Version"))->text();
        okShown = w->findChild<QPushButton*>(QStringLiteral("OKButton"))->isVisible();
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("About1")->trigger();
    EXPECT_EQ(product, QStringLiteral("Velmora 2015/16"));
    EXPECT_EQ(version, QStringLiteral("Version 1.01 rev 1"));
    EXPECT_TRUE(okShown);

    QString notes;
    modals.Then("SoftwareChangesForm", [&](QWidget* w) {
        auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        // An editable memo leaves notes empty, so the check on the opening words also fails if the
        // text is not read-only.
        notes = memo->isReadOnly() ? memo->toPlainText() : QString();
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("ListofImprovements1")->trigger();
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Version 1.01")));
}

TEST_F(MainWindowsTest, LongOperationsReportToTheProgressWindowOrElseTheSplash) {
    ASSERT_TRUE(StartProgram());
    TConnectionProgressForm* progress = program->ProgressForm();
    EXPECT_FALSE(Progress().ProgressShowing());
    MainForm()->ShowSplash("Loading Teams - Please Wait . . .");
    ASSERT_NE(MainForm()->Splash(), nullptr);
    EXPECT_FALSE(MainForm()->Splash()->findChild<QPushButton*>(QStringLiteral("OKButton"))->isVisible());
    // The progress window is not showing, so the text goes to the splash.
    Progress().ShowSplashText("Creating Database Indexes - Pass 1 of 3 - Please Wait . . .");
    EXPECT_EQ(MainForm()->Splash()->findChild<QLabel*>(QStringLiteral("Comments"))->text(),
              QStringLiteral("Creating Database Indexes - Pass 1 of 3 - Please Wait . . ."));
    MainForm()->CloseSplash();
    EXPECT_EQ(MainForm()->Splash(), nullptr);

    progress->show();
    EXPECT_TRUE(Progress().ProgressShowing());
    Progress().AddProgressLine("Connecting . . .");
    Progress().AddProgressLine("Rebuilding DB Indexes, 1 of 3 . . .");
    // Replaces only the newest line, so three calls leave two lines.
    Progress().ReplaceLastProgressLine("Rebuilding DB Indexes, 2 of 3 . . .");
    EXPECT_EQ(progress->Lines(),
              (QStringList{QStringLiteral("Connecting . . ."), QStringLiteral("Rebuilding DB Indexes, 2 of 3 . . .")}));
    progress->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    EXPECT_FALSE(Progress().ProgressShowing());
}

TEST_F(MainWindowsTest, ThePointsColumnMenuChecksExactlyOneChoice) {
    ASSERT_TRUE(StartProgram());
    // Collects the checked actions of the whole main window, not just this menu, so a stray check
    // mark elsewhere fails the test too. Sorting makes the comparison independent of the order in
    // which the actions are found.
    auto checked = [this] {
        QStringList names;
        for (QAction* a : MainForm()->findChildren<QAction*>())
            if (a->isChecked()) names << a->objectName();
        names.sort();
        return names;
    };
    EXPECT_EQ(checked(), QStringList{QStringLiteral("UsedForTeamScore")});
    Find<QAction>("UsedForCombinedBest")->trigger();
    // This choice checks Combined1 as well, and both marks must go when another choice is made.
    EXPECT_EQ(checked(), (QStringList{QStringLiteral("Combined1"), QStringLiteral("UsedForCombinedBest")}));
    EXPECT_EQ(PointsColumn, PointsColumnUse::CombinedBest);
    Find<QAction>("UsedForSkiClubTeamName")->trigger();
    EXPECT_EQ(checked(), QStringList{QStringLiteral("UsedForSkiClubTeamName")});
    EXPECT_EQ(PointsColumn, PointsColumnUse::SkiClubTeam);
    Find<QAction>("UsedForTeamScore")->trigger();
    EXPECT_EQ(PointsColumn, PointsColumnUse::Points);
}

} // namespace
