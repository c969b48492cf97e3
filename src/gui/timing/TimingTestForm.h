#pragma once
// The timing set-up and test window, the device layer's window: the timer page (connection kind, serial,
// network and USB timers, delays, input mapping, the impulse list and the raw data) and the scoreboard page
// (port, type, baud, the options of some types and the scoreboard test). One window for the life of the program; its
// 100-ms tick runs from its creation. It shows the port handling's controls record and hands every change to the core
// handlers.

#include "core/timing/ScoreboardTestRun.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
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
    QLabel* FreezeLabel;
    QSpinBox* UpDown1;
    QLineEdit* SBDelayEdit; // the read-only edit of UpDown1
    QCheckBox* WorldCupCheckBox;
    QWidget* MicrotabPanel;
    QCheckBox* MicrotabSBNumericOnlyCheckBox;
    QComboBox* MicrotabSBScrollSpeedCombo;
    QComboBox* MicrotabSBBoardsWide;
    QPushButton* MicrotabButton;
    QPushButton* TAG980Button;
    QPushButton* DAK7000Obutton;
    QPushButton* TestSB;
    QPushButton* StopTestButton;
    QWidget* DisplayPanel; // "Scoreboard should be displaying . . ."
    QLabel* SBDisplay1;
    QLabel* SBDisplay2;
    QWidget* DAKPanel; // the Daktronics output box
    QLabel* DAKLine1;
    QLabel* DAKLine2;
    QTimer* TestTimer; // the scoreboard test's next step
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
    void RefreshScoreboardOptions();
    void TestSBClick();
    void StopTestButtonClick();
    void TestTimerTimer();
    // The test's panels put away: after its last step, or at once for a type without steps.
    void TestEnded();
    void ShowTestStep();
    void MicrotabButtonClick();
    void TAG980ButtonClick();
    void DAK7000ObuttonClick();
    void MappingButtonClick();
    void DeviceManagerButtonClick();
    void LANInfoButtonClick();

    ScoreboardTestRun test_;
    std::size_t rawShown_ = 0;
    std::string rawLast_;
};
