#pragma once
// What a timing screen's model reaches outside the race. The program-wide ones are installed (Installed<T>):
// the timing log, the scoreboard engine (core/timing/ScoreboardEngine.h), the live-results marks, the racer
// pop-up and the main window's pacesetter controls. What belongs to one screen, its device layer, the printer
// of its timer and its own window, is given to the model when it is made: screens exist side by side.

#include "core/race/Race.h"
#include "core/seams/Installed.h"
#include "core/timing/ScoreboardEngine.h"

#include <string>

class TimingDevice;

// The timing log; without another one installed, the lines go to the paged log with printing allowed.
class TimingLogWriter {
public:
    virtual ~TimingLogWriter() = default;
    virtual void AddToLog(const std::string& s) = 0;
};
template <> TimingLogWriter& NullSeam<TimingLogWriter>();

// The printer strip of the connected timer.
class TimerPrinterOutput {
public:
    virtual ~TimerPrinterOutput() = default;
    // The timer-printer library is open, or the timer is a CP 540.
    virtual bool PrinterAvailable() = 0;
    // May throw when the line cannot be sent.
    virtual void SendToPrinter(const std::string& s) = 0;
};

// The live-results records of a competitor as the change check would send them now.
class LiveResultsMarks {
public:
    virtual ~LiveResultsMarks() = default;
    virtual std::string LTResultRecord(const CompType& comp) = 0;
    virtual std::string LTCompRecord(const CompType& comp) = 0;
};
template <> LiveResultsMarks& NullSeam<LiveResultsMarks>();

// The pop-up of racer actions, shown modally for a racer clicked in list ListCode (1 start, 2 on course,
// 3 finished) at PopupTop pixels below the top of the screen.
class RacerPopUp {
public:
    virtual ~RacerPopUp() = default;
    virtual void CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) = 0;
};
template <> RacerPopUp& NullSeam<RacerPopUp>();

// The main window's pacesetter choice and pace-time box of a course, rewritten when a pacesetter finishes.
class MainWindowPacesetters {
public:
    virtual ~MainWindowPacesetters() = default;
    virtual void PacesetterTimed(int Course, const std::string& ComboText, const std::string& TimeText) = 0;
};
template <> MainWindowPacesetters& NullSeam<MainWindowPacesetters>();

// The timing screen's window: the timers it runs and what only the window knows. A tick asks it questions
// but never hands it control: nothing else of the program runs in the middle of a tick.
class TimingScreenWindow {
public:
    virtual ~TimingScreenWindow() = default;
    virtual void SetPollTimer(bool /*on*/) {}
    virtual void SetTextScoreboardTimer(bool /*on*/) {}
    virtual void FocusStartGrid() {}
    // The focus is on the start grid or on the pacesetter grid.
    virtual bool StartOrPacesetterGridFocused() { return false; }
    // The first serial remote-station port is open or the remote-station listener is active.
    virtual bool RemoteStationReachable() { return false; }
};

// One screen's own parts, given when its model is made; an empty pointer means the program's device layer,
// the printer of that device's timer, and a window that does nothing.
struct TimingScreenSeams {
    TimingDevice* Device = nullptr;
    TimerPrinterOutput* Printer = nullptr;
    TimingScreenWindow* Window = nullptr;

    TimingDevice& DeviceOrDefault() const;
    TimingScreenWindow& WindowOrDefault() const;
};

// True when the timer is a TAG Heuer CP 540: on the serial line as its type, or on the network.
bool TimerIsCP540(const TimingDevice& device);

// The printer of the timer that a device layer is connected to.
class TimingDevicePrinter : public TimerPrinterOutput {
public:
    explicit TimingDevicePrinter(TimingDevice& device) : device_(device) {}
    bool PrinterAvailable() override;
    void SendToPrinter(const std::string& s) override;

private:
    TimingDevice& device_;
};
