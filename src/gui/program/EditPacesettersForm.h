#pragma once
// "Edit Pacesetters": the settings' 30 pacesetters, one line each. A click on a line opens the line dialog;
// OK stores the list when every line is complete.

#include "core/program/PacesetterEditing.h"

#include <QDialog>

class QTableWidget;

class TEditPacesettersForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditPacesettersForm(QWidget* parent = nullptr);

    PacesetterLinesType Lines() const;

private:
    void FormShow();
    void PSGridClick(int row);
    void OKButtonClick();
    void ShowLine(int n, const PacesetterLine& line);

    QTableWidget* psGrid_;
};
