#pragma once
// A real HTTPS server for a test: python3's http.server behind TLS, with a certificate authority made for the
// test by openssl. The server's certificate is signed by that authority, or signed by itself when the test
// wants a server no client should trust. It answers with the reply the test sets and records every request.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class HttpsServer {
public:
    enum class Certificate { SignedByTestCa, SelfSigned };
    explicit HttpsServer(Certificate kind = Certificate::SignedByTestCa);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool Ready() const { return port_ != 0; }
    int Port() const { return port_; }
    // "localhost:<port>"
    QString HostAndPort() const { return QStringLiteral("localhost:%1").arg(port_); }
    // The test authority's certificate (PEM), to hand to the client.
    QString CaPath() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    void SetReply(const QByteArray& body);
    // The path and query of every request received, in order.
    QStringList Requests() const;

private:
    QTemporaryDir dir_;
    QProcess server_;
    int port_ = 0;
};

// Makes in folder a test certificate authority (ca.pem, ca.key) and a certificate for localhost (server.pem,
// server.key), signed by that authority or by itself.
bool MakeTestCertificates(const QString& folder, HttpsServer::Certificate kind);
