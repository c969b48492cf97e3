/*
 * Connects the USB timer control to the window's state: FormCreate subscribes to the control's
 * events, and these fill the memos, refresh the device list and set the buttons. Timer lines pass
 * through OnUSBInput to the device layer, while opening and closing are reported to the port
 * handling by OnConnection. A null control_ means no usable driver, so the click handlers test it
 * before asking anything of the control. The lambdas hold this object's address, so it must
 * outlive any event the control can raise.
 */
#include "core/timing/UsbTimy.h"

#include "core/timing/TimerPorts.h"
#include "core/timing/TimingDevice.h"

#include <filesystem>

void UsbTimy::AddLimited(std::vector<std::string>& memo, std::string line) {
    // Makes room before adding, so the memo ends with at most 30 lines: with 30 present one is
    // removed, with 35 six are.
    if (memo.size() >= UsbMemoLines) memo.erase(memo.begin(), memo.begin() + (memo.size() - UsbMemoLines + 1));
    memo.push_back(std::move(line));
}

void UsbTimy::FormCreate(UsbTimerControl* control) {
    control_ = control;
    bool ready = control_ != nullptr;
    if (ready) {
        UsbTimerEvents events;
        events.OnMessage = [this](const std::string& text) { Messages.push_back(text); };
        events.OnError = [this](const std::string& text) { ErrorMemo.push_back(text); };
        events.OnUSBInput = [this](const std::string& line) { OnUSBInput(line); };
        events.OnUSBInputRaw = [this] { AddLimited(RawChunk, control_->RawChunk()); };
        events.OnPnPConnect = [this] {
            Messages.push_back("OnPnPConnect");
            RefreshDeviceList();
        };
        events.OnPnPRemove = [this] {
            Messages.push_back("OnPnPRemove");
            RefreshDeviceList();
        };
        events.OnProgress = [this](int32_t done, int32_t total) {
            ProgressVisible = true;
            // The product is formed in 64 bits because done * 100 overflows 32 bits above about 21
            // million. 512 of 2048 gives 25; a total of zero leaves the position unchanged.
            if (total > 0) ProgressPosition = static_cast<int>(static_cast<int64_t>(done) * 100 / total);
        };
        events.OnUpdateCompleted = [this] {
            Messages.push_back("Update Complete");
            ProgressVisible = false;
        };
        events.OnSendComplete = [this] { Messages.push_back("Send Complete"); };
        events.OnConnectionOpen = [this] { OnConnection(true); };
        events.OnConnectionClosed = [this] { OnConnection(false); };
        // Subscribing before Init means that events raised during Init already have their
        // handlers.
        control_->Subscribe(std::move(events));
        ready = control_->Init();
    }
    if (!ready) {
        // From here a failed Init is treated like an absent control, and the refresh below empties
        // the list and disables Open.
        control_ = nullptr;
        for (const char* line :
             {"Error - TIMY USB Driver may not have been installed", "Driver must be downloaded via the link above and",
              "then the Timy must be attached to the computer for", "the computer to finish installation.",
              "This must be done before starting the software."})
            Messages.push_back(line);
        RefreshDeviceList();
        return;
    }
    Messages.push_back("Init done");
    RefreshDeviceList();
}

// Rebuilds the list from the control's count and selects the first device again, so an earlier
// selection is lost. Labels count from 1 but Selected from 0: "Timy1" is index 0, the number
// OpenClick passes on.
void UsbTimy::RefreshDeviceList() {
    const int n = control_ ? control_->NumDevices() : 0;
    DeviceItems.clear();
    for (int i = 1; i <= n; ++i)
        DeviceItems.push_back("Timy" + std::to_string(i));
    if (n <= 0) {
        Selected = -1;
        OpenEnabled = false;
    } else {
        Selected = 0;
        // A device already open keeps Open disabled.
        OpenEnabled = !control_->ConnectionStateDeviceIsConnected();
    }
}

bool UsbTimy::OpenClick() {
    // The selection is checked against the list as last refreshed; -1 means no device.
    if (!control_ || Selected < 0 || Selected >= static_cast<int>(DeviceItems.size())) return false;
    if (control_->OpenConnection(Selected) != 0) return false;
    Messages.push_back("ALGEUSB Version: " + control_->Version());
    Messages.push_back("Driver API Version: " + control_->DriverInfoAPIVersionAsString());
    Messages.push_back("Driver Version: " + control_->DriverInfoDriverVersionAsString() +
                       " Build:" + control_->DriverInfoDriverBuildNumberAsString() +
                       " Flags:" + control_->DriverInfoFlagsAsString());
    // Open and Close are not switched here; OnConnection does that when the control reports the
    // connection.
    SendCommandEnabled = true;
    FlashEnabled = true;
    return true;
}

void UsbTimy::CloseClick() {
    // The connection is closed only if there is a control, but the timer switch below is turned
    // off in either case.
    if (control_ && control_->CloseConnection() == 0) Messages.push_back("Close done");
    // A timer closed by hand stays closed.
    ports_.C.LANUSBTimerOn = false;
}

void UsbTimy::SendCommandClick() {
    if (!control_ || !control_->ConnectionStateDeviceIsConnected()) return;
    // The carriage return is added to what is sent, not to the text in the edit.
    control_->SendCommand(WithCR ? CommandEdit + "\r" : CommandEdit);
}

void UsbTimy::FlashClick() {
    if (!control_ || !control_->ConnectionStateDeviceIsConnected()) {
        Messages.push_back("No device open!");
        return;
    }
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing.
    if (!std::filesystem::is_regular_file(FlashFileEdit, ec)) {
        Messages.push_back("Flash File not found!");
        return;
    }
    // Turned off before the update starts, so that no command or reopening gets in its way;
    // OnConnection sets these buttons again.
    OpenEnabled = CloseEnabled = SendCommandEnabled = false;
    ProgressPosition = 0;
    if (control_->FlashUpdate(FlashFileEdit) == 0) Messages.push_back("Flash ok");
}

void UsbTimy::FlashStateClick() {
    if (control_) Messages.push_back(control_->FlashStateAsString());
}

void UsbTimy::ConnectionStateClick() {
    if (control_) Messages.push_back(control_->ConnectionStateAsString());
}

void UsbTimy::TimyLogClick() {
    if (!control_) return;
    // The caption is itself the record of the switch's state, so its text must match in all
    // places. It starts as ON, so the first click switches the log off.
    if (TimyLogCaption == "Timy Log ON") {
        control_->LogSwitchOff();
        TimyLogCaption = "Timy Log OFF";
    } else {
        control_->LogSwitchOn();
        TimyLogCaption = "Timy Log ON";
    }
}

void UsbTimy::OnUSBInput(const std::string& line) {
    AddLimited(USBInput, line);
    // Lines beginning with "TIMY" are shown in the memo but not passed on as times; the comparison
    // is case-sensitive.
    if (line.rfind("TIMY", 0) != 0) dev_.USBTimyTimeReceived(line);
}

void UsbTimy::OnConnection(bool open) {
    Messages.push_back(open ? "Connection opend " + control_->FlashStateAsString() : "Connection closed");
    // In any other flash state the event is only logged, so a connection change in the middle of
    // an update neither enables the buttons nor reaches the port handling.
    if (!control_->FlashStateIsUpdated() && !control_->FlashStateIsUndefined()) return;
    // After a close, Open comes back only if a device is still listed; a timer that was pulled out
    // leaves it disabled.
    OpenEnabled = !open && !DeviceItems.empty();
    CloseEnabled = SendCommandEnabled = FlashEnabled = open;
    ports_.UsbConnectionChanged(open);
}
