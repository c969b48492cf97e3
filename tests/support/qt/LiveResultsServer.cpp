/*
 * Runs the Python live-results script as a child process and exchanges files with it in one
 * temporary folder. The setters change one key of control_ and rewrite control.json whole, so
 * earlier settings stay in force. What the script did is read back from requests.log and
 * state.json. The first control.json is written before the start, and the port stays 0 when the
 * certificates or the process fail.
 */
#include "support/qt/LiveResultsServer.h"

#include "core/exchange/LiveResultsRecords.h"
#include "platform/Cp1252.h"
#include "support/qt/HttpsServer.h"

#include <QFile>
#include <QJsonDocument>
#include <string>

LiveResultsServer::LiveResultsServer(Transport transport) : transport_(transport) {
    QStringList args = {QStringLiteral(VELMORA_FIXTURES "/live_results_server.py"), dir_.path(),
                        QString::number(LiveResultsSite.AckFactor), QString::number(LiveResultsSite.AckOffset)};
    if (transport == Transport::Https) {
        if (!MakeTestCertificates(dir_.path(), HttpsServer::Certificate::SignedByTestCa)) return;
        args << dir_.filePath(QStringLiteral("server.pem")) << dir_.filePath(QStringLiteral("server.key"));
    }
    WriteControl();
    server_.setProgram(QStringLiteral("/usr/bin/python3"));
    server_.setArguments(args);
    server_.start();
    if (!server_.waitForStarted(10000)) return;
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    port_ = server_.readLine().trimmed().toInt();
}

LiveResultsServer::~LiveResultsServer() {
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

// The HTTPS address uses the name localhost, which the certificate lists. The plain one uses the
// numeric address, which needs no name lookup that might give the IPv6 loopback first.
QString LiveResultsServer::BaseAddress() const {
    return transport_ == Transport::Https ? QStringLiteral("https://localhost:%1").arg(port_)
                                          : QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void LiveResultsServer::WriteControl() {
    QFile f(dir_.filePath(QStringLiteral("control.json")));
    if (f.open(QIODevice::WriteOnly)) f.write(QJsonDocument(control_).toJson());
}

void LiveResultsServer::SetDown(bool down) {
    control_[QStringLiteral("down")] = down;
    WriteControl();
}

void LiveResultsServer::SetDelaySeconds(double seconds) {
    control_[QStringLiteral("delay")] = seconds;
    WriteControl();
}

// toObject returns a copy, so the changed replies must be put back into control_. A missing key
// starts as an empty object. Setting "/a" and then "/b" keeps both; setting "/a" again replaces
// its body.
void LiveResultsServer::SetReply(const QString& prefix, const QString& body) {
    QJsonObject replies = control_[QStringLiteral("replies")].toObject();
    replies[prefix] = body;
    control_[QStringLiteral("replies")] = replies;
    WriteControl();
}

QStringList LiveResultsServer::Requests() const {
    QFile f(dir_.filePath(QStringLiteral("requests.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) lines << FromCp1252(std::string(line.constData(), static_cast<std::size_t>(line.size())));
    return lines;
}

// A missing file, or text that does not parse, gives an empty object and no error, so a test that
// waits for a state has to ask again.
QJsonObject LiveResultsServer::State() const {
    QFile f(dir_.filePath(QStringLiteral("state.json")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
