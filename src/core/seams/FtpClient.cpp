/*
 * Backs Ftp() while nothing is installed. The calls that take a Done all go through Fail, which
 * reports the attempt and answers with a failed result; Disconnect and SetProgress do nothing, as
 * no session or transfer ever exists here.
 */
#include "core/seams/FtpClient.h"

namespace {

// Without a client every call fails; the callback still comes, as from a real client.
class NullFtpClient : public FtpClient {
public:
    void Connect(const FtpLogin&, Done done) override { Fail("connect", done); }
    void ChangeDir(const std::string&, Done done) override { Fail("change folder", done); }
    void Put(const std::filesystem::path&, const std::string&, Done done) override { Fail("put", done); }
    void List(Done done) override { Fail("list", done); }
    void Size(const std::string&, Done done) override { Fail("size", done); }
    void Get(const std::string&, const std::filesystem::path&, Done done) override { Fail("get", done); }
    void Disconnect() override {}
    void SetProgress(Moved) override {}

private:
    static void Fail(const char* what, const Done& done) {
        ReportMissingSeam("FTP client", what);
        // Ok is already false and Size -1 by default, so only the reason is filled in.
        FtpResult result;
        result.Error = "no FTP client";
        // Calling an empty std::function would throw, so a null callback is skipped.
        if (done) done(result);
    }
};

} // namespace

template <> FtpClient& NullSeam<FtpClient>() {
    static NullFtpClient none;
    return none;
}
