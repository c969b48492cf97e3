#pragma once
// A serial port as a byte link: opened by port number (through the port map) or by device path with the line
// settings of a timer or scoreboard type, no flow control, DTR and RTS held off. Received bytes are handed
// on from Qt's ready-read signal, on the thread that owns the port. A device that goes away (a cable or an
// adapter pulled) closes the port after every byte it had delivered was handed on.

#include "core/timing/TimerLinks.h"
#include "core/timing/TimerTables.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

class SerialByteLink : public QObject, public SerialPortLink {
    Q_OBJECT

public:
    // What the output buffer holds; OutputFree counts down from it.
    static constexpr int64_t OutputBufferSize = 4096;

    explicit SerialByteLink(QObject* parent = nullptr);
    ~SerialByteLink() override;

    // False when the device is missing or in use (the port locks it).
    bool Open(const QString& devicePath, const SerialLineSettings& line);
    bool Open(int port, const SerialLineSettings& line) override;
    void Close() override;
    int Port() const override { return number_; }
    SerialLineSettings Line() const override { return line_; }
    QString ErrorText() const { return port_.errorString(); }

    bool IsOpen() const override { return port_.isOpen(); }
    bool Write(std::string_view bytes) override;
    int64_t OutputFree() const override;
    int64_t OutputWaiting() const override;

private:
    void ReadWaiting();
    void PortError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    int number_ = 0;
    SerialLineSettings line_;
};
