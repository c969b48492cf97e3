#pragma once
// The window of the USB timer's control: the device list, open, close, commands, the firmware update, the
// timer's log switch and the four memos. One window for the life of the program; the control is prepared
// when the window is created.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class UsbTimerControl;

class TUSBTimyForm : public QDialog {
    Q_OBJECT

public:
    TUSBTimyForm(UsbTimerControl* control, QWidget* parent = nullptr);

    void Refresh();

    QComboBox* ComboBox1;
    QPushButton* Open;
    QPushButton* Close;
    QPushButton* Search;
    QPushButton* SendCommand;
    QPushButton* Flash;
    QPushButton* FlashState;
    QPushButton* ConnectionState;
    QPushButton* TimyLog;
    QCheckBox* WithCR;
    QLineEdit* CommandEdit;
    QLineEdit* FlashFileEdit;
    QPlainTextEdit* Messages;
    QPlainTextEdit* RawChunk;
    QPlainTextEdit* USBInput;
    QPlainTextEdit* ErrorMemo;
    QProgressBar* ProgressBar1;

protected:
    void showEvent(QShowEvent* event) override;
};
