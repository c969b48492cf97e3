#pragma once
// The impulse queue between the timer links and the open timing screen. It is a ring of 400 entries that the
// screen drains on every tick of its timer; impulses that arrive while the ring is full (a screen whose timer
// is stopped by a dialog) wait behind it in arrival order, so none is ever lost or overwritten.

#include "core/race/Checked.h"

#include <cstdint>
#include <deque>
#include <string>

constexpr int TimeQueueSize = 400;

struct TimeQueueType {
    int32_t Channel = 0; // course input: single 1 start, 2 finish; dual 1..4
    int32_t TTime = 0;   // time of day by the timer's clock, ms
    int32_t STime = 0;   // time of day by the computer's clock when queued, ms
    std::string Bib;     // sent by the timer, empty when none
    bool operator==(const TimeQueueType&) const = default;
};

class ImpulseQueue {
public:
    // De-bounces one impulse on a course input (1..4) and appends it. False when it fell within the delay
    // after the last impulse accepted on that input.
    bool Put(int32_t input, int32_t tod, int32_t stime, const std::string& bib, int32_t delay);

    bool NotEmpty() const { return count_ > 0 || !waiting_.empty(); }
    // The oldest impulse; false and an all-zero entry when there is none.
    bool Get(TimeQueueType& entry);
    // Empties the queue and forgets the de-bounce memory.
    void Clear();

    // Impulses not yet taken, and how many of them wait behind the full ring.
    int Pending() const { return count_ + static_cast<int>(waiting_.size()); }
    int WaitingBehindRing() const { return static_cast<int>(waiting_.size()); }

    // Per course input the timer time of the last accepted impulse; 0 = none yet.
    int32_t LastQueuedOn(int input) const { return LastQueued[input]; }

    Array1<TimeQueueType, 1, TimeQueueSize> TimeQueue;
    int TimeQueueHead = 1; // next entry to read
    int TimeQueueTail = 1; // next entry to write
    Array1<int32_t, 1, 4> LastQueued{};

private:
    static int Next(int i) { return i == TimeQueueSize ? 1 : i + 1; }
    void PushRing(TimeQueueType entry);

    int count_ = 0;                     // entries held by the ring
    std::deque<TimeQueueType> waiting_; // arrived while the ring was full, oldest first
};

// True when an impulse at tod falls within the delay after the last one at last (last <= tod < last + delay).
// An impulse earlier than the last one, as after midnight or a timer reset, is never within it.
bool WithinDelay(int32_t last, int32_t tod, int32_t delay);
