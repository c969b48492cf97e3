// The main window's menu bar and the commands of the competitor page's buttons. Each top-level menu is
// built by its own function; a command is an item with the system's name whose handler calls a core
// routine or opens its window.

#include "core/exchange/TimingResultImport.h"
#include "core/program/ProgramLifecycle.h"
#include "core/timing/TimingLog.h"
#include "gui/exchange/ReportMenu.h"
#include "gui/program/AboutBox.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/EditorCommands.h"
#include "gui/program/MainForm.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"

#include <QMenuBar>

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    BuildFileMenu(Named(bar->addMenu(QStringLiteral("&File (Race)")), "File1"));
    BuildEditMenu(Named(bar->addMenu(QStringLiteral("&Edit")), "Edit1"));
    BuildViewMenu(Named(bar->addMenu(QStringLiteral("&View")), "View1"));
    BuildTimingMenu(Named(bar->addMenu(QStringLiteral("&Timing")), "Timing1"));
    BuildInternetMenu(Named(bar->addMenu(QStringLiteral("&Internet")), "Internet1"));
    BuildHelpMenu(Named(bar->addMenu(QStringLiteral("&Help")), "Help1"));
}

void TMainForm::BuildFileMenu(QMenu* menu) {
    connect(MenuItem(menu, "Save2", QStringLiteral("&Save")), &QAction::triggered, this, [] { SaveRaceCommand(); });
    QMenu* import = SubMenu(menu, "Import1", QStringLiteral("&Import"));
    connect(MenuItem(import, "ImportBrowerTimingFile1", QStringLiteral("Import Brower Timing File")),
            &QAction::triggered, this, [] { ImportBrowerTimingFile(Race); });
    InstallReportMenu(this, menu, compPage_->Grid(), compPage_->CommandButton("PrintButton"));
    menu->addSeparator();
    connect(MenuItem(menu, "Exit1", QStringLiteral("E&xit")), &QAction::triggered, this,
            [this] { ExitCommand(*this); });
}

void TMainForm::BuildEditMenu(QMenu* menu) {
    connect(MenuItem(menu, "SkiArea1", QStringLiteral("System Number")), &QAction::triggered, this,
            [this] { ShowSkiAreaWindow(); });
    connect(MenuItem(menu, "Pacesetters1", QStringLiteral("Edit &Pacesetters")), &QAction::triggered, this,
            [this] { Pacesetters1Click(this); });
    connect(MenuItem(menu, "CourseDescriptions1", QStringLiteral("&Course Descriptions")), &QAction::triggered, this,
            [this] { CourseDescriptions1Click(this); });
}

void TMainForm::BuildViewMenu(QMenu* menu) {
    connect(MenuItem(menu, "Discounts1", QStringLiteral("&Discounts")), &QAction::triggered, this,
            [this] { Discounts1Click(this); });
    QMenu* tables = SubMenu(menu, "HandicapTables1", QStringLiteral("&Handicap Tables"));
    connect(MenuItem(tables, "Male3", QStringLiteral("&Male")), &QAction::triggered, this,
            [this] { HandicapTableClick(this, 0); });
    connect(MenuItem(tables, "Female3", QStringLiteral("&Female")), &QAction::triggered, this,
            [this] { HandicapTableClick(this, 1); });
    connect(MenuItem(menu, "VLMPoints1", QStringLiteral("VLM Points")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowVLMPoints(); });
}

void TMainForm::BuildTimingMenu(QMenu* menu) {
    connect(MenuItem(menu, "SetupTest1", QStringLiteral("Setup && Test")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowTimingSetup(); });
    connect(MenuItem(menu, "SingleCourseTiming1", QStringLiteral("&Single Course")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowSingleCourse(); });
    QMenu* log = Named(menu->addMenu(QStringLiteral("Timing &Log...")), "TimingLog1");
    connect(MenuItem(log, "View2", QStringLiteral("&View")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowTimingLog(); });
    connect(MenuItem(log, "Clear1", QStringLiteral("&Clear")), &QAction::triggered, this,
            [] { ClearTimingLogCommand(); });
}

void TMainForm::BuildInternetMenu(QMenu* /*menu*/) {}

void TMainForm::BuildHelpMenu(QMenu* menu) {
    connect(MenuItem(menu, "ListofImprovements1", QStringLiteral("List of Improvements")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowSoftwareChanges(); });
    connect(MenuItem(menu, "About1", QStringLiteral("&About")), &QAction::triggered, this, [this] {
        TAboutBox box(this);
        box.exec();
    });
}

void TMainForm::ConnectCompetitorButtons() {}
