/*
 * Runs FTP operations one after another on a worker thread and brings each answer back to the
 * thread that owns the client. A public call becomes a job in a queue guarded by the mutex; the
 * worker takes it out and runs it on its session, where a shared routine sets up curl and performs
 * the transfer. A generation number ties a job to the connection it was queued for, so raising it
 * stops the running transfer and silences answers still on their way. Connecting must come first:
 * without a curl handle the other operations fail at once with "not connected".
 */
#include "platform/CurlFtpClient.h"

#include <QMetaObject>
#include <curl/curl.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// One FTP session: curl's handle (which holds the open connection), the login and the current folder. Lives
// on the worker thread only.
class CurlFtpClient::Session {
public:
    explicit Session(CurlFtpClient& client) : client_(client) {}
    ~Session() { Close(); }

    // Replaces an earlier session, if there is one. Asking for the login folder without a body
    // makes curl log in without fetching a listing. After a failure the handle is freed, so later
    // operations answer "not connected".
    FtpResult Connect(const FtpLogin& login, uint64_t generation) {
        Close();
        login_ = login;
        folders_.clear();
        secure_ = false;
        curl_ = curl_easy_init();
        if (!curl_) return Failed("the FTP client cannot start");
        FtpResult result = Perform(FolderUrl(), generation, [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); });
        // Trace sets secure_ while Perform runs, so it can be read only afterwards.
        result.Secure = secure_;
        if (!result.Ok) Close();
        return result;
    }

    // Tries the new path on a copy and keeps it only when the server accepts it, so a refused
    // folder leaves the current one in force. From "a" and "b", ".." asks for "a"; at the top it
    // asks for the login folder again.
    FtpResult ChangeDir(const std::string& folder, uint64_t generation) {
        if (!curl_) return Failed("not connected");
        std::vector<std::string> folders = folders_;
        if (folder == "..") {
            if (!folders.empty()) folders.pop_back();
        } else {
            folders.push_back(folder);
        }
        FtpResult result =
            Perform(FolderUrl(folders), generation, [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); });
        if (result.Ok) folders_ = folders;
        return result;
    }

    FtpResult Put(const fs::path& local, const std::string& remote, uint64_t generation) {
        if (!curl_) return Failed("not connected");
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(local.c_str(), "rb"), &std::fclose);
        if (!file) return Failed("cannot read " + local.string());
        std::error_code error;
        // When the size cannot be read, the cast gives -1, which curl takes as an unknown size.
        const auto size = static_cast<curl_off_t>(fs::file_size(local, error));
        return Perform(FileUrl(remote), generation, [&](CURL* c) {
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_READDATA, file.get());
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, size);
        });
    }

    // Asks for names only and cuts the text at line feeds, dropping carriage returns and blank
    // lines: "a.txt\r\nb.txt" gives two names, the second added after the loop because no line
    // feed ends it. After a failure Names may hold part of the list.
    FtpResult List(uint64_t generation) {
        if (!curl_) return Failed("not connected");
        std::string listing;
        FtpResult result = Perform(FolderUrl(), generation, [&](CURL* c) {
            curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendText);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &listing);
        });
        std::string line;
        for (char ch : listing) {
            if (ch == '\n') {
                if (!line.empty()) result.Names.push_back(line);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        if (!line.empty()) result.Names.push_back(line);
        return result;
    }

    // Without a body curl asks for the file's size and does not fetch it. Size is -1 when the
    // server accepts the request but tells no size.
    FtpResult Size(const std::string& remote, uint64_t generation) {
        if (!curl_) return Failed("not connected");
        FtpResult result =
            Perform(FileUrl(remote), generation, [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); });
        curl_off_t size = -1;
        if (result.Ok && curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK)
            result.Size = size;
        return result;
    }

    // Downloads beside the target under a ".part" name and renames at the end, so a broken
    // transfer leaves an existing local file untouched.
    FtpResult Get(const std::string& remote, const fs::path& local, uint64_t generation) {
        if (!curl_) return Failed("not connected");
        const fs::path part = local.string() + ".part";
        FILE* file = std::fopen(part.c_str(), "wb");
        if (!file) return Failed("cannot write " + part.string());
        FtpResult result = Perform(FileUrl(remote), generation, [&](CURL* c) {
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteFile);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, file);
        });
        // The data must reach the disk before the rename below, or a crash could leave the final
        // name on an incomplete file.
        const bool written = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
        std::fclose(file);
        std::error_code error;
        if (result.Ok && !written) result = Failed("cannot write " + part.string());
        if (result.Ok) fs::rename(part, local, error);
        if (result.Ok && error) result = Failed("cannot write " + local.string() + ": " + error.message());
        if (!result.Ok) fs::remove(part, error);
        return result;
    }

    // Harmless without a handle. The null pointer left behind is what the operations test for.
    void Close() {
        if (curl_) curl_easy_cleanup(curl_);
        curl_ = nullptr;
    }

