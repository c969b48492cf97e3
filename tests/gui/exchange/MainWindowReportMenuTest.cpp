// The report menu in the real main window, offscreen: every item of the File menu's "&Print" submenu and of
// the print button's pop-up opens the print preview with the first lines of its report, as the report
// command builds them for the same race; a block of selected rows is all a report covers.

#include "core/exchange/LeagueReports.h"
#include "core/exchange/ReportCommands.h"
#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/program/NewRace.h"
#include "core/race/TextAndTime.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/exchange/ScriptedPrinterChoice.h"
#include "gui/program/MainWindowFixture.h"
#include "platform/Cp1252.h"
#include "support/SampleRace.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

// Ties one report command to its item in each of the two menus, which have different object names
// for the same report.
struct MenuCase {
    const char* MainName; // '' = pop-up only
    const char* PopupName;
    ReportCommand Command;
};

// The trailing digits follow no pattern between the two menus, so the names have to be listed in
// pairs. Three rows have an empty main name because the report is in the pop-up alone.
const MenuCase Cases[] = {
    {"StartList2", "StartList1", ReportCommand::StartList},
    {"StartListalternateformat1", "StartList3", ReportCommand::AlternateStartList},
    {"TargetTimes2", "TargetTimes1", ReportCommand::TargetTimes},
    {"RaceResults1", "RaceResult1", ReportCommand::RaceResults},
    {"ShortReportbestresultonly2", "ShortReportbestresultonly1", ReportCommand::ShortReport},
    {"BestfromEachCourse2", "Cbestfromeachcrs1", ReportCommand::CombinedBestEachCourse},
    {"First2ResultsSingleCourse3", "First2ResultsSingleCourse1", ReportCommand::CombinedSingleCourse},
    {"", "First2ResultsEitherCourse2", ReportCommand::CombinedEitherCourse},
    {"byAgeGroup2", "byAgeGroup1", ReportCommand::ByAgeGroup},
    {"BestfromEachCourse3", "BestfromEachCourse1", ReportCommand::ByAgeGroupCombinedBestEachCourse},
    {"First2ResultsSingleCourse4", "First2ResultsSingleCourse2", ReportCommand::ByAgeGroupCombinedSingleCourse},
    {"", "First2ResultsEitherCourse3", ReportCommand::ByAgeGroupCombinedEitherCourse},
    {"byFamilyFriendsTeam1", "FamilyFriendsTeam1", ReportCommand::SeriesTeam},
    {"byShopTeam2", "byShopTeam1", ReportCommand::ResortTeam},
    {"bySkiClubTeam2", "bySkiClubTeam1", ReportCommand::SkiClubTeam},
    {"byHighSchoolTeam2", "byHighSchoolTeam1", ReportCommand::HighSchoolTeam},
    {"COHighSchoolPoints2", "COHighSchoolPoints1", ReportCommand::COHighSchoolPoints},
    {"Summary2", "Summary1", ReportCommand::FinancialSummary},
    {"Detailed3", "Detailed1", ReportCommand::FinancialDetailed},
    {"ImprovementNeededReport1", "ImprovementNeeded1", ReportCommand::ImprovementNeeded},
    {"", "RaceofChampionsResults1", ReportCommand::RaceOfChampions},
};

// Both the preview and the expected report are cut to this many lines, so the comparison covers
// the top of each report.
constexpr int FirstLines = 14;

} // namespace

