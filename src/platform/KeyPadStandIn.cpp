/*
 * Logs the set-up, reset and synch calls as text and hands out queued records first in, first out.
 * Records may be queued at any time but come out only after initialize and then start.
 */
#include "platform/KeyPadStandIn.h"

void KeyPadStandIn::QueueRecord(int32_t device, int32_t input, const std::string& timeText) {
    records_.push_back({device, input, timeText + " "});
}

void KeyPadStandIn::dll_initialize_dll_task() {
    calls_.push_back("initialize");
    initialized_ = true;
}

void KeyPadStandIn::dll_set_number_of_timers(int32_t count) {
    calls_.push_back("timers " + std::to_string(count));
}

void KeyPadStandIn::dll_set_comm_port(int32_t port) {
    calls_.push_back("port " + std::to_string(port));
}

void KeyPadStandIn::dll_start_communicating_with_timers() {
    calls_.push_back("start");
    // A start before initialize leaves this false, and a later initialize alone does not change
    // it.
    communicating_ = initialized_;
}

void KeyPadStandIn::dll_reset_timers() {
    calls_.push_back("reset");
    records_.clear(); // the timers forget what they held
}

void KeyPadStandIn::dll_synch_timers(int32_t method, const std::string& time) {
    calls_.push_back("synch " + std::to_string(method) + " " + time.substr(0, KeyPadSyncTextCapacity));
}

bool KeyPadStandIn::dll_get_next_timer_record(KeyPadRecord& record) {
    // On false the caller's record stays untouched.
    if (!communicating_ || records_.empty()) return false;
    record = records_.front();
    records_.pop_front();
    return true;
}
