/*
 * Shows the global SentRaces list in a grid and lets the operator change the status of a race by a
 * click or by Enter on its row. ShowRows() copies the list into the grid when the window opens,
 * every 250 ms while it is open, and after a command that may have changed it. List rows count
 * from 1 and grid rows from 0, so a row number is shifted by one when it passes between them.
 */
#include "gui/exchange/FilesSentForm.h"

#include "core/exchange/ResultsServerNames.h"
#include "core/files/RaceFile.h"
#include "core/files/SentRaces.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "gui/exchange/ChangeSentStatusForm.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both arrays run parallel to the cells array in ShowRows(); a new column needs an entry in all
// three and a higher column count.
const char* const Headers[] = {"  Sent", "  Method", " Sent Date/Time", "   Race (file)"};
const int Widths[] = {60, 60, 100, 295};

} // namespace

TFilesSentForm::TFilesSentForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FilesSentForm"));
    setWindowTitle(FromCp1252(ResultsSiteName));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(QStringLiteral("The status will change automatically as Races (files) are sent. "
                                                  "Click on the Race if you need to change the status for some "
                                                  "reason."),
                                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    SentGrid = Named(new QTableWidget(this), "SentGrid");
    SentGrid->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        SentGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(FromCp1252(Headers[c])));
        SentGrid->setColumnWidth(c, Widths[c]);
    }
    SentGrid->horizontalHeader()->setStretchLastSection(true);
    SentGrid->verticalHeader()->hide();
    SentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SentGrid->installEventFilter(this);
    // The signal gives the grid row from 0, while SentGridClick() takes the list row from 1.
    connect(SentGrid, &QTableWidget::cellClicked, this, [this](int row, int) { SentGridClick(row + 1); });
    layout->addWidget(SentGrid, 1);
    auto* buttons = new QHBoxLayout;
    ConnectButton =
        Named(new QPushButton(QStringLiteral("&Connect to ") + FromCp1252(ResultsSiteName), this), "ConnectButton");
    connect(ConnectButton, &QPushButton::clicked, this, [this] {
        // The callback may be unset; the button then just refreshes the rows.
        if (ConnectToVelmora) ConnectToVelmora();
        ShowRows();
    });
    buttons->addWidget(ConnectButton);
    buttons->addStretch();
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // An exchange that runs while the list is open changes its rows.
    refresh_ = new QTimer(this);
    refresh_->setInterval(250);
    connect(refresh_, &QTimer::timeout, this, [this] { ShowRows(); });
    // Closing by any button ends the refresh; showEvent() starts it again the next time.
    connect(this, &QDialog::finished, refresh_, &QTimer::stop);
    resize(560, 400);
}

void TFilesSentForm::ShowRows() {
    // RowCount() is one more than the last list row in use: a count of 4 gives three grid rows,
    // with list rows 1 to 3 shown in grid rows 0 to 2.
    const int rows = SentRaces.RowCount() - 1;
    if (SentGrid->rowCount() != rows) SentGrid->setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        const SentRaceRow& row = SentRaces.Row(r);
        const std::string* cells[] = {&row.Status, &row.Method, &row.Date, &row.File};
        for (int c = 0; c < 4; ++c) {
            const QString text = FromCp1252(*cells[c]);
            // A cell is written only when it is missing or its text differs, so the frequent
            // refresh does not replace items or cause needless updates.
            QTableWidgetItem* item = SentGrid->item(r - 1, c);
            if (!item)
                SentGrid->setItem(r - 1, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
}

void TFilesSentForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ConnectButton->setVisible(!(ExchangeShowing && ExchangeShowing()));
    ShowRows();
    // Clicks are ignored while the last row is selected by code. An empty list passes row -1,
    // which selects nothing.
    OKToEdit = false;
    SentGrid->selectRow(SentGrid->rowCount() - 1);
    SentGrid->setFocus();
    OKToEdit = true;
    refresh_->start();
}

// Enter in the grid is taken here and consumed; passed on, it could reach the dialog and press a
// button there.
bool TFilesSentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SentGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SentGrid->currentRow() >= 0) {
            SentGridClick(SentGrid->currentRow() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The list is updated even while the window is hidden; the grid catches up in showEvent().
void TFilesSentForm::SentStatusChanged(const RaceType& race) {
    StatusChoiceChanged(race);
    if (isVisible()) ShowRows();
}

void TFilesSentForm::SentGridClick(int row) {
    // The grid can lag behind the list until the next refresh, so the row is checked against the
    // list itself. Rows without a file name cannot be changed.
    if (!OKToEdit || row < 1 || row >= SentRaces.RowCount() || SentRaces.Row(row).File.empty()) return;
    // The name is copied, not referenced, because the list can change during exec().
    const std::string file = SentRaces.Row(row).File;
    TChangeSentStatusForm dialog(this, StatusForRow(row));
    if (dialog.exec() != QDialog::Accepted || dialog.Code() < 0) return;
    // The list may have changed while the dialog was open: the race is found again by its file.
    if (file == RaceFileName(Race)) {
        // The race in memory takes its new status in its own header page first, and the list then
        // follows from it.
        Race.HeaderPage.Status = dialog.Code();
        StatusChoiceChanged(Race);
    } else if (const int now = RowForFile(file)) {
        // List rows start at 1, so a result of 0 means the file has left the list and the choice
        // is dropped.
        ApplyStatusChoice(now, dialog.Code());
    }
    ShowRows();
    SentGrid->setFocus();
}
