/*
 * A socket starts connecting in the constructor, and its readyRead handler gathers the bytes in
 * Received, which WaitFor searches while QTest::qWaitFor keeps the event loop turning.
 */
#include "support/qt/TcpStation.h"

#include <QTest>

TcpStation::TcpStation(int port) {
    socket_.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
        const QByteArray b = socket_.readAll();
        Received.append(b.constData(), static_cast<std::size_t>(b.size()));
    });
}

bool TcpStation::Connected() {
    return socket_.waitForConnected(5000);
}

void TcpStation::Send(const std::string& bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket_.flush();
}

bool TcpStation::WaitFor(const std::string& what, std::size_t times, int ms) {
    return QTest::qWaitFor([&] { return Occurrences(Received, what) >= times; }, ms);
}

bool TcpStation::Closed(int ms) {
    // A refused connection ends in this state too, so check Connected first.
    return QTest::qWaitFor([&] { return socket_.state() == QAbstractSocket::UnconnectedState; }, ms);
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Stepping by one counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}
