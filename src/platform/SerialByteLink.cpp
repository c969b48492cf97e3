#include "platform/SerialByteLink.h"

#include "core/seams/SerialPortMap.h"
#include "platform/Cp1252.h"

#include <QByteArray>
#include <QFile>

namespace {

QSerialPort::Parity ParityOf(char parity) {
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

SerialByteLink::SerialByteLink(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialByteLink::ReadWaiting);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialByteLink::PortError);
    connect(&port_, &QSerialPort::bytesWritten, this, [this] { Written(); });
}

bool SerialByteLink::Open(int port, const SerialLineSettings& line) {
    Close();
    const std::string path = PortMap().DevicePath(port);
    if (path.empty() || !Open(FromFileName(path), line)) return false;
    number_ = port;
    return true;
}

void SerialByteLink::PortError(QSerialPort::SerialPortError error) {
    // A pulled adapter or an ended pseudo-terminal shows as a read error that repeats on every poll.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !port_.isOpen()) return;
    // The device is gone. What it delivered before is still decoded; then the port reads as closed, which
    // the port watch reports.
    ReadWaiting();
    port_.close();
}

SerialByteLink::~SerialByteLink() {
    Close();
}

bool SerialByteLink::Open(const QString& devicePath, const SerialLineSettings& line) {
    Close();
    port_.setPortName(devicePath);
    port_.setBaudRate(line.Baud);
    port_.setParity(ParityOf(line.Parity));
    port_.setDataBits(line.DataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_.setStopBits(line.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) return false;
    // A pseudo-terminal has no modem lines; failing to drop them is no reason to refuse the port.
    port_.setDataTerminalReady(false);
    port_.setRequestToSend(false);
    port_.clearError();
    number_ = 0;
    line_ = line;
    return true;
}

void SerialByteLink::Close() {
    if (port_.isOpen()) port_.close();
}

bool SerialByteLink::Write(std::string_view bytes) {
    if (!port_.isOpen()) return false;
    qint64 n = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return n == static_cast<qint64>(bytes.size());
}

int64_t SerialByteLink::OutputFree() const {
    if (!port_.isOpen()) return 0;
    return std::max<int64_t>(0, OutputBufferSize - port_.bytesToWrite());
}

int64_t SerialByteLink::OutputWaiting() const {
    return port_.isOpen() ? port_.bytesToWrite() : 0;
}

void SerialByteLink::ReadWaiting() {
    QByteArray bytes = port_.readAll();
    if (!bytes.isEmpty()) Received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
