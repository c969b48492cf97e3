/*
 * Filters contact bounce from timer impulses and hands the rest on in arrival order. Put writes at
 * the ring's tail or to the waiting list, Get reads at the head, and Clear resets both together
 * with the last accepted times.
 */
#include "core/timing/TimeQueue.h"

bool WithinDelay(int32_t last, int32_t tod, int32_t delay) {
    // With last 5000 and delay 300, 5299 is within and 5300 is not; the 64-bit sum cannot
    // overflow.
    return last <= tod && static_cast<int64_t>(tod) < static_cast<int64_t>(last) + delay;
}

bool ImpulseQueue::Put(int32_t input, int32_t tod, int32_t stime, const std::string& bib, int32_t delay) {
    int32_t& last = LastQueued[input];
    if (last != 0 && WithinDelay(last, tod, delay)) return false;
    last = tod;
    TimeQueueType entry{input, tod, stime, bib};
    if (count_ == TimeQueueSize || !waiting_.empty())
        waiting_.push_back(std::move(entry));
    else
        PushRing(std::move(entry));
    return true;
}

void ImpulseQueue::PushRing(TimeQueueType entry) {
    TimeQueue[TimeQueueTail] = std::move(entry);
    TimeQueueTail = Next(TimeQueueTail);
    ++count_;
}

bool ImpulseQueue::Get(TimeQueueType& entry) {
    if (count_ == 0) {
        entry = TimeQueueType{};
        return false;
    }
    entry = std::move(TimeQueue[TimeQueueHead]);
    TimeQueue[TimeQueueHead] = TimeQueueType{};
    TimeQueueHead = Next(TimeQueueHead);
    --count_;
    // Refilling the freed slot at once keeps the ring ahead of the waiting list in age.
    if (!waiting_.empty()) {
        PushRing(std::move(waiting_.front()));
        waiting_.pop_front();
    }
    return true;
}

void ImpulseQueue::Clear() {
    TimeQueue.Fill(TimeQueueType{});
    TimeQueueHead = 1;
    TimeQueueTail = 1;
    LastQueued.Fill(0);
    count_ = 0;
    waiting_.clear();
}
