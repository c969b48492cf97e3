#pragma once
// The port handling of the device layer: the set-up window's choices applied to the timer's serial port,
// the scoreboard's serial port, the timer-printer library, the key-pad library, the network timer's TCP
// client and the USB timer; the check against the other users of serial ports; the 100-ms tick that polls
// the libraries and watches the ports; the network connection and the USB re-open. The set-up window shows
// the controls record and calls these handlers; it decides nothing itself.

#include "core/timing/TimerLinks.h"
#include "core/timing/TimingDevice.h"

#include <functional>
#include <string>
#include <vector>

class UsbTimy;

inline constexpr const char* NoPort = "none";
inline constexpr const char* LANNotConnected = "Not Connected";
inline constexpr const char* LANConnecting = "Connecting...";
inline constexpr const char* LANConnected = "Connected";
inline constexpr const char* UsbNotConnectedStatus = "ALGE Timy Status : not connected";
inline constexpr const char* UsbConnectedStatus = "ALGE Timy Status : connected";

// How the network client connects: up to five attempts of ten seconds each.
constexpr int LANConnectAttempts = 5;
constexpr int LANConnectTimeoutMs = 10000;
// The USB timer is re-opened once a second; after this many failed attempts in a row the re-open stops.
constexpr int UsbReopenAttempts = 5;

// What the set-up window's timer and scoreboard controls show. Lists hold the text of their item.
struct TimingSetupControls {
    std::vector<std::string> PortItems{NoPort}; // "none" and the ports found
    std::string TimerPort = NoPort;
    int TimerType = 0;
    std::string SBPort = NoPort;
    int SBType = 0;
    std::vector<std::string> SBBaudItems;
    std::string SBBaud;
    bool SBBaudEnabled = false;
    std::string SBParity = "N";
    std::string SBBits = "8";
    int ConnectionKind = 0; // 0 serial, 1 network, 2 USB
    int LANTimerType = 0;
    int USBTimerType = 0;

    std::string BaudLabel, ParityLabel, BitsLabel, StopBitsLabel;
    bool TimerTypeEnabled = false; // the timer-type list and the line-setting labels
    bool MappingEnabled = false;
    bool OptionsEnabled = false;
    std::string OptionsCaption = "PTB605 / CP705 &Options";
    bool SharedPortNote = false;
    bool SBTypeEnabled = false;
    // The scoreboard page's buttons and options that belong to one type.
    bool TAG980ButtonVisible = false;
    bool DAK7000ButtonVisible = false;
    bool MicrotabVisible = false;
    bool Reconfiguring = false;

    std::string LANAddress = "0.0.0.0";
    std::string LANStatus = LANNotConnected;
    bool LANInfoVisible = false;
    std::string USBStatus = UsbNotConnectedStatus;
    bool USBStatusVisible = false;
    bool TimyControlVisible = false;

    std::string StartDelay, FinishDelay;

    bool Showing = false;       // the set-up window is on the screen
    bool Timer1On = false;      // the 100-ms tick
    bool LANUSBTimerOn = false; // the one-second USB re-open
};

class TimerPorts {
public:
    explicit TimerPorts(TimingDevice& device) : dev_(device) {}

    // The controls and flags as at the program's start.
    void Reset();
    // Hands the links over; received timer bytes go to the device layer's decoder from then on.
    void AttachLinks(SerialPortLink* timerSerial, SerialPortLink* sbSerial, NetworkTimerClient* lan);

    // ---- Port handling ----

    void ApplyPortSettings();
    enum class PortList { Timer, Scoreboard };
    // A change of the timer-port, timer-type, scoreboard-port, scoreboard-baud or scoreboard-type list
    // (tested names the port list that is checked), or of the connection kind.
    void TimerPortChange(PortList tested);
    // The scoreboard-type list: its baud list and line labels, then the port check.
    void SBTypeChange(int item);
    // Port n was given another device: the port lists are found again, and a timer or scoreboard port of that
    // number is opened again on its new device.
    void PortDeviceAssigned(int port);
    // Opens the timer's link on the configured port: the PTB library for type 16, else the serial port.
    void OpenTimerPort();
    bool CP540() const;

    // The 100-ms tick.
    void Timer1Timer();

    // ---- Connection kind, network and USB ----

    void TimerSerialRadioClick(int kind);
    void LANTimerTypeChange(int row);
    void ChangeIPButtonClick();
    void LANConnectButtonClick();
    void USBTimerTypeChange(int row);
    // The one-second tick.
    void LANUSBTimerTimer();
    // The USB window reports its connection state.
    void UsbConnectionChanged(bool connected);

    // ---- Shut-down ----

    void CloseTimerPorts();

    TimingSetupControls C;
    bool PortsConfigured = false;
    int PTBPort = 0;             // the port the PTB library was opened on
    bool KeyPadsRunning = false; // the key-pad library was started
    UsbTimy* Usb = nullptr;

    // The scoreboards' share of the tick, which the program connects. The key-pad window shows (modally)
    // when type 18 is applied.
    std::function<void()> CheckScoreboard;

    SerialPortLink* TimerSerial() const { return timerSerial_; }
    SerialPortLink* SBSerial() const { return sbSerial_; }
    NetworkTimerClient* LANTimerClient() const { return lan_; }
    TimingDataType& TimingData() { return dev_.TimingData; }

private:
    bool TimerSerialOpen() const;
    bool SBSerialOpen() const;
    bool OpenTimerSerial();
    void ClosePTB();
    void OpenPTB(int port);
    void ShowLinkState();
    void ApplyScoreboardPort();
    SerialLineSettings SBLine() const;
    void SetMappingEnabled();
    bool PortConflict(const std::string& port);
    void WatchTimerPort();
    void WatchScoreboardPort();
    void LANAttempt();
    void LANStatus(const char* status);

    TimingDevice& dev_;
    SerialPortLink* timerSerial_ = nullptr;
    SerialPortLink* sbSerial_ = nullptr;
    NetworkTimerClient* lan_ = nullptr;
    int lanAttempt_ = 0;
    int lanGeneration_ = 0;
    int usbFailures_ = 0;
};

// The number of a port-list text: "none" and anything that is not 1..9 read as 0.
int PortNumber(const std::string& text);
// A dotted IPv4 address of four numbers 0..255.
bool ValidIPv4(const std::string& text);
// The address with each number written in decimal without leading zeros; an invalid text as it is.
std::string NormalizedIPv4(const std::string& text);
