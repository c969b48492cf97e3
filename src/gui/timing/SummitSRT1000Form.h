#pragma once
// The key-pad timers' start window, shown when their type is applied: number of devices, port, an optional
// reset, the start of the library in its steps, and the way out to no timer.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

class TSummitSRT1000Form : public QDialog {
    Q_OBJECT

public:
    explicit TSummitSRT1000Form(QWidget* parent = nullptr);

    QComboBox* NumberOfDevices;
    QComboBox* PortList;
    QCheckBox* ResetTimers;
    QPushButton* InitializeButton;
    QPushButton* OKButton;
    QPushButton* NoTimerButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
};
