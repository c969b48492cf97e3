#pragma once
// A single-course timing model on a fresh race, with its own device layer, a hand-set clock, a scripted
// prompter and recording stand-ins for everything it talks to outside the race. The timing log is the real one.

#include "support/ManualClock.h"
#include "support/RaceFixture.h"
#include "support/TimingLogLines.h"
#include "support/TimingScreenFakes.h"

#include "core/program/ProgramLifecycle.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/timing/SingleCourseTiming.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "support/ScriptedPrompter.h"

#include <memory>
#include <string>
#include <vector>

constexpr int32_t At(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

class SingleCourseFixture : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        TimingLog.ClearLog("");
        TimingScreens = {};
        device.TimingData.Delay[1][1] = 0;
        device.TimingData.Delay[1][2] = 0;
        TimingScreenSeams seams;
        seams.Device = &device;
        seams.Printer = &printer;
        seams.Window = &window;
        model = std::make_unique<SingleCourseTiming>(Race, seams);
    }
    void TearDown() override { TimingScreens = {}; }

    // Shows the screen; the log lines before that are not the test's.
    void Show() {
        model->FormShow();
        shownAt_ = AllLogLines().size();
    }
    // What was logged since the screen showed, the lines of its heading excepted.
    std::vector<std::string> Logged() const {
        std::vector<std::string> all = AllLogLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(shownAt_), all.end()};
    }

    // The operator types a bib into the start cell and leaves it.
    void Arm(const std::string& bib) {
        model->StartGrid().SetBib(1, bib);
        model->StartGridExit();
    }
    void Impulse(int input, int32_t tod, const std::string& bib = "") { device.QueueTimerInput(input, tod, bib); }
    void Tick() { model->SingleCourseTimerTimer(); }
    // The screen shown for a timer that delivers whole run times, its explanation answered.
    void ElapsedTimer() {
        device.TimingData.Index = TimerAlgeTdC4000;
        Show();
        prompter->Clear();
    }
    void Elapsed(int bib, int32_t ms) { device.TimerImpulse(1000 + bib, 1000 + bib, ms, ""); }
    void Start(int32_t tod, const std::string& bib = "") {
        Impulse(1, tod, bib);
        Tick();
    }
    void Finish(int32_t tod) {
        Impulse(2, tod);
        Tick();
    }
    // The bibs of on-course rows 7, 5, 3, 1.
    std::vector<std::string> OnCourse() const {
        return {model->OnCourseGrid().Bib(7), model->OnCourseGrid().Bib(5), model->OnCourseGrid().Bib(3),
                model->OnCourseGrid().Bib(1)};
    }
    std::vector<std::string> Finished() const {
        std::vector<std::string> bibs;
        for (int row = 1; row < model->FinishedGrid().RowCount(); ++row)
            bibs.push_back(model->FinishedGrid().Bib(row));
        return bibs;
    }
    static CompType& Comp(const std::string& bib) {
        int index = 0;
        EXPECT_TRUE(FindCompByBib(Race, bib, index)) << bib;
        return Race.Comps[index == 0 ? 1 : index];
    }
    static int NamedComp(const std::string& bib, const std::string& first, const std::string& last, char sex = 'M',
                         int32_t age = 30) {
        int i = AddComp(bib, sex, age);
        Race.Comps[i].FirstName = first;
        Race.Comps[i].LastName = last;
        return i;
    }

    ScopedClock clock;
    ScopedPrompter prompter;
    TimingDevice device;
    RecordingPrinter printer;
    RecordingBoards boards;
    ScopedInstall<ScoreboardEngine> boardsInstall{boards};
    FixedLiveResults live;
    ScopedInstall<LiveResultsMarks> liveInstall{live};
    RecordingPopUp popUp;
    ScopedInstall<RacerPopUp> popUpInstall{popUp};
    RecordingMainWindow mainWindow;
    ScopedInstall<MainWindowPacesetters> mainWindowInstall{mainWindow};
    FakeTimingWindow window;
    std::unique_ptr<SingleCourseTiming> model;

private:
    std::size_t shownAt_ = 0;
};
