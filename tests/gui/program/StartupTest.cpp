/*
 * Starts the program against a test installation and checks what the operator would meet: the
 * first-run windows, the main window's caption and panels, the global SkiArea, Race and Defaults,
 * and the files left in the data folder. The windows are modal, so answers are queued in modals
 * and prompter first and used up while the start or the menu action is still running. Tick1 then
 * moves the program on by hand, and endCode stays -1 until the program has ended.
 */
#include "gui/program/MainWindowFixture.h"

#include "gui/program/AboutBox.h"
#include "gui/program/CompGridModel.h"
#include "gui/program/SkiAreaForm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <set>
#include <string>

namespace {

using StartupWindowTest = MainWindowTest;

// Picks the entry of that text in the window's choice of that name.
std::function<void(QWidget*)> ChooseAndOK(const char* skiArea, const char* system) {
    // Only the two pointers are captured, so the texts must outlive the returned function; string
    // literals do. findText gives -1 for a text that is not in the list, and setCurrentIndex(-1)
    // leaves the box with nothing chosen, so a misspelt entry shows up only in the checks after
    // OK.
    return [skiArea, system](QWidget* w) {
        auto* area = w->findChild<QComboBox*>(QStringLiteral("SkiAreaCombo"));
        area->setCurrentIndex(area->findText(QLatin1String(skiArea)));
        auto* number = w->findChild<QComboBox*>(QStringLiteral("SystemNumberCombo"));
        number->setCurrentIndex(number->findText(QLatin1String(system)));
        ModalScript::Click("OKButton")(w);
    };
}

bool Exists(const std::filesystem::path& path) {
    return std::filesystem::exists(path);
}

TEST_F(StartupWindowTest, TheFirstStartComesUpOnTheWelcomeAndSkiAreaWindowsThenOnAnEmptyRace) {
    modals.Then("WelcomeForm", ModalScript::Click("NextButton"));
    modals.Then("SkiAreaForm", ChooseAndOK("Alpine Test Area (37)", "2"));
    ASSERT_TRUE(StartProgramFirstRun());
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(MainForm()->StartupDone());
    // The list entry "Alpine Test Area (37)" is taken apart into the name and the number 37, while
    // the system number stays the text "2".
    EXPECT_EQ(SkiArea, (SkiAreaType{"Alpine Test Area", 37, "2"}));
    EXPECT_TRUE(Exists(install.DataFolderPath() / "Defaults.VLM"));
    EXPECT_TRUE(Exists(install.DataFolderPath() / "DB2015.dat"));
    EXPECT_TRUE(
        MainForm()->windowTitle().startsWith(QStringLiteral("Velmora 1.01 rev 1 - 2015/16 - Alpine Test Area - ")));
    EXPECT_EQ(Find<QLineEdit>("RaceDescription")->text(), QStringLiteral("Daily Velmora"));
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(MainForm()->GridModel()->rowCount(), 1);
    EXPECT_EQ(MainForm()->Splash(), nullptr);
    EXPECT_TRUE(prompter->Messages.empty());
    // The program runs on: the next tick does not end it.
    Tick1();
    EXPECT_EQ(endCode, -1);
}

TEST_F(StartupWindowTest, TheSplashIsGoneBeforeAFirstRunWindowShows) {
    // One entry is noted per window and the list is compared at the end, so a window that never
    // came up fails the test just as a visible splash does. A null Splash() counts as gone.
    std::vector<bool> splashShowing;
    auto noteSplash = [this, &splashShowing] {
        TAboutBox* splash = MainForm()->Splash();
        splashShowing.push_back(splash && splash->isVisible());
    };
    modals.Then("WelcomeForm", [&](QWidget* w) {
        noteSplash();
        ModalScript::Click("NextButton")(w);
    });
    modals.Then("SkiAreaForm", [&](QWidget* w) {
        noteSplash();
        ChooseAndOK("Alpine Test Area (37)", "2")(w);
    });
    ASSERT_TRUE(StartProgramFirstRun());
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(splashShowing, (std::vector<bool>{false, false}));
    EXPECT_EQ(MainForm()->Splash(), nullptr);
}

TEST_F(StartupWindowTest, ExitOnTheWelcomeWindowEndsTheProgramWithoutWritingAnything) {
    modals.Then("WelcomeForm", ModalScript::Click("ExitButton"));
    ASSERT_TRUE(StartProgramFirstRun());
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(CloseWanted);
    Tick1();
    EXPECT_EQ(endCode, 0);
    EXPECT_TRUE(MainForm()->Ended());
    // Only what the start-up made before it asked: the season's backup folder and the empty timing-log page
    // file. No settings, no racer database, no race.
    std::set<std::string> names;
    // The iterator has no fixed order and does not go into subfolders, so the names are put into a
    // set and only the top level is compared.
    for (const auto& entry : std::filesystem::directory_iterator(install.DataFolderPath()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"TempLogFile.txt", "backup_2015_16"}));
    EXPECT_EQ(std::filesystem::file_size(install.DataFolderPath() / "TempLogFile.txt"), 0u);
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(StartupWindowTest, AnExistingDataFolderStartsStraightOnTheRace) {
    ASSERT_TRUE(StartProgram());
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(SkiArea.Name, "Alpine Test Area");
    EXPECT_EQ(Defaults.Course1Name, "Red");
    EXPECT_EQ(Find<QGroupBox>("LeftGroupBox")->title(), QStringLiteral("Red"));
    EXPECT_EQ(Find<QGroupBox>("RightGroupBox")->title(), QStringLiteral("Blue"));
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(MainForm()->StatusPanelText(0), QStringLiteral("     Velmora by: Halvexa"));
}

TEST_F(StartupWindowTest, SystemNumberInTheEditMenuChangesTheIdentityAndTheCaption) {
    ASSERT_TRUE(StartProgram());
    // With no listed area chosen, the two answers are used in this order: first the name, then the
    // number.
    prompter->Input("North Bowl");
    prompter->Input("812");
    modals.Then("SkiAreaForm", ChooseAndOK("- none of these -", "4"));
    Find<QAction>("SkiArea1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(SkiArea, (SkiAreaType{"North Bowl", 812, "4"}));
    EXPECT_TRUE(MainForm()->windowTitle().contains(QStringLiteral(" - North Bowl - ")));
    // Opened again, the window shows what was chosen.
    QString shown;
    modals.Then("SkiAreaForm", [&shown](QWidget* w) {
        shown = w->findChild<QComboBox*>(QStringLiteral("SkiAreaCombo"))->currentText();
        ModalScript::Click("OKButton")(w);
    });
    Find<QAction>("SkiArea1")->trigger();
    // An area typed in by hand is shown in the same form as a listed one, with its number in
    // brackets.
    EXPECT_EQ(shown, QStringLiteral("North Bowl (812)"));
    EXPECT_EQ(SkiArea, (SkiAreaType{"North Bowl", 812, "4"}));
}

} // namespace
