#pragma once
// What the program needs of the control of the ALGE TIMY on USB: the device list, open and close, commands,
// the firmware and log operations, the texts it shows, and its events, all on the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>

struct UsbTimerEvents {
    std::function<void(const std::string&)> OnMessage;
    std::function<void(const std::string&)> OnUSBInput; // one line from the timer
    std::function<void()> OnUSBInputRaw;
    std::function<void()> OnPnPConnect;
    // A timer was pulled out: the device list must follow.
    std::function<void()> OnPnPRemove;
    std::function<void(const std::string&)> OnError;
    std::function<void(int32_t done, int32_t total)> OnProgress;
    std::function<void()> OnUpdateCompleted;
    std::function<void()> OnConnectionOpen;
    std::function<void()> OnConnectionClosed;
    std::function<void()> OnSendComplete;
};

class UsbTimerControl {
public:
    virtual ~UsbTimerControl() = default;

    // False when the control could not be prepared (the driver is missing).
    virtual bool Init() = 0;
    virtual void Subscribe(UsbTimerEvents events) = 0;

    virtual int32_t NumDevices() = 0;
    // 0 = opened / closed; anything else failed.
    virtual int32_t OpenConnection(int32_t deviceIndex) = 0;
    virtual int32_t CloseConnection() = 0;
    virtual bool ConnectionStateDeviceIsConnected() = 0;

    virtual std::string ConnectionStateAsString() = 0;
    virtual std::string FlashStateAsString() = 0;
    virtual std::string Version() = 0;
    virtual std::string DriverInfoAPIVersionAsString() = 0;
    virtual std::string DriverInfoDriverVersionAsString() = 0;
    virtual std::string DriverInfoDriverBuildNumberAsString() = 0;
    virtual std::string DriverInfoFlagsAsString() = 0;
    virtual bool FlashStateIsUpdated() = 0;
    virtual bool FlashStateIsUndefined() = 0;

    virtual void SendCommand(const std::string& command) = 0;
    // 0 = the firmware update started.
    virtual int32_t FlashUpdate(const std::string& fileName) = 0;
    virtual void LogSwitchOn() = 0;
    virtual void LogSwitchOff() = 0;
    // The raw data of the last input.
    virtual std::string RawChunk() = 0;
};
