/*
 * Helpers that timing screens share: they build and fill list tables, turn key presses into
 * characters, and run the small dialogs for the minimum time, the bib look-up and the racer
 * pop-up. Text passes between Qt strings and the core's single-byte strings through FromCp1252 and
 * ToCp1252. The functions keep no state of their own; the table, course or field they act on is
 * handed in. Where a screen's timer or focus matters, the caller passes it in as a callback.
 */
#include "gui/timing/TimingLists.h"

#include "core/seams/Prompter.h"
#include "core/timing/SingleCourseActions.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "gui/timing/SetMinimumTimeForm.h"
#include "gui/timing/TimingPopUpForm.h"
#include "platform/Cp1252.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

QTableWidget* MakeTimingList(QWidget* parent, const char* name, int cols, int rows) {
    auto* grid = Named(new QTableWidget(rows, cols, parent), name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

void ShowTimingGrid(const TimingGrid& grid, QTableWidget* table) {
    if (table->rowCount() != grid.RowCount()) table->setRowCount(grid.RowCount());
    if (table->columnCount() != grid.ColCount()) table->setColumnCount(grid.ColCount());
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = FromCp1252(grid.Cell(col, row));
            QTableWidgetItem* item = table->item(row, col);
            if (!item) {
                // A blank grid cell gets no item at all until it first holds text. A cell that
                // already has an item is emptied through setText below, so old text does not stay
                // behind.
                if (text.isEmpty()) continue;
                table->setItem(row, col, new QTableWidgetItem(text));
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
}

void SetTimingColumnWidths(QTableWidget* table, const int* baseWidths, int count, int extra) {
    for (int col = 0; col < count; ++col) {
        // Every column gets the whole quotient and the first ones one pixel of the remainder more:
        // 10 extra pixels over 4 columns give 3, 3, 2 and 2, which add up to 10 again.
        const int share = extra / count + (col < extra % count ? 1 : 0);
        table->setColumnWidth(col, baseWidths[col] + share);
    }
}

bool StartCellCharacter(const QKeyEvent* key, char& c) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = 13;
        return true;
    case Qt::Key_Backspace:
        c = 8;
        return true;
    case Qt::Key_Tab:
        c = 9;
        return true;
    default: {
        const std::string text = ToCp1252(key->text());
        // Arrow and function keys carry no text, so the size is 0 and the caller is told that no
        // character came.
        if (text.size() != 1) return false;
        c = text[0];
        return true;
    }
    }
}

bool ChipFieldKey(const QKeyEvent* key, QLineEdit* field, const std::function<void(const std::string&)>& Entered) {
    const std::string text = ToCp1252(key->text());
    if (text.size() != 1) return true;
    const char c = text[0];
    if (c >= '0' && c <= '9') return false; // the field takes it
    if (c != '^') return true;
    // The code is read and the field hidden before Entered runs, so the callback already finds the
    // screen without its chip field.
    const std::string code = ToCp1252(field->text());
    field->hide();
    Entered(code);
    return true;
}

bool AskMinimumTime(QWidget* parent, int32_t& Ms) {
    TSetMinimumTimeForm dialog(parent);
    dialog.MinimumTimeEdit->clear();
    if (dialog.exec() != QDialog::Accepted) return false;
    if (ReadMinimumTime(ToCp1252(dialog.MinimumTimeEdit->text()), Ms)) return true;
    ShowError(MinimumTimeNotReadMessage);
    return false;
}

void LookupAndEditBib(const RaceType& race) {
    if (race.NumComps == 0) {
        ShowWarning("Find\r\rNo competitors in race yet!");
        return;
    }
    std::string bib;
    if (!Prompt().InputLine("Find", "Give Bib to Find and Edit/View", bib) || bib.empty()) return;
    const int index = LookupBib(race, bib);
    if (index == 0)
        ShowInformation(bib + "\r\r" + "Bib not found");
    else
        Installed<MainMenuWindows>::Get().EditCompetitorOfGrid(index);
}

void RacerPopUpOnCourse(TTimingPopUpForm& popUp, TimedCourse& course, int ListCode, const std::string& Bib,
                        const QPoint& at, const std::function<bool()>& Pause, const std::function<void()>& Resume) {
    if (course.BusyWorking() || Bib.empty()) return;
    // The guard lives to the end of the function, so a second click that arrives while the pop-up
    // is open returns at the BusyWorking test above.
    TimedCourse::Busy busy(course);
    PopUpTarget target;
    target.ListCode = ListCode;
    target.Row = ListCode == PopUpStartList      ? 1
                 : ListCode == PopUpOnCourseList ? course.OnCourseGrid().Row
                                                 : course.FinishedGrid().Row;
    target.Bib = Bib;
    target.RunNo = RunOfRow(course, ListCode, Bib);
    const PopUpEntries entries = PreparePopUp(course, target);
    const bool wasPolling = Pause();
    const int action = popUp.Choose(entries, at);
    if (wasPolling) Resume();
    CarryOutPopUpAction(course, target, action);
}

void SetTimerRunning(QTimer* timer, bool on) {
    if (on)
        timer->start();
    else
        timer->stop();
}

void FocusAfterDialog(QWidget* screen, const std::function<void()>& FocusStartCell) {
    FocusStartCell();
    // FocusStartCell is captured by copy because this runs from the event loop, after the caller's
    // function object may be gone. With screen as the timer's context the call is dropped if the
    // screen is destroyed first.
    QTimer::singleShot(0, screen, [screen, FocusStartCell] {
        if (screen->isVisible()) FocusStartCell();
    });
}
