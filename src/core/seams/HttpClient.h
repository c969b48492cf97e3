#pragma once
// HTTP(S) requests. A request never blocks: the answer comes later through its callback, from the program's
// event loop, once the reply is complete, the request failed or its time-out passed. HTTPS replies come only
// from a server whose certificate the client trusts.

#include "core/seams/Installed.h"

#include <functional>
#include <string>

struct HttpReply {
    bool Ok = false;   // a complete reply with a 2xx status
    int Status = 0;    // the HTTP status, 0 when no reply came
    std::string Body;  // the reply's bytes as they came
    std::string Error; // why it failed, for the record; the callers show their own message
};

class HttpClient {
public:
    using Done = std::function<void(const HttpReply& reply)>;
    virtual ~HttpClient() = default;
    // Starts a GET of Url. Done is called exactly once, after Get has returned.
    virtual void Get(const std::string& Url, int TimeoutMs, Done OnDone) = 0;
};
template <> HttpClient& NullSeam<HttpClient>();

inline HttpClient& Http() {
    return Installed<HttpClient>::Get();
}
