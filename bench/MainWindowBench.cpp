// The main window with a race of 1,500 competitors: what one tick of the grid refresh and of the clock timer
// costs, how much of one core the running timers take while the operator does nothing, and how long a click
// waits while the grid fills.

#include "ClickLatency.h"
#include "EventLoopCpu.h"

#include "core/program/SortMenu.h"
#include "core/seams/Clock.h"
#include "gui/program/BlockEditForm.h"
#include "gui/program/CompGridModel.h"
#include "gui/program/CompetitorPage.h"
#include "gui/program/MainForm.h"
#include "gui/program/Program.h"
#include "support/Installation.h"
#include "support/ManualClock.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The program started on a prepared data folder, with the sample race loaded after its start-up.
class RunningProgram {
public:
    RunningProgram() {
        install.PrepareDataFolder();
        program = std::make_unique<VelmoraProgram>(
            ProgramOptions{QString::fromStdString((install.Root() / "instance.lock").string())});
        program->Start();
        LoadSampleRace(MaxComps);
        Form()->resize(1000, 640);
    }
    ~RunningProgram() {
        Form()->hide();
        program.reset();
    }
    TMainForm* Form() const { return program->MainForm(); }
    // Refreshes until every competitor has its row.
    void FillGrid() {
        while (Form()->GridModel()->rowCount() < Race.NumComps)
            Form()->Timer2Timer();
    }

    ScopedPrompter prompter;
    Installation install;
    std::unique_ptr<VelmoraProgram> program;
};

void BM_GridRefreshTick(benchmark::State& state) {
    RunningProgram running;
    running.FillGrid();
    for (auto _ : state)
        running.Form()->Timer2Timer();
    state.counters["rows_per_tick"] = 5;
}

void BM_ClockTickNewSecond(benchmark::State& state) {
    ScopedClock clock;
    {
        RunningProgram running;
        for (auto _ : state) {
            // Every call is a new second: the counters over all competitors are recomputed.
            clock.Advance(1000);
            running.Form()->Timer1Timer();
        }
    }
}

void BM_ClockTickSameSecond(benchmark::State& state) {
    ScopedClock clock;
    {
        RunningProgram running;
        running.Form()->Timer1Timer();
        for (auto _ : state)
            running.Form()->Timer1Timer();
    }
}

// The real timers in the real event loop for state.range(0) ms, with the grid already full.
void BM_IdleTimersCpu(benchmark::State& state) {
    RunningProgram running;
    running.FillGrid();
    double cpuPercent = 0;
    for (auto _ : state)
        cpuPercent = EventLoopCpuPercent(static_cast<int>(state.range(0)));
    state.counters["cpu_percent_of_one_core"] = cpuPercent;
}

// Clicks on a box of the header page every 23 ms while the grid fills from empty; each click is timed from
// the moment it was queued to the moment the box toggled.
void BM_ClickLatencyWhileGridRefreshes(benchmark::State& state) {
    RunningProgram running;
    auto* box = running.Form()->findChild<QCheckBox*>(QStringLiteral("AutoPrintCheckBox"));
    running.Form()->show();
    double worstMs = 0, sumMs = 0;
    int clicks = 0;
    for (auto _ : state) {
        ClickLatency latency(box);
        QTimer::singleShot(static_cast<int>(state.range(0)), [] { QCoreApplication::exit(0); });
        QApplication::exec();
        worstMs = latency.WorstMs;
        sumMs = latency.SumMs;
        clicks = latency.Clicks;
    }
    state.counters["clicks"] = clicks;
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_ms"] = clicks ? sumMs / clicks : 0;
    state.counters["grid_rows"] = running.Form()->GridModel()->rowCount();
}

// One item of the sort menu on all 1,500 competitors, triggered by its name; each run starts from the race's
// order as loaded.
void BM_SortMenu(benchmark::State& state, const std::string& item) {
    RunningProgram running;
    QAction* action = running.Form()->CompetitorTab()->SortMenu()->findChild<QAction*>(QString::fromStdString(item));
    if (!action) {
        state.SkipWithError("no such item");
        return;
    }
    const auto loaded = std::make_unique<RaceType>(Race);
    for (auto _ : state) {
        state.PauseTiming();
        Race = *loaded;
        state.ResumeTiming();
        action->trigger();
    }
}

// The block-edit window on all 1,500 competitors: opened, a team and a field typed, OK.
void BM_BlockEditAll(benchmark::State& state) {
    RunningProgram running;
    for (auto _ : state) {
        TBlockEditForm form(running.Form(), 1, Race.NumComps);
        form.findChild<QComboBox*>(QStringLiteral("FamilyTeamCombo"))->setEditText(QStringLiteral("Racers"));
        form.findChild<QLineEdit*>(QStringLiteral("Misc2Edit"))->setText(QStringLiteral("Group A"));
        form.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    }
}

} // namespace

BENCHMARK(BM_BlockEditAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRefreshTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockTickNewSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockTickSameSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTimersCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickLatencyWhileGridRefreshes)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    for (const SortMenuEntry& entry : SortMenuEntries())
        benchmark::RegisterBenchmark((std::string("BM_SortMenu/") + entry.Item).c_str(), BM_SortMenu,
                                     std::string(entry.Item))
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
