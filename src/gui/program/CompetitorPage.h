#pragma once
// The main window's competitor page ("Competitors"): the counters, the competitor grid with its round-robin
// refresh, the button row and the "Other" menu with its "Use for VLM Points Column" choices. What the grid
// shows is decided in core (core/competitors/CompGridRows.h, core/program/MainStatus.h).

#include "core/competitors/CompCommands.h"

#include <vector>

#include <QWidget>

class CompGridModel;
struct CompGridContext;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

class CompetitorPage : public QWidget {
    Q_OBJECT
public:
    explicit CompetitorPage(QWidget* parent);

    CompGridModel* GridModel() const { return gridModel_; }
    QTableView* Grid() const { return compGrid_; }
    // A button of the row by its name ("NewCompButton", "EditComp", "DeleteButton", "SortButton",
    // "FindButton", "OtherButton", "MoveButton", "PrintButton"), enabled: the window that owns its command
    // connects to it. Null for another name.
    QPushButton* CommandButton(const char* name);
    // The "Other..." button's menu, for the commands that other windows add to it.
    QMenu* OtherMenu() const { return otherMenu_; }

    // The sort menu of the "Sort" button, built from the sort table.
    QMenu* SortMenu() const { return sortMenu_; }
    // The grid's current row and selected rows, as competitor indexes.
    CompSelection Selection() const;
    // Makes competitor `row` the grid's current and only selected row, filling the grid up to it first.
    void ShowRow(int row);
    // While the move window shows, the command buttons are disabled and the grid has an empty row at its end.
    void SetMoveMode(bool moving);
    // Where a button's pop-up menu opens: below the button, inside the screen.
    QPoint MenuPosition(QWidget* button, QMenu* menu) const;

    // SetupCompGrid: the grid's columns for the race's mode.
    void SetupGrid();
    // The sort items of a race-of-champions race.
    void ShowROCSortItems(bool Shown);
    // The grid's column widths for a main window of the given width.
    void SetColumnWidths(int windowWidth);
    // One tick of the grid refresh: five rows, unless a timing screen shows and times are not updated.
    void RefreshRows();
    // The competitor, medal and money counters.
    void ShowCounters();

signals:
    // The text status panel 0 is to show after the mouse moved over the grid.
    void StatusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOtherMenu();
    void BuildSortMenu();
    CompGridContext Context() const;
    void CompGridMouseMove();
    void SetTeamColumnUse(QAction* chosen);

    QTableView* compGrid_ = nullptr;
    CompGridModel* gridModel_ = nullptr;
    QLabel* notUpdatingPanel_ = nullptr;
    QLabel* compCountLabel_ = nullptr;
    QLabel* medalsLabel_ = nullptr;
    QLabel* paidLabel_ = nullptr;
    QPushButton* editCompButton_ = nullptr;
    QPushButton* otherButton_ = nullptr;
    QMenu* otherMenu_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    std::vector<QAction*> rocSortItems_;
    bool moving_ = false;
    QMenu* pointsColumnMenu_ = nullptr;
    QMenu* combinedMenu_ = nullptr;
};
