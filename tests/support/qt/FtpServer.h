#pragma once
// A real FTP server for a test: pyftpdlib on a free loopback port, with the results server's folders
// "datain" and "dataout" in a private root. Plain, or with explicit TLS and a certificate of a test
// authority (or signed by itself, which no client should trust); optionally it dies when a named file is
// being stored.

#include "support/TempFolder.h"
#include "support/qt/HttpsServer.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

class FtpServer {
public:
    struct Options {
        bool Tls = false;
        HttpsServer::Certificate Certificate = HttpsServer::Certificate::SignedByTestCa;
        std::string DieOnStore;
    };
    static constexpr const char* User = "skiarea";
    static constexpr const char* Password = "s3cret-Upload";

    FtpServer();
    explicit FtpServer(const Options& options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool Ready() const { return port_ != 0; }
    int Port() const { return port_; }
    // "localhost:<port>"
    std::string Host() const { return "localhost:" + std::to_string(port_); }
    const std::filesystem::path& Root() const { return root_.Path(); }
    std::filesystem::path DataIn() const { return root_ / "datain"; }
    std::filesystem::path DataOut() const { return root_ / "dataout"; }
    // The test authority's certificate; empty for a plain server.
    std::string CaPath() const;
    bool Running() const { return server_.state() == QProcess::Running; }
    void Stop();

private:
    TempFolder root_;
    std::unique_ptr<QTemporaryDir> certificates_;
    QProcess server_;
    int port_ = 0;
};
