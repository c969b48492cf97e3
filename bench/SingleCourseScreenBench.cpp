// The single-course screen offscreen in a race of 1,500 competitors of whom 300 have finished: the poll tick
// with the lists refilled and written into the window's tables, and the time from a finish impulse waiting in
// the device layer to the finisher's row shown at the top of the finished list. The same tick at the end of a
// full day, every run of the pool taken, shows that the tick does not grow with the race. Figures in
// microseconds.

#include "TimedRace.h"
#include "core/files/Defaults.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/timing/SingleCourseTiming.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "gui/timing/SingleCourseForm.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int Finishers = 300;

struct Screen {
    // SecondRuns of the finishers have a second run; three racers more go out on course for theirs.
    explicit Screen(int finishers = Finishers, int secondRuns = 0) {
        FillTimedRace(finishers, secondRuns);
        TimingLog.ClearLog("");
        TimingScreens = {};
        DeviceLayer.TimingData.Delay[1][1] = 0;
        DeviceLayer.TimingData.Delay[1][2] = 0;
        form = std::make_unique<TSingleCourseForm>();
        form->resize(1024, 718);
        form->show();
        form->SingleCourseTimer->stop(); // the benchmark ticks by hand
        SingleCourseTiming& t = form->Model();
        // The finished list full, the latest finisher on top.
        const int latest = secondRuns > 0 ? secondRuns : finishers;
        for (int i = latest - MaxFinishedRows + 2; i <= latest; ++i)
            t.AddToFinished(std::to_string(i), 1);
        next = latest + 1;
        clockAt = (secondRuns > 0 ? SecondRunsStart : FirstStart) + 4 * 3600000;
        // Three racers out on course, as in the middle of the morning.
        for (int i = 0; i < 3; ++i)
            StartNext();
    }
    ~Screen() {
        form->Model().OnCourseGrid().ClearAll();
        form->close();
        TimingScreens = {};
    }
    void Tick() {
        form->Model().SingleCourseTimerTimer();
        form->ShowModel();
    }
    void StartNext() {
        SingleCourseTiming& t = form->Model();
        t.StartGrid().SetBib(1, std::to_string(next++));
        t.StartGridExit();
        clockAt += 30000;
        DeviceLayer.QueueTimerInput(1, clockAt, "");
        Tick();
    }

    ScopedPrompter prompter;
    std::unique_ptr<TSingleCourseForm> form;
    int next = 0;
    int32_t clockAt = 0;
};

void BM_SingleCourseScreenTick(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        // Every tick refills the finished list too, as after an impulse.
        screen.form->Model().RefreshFinishedOnNextTick();
        screen.Tick();
        QApplication::processEvents();
    }
    state.counters["finished rows"] = screen.form->FinishedGrid->rowCount();
}
BENCHMARK(BM_SingleCourseScreenTick)->Unit(benchmark::kMicrosecond);

void BM_SingleCourseScreenTickFullDay(benchmark::State& state) {
    // Every competitor has finished a first run and all but the three out on course a second one.
    Screen screen(MaxComps, MaxComps - 3);
    int used = 0;
    for (int i = 1; i <= MaxRuns; ++i)
        if (Race.Runs[i].Status != RunFree) ++used;
    if (used != MaxRuns) state.SkipWithError("the run pool is not full");
    for (auto _ : state) {
        screen.form->Model().RefreshFinishedOnNextTick();
        screen.Tick();
        QApplication::processEvents();
    }
    state.counters["finished rows"] = screen.form->FinishedGrid->rowCount();
    state.counters["runs"] = used;
}
BENCHMARK(BM_SingleCourseScreenTickFullDay)->Unit(benchmark::kMicrosecond);

void BM_ImpulseToFinishedRow(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.StartNext();
        const QString bib = QString::number(screen.next - 4);
        screen.clockAt += 1000;
        state.ResumeTiming();
        DeviceLayer.QueueTimerInput(2, screen.clockAt, "");
        screen.Tick();
        QApplication::processEvents();
        QTableWidgetItem* top = screen.form->FinishedGrid->item(1, 0);
        if (!top || top->text() != bib) state.SkipWithError("the finisher is not at the top of the list");
        // A long run would fill the race; the racers come back for another run.
        state.PauseTiming();
        if (screen.next > MaxComps - 4) screen.next = 1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImpulseToFinishedRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
