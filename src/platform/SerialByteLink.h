#pragma once
// A serial port as a byte link: opened by device path with the line settings of a timer or scoreboard type,
// no flow control, DTR and RTS held off. Received bytes are handed on from Qt's ready-read signal, on the
// thread that owns the port.

#include "core/seams/ByteLink.h"
#include "core/timing/TimerTables.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

class SerialByteLink : public QObject, public ByteLink {
    Q_OBJECT

public:
    // What the output buffer holds; OutputFree counts down from it.
    static constexpr int64_t OutputBufferSize = 4096;

    explicit SerialByteLink(QObject* parent = nullptr);
    ~SerialByteLink() override;

    // False when the device is missing or in use (the port locks it).
    bool Open(const QString& devicePath, const SerialLineSettings& line);
    void Close();
    QString ErrorText() const { return port_.errorString(); }

    bool IsOpen() const override { return port_.isOpen(); }
    bool Write(std::string_view bytes) override;
    int64_t OutputFree() const override;

private:
    void ReadWaiting();

    QSerialPort port_;
};
