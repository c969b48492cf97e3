// What the links cost while nothing happens: the device layer's window with its 100-ms tick and its
// one-second re-open, a serial timer open on a pseudo-terminal and the network timer's printer connected
// to a loopback server, measured as a share of one core over a few seconds.

#include "EventLoopCpu.h"
#include "QtBenchMain.h"

#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/TimerTables.h"
#include "gui/timing/TimingTestForm.h"
#include "platform/RegistryPortMap.h"
#include "platform/SerialByteLink.h"
#include "platform/TcpTimerClient.h"
#include "support/MemoryRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/SocatPtyPair.h"

#include <QApplication>
#include <QTcpServer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_LinksIdleCpu(benchmark::State& state) {
    SocatPtyPair pair;
    ScopedRegistry registry;
    RegistryPortMap map(*registry);
    ScopedInstall<SerialPortMap> installMap(map);
    ScopedPrompter prompter;
    QTcpServer printer;
    if (!pair.Ready() || !pair.HoldA() || !printer.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("no pseudo-terminal or loopback server");
        return;
    }
    registry->Values["Ports/COM3"] = pair.B().toStdString();

    // The links as the program makes them, then the window.
    SerialByteLink timer;
    SerialByteLink scoreboard;
    TcpTimerClient lan;
    DevicePorts.AttachLinks(&timer, &scoreboard, &lan);
    TTimingTestForm window;
    TimingSetupControls& c = DevicePorts.C;
    c.PortItems = {"none", "3"};
    c.Showing = true;
    c.Timer1On = true;
    c.TimerPort = "3";
    c.TimerType = TimerTagCP520;
    DevicePorts.TimerPortChange(TimerPorts::PortList::Timer);
    DevicePorts.TimingData().LANTimerIP = "127.0.0.1";
    DevicePorts.TimingData().LANTimerPort = printer.serverPort();
    DevicePorts.LANConnectButtonClick();
    const bool up = QTest::qWaitFor([&] { return c.LANStatus == LANConnected; }, 5000);
    c.Showing = false;
    if (!timer.IsOpen() || !up) {
        state.SkipWithError("the links did not open");
        DevicePorts.CloseTimerPorts();
        DevicePorts.AttachLinks(nullptr, nullptr, nullptr);
        return;
    }

    double cpuPercent = 0;
    for (auto _ : state)
        cpuPercent = EventLoopCpuPercent(static_cast<int>(state.range(0)));
    state.counters["cpu_percent_of_one_core"] = cpuPercent;
    DevicePorts.CloseTimerPorts();
    DevicePorts.AttachLinks(nullptr, nullptr, nullptr);
}

} // namespace

BENCHMARK(BM_LinksIdleCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
