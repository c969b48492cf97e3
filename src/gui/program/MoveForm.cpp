/*
 * Shows the reminder window for moving a block of competitors and carries out the move. The
 * block's bounds are set from outside in FirstComp and LastComp; MoveTo then checks them against
 * the race, hands the work to the global function of the same name and closes. Shown and Closed
 * tell listeners when the mode begins and ends.
 */
#include "gui/program/MoveForm.h"

#include "core/competitors/MoveComps.h"
#include "core/race/Race.h"
#include "core/seams/Prompter.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TMoveForm::TMoveForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MoveForm"));
    setWindowTitle(QStringLiteral("Move"));
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"You are now in 'Move' mode.",
                             "The competitor(s) will be moved to the position BEFORE the next competitor you select"}) {
        auto* label = new QLabel(FromCp1252(text), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// The block is inclusive and counts from 1: with 10 competitors, 8 to 10 is accepted and 8 to 11
// is refused. The initial 0 and 0 are refused too. The window closes in both cases, so a refusal
// also ends the mode.
void TMoveForm::MoveTo(int Where) {
    // Competitors may have been deleted since the block was chosen.
    if (FirstComp < 1 || LastComp < FirstComp || LastComp > Race.NumComps)
        ShowWarning("Move\r\rThe race has changed since the competitors to move were selected: nothing was moved.");
    else
        ::MoveTo(Race, FirstComp, LastComp, Where);
    close();
}

void TMoveForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit Shown();
}

// Signalling from the hide event covers a finished move, the Cancel button and the window's own
// close box alike.
void TMoveForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit Closed();
}
