/*
 * Builds the report pop-up and the File menu's print submenu from one table of items, and runs the
 * chosen report into the print preview. The constructor walks the table and ties the actions to
 * Run with their command, while ShowRaceItems sets the visibility of the race-dependent items when
 * either menu is about to open. Run takes the block of competitors from the host, asks for a
 * course or team options where the command needs them, builds the report and then shows the
 * preview. InstallReportMenu joins all this to a window, with GridBlock turning the grid's
 * selection into competitor numbers counted from 1.
 */
#include "gui/exchange/ReportMenu.h"
#include "gui/program/CommandGuard.h"

#include "core/exchange/LeagueReports.h"
#include "core/exchange/TeamReports.h"
#include "core/files/SettingsFile.h"
#include "core/race/HeaderPage.h"
#include "gui/exchange/FamilyFriendsReportOptionsForm.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/exchange/TargetTimesSelectionForm.h"
#include "platform/Cp1252.h"

#include "core/files/Defaults.h"
#include "core/race/Race.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace {

// One item: its caption, its object names in the pop-up and in the File menu ('' = pop-up only) and its
// command.
struct Item {
    const char* Caption;
    const char* PopupName;
    const char* MainName;
    ReportCommand Command;
};

// A group with a caption becomes a submenu of both menus. One without adds its items straight to
// the top level, at the point where it stands in the table.
struct Group {
    const char* Caption; // nullptr: the items stand in the menu itself
    const char* PopupName;
    const char* MainName;
    std::vector<Item> Items;
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay valid. Its order is the order of the menus, which is why single items between two
// submenus need a group of their own.
const std::vector<Group>& MenuGroups() {
    using C = ReportCommand;
    static const std::vector<Group> groups = {
        {nullptr,
         "",
         "",
         {{"Start List", "StartList1", "StartList2", C::StartList},
          {"Start List - alternate format", "StartList3", "StartListalternateformat1", C::AlternateStartList},
          {"T&arget Times...", "TargetTimes1", "TargetTimes2", C::TargetTimes},
          {"&Race Results", "RaceResult1", "RaceResults1", C::RaceResults},
          {"&Short Report (best result only)", "ShortReportbestresultonly1", "ShortReportbestresultonly2",
           C::ShortReport}}},
        {"&Combined",
         "Combined1",
         "Combined2",
         {{"&Best from Each Course", "Cbestfromeachcrs1", "BestfromEachCourse2", C::CombinedBestEachCourse},
          {"&First 2 Results Single Course", "First2ResultsSingleCourse1", "First2ResultsSingleCourse3",
           C::CombinedSingleCourse},
          {"First 2 Results &Either Course", "First2ResultsEitherCourse2", "", C::CombinedEitherCourse}}},
        {nullptr, "", "", {{"by &Age Group", "byAgeGroup1", "byAgeGroup2", C::ByAgeGroup}}},
        {"by Age Group with Combined",
         "byAgeGroupwithCombined1",
         "byAgeGroupwithCombined2",
         {{"&Best from Each Course", "BestfromEachCourse1", "BestfromEachCourse3", C::ByAgeGroupCombinedBestEachCourse},
          {"&First 2 Results Single Course", "First2ResultsSingleCourse2", "First2ResultsSingleCourse4",
           C::ByAgeGroupCombinedSingleCourse},
          {"First 2 Results &Either Course", "First2ResultsEitherCourse3", "", C::ByAgeGroupCombinedEitherCourse}}},
        {"&Team Results",
         "TeamResults1",
         "TeamResults2",
         {{"by &Series/League Team", "FamilyFriendsTeam1", "byFamilyFriendsTeam1", C::SeriesTeam},
          {"by &Resort Team", "byShopTeam1", "byShopTeam2", C::ResortTeam},
          {"by Ski &Club Team", "bySkiClubTeam1", "bySkiClubTeam2", C::SkiClubTeam},
          {"by &High School Team", "byHighSchoolTeam1", "byHighSchoolTeam2", C::HighSchoolTeam},
          {"CO High School Points", "COHighSchoolPoints1", "COHighSchoolPoints2", C::COHighSchoolPoints}}},
        {"&Financial Reports",
         "FinancialReports1",
         "FinancialReports2",
         {{"&Summary", "Summary1", "Summary2", C::FinancialSummary},
          {"&Detailed", "Detailed1", "Detailed3", C::FinancialDetailed}}},
        {nullptr,
         "",
         "",
         {{"&Improvement Needed Report", "ImprovementNeeded1", "ImprovementNeededReport1", C::ImprovementNeeded},
          {"Race of Champions Results", "RaceofChampionsResults1", "", C::RaceOfChampions}}},
    };
    return groups;
}

// The pop-up's team items name the team size they start with.
QString PopupCaption(const Item& item) {
    // The File menu takes item.Caption instead and shows no team size. Run later replaces the
    // series and resort texts with the number the operator confirmed.
    switch (item.Command) {
    case ReportCommand::SeriesTeam:
        return "by &Series/League Team (6)";
    case ReportCommand::ResortTeam:
        return "by &Resort Team(15)";
    case ReportCommand::SkiClubTeam:
        return "by Ski &Club Team (15)";
    default:
        return item.Caption;
    }
}

} // namespace

