#pragma once
// "Block Edit": the three team names and the three miscellaneous fields for a block of competitors at once.
// Created for each use; OK applies the fields to the block.

#include <QDialog>

class QComboBox;
class QLineEdit;

class TBlockEditForm : public QDialog {
    Q_OBJECT
public:
    TBlockEditForm(QWidget* parent, int first, int last);

private:
    void FormShow();
    void OKButtonClick();

    int first_;
    int last_;
    QComboBox* teamCombos_[3] = {};
    QLineEdit* miscEdits_[3] = {};
};
