// The dual-course screen offscreen in a race of 1,500 competitors of whom 300 have finished on each course:
// the poll tick with both halves' lists refilled and written into the window's tables while three racers are
// out on each course, and the time from a finish impulse on course 2 waiting in the device layer to the
// finisher's row shown at the top of the right finished list. Figures in microseconds.

#include "QtBenchMain.h"
#include "TimedRace.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/Race.h"
#include "core/timing/DualCourseTiming.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "gui/timing/DualCourseForm.h"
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
    Screen() {
        FillTimedRace(Finishers);
        TimingLog.ClearLog("");
        TimingScreens = {};
        DeviceLayer.TimingData.Delay[1][1] = 0;
        DeviceLayer.TimingData.Delay[1][2] = 0;
        form = std::make_unique<TDualCourseForm>();
        form->resize(1024, 600);
        form->show();
        form->DualCourseTimer->stop(); // the benchmark ticks by hand
        DualCourseTiming& t = form->Model();
        // Both finished lists full, the latest finisher on top.
        for (int course = 1; course <= 2; ++course)
            for (int i = Finishers - DualFinishedRows + 2; i <= Finishers; ++i)
                t.Half(course).AddToFinished(std::to_string(i), 1);
        next = Finishers + 1;
        clockAt = FirstStart + 4 * 3600000;
        // Three racers out on each course, as in the middle of the morning.
        for (int i = 0; i < 3; ++i) {
            StartNext(1);
            StartNext(2);
        }
    }
    ~Screen() {
        form->Model().Left().OnCourseGrid().ClearAll();
        form->Model().Right().OnCourseGrid().ClearAll();
        form->close();
        TimingScreens = {};
    }
    void Tick() {
        form->Model().DualCourseTimerTimer();
        form->ShowModel();
    }
    void StartNext(int course) {
        DualCourseHalf& half = form->Model().Half(course);
        half.StartGrid().SetBib(1, std::to_string(next++));
        half.StartGridExit();
        clockAt += 15000;
        DeviceLayer.QueueTimerInput(course == 1 ? 1 : 3, clockAt, "");
        Tick();
    }

    ScopedPrompter prompter;
    std::unique_ptr<TDualCourseForm> form;
    int next = 0;
    int32_t clockAt = 0;
};

void BM_DualCourseScreenTick(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        // Every tick refills the finished lists too, as after an impulse.
        screen.form->Model().RefreshFinishedOnNextTick();
        screen.Tick();
        QApplication::processEvents();
    }
    state.counters["right finished rows"] = screen.form->Controls(2).FinishedGrid->rowCount();
}
BENCHMARK(BM_DualCourseScreenTick)->Unit(benchmark::kMicrosecond);

void BM_DualImpulseToFinishedRow(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.StartNext(2);
        const QString bib = QString::fromStdString(screen.form->Model().Right().OnCourseGrid().Bib(FirstCourseRow));
        screen.clockAt += 1000;
        state.ResumeTiming();
        DeviceLayer.QueueTimerInput(4, screen.clockAt, "");
        screen.Tick();
        QApplication::processEvents();
        QTableWidgetItem* top = screen.form->Controls(2).FinishedGrid->item(1, 0);
        if (!top || top->text() != bib) state.SkipWithError("the finisher is not at the top of the right list");
        // A long run would fill the race; the racers come back for another run.
        state.PauseTiming();
        if (screen.next > MaxComps - 4) screen.next = 1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DualImpulseToFinishedRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