// Compares what a menu item shows with what its command builds directly. Preview goes through the
// menu, the option windows and the print preview; Expected calls RunReportCommand on a freshly
// loaded race. Reports sort the race in place, so both sides have to start from SampleRace to be
// comparable.
class MainWindowReportMenuTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
    }

    // The settings are made after the load, on the race just loaded. Colorado and the
    // race-of-champions flag bring up the items that the menus hide for other races, so every row
    // of Cases can be triggered.
    static void SampleRace() {
        LoadSampleRace(60);
        Race.HeaderPage.HighSchool = Colorado;
        Race.HeaderPage.ROC = true;
        Race.Header.ParTime[2] = 44000;
    }

    // The windows an item opens before its preview, answered as an operator would: OK.
    void AnswerQuestionsBefore(ReportCommand c) {
        // Has to be queued before the step for the preview, since this window comes up first.
        if (c == ReportCommand::TargetTimes) modals.Then("TargetTimesSelectionForm", ModalScript::Click("OKButton"));
        if (c == ReportCommand::SeriesTeam || c == ReportCommand::ResortTeam)
            modals.Then("FamilyFriendsReportOptionsForm", ModalScript::Click("OKButton"));
        // This question goes through the prompter and not through a window of its own, so it takes
        // an answer instead of a window step.
        if (c == ReportCommand::HighSchoolTeam) prompter->Answer(MsgAnswer::OK); // more than two results
    }

    // Triggers the item and gives the preview's first lines.
    QStringList Preview(QAction* item, ReportCommand c) {
        AnswerQuestionsBefore(c);
        QStringList lines;
        modals.Then("PrintForm", [&lines](QWidget* w) {
            auto* form = static_cast<TPrintForm*>(w);
            // A report with fewer lines than this gives just the lines it has.
            lines = form->PrintPreviewEdit->toPlainText().split('\n').mid(0, FirstLines);
            // Closes the preview; the trigger below does not return while it is open.
            form->BitBtn2->click();
        });
        item->trigger();
        EXPECT_TRUE(modals.Done());
        return lines;
    }

    // The same report built by its command on the same race.
    static QStringList Expected(ReportCommand c, int start, int fini) {
        // The report run before may have left the race sorted, so it is loaded again.
        SampleRace();
        ReportBuffer r;
        // Takes the question that the high-school report asks, so the fixture's prompter and its
        // messages stay out of it.
        ScopedPrompter answers;
        answers->Answer(MsgAnswer::OK);
        // The target-times report needs one more value. The 3 has to match what OK in the
        // selection window gives without a change, or the two reports would differ.
        EXPECT_TRUE(RunReportCommand(Race, c, start, fini, r, c == ReportCommand::TargetTimes ? 3 : 0));
        r.FinishReport();
        QStringList lines;
        for (int i = 0; i < FirstLines && i < static_cast<int>(r.Lines.size()); ++i)
            lines << FromCp1252(r.Lines[static_cast<std::size_t>(i)]);
        return lines;
    }
};

TEST_F(MainWindowReportMenuTest, EveryItemOfBothMenusOpensThePreviewWithItsReport) {
    auto* printButton = Find<QPushButton>("PrintButton");
    ASSERT_NE(printButton, nullptr);
    EXPECT_EQ(printButton->text(), "&Print");
    auto* popup = Find<QMenu>("PrintMenu");
    auto* print1 = Find<QMenu>("Print1");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(print1, nullptr);
    EXPECT_EQ(print1->title(), "&Print");
    EXPECT_NE(Find<QAction>("PrinterSetup1"), nullptr);
    for (const MenuCase& c : Cases) {
        for (const char* name : {c.MainName, c.PopupName}) {
            if (*name == 0) continue;
            SCOPED_TRACE(name);
            QAction* item = Find<QAction>(name);
            ASSERT_NE(item, nullptr);
            // Loaded for each item, because the report before it may have reordered the
            // competitors.
            SampleRace();
            const QStringList shown = Preview(item, c.Command);
            // Nothing is selected in the grid, so the report has to cover all competitors, 1 to
            // 60.
            EXPECT_EQ(shown, Expected(c.Command, 1, 60));
            // Two empty lists would be equal as well, so the report must also have at least one
            // line.
            ASSERT_FALSE(shown.isEmpty());
        }
    }
}

