#pragma once
// What a timing screen's model reaches outside the race: the timing log, the timer's printer, the scoreboard
// engine, the live-results marks, the racer pop-up, the main window's pacesetter controls and the screen's
// own window. Each is an interface; a pointer left empty means the program's own part.

#include "core/race/Race.h"
#include "core/timing/ScoreboardEngine.h"

#include <string>

class TimingDevice;

// The timing log; the program's one writes to the paged log with printing allowed.
class TimingLogWriter {
public:
    virtual ~TimingLogWriter() = default;
    virtual void AddToLog(const std::string& s) = 0;
};

// The printer strip of the connected timer.
class TimerPrinterOutput {
public:
    virtual ~TimerPrinterOutput() = default;
    // The timer-printer library is open, or the timer is a CP 540.
    virtual bool PrinterAvailable() = 0;
    // May throw when the line cannot be sent.
    virtual void SendToPrinter(const std::string& s) = 0;
};

// The live-results record of a competitor as the change check would send it now.
class LiveResultsMarks {
public:
    virtual ~LiveResultsMarks() = default;
    virtual std::string LTResultRecord(const CompType& comp) = 0;
};

// The pop-up of racer actions, shown modally for a racer clicked in list ListCode (1 start, 2 on course,
// 3 finished) at PopupTop pixels below the top of the screen.
class RacerPopUp {
public:
    virtual ~RacerPopUp() = default;
    virtual void CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) = 0;
};

// The main window's pacesetter choice and pace-time box of a course, rewritten when a pacesetter finishes.
class MainWindowPacesetters {
public:
    virtual ~MainWindowPacesetters() = default;
    virtual void PacesetterTimed(int Course, const std::string& ComboText, const std::string& TimeText) = 0;
};

// The timing screen's window: the timers it runs and what only the window knows.
class TimingScreenWindow {
public:
    virtual ~TimingScreenWindow() = default;
    // Lets the window system handle what is pending (other timers, clicks) in the middle of a tick.
    virtual void ProcessMessages() {}
    virtual void SetPollTimer(bool /*on*/) {}
    virtual void SetTextScoreboardTimer(bool /*on*/) {}
    virtual void FocusStartGrid() {}
    // The focus is on the start grid or on the pacesetter grid.
    virtual bool StartOrPacesetterGridFocused() { return false; }
    // The first serial remote-station port is open or the remote-station listener is active.
    virtual bool RemoteStationReachable() { return false; }
};

// The parts a timing model talks to; empty pointers resolve to the program's own.
struct TimingScreenSeams {
    TimingDevice* Device = nullptr;
    TimingLogWriter* Log = nullptr;
    TimerPrinterOutput* Printer = nullptr;
    ScoreboardEngine* Boards = nullptr;
    LiveResultsMarks* LiveResults = nullptr;
    RacerPopUp* PopUp = nullptr;
    MainWindowPacesetters* MainWindow = nullptr;
    TimingScreenWindow* Window = nullptr;

    TimingDevice& DeviceOrDefault() const;
    TimingLogWriter& LogOrDefault() const;
    ScoreboardEngine& BoardsOrDefault() const;
    LiveResultsMarks& LiveResultsOrDefault() const;
    RacerPopUp& PopUpOrDefault() const;
    MainWindowPacesetters& MainWindowOrDefault() const;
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