// Host is moved into host_ first, so the body must read host_ and not the parameter. Both top
// menus are children of the host's window, while the connections end with this object.
TReportMenu::TReportMenu(ReportMenuHost Host, QObject* parent) : QObject(parent), host_(std::move(Host)) {
    PrintMenu = new QMenu(host_.Window);
    PrintMenu->setObjectName("PrintMenu");
    Print1 = new QMenu("&Print", host_.Window);
    Print1->setObjectName("Print1");
    for (const Group& g : MenuGroups()) {
        QMenu* popup = g.Caption ? PrintMenu->addMenu(g.Caption) : PrintMenu;
        QMenu* main = g.Caption ? Print1->addMenu(g.Caption) : Print1;
        if (g.Caption) {
            popup->setObjectName(g.PopupName);
            main->setObjectName(g.MainName);
        }
        for (const Item& item : g.Items) {
            // The lambdas hold their own copy of the command, independent of the loop variable.
            const ReportCommand command = item.Command;
            QAction* a = popup->addAction(PopupCaption(item), this, Guarded([this, command] { Run(command); }));
            a->setObjectName(item.PopupName);
            // Run changes the captions through these pointers. They are set from the pop-up's
            // action, so the File menu's captions stay as the table has them.
            if (command == ReportCommand::SeriesTeam) seriesItem_ = a;
            if (command == ReportCommand::ResortTeam) resortItem_ = a;
            if (command == ReportCommand::RaceOfChampions) rocItem_ = a;
            // Both actions of an item go into the list, whether they depend on the race or not;
            // ShowRaceItems picks out its commands by value.
            raceItems_.push_back({command, a});
            // An empty File menu name ends the item here, so "Race of Champions Results", for
            // example, exists in the pop-up alone.
            if (*item.MainName == 0) continue;
            QAction* m = main->addAction(item.Caption, this, Guarded([this, command] { Run(command); }));
            m->setObjectName(item.MainName);
            raceItems_.push_back({command, m});
        }
    }
    connect(PrintMenu, &QMenu::aboutToShow, this, Guarded([this] { ShowRaceItems(); }));
    connect(Print1, &QMenu::aboutToShow, this, Guarded([this] { ShowRaceItems(); }));
    // Sets the visibility once before either menu has been opened.
    ShowRaceItems();
    PrinterSetup1 = new QAction("P&rinter Setup", this);
    PrinterSetup1->setObjectName("PrinterSetup1");
    connect(PrinterSetup1, &QAction::triggered, this, Guarded([this] { PrinterSetup1Click(); }));
}

// The league items belong to a high-school race (the points list to Colorado's), the race-of-champions item to
// a race-of-champions race; the menus read the race each time they open, whoever changed it.
void TReportMenu::ShowRaceItems() {
    const int league = Race.HeaderPage.HighSchool;
    for (const auto& [command, action] : raceItems_) {
        // With no high-school league both league items are hidden, with Colorado both show, and
        // with another league the team report shows without the points list.
        if (command == ReportCommand::HighSchoolTeam) action->setVisible(league != NoHighSchool);
        if (command == ReportCommand::COHighSchoolPoints) action->setVisible(league == Colorado);
        if (command == ReportCommand::RaceOfChampions) action->setVisible(Race.HeaderPage.ROC);
    }
}

void TReportMenu::AddToFileMenu(QMenu* File) {
    File->addMenu(Print1);
    File->addAction(PrinterSetup1);
}

void TReportMenu::PrintButtonClick(QWidget* Button) {
    PrintMenu->popup(Button->mapToGlobal(QPoint(8, Button->height())));
}

void TReportMenu::PrinterSetup1Click() {
    // The dialog works directly on the printer object that ProgramPrinter() returns, so an
    // accepted change is made there and needs no copying back.
    QPageSetupDialog dialog(&ProgramPrinter(), host_.Window);
    dialog.setObjectName("PrinterSetupDialog1");
    dialog.exec();
}

