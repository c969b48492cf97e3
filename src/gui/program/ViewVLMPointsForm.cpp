/*
 * Pairs explanatory text and two radio groups on the left with a two-column table on the right.
 * The checked button ids serve directly as the sex and age indexes for the points-table functions.
 * The constructor builds the grid and its headings but leaves the cells blank; ShowList fills
 * them, along with the label above, at the start of exec and after each radio click. The choice
 * itself is held only by the button groups, so a window shown again opens on the last selection.
 */
#include "gui/program/ViewVLMPointsForm.h"

#include "core/program/ViewerTables.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const char* const Explanation[] = {
    "VLM Points compare racers of any age and sex with each other.",
    "A racer's handicap is placed among the handicaps expected of racers of the same age and sex. Those "
    "expected handicaps were gathered from the results on Velmora Live and are listed here in steps of one "
    "percentile: the racer's points are the percentile at which the handicap falls, worked out to hundredths "
    "between the two rows around it.",
};

// Each item's index becomes its button id, so checkedId gives back the index into the item array.
// Buttons fill row by row: with 4 columns, item 5 goes to row 1, column 1. count must be at least
// 1 because button 0 is checked without a test. That first check, with the group being exclusive
// by default, means checkedId always has a real id to return.
QButtonGroup* RadioGroup(QGroupBox* box, const char* name, int columns, const char* const* items, int count) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    auto* layout = new QGridLayout(box);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(FromCp1252(items[i]), box);
        // The name is the group's name plus the index, such as SexRadioGroup1, which lets one
        // button be looked up by object name.
        radio->setObjectName(QLatin1String(name) + QString::number(i));
        group->addButton(radio, i);
        layout->addWidget(radio, i / columns, i % columns);
    }
    group->button(0)->setChecked(true);
    return group;
}
} // namespace

TViewVLMPointsForm::TViewVLMPointsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ViewVLMPointsForm"));
    setWindowTitle(QStringLiteral("Velmora Points (VLM Points)"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    for (const char* text : Explanation) {
        auto* label = new QLabel(FromCp1252(text), this);
        label->setWordWrap(true);
        left->addWidget(label);
    }
    auto* example = new QLabel(FromCp1252(PointsExampleText()), this);
    example->setObjectName(QStringLiteral("ExampleLabel"));
    example->setWordWrap(true);
    left->addWidget(example);
    auto* sexBox = new QGroupBox(QStringLiteral("Gender"), this);
    sexBox->setObjectName(QStringLiteral("SexRadioGroup"));
    sexRadioGroup_ = RadioGroup(sexBox, "SexRadioGroup", 2, PointsSexItems.data(), 2);
    left->addWidget(sexBox);
    auto* ageBox = new QGroupBox(QStringLiteral("Age Group"), this);
    ageBox->setObjectName(QStringLiteral("AgeGroupRadioGroup"));
    ageGroupRadioGroup_ = RadioGroup(ageBox, "AgeGroupRadioGroup", 4, PointsAgeGroupItems.data(),
                                     static_cast<int>(PointsAgeGroupItems.size()));
    left->addWidget(ageBox);
    left->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    left->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    listLabel_ = new QLabel(this);
    listLabel_->setObjectName(QStringLiteral("ListLabel"));
    right->addWidget(listLabel_);
    // Only the number of rows is used here, taken from sex 0 and age 0. ShowList does not resize
    // the grid, so it relies on the other choices needing no more rows than this one.
    const std::vector<PointsViewRow> rows = PointsViewRows(0, 0);
    hcGrid_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    hcGrid_->setObjectName(QStringLiteral("HCGrid"));
    hcGrid_->setHorizontalHeaderLabels({FromCp1252(PointsViewHeadings[0]), FromCp1252(PointsViewHeadings[1])});
    hcGrid_->verticalHeader()->hide();
    hcGrid_->verticalHeader()->setDefaultSectionSize(18);
    hcGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hcGrid_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    hcGrid_->setMinimumSize(200, 400);
    right->addWidget(hcGrid_, 1);
    layout->addLayout(right);
    resize(720, 560);

    // idClicked comes from a click by the user, not from the setChecked call in RadioGroup, so
    // ShowList does not run while the form is still being built.
    connect(sexRadioGroup_, &QButtonGroup::idClicked, this, [this] { ShowList(); });
    connect(ageGroupRadioGroup_, &QButtonGroup::idClicked, this, [this] { ShowList(); });
}

// The table is filled before the modal loop starts, so the first showing is not blank and later
// ones read the points table afresh.
int TViewVLMPointsForm::exec() {
    ShowList();
    return QDialog::exec();
}

void TViewVLMPointsForm::ShowList() {
    const int sex = sexRadioGroup_->checkedId();
    const int age = ageGroupRadioGroup_->checkedId();
    listLabel_->setText(FromCp1252(PointsListLabel(sex, age)));
    const std::vector<PointsViewRow> rows = PointsViewRows(sex, age);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PointsViewRow& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < 2; ++c) {
            const QString text = FromCp1252(c == 0 ? row.Percentile : row.Handicap);
            // A cell gets its item on the first pass, and the grid then owns it. Later passes only
            // change the text of that item, so switching sex or age allocates no new cells.
            if (auto* item = hcGrid_->item(r, c))
                item->setText(text);
            else
                hcGrid_->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}
