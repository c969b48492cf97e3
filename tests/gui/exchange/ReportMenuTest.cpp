// The report menu's own windows: the target-times course choice and the team options, driven through the
// menu offscreen, with the print preview they lead to.

#include "gui/exchange/ReportMenu.h"

#include "core/exchange/ReportTestRace.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "gui/exchange/FamilyFriendsReportOptionsForm.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/TargetTimesSelectionForm.h"
#include "gui/program/MainWindowFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

// Runs TReportMenu without the main window: the host supplies a plain parent widget and the block
// of competitors to report on. Modal windows are answered by the queued script and message boxes
// by the prompter, so steps must be queued before Run is called.
class ReportMenuTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        // Confirmed team options write the settings file: into a folder of the test's own.
        DataPath = NativeFolder(folder.Path().string());
        PreviewReport.Clear(1);
        // A marker line: if it is still the only line after a command, the command left the
        // preview's report alone.
        PreviewReport.AddLine("earlier report");
        host.Window = &window;
        // Reads NumComps when the menu asks, so competitors added later in a test are covered too.
        host.Block = [](int& start, int& fini) {
            start = 1;
            fini = Race.NumComps;
        };
        // Created last, once the host has its window and its block function.
        menu = std::make_unique<TReportMenu>(host);
    }

    // The first line of the preview that a step of the script saw, then closes it.
    void ClosePreview() {
        // Adds a step to the script, so it must be called after the steps of windows that open
        // earlier. The line is kept in a member because the form's text is read inside the step
        // and checked after Run.
        modals.Then("PrintForm", [this](QWidget* w) {
            previewTop = static_cast<TPrintForm*>(w)->PrintPreviewEdit->toPlainText().section('\n', 0, 0);
            static_cast<TPrintForm*>(w)->BitBtn2->click();
        });
    }

    void TearDown() override {
        // The path is shared by the program and would otherwise still name the temporary folder
        // after the test.
        DataPath.clear();
        ReportRaceTest::TearDown();
    }

    TempFolder folder;
    QWidget window;
    ReportMenuHost host;
    std::unique_ptr<TReportMenu> menu;
    ModalScript modals;
    ScopedPrompter prompter;
    QString previewTop;
};

// With no par times the three radio buttons are disabled and CheckedCourses gives 0. Pressing OK
// then builds nothing, and no preview step is queued because no preview may open.
TEST_F(ReportMenuTest, TargetTimesWithoutParTimesOfferNothingAndKeepThePreview) {
    bool allDisabled = false;
    QString note;
    modals.Then("TargetTimesSelectionForm", [&](QWidget* w) {
        auto* f = static_cast<TTargetTimesSelectionForm*>(w);
        allDisabled = !f->LeftCourseRadio->isEnabled() && !f->RightCourseRadio->isEnabled() &&
                      !f->BothCoursesRadio->isEnabled() && f->CheckedCourses() == 0;
        note = f->Memo1->toPlainText();
        f->OKButton->click();
    });
    menu->Run(ReportCommand::TargetTimes);
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(allDisabled);
    EXPECT_EQ(note, "No selections available because there are no Par Times yet!");
    EXPECT_EQ(PreviewReport.Lines, std::vector<std::string>{"earlier report"});
}

TEST_F(ReportMenuTest, TargetTimesCancelledKeepThePreviewAndConfirmedShowTheChosenCourse) {
    // Gives both courses a par time, so all three choices can be made.
    SetPars(40590, 44000);
    modals.Then("TargetTimesSelectionForm", ModalScript::Click("CancelButton"));
    menu->Run(ReportCommand::TargetTimes);
    EXPECT_EQ(PreviewReport.Lines, std::vector<std::string>{"earlier report"});

    modals.Then("TargetTimesSelectionForm", [](QWidget* w) {
        auto* f = static_cast<TTargetTimesSelectionForm*>(w);
        EXPECT_EQ(f->LeftCourseRadio->text(), "Red Course");
        EXPECT_TRUE(f->BothCoursesRadio->isChecked());
        // Checking this button clears the preselected choice of both courses, as the radio buttons
        // exclude each other. The right course is the blue one in the title below, the left one
        // the red.
        f->RightCourseRadio->setChecked(true);
        f->OKButton->click();
    });
    ClosePreview();
    menu->Run(ReportCommand::TargetTimes);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(previewTop.trimmed(), "VELMORA TARGET TIMES - Blue Course");
}

// Asks for at least 5 out of 3 included, which OK must refuse with one message while the window
// stays open. Cancel must close it even with the bad values still entered.
TEST_F(ReportMenuTest, TeamOptionsRefuseABadRuleButCancelAlwaysCloses) {
    Defaults.NumInFamilyFriendsTeam = 6;
    Defaults.AtLeastNumInFamilyFriendsTeam = 0;
    bool stillOpen = false;
    modals.Then("FamilyFriendsReportOptionsForm", [&](QWidget* w) {
        auto* f = static_cast<TFamilyFriendsReportOptionsForm*>(w);
        EXPECT_EQ(f->windowTitle(), "Series/League Report Options");
        f->NumIncludedUpDown->setValue(3);
        f->AtLeastUpDown->setValue(5);
        f->OKButton->click();
        // Noted between the two clicks, because Cancel hides the window and the answer would then
        // be lost.
        stillOpen = f->isVisible();
        f->CancelButton->click();
    });
    menu->Run(ReportCommand::SeriesTeam);
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Text, "The 'at least' value cannot be more than the number included in the score!");
    EXPECT_EQ(Defaults.NumInFamilyFriendsTeam, 6); // cancelled: nothing stored
    EXPECT_EQ(PreviewReport.Lines, std::vector<std::string>{"earlier report"});
}

// A valid rule, at least 1 woman among 4, must reach Defaults, the menu caption, the report and
// the settings file. The same window serves the series and the resort teams, so its title and the
// place where the values are stored depend on the command.
TEST_F(ReportMenuTest, ConfirmedTeamOptionsAreStoredNamedInTheMenuAndReported) {
    const int i = AddComp("1", "Ann", "Smith", 30, 'F');
    Race.Comps[i].TeamName[2] = "Base Lodge";
    modals.Then("FamilyFriendsReportOptionsForm", [](QWidget* w) {
        auto* f = static_cast<TFamilyFriendsReportOptionsForm*>(w);
        EXPECT_EQ(f->windowTitle(), "Resort Team Report Options");
        f->NumIncludedUpDown->setValue(4);
        f->AtLeastUpDown->setValue(1);
        f->FemaleRadio->setChecked(true);
        f->OKButton->click();
    });
    ClosePreview();
    menu->Run(ReportCommand::ResortTeam);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(Defaults.NumInResortTeam, 4);
    EXPECT_EQ(Defaults.AtLeastNumInResortTeam, 1);
    EXPECT_EQ(Defaults.AtLeastSexInResortTeam, 'F');
    EXPECT_EQ(menu->PrintMenu->findChild<QAction*>("byShopTeam1")->text(), "by &Resort Team (4)");
    EXPECT_TRUE(previewTop.contains("VELMORA RESULTS - Ski Resort Team Results")) << previewTop.toStdString();
    // The file lands in the test's own folder because SetUp pointed DataPath there.
    EXPECT_TRUE(std::filesystem::exists(folder / "Defaults.VLM"));
}
