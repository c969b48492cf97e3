#pragma once
// The real main window for a test: a clean race and settings, a hand-set clock, the scripted prompter and a
// private folder for the data and the instance lock.

#include "../support/TempFolder.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "data/Clock.h"
#include "data/Defaults.h"
#include "data/HeaderPage.h"
#include "data/Race.h"
#include "data/ScriptedPrompter.h"
#include "data/TamselLib.h"

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock(&clock);
        Defaults = DefaultsType{};
        HeaderPage = RaceHeaderPageType{};
        TimingScreens = TimingScreensType{};
        CloseWanted = false;
        NewRace(Race);
    }
    void TearDown() override {
        if (MainForm()) MainForm()->hide();
        program.reset();
        TimingScreens = TimingScreensType{};
        SetClock(nullptr);
    }

    QString LockPath() const { return QString::fromStdString((folder / "instance.lock").string()); }

    // Starts the program as its entry does; the main window's first show runs the start-up.
    TMainForm* StartProgram() {
        program = std::make_unique<VelmoraProgram>(ProgramOptions{LockPath()});
        if (!program->Start()) return nullptr;
        MainForm()->EndProgram = [this](int code) { endCode = code; };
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
            RunType* run = GetRun(c, 1, 1 + i % 2);
            run->Status = i % 17 ? RunFinished : RunDNF;
            run->StartTOD = 36000000 + i * 1000;
            run->FinishTOD = run->Status == RunFinished ? run->StartTOD + 40000 + i * 37 % 9000 : 0;
        }
    }

    ManualClock clock;
    ScopedPrompter prompter;
    TempFolder folder;
    std::unique_ptr<VelmoraProgram> program;
    int endCode = -1;
};
