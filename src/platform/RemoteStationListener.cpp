/*
 * Turns incoming TCP connections into byte links and reports their start and end through
 * callbacks. Accept wraps each pending socket in a TcpStationLink owned by the listener, asks the
 * acceptor for an id, and then either drops the link or ties the id to the socket's disconnected
 * signal. From then on ReadWaiting hands bytes on as they arrive. The callbacks have to be set
 * before Listen, since without an acceptor a connection is refused.
 */
#include "platform/RemoteStationListener.h"

#include "platform/Cp1252.h"

#include <QByteArray>

#include <algorithm>

TcpStationLink::TcpStationLink(QTcpSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {
    // The socket comes as a child of the server; taking it over makes it live as long as the link.
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &TcpStationLink::ReadWaiting);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] { Written(); });
}

bool TcpStationLink::IsOpen() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

bool TcpStationLink::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    return socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

int64_t TcpStationLink::OutputFree() const {
    if (!IsOpen()) return 0;
    // Write does not stop at OutputBufferSize, so more may be waiting: 300000 bytes against 262144
    // would give -37856, which is reported as 0.
    return std::max<int64_t>(0, OutputBufferSize - socket_->bytesToWrite());
}

int64_t TcpStationLink::OutputWaiting() const {
    return socket_->bytesToWrite();
}

std::string TcpStationLink::Address() const {
    QHostAddress peer = socket_->peerAddress();
    bool v4 = false;
    const quint32 ip4 = peer.toIPv4Address(&v4);
    if (v4) peer = QHostAddress(ip4);
    return ToCp1252(peer.toString());
}

void TcpStationLink::Close() {
    // abort drops unsent output and sends disconnected before it returns, so the closed callback
    // of an accepted link runs inside this call.
    socket_->abort();
}

void TcpStationLink::ReadWaiting() {
    const QByteArray bytes = socket_->readAll();
    if (!bytes.isEmpty()) Received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

RemoteStationListener::RemoteStationListener(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &RemoteStationListener::Accept);
}

RemoteStationListener::~RemoteStationListener() {
    Close();
}

void RemoteStationListener::SetCallbacks(Acceptor accept, Closed closed, Refused refused) {
    accept_ = std::move(accept);
    closed_ = std::move(closed);
    refused_ = std::move(refused);
}

QHostAddress RemoteStationListener::ListenAddress(const std::string& address) {
    if (address == "any") return QHostAddress(QHostAddress::Any);
    return QHostAddress(FromCp1252(address));
}

bool RemoteStationListener::Listen(const std::string& address, int port) {
    Close();
    const QHostAddress host = ListenAddress(address);
    // Text that is no address gives a null host. The range is checked before the cast, which would
    // turn 65536 into 0 and so ask for a free port.
    if (host.isNull() || port < 0 || port > 65535) return false;
    if (server_.listen(host, static_cast<quint16>(port))) return true;
    server_.close();
    return false;
}

void RemoteStationListener::Close() {
    server_.close();
    // Every connection goes with the listener; the stations see their connection end.
    for (TcpStationLink* link : findChildren<TcpStationLink*>(Qt::FindDirectChildrenOnly))
        link->Close();
}

int RemoteStationListener::Connections() const {
    return static_cast<int>(findChildren<TcpStationLink*>(Qt::FindDirectChildrenOnly).size());
}

void RemoteStationListener::Accept() {
    // One newConnection signal may stand for several waiting connections.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* link = new TcpStationLink(socket, this);
        const std::string address = link->Address();
        const int id = accept_ ? accept_(address, *link) : 0;
        if (id == 0) {
            // Refused before a byte of it was read.
            if (refused_) refused_(address);
            link->OnReceive(nullptr);
            link->Close();
            link->deleteLater();
            continue;
        }
        // Connected after the acceptor's decision, so a refused connection reports no id as
        // closed. The link goes by deleteLater because it owns the socket that is sending this
        // signal.
        connect(socket, &QTcpSocket::disconnected, link, [this, link, id] {
            if (closed_) closed_(id);
            link->OnReceive(nullptr);
            link->OnWritten(nullptr);
            link->setParent(nullptr);
            link->deleteLater();
        });
        // A peer that went away before we looked is closed now.
        if (socket->state() != QAbstractSocket::ConnectedState) {
            if (closed_) closed_(id);
            link->setParent(nullptr);
            link->deleteLater();
        }
    }
}
