/*
 * Checks and converts the key-pad timers' clock text, and runs the set-up steps that select a
 * port, start the driver library and set the timers' clocks. The port choice is kept both in the
 * window's own field and in the shared timing data, and starting the library reads the shared one.
 * Without a library, starting and synchronising do nothing.
 */
#include "core/timing/KeyPadTimers.h"

#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimerPorts.h"

#include <algorithm>
#include <functional>

namespace {

// At most 9 digits, so std::stoi on an accepted text can neither overflow nor throw.
bool Digits(const std::string& s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Strict h:m:s with an optional fraction; ms stays 0 on every failure. "1:02:03.5" gives 3723500.
// A point with no digits after it is refused.
bool ParseKeyPadTime(const std::string& text, int32_t& ms) {
    ms = 0;
    const std::size_t c1 = text.find(':');
    const std::size_t c2 = c1 == std::string::npos ? std::string::npos : text.find(':', c1 + 1);
    if (c2 == std::string::npos) return false;
    std::string hours = text.substr(0, c1), minutes = text.substr(c1 + 1, c2 - c1 - 1);
    std::string seconds = text.substr(c2 + 1), fraction;
    if (std::size_t point = seconds.find('.'); point != std::string::npos) {
        fraction = seconds.substr(point + 1);
        seconds.resize(point);
        if (!Digits(fraction)) return false;
    }
    if (!Digits(hours) || !Digits(minutes) || !Digits(seconds)) return false;
    const int h = std::stoi(hours), m = std::stoi(minutes), s = std::stoi(seconds);
    if (h > 23 || m > 59 || s > 59) return false;
    // Pads or cuts to milliseconds: "5" becomes 500, "1234" becomes 123, no fraction 000.
    fraction = (fraction + "000").substr(0, 3);
    ms = ((h * 60 + m) * 60 + s) * 1000 + std::stoi(fraction);
    return true;
}

bool CheckClockField(const std::string& field, const std::string& text, int highest, int& value) {
    const std::string t = TrimBlanks(text);
    // -1 marks text that is not a number, so the range test below refuses it too.
    value = Digits(t) ? std::stoi(t) : -1;
    if (value >= 0 && value <= highest) return true;
    ShowError(field + " '" + t + "'\r\rMust be a number from 0 to " + std::to_string(highest));
    return false;
}

void KeyPadTimers::FormShow() {
    const int port = ports_.TimingData().Port;
    // A stored port outside 1 to 9, such as the 0 that NoTimerClick writes, leaves the current
    // choice alone.
    if (port >= 1 && port <= 9) Port = port;
}

void KeyPadTimers::PortChange(int port) {
    Port = std::clamp(port, 1, 9);
    ports_.C.TimerPort = std::to_string(Port);
    ports_.TimingData().Port = static_cast<uint8_t>(Port);
}

void KeyPadTimers::InitializeClick(const std::function<void(const std::string&)>& step) {
    if (!library_) return;
    // The caption changes before each library call, so step can show which one is under way.
    auto show = [&](int n) {
        InitializeCaption = "Step " + std::to_string(n);
        if (step) step(InitializeCaption);
    };
    show(1);
    library_->dll_initialize_dll_task();
    show(2);
    library_->dll_set_number_of_timers(std::clamp(NumberOfDevices, 1, 9));
    show(3);
    library_->dll_set_comm_port(ports_.TimingData().Port);
    show(4);
    library_->dll_start_communicating_with_timers();
    if (ResetTimers) {
        show(5);
        library_->dll_reset_timers();
    }
    InitializeCaption = "Running";
    OKEnabled = true;
    NoTimerEnabled = false;
    ports_.KeyPadsRunning = true;
}

void KeyPadTimers::NoTimerClick() {
    ports_.C.TimerPort = NoPort;
    ports_.C.TimerType = 0;
    ports_.TimingData().Index = 0;
    ports_.TimingData().Port = 0;
    ShowInformation("The Timer and Serial Port have been set to 'none'\rTo set to a different timer use the menu "
                    "and go to Timer | Setup and Test");
}

bool KeyPadTimers::SendClick(const std::string& hour, const std::string& minute) {
    int h = 0, m = 0;
    // Stops at the first bad field, so the operator gets one error and nothing is sent.
    if (!CheckClockField("Hour", hour, 23, h) || !CheckClockField("Minute", minute, 59, m)) return false;
    // The library takes hh:mm:ss, whatever padding was typed.
    SyncTimers(1, IntToStrZero(h, 2) + ":" + IntToStrZero(m, 2) + ":00");
    return true;
}

void KeyPadTimers::SyncToComputerClick() {
    SyncTimers(0, "");
}

void KeyPadTimers::SyncTimers(int32_t method, const std::string& time) {
    if (library_) library_->dll_synch_timers(method, time.substr(0, KeyPadSyncTextCapacity));
}
