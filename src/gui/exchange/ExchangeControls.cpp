/*
 * Builds the list, radio and grid controls so that positions carry the meaning: list row i and
 * radio id i stand for entry i of the caller's table. Callers therefore read choices back by
 * index, and the order of the captions matters. Texts are converted from and to CP1252 at the grid
 * and list.
 */
#include "gui/exchange/ExchangeControls.h"

#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

QListWidget* CheckListBox(QWidget* parent, const char* name, const std::vector<const char*>& items) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    for (const char* text : items) {
        auto* item = new QListWidgetItem(FromCp1252(text), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return list;
}

std::vector<bool> CheckedItems(const QListWidget* list) {
    std::vector<bool> checked;
    for (int i = 0; i < list->count(); ++i)
        checked.push_back(list->item(i)->checkState() == Qt::Checked);
    return checked;
}

// Buttons fill the box row by row: with 2 columns, button 3 goes to row 1, column 1 and button 4
// to row 2, column 0. Columns must be above 0.
QButtonGroup* RadioGroup(QGroupBox* box, const char* name, const QStringList& captions, int columns) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    auto* layout = new QGridLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        radio->setObjectName(QLatin1String(name) + QString::number(i));
        group->addButton(radio, i);
        layout->addWidget(radio, i / columns, i % columns);
    }
    // The first button starts checked, so there must be at least one caption; a caller wanting
    // another default checks it afterwards.
    group->button(0)->setChecked(true);
    return group;
}

QSpinBox* LinesToIgnoreBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("LinesToIgnore"));
    box->setRange(0, 100);
    // Only the inner edit field is made read-only; doing that to the whole spin box would stop its
    // arrows too.
    if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return box;
}

void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, column);
    // A new cell gets flags without editing, and the grid takes ownership of it; later calls
    // change only the text.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(FromCp1252(text));
}

std::string GridCell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? ToCp1252(item->text()) : std::string();
}
