#include "platform/SerialByteLink.h"

#include <QByteArray>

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

void SerialByteLink::ReadWaiting() {
    QByteArray bytes = port_.readAll();
    if (!bytes.isEmpty()) Received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
