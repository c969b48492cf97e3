/*
 * Stands in for the links, device libraries and set-up windows behind the device code, so a test
 * can run that code without hardware. What the code sends or asks for is kept in public containers
 * and counters for the test to compare. What a device would send is put in by the test: bytes
 * through Arrive, messages and records through queues emptied from the front, a connect result
 * through Answer. Switches such as Fail, Handle, Present and Free choose how a call turns out and
 * must be set before that call.
 */
#pragma once
// Small fakes of the seams the device layer talks through.

#include "core/seams/ByteLink.h"
#include "core/timing/KeyPadLibrary.h"
#include "core/timing/PTBLibrary.h"
#include "core/timing/TimerLinks.h"
#include "core/timing/TimingSetupWindows.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

class RecordingLink : public ByteLink {
public:
    bool IsOpen() const override { return Open; }
    bool Write(std::string_view bytes) override {
        // Only Fail decides the result; Open is not looked at, so a test that wants writes refused
        // has to set Fail.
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
    int32_t PTB_Open(int32_t port) override {
        OpenedPorts.push_back(port);
        return Handle;
    }
    int32_t PTB_Close(int32_t) override {
        ++Closes;
        return 0;
    }
    int32_t PTB_ClearMemory(int32_t) override {
        ++Clears;
        return 0;
    }
    int32_t PTB_SetDateTime(int32_t, const PTBDateTimeType& dateTime) override {
        DateTimes.push_back(dateTime);
        return 0;
    }
    int32_t PTB_EnableMessage(int32_t, int32_t) override { return 0; }
    int32_t PTB_GetMessageCount(int32_t) override {
        ++CountCalls;
        // With Count set, the claim can differ from what is there: Count = 3 with one message
        // queued gives one successful PTB_GetMessage and then false.
        return Count ? *Count : static_cast<int32_t>(Messages.size());
    }
    bool PTB_GetMessage(int32_t, PTBMessageType& buffer) override {
        // On an empty queue the caller's buffer is left as it was.
        if (Messages.empty()) return false;
        buffer = Messages.front();
        Messages.pop_front();
        return true;
    }
    int32_t PTB_WriteToLine(int32_t, const PTBTextType& text) override {
        // Copies the text from begin to end, so any padding is part of the string a test compares.
        Lines.emplace_back(text.begin(), text.end());
        return 0;
    }
    int32_t PTB_WriteToPrinter(int32_t handle, const PTBTextType& text) override {
        Printed.emplace_back(text.begin(), text.end());
        // Grows together with Printed, so Handles[i] belongs to Printed[i]. PTB_WriteToLine notes
        // no handle.
        Handles.push_back(handle);
        return 0;
    }

    std::optional<int32_t> Count; // the count the library claims; none: the real number
    std::deque<PTBMessageType> Messages;
    std::vector<std::string> Printed;
    std::vector<std::string> Lines;
    std::vector<int32_t> Handles;
    int32_t Handle = 1; // what an open returns; 0: no timer answers
    std::vector<int32_t> OpenedPorts;
    std::vector<PTBDateTimeType> DateTimes;
    int Closes = 0;
    int Clears = 0;
    int CountCalls = 0;
};

// The calls go into one list with their arguments, such as "timers 4", so a test can check their
// order as well. Fetching a record is not noted, as polling would swamp the list.
class FakeKeyPads : public KeyPadLibrary {
public:
    void dll_initialize_dll_task() override { Calls.push_back("initialize"); }
    void dll_set_number_of_timers(int32_t n) override { Calls.push_back("timers " + std::to_string(n)); }
    void dll_set_comm_port(int32_t port) override { Calls.push_back("port " + std::to_string(port)); }
    void dll_start_communicating_with_timers() override { Calls.push_back("start"); }
    void dll_reset_timers() override { Calls.push_back("reset"); }
    void dll_synch_timers(int32_t method, const std::string& time) override {
        Calls.push_back("synch " + std::to_string(method) + " " + time);
    }
    bool dll_get_next_timer_record(KeyPadRecord& record) override {
        if (Records.empty()) return false;
        record = Records.front();
        Records.pop_front();
        return true;
    }
    std::deque<KeyPadRecord> Records;
    std::vector<std::string> Calls;
};

// A serial port that opens on the ports said to be present and can be lost.
class FakeSerialPort : public SerialPortLink {
public:
    // With no argument no port is present and every Open fails.
    explicit FakeSerialPort(std::set<int> present = {}) : Present(std::move(present)) {}
    bool IsOpen() const override { return open_; }
    bool Write(std::string_view bytes) override {
        if (!open_) return false;
        Written += bytes;
        Writes.emplace_back(bytes);
        return true;
    }
    int64_t OutputFree() const override { return open_ ? Free : 0; }
    bool Open(int port, const SerialLineSettings& line) override {
        // Closes first, as a port object holds one port at a time. With only port 3 present,
        // Open(3) then Open(5) leaves Opens 2, Closes 1 and the link closed, while Port() still
        // returns 3.
        Close();
        ++Opens;
        if (Present.count(port) == 0) return false;
        open_ = true;
        port_ = port;
        line_ = line;
        return true;
    }
    void Close() override {
        // Counts only the closing of an open port. Lose does not come through here, so Closes
        // tells a deliberate close from a lost device.
        if (open_) ++Closes;
        open_ = false;
    }
    int Port() const override { return port_; }
    SerialLineSettings Line() const override { return line_; }
    // The device went away.
    void Lose() { open_ = false; }
    void Arrive(std::string_view bytes) { Received(bytes); }