private:
    static FtpResult Failed(const std::string& reason) {
        FtpResult result;
        result.Error = reason;
        return result;
    }

    // Curl takes a returned count smaller than the one it passed as a write error, so the
    // callbacks report all bytes as taken; WriteFile returns less on a short write and so ends the
    // transfer.
    static size_t AppendText(char* data, size_t size, size_t count, void* text) {
        static_cast<std::string*>(text)->append(data, size * count);
        return size * count;
    }
    static size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
    static size_t WriteFile(char* data, size_t size, size_t count, void* file) {
        return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
    }

    // Keeps the server's last answer (the reason of a failure) and whether it accepted TLS. The commands
    // sent, the password among them, are not kept.
    static int Trace(CURL*, curl_infotype type, char* data, size_t size, void* session) {
        if (type != CURLINFO_HEADER_IN) return 0;
        auto* s = static_cast<Session*>(session);
        std::string line(data, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // "226 Done" has its space at index 3 and is kept; "226-More" is skipped.
        if (line.size() < 4 || line[3] != ' ') return 0; // the inner lines of a multi-line answer
        s->lastAnswer_ = line;
        // 234 is the reply with which a server accepts the request for TLS.
        if (line.rfind("234", 0) == 0) s->secure_ = true;
        return 0;
    }

    // Curl calls this during a transfer, and a result other than 0 aborts it. Reports go out at
    // most every 100 ms, so the last bytes may go unreported. A total of 0 means not known yet:
    // 4096 bytes of 0 are reported as 4096 of -1.
    static int Moved(void* session, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                     curl_off_t uploaded) {
        auto* s = static_cast<Session*>(session);
        if (s->client_.generation_.load() != s->generation_) return 1; // disconnected: stop the transfer
        const auto now = std::chrono::steady_clock::now();
        if (now - s->lastReport_ < std::chrono::milliseconds(100)) return 0;
        s->lastReport_ = now;
        const bool up = uploadTotal > 0 || uploaded > 0;
        const curl_off_t total = up ? uploadTotal : downloadTotal;
        s->client_.Report(s->generation_, up ? uploaded : downloaded, total > 0 ? total : -1);
        return 0;
    }

    // Keeps spaces, "#" or "?" in a name from being read as part of the URL's syntax. Needs a live
    // handle, which the operations check beforehand.
    std::string Escaped(const std::string& name) const {
        char* escaped = curl_easy_escape(curl_, name.c_str(), static_cast<int>(name.size()));
        std::string text = escaped ? escaped : "";
        curl_free(escaped);
        return text;
    }

    std::string FolderUrl(const std::vector<std::string>& folders) const {
        std::string url = "ftp://" + login_.Host + "/";
        for (const std::string& folder : folders)
            url += Escaped(folder) + "/";
        return url;
    }
    std::string FolderUrl() const { return FolderUrl(folders_); }
    std::string FileUrl(const std::string& name) const { return FolderUrl() + Escaped(name); }

    // The common path of all transfers. The caller's options are applied last, so they can replace
    // defaults such as the discarding write function.
    template <class Options> FtpResult Perform(const std::string& url, uint64_t generation, Options options) {
        generation_ = generation;
        lastAnswer_.clear();
        char error[CURL_ERROR_SIZE] = {};
        CURL* c = curl_;
        // Reset keeps the open connection; every transfer sets its own options.
        curl_easy_reset(c);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_USERNAME, login_.User.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, login_.Password.c_str());
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        if (!login_.CaFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, login_.CaFile.c_str());
        // Null selects passive mode; "-" selects active mode with the machine's default address.
        curl_easy_setopt(c, CURLOPT_FTPPORT, login_.Passive ? nullptr : "-");
        curl_easy_setopt(c, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
        // Zero or a negative timeout means 30 seconds.
        const long timeoutMs = login_.TimeoutMs > 0 ? login_.TimeoutMs : 30000;
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, timeoutMs);
        // Rounded up to whole seconds: 1500 ms gives 2, and 200 ms gives 1 instead of 0.
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, (timeoutMs + 999) / 1000);
        // A transfer is given up when it moves less than one byte a second for the whole timeout.
        // There is no limit on its total time, so a long one that keeps moving goes on.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, (timeoutMs + 999) / 1000);
        // Curl must not use signals for its timeouts, because this runs on a worker thread.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
        // Curl calls Trace only in verbose mode, and Moved only when progress is switched on
        // below.
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Trace);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Moved);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        // Without a transfer of its own, what the server sends (the size a SIZE gives, say) is not printed.
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Discard);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
        options(c);
        const CURLcode code = curl_easy_perform(c);
        FtpResult result;
        result.Ok = code == CURLE_OK;
        if (!result.Ok) {
            // A last answer of 4xx or 5xx, such as "550 No such file", explains the failure best.
            // Otherwise, as when the connection breaks, curl's own text is used.
            const bool serverRefused = !lastAnswer_.empty() && (lastAnswer_[0] == '4' || lastAnswer_[0] == '5');
            result.Error = serverRefused ? lastAnswer_ : (error[0] ? std::string(error) : curl_easy_strerror(code));
        }
        return result;
    }

    CurlFtpClient& client_;
    CURL* curl_ = nullptr;
    FtpLogin login_;
    // The path below the login folder, one entry a level; each URL is built from it.
    std::vector<std::string> folders_;
    std::string lastAnswer_;
    bool secure_ = false;
    // The generation of the running job, which Moved compares with the client's.
    uint64_t generation_ = 0;
    std::chrono::steady_clock::time_point lastReport_{};
};

