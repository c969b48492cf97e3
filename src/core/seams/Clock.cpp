/*
 * Answers the clock questions from the computer itself: time of day and date from the system clock
 * in local time, intervals from the steady clock, which setting the time does not move.
 */
#include "core/seams/Clock.h"

#include <chrono>
#include <ctime>

namespace {

class LocalClock : public Clock {
public:
    int32_t TimeOfDayMs() override {
        using namespace std::chrono;
        // One reading supplies both the seconds and the milliseconds, so the two parts belong
        // together: 01:02:03.250 gives 3723250.
        auto now = system_clock::now();
        std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    }
    int32_t TodayDate() override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // tm_year counts from 1900 and tm_mon from 0, so 105, 2 and 7 give 20050307.
        return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    }
    int64_t MonotonicMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

// The clock is no outside resource: without an installed one the program reads the computer's own.
template <> Clock& NullSeam<Clock>() {
    static LocalClock local;
    return local;
}