TEST_F(MainWindowReportMenuTest, PrintButtonPopsUpTheMenuWithTheRaceOfChampionsItemOnlyForSuchARace) {
    auto* popup = Find<QMenu>("PrintMenu");
    // Set before the click, because the items to show are worked out when the menu opens.
    Race.HeaderPage.ROC = false;
    QTest::mouseClick(Find<QPushButton>("PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(Find<QAction>("RaceofChampionsResults1")->isVisible());
    // The pop-up's caption carries the team size in brackets; the item in the File menu has the
    // same caption without it.
    EXPECT_EQ(Find<QAction>("FamilyFriendsTeam1")->text(), "by &Series/League Team (6)");
    EXPECT_EQ(Find<QAction>("byFamilyFriendsTeam1")->text(), "by &Series/League Team");
    // The menu has to be closed before the next click, which then opens it again with its items
    // worked out for the changed race.
    popup->hide();
    Race.HeaderPage.ROC = true;
    QTest::mouseClick(Find<QPushButton>("PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(Find<QAction>("RaceofChampionsResults1")->isVisible());
    popup->hide();
}

// The league items show only in a high-school race, the points list only in Colorado's, in both menus.
TEST_F(MainWindowReportMenuTest, HighSchoolItemsShowOnlyInAHighSchoolRace) {
    struct Case {
        int League;
        bool Team, Points;
    } cases[] = {{NoHighSchool, false, false}, {NewHampshire, true, false}, {Colorado, true, true}};
    auto* popup = Find<QMenu>("PrintMenu");
    auto* print1 = Find<QMenu>("Print1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.League);
        Race.HeaderPage.HighSchool = c.League;
        // The pop-up is opened the way the operator does it, with a click on the button, so its
        // items are set for the league just chosen.
        QTest::mouseClick(Find<QPushButton>("PrintButton"), Qt::LeftButton);
        EXPECT_EQ(Find<QAction>("byHighSchoolTeam1")->isVisible(), c.Team);
        EXPECT_EQ(Find<QAction>("COHighSchoolPoints1")->isVisible(), c.Points);
        popup->hide();
        // Popping up the submenu makes it emit aboutToShow, as opening it through the File menu
        // would, so its items are brought up to date.
        print1->popup(QPoint(0, 0));
        EXPECT_EQ(Find<QAction>("byHighSchoolTeam2")->isVisible(), c.Team);
        EXPECT_EQ(Find<QAction>("COHighSchoolPoints2")->isVisible(), c.Points);
        print1->hide();
    }
}

// The paper chosen in "P&rinter Setup" is the paper the next report is offered and printed on.
TEST_F(MainWindowReportMenuTest, PrinterSetupChoicesApplyToTheNextPrint) {
    SampleRace();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("results.pdf");
    ScopedPrinterChoice printers;
    QPageSize offered;
    // Stands in for the system's print dialog. It notes the page size the printer arrives with,
    // sends the output to a PDF file and returns true as for a confirmed dialog.
    printers->Dialog = [&](QPrinter& printer) {
        offered = printer.pageLayout().pageSize();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    modals.Then("PrinterSetupDialog1", [](QWidget* w) {
        auto* paper = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(paper, nullptr);
        // The paper is looked up by the name Qt gives it, so the test does not depend on the order
        // of the list.
        paper->setCurrentIndex(paper->findText(QPageSize(QPageSize::Legal).name()));
        static_cast<QDialog*>(w)->accept();
    });
    Find<QAction>("PrinterSetup1")->trigger();
    ASSERT_TRUE(modals.Done());
    // This is the print button of the preview window, not the one of the same name in the main
    // window.
    modals.Then("PrintForm", ModalScript::Click("PrintButton"));
    Find<QAction>("RaceResults1")->trigger();
    ASSERT_TRUE(modals.Done());
    EXPECT_EQ(offered.id(), QPageSize::Legal);
    QProcess info;
    // The page size is read from the finished PDF by an outside program, which has to be
    // installed. At 72 points to the inch, 8.5 by 14 inches is 612 by 1008.
    info.start("pdfinfo", {pdf});
    info.waitForFinished(20000);
    // Legal is 8.5 by 14 inches.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("612 x 1008")) << pdf.toStdString();
    // The printer object is shared by the whole program and would keep Legal for the tests that
    // follow.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
}

TEST_F(MainWindowReportMenuTest, ASelectedBlockIsAllTheReportSortsAndShows) {
    SampleRace();
    // This is 13 refreshes, which bring the sample race into the grid before its rows are
    // selected.
    Tick2(60 / 5 + 1);
    auto* grid = Find<QTableView>("CompGrid");
    // Grid rows 4 to 8 count from 0, so the block is competitors 5 to 9, the range given to
    // Expected below.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(4, 0), grid->model()->index(8, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    std::vector<std::string> outside;
    // Competitors 4 and 10 lie directly beside the block and 1 and 60 at the ends of the race, so
    // a sort that reached past either edge is likely to move one of them.
    for (int i : {1, 2, 3, 4, 10, 60})
        outside.push_back(Race.Comps[i].Bib);
    const QStringList shown = Preview(Find<QAction>("Summary2"), ReportCommand::FinancialSummary);
    EXPECT_EQ(shown, Expected(ReportCommand::FinancialSummary, 5, 9));
    // The sort moved only the block's rows.
    SampleRace();
    // Runs the command once more on the fresh race, so that the order checked below is the work of
    // this one sort.
    RunReportCommand(Race, ReportCommand::FinancialSummary, 5, 9, PreviewReport);
    int k = 0;
    // The same numbers in the same order as above, so k steps through the noted bibs in parallel.
    for (int i : {1, 2, 3, 4, 10, 60})
        EXPECT_EQ(Race.Comps[i].Bib.str(), outside[static_cast<std::size_t>(k++)]);
}

TEST_F(MainWindowReportMenuTest, ConfirmedSeriesRuleReachesTheHeaderPage) {
    SampleRace();
    modals.Then("FamilyFriendsReportOptionsForm", [](QWidget* w) {
        // Both values differ from what the page should show by default for the team size, 6 in the
        // pop-up's caption, so a change that is not carried over shows.
        w->findChild<QSpinBox*>("NumIncludedUpDown")->setValue(8);
        w->findChild<QSpinBox*>("AtLeastUpDown")->setValue(3);
        w->findChild<QRadioButton*>("FemaleRadio")->setChecked(true);
        w->findChild<QPushButton*>("OKButton")->click();
    });
    modals.Then("PrintForm", ModalScript::Click("BitBtn2"));
    Find<QAction>("FamilyFriendsTeam1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(Find<QAction>("FamilyFriendsTeam1")->text(), "by &Series/League Team (8)");
    // Find looks in the main window, so these are the header page's own boxes and not those of the
    // closed options window, though the names are the same.
    EXPECT_EQ(Find<QSpinBox>("NumIncludedUpDown")->value(), 8);
    EXPECT_EQ(Find<QSpinBox>("AtLeastUpDown")->value(), 3);
    EXPECT_TRUE(Find<QRadioButton>("FemaleRadio")->isChecked());
    EXPECT_EQ(Defaults.NumInFamilyFriendsTeam, 8);
}

// ---- A race whose times are out of range ----

namespace {

// The first finished run of the race.
RunType& FirstFinishedRun() {
    // Returns a reference into the global race, so a caller that changes the run changes the race
    // itself. Throws if no run is finished, as there is nothing to refer to.
    for (int i = 1; i <= Race.NumComps; ++i) {
        int course = 0, no = 0;
        // GetRunAny sets course and no for the n-th run and gives null after the last one, which
        // ends the loop.
        for (int n = 1; RunType* run = GetRunAny(Race, Race.Comps[i], n, course, no); ++n)
            if (run->Status == RunFinished) return *run;
    }
    throw std::logic_error("no finished run");
}

} // namespace

TEST_F(MainWindowReportMenuTest, AFileWithATimeOfDayOutsideTheDayIsReportedDamagedAndKept) {
    SampleRace();
    // The value fits into 32 bits, so it can be saved, but it lies before the start of the day.
    // The reading has to notice it.
    FirstFinishedRun().StartTOD = -2000000000;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::filesystem::path file = install.DataFolderPath() / RaceFileName(Race);
    // Read before the file is opened, to show at the end that the failed open has not touched it.
    const std::string bytes = ReadWholeFile(file);
    // Empties the race, so the count of 0 below proves that nothing of the damaged file was taken
    // over.
    NewRace(Race);
    prompter->Clear();
    prompter->File(file.string());
    Find<QAction>("Open1")->trigger();
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to Read Race File\r\r" + file.string()});
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(ReadWholeFile(file), bytes);
}

TEST_F(MainWindowReportMenuTest, ARunWhoseTimeOverflowsFailsEachCommandWithItsMessageAndTheProgramGoesOn) {
    SampleRace();
    RunType& run = FirstFinishedRun();
    // Each value fits into 32 bits, but the run time does not: 36000000 - (-2147000000) is
    // 2183000000, above the limit of 2147483647.
    run.StartTOD = -2147000000;
    run.FinishTOD = 36000000;
    // The grid's refresh meets the run on every pass and reports it once; so does the clock's tick.
    Tick2(2 * (60 + 2));
    // The list is compared as a whole, so 124 refreshes over the same run may give exactly one
    // message.
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Arithmetic overflow: run time of 2183000000 ms"});
    prompter->Clear();
    Tick1();
    Tick1();
    EXPECT_LE(prompter->Messages.size(), 1u) << testing::PrintToString(prompter->Texts());
    for (const MenuCase& c : Cases) {
        SCOPED_TRACE(c.PopupName);
        prompter->Clear();
        // A script of its own for each report. If the report fails, its step for the preview is
        // left over, and it goes away with this object instead of waiting in the fixture's script.
        ModalScript answers;
        if (c.Command == ReportCommand::TargetTimes)
            answers.Then("TargetTimesSelectionForm", ModalScript::Click("OKButton"));
        if (c.Command == ReportCommand::SeriesTeam || c.Command == ReportCommand::ResortTeam)
            answers.Then("FamilyFriendsReportOptionsForm", ModalScript::Click("OKButton"));
        if (c.Command == ReportCommand::HighSchoolTeam) prompter->Answer(MsgAnswer::OK);
        bool previewed = false;
        answers.Then("PrintForm", [&previewed](QWidget* w) {
            previewed = true;
            static_cast<TPrintForm*>(w)->BitBtn2->click();
        });
        // The pop-up name is used because it is filled in for every row of Cases.
        Find<QAction>(c.PopupName)->trigger();
        // A report either leaves the run out or fails with the error; nothing escapes the command.
        for (const auto& m : prompter->Messages)
            if (m.Kind == MsgKind::Error) {
                EXPECT_EQ(m.Text, "Arithmetic overflow: run time of 2183000000 ms");
            }
        const bool failed = std::any_of(prompter->Messages.begin(), prompter->Messages.end(),
                                        [](const auto& m) { return m.Kind == MsgKind::Error; });
        // Exactly one of the two has to happen: a preview without an error, or an error without a
        // preview.
        EXPECT_NE(previewed, failed);
    }
    EXPECT_TRUE(MainForm()->isVisible());
    // Clears the messages of the last report, so the two clock ticks below have to stay silent by
    // themselves.
    prompter->Clear();
    Tick1();
    Tick1();
    EXPECT_TRUE(prompter->Messages.empty()) << testing::PrintToString(prompter->Texts());
}

TEST_F(MainWindowReportMenuTest, ATeamSizeTypedIntoTheBoxIsTheOneUsed) {
    SampleRace();
    modals.Then("FamilyFriendsReportOptionsForm", [](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("NumIncludedEdit");
        edit->setFocus();
        // Selects the number already in the box, so the typed digits replace it and are not added
        // to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("12"));
        // Return straight after the typing has to take the 12 and confirm the window, without the
        // box losing the focus first.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    modals.Then("PrintForm", ModalScript::Click("BitBtn2"));
    Find<QAction>("FamilyFriendsTeam1")->trigger();
    EXPECT_TRUE(modals.Done());
    // The typed size has to reach the setting and, below, the caption of the pop-up's item.
    EXPECT_EQ(Defaults.NumInFamilyFriendsTeam, 12);
    EXPECT_EQ(Find<QAction>("FamilyFriendsTeam1")->text(), "by &Series/League Team (12)");
}
