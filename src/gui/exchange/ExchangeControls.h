#pragma once
// The controls the export and import windows share: check-list boxes, radio groups in columns and a preview
// grid of plain text cells.

#include <QStringList>
#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QWidget;

// A list of check boxes, every item checked.
QListWidget* CheckListBox(QWidget* parent, const char* name, const std::vector<const char*>& items);
std::vector<bool> CheckedItems(const QListWidget* list);
template <std::size_t N> void CopyCheckedItems(const QListWidget* list, std::array<bool, N>& checked) {
    const std::vector<bool> items = CheckedItems(list);
    for (std::size_t i = 0; i < N && i < items.size(); ++i)
        checked[i] = items[i];
}
// Radio buttons in the box, in rows of Columns; the group carries the name, button i the name + i.
QButtonGroup* RadioGroup(QGroupBox* box, const char* name, const QStringList& captions, int columns);
// "LinesToIgnore": 0 to 100, changed with its arrows only.
QSpinBox* LinesToIgnoreBox(QWidget* parent);
// A cell of the grid as the race's text; cells are made when missing.
void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text);
std::string GridCell(const QTableWidget* grid, int row, int column);
