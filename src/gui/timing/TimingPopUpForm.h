#pragma once
// The racer pop-up: a small tool window of menu-like entries, shown modally once per click on a racer of a
// timing screen's lists. It only offers and reports the choice; the screen that opened it carries it out.

#include "core/timing/SingleCourseActions.h"

#include <QDialog>

class QPushButton;

class TTimingPopUpForm : public QDialog {
    Q_OBJECT
public:
    explicit TTimingPopUpForm(QWidget* parent = nullptr);

    // The chosen action code; 0 (Cancel) when the window was closed in any other way.
    int puAction = PopUpCancel;

    // Shows the entries for one racer at the given place on the screen; the chosen action code.
    int Choose(const PopUpEntries& entries, const QPoint& topLeft);

    QPushButton* DNFLabel;
    QPushButton* DSQLabel;
    QPushButton* EditLabel;
    QPushButton* PassedBibLabel;
    QPushButton* PassedByLabel;
    QPushButton* SwapWithStartLabel;
    QPushButton* SwapWithFinisherLabel;
    QPushButton* CancelLabel;

private:
    QPushButton* Entry(const char* name, const QString& caption, int code);
};