// The static makes curl's global setup run once for all clients, before a session can create a
// handle.
CurlFtpClient::CurlFtpClient(QObject* parent) : QObject(parent) {
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)global;
    worker_ = std::thread([this] { Work(); });
}

// Raising the generation makes Moved abort a running transfer, so the join need not wait for its
// end. Jobs still queued are dropped without calling their done.
CurlFtpClient::~CurlFtpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        ++generation_;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlFtpClient::Work() {
    Session session(*this);
    for (;;) {
        std::function<void(Session&)> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so that queuing and disconnecting do not wait for a transfer.
        job(session);
    }
}

// The generation is taken when the call is made. A job overtaken by Disconnect starts no transfer,
// and Deliver drops its answer, so its done is never called.
void CurlFtpClient::Queue(Job job, Done done) {
    const uint64_t generation = generation_.load();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back([this, generation, job = std::move(job), done = std::move(done)](Session& session) {
            FtpResult result;
            if (generation_.load() != generation)
                result.Error = "disconnected";
            else
                result = job(session, generation);
            Deliver(generation, std::move(result), done);
        });
    }
    wake_.notify_one();
}

void CurlFtpClient::Deliver(uint64_t generation, FtpResult result, Done done) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, result = std::move(result), done = std::move(done)] {
            // Tested on the client's thread, since Disconnect may come after the answer was
            // posted.
            if (generation_.load() == generation && done) done(result);
        },
        Qt::QueuedConnection);
}

void CurlFtpClient::Report(uint64_t generation, int64_t done, int64_t total) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, done, total] {
            if (generation_.load() == generation && moved_) moved_(done, total);
        },
        Qt::QueuedConnection);
}

// The arguments are copied into the job, which runs after this call has returned; the operations
// below do the same.
void CurlFtpClient::Connect(const FtpLogin& login, Done done) {
    Queue([login](Session& s, uint64_t g) { return s.Connect(login, g); }, std::move(done));
}

void CurlFtpClient::ChangeDir(const std::string& folder, Done done) {
    Queue([folder](Session& s, uint64_t g) { return s.ChangeDir(folder, g); }, std::move(done));
}

void CurlFtpClient::Put(const std::filesystem::path& local, const std::string& remote, Done done) {
    Queue([local, remote](Session& s, uint64_t g) { return s.Put(local, remote, g); }, std::move(done));
}

void CurlFtpClient::List(Done done) {
    Queue([](Session& s, uint64_t g) { return s.List(g); }, std::move(done));
}

void CurlFtpClient::Size(const std::string& remote, Done done) {
    Queue([remote](Session& s, uint64_t g) { return s.Size(remote, g); }, std::move(done));
}

void CurlFtpClient::Get(const std::string& remote, const std::filesystem::path& local, Done done) {
    Queue([remote, local](Session& s, uint64_t g) { return s.Get(remote, local, g); }, std::move(done));
}

// The generation goes up first, which stops the running transfer and outdates the queued jobs. The
// closing job carries no generation and so still runs, ahead of a Connect made afterwards.
void CurlFtpClient::Disconnect() {
    ++generation_;
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back([](Session& s) { s.Close(); });
    wake_.notify_one();
}
