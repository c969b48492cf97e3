#pragma once
// The timing-log serial window (Timing > Timing Log > Output to Serial Port): chooses the serial port that
// every line of the timing log is also sent out of. One window for the life of the program, shown modally;
// it is the log's serial copy and opens the port the settings name at start-up.

#include "core/files/LogSerialPort.h"
#include "core/timing/TimingLog.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SerialByteLink;

class TLogSerialOutputForm : public QDialog, public TimingLogSerialPort, public TimingLogSerialCopy {
    Q_OBJECT

public:
    // Link is the port the program made for the copy; it outlives the window.
    explicit TLogSerialOutputForm(SerialByteLink& link, QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;

    void FormShow();
    // A port picked from the list is applied at once.
    void ComboBox1Change();

    // TimingLogSerialPort
    bool OpenLogPort(int Port) override;
    // TimingLogSerialCopy
    int FreeOutputSpace() override;
    void Write(const std::string& bytes) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows SerialPortForLog in the list.
    void ShowPort();

    SerialByteLink& link_;
};
