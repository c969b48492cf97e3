// The editor's web look-up over real HTTPS: the platform's client against a local server with a certificate
// authority made for the test.

#include "core/competitors/CompEditorModel.h"
#include "core/files/SkiArea.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/HttpsServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fifteen fields parted by bars. The list joins the third, fourth and fifth into "Ann Q Berger",
// and the last one ends up in ChipIDs[2].
const char* const Record = "V100|x|Ann|Q|Berger|F|05401|ca|1985-07-04|S|League|Resort|Club|c1|c2";

// The look-up reads its host and the resort from globals, so they are saved before each test and
// put back after it, even when an assertion ends the test early.
class WebLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSite_ = WebLookupSite;
        savedArea_ = SkiArea;
        SkiArea.Name = "Blue Hill";
        editor.Clear();
    }
    void TearDown() override {
        WebLookupSite = savedSite_;
        SkiArea = savedArea_;
    }
    // Starts the look-up of the editor's name and waits for its answer; false when none came in time.
    bool LookUp(const std::string& last, const std::string& first) {
        editor.Field(EditField::LastName) = last;
        editor.Field(EditField::FirstName) = first;
        editor.VelmoraSearchEnabled = true;
        editor.WWWSearchPanelClick();
        // True means only that an answer came. A refused connection counts too, so the tests look
        // at the messages and the list afterwards.
        return QTest::qWaitFor([this] { return !editor.WebSearchBusy; }, 15000);
    }

    ScopedPrompter prompter;
    QtHttpClient client;
    // Declared after client, so it is destroyed first and the installed client is never a dead
    // object.
    ScopedInstall<HttpClient> install{client};
    CompEditorModel editor{Race};
    WebLookupSiteType savedSite_;
    SkiAreaType savedArea_;
};

TEST_F(WebLookupTest, TrustedServerFillsTheListAndGetsEncodedValues) {
    HttpsServer server;
    ASSERT_TRUE(server.Ready());
    ASSERT_TRUE(client.AddCaCertificates(server.CaPath()));
    WebLookupSite.Host = ToCp1252(server.HostAndPort());
    // The reply is a line with the number of matches, then one record to a line.
    server.SetReply(QByteArray("2\r\n") + Record + "\r\n" + Record + "\r\n");
    ASSERT_TRUE(LookUp("O'Brien&id=7", "Ann #2"));
    EXPECT_TRUE(prompter->Messages.empty());
    // The quote, & and = are escaped, so "&id=7" stays part of the name and adds no parameter of
    // its own. Blanks become underscores.
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral(
                                     "/softwareDBlookup.jsp?last=O%27Brien%26id%3D7&first=Ann_%232&resort=Blue_Hill")});
    // Row 0 is not a record, so two matches make three rows.
    ASSERT_EQ(editor.ListRows.size(), 3u);
    EXPECT_EQ(editor.ListRows[1][0], "V100");
    EXPECT_EQ(editor.ListRows[1][1], "Ann Q Berger");
    EXPECT_TRUE(editor.FromVLMVisible);
    EXPECT_EQ(editor.DBList[2].ChipIDs[2].str(), "c2");
}

TEST_F(WebLookupTest, TheServicesOwnWordsAreShownAsTheyCame) {
    HttpsServer server;
    ASSERT_TRUE(server.Ready());
    client.AddCaCertificates(server.CaPath());
    WebLookupSite.Host = ToCp1252(server.HostAndPort());
    // A first line that is no number is shown as a warning, with its markup untouched and the line
    // end removed.
    server.SetReply("<b>No racer</b> found\r\n");
    ASSERT_TRUE(LookUp("Berger", ""));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
    EXPECT_EQ(prompter->Messages[0].Text, "<b>No racer</b> found");
    server.SetReply("57\n");
    ASSERT_TRUE(LookUp("Berger", ""));
    // A bare count fills the label only. The blank before the closing quote parts the last name
    // from the empty first name.
    EXPECT_EQ(editor.DBMatchLabel, "57 matches found for \"Berger \"");
}

TEST_F(WebLookupTest, AServerWithoutATrustedCertificateIsRefused) {
    HttpsServer trusted;
    HttpsServer untrusted(HttpsServer::Certificate::SelfSigned);
    ASSERT_TRUE(trusted.Ready() && untrusted.Ready());
    // The client trusts the other server's authority, so the refusal is not merely due to an empty
    // list.
    client.AddCaCertificates(trusted.CaPath());
    WebLookupSite.Host = ToCp1252(untrusted.HostAndPort());
    // A good reply is ready, so a connection accepted by mistake would show up as rows in the
    // list.
    untrusted.SetReply(QByteArray("1\n") + Record + "\n");
    ASSERT_TRUE(LookUp("Berger", "Ann"));
    ASSERT_EQ(prompter->Messages.size(), 1u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    EXPECT_EQ(prompter->Messages[0].Text, WebLookupErrorText());
    // The connection ends in the handshake, before the racer's name is sent.
    EXPECT_TRUE(untrusted.Requests().isEmpty());
    EXPECT_TRUE(editor.ListRows.empty());
}

TEST_F(WebLookupTest, ASlowServerTimesOutWhileTheEventLoopRuns) {
    HttpsServer server;
    ASSERT_TRUE(server.Ready());
    client.AddCaCertificates(server.CaPath());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    HttpReply answer;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    client.Get("https://" + ToCp1252(server.HostAndPort()) + "/slow", 400, [&](const HttpReply& r) {
        answer = r;
        done = true;
    });
    // Get must return before it calls back; the answer comes later from the event loop.
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(answer.Ok);
    EXPECT_LT(clock.elapsed(), 5000);
    // A 20-ms timer could fire about 20 times in the 400 ms allowed. More than 5 proves the loop
    // was not blocked and leaves room for a busy machine.
    EXPECT_GT(ticks, 5);
}

} // namespace
