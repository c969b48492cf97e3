/*
 * Starts the Python FTP script as a child process and learns its port from the first line the
 * script prints. The folders and, with TLS, the certificates are made first, because the script
 * gets their paths as arguments. An early return leaves the port at 0, which Ready reports as a
 * failed start.
 */
#include "support/qt/FtpServer.h"

#include "platform/Cp1252.h"

#include <QStringList>

FtpServer::FtpServer() : FtpServer(Options{}) {}

FtpServer::FtpServer(const Options& options) {
    std::filesystem::create_directories(DataIn());
    std::filesystem::create_directories(DataOut());
    QStringList args{QStringLiteral(VELMORA_FIXTURES "/ftp_server.py"),
                     QStringLiteral("--root"),
                     FromFileName(Root().string()),
                     QStringLiteral("--user"),
                     QString::fromLatin1(User),
                     QStringLiteral("--password"),
                     QString::fromLatin1(Password)};
    if (options.Tls) {
        certificates_ = std::make_unique<QTemporaryDir>();
        if (!MakeTestCertificates(certificates_->path(), options.Certificate)) return;
        args << QStringLiteral("--cert") << certificates_->filePath(QStringLiteral("server.pem"))
             << QStringLiteral("--key") << certificates_->filePath(QStringLiteral("server.key"));
    }
    if (!options.DieOnStore.empty()) args << QStringLiteral("--die-on-store") << FromFileName(options.DieOnStore);
    server_.setProgram(QStringLiteral("/usr/bin/python3"));
    server_.setArguments(args);
    // The script's error output goes through to the test's own, while its standard output stays
    // readable here for the port.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start();
    if (!server_.waitForStarted(10000)) return;
    // Waits for a whole line, since part of one could be read as a shorter port number. The wait
    // also ends after 10 seconds without new output or when the child exits; with nothing read,
    // toInt gives 0.
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    port_ = server_.readLine().trimmed().toInt();
}

FtpServer::~FtpServer() {
    Stop();
}

std::string FtpServer::CaPath() const {
    return certificates_ ? ToFileName(certificates_->filePath(QStringLiteral("ca.pem"))) : std::string();
}

void FtpServer::Stop() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.kill();
    server_.waitForFinished(5000);
}
