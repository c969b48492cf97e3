/*
 * Sends GET requests through one network access manager and turns each finished reply into an
 * HttpReply for the caller's callback. Get returns without waiting; the callback runs later from
 * the event loop. Certificates added beforehand apply to the requests that follow.
 */
#include "platform/QtHttpClient.h"

#include "platform/Cp1252.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent) {}

bool QtHttpClient::AddCaCertificates(const QString& pemPath) {
    const QList<QSslCertificate> found = QSslCertificate::fromPath(pemPath, QSsl::Pem);
    extraCas_ += found;
    return !found.isEmpty();
}

void QtHttpClient::Get(const std::string& Url, int TimeoutMs, Done OnDone) {
    // The URL's query is percent-encoded by its maker: Qt must not decode or re-encode it.
    QNetworkRequest request(QUrl(FromCp1252(Url), QUrl::StrictMode));
    request.setRawHeader("Accept", "text/html, */*");
    request.setTransferTimeout(TimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCas_.isEmpty()) ssl.addCaCertificates(extraCas_);
    request.setSslConfiguration(ssl);

    QNetworkReply* reply = manager_.get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, OnDone = std::move(OnDone)] {
        // The reply is still emitting its signal here, so it is only marked for deletion.
        reply->deleteLater();
        HttpReply result;
        // 0 when no HTTP response came, as after a refused connection.
        result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A time-out aborts the reply, which closes it; there is then nothing to read.
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        result.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
        result.Ok = reply->error() == QNetworkReply::NoError && result.Status >= 200 && result.Status < 300;
        if (!result.Ok) result.Error = ToCp1252(reply->errorString());
        if (OnDone) OnDone(result);
    });
}
