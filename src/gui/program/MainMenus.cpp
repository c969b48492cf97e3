// The main window's menu bar and the commands of the competitor page's buttons. Each top-level menu is
// built by its own function; a command is an item with a fixed object name whose handler calls a core
// routine or opens its window.

#include "core/competitors/CompCommands.h"
#include "core/exchange/TimingResultImport.h"
#include "core/files/Defaults.h"
#include "core/program/ProgramLifecycle.h"
#include "core/program/RaceFileCommands.h"
#include "core/program/SortMenu.h"
#include "core/racers/RacerDatabase.h"
#include "core/timing/TimingLog.h"
#include "gui/exchange/ExportForm.h"
#include "gui/exchange/ImportForm.h"
#include "gui/exchange/MappedImportForm.h"
#include "gui/exchange/ReportMenu.h"
#include "gui/program/AboutBox.h"
#include "gui/program/BlockEditForm.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/EditorCommands.h"
#include "gui/program/HeaderPageWidget.h"
#include "gui/program/MainForm.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/MoveForm.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/TimeEntryForm.h"
#include "platform/Cp1252.h"
#include "platform/MediaFolders.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>

// Runs once from the constructor, after the pages exist: the File menu already asks compPage_ for
// its grid and its print button. It must also run before the first ROCCheckboxClick, which uses
// the rocTimingItem_ that BuildTimingMenu sets. The order of the calls is the order of the menus
// on the bar.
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
    QAction* newRace = MenuItem(menu, "New1", QStringLiteral("&New"));
    newRace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newRace, &QAction::triggered, this, Guarded([this] { New1Click(); }));
    connect(MenuItem(menu, "Open1", QStringLiteral("&Open...")), &QAction::triggered, this,
            Guarded([this] { Open1Click(); }));
    connect(MenuItem(menu, "Save2", QStringLiteral("&Save")), &QAction::triggered, this,
            Guarded([] { SaveRaceCommand(); }));
    connect(MenuItem(menu, "SaveAs1", QStringLiteral("Save &As")), &QAction::triggered, this,
            Guarded([] { SaveAs1Click(); }));
    QMenu* copy = SubMenu(menu, "CopyRace1", QStringLiteral("&Copy Race"));
    connect(MenuItem(copy, "Tospecify1", QStringLiteral("To... (specify)")), &QAction::triggered, this,
            Guarded([] { Tospecify1Click(Race); }));
    // The same command as Open: the chosen race replaces the one in memory and the header page
    // then shows it.
    connect(MenuItem(copy, "Fromspecify1", QStringLiteral("From... (specify)")), &QAction::triggered, this,
            Guarded([this] { Open1Click(); }));
    connect(MenuItem(menu, "Export1", QStringLiteral("&Export")), &QAction::triggered, this, Guarded([this] {
                // The selection is read when the item is clicked, not when the menu is built, and
                // StartOfBlock and EndOfBlock turn it into the first and last competitor offered
                // for export.
                const CompSelection selection = compPage_->Selection();
                Export1Click(this, StartOfBlock(Race, selection), EndOfBlock(Race, selection));
            }));
    QMenu* import = SubMenu(menu, "Import1", QStringLiteral("&Import"));
    connect(MenuItem(import, "Importoriginalmethod1", QStringLiteral("Import (original method)")), &QAction::triggered,
            this, Guarded([this] { Importoriginalmethod1Click(this); }));
    connect(MenuItem(import, "Importnewmethod1", QStringLiteral("Import (new method)")), &QAction::triggered, this,
            Guarded([this] { Importnewmethod1Click(this); }));
    connect(MenuItem(import, "ImportBrowerTimingFile1", QStringLiteral("Import Brower Timing File")),
            &QAction::triggered, this, Guarded([] { ImportBrowerTimingFile(Race); }));
    // Called between Import and the separator, so whatever it adds to the end of the File menu
    // stands above Exit.
    InstallReportMenu(this, menu, compPage_->Grid(), compPage_->CommandButton("PrintButton"));
    menu->addSeparator();
    connect(MenuItem(menu, "Exit1", QStringLiteral("E&xit")), &QAction::triggered, this,
            Guarded([this] { ExitCommand(*this); }));
}

