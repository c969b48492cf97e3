#include "core/seams/HttpClient.h"

namespace {

// Without a client every request fails; the callback still comes, as from a real client.
class NullHttpClient : public HttpClient {
public:
    void Get(const std::string& Url, int, Done OnDone) override {
        ReportMissingSeam("HTTP client", Url.c_str());
        HttpReply reply;
        reply.Error = "no HTTP client";
        if (OnDone) OnDone(reply);
    }
};

} // namespace

template <> HttpClient& NullSeam<HttpClient>() {
    static NullHttpClient none;
    return none;
}
