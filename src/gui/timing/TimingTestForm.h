#pragma once
// The timing set-up and test window, the device layer's window: the timer page (connection kind, serial,
// network and USB timers, delays, input mapping, the impulse list and the raw data) and the scoreboard's
// port, type and baud. One window for the life of the program; its 100-ms tick runs from its creation. It
// shows the port handling's controls record and hands every change to the core handlers.

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;

class TTimingTestForm : public QDialog {
    Q_OBJECT

public:
    explicit TTimingTestForm(QWidget* parent = nullptr);
    ~TTimingTestForm() override;

    // The controls from the port handling's record; the impulse list and the raw data as they grew.
    void Refresh();
    // The 100-ms tick and the one-second USB re-open.
    void Timer1Timer();
    void LANUSBTimerTimer();
    // The timer-printer options, modally.
    void PTBOptionsDialog();

    QTabWidget* PageControl1;
    QRadioButton* TimerSerialRadio;
    QRadioButton* TimerLANRadio;
    QRadioButton* TimerUSBRadio;
    QWidget* SerialPanel;
    QWidget* LANPanel;
    QWidget* USBPanel;
    QComboBox* TimerPort;
    QComboBox* TimerType;
    QLabel* BaudLabel;
    QLabel* ParityLabel;
    QLabel* BitsLabel;
    QLabel* StopBitsLabel;
    QPushButton* PTBOptionsButton;
    QComboBox* LANTimerType;
    QLabel* LANIPLabel;
    QPushButton* ChangeIPButton;
    QPushButton* LANConnectButton;
    QLabel* LANStatusLabel;
    QPushButton* LANInfoButton;
    QComboBox* USBTimerType;
    QLabel* USBStatusLabel;
    QPushButton* TimyControlButton;
    QLineEdit* StartDelay;
    QLineEdit* FinishDelay;
    QPushButton* MappingButton;
    QTableWidget* TimesGrid;
    QPlainTextEdit* RawData;
    QLabel* SharedPortPanel;
    QLabel* ReconfigPanel;
    QComboBox* SBPort;
    QComboBox* SBType;
    QComboBox* SBBaud;
    QLabel* SBParityLabel;
    QLabel* SBBitsLabel;
    QPushButton* DeviceManagerButton;
    QPushButton* OKButton;
    QTimer* Timer1;
    QTimer* LANUSBTimer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTimerPage();
    QWidget* BuildScoreboardPage();
    void Connect();
    void RefreshImpulses();
    void RefreshRawData();
    void DelayExit(int which, QLineEdit* edit);
    void MappingButtonClick();
    void DeviceManagerButtonClick();
    void LANInfoButtonClick();

    std::size_t rawShown_ = 0;
    std::string rawLast_;
};
