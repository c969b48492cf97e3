#pragma once
// The results server's file transfers. One session at a time: Connect logs in, the folder operations work
// relative to the session's current folder, Disconnect ends the session. No call blocks: each one's answer
// comes later through its callback, from the program's event loop, once the transfer ended, failed or timed
// out. TLS is used whenever the server offers it, with its certificate checked; a server that has no TLS
// is used in plain text and the answer of Connect says so.

#include "core/seams/Installed.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct FtpLogin {
    std::string Host; // "name" or "name:port"
    std::string User;
    std::string Password;
    bool Passive = true;
    // A file of trusted certificate authorities in place of the system's (empty: the system's).
    std::string CaFile;
    // The longest wait for the connection, for an answer of the server, and for a stalled transfer.
    int TimeoutMs = 30000;
};

struct FtpResult {
    bool Ok = false;
    // Why it failed: the server's last answer when it gave one, else the client's own reason.
    std::string Error;
    // Connect: whether the session is protected by TLS.
    bool Secure = false;
    // List: the names in the folder, as the server sent them.
    std::vector<std::string> Names;
    // Size: the file's size as the server gives it.
    int64_t Size = -1;
};

class FtpClient {
public:
    using Done = std::function<void(const FtpResult& result)>;
    // Bytes moved so far and the whole size (-1 when unknown) of the transfer that runs.
    using Moved = std::function<void(int64_t done, int64_t total)>;
    virtual ~FtpClient() = default;

    // Each Done is called exactly once, after the call has returned.
    virtual void Connect(const FtpLogin& login, Done done) = 0;
    // One folder down by name, or ".." for the parent.
    virtual void ChangeDir(const std::string& folder, Done done) = 0;
    virtual void Put(const std::filesystem::path& local, const std::string& remote, Done done) = 0;
    virtual void List(Done done) = 0;
    virtual void Size(const std::string& remote, Done done) = 0;
    // Local appears only once the whole file came; a file already there is replaced then.
    virtual void Get(const std::string& remote, const std::filesystem::path& local, Done done) = 0;
    // Ends the session; no callback of an unfinished call comes afterwards.
    virtual void Disconnect() = 0;
    virtual void SetProgress(Moved moved) = 0;
};
template <> FtpClient& NullSeam<FtpClient>();

inline FtpClient& Ftp() {
    return Installed<FtpClient>::Get();
}
