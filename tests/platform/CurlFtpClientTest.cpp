/*
 * Runs the libcurl FTP client against a test FTP server, over plain connections and over TLS.
 * Client calls answer later through a callback, so the tests pass them to Await, which turns the
 * Qt event loop until the answer is in and hands it back as a value. LoginTo turns a running
 * server into login data. Within a test the calls build on one session: the folder chosen by
 * ChangeDir holds for the Put, List, Size or Get that follows, so their order matters.
 */
#include "platform/CurlFtpClient.h"

#include "support/TempFolder.h"
#include "support/qt/FtpServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Waits on the event loop for the answer of one call.
FtpResult Await(const std::function<void(FtpClient::Done)>& call, int timeoutMs = 20000) {
    // Empty means "not answered yet", which a plain FtpResult could not tell apart from an answer
    // that reports a failure.
    std::optional<FtpResult> answer;
    call([&answer](const FtpResult& r) { answer = r; });
    // The client must return to its caller before it answers. A callback run from inside the call
    // would fail here, even if its result were right.
    EXPECT_FALSE(answer) << "answered before the call returned";
    (void)QTest::qWaitFor([&answer] { return answer.has_value(); }, timeoutMs);
    EXPECT_TRUE(answer) << "no answer";
    // After a timeout a default-built result is returned, so the caller's checks still run instead
    // of reading an empty optional.
    return answer.value_or(FtpResult{});
}

FtpLogin LoginTo(const FtpServer& server, bool passive = true) {
    FtpLogin login;
    login.Host = server.Host();
    login.User = FtpServer::User;
    login.Password = FtpServer::Password;
    login.Passive = passive;
    login.CaFile = server.CaPath();
    // Well below Await's 20000 ms, so a timeout in the client can still arrive as an answer.
    login.TimeoutMs = 5000;
    return login;
}

// The parameter becomes FtpLogin::Passive: true for passive data connections, false for active
// ones.
class CurlFtpClientTest : public ::testing::TestWithParam<bool> {
protected:
    // Declared before the client, so the folder is removed only after the client is destroyed.
    TempFolder local;
    CurlFtpClient client;
};

TEST_P(CurlFtpClientTest, PutListSizeAndGetByteExactInPassiveAndActiveMode) {
    FtpServer server;
    ASSERT_TRUE(server.Ready());
    std::string bytes;
    // As 7 and 256 share no factor, each run of 256 bytes holds every byte value once, zero, CR
    // and LF included (i = 1 gives 7, i = 37 gives 259 % 256 = 3). A transfer in text mode or one
    // that stops at a zero byte would change the content.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    WriteWholeFile(local / "race file.race", bytes);
    // Four bytes longer than the uploaded file, so the two cannot be mistaken for each other.
    WriteWholeFile(server.DataOut() / "update00720000000520160105.zip", bytes + "tail");

    const FtpLogin login = LoginTo(server, GetParam());
    FtpResult connected = Await([&](auto done) { client.Connect(login, done); });
    ASSERT_TRUE(connected.Ok) << connected.Error;
    EXPECT_FALSE(connected.Secure);
    ASSERT_TRUE(Await([&](auto done) { client.ChangeDir("datain", done); }).Ok);
    // The local name has a space and the remote one an underscore: the name on the server must
    // come from the second argument.
    FtpResult put = Await([&](auto done) { client.Put(local / "race file.race", "race_file.race", done); });
    ASSERT_TRUE(put.Ok) << put.Error;
    // Read straight from the server's folder, which also proves that ChangeDir took effect for the
    // upload.
    EXPECT_EQ(ReadWholeFile(server.DataIn() / "race_file.race"), bytes);

    // Folder names are relative to the current one. Without this step "dataout" would be looked
    // for inside "datain".
    ASSERT_TRUE(Await([&](auto done) { client.ChangeDir("..", done); }).Ok);
    ASSERT_TRUE(Await([&](auto done) { client.ChangeDir("dataout", done); }).Ok);
    FtpResult listed = Await([&](auto done) { client.List(done); });
    ASSERT_TRUE(listed.Ok) << listed.Error;
    EXPECT_EQ(listed.Names, std::vector<std::string>{"update00720000000520160105.zip"});
    FtpResult size = Await([&](auto done) { client.Size("update00720000000520160105.zip", done); });
    // 70000 + 4 = 70004 bytes.
    EXPECT_EQ(size.Size, static_cast<int64_t>(bytes.size() + 4));
    FtpResult got = Await([&](auto done) { client.Get("update00720000000520160105.zip", local / "u.zip", done); });
    ASSERT_TRUE(got.Ok) << got.Error;
    EXPECT_EQ(ReadWholeFile(local / "u.zip"), bytes + "tail");
    client.Disconnect();
}

// The lambda makes the test names end in Passive and Active instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(PassiveAndActive, CurlFtpClientTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Passive" : "Active"; });

