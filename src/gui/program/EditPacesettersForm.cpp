/*
 * Shows the pacesetters as a fixed list and lets each line be edited in a dialog of its own. The
 * grid's cells are the working copy: FormShow fills them, PSGridClick changes one line, and Lines
 * reads them all back when OK is pressed. Until then no edit leaves the grid, so Cancel drops them
 * all together.
 */
#include "gui/program/EditPacesettersForm.h"

#include "gui/program/ColumnWidths.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/PacesetterEditForm.h"
#include "platform/Cp1252.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The header labels, the widths and the cells array in ShowLine follow this same order.
constexpr int BibCol = 0, IDCol = 1, NameCol = 2, HandicapCol = 3;
} // namespace

TEditPacesettersForm::TEditPacesettersForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditPacesettersForm"));
    setWindowTitle(QStringLiteral("Edit Pacesetters"));
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"Click on a line to add or edit a pacesetter", "- Each line must have a name and handicap",
                             "- The ID is used to reference the pacesetter while timing the race"})
        layout->addWidget(new QLabel(FromCp1252(text), this));

    psGrid_ = new QTableWidget(MaxPacesetters, 4, this);
    psGrid_->setObjectName(QStringLiteral("PSGrid"));
    psGrid_->setHorizontalHeaderLabels(
        {QStringLiteral("Bib"), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Handicap")});
    const int widths[] = {35, 55, 150, 50};
    for (int c = 0; c < 4; ++c)
        psGrid_->setColumnWidth(c, widths[c]);
    psGrid_->verticalHeader()->hide();
    psGrid_->verticalHeader()->setDefaultSectionSize(18);
    psGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    psGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    psGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    psGrid_->setMinimumSize(310, 400);
    connect(psGrid_, &QTableWidget::cellClicked, this, Guarded([this](int row, int) { PSGridClick(row); }));
    layout->addWidget(psGrid_);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter in the grid must not close the list.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Must run before anything calls Lines, which reads the cells without checking that they
    // exist.
    FormShow();
}

void TEditPacesettersForm::FormShow() {
    const PacesetterLinesType lines = PacesetterListLines();
    for (int n = 1; n <= MaxPacesetters; ++n)
        ShowLine(n, lines[n]);
    FitColumns(psGrid_);
}

void TEditPacesettersForm::ShowLine(int n, const PacesetterLine& line) {
    const int row = n - 1;
    // The bib text is worked out from the pacesetter's number and is not part of the line, so
    // Lines does not read that column back.
    const std::string cells[] = {PacesetterBibText(n), line.ID, line.Name, line.Handicap};
    for (int c = BibCol; c <= HandicapCol; ++c) {
        // A cell has no item until its line is first shown; later calls reuse the item, which the
        // table owns.
        auto* item = psGrid_->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            psGrid_->setItem(row, c, item);
        }
        item->setText(FromCp1252(cells[c]));
    }
}

PacesetterLinesType TEditPacesettersForm::Lines() const {
    PacesetterLinesType lines;
    for (int n = 1; n <= MaxPacesetters; ++n) {
        // Pacesetters count from 1 and grid rows from 0, so pacesetter 1 is read from row 0.
        auto cell = [this, n](int c) { return ToCp1252(psGrid_->item(n - 1, c)->text()); };
        lines[n] = {cell(IDCol), cell(NameCol), cell(HandicapCol)};
    }
    return lines;
}

void TEditPacesettersForm::PSGridClick(int row) {
    const int n = row + 1;
    if (n < 1 || n > MaxPacesetters) return;
    TPacesetterEditForm edit(this);
    edit.PacesetterNum = n;
    // The edit dialog works on a copy of the line, and only an accepted result is written back to
    // the grid; otherwise the row stays as it was.
    edit.Line = Lines()[n];
    if (edit.exec() == QDialog::Accepted) ShowLine(n, edit.Line);
}

void TEditPacesettersForm::OKButtonClick() {
    switch (EditPacesettersOK(Race, Lines())) {
    case PacesetterListClose::Stored:
        accept();
        break;
    case PacesetterListClose::Discarded:
        // Closes with the same result as Cancel, so a caller that looks at the dialog's result
        // sees no difference between the two.
        reject();
        break;
    case PacesetterListClose::KeepOpen:
        // The list stays open with its edits still in the grid, and OK can be pressed again.
        break;
    }
}
