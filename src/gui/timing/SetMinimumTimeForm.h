#pragma once
// The dialog in which the operator gives the minimum time before a finish is accepted.

#include <QDialog>

class QLineEdit;

class TSetMinimumTimeForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetMinimumTimeForm(QWidget* parent = nullptr);
    QLineEdit* MinimumTimeEdit;
};
