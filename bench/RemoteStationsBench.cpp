// Ten registration stations sending at once over loopback to the running program: how many station
// messages the program handles a second, and the main window's worst answer to a click meanwhile.

#include "ClickLatency.h"
#include "QtBenchMain.h"

#include "gui/exchange/RemoteRegistrationForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/Program.h"
#include "support/Installation.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the program and its clients in one process: the main thread runs the Qt event loop and with
// it the window, while one thread per station talks to the listener through a socket.
// BM_RemoteStationsLoad starts the threads, stays in the event loop until the done counter reaches
// Stations or a time limit passes, then joins them and checks the resulting race. RunStation knows
// that it has its answers by counting closing tags with Frames.
constexpr int Stations = 10;
constexpr int RacersPerStation = 100;
// Every racer is registered, then edited again in each further round.
constexpr int Rounds = 10;

// Counts answers by their closing tag, so an answer that has arrived only in part is counted once
// its last bytes are in.
std::size_t Frames(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t p = text.find("</ToRemote>\r\n"); p != std::string::npos; p = text.find("</ToRemote>\r\n", p + 1))
        ++n;
    return n;
}

// One station on its own thread, as on its own computer: every message at once, then every answer.
// Each racer is one edit (the status comes back) and one bib check (the status and the answer) a round.
bool RunStation(int port, int station) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return false;
    std::string all;
    for (int k = 0; k < RacersPerStation * Rounds; ++k) {
        // The remainder repeats the same 100 bibs in each round: station 3 sends bib 3005 for k =
        // 5 and again for k = 205. Stations are 1000 apart, so no two share a bib.
        const std::string bib = std::to_string(station * 1000 + k % RacersPerStation);
        all += "<FromRemote>\r<EditComp>\r<B>" + bib + "</B>\r<F>Ann</F>\r<L>Station" + std::to_string(station) +
               "</L>\r<X>F</X>\r<Age>30</Age>\r</EditComp>\r</FromRemote>\r";
        all += "<FromRemote>\r<CheckBibExists>" + bib + "</CheckBibExists>\r</FromRemote>\r";
    }
    bool ok = send(fd, all.data(), all.size(), 0) == static_cast<ssize_t>(all.size());
    std::string got;
    // Three answers for the two messages of a racer in a round, so 3 * 100 * 10 = 3000 for one
    // station.
    const std::size_t expected = 3 * RacersPerStation * Rounds;
    char buf[65536];
    while (ok && Frames(got) < expected) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // 0 means that the other side closed the connection, a negative value is an error. Both
        // end the loop and make the station fail.
        if (n <= 0) ok = false;
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return ok;
}

void BM_RemoteStationsLoad(benchmark::State& state) {
    Installation install;
    install.Registry().Values["Remote Stations/Allowed"] = "127.0.0.1";
    install.PrepareDataFolder();
    ScopedPrompter prompter;
    auto program = std::make_unique<VelmoraProgram>(
        ProgramOptions{QString::fromStdString((install.Root() / "instance.lock").string())});
    program->Start();
    TMainForm* form = program->MainForm();
    form->show();
    const int port = program->RemoteRegistrationForm()->ListeningPort();
    auto* box = form->findChild<QCheckBox*>(QStringLiteral("AutoPrintCheckBox"));
    if (port == 0 || !box) {
        state.SkipWithError("the listener or the header page is missing");
        return;
    }
    double worstMs = 0, seconds = 0;
    bool allOk = true;
    for (auto _ : state) {
        NewRace(Race);
        QElapsedTimer wall;
        ClickLatency latency(box);
        std::atomic<int> done{0};
        std::vector<std::thread> stations;
        wall.start();
        for (int s = 0; s < Stations; ++s)
            stations.emplace_back([&, s] {
                if (!RunStation(port, s + 1)) allOk = false;
                ++done;
            });
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The station threads only raise done, and this timer polls it on the main thread,
            // where the event loop has to be ended. The 60,000 ms limit ends the loop even if a
            // station is still waiting.
            if (done == Stations || wall.elapsed() > 60000) QCoreApplication::exit(0);
        });
        watch.start();
        QApplication::exec();
        seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        for (std::thread& t : stations)
            t.join();
        worstMs = latency.WorstMs;
    }
    // Later rounds edit racers that are already registered, so the race must end with 10 * 100 =
    // 1000 competitors, not 10,000.
    if (!allOk || Race.NumComps != Stations * RacersPerStation) state.SkipWithError("not every station was answered");
    state.counters["messages_per_second"] = 2.0 * Stations * RacersPerStation * Rounds / seconds;
    state.counters["click_latency_worst_ms"] = worstMs;
    state.counters["competitors"] = Race.NumComps;
    form->hide();
    program.reset();
}

} // namespace

// One iteration, because seconds and worstMs are overwritten in each pass and the rate counts the
// messages of a single pass.
BENCHMARK(BM_RemoteStationsLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