void TMainForm::BuildEditMenu(QMenu* menu) {
    connect(MenuItem(menu, "SkiArea1", QStringLiteral("System Number")), &QAction::triggered, this,
            Guarded([this] { ShowSkiAreaWindow(); }));
    connect(MenuItem(menu, "Pacesetters1", QStringLiteral("Edit &Pacesetters")), &QAction::triggered, this,
            Guarded([this] { Pacesetters1Click(this); }));
    connect(MenuItem(menu, "CourseDescriptions1", QStringLiteral("&Course Descriptions")), &QAction::triggered, this,
            Guarded([this] { CourseDescriptions1Click(this); }));
    // Get() runs at the click, not while the menu is built. Windows that the program installs
    // after constructing the main window are therefore still the ones opened, here and in the
    // other items that use it.
    connect(MenuItem(menu, "RemoteRegistration1", QStringLiteral("&Remote Registration")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowRemoteRegistration(); }));
}

void TMainForm::BuildViewMenu(QMenu* menu) {
    connect(MenuItem(menu, "Discounts1", QStringLiteral("&Discounts")), &QAction::triggered, this,
            Guarded([this] { Discounts1Click(this); }));
    QMenu* tables = SubMenu(menu, "HandicapTables1", QStringLiteral("&Handicap Tables"));
    // The second argument picks the table: 0 for male, 1 for female.
    connect(MenuItem(tables, "Male3", QStringLiteral("&Male")), &QAction::triggered, this,
            Guarded([this] { HandicapTableClick(this, 0); }));
    connect(MenuItem(tables, "Female3", QStringLiteral("&Female")), &QAction::triggered, this,
            Guarded([this] { HandicapTableClick(this, 1); }));
    connect(MenuItem(menu, "VLMPoints1", QStringLiteral("VLM Points")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowVLMPoints(); }));
}

void TMainForm::BuildTimingMenu(QMenu* menu) {
    // A doubled ampersand shows as one; a single one marks the letter that follows it as the
    // keyboard shortcut of the item.
    connect(MenuItem(menu, "SetupTest1", QStringLiteral("Setup && Test")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowTimingSetup(); }));
    connect(MenuItem(menu, "SingleCourseTiming1", QStringLiteral("&Single Course")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowSingleCourse(); }));
    // Kept in a member, unlike the other items, because ROCCheckboxClick shows or hides it
    // whenever the race-of-champions mode is set up again.
    rocTimingItem_ = MenuItem(menu, "RaceofChampionsFormatSingleCourseTiming1",
                              QStringLiteral("Single Course Timing - Race of Champions Format"));
    connect(rocTimingItem_, &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowROCSingleCourse(); }));
    connect(MenuItem(menu, "DualCourseTiming1", QStringLiteral("&Dual Course")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowDualCourse(); }));
    QMenu* log = Named(menu->addMenu(QStringLiteral("Timing &Log...")), "TimingLog1");
    connect(MenuItem(log, "View2", QStringLiteral("&View")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowTimingLog(); }));
    connect(MenuItem(log, "Clear1", QStringLiteral("&Clear")), &QAction::triggered, this,
            Guarded([] { ClearTimingLogCommand(); }));
    connect(MenuItem(log, "OutputtoSerialPort1", QStringLiteral("&Output to Serial Port")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowLogSerialOutput(); }));
}

void TMainForm::BuildInternetMenu(QMenu* menu) {
    connect(MenuItem(menu, "ConnectToVelmora1", QStringLiteral("&Connect")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ConnectToVelmora(); });
    connect(MenuItem(menu, "DataTranferLog1", QStringLiteral("&Files Sent")), &QAction::triggered, this,
            [] { Installed<MainMenuWindows>::Get().ShowFilesSent(); });
    menu->addSeparator();
    connect(MenuItem(menu, "ReinstallDatabase1", QStringLiteral("&Reinstall Database")), &QAction::triggered, this,
            [this] {
                // The program exits only when ReinstallDatabase returns true. On false nothing
                // further happens and the operator carries on with the race in memory.
                if (ReinstallDatabase(MediaFolders())) ExitCommand(*this);
            });
}

void TMainForm::BuildHelpMenu(QMenu* menu) {
    connect(MenuItem(menu, "ListofImprovements1", QStringLiteral("List of Improvements")), &QAction::triggered, this,
            Guarded([] { Installed<MainMenuWindows>::Get().ShowSoftwareChanges(); }));
    connect(MenuItem(menu, "About1", QStringLiteral("&About")), &QAction::triggered, this, Guarded([this] {
                // The box can live on the stack because exec returns only after it is closed.
                TAboutBox box(this);
                box.exec();
            }));
}

