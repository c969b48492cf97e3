#pragma once
// The network timer's TCP client on the user-interface thread: a connect runs in Qt's event loop and reports
// its outcome once, a time-out gives the attempt up, and lines are written only while connected.

#include "core/timing/TimerLinks.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

class TcpTimerClient : public QObject, public NetworkTimerClient {
    Q_OBJECT

public:
    explicit TcpTimerClient(QObject* parent = nullptr);
    ~TcpTimerClient() override;

    void Connect(const std::string& address, int port, int timeoutMs, Done done) override;
    void Disconnect() override;
    bool IsOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    bool Write(std::string_view bytes) override;
    int64_t OutputFree() const override;

private:
    void Finish(bool connected);

    QTcpSocket socket_;
    QTimer timeout_;
    Done done_;
};
