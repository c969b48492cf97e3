#pragma once
// The HTTP client on Qt's network access manager: asynchronous, each request with its own time-out, HTTPS
// only from servers whose certificate chain the system's (or the added) certificate authorities vouch for.

#include "core/seams/HttpClient.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QString>

class QtHttpClient : public QObject, public HttpClient {
    Q_OBJECT

public:
    explicit QtHttpClient(QObject* parent = nullptr);

    void Get(const std::string& Url, int TimeoutMs, Done OnDone) override;

    // Trusts the certificate authorities of a PEM file besides the system's; false when it holds none.
    bool AddCaCertificates(const QString& pemPath);

private:
    QNetworkAccessManager manager_;
    QList<QSslCertificate> extraCas_;
};