// A cancelled dialog returns before the report is built, so neither the preview nor the grid is
// touched.
void TReportMenu::Run(ReportCommand Command) {
    // The range 1 to 0 is empty; it stands when the host supplies no Block function.
    int start = 1, fini = 0;
    if (host_.Block) host_.Block(start, fini);
    int courses = 0;
    if (Command == ReportCommand::TargetTimes) {
        // The preview keeps the last report until a course is confirmed.
        TTargetTimesSelectionForm& choice = TargetTimesSelectionForm();
        if (choice.exec() != QDialog::Accepted) return;
        courses = choice.CheckedCourses();
        if (courses == 0) return;
    } else if (Command == ReportCommand::SeriesTeam || Command == ReportCommand::ResortTeam) {
        const int teamNum = Command == ReportCommand::SeriesTeam ? SeriesTeamNum : ResortTeamNum;
        TeamOptionsType o;
        {
            // The options are copied out before this scope ends and the dialog is destroyed.
            TFamilyFriendsReportOptionsForm options(teamNum, host_.Window);
            if (options.exec() != QDialog::Accepted) return;
            o = options.Options();
        }
        // The options are stored before the host is told, because the callback set in
        // InstallReportMenu reads the rule back from Defaults. Saving comes last.
        StoreTeamOptions(teamNum, o);
        (teamNum == SeriesTeamNum ? seriesItem_ : resortItem_)
            ->setText(FromCp1252(TeamMenuCaption(teamNum, o.NumIncluded)));
        if (teamNum == SeriesTeamNum && host_.SeriesRuleChanged) host_.SeriesRuleChanged();
        SaveDefaults();
    }
    // The host refreshes whether or not there is a report to show, and it does so before the modal
    // preview opens.
    const bool show = RunReportCommand(Race, Command, start, fini, PreviewReport, courses);
    if (host_.Refresh) host_.Refresh();
    if (show) PrintForm().exec();
}

// Grid row r stands for competitor r + 1. The block runs from the lowest to the highest selected
// row, so rows 2, 3 and 6 give 3 to 7, including the unselected rows between them.
void GridBlock(QTableView* Grid, int& Start, int& Fini) {
    Start = 1;
    Fini = Race.NumComps;
    if (!Grid || !Grid->selectionModel()) return;
    const QModelIndexList rows = Grid->selectionModel()->selectedRows();
    // One selected row counts as no block and leaves the full range set above.
    if (rows.size() <= 1) return;
    // The extremes start at the opposite ends so that the first row can move them. With 10
    // competitors, rows 8 and 11 give 9 and 12, and the limits below cut that to 9 to 10.
    int low = Race.NumComps, high = 1;
    for (const QModelIndex& row : rows) {
        low = std::min(low, row.row() + 1);
        high = std::max(high, row.row() + 1);
    }
    Start = std::max(1, low);
    Fini = std::min(Race.NumComps, high);
}

// The menu is a child of Window and is deleted with it. The callbacks keep plain pointers to
// Window and Grid, so both must live as long as a report can be started.
TReportMenu* InstallReportMenu(QWidget* Window, QMenu* File, QTableView* Grid, QPushButton* PrintButton) {
    ReportMenuHost host;
    host.Window = Window;
    host.Block = [Grid](int& start, int& fini) { GridBlock(Grid, start, fini); };
    // The controls are looked up by object name at the time of the call, and a name that is not
    // found is skipped. Renaming one of these widgets therefore breaks the link without an error.
    host.SeriesRuleChanged = [Window] {
        if (auto* n = Window->findChild<QSpinBox*>("NumIncludedUpDown")) n->setValue(Defaults.NumInFamilyFriendsTeam);
        if (auto* a = Window->findChild<QSpinBox*>("AtLeastUpDown"))
            a->setValue(Defaults.AtLeastNumInFamilyFriendsTeam);
        const bool female = Defaults.AtLeastSexInFamilyFriendsTeam == 'F';
        if (auto* m = Window->findChild<QRadioButton*>("MaleRadio")) m->setChecked(!female);
        if (auto* f = Window->findChild<QRadioButton*>("FemaleRadio")) f->setChecked(female);
    };
    auto* menu = new TReportMenu(host, Window);
    menu->AddToFileMenu(File);
    if (PrintButton)
        QObject::connect(PrintButton, &QPushButton::clicked, menu,
                         Guarded([menu, PrintButton] { menu->PrintButtonClick(PrintButton); }));
    return menu;
}
