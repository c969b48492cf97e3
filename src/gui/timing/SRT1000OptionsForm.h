#pragma once
// The key-pad timers' clock: synchronise them to a chosen hour and minute or to the computer's clock.

#include <QDialog>

class QSpinBox;

class TSRT1000OptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TSRT1000OptionsForm(QWidget* parent = nullptr);

    QSpinBox* HourEdit;
    QSpinBox* MinuteEdit;

protected:
    void showEvent(QShowEvent* event) override;
};
