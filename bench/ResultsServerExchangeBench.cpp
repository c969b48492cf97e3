// A whole results-server exchange against a local FTP server: 20 races to upload and a 50,000-racer update to
// fetch and apply, with the main window answering clicks meanwhile. Each click is timed from the moment it
// was queued to the moment the window's box toggled.

#include "core/exchange/ResultsExchange.h"
#include "core/files/SentRaces.h"
#include "core/racers/DatabaseUpdate.h"
#include "core/seams/RegistryStore.h"
#include "gui/exchange/ConnectToVelmoraForm.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/Program.h"
#include "support/Installation.h"
#include "support/ScriptedPrompter.h"
#include "support/UpdateFiles.h"
#include "support/qt/FtpServer.h"
#include "support/qt/UpdateArchives.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Drives one complete exchange per iteration through the program's own form, with the FTP server
// and the source of the clicks in the same process. Untimed setup puts back the races to send and
// the update to fetch. Then a clicker timer, a timer that watches for the end and a deferred OK
// click are started, and QApplication::exec runs until the exchange is over. A handler on the box
// turns each toggle into a latency.
const std::string UpdateZip = "update03710000000720160105.zip";

void BM_ResultsServerExchange(benchmark::State& state) {
    ScopedPrompter prompter;
    Installation install;
    FtpServer server;
    install.PrepareDataFolder();
    auto program = std::make_unique<VelmoraProgram>(
        ProgramOptions{QString::fromStdString((install.Root() / "instance.lock").string())});
    program->Start();
    program->MainForm()->show();
    Registry().WriteString(ResultsHostValue, server.Host());
    Registry().WriteString(ResultsUserValue, FtpServer::User);
    Registry().WriteString(ResultsPasswordValue, FtpServer::Password);
    const std::filesystem::path archive = install.Root() / UpdateZip;
    // Packing the 50,000 racers is done once, before the loop. An iteration only copies the
    // finished archive to the server's folder.
    MakeArchive(archive, {{"update03710000000720160105.vlm", UpdateFileBytes(NewRacerElements(50000))}}, true);
    const std::string raceBytes(60000, 'r');

    auto* box = program->MainForm()->findChild<QCheckBox*>(QStringLiteral("AutoPrintCheckBox"));
    TConnectToVelmoraForm* form = program->ConnectToVelmoraForm();
    auto* ok = program->ProgressForm()->findChild<QPushButton*>(QStringLiteral("OKButton"));
    double worstMs = 0;
    int clicks = 0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        ClearSentRaces();
        for (int i = 1; i <= 20; ++i) {
            // 10 + i runs from 11 to 30, so the 20 file names differ while keeping the same
            // length.
            const std::string file = "VLM 037 01_" + std::to_string(10 + i) + "_2016 Race.race";
            WriteWholeFile(install.DataFolderPath() / file, raceBytes);
            // Row 1 is filled without AddRow, which relies on the list having a first row after
            // ClearSentRaces. AddRow makes room for rows 2 to 20.
            if (i > 1) SentRaces.AddRow();
            SentRaces.Row(i) = {"  not yet", "", "", file};
        }
        // Clears the update folder and puts the archive back on the server, so each iteration has
        // the update to fetch and apply again.
        std::filesystem::remove_all(install.DataFolderPath() / UpdateFolderName);
        std::filesystem::copy_file(archive, server.DataOut() / UpdateZip,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();

        QElapsedTimer queued;
        QObject::connect(box, &QCheckBox::toggled, [&] {
            worstMs = std::max(worstMs, static_cast<double>(queued.nsecsElapsed()) / 1e6);
            ++clicks;
        });
        QTimer clicker;
        clicker.setInterval(23);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            const QPointF at(6, box->height() / 2.0);
            // The clock restarts just before the press is queued. The box toggles on the release,
            // so the latency covers the handling of both events.
            queued.start();
            QCoreApplication::postEvent(box, new QMouseEvent(QEvent::MouseButtonPress, at, box->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(box, new QMouseEvent(QEvent::MouseButtonRelease, at, box->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        QTimer ended;
        ended.setInterval(5);
        QObject::connect(&ended, &QTimer::timeout, [&] {
            // The exchange must have stopped and the progress window's OK button must be showing
            // before the event loop is left.
            if (!form->ExchangeRunning() && !ok->isHidden()) QCoreApplication::exit(0);
        });
        clicker.start();
        ended.start();
        // The zero timer holds the click back until exec is running, so the exchange starts inside
        // the event loop that the ended timer later leaves.
        QTimer::singleShot(0, [form] { form->OKButtonClick(); });
        QApplication::exec();
        // The toggled handler refers to queued, which goes out of scope with this iteration, so it
        // must be disconnected before the next one connects its own.
        box->disconnect();
        // Once an iteration ends without this line, finished stays false and the counter reports
        // 0.
        finished = finished && program->ProgressForm()->Lines().contains(QStringLiteral("Finished - Thank You"));
    }
    state.counters["click_latency_worst_ms"] = worstMs;
    state.counters["clicks"] = clicks;
    state.counters["finished"] = finished ? 1 : 0;
    program->MainForm()->hide();
    program.reset();
}

} // namespace

// worstMs and clicks run on across the three iterations, so the counters give the worst click and
// the number of clicks of all of them.
BENCHMARK(BM_ResultsServerExchange)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Must come before QApplication, which chooses its platform when it is constructed. The 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
