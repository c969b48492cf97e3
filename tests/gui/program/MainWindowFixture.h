#pragma once
// The real main window for a test: a clean race and settings, a hand-set clock, the scripted prompter and a
// private folder for the data and the instance lock.

#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgramExit.h"
#include "gui/program/MainForm.h"
#include "gui/program/Program.h"
#include "support/Installation.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Answers the modal windows of a test as they come up: each step waits for the window of its name to be the
// active modal window and then acts on it.
class ModalScript {
public:
    ModalScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    }
    void Then(const char* window, std::function<void(QWidget*)> action) {
        steps_.push_back({window, std::move(action)});
        timer_.start();
    }
    // Clicks the button of the given name in the window.
    static std::function<void(QWidget*)> Click(const char* button) {
        return [button](QWidget* w) { w->findChild<QAbstractButton*>(QLatin1String(button))->click(); };
    }
    bool Done() const { return steps_.empty(); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (steps_.empty() || !modal || modal->objectName() != QLatin1String(steps_.front().first)) return;
        auto action = std::move(steps_.front().second);
        steps_.pop_front();
        if (steps_.empty()) timer_.stop();
        action(modal);
    }
    std::deque<std::pair<const char*, std::function<void(QWidget*)>>> steps_;
    QTimer timer_;
};

// The program's end, noted instead of ending the test program.
class RecordedExit : public ProgramExit {
public:
    explicit RecordedExit(int& code) : code_(code) {}
    void EndProgram(int code) override { code_ = code; }

private:
    int& code_;
};

class MainWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (MainForm()) MainForm()->hide();
        program.reset();
    }

    QString LockPath() const { return QString::fromStdString((install.Root() / "instance.lock").string()); }

    // Starts the program as its entry does, on a data folder from an earlier start; the main window's first
    // show runs the start-up.
    TMainForm* StartProgram() {
        install.PrepareDataFolder();
        return StartProgramFirstRun();
    }
    // Starts the program on whatever the documents folder holds (nothing: the first start).
    TMainForm* StartProgramFirstRun() {
        // One program at a time, as in the executable: an earlier one ends before the next installs its seams.
        program.reset();
        program = std::make_unique<VelmoraProgram>(ProgramOptions{LockPath()});
        if (!program->Start()) return nullptr;
        return MainForm();
    }
    TMainForm* MainForm() const { return program ? program->MainForm() : nullptr; }

    template <typename T> T* Find(const char* name) const { return MainForm()->findChild<T*>(QLatin1String(name)); }

    // Runs the clock timer once after the clock moved on by ms.
    void Tick1(int64_t ms = 100) {
        clock.Advance(ms);
        MainForm()->Timer1Timer();
    }
    // Runs the grid refresh the given number of times, 10 ms apart.
    void Tick2(int times) {
        for (int i = 0; i < times; ++i) {
            clock.Advance(10);
            MainForm()->Timer2Timer();
        }
    }

    // A race of n competitors with names, towns, birth dates, payments and finished, failed and running runs.
    static void FillRace(int n) {
        static const char* const First[] = {"Ann", "Bob", "Carla", "Dirk", "Eva", "Finn", "Greta", "Hugo"};
        static const char* const Last[] = {"Smith", "Jones", "Berger", "Novak", "Keller", "Moreau", "Lind"};
        static const char* const Towns[] = {"Aspen", "Vail", "Stowe", "Taos", "Alta"};
        for (int i = 1; i <= n; ++i) {
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = std::to_string(i);
            c.FirstName = First[i % 8];
            c.LastName = Last[i % 7];
            c.City = Towns[i % 5];
            c.State = "CO";
            c.Zip = std::to_string(81600 + i % 50);
            c.Birthdate = 19500000 + (i % 60) * 10000 + (i % 12 + 1) * 100 + i % 28 + 1;
            c.Age = 15 + i % 60;
            c.Sex = i % 2 ? 'M' : 'F';
            c.Discipline = 'A';
            c.Paid = i % 10 ? 2500 : 0;
            if (i % 3 == 0) continue;
            RunType* run = GetRun(Race, c, 1, 1 + i % 2);
            run->Status = i % 17 ? RunFinished : RunDNF;
            run->StartTOD = 36000000 + i * 1000;
            run->FinishTOD = run->Status == RunFinished ? run->StartTOD + 40000 + i * 37 % 9000 : 0;
        }
    }

    ScopedClock clock;
    ScopedPrompter prompter;
    Installation install;
    ModalScript modals;
    std::unique_ptr<VelmoraProgram> program;
    int endCode = -1;
    RecordedExit recordedExit{endCode};
    ScopedInstall<ProgramExit> exitInstall{recordedExit};
};
