/*
 * Makes one connection attempt at a time and writes to the timer once connected. An attempt ends
 * through Finish, called by whichever comes first: the connected signal, an error or the time-out.
 * done_ is set only while an attempt is pending, and Disconnect drops it without calling it.
 */
#include "platform/TcpTimerClient.h"

#include "platform/Cp1252.h"

#include <QHostAddress>

namespace {

constexpr int64_t OutputBufferSize = 65536;

} // namespace

TcpTimerClient::TcpTimerClient(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        socket_.abort();
        Finish(false);
    });
    connect(&socket_, &QTcpSocket::connected, this, [this] { Finish(true); });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // An error after the connection was made finds done_ empty and is ignored here.
        if (done_) {
            socket_.abort();
            Finish(false);
        }
    });
    // Nothing is read from the timer; what it sends is discarded so that the buffer never grows.
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { socket_.readAll(); });
}

TcpTimerClient::~TcpTimerClient() {
    done_ = nullptr;
    socket_.abort();
}

void TcpTimerClient::Connect(const std::string& address, int port, int timeoutMs, Done done) {
    Disconnect();
    QHostAddress host;
    // Only a dotted IPv4 address: no name is looked up.
    if (!host.setAddress(FromCp1252(address)) || host.protocol() != QAbstractSocket::IPv4Protocol || port <= 0 ||
        port > 65535) {
        // Reported from the event loop, so the callback does not run inside Connect.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    done_ = std::move(done);
    timeout_.start(timeoutMs);
    socket_.connectToHost(host, static_cast<quint16>(port));
}

void TcpTimerClient::Disconnect() {
    done_ = nullptr;
    timeout_.stop();
    socket_.abort();
}

void TcpTimerClient::Finish(bool connected) {
    timeout_.stop();
    // Moved out first, so that a callback may call Connect again without its new done_ being
    // cleared.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(connected);
}

bool TcpTimerClient::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    qint64 n = socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return n == static_cast<qint64>(bytes.size());
}

int64_t TcpTimerClient::OutputFree() const {
    if (!IsOpen()) return 0;
    return std::max<int64_t>(0, OutputBufferSize - socket_.bytesToWrite());
}
