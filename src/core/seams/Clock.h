#pragma once
// Wall-clock time of day and date, and a monotonic count for intervals. Intervals (autosave, freezes,
// de-bounce of the computer clock, time-outs) use the monotonic count so that a clock set back or
// midnight never stalls them.

#include "core/seams/Installed.h"

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual int32_t TimeOfDayMs() = 0; // ms since local midnight
    virtual int32_t TodayDate() = 0;   // yyyymmdd, local
    virtual int64_t MonotonicMs() = 0; // never goes back
};
template <> Clock& NullSeam<Clock>();

// The clock in force: the computer's clock unless a test installed another one.
inline Clock& SystemClock() {
    return Installed<Clock>::Get();
}