    std::set<int> Present;
    std::string Written;
    std::vector<std::string> Writes; // one per write
    int64_t Free = 4096;             // what the output buffer takes
    int Opens = 0;
    int Closes = 0;

private:
    bool open_ = false;
    int port_ = 0;
    SerialLineSettings line_;
};

// A network client whose connect attempts wait until the test answers them.
class FakeNetworkClient : public NetworkTimerClient {
public:
    bool IsOpen() const override { return Connected; }
    bool Write(std::string_view bytes) override {
        if (!Connected) return false;
        Written += bytes;
        return true;
    }
    int64_t OutputFree() const override { return 4096; }
    void Connect(const std::string& address, int port, int timeoutMs, Done done) override {
        Attempts.push_back(address + ":" + std::to_string(port) + "/" + std::to_string(timeoutMs));
        // Only one attempt can wait: a second Connect replaces the first handler without calling
        // it.
        pending_ = std::move(done);
    }
    void Disconnect() override {
        // The waiting handler is dropped uncalled, so a later Answer returns false.
        pending_ = nullptr;
        Connected = false;
        ++Disconnects;
    }
    // Answers the attempt in progress; false when none is.
    bool Answer(bool connected) {
        if (!pending_) return false;
        // The handler is moved out and pending_ cleared before the call, because the handler may
        // start a new Connect; clearing afterwards would wipe out that new attempt.
        Done done = std::move(pending_);
        pending_ = nullptr;
        // Set before the handler runs, so that it already finds IsOpen and Write in the new state.
        Connected = connected;
        done(connected);
        return true;
    }

    bool Connected = false;
    std::vector<std::string> Attempts;
    std::string Written;
    int Disconnects = 0;

private:
    Done pending_;
};

// The set-up's windows, noted by name as they would open.
class RecordingSetupWindows : public TimingSetupWindows {
public:
    void ShowUSBTimy() override { Shown.push_back("USBTimy"); }
    void ShowSummitSRT1000() override { Shown.push_back("SummitSRT1000"); }
    void ShowSRT1000Options() override { Shown.push_back("SRT1000Options"); }
    void ShowPTBOptions() override { Shown.push_back("PTBOptions"); }
    // Counted apart from Shown, as no window opens.
    void PortsChanged() override { ++Changes; }

    std::vector<std::string> Shown;
    int Changes = 0;
};
