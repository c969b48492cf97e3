/*
 * Builds throwaway TLS files by running the openssl command line inside a temporary folder. The
 * constructor writes the extension file, makes the authority and the server's key and request,
 * then signs the request; each step reads files left by earlier ones. One failure skips the
 * remaining steps and leaves made_ false, so check Made before using the paths.
 */
#include "support/qt/TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

// Blocks for at most 30 seconds; a missing openssl, a crash, a timeout or a nonzero exit code all
// give false. The working directory lets the arguments name files without a path.
bool TestCertificates::Run(const QStringList& args) {
    QProcess openssl;
    openssl.setWorkingDirectory(dir_.path());
    openssl.start(QStringLiteral("openssl"), args);
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

TestCertificates::TestCertificates(Kind kind) {
    QFile ext(dir_.filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly)) return;
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    ext.close();
    // -nodes leaves the private keys unencrypted, so openssl asks for no passphrase, which nobody
    // could type here.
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
    // Self-signed, the certificate has its own subject as issuer, so ca.pem cannot vouch for it.
    const QStringList signing =
        kind == Kind::SignedByTestCa
            ? QStringList{QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"),
                          QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial")}
            : QStringList{QStringLiteral("-signkey"), QStringLiteral("server.key")};
    if (made)
        made = Run(QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                               QStringLiteral("server.csr")} +
                   signing +
                   QStringList{QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                               QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    made_ = made;
}