TEST(CurlFtpClientFailureTest, EachFailureGivesTheServersReasonAndLeavesNoPartialFile) {
    FtpServer server;
    ASSERT_TRUE(server.Ready());
    TempFolder local;
    CurlFtpClient client;
    ASSERT_TRUE(Await([&](auto done) { client.Connect(LoginTo(server), done); }).Ok);
    FtpResult cd = Await([&](auto done) { client.ChangeDir("nowhere", done); });
    EXPECT_FALSE(cd.Ok);
    // The error text starts with the server's three-digit reply code. On an empty text substr
    // gives an empty string, so the check fails without throwing.
    EXPECT_EQ(cd.Error.substr(0, 3), "550") << cd.Error;
    FtpResult got = Await([&](auto done) { client.Get("missing.zip", local / "missing.zip", done); });
    EXPECT_FALSE(got.Ok);
    EXPECT_EQ(got.Error.substr(0, 3), "550") << got.Error;
    // A refused download must not leave even an empty missing.zip behind.
    EXPECT_EQ(local.Listing(), "");
    FtpResult put = Await([&](auto done) { client.Put(local / "absent.race", "absent.race", done); });
    EXPECT_FALSE(put.Ok);
    // This failure is on the local side, so the text is searched for the file's name and not for a
    // reply code.
    EXPECT_NE(put.Error.find("absent.race"), std::string::npos);

    // The session goes on after a failed call.
    EXPECT_TRUE(Await([&](auto done) { client.ChangeDir("dataout", done); }).Ok);

    // From here on there is no server: first an open session loses its peer, then a new connection
    // is tried. Both must still answer, with a reason.
    server.Stop();
    FtpResult lost = Await([&](auto done) { client.List(done); });
    EXPECT_FALSE(lost.Ok);
    EXPECT_FALSE(lost.Error.empty());
    FtpResult refused = Await([&](auto done) { client.Connect(LoginTo(server), done); });
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Error.empty());
}

TEST(CurlFtpClientFailureTest, AWrongPasswordIsRefusedWithTheServersAnswer) {
    FtpServer server;
    ASSERT_TRUE(server.Ready());
    CurlFtpClient client;
    FtpLogin login = LoginTo(server);
    // The 5000 ms set by LoginTo has to outlast the server's delay, or the error would be a
    // timeout and not the 530 reply.
    login.Password = "wrong";
    // The server answers a bad password after three seconds.
    FtpResult result = Await([&](auto done) { client.Connect(login, done); });
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error.substr(0, 3), "530") << result.Error;
    // The password that was tried must not show up in the error text.
    EXPECT_EQ(result.Error.find("wrong"), std::string::npos);
}

// The login and the folder changes go over TLS. (The test server's data channel fails its TLS handshake with
// curl, so no file is moved here.)
TEST(CurlFtpClientTlsTest, TlsIsUsedWithATrustedCertificateAndRefusedWithAnUntrustedOne) {
    FtpServer trusted(FtpServer::Options{true, HttpsServer::Certificate::SignedByTestCa, ""});
    ASSERT_TRUE(trusted.Ready());
    CurlFtpClient client;
    FtpResult connected = Await([&](auto done) { client.Connect(LoginTo(trusted), done); });
    ASSERT_TRUE(connected.Ok) << connected.Error;
    EXPECT_TRUE(connected.Secure);
    EXPECT_TRUE(Await([&](auto done) { client.ChangeDir("datain", done); }).Ok);
    FtpResult missing = Await([&](auto done) { client.ChangeDir("nowhere", done); });
    EXPECT_EQ(missing.Error.substr(0, 3), "550") << missing.Error;
    client.Disconnect();

    FtpServer untrusted(FtpServer::Options{true, HttpsServer::Certificate::SelfSigned, ""});
    ASSERT_TRUE(untrusted.Ready());
    FtpLogin login = LoginTo(untrusted);
    // Replaces the CA file of the untrusted server itself with that of the first server, which did
    // not issue this certificate. The first server object must therefore still exist here.
    login.CaFile = trusted.CaPath();
    FtpResult refused = Await([&](auto done) { client.Connect(login, done); });
    EXPECT_FALSE(refused.Ok);
    EXPECT_NE(refused.Error.find("certificate"), std::string::npos) << refused.Error;
}

TEST(CurlFtpClientDisconnectTest, NoAnswerComesAfterDisconnect) {
    FtpServer server;
    ASSERT_TRUE(server.Ready());
    CurlFtpClient client;
    bool answered = false;
    client.Connect(LoginTo(server), [&](const FtpResult&) { answered = true; });
    client.Disconnect();
    // Keeps the event loop turning, so an answer still on its way would have the chance to arrive
    // and set the flag.
    QTest::qWait(500);
    EXPECT_FALSE(answered);
    // Disconnect ends the session, not the client: the same object can connect again.
    EXPECT_TRUE(Await([&](auto done) { client.Connect(LoginTo(server), done); }).Ok);
}

} // namespace
