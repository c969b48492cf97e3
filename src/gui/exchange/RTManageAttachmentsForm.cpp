/*
 * Fills a two-column grid from the service's reply text and runs HTTP requests for the selected
 * report. showEvent calls FormShow, which turns ReportList into rows, so ReportList has to be set
 * before showing. Both button handlers take the id and name from SelectedID, ask the operator,
 * then send a request whose reply is handled in a callback. They share busy_, so a view and a
 * deletion cannot be under way together.
 */
#include "gui/exchange/RTManageAttachmentsForm.h"

#include "core/exchange/LiveResultsRecords.h"
#include "core/exchange/LiveResultsTab.h"
#include "core/exchange/ReportBuffer.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/HttpClient.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/PrintForm.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TRTManageAttachmentsForm::TRTManageAttachmentsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RTManageAttachmentsForm"));
    setWindowTitle(QStringLiteral("Manage Attached Reports"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Click on the appropriate report then use one of the options below"), this));
    ReportsGrid = Named(new QTableWidget(0, 2, this), "ReportsGrid");
    ReportsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReportsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ReportsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReportsGrid->verticalHeader()->hide();
    ReportsGrid->setMinimumSize(340, 260);
    layout->addWidget(ReportsGrid);
    PrintButton = Named(new QPushButton(QStringLiteral("View / Print Report"), this), "PrintButton");
    DeleteButton = Named(new QPushButton(QStringLiteral("Delete Report"), this), "DeleteButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addWidget(DeleteButton);
    layout->addLayout(buttons);
    connect(PrintButton, &QPushButton::clicked, this, &TRTManageAttachmentsForm::PrintButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TRTManageAttachmentsForm::DeleteButtonClick);
}

void TRTManageAttachmentsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TRTManageAttachmentsForm::FormShow() {
    ReportsGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Report Name")});
    // The id column is squeezed to one pixel instead of being left out, because SelectedID and the
    // deletion callback read the id back from its cells.
    ReportsGrid->setColumnWidth(0, 1);
    ReportsGrid->setColumnWidth(1, 300);
    const std::vector<AttachedReportRow> rows = AttachedReportRows(ReportList);
    ReportsGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        ReportsGrid->setItem(r, 0, new QTableWidgetItem(FromCp1252(rows[r].ID)));
        ReportsGrid->setItem(r, 1, new QTableWidgetItem(FromCp1252(rows[r].Name)));
    }
    // Selecting a row also makes it current, and SelectedID goes by the current row, so the
    // buttons work without a click in the grid first.
    if (!rows.empty()) ReportsGrid->selectRow(0);
    ReportsGrid->setFocus();
}

// Gives 0 without touching name when no row is current or its id cell is missing; the button
// handlers take 0 as nothing to do. A cell reading 57 gives 57.
int32_t TRTManageAttachmentsForm::SelectedID(std::string& name) const {
    const int row = ReportsGrid->currentRow();
    if (row < 0 || !ReportsGrid->item(row, 0)) return 0;
    name = ToCp1252(ReportsGrid->item(row, 1) ? ReportsGrid->item(row, 1)->text() : QString());
    return StrToIntSafe(TrimBlanks(ToCp1252(ReportsGrid->item(row, 0)->text())));
}

void TRTManageAttachmentsForm::PrintButtonClick() {
    std::string name;
    const int32_t id = SelectedID(name);
    if (id == 0 || busy_ || !ConfirmOKCancel(ViewReportQuestion(name))) return;
    busy_ = true;
    // The window may be gone when the reply comes. QPointer is null then, and the callback leaves
    // before touching a member.
    QPointer<TRTManageAttachmentsForm> self(this);
    Http().Get(LTAttachedReportUrl(Race.Header.LTID, id), LiveResultsSite.TimeoutMs, [self](const HttpReply& reply) {
        if (!self) return;
        // Cleared before the error box or the preview opens, so neither outcome leaves the buttons
        // dead.
        self->busy_ = false;
        if (!reply.Ok) {
            ShowError(ConnectErrorMessage);
            return;
        }
        PreviewReport.Lines = AttachedReportLines(reply.Body);
        PrintForm().exec();
    });
}

void TRTManageAttachmentsForm::DeleteButtonClick() {
    std::string name;
    const int32_t id = SelectedID(name);
    if (id == 0 || busy_ || !ConfirmOKCancel(DeleteReportQuestion(name))) return;
    busy_ = true;
    const int row = ReportsGrid->currentRow();
    const uint64_t race = RaceGeneration;
    QPointer<TRTManageAttachmentsForm> self(this);
    Http().Get(LTDeleteReportUrl(Race.Header.LTID, id), LiveResultsSite.TimeoutMs,
               [self, row, id, race](const HttpReply& reply) {
                   if (!self) return;
                   self->busy_ = false;
                   // A reply that arrived is not enough: the body must also hold the report mark,
                   // or the row stays and the error is shown.
                   if (!reply.Ok || !HoldsReportMark(reply.Body)) {
                       ShowError(ConnectErrorMessage);
                       return;
                   }
                   // The row is found again by its id: the list is the one the deletion was asked from.
                   QTableWidget* grid = self->ReportsGrid;
                   // Just the row remembered from the click is tested, since the grid may have
                   // been refilled meanwhile. With row 4 and id 57, a grid that now has 4 rows
                   // fails the count test, and one holding 58 in that row fails the id test; no
                   // row is removed then.
                   if (race == RaceGeneration && row < grid->rowCount() && grid->item(row, 0) &&
                       StrToIntSafe(TrimBlanks(ToCp1252(grid->item(row, 0)->text()))) == id)
                       grid->removeRow(row);
                   ShowInformation(ReportDeletedMessage);
               });
}
