#pragma once
// The timer-printer options: clear the timer's memory, and set the time the timer starts from at its next
// input. Created for one use.

#include <QDialog>

class QLineEdit;

class TPTBOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TPTBOptionsForm(QWidget* parent = nullptr);

    QLineEdit* HourEdit;
    QLineEdit* MinuteEdit;
};
