#pragma once
// The TCP listener of the remote registration stations on the user-interface thread. A connection is
// offered to the acceptor at once, before anything is read from it: when the acceptor refuses it, it is
// closed unread. An accepted connection is a byte link until its peer goes away; the closed callback comes
// then, and the link is deleted only after control is back in the event loop.

#include "core/seams/ByteLink.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <string>

// One accepted connection.
class TcpStationLink : public QObject, public ByteLink {
    Q_OBJECT

public:
    // What may wait in the socket's buffer before a paced writer holds back.
    static constexpr int64_t OutputBufferSize = 256 * 1024;

    explicit TcpStationLink(QTcpSocket* socket, QObject* parent = nullptr);
    bool IsOpen() const override;
    bool Write(std::string_view bytes) override;
    int64_t OutputFree() const override;
    int64_t OutputWaiting() const override;
    // The peer's address in dotted form (an IPv4 address mapped into IPv6 is given as IPv4).
    std::string Address() const;
    void Close();

private:
    void ReadWaiting();
    QTcpSocket* socket_;
};

class RemoteStationListener : public QObject {
    Q_OBJECT

public:
    // The id the acceptor gives an accepted connection, 0 to refuse it.
    using Acceptor = std::function<int(const std::string& address, ByteLink& link)>;
    using Closed = std::function<void(int id)>;
    using Refused = std::function<void(const std::string& address)>;

    explicit RemoteStationListener(QObject* parent = nullptr);
    ~RemoteStationListener() override;

    void SetCallbacks(Acceptor accept, Closed closed, Refused refused);
    // Listens on the address ("any" for every interface) and port (0: a free one); false, with nothing held, when the
    // port cannot be had. An earlier listener and its connections are closed first.
    bool Listen(const std::string& address, int port);
    void Close();
    bool IsListening() const { return server_.isListening(); }
    int Port() const { return server_.serverPort(); }
    int Connections() const;

    // "any" or the address text.
    static QHostAddress ListenAddress(const std::string& address);

private:
    void Accept();

    QTcpServer server_;
    Acceptor accept_;
    Closed closed_;
    Refused refused_;
};
