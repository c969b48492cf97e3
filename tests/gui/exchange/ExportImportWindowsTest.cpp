/*
 * Runs the export window and the two import windows from the main window's menu actions and checks
 * what they leave behind. A test fills the global Race, queues file names and answers in the
 * prompter and window steps in modals, and then triggers the action. The queueing has to come
 * first, because the trigger returns after the modal windows have closed. The checks then read
 * Race, Defaults, the messages and the files on disk. Race, Defaults, TimingScreens and the
 * atomic-file fault are globals, so the fixture sets or resets what these tests change.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/exchange/ColumnMappedImport.h"
#include "core/exchange/CompetitorImport.h"
#include "core/files/AtomicFile.h"
#include "core/files/RaceFile.h"
#include "core/program/ProgramLifecycle.h"
#include "core/seams/ProgramUnits.h"
#include "gui/program/CompGridModel.h"
#include "gui/program/CompetitorPage.h"
#include "platform/Cp1252.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using ::testing::HasSubstr;

namespace {

class ExportImportWindowsTest : public MainWindowTest {
protected:
    // The course names are part of the import's column names: "Red" is what makes "Red Course
    // Time" a valid use in the mapped import. They are set once the program has started, so each
    // test begins with the same pair.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
    }
    // The write fault and the timing flag are globals that would outlive the test. Both are reset
    // before the base class takes the window down, so the closing and the next test run without
    // them.
    void TearDown() override {
        SetAtomicFileFault({});
        TimingScreens = {};
        MainWindowTest::TearDown();
    }

    // Puts a file into the test's own install folder and returns the full path as a string, the
    // form in which the prompter takes it and the messages show it.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = install.Root() / name;
        WriteWholeFile(path, text);
        return path.string();
    }
    // The text of the latest message, or an empty string when there was none, so a missing message
    // fails the comparison instead of reading the back of an empty list.
    std::string Shown() { return prompter->Messages.empty() ? "" : prompter->Messages.back().Text; }
    // The window fits the smallest screen and has the focus where typing starts.
    static void ExpectFitsWithFocusOn(QWidget* w, const char* control) {
        EXPECT_LE(w->frameGeometry().width(), 1024) << w->objectName().toStdString();
        EXPECT_LE(w->frameGeometry().height(), 600) << w->objectName().toStdString();
        // The window's own focus, whether or not the offscreen platform has activated it yet.
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(control));
    }
    // OK in the window leaves it open (for another try); Cancel then closes it. Action opens it.
    void ExpectOKLeavesOpen(const char* window, const char* ok, const char* cancel, const char* action) {
        // Stays false if the second step does not run, so a window that closes on OK fails the
        // check below.
        bool stillOpen = false;
        modals.Then(window, ModalScript::Click(ok));
        // This second step is for the same window as the first. It notes whether the window is
        // still visible before Cancel closes it, since the modal window has to end for the trigger
        // to return.
        modals.Then(window, [&stillOpen, cancel](QWidget* w) {
            stillOpen = w->isVisible();
            ModalScript::Click(cancel)(w);
        });
        Find<QAction>(action)->trigger();
        EXPECT_TRUE(modals.Done());
        EXPECT_TRUE(stillOpen) << window;
    }
    // Row and column count from 0. A cell without an item reads as an empty string, just like a
    // cell with empty text.
    static std::string Cell(QWidget* w, const char* grid, int row, int column) {
        const QTableWidgetItem* item = w->findChild<QTableWidget*>(QLatin1String(grid))->item(row, column);
        return item ? ToCp1252(item->text()) : std::string();
    }
};

TEST_F(ExportImportWindowsTest, TheCommandsAreOnTheFileMenu) {
    const QList<QAction*> file = Find<QMenu>("File1")->actions();
    EXPECT_TRUE(file.contains(Find<QAction>("Export1")));
    EXPECT_EQ(Find<QAction>("Export1")->text(), QStringLiteral("&Export"));
    const QList<QAction*> import = Find<QMenu>("Import1")->actions();
    EXPECT_TRUE(import.contains(Find<QAction>("Importoriginalmethod1")));
    EXPECT_TRUE(import.contains(Find<QAction>("Importnewmethod1")));
    EXPECT_EQ(Find<QAction>("Importoriginalmethod1")->text(), QStringLiteral("Import (original method)"));
    EXPECT_EQ(Find<QAction>("Importnewmethod1")->text(), QStringLiteral("Import (new method)"));
    // The start-up's step gave the mapped import its folder.
    EXPECT_EQ(ImportFolder, DataPath);
    EXPECT_NE(Installed<MappedImport>::Current(), nullptr);
}

// No FillRace here: the empty race is the case under test, and no window step is queued because
// the refusal is a message alone.
TEST_F(ExportImportWindowsTest, ExportRefusesARaceWithoutCompetitors) {
    Find<QAction>("Export1")->trigger();
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
    EXPECT_EQ(Shown(), "Export\r\rNo competitors in race yet!");
}

TEST_F(ExportImportWindowsTest, TheExportWindowPreviewsAndWritesTheFile) {
    FillRace(12);
    // A name starting with an equals sign would be taken as a formula by a spreadsheet. The
    // preview below expects an apostrophe in front of it: =cmd becomes '=cmd.
    Race.Comps[2].LastName = "=cmd";
    // The name has no extension. The file is read back as results.csv, so the export has to add
    // the ending for the chosen file type.
    const std::string path = (install.Root() / "results").string();
    prompter->FileOfType(path, 1);
    QString number, caption, preview, tabCaption;
    bool previewHidden = false;
    modals.Then("ExportForm", [&](QWidget* w) {
        ExpectFitsWithFocusOn(w, "FieldsListBox");
        number = w->findChild<QLabel*>(QStringLiteral("NumberLabel"))->text();
        caption = w->windowTitle();
        auto* fields = w->findChild<QListWidget*>(QStringLiteral("FieldsListBox"));
        // The first four fields stay ticked, which gives the four columns of the expected caption
        // line: bib, ID, last name and first name.
        for (int i = 4; i < fields->count(); ++i)
            fields->item(i)->setCheckState(Qt::Unchecked);
        w->findChild<QButtonGroup*>(QStringLiteral("ResultsRadioGroup"))->button(0)->click();
        // Taken while the comma is still the separator, because the next clicks change what the
        // preview shows.
        preview = w->findChild<QPlainTextEdit*>(QStringLiteral("PreviewMemo"))->toPlainText();
        // Tabs are chosen just long enough to read the changed caption of the preview box. The
        // click on button 0 after it brings the comma back, which the written file depends on.
        w->findChild<QButtonGroup*>(QStringLiteral("SeparatorRadioGroup"))->button(1)->click();
        tabCaption = w->findChild<QCheckBox*>(QStringLiteral("WantPreview"))->text();
        w->findChild<QButtonGroup*>(QStringLiteral("SeparatorRadioGroup"))->button(0)->click();
        w->findChild<QCheckBox*>(QStringLiteral("WantPreview"))->click();
        previewHidden = !w->findChild<QPlainTextEdit*>(QStringLiteral("PreviewMemo"))->isVisible();
        ModalScript::Click("BitBtn1")(w);
    });
    Find<QAction>("Export1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(number, QStringLiteral("12 Competitors to Export"));
    EXPECT_EQ(caption, QStringLiteral("Export 12 Competitors"));
    // The preview holds the caption line and three of the 12 competitors, with plain line feeds.
    // The bib stands without quotes while text fields are quoted even when empty.
    EXPECT_EQ(preview, QStringLiteral("Bib,Velmora ID,Last Name,First Name\n1,\"\",\"Jones\",\"Bob\"\n"
                                      "2,\"\",\"'=cmd\",\"Carla\"\n3,\"\",\"Novak\",\"Dirk\""));
    EXPECT_EQ(tabCaption, QStringLiteral("Preview (columns with tabs may not line up in preview)"));
    EXPECT_TRUE(previewHidden);
    const std::string written = ReadWholeFile(path + ".csv");
    // One caption line and 12 competitors make 13 line ends, so the file has the whole race and
    // not just the previewed part.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 13);
    // Unlike the preview, the file ends its lines with carriage return and line feed.
    EXPECT_THAT(written, ::testing::StartsWith("Bib,Velmora ID,Last Name,First Name\r\n1,\"\",\"Jones\",\"Bob\"\r\n"));
}

TEST_F(ExportImportWindowsTest, TheExportTakesTheSelectedCompetitors) {
    FillRace(8);
    // The grid takes up the race on its refresh ticks, so the rows have to be there before they
    // can be selected.
    Tick2(2);
    auto* grid = MainForm()->CompetitorTab()->Grid();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    // Grid rows 2 to 4 count from 0 and the race counts from 1, so this block is competitors 3, 4
    // and 5. ClearAndSelect drops whatever setCurrentIndex selected.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const std::string path = (install.Root() / "block.txt").string();
    prompter->FileOfType(path, 2);
    QString number;
    modals.Then("ExportForm", [&](QWidget* w) {
        number = w->findChild<QLabel*>(QStringLiteral("NumberLabel"))->text();
        auto* fields = w->findChild<QListWidget*>(QStringLiteral("FieldsListBox"));
        // Field 0, the bib, is the one left ticked, so each exported line is a bare bib number.
        for (int i = 1; i < fields->count(); ++i)
            fields->item(i)->setCheckState(Qt::Unchecked);
        w->findChild<QButtonGroup*>(QStringLiteral("ResultsRadioGroup"))->button(0)->click();
        // The click switches the caption line off; the expected file starts directly with bib 3.
        w->findChild<QCheckBox*>(QStringLiteral("HeaderLine"))->click();
        // Return sent to the window itself has to work as its OK button; no button is clicked in
        // this test.
        QTest::keyClick(w, Qt::Key_Return);
    });
    Find<QAction>("Export1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(number, QStringLiteral("3 Competitors to Export"));
    EXPECT_EQ(ReadWholeFile(path), "3\r\n4\r\n5\r\n");
}

TEST_F(ExportImportWindowsTest, AFileThatCannotBeWrittenLeavesTheExportWindowOpen) {
    FillRace(3);
    const std::string path = Write("out.csv", "old");
    // Makes the write fail at the rename, the step that would put the new file in the place of the
    // old one.
    SetAtomicFileFault({AtomicFault::Rename, 0});
    prompter->FileOfType(path, 1);
    prompter->Answer(MsgAnswer::Yes);
    ExpectOKLeavesOpen("ExportForm", "BitBtn1", "BitBtn2", "Export1");
    EXPECT_EQ(Shown(), "Error with Export file\r\r" + path);
    // The old content is still whole because the new text had not yet replaced it when the rename
    // failed.
    EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST_F(ExportImportWindowsTest, TheFixedColumnImportPreviewsAndImports) {
    FillRace(2);
    // The quoted name contains a comma, so a reader that split at each comma would put "Jr." into
    // the first-name column.
    prompter->File(Write("in.csv", "Bib,Last,First\r\n20,\"Smith, Jr.\",Bo\r\n21,Lund,Eva\r\n"));
    std::string header, firstBib, lastName;
    modals.Then("ImportForm", [&](QWidget* w) {
        ExpectFitsWithFocusOn(w, "FieldsListBox");
        auto* fields = w->findChild<QListWidget*>(QStringLiteral("FieldsListBox"));
        // Fields 2 and 3, last and first name, are ticked next to field 0, which is left as it
        // was. Together they match the three columns of the file in order.
        for (int i = 1; i < fields->count(); ++i)
            fields->item(i)->setCheckState(i == 2 || i == 3 ? Qt::Checked : Qt::Unchecked);
        // One step up skips the caption line "Bib,Last,First", which makes bib 20 the first row of
        // the preview.
        w->findChild<QSpinBox*>(QStringLiteral("LinesToIgnore"))->stepUp();
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Preview"));
        header = ToCp1252(grid->horizontalHeaderItem(1)->text());
        firstBib = Cell(w, "Preview", 0, 0);
        lastName = Cell(w, "Preview", 0, 1);
        ModalScript::Click("BitBtn1")(w);
    });
    Find<QAction>("Importoriginalmethod1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(header, "Last Name");
    EXPECT_EQ(firstBib, "20");
    EXPECT_EQ(lastName, "Smith, Jr.");
    EXPECT_EQ(Shown(), "2 Competitors Imported");
    // Two competitors were there and two came in, so the new ones are numbers 3 and 4, behind
    // those already in the race.
    ASSERT_EQ(Race.NumComps, 4);
    EXPECT_EQ(Race.Comps[3].LastName.str(), "Smith, Jr.");
    EXPECT_EQ(Race.Comps[4].FirstName.str(), "Eva");
    // The grid shows them at its next refreshes.
    Tick2(2);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 4);
}

TEST_F(ExportImportWindowsTest, BothImportsAreRefusedWhileTiming) {
    FillRace(2);
    // The flag alone marks a timing screen as showing; no timing screen is opened.
    TimingScreens.SingleCourseShowing = true;
    // The race in its file form is compared as a whole, so a change to any saved field would show
    // up, not just a new competitor.
    const std::string before = RaceFileBytes(Race);
    for (const char* item : {"Importoriginalmethod1", "Importnewmethod1"}) {
        // Cleared on each pass so that the count of one below belongs to this item alone.
        prompter->Messages.clear();
        prompter->File(Write("in.csv", "30,New\r\n"));
        Find<QAction>(item)->trigger();
        ASSERT_EQ(prompter->Messages.size(), 1u) << item;
        EXPECT_EQ(Shown(), TimingRefusalMessage);
        // A refused import may leave its scripted file unused. Dropping it keeps it from being
        // offered in the next pass.
        prompter->Files.clear();
    }
    EXPECT_EQ(RaceFileBytes(Race), before);
}

TEST_F(ExportImportWindowsTest, TheMappedImportStartsFromTheSavedLayoutAndKeepsTheNewOne) {
    FillRace(2);
    // The saved layout has three uses for a file of four columns and puts the course time on
    // column 3, where the file has the first name. The test corrects both.
    Defaults.ImportOptions.LinesToIgnore = 1;
    Defaults.ImportOptions.Overwrite = 1;
    Defaults.ImportOptions.ColumnUse = {"Bib", "Last Name", "Red Course Time"};
    const std::string path = Write("mapped.csv", "bib,name,first,time\r\n1,Changed,Ann,1:23.45\r\n40,New,Bo,41.5\r\n");
    prompter->File(path);
    std::string use2, use4, line1;
    modals.Then("ImportForm2", [&](QWidget* w) {
        ExpectFitsWithFocusOn(w, "FieldDefine");
        // Row 1 of the preview shows the use of each column and row 2 the first line that is not
        // ignored. Columns count from 0 here, so index 3 is the fourth column, which has no saved
        // use and shows "--".
        use2 = Cell(w, "Preview", 1, 1);
        use4 = Cell(w, "Preview", 1, 3);
        line1 = Cell(w, "Preview", 2, 1);
        // Column 3 becomes the first name, column 4 the course time.
        auto* third = w->findChild<QComboBox*>(QStringLiteral("FieldDefineUse3"));
        third->setCurrentText(QStringLiteral("First Name"));
        // Qt emits textActivated for a choice made by the user and not for setCurrentText, so the
        // signal is sent by hand.
        emit third->textActivated(third->currentText());
        auto* fourth = w->findChild<QComboBox*>(QStringLiteral("FieldDefineUse4"));
        fourth->setCurrentText(QStringLiteral("Red Course Time"));
        emit fourth->textActivated(fourth->currentText());
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("Importnewmethod1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(use2, "   Last Name");
    EXPECT_EQ(use4, "   --");
    EXPECT_EQ(line1, "Changed");
    // Bib 1 is already in the race and is updated because Overwrite is on; bib 40 is not, so it is
    // added as number 3.
    EXPECT_EQ(Shown(), "1 new competitor imported\r1 duplicate updated");
    EXPECT_EQ(Race.Comps[1].LastName.str(), "Changed");
    EXPECT_EQ(Race.Comps[1].FirstName.str(), "Ann");
    // The time 41.5 is in seconds and run times are in milliseconds, hence 41500.
    EXPECT_EQ(RunTime(Race, Race.Comps[3], 1, 1), 41500);
    EXPECT_EQ(Race.Comps[3].Bib.str(), "40");
    EXPECT_EQ(Defaults.ImportOptions.ColumnUse,
              (std::vector<std::string>{"Bib", "Last Name", "First Name", "Red Course Time"}));
    // The folder started as DataPath and has moved to the folder of the file just imported.
    EXPECT_EQ(ImportFolder, install.Root().string());
}

TEST_F(ExportImportWindowsTest, AStaleCourseColumnKeepsTheMappedImportOpenAndTheRaceAsItWas) {
    FillRace(2);
    // The saved layout still says "Red Course Time", but the courses are now Green and Blue, so
    // column 2 names a course the race does not have.
    Defaults.Course1Name = "Green";
    Defaults.ImportOptions.ColumnUse = {"Bib", "Red Course Time"};
    prompter->File(Write("stale.csv", "1,1:00.00\r\n"));
    const std::string before = RaceFileBytes(Race);
    ExpectOKLeavesOpen("ImportForm2", "OKButton", "BitBtn2", "Importnewmethod1");
    EXPECT_THAT(Shown(), HasSubstr("Column 2: Red Course Time"));
    EXPECT_EQ(RaceFileBytes(Race), before);
}

TEST_F(ExportImportWindowsTest, SavedUsesTheFileLacksAreReportedAndCancelAtTheBibQuestionStaysOpen) {
    // The file has two columns and the saved layout four. The bib is on column 4, so cutting the
    // layout to fit loses the bib as well.
    Defaults.ImportOptions.ColumnUse = {"Last Name", "First Name", "--", "Bib"};
    prompter->File(Write("short.csv", "Smith,Ann\r\n"));
    bool stillOpen = false;
    modals.Then("ImportForm2", ModalScript::Click("OKButton"));
    // No answer is scripted for the bib question. The window has to be there still for this step,
    // which closes it with Cancel.
    modals.Then("ImportForm2", [&](QWidget* w) {
        stillOpen = w->isVisible();
        ModalScript::Click("BitBtn2")(w);
    });
    Find<QAction>("Importnewmethod1")->trigger();
    EXPECT_TRUE(modals.Done());
    // The order matters: first the warning about the saved column the file lacks, then the
    // question about importing without bibs.
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
    EXPECT_THAT(prompter->Messages[0].Text, HasSubstr("Column 4: Bib"));
    EXPECT_EQ(prompter->Messages[1].Text, NoBibColumnQuestion);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Race.NumComps, 0);
    // The layout was saved before the question, as the file has it.
    EXPECT_EQ(Defaults.ImportOptions.ColumnUse, (std::vector<std::string>{"Last Name", "First Name"}));
}

TEST_F(ExportImportWindowsTest, AnEmptyFileClosesTheMappedImport) {
    // The file is not of zero length; it holds two blank lines, which have to count as no data.
    prompter->File(Write("empty.csv", "\r\n\r\n"));
    // No window step is queued, so the import has to end by itself after the message.
    Find<QAction>("Importnewmethod1")->trigger();
    EXPECT_EQ(Shown(), "File is empty or doesn't contain any data");
    EXPECT_EQ(Race.NumComps, 0);
}

} // namespace
