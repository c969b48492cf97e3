#pragma once
// The report menu: the pop-up menu of the competitor page's "&Print" button and the "&Print" submenu of
// the File menu hold the same items; each sorts the block, builds its report into the print preview and
// shows the preview.

#include "core/exchange/ReportCommands.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

struct ReportMenuHost {
    QWidget* Window = nullptr;
    // The block of the competitor grid: StartOfBlock..EndOfBlock.
    std::function<void(int& Start, int& Fini)> Block;
    // After a report: the grid shows the order the report's sorts left.
    std::function<void()> Refresh;
    // After the series/league options were confirmed: the header page shows the new rule.
    std::function<void()> SeriesRuleChanged;
};

class TReportMenu : public QObject {
    Q_OBJECT

public:
    TReportMenu(ReportMenuHost Host, QObject* parent = nullptr);

    QMenu* PrintMenu; // the pop-up
    QMenu* Print1;    // the File menu's submenu
    QAction* PrinterSetup1;

    // Adds "&Print" and "P&rinter Setup" to the File menu.
    void AddToFileMenu(QMenu* File);
    // Pops up PrintMenu below the button.
    void PrintButtonClick(QWidget* Button);
    void Run(ReportCommand Command);
    void PrinterSetup1Click();
    // Shows the items the race has: the league items, the race-of-champions item.
    void ShowRaceItems();

private:
    ReportMenuHost host_;
    QAction* seriesItem_ = nullptr;
    QAction* resortItem_ = nullptr;
    QAction* rocItem_ = nullptr;
    std::vector<std::pair<ReportCommand, QAction*>> raceItems_;
};

// The main window's report menus: "&Print" and "P&rinter Setup" in its File menu, the pop-up on the
// competitor page's print button, the block taken from the competitor grid's selection and the series rule
// copied to the header page's series controls.
TReportMenu* InstallReportMenu(QWidget* Window, QMenu* File, QTableView* Grid, QPushButton* PrintButton);

// StartOfBlock..EndOfBlock: the selected rows when more than one is selected, else every competitor.
void GridBlock(QTableView* Grid, int& Start, int& Fini);
