/*
 * Simulates USB timers with a device count and the index of the open one. Script and control calls
 * change this state and then raise the matching events, each only if a handler was subscribed.
 * OpenConnection, CloseConnection and FlashUpdate return 0 for success and 1 for refusal.
 */
#include "platform/UsbTimyStandIn.h"

#include <filesystem>

void UsbTimyStandIn::AttachDevice() {
    ++devices_;
    if (events_.OnPnPConnect) events_.OnPnPConnect();
}

void UsbTimyStandIn::PullDevice() {
    if (devices_ == 0) return;
    --devices_;
    // The highest index goes away: with two devices, pulling one closes index 1 but leaves index 0
    // open.
    if (open_ >= devices_) {
        open_ = -1;
        if (events_.OnConnectionClosed) events_.OnConnectionClosed();
    }
    if (events_.OnPnPRemove) events_.OnPnPRemove();
}

bool UsbTimyStandIn::DeliverLine(const std::string& line) {
    if (open_ < 0) return false;
    // Stored first, because the raw event carries no text and its handler can read RawChunk.
    rawChunk_ = line;
    if (events_.OnUSBInputRaw) events_.OnUSBInputRaw();
    if (events_.OnUSBInput) events_.OnUSBInput(line);
    return true;
}

int32_t UsbTimyStandIn::OpenConnection(int32_t deviceIndex) {
    if (!driverInstalled_ || open_ >= 0 || deviceIndex < 0 || deviceIndex >= devices_) return 1;
    open_ = deviceIndex;
    if (events_.OnConnectionOpen) events_.OnConnectionOpen();
    return 0;
}

int32_t UsbTimyStandIn::CloseConnection() {
    if (open_ < 0) return 1;
    open_ = -1;
    if (events_.OnConnectionClosed) events_.OnConnectionClosed();
    return 0;
}

void UsbTimyStandIn::SendCommand(const std::string& command) {
    if (open_ < 0) return;
    commands_.push_back(command);
    if (events_.OnSendComplete) events_.OnSendComplete();
}

int32_t UsbTimyStandIn::FlashUpdate(const std::string& fileName) {
    std::error_code ec;
    if (open_ < 0 || !std::filesystem::is_regular_file(fileName, ec)) return 1;
    if (events_.OnProgress) events_.OnProgress(1, 1);
    if (events_.OnUpdateCompleted) events_.OnUpdateCompleted();
    return 0;
}
