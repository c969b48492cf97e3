#pragma once
// The USB timer window's logic: the device list, open and close, commands, the firmware update, the timer's
// log switch, the four memos and the control's events. Lines from the timer go to the device layer's USB
// decoder; the connection state goes to the set-up window's status label. A timer pulled out is taken off
// the device list at once, so the automatic re-open never works from a list that is out of date.

#include "core/timing/UsbTimerControl.h"

#include <string>
#include <vector>

class TimerPorts;
class TimingDevice;

constexpr std::size_t UsbMemoLines = 30;

class UsbTimy {
public:
    UsbTimy(TimingDevice& device, TimerPorts& ports) : dev_(device), ports_(ports) {}

    // Prepares the control; without a driver the window says so and the program goes on without a USB timer.
    void FormCreate(UsbTimerControl* control);
    // The control is going away: nothing is asked of it any more.
    void Release() {
        control_ = nullptr;
        RefreshDeviceList();
    }

    // True when the device opened.
    bool OpenClick();
    void CloseClick();
    void SendCommandClick();
    void FlashClick();
    void FlashStateClick();
    void ConnectionStateClick();
    void TimyLogClick();
    void RefreshDeviceList();

    std::vector<std::string> DeviceItems;
    int Selected = -1;
    bool OpenEnabled = false;
    bool CloseEnabled = false;
    bool SendCommandEnabled = false;
    bool FlashEnabled = false;
    bool ProgressVisible = false;
    int ProgressPosition = 0;
    std::string TimyLogCaption = "Timy Log ON";
    std::string CommandEdit = "NSF?";
    std::string FlashFileEdit = "Timy.bin";
    bool WithCR = false;

    std::vector<std::string> Messages, RawChunk, USBInput, ErrorMemo;

private:
    void OnUSBInput(const std::string& line);
    void OnConnection(bool open);
    static void AddLimited(std::vector<std::string>& memo, std::string line);

    TimingDevice& dev_;
    TimerPorts& ports_;
    UsbTimerControl* control_ = nullptr;
};
