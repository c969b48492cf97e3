/*
 * Makes throwaway certificates with the openssl command and runs a Python HTTPS script with them.
 * Test and script share one temporary folder: the reply goes in through reply.txt and the requests
 * come back through requests.log. Certificates and a first reply are written before the start, and
 * the port stays 0 when the certificates or the process fail. MakeTestCertificates needs no server
 * object, so other test servers can call it with a folder of their own.
 */
#include "support/qt/HttpsServer.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <string>

namespace {

// The folder becomes the working directory, so bare file names in args mean files in it. A program
// that cannot start, runs past 30 seconds, crashes or exits with a code other than 0 gives false.
bool RunOpenssl(const QString& folder, const QStringList& args) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), args);
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

} // namespace

// Three openssl runs, each made only if the one before succeeded: the authority's key and
// certificate, the server's key and signing request, then the server's certificate. The authority
// is made for SelfSigned too, so a client can be handed a ca.pem that did not sign the server.
bool MakeTestCertificates(const QString& folder, HttpsServer::Certificate kind) {
    QFile ext(folder + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    // Clients compare the host they connect to with subjectAltName, so both the name and the
    // loopback address are listed.
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    // Closing flushes the buffered text to disk before openssl reads the file.
    ext.close();
    auto Run = [&folder](const QStringList& args) { return RunOpenssl(folder, args); };
    // Without -nodes openssl would ask for a passphrase to encrypt the key, and nobody is there to
    // type one.
    const QStringList rsa = {QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes")};
    bool made =
        Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + rsa +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                        QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=Velmora Test CA"), QStringLiteral("-addext"),
                        QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        Run(QStringList{QStringLiteral("req")} + rsa +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                        QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    // Both ways pass server.ext, since x509 -req does not take over extensions from the request by
    // default. The self-signed way signs with the server's own key, so issuer and subject are both
    // localhost.
    if (made && kind == HttpsServer::Certificate::SignedByTestCa)
        made = Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                    QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                    QStringLiteral("server.ext")});
    else if (made)
        made = Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                    QStringLiteral("-signkey"), QStringLiteral("server.key"), QStringLiteral("-out"),
                    QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    return made;
}

HttpsServer::HttpsServer(Certificate kind) {
    const bool made = MakeTestCertificates(dir_.path(), kind);
    if (!made) return;
    SetReply({});
    server_.setProgram(QStringLiteral("/usr/bin/python3"));
    server_.setArguments({QStringLiteral(VELMORA_FIXTURES "/https_server.py"),
                          dir_.filePath(QStringLiteral("server.pem")), dir_.filePath(QStringLiteral("server.key")),
                          dir_.filePath(QStringLiteral("reply.txt")), dir_.filePath(QStringLiteral("requests.log"))});
    server_.start();
    if (!server_.waitForStarted(10000)) return;
    // Each pass waits up to 10 seconds for more output until a full line is there; "40123" and its
    // newline then give port 40123.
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

// Opening for writing truncates the file, so a shorter body leaves no tail of a longer one. The
// file is closed on return, so the new body is in place by then.
void HttpsServer::SetReply(const QByteArray& body) {
    QFile f(dir_.filePath(QStringLiteral("reply.txt")));
    if (f.open(QIODevice::WriteOnly)) f.write(body);
}

// Reads the log afresh at each call. A log that does not exist yet gives an empty list, the same
// as no requests.
QStringList HttpsServer::Requests() const {
    QFile f(dir_.filePath(QStringLiteral("requests.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    // A newline at the end of the log yields one empty piece after the split, which is dropped
    // here.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) lines << FromCp1252(std::string(line.constData(), static_cast<std::size_t>(line.size())));
    return lines;
}
