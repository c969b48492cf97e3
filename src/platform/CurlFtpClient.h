#pragma once
// The results server's FTP client on libcurl. The transfers run one after the other on a thread of the
// client's own, on one session whose connection curl keeps open between them; each answer is handed to the
// event loop of the thread that made the client. TLS is asked for on every connection and used when the
// server offers it, with its certificate and name checked; the password goes only to the server.

#include "core/seams/FtpClient.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CurlFtpClient : public QObject, public FtpClient {
    Q_OBJECT

public:
    explicit CurlFtpClient(QObject* parent = nullptr);
    ~CurlFtpClient() override;

    void Connect(const FtpLogin& login, Done done) override;
    void ChangeDir(const std::string& folder, Done done) override;
    void Put(const std::filesystem::path& local, const std::string& remote, Done done) override;
    void List(Done done) override;
    void Size(const std::string& remote, Done done) override;
    void Get(const std::string& remote, const std::filesystem::path& local, Done done) override;
    void Disconnect() override;
    void SetProgress(Moved moved) override { moved_ = std::move(moved); }

    class Session;

private:
    using Job = std::function<FtpResult(Session& session, uint64_t generation)>;
    void Queue(Job job, Done done);
    void Work();
    void Deliver(uint64_t generation, FtpResult result, Done done);
    void Report(uint64_t generation, int64_t done, int64_t total);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(Session&)>> jobs_;
    bool stopping_ = false;
    // Raised by Disconnect: answers of the session before are dropped and its transfer is stopped.
    std::atomic<uint64_t> generation_{0};
    Moved moved_;
    std::thread worker_;
};