// The global New1Click does the work on the race and returns false when there is no new race to
// show; the page then stays as it is. The leading :: is needed, since the plain name would find
// this member.
void TMainForm::New1Click() {
    if (!::New1Click(Race)) return;
    ShowHeaderPage();
    // The focus is set after ShowHeaderPage, which brings the header tab to the front; on a hidden
    // tab the date picker could not take it. The picker is found by its object name, so renaming
    // it there silently drops this step.
    if (auto* date = headerPage_->findChild<QWidget*>(QStringLiteral("RaceDatePicker"))) date->setFocus();
}

void TMainForm::Open1Click() {
    if (::Open1Click(Race)) ShowHeaderPage();
}

// Serves as the callback that EditCompClick receives from the button, the double click and
// EditCompetitorOfGrid. The block is fixed when the form is built, and the form is modal, so the
// grid selection cannot be changed by hand while it is open.
void TMainForm::BlockEdit() {
    const CompSelection selection = compPage_->Selection();
    TBlockEditForm form(this, StartOfBlock(Race, selection), EndOfBlock(Race, selection));
    form.exec();
}

void TMainForm::ManualTimeEntry1Click() {
    auto* form = new TTimeEntryForm(this, [this](int row) { compPage_->ShowRow(row); });
    // Placed once it shows, when the course key it shows gives its width.
    form->show();
    // The size is settled before it is measured, and frameGeometry counts the title bar and
    // borders, which are known only once the window has been shown.
    form->adjustSize();
    const QRect main = frameGeometry();
    const QSize size = form->frameGeometry().size();
    // Puts the form's right edge 12 pixels inside a line one grid width from the main window's
    // left edge. With the main window at 100, a grid 900 wide and a form 300 wide, x is 100 + 900
    // - 300 - 12 = 688.
    QPoint at(main.left() + compPage_->Grid()->width() - size.width() - 12, main.top() + 125);
    // Inside the screen, whatever the main window's size and place.
    const QRect screen = this->screen()->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a form
    // 300 wide can start at 1620 at most. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow; a form wider than the screen is then set at
    // its left edge.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    form->move(at);
    form->raise();
    form->activateWindow();
}

// Call it once, after the constructor has built the pages. Until then moveForm_ is null and the
// Move button does nothing; a second call would leave two windows connected to the same grid.
void TMainForm::CreateMoveForm() {
    moveForm_ = new TMoveForm(this);
    connect(moveForm_, &TMoveForm::Shown, this, Guarded([this] { compPage_->SetMoveMode(true); }));
    connect(moveForm_, &TMoveForm::Closed, this, Guarded([this] { compPage_->SetMoveMode(false); }));
    // The move target is picked by a click in the competitor grid, so the window closes when the
    // operator goes to another page.
    connect(pageControl_, &QTabWidget::currentChanged, moveForm_, &QWidget::close);
    connect(compPage_->Grid(), &QTableView::clicked, this, Guarded([this](const QModelIndex& index) {
                // Grid clicks arrive here at all times and count as a move only while the move
                // window is visible. Model rows start at 0 and competitors at 1, so a click on the
                // top row moves to competitor 1.
                if (moveForm_->isVisible()) moveForm_->MoveTo(index.row() + 1);
            }));
}

void TMainForm::EditCompetitorOfGrid(int Index) {
    // The row must be shown first: the edit command below works on the selection, which is read
    // only after this call.
    compPage_->ShowRow(Index);
    EditCompClick(Race, compPage_->Selection(), [this] { BlockEdit(); });
}

