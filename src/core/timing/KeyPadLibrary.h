#pragma once
// What the device layer needs of the driver library of the Summit Systems SRT1000 key-pad timers: start it
// in four steps, reset or synchronise the timers' clocks, and fetch one timing record at a time.

#include <cstdint>
#include <string>

struct KeyPadRecord {
    int32_t Device = 0;
    int32_t Input = 0;
    std::string TimeText; // the time of day as text, followed by one extra character
};

constexpr std::size_t KeyPadSyncTextCapacity = 202;

class KeyPadLibrary {
public:
    virtual ~KeyPadLibrary() = default;
    virtual void dll_initialize_dll_task() = 0;
    virtual void dll_set_number_of_timers(int32_t count) = 0; // 1..9
    virtual void dll_set_comm_port(int32_t port) = 0;
    virtual void dll_start_communicating_with_timers() = 0;
    // Clears the timers and sets their clocks to 0.
    virtual void dll_reset_timers() = 0;
    // Method 1: to the given "h:m:00"; method 0: to the computer clock (empty text).
    virtual void dll_synch_timers(int32_t method, const std::string& time) = 0;
    // True when a record was delivered.
    virtual bool dll_get_next_timer_record(KeyPadRecord& record) = 0;
};
