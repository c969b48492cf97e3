#pragma once
// A real live-results service for a test: tests/fixtures/live_results_server.py on a free port, over HTTP, or
// over HTTPS with a certificate of a test authority. It acknowledges as LiveResultsSite says, keeps what it
// was sent, records every request, and takes scripted outages and slow replies.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class LiveResultsServer {
public:
    enum class Transport { Http, Https };
    explicit LiveResultsServer(Transport transport = Transport::Http);
    ~LiveResultsServer();
    LiveResultsServer(const LiveResultsServer&) = delete;
    LiveResultsServer& operator=(const LiveResultsServer&) = delete;

    bool Ready() const { return port_ != 0; }
    // "http://127.0.0.1:<port>" or "https://localhost:<port>"
    QString BaseAddress() const;
    QString CaPath() const { return dir_.filePath(QStringLiteral("ca.pem")); }

    // Every request from now answers 503, or comes only after the delay.
    void SetDown(bool down);
    void SetDelaySeconds(double seconds);
    // Requests whose path starts with Prefix get Body as their answer.
    void SetReply(const QString& prefix, const QString& body);

    // The path and query of every request received, in order.
    QStringList Requests() const;
    // What the service holds: races (header, comps, results, oncourse, reports, counts), queue, duplicates.
    QJsonObject State() const;

private:
    void WriteControl();
    QTemporaryDir dir_;
    QProcess server_;
    Transport transport_;
    int port_ = 0;
    QJsonObject control_;
};
