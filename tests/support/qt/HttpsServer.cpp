#include "support/qt/HttpsServer.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <string>

HttpsServer::HttpsServer(Certificate kind)
    : certificates_(kind == Certificate::SignedByTestCa ? TestCertificates::Kind::SignedByTestCa
                                                        : TestCertificates::Kind::SelfSigned) {
    if (!certificates_.Made()) return;
    SetReply({});
    server_.setProgram(QStringLiteral("/usr/bin/python3"));
    server_.setArguments({QStringLiteral(VELMORA_FIXTURES "/https_server.py"), certificates_.CertificatePath(),
                          certificates_.KeyPath(), certificates_.FilePath(QStringLiteral("reply.txt")),
                          certificates_.FilePath(QStringLiteral("requests.log"))});
    server_.start();
    if (!server_.waitForStarted(10000)) return;
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    port_ = server_.readLine().trimmed().toInt();
}

HttpsServer::~HttpsServer() {
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

void HttpsServer::SetReply(const QByteArray& body) {
    QFile f(certificates_.FilePath(QStringLiteral("reply.txt")));
    if (f.open(QIODevice::WriteOnly)) f.write(body);
}

QStringList HttpsServer::Requests() const {
    QFile f(certificates_.FilePath(QStringLiteral("requests.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) lines << FromCp1252(std::string(line.constData(), static_cast<std::size_t>(line.size())));
    return lines;
}
