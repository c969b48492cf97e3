#pragma once
// Small fakes of the seams the device layer talks through.

#include "core/seams/ByteLink.h"
#include "core/seams/KeyPadLibrary.h"
#include "core/seams/PTBdll.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class RecordingLink : public ByteLink {
public:
    bool IsOpen() const override { return Open; }
    bool Write(std::string_view bytes) override {
        if (Fail) return false;
        Written += bytes;
        return true;
    }
    int64_t OutputFree() const override { return 4096; }
    void Arrive(std::string_view bytes) { Received(bytes); }

    bool Open = true;
    bool Fail = false;
    std::string Written;
};

class FakePTB : public PTBLibrary {
public:
    int32_t PTB_Open(int32_t) override { return 1; }
    int32_t PTB_Close(int32_t) override { return 0; }
    int32_t PTB_ClearMemory(int32_t) override { return 0; }
    int32_t PTB_SetDateTime(int32_t, const PTBDateTimeType&) override { return 0; }
    int32_t PTB_EnableMessage(int32_t, int32_t) override { return 0; }
    int32_t PTB_GetMessageCount(int32_t) override { return Count ? *Count : static_cast<int32_t>(Messages.size()); }
    bool PTB_GetMessage(int32_t, PTBMessageType& buffer) override {
        if (Messages.empty()) return false;
        buffer = Messages.front();
        Messages.pop_front();
        return true;
    }
    int32_t PTB_WriteToLine(int32_t, const PTBTextType&) override { return 0; }
    int32_t PTB_WriteToPrinter(int32_t handle, const PTBTextType& text) override {
        Printed.emplace_back(text.begin(), text.end());
        Handles.push_back(handle);
        return 0;
    }

    std::optional<int32_t> Count; // the count the library claims; none: the real number
    std::deque<PTBMessageType> Messages;
    std::vector<std::string> Printed;
    std::vector<int32_t> Handles;
};

class FakeKeyPads : public KeyPadLibrary {
public:
    void dll_initialize_dll_task() override {}
    void dll_set_number_of_timers(int32_t) override {}
    void dll_set_comm_port(int32_t) override {}
    void dll_start_communicating_with_timers() override {}
    void dll_reset_timers() override {}
    void dll_synch_timers(int32_t, const std::string&) override {}
    bool dll_get_next_timer_record(KeyPadRecord& record) override {
        if (Records.empty()) return false;
        record = Records.front();
        Records.pop_front();
        return true;
    }
    std::deque<KeyPadRecord> Records;
};
