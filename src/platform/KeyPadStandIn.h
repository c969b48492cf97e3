#pragma once
// Our stand-in for the driver library of the SRT1000 key-pad timers: it keeps the calls made to it in order
// and hands out scripted timing records once communication has started.

#include "core/timing/KeyPadLibrary.h"

#include <deque>
#include <string>
#include <vector>

class KeyPadStandIn : public KeyPadLibrary {
public:
    // A record as the library delivers it: the time text followed by one extra character.
    void QueueRecord(int32_t device, int32_t input, const std::string& timeText);
    // Each call as a short text: "initialize", "timers 2", "port 3", "start", "reset", "synch 1 9:5:00".
    const std::vector<std::string>& Calls() const { return calls_; }
    bool Communicating() const { return communicating_; }

    void dll_initialize_dll_task() override;
    void dll_set_number_of_timers(int32_t count) override;
    void dll_set_comm_port(int32_t port) override;
    void dll_start_communicating_with_timers() override;
    void dll_reset_timers() override;
    void dll_synch_timers(int32_t method, const std::string& time) override;
    bool dll_get_next_timer_record(KeyPadRecord& record) override;

private:
    std::vector<std::string> calls_;
    std::deque<KeyPadRecord> records_;
    bool initialized_ = false;
    bool communicating_ = false;
};
