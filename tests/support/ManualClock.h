#pragma once
#include "core/seams/Clock.h"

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

// A manual clock in force for the life of a scope; the previous clock comes back after it.
class ScopedClock : public ManualClock {
public:
    ScopedClock() : install_(*this) {}

private:
    ScopedInstall<Clock> install_;
};
