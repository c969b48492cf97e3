#include "core/timing/TimingScreenSeams.h"

#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"

namespace {

constexpr int32_t SerialConnection = 0;
constexpr int32_t NetworkConnection = 1;
constexpr int32_t LANTimerCP540 = 1;

class PagedLog : public TimingLogWriter {
public:
    // The leading :: is needed to reach the free function, since the plain name would find this
    // method. True lets the line be printed and copied.
    void AddToLog(const std::string& s) override { ::AddToLog(s, true); }
};

// Without live-results records every record already sent counts as changed, so nothing stale stays.
class NoLiveResults : public LiveResultsMarks {
public:
    std::string LTResultRecord(const CompType&) override {
        ReportMissingSeam("live-results sender", "result record");
        return {};
    }
    std::string LTCompRecord(const CompType&) override {
        ReportMissingSeam("live-results sender", "competitor record");
        return {};
    }
};

class NoPopUp : public RacerPopUp {
public:
    void CompPopupAction(int, int, const std::string&) override { ReportMissingSeam("racer pop-up", "show"); }
};

class NoMainWindowPacesetters : public MainWindowPacesetters {
public:
    void PacesetterTimed(int, const std::string&, const std::string&) override {
        ReportMissingSeam("main window", "pacesetter timed");
    }
};

// One window object is shared by all seams that have no Window of their own.
TimingScreenWindow noWindow;

} // namespace

// The timing log is the core's own.
template <> TimingLogWriter& NullSeam<TimingLogWriter>() {
    static PagedLog paged;
    return paged;
}

template <> LiveResultsMarks& NullSeam<LiveResultsMarks>() {
    static NoLiveResults none;
    return none;
}

template <> RacerPopUp& NullSeam<RacerPopUp>() {
    static NoPopUp none;
    return none;
}

template <> MainWindowPacesetters& NullSeam<MainWindowPacesetters>() {
    static NoMainWindowPacesetters none;
    return none;
}

bool TimerIsCP540(const TimingDevice& device) {
    const TimingDataType& data = device.TimingData;
    // Each index counts only with its own connection, so a CP 540 left selected in Index does not
    // count once SerialLAN is 1.
    return (data.SerialLAN == SerialConnection && data.Index == TimerTagCP540) ||
           (data.SerialLAN == NetworkConnection && data.LANTimerIndex == LANTimerCP540);
}

bool TimingDevicePrinter::PrinterAvailable() {
    // This goes by the library's open flag and the settings, not by the state of the port: with a
    // closed port a line is still dropped in SendTo540Printer.
    return device_.PTBOpen || TimerIsCP540(device_);
}

void TimingDevicePrinter::SendToPrinter(const std::string& s) {
    // PrinterBehind and LinkWriteError pass through to the caller.
    device_.SendToPrinter(s);
}

TimingDevice& TimingScreenSeams::DeviceOrDefault() const {
    // Looked up at each call, so a Device set later takes effect at once.
    return Device ? *Device : DeviceLayer;
}
TimingScreenWindow& TimingScreenSeams::WindowOrDefault() const {
    return Window ? *Window : noWindow;
}
