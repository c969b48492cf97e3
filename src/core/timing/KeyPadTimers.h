#pragma once
// The key-pad timers' two windows as logic: starting the library in its steps (once per run), giving the
// timer up, fetching one record, and setting the timers' clocks from the options window. Times from the
// library are read without a message box: the poll runs in the device layer's tick.

#include "core/timing/KeyPadLibrary.h"

#include <cstdint>
#include <functional>
#include <string>

class TimerPorts;

// A key-pad time of day "h:m:s" with an optional fraction; hours 0..23, minutes and seconds 0..59.
bool ParseKeyPadTime(const std::string& text, int32_t& ms);

class KeyPadTimers {
public:
    KeyPadTimers(TimerPorts& ports, KeyPadLibrary*& library) : ports_(ports), library_(library) {}

    // ---- The SRT1000 window ----

    // When shown: the port list shows the set-up window's timer port.
    void FormShow();
    // A port chosen in its list (1..9): the set-up window's timer port follows.
    void PortChange(int port);
    // The start in its steps; step reports the caption of each step ("Step 1" .. "Step 5").
    void InitializeClick(const std::function<void(const std::string&)>& step);
    void NoTimerClick();

    int NumberOfDevices = 1; // 1..9
    int Port = 1;            // 1..9
    bool ResetTimers = false;
    std::string InitializeCaption = "Initialize SRT 1000 Timer(s)";
    bool OKEnabled = false;
    bool NoTimerEnabled = true;

    // ---- The options window ----

    // Hour and minute as typed; false, after the error naming the field, when either is out of its range.
    bool SendClick(const std::string& hour, const std::string& minute);
    void SyncToComputerClick();
    // Method 1 with "h:m:00", method 0 with an empty text; the text is cut to the library's capacity.
    void SyncTimers(int32_t method, const std::string& time);

private:
    TimerPorts& ports_;
    KeyPadLibrary*& library_;
};

// A typed hour or minute: false, after the error naming the field, when it is not a number in 0..highest.
bool CheckClockField(const std::string& field, const std::string& text, int highest, int& value);
