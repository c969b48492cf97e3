#pragma once
// Wall-clock time of day and date, and a monotonic count for intervals. Intervals (autosave, freezes,
// de-bounce of the computer clock, time-outs) use the monotonic count so that a clock set back or
// midnight never stalls them.

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual int32_t TimeOfDayMs() = 0; // ms since local midnight
    virtual int32_t TodayDate() = 0;   // yyyymmdd, local
    virtual int64_t MonotonicMs() = 0; // never goes back
};

// The clock in force: the system clock unless a test installed another one.
Clock& SystemClock();
void SetClock(Clock* clock);

// A clock that tests set by hand.
class ManualClock : public Clock {
public:
    int32_t TimeOfDayMs() override { return TimeOfDay; }
    int32_t TodayDate() override { return Date; }
    int64_t MonotonicMs() override { return Monotonic; }
    void Advance(int64_t ms) {
        Monotonic += ms;
        TimeOfDay = static_cast<int32_t>((TimeOfDay + ms) % 86400000);
    }

    int32_t TimeOfDay = 36000000;
    int32_t Date = 20151220;
    int64_t Monotonic = 1000000;
};