void TMainForm::ConnectCompetitorButtons() {
    // Ties a button, found by its object name, to a command wrapped in Guarded. The commands read
    // the race and the selection when they run, so nothing here goes stale when another race is
    // opened.
    auto on = [this](const char* button, auto command) {
        connect(compPage_->CommandButton(button), &QPushButton::clicked, this, Guarded(command));
    };
    on("NewCompButton", [] { NewCompButtonClick(Race); });
    on("EditComp", [this] { EditCompClick(Race, compPage_->Selection(), [this] { BlockEdit(); }); });
    // A double click on a row runs the same command as the Edit button, including the block edit.
    connect(compPage_->Grid(), &QTableView::doubleClicked, this,
            Guarded([this] { EditCompClick(Race, compPage_->Selection(), [this] { BlockEdit(); }); }));
    on("DeleteButton", [this] { DeleteButtonClick(Race, compPage_->Selection()); });
    // The find command returns the row to go to, and ShowRow brings the grid there.
    on("FindButton", [this] { compPage_->ShowRow(FindButtonClick(Race, compPage_->Selection())); });
    QPushButton* sort = compPage_->CommandButton("SortButton");
    connect(sort, &QPushButton::clicked, this, Guarded([this, sort] {
                // The menu opens only when the race can be sorted. Its race-of-champions items
                // have already been shown or hidden by ROCCheckboxClick.
                if (SortMenuAvailable(Race))
                    compPage_->SortMenu()->popup(compPage_->MenuPosition(sort, compPage_->SortMenu()));
            }));
    on("MoveButton", [this] {
        // The pointer is read at each click because CreateMoveForm runs later than this
        // connection. The range is stored before show(), so it is in place by the time the window
        // reports itself shown and move mode begins.
        if (!moveForm_) return;
        const CompSelection selection = compPage_->Selection();
        moveForm_->FirstComp = selection.Top;
        moveForm_->LastComp = selection.Bottom;
        moveForm_->show();
    });

    QMenu* other = compPage_->OtherMenu();
    QMenu* clear = SubMenu(other, "ClearTimes1", QStringLiteral("Clear &Times"));
    connect(MenuItem(clear, "FromBothCourses1", QStringLiteral("From &Both Courses")), &QAction::triggered, this,
            Guarded([this] { ClearTimes1Click(Race, compPage_->Selection()); }));
    // These texts are placeholders, replaced each time the Other menu opens.
    QAction* course1 = MenuItem(clear, "FromCourse11", QStringLiteral("From Course 1"));
    QAction* course2 = MenuItem(clear, "FromCourse21", QStringLiteral("From Course 2"));
    connect(course1, &QAction::triggered, this,
            Guarded([this] { ClearTimesFromCourse(Race, compPage_->Selection(), 1, Defaults.Course1Name); }));
    connect(course2, &QAction::triggered, this,
            Guarded([this] { ClearTimesFromCourse(Race, compPage_->Selection(), 2, Defaults.Course2Name); }));
    // The parent menu's signal comes before its submenu can be opened, so the items always carry
    // the current course names: a Course1Name of Red gives "From Red Course". Renaming a course
    // needs no call to this menu.
    connect(other, &QMenu::aboutToShow, this, Guarded([course1, course2] {
                course1->setText(FromCp1252("From " + Defaults.Course1Name + " Course"));
                course2->setText(FromCp1252("From " + Defaults.Course2Name + " Course"));
            }));
    connect(MenuItem(other, "ReassignBibs1", QStringLiteral("&Reassign Bibs")), &QAction::triggered, this,
            Guarded([this] { ReassignBibs1Click(Race, compPage_->Selection()); }));
    // Takes the race without a selection, as does the oldest and youngest item, while reassigning
    // bibs works from the selected competitors.
    connect(MenuItem(other, "RecalculateRaceAge1", QStringLiteral("Recalculate Race &Age")), &QAction::triggered, this,
            Guarded([] { RecalculateRaceAge1Click(Race); }));
    connect(MenuItem(other, "OldestandYoungestRacer1", QStringLiteral("Oldest and Youngest Racer")),
            &QAction::triggered, this, Guarded([] { OldestandYoungestRacer1Click(Race); }));
    connect(MenuItem(other, "ManualTimeEntry1", QStringLiteral("&Manual Time Entry")), &QAction::triggered, this,
            Guarded([this] { ManualTimeEntry1Click(); }));
    connect(MenuItem(other, "CopyCompetitorsfromAnotherRace1", QStringLiteral("Copy Competitors from Another Race")),
            &QAction::triggered, this, Guarded([this] {
                // On true, ShowHeaderPage sets up the grid again through ROCCheckboxClick and
                // switches to the header tab, so the operator leaves the competitor page. On false
                // the screen is left alone.
                if (CopyCompetitorsfromAnotherRace1Click(Race)) ShowHeaderPage();
            }));
}
