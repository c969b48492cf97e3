#pragma once
// "Pacesetter Edit - P" + n: fills one line of the pacesetter list from the racer database's pacesetters, by
// hand, or empties it.

#include "core/program/PacesetterEditing.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class TPacesetterEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TPacesetterEditForm(QWidget* parent = nullptr);

    int exec() override;

    // The line being edited, and on OK its new content.
    int PacesetterNum = 0;
    PacesetterLine Line;

private:
    void FormShow();
    void FillList();
    void ChoiceClick();
    void OKButtonClick();

    QRadioButton* databaseRadio_;
    QRadioButton* manualRadio_;
    QRadioButton* deleteRadio_;
    QLineEdit* nameEdit_;
    QTableWidget* stringGrid_;
    QLineEdit* manualNameEdit_;
    QLineEdit* manualHandicapEdit_;
    std::vector<QWidget*> databaseControls_;
    std::vector<QWidget*> manualControls_;
    std::vector<PacesetterLine> listed_;
};
