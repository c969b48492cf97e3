#pragma once
// Our stand-in for the control of the ALGE TIMY on USB: timers that can be attached and pulled, open and
// close by position in the device list, commands kept in order, and lines from the timer delivered through
// the line event while a device is open.

#include "core/timing/UsbTimerControl.h"

#include <string>
#include <vector>

class UsbTimyStandIn : public UsbTimerControl {
public:
    explicit UsbTimyStandIn(bool driverInstalled = true) : driverInstalled_(driverInstalled) {}

    // ---- Script ----

    void AttachDevice();
    // Pulling the open device closes its connection.
    void PullDevice();
    // A line from the open timer; false when none is open.
    bool DeliverLine(const std::string& line);
    const std::vector<std::string>& Commands() const { return commands_; }
    bool LogOn() const { return logOn_; }

    // ---- The control ----

    bool Init() override { return driverInstalled_; }
    void Subscribe(UsbTimerEvents events) override { events_ = std::move(events); }
    int32_t NumDevices() override { return devices_; }
    int32_t OpenConnection(int32_t deviceIndex) override;
    int32_t CloseConnection() override;
    bool ConnectionStateDeviceIsConnected() override { return open_ >= 0; }
    std::string ConnectionStateAsString() override { return open_ >= 0 ? "connected" : "not connected"; }
    std::string FlashStateAsString() override { return "updated"; }
    std::string Version() override { return "1.0"; }
    std::string DriverInfoAPIVersionAsString() override { return "1.0"; }
    std::string DriverInfoDriverVersionAsString() override { return "1.0"; }
    std::string DriverInfoDriverBuildNumberAsString() override { return "1"; }
    std::string DriverInfoFlagsAsString() override { return "0"; }
    bool FlashStateIsUpdated() override { return true; }
    bool FlashStateIsUndefined() override { return false; }
    void SendCommand(const std::string& command) override;
    int32_t FlashUpdate(const std::string& fileName) override;
    void LogSwitchOn() override { logOn_ = true; }
    void LogSwitchOff() override { logOn_ = false; }
    std::string RawChunk() override { return rawChunk_; }

private:
    bool driverInstalled_;
    UsbTimerEvents events_;
    int32_t devices_ = 0;
    int32_t open_ = -1; // index of the open device
    std::vector<std::string> commands_;
    std::string rawChunk_;
    bool logOn_ = false;
};
