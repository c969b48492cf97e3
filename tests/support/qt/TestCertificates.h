#pragma once
// A certificate authority made for one test by openssl, and a server certificate for localhost signed by it,
// or signed by itself when the test wants a server that no client should trust.

#include <QString>
#include <QTemporaryDir>

class TestCertificates {
public:
    enum class Kind { SignedByTestCa, SelfSigned };
    explicit TestCertificates(Kind kind = Kind::SignedByTestCa);

    bool Made() const { return made_; }
    // The authority's certificate (PEM), to hand to the client.
    QString CaPath() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    QString CertificatePath() const { return dir_.filePath(QStringLiteral("server.pem")); }
    QString KeyPath() const { return dir_.filePath(QStringLiteral("server.key")); }
    // The folder the files are in; the owner may keep its own files there.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    bool Run(const QStringList& args);
    QTemporaryDir dir_;
    bool made_ = false;
};
