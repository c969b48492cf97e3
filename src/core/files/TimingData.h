#pragma once
// Timer and scoreboard settings. The settings hold the stored copy; the set-up window works on a live copy.

#include "core/race/Checked.h"

#include <cstdint>
#include <string>

// Row 1: raw input (1..16) to single-course input (0 ignore, 1 start, 2 finish).
// Row 2: raw input to dual-course input (0 ignore, 1 left start, 2 left finish, 3 right start, 4 right finish).
using TimerMappingType = Array1<Array1<int8_t, 1, 16>, 1, 2>;

struct TimingDataType {
    uint8_t Port = 0;    // timer serial port 1..9, 0 = none
    uint8_t OldPort = 0; // configured timer port that was missing at an earlier start
    int8_t Index = 0;    // serial timer type 0..21
    TimerMappingType Mapping{};
    uint8_t SBPort = 0;
    uint8_t OldSBPort = 0;
    int8_t SBIndex = 0;                          // scoreboard type
    bool SBWC = false;                           // include 1st run time when displaying 2nd run elapsed
    Array1<Array1<int32_t, 1, 8>, 1, 2> Delay{}; // [1][1] start delay, [1][2] finish delay (ms)
    uint16_t SBBaud = 0;
    uint16_t SBDT = 0; // seconds a scoreboard freezes on a finisher
    int32_t TAG980output = 0;
    int32_t TAG980intensity = 0;
    int32_t SerialLAN = 0; // 0 serial, 1 network, 2 USB
    int32_t LANTimerIndex = 0;
    int32_t USBTimerIndex = 0;
    std::string LANTimerIP;
    int32_t LANTimerPort = 0;
    int32_t ChipPort = 0;
    bool MTNO = false;
    int32_t MTSS = 0;
    int32_t MTBW = 0;
    bool operator==(const TimingDataType&) const = default;
};

// The factory values: everything 0, empty or false except the delays of 2.5 s and a 10 s scoreboard freeze.
void DefaultTimingData(TimingDataType& data);
