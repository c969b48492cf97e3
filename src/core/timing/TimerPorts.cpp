/*
 * Turns the choices in the controls record C into open links and stored timing settings, and keeps
 * the two in step. AttachLinks hands over the links; a changed list then goes through
 * TimerPortChange, which checks the port and calls ApplyPortSettings, where the timer's link is
 * settled before the scoreboard's because the two may share a port. After that first apply,
 * Timer1Timer watches for a lost port and asks the operator whether to retry. Network connects run
 * by callback and are matched against lanGeneration_, while USB re-opens are counted in
 * usbFailures_. Port 0 in the settings corresponds to "none" in C.
 */
#include "core/timing/TimerPorts.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/ComPortLists.h"
#include "core/timing/ScoreboardEngine.h"
#include "core/timing/ScoreboardTypes.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingSetupWindows.h"
#include "core/timing/UsbTimy.h"

#include <algorithm>

namespace {

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// For these types a library serves the timer, so the serial link is closed and its state is not
// watched.
bool IsLibraryType(int type) {
    return type == TimerPTBLibrary || type == TimerKeyPads;
}

void ReportMissingPort(const std::string& port, const char* function) {
    Prompt().Beep();
    ShowError("Serial Port " + port + " for " + function + " cannot be found");
}

} // namespace

// Returns 0 for a number outside FirstSerialPort..LastSerialPort too, so callers need only test
// for 0 and can store the result in a uint8_t.
int PortNumber(const std::string& text) {
    int n = StrToIntSafe(TrimBlanks(text));
    return n >= FirstSerialPort && n <= LastSerialPort ? n : 0;
}

bool ValidIPv4(const std::string& text) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // The length and digit tests come before stoi, so it can neither throw nor overflow. An
        // empty part catches "1..2.3" as well as a trailing point, as in "1.2.3.4.".
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigitChar) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Counting goes on past four, so "1.2.3.4.5" reaches five parts and fails here.
    return parts == 4;
}

std::string NormalizedIPv4(const std::string& text) {
    if (!ValidIPv4(text)) return text;
    std::string normal;
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.', start);
        if (part > 0) normal += '.';
        // Leading zeros are decimal padding: "010" is ten, never an octal eight.
        normal += std::to_string(std::stoi(text.substr(start, dot - start)));
        start = dot + 1;
    }
    return normal;
}

void TimerPorts::Reset() {
    // Showing describes the window and not the settings, so it outlives the reset of the other
    // controls.
    const bool showing = C.Showing;
    C = TimingSetupControls{};
    C.Showing = showing;
    PortsConfigured = false;
    KeyPadsRunning = false;
    PTBPort = 0;
    // A connect still under way from before the reset will find its generation outdated and change
    // nothing.
    ++lanGeneration_;
    usbFailures_ = 0;
}

// The pointers may be null and are not owned here. The callbacks capture this object, so it must
// outlive the link's use of them.
void TimerPorts::AttachLinks(SerialPortLink* timerSerial, SerialPortLink* sbSerial, NetworkTimerClient* lan) {
    timerSerial_ = timerSerial;
    sbSerial_ = sbSerial;
    lan_ = lan;
    dev_.TimerSerial = timerSerial;
    dev_.LANTimerClient = lan;
    if (!timerSerial_) return;
    timerSerial_->OnReceive([this](std::string_view bytes) { dev_.TimerSerialRxChar(bytes); });
    timerSerial_->OnWritten([this] { dev_.PumpPrinter(); });
}

bool TimerPorts::TimerSerialOpen() const {
    return timerSerial_ && timerSerial_->IsOpen();
}

bool TimerPorts::SBSerialOpen() const {
    return sbSerial_ && sbSerial_->IsOpen();
}

// Needs TimingData().Index and Port to be set already, as the line settings follow from the type.
// False means there is no link or the port did not open.
bool TimerPorts::OpenTimerSerial() {
    if (!timerSerial_) return false;
    const SerialLineSettings line = LineSettings(ExternalTimer(TimingData().Index));
    // A port already open on the right device with the right line is left alone, so nothing it holds is lost.
    if (timerSerial_->IsOpen() && timerSerial_->Port() == TimingData().Port && timerSerial_->Line() == line)
        return true;
    return timerSerial_->Open(TimingData().Port, line);
}

// May be called when nothing is open. The handle goes back to 0 because ApplyPortSettings reads 0
// as a failed open.
void TimerPorts::ClosePTB() {
    if (dev_.PTBOpen && dev_.PTB) dev_.PTB->PTB_Close(dev_.PTBHandle);
    dev_.PTBOpen = false;
    dev_.PTBHandle = 0;
    PTBPort = 0;
}

void TimerPorts::OpenPTB(int port) {
    // The library follows a change of port: it is opened again on the new one.
    if (dev_.PTBOpen && PTBPort != port) ClosePTB();
    // Already open on the wanted port, or no library to open: either way there is nothing to do.
    if (dev_.PTBOpen || !dev_.PTB) return;
    dev_.PTBHandle = dev_.PTB->PTB_Open(port);
    // A zero handle is a failed open. PTBOpen stays false, so a later call tries again and the
    // tick does not poll.
    if (dev_.PTBHandle == 0) return;
    dev_.PTB->PTB_EnableMessage(dev_.PTBHandle, PTBAllMessages);
    dev_.PTBOpen = true;
    PTBPort = port;
}

void TimerPorts::OpenTimerPort() {
    const int type = TimingData().Index;
    if (TimingData().Port == 0) return;
    if (type == TimerPTBLibrary)
        OpenPTB(TimingData().Port);
    else if (type != TimerKeyPads)
        OpenTimerSerial();
}

// SerialLAN decides which index counts: the serial type when it is 0, the network type when it is
// 1. The index of the kind not in use is ignored.
bool TimerPorts::CP540() const {
    const TimingDataType& t = dev_.TimingData;
    return (t.SerialLAN == 0 && t.Index == TimerTagCP540) || (t.SerialLAN == 1 && t.LANTimerIndex == 1);
}

void TimerPorts::ApplyPortSettings() {
    TimingDataType& td = TimingData();
    // When both lists name one port, the scoreboard link must let go of it before the timer link
    // tries to open it below.
    if (C.TimerPort == C.SBPort && SBSerialOpen()) sbSerial_->Close();
    td.Port = static_cast<uint8_t>(PortNumber(C.TimerPort));

    const int type = SerialTimerType(C.TimerType);
    // The default mapping is loaded only when the type really changes, so a change of port alone
    // keeps the stored mapping. The link that the new type does not use is closed here.
    if (type != td.Index) {
        td.Index = static_cast<int8_t>(type);
        if (type != TimerPTBLibrary && dev_.PTBOpen) ClosePTB();
        if (IsLibraryType(type) && TimerSerialOpen()) timerSerial_->Close();
        td.Mapping = ExternalTimer(type).Mapping;
    }

    td.SBPort = static_cast<uint8_t>(PortNumber(C.SBPort));
    // Clamping keeps a large number from wrapping in the 16-bit field: 70000 is stored as 65535,
    // where a bare cast would give 4464.
    td.SBBaud = static_cast<uint16_t>(std::clamp(StrToIntSafe(C.SBBaud), 0, 65535));

    const ExternalTimerType& row = ExternalTimer(type);
    C.BaudLabel = std::to_string(row.Baud);
    C.ParityLabel = std::string(1, row.Parity);
    C.BitsLabel = std::to_string(row.DataBits);
    C.StopBitsLabel = std::to_string(row.StopBits);

    bool missing = false;
    if (td.Port == 0) {
        // No port: no link of any kind stays open on the old one.
        if (timerSerial_) timerSerial_->Close();
        if (dev_.PTBOpen) ClosePTB();
    } else if (type == TimerPTBLibrary) {
        if (TimerSerialOpen()) timerSerial_->Close();
        OpenPTB(td.Port);
        // The handle is 0 both when the library is absent and when its open failed, so one test
        // covers the two cases.
        missing = dev_.PTBHandle == 0;
    } else if (type == TimerKeyPads) {
        Installed<TimingSetupWindows>::Get().ShowSummitSRT1000();
    } else {
        missing = !OpenTimerSerial();
    }
    // The port goes back to "none" in both the controls and the settings. WatchTimerPort then has
    // no port to ask about after this error.
    if (missing) {
        ReportMissingPort(C.TimerPort, "Timer");
        C.TimerPort = NoPort;
        td.Port = 0;
    }

    ShowLinkState();
    // Must follow the fallback above: if a shared timer port could not be opened, C.TimerPort is
    // now "none" and the scoreboard tries that port on its own link.
    ApplyScoreboardPort();
    C.Reconfiguring = false;
    // From here on the tick may watch the ports; before the first apply a closed port is no loss.
    PortsConfigured = true;
}

void TimerPorts::ShowLinkState() {
    const int type = TimingData().Index;
    // Library types count as linked without a look at their handle, so their type list and options
    // stay usable.
    const bool linked = IsLibraryType(type) || TimerSerialOpen();
    C.TimerTypeEnabled = linked;
    SetMappingEnabled();
    C.OptionsEnabled = false;
    if (linked) {
        if (type == TimerTagCP520 || type == TimerTagPTB605 || type == TimerPTBLibrary) {
            C.OptionsCaption = "PTB 605 / CP705 &Options";
            C.OptionsEnabled = true;
        } else if (type == TimerAlgeS4 || type == TimerAlgeS4At2400) {
            C.OptionsCaption = "Change S4 Baud Rate";
            C.OptionsEnabled = true;
        } else if (type == TimerKeyPads) {
            C.OptionsCaption = "SRT 1000 &Options";
            C.OptionsEnabled = true;
        }
    }
    // Two lists that both say "none" are equal but share nothing, hence the separate test against
    // NoPort.
    C.SharedPortNote = TimingData().SerialLAN == 0 && C.SBPort != NoPort && C.SBPort == C.TimerPort;
}

void TimerPorts::SetMappingEnabled() {
    const TimingDataType& td = TimingData();
    C.MappingEnabled = (td.SerialLAN == 0 && C.TimerType != 0) || (td.SerialLAN == 1 && C.LANTimerType != 0) ||
                       (td.SerialLAN == 2 && C.USBTimerType != 0);
}

void TimerPorts::ApplyScoreboardPort() {
    TimingDataType& td = TimingData();
    if (C.SBPort == NoPort || C.SBPort == C.TimerPort) {
        // The scoreboard then goes out through the timer's port.
        if (sbSerial_) sbSerial_->Close();
    } else {
        // A blank or unreadable rate falls back to the first one the type offers, and the stored
        // rate is then taken again from the corrected text.
        if (StrToIntSafe(C.SBBaud) == 0 && !C.SBBaudItems.empty()) C.SBBaud = C.SBBaudItems.front();
        td.SBBaud = static_cast<uint16_t>(std::clamp(StrToIntSafe(C.SBBaud), 0, 65535));
        const SerialLineSettings line = SBLine();
        bool open = false;
        if (sbSerial_) {
            // An open link with the same port and line is kept; a change of rate or parity alone
            // makes it open again.
            open = sbSerial_->IsOpen() && sbSerial_->Port() == td.SBPort && sbSerial_->Line() == line;
            if (!open) open = sbSerial_->Open(td.SBPort, line);
        }
        if (!open) {
            ReportMissingPort(C.SBPort, "Scoreboard");
            C.SBPort = NoPort;
            td.SBPort = 0;
        }
    }
    // The type list is usable when bytes have a way out: over the scoreboard's own link, or over
    // the timer's when both lists name the same port.
    C.SBTypeEnabled = SBSerialOpen() || (C.SBPort == C.TimerPort && (td.Index == TimerPTBLibrary || TimerSerialOpen()));
}

SerialLineSettings TimerPorts::SBLine() const {
    SerialLineSettings line = ScoreboardLineSettings(dev_.TimingData.SBIndex, dev_.TimingData.SBBaud);
    // The parity shown in the controls overrides the table's, and anything but "E" means none.
    // C.SBParity must therefore be current before a port is opened.
    line.Parity = C.SBParity == "E" ? 'E' : 'N';
    return line;
}

// True means the operator has already been warned, so the caller only has to drop the choice.
bool TimerPorts::PortConflict(const std::string& port) {
    if (port == NoPort) return false;
    const int n = PortNumber(port);
    // Port 0 leaves before the comparisons, so it cannot match a holder whose own number is 0.
    if (n == 0) return false;
    const char* holder = nullptr;
    if (n == SerialPortForLog)
        holder = "the Timing Log output";
    else if (n == TimingData().ChipPort)
        holder = "the Chip Reader";
    else if (n == RemoteSystems[1].Port || n == RemoteSystems[2].Port)
        holder = "the remote registration process";
    if (!holder) return false;
    ShowWarning(std::string("Sorry, that serial port is already\rassigned to ") + holder);
    return true;
}

void TimerPorts::TimerPortChange(PortList tested) {
    std::string& list = tested == PortList::Timer ? C.TimerPort : C.SBPort;
    if (PortConflict(list)) {
        list = NoPort;
        return;
    }
    // While the window is not showing, only the conflict check above takes effect and no link is
    // touched.
    if (!C.Showing) return;
    C.Reconfiguring = true;
    SerialPortLink* link = tested == PortList::Timer ? timerSerial_ : sbSerial_;
    // Closing first forces a real open in ApplyPortSettings. Otherwise a link with unchanged port
    // and line would be kept, even though the port number may now stand for another device.
    if (link) link->Close();
    // The settings still hold the old type here while C.TimerType holds the new choice. Leaving
    // the key pads for another timer is refused and both go to "none"; choosing "none" itself
    // passes on to ApplyPortSettings.
    if (TimingData().Index == TimerKeyPads && C.TimerType != 0) {
        TimingData().Port = 0;
        TimingData().Index = 0;
        C.TimerPort = NoPort;
        C.TimerType = 0;
        C.Reconfiguring = false;
        ShowWarning("Because of the way the SRT1000 Timer interfaces\rwith the software you'll need to restart the\r"
                    "software to change to a different timer.\rThe timer has settings have been disabled for now...");
        ShowLinkState();
        return;
    }
    ApplyPortSettings();
}

void TimerPorts::PortDeviceAssigned(int port) {
    FillComPortLists();
    C.PortItems = ComPortChoices();
    // The libraries open their ports themselves; a serial link holds the old device until it is opened again.
    if (PortNumber(C.TimerPort) == port && TimingData().SerialLAN == 0 && !IsLibraryType(TimingData().Index))
        TimerPortChange(PortList::Timer);
    // A shared port is left out, since the scoreboard then has no link of its own to open again.
    if (PortNumber(C.SBPort) == port && C.SBPort != C.TimerPort) TimerPortChange(PortList::Scoreboard);
}

void TimerPorts::SBTypeChange(int item) {
    TimingDataType& td = TimingData();
    C.SBType = std::clamp(item, 0, NumScoreboardTypes - 1);
    const ScoreboardLineType& row = ScoreboardLine(C.SBType);
    // "none" is stored too: the boards of the type chosen before get nothing more.
    td.SBIndex = static_cast<int8_t>(C.SBType);
    if (C.SBType == 0) {
        C.SBBaudItems.clear();
        C.SBBaud.clear();
        C.SBBaudEnabled = false;
    } else {
        std::vector<std::string> items;
        for (int baud : row.Bauds)
            items.push_back(std::to_string(baud));
        // A rate that the new type also offers is kept, otherwise its first one is taken. Each
        // type other than "none" must list at least one rate, because front() needs an item.
        if (std::find(items.begin(), items.end(), C.SBBaud) == items.end()) C.SBBaud = items.front();
        C.SBBaudItems = std::move(items);
        C.SBBaudEnabled = true;
    }
    C.SBParity = std::string(1, row.Parity);
    C.SBBits = std::to_string(row.DataBits);
    C.TAG980ButtonVisible = C.SBType == ScoreboardHL980;
    C.DAK7000ButtonVisible = C.SBType == ScoreboardDaktronics7000;
    C.MicrotabVisible = C.SBType == ScoreboardMicrotab || C.SBType == ScoreboardTwoMicrotabs;
    // Comes last because opening the port reads the type, rate and parity set above.
    TimerPortChange(PortList::Scoreboard);
}

// ---- The tick ----

void TimerPorts::Timer1Timer() {
    // Runs ahead of the Timer1On test, so waiting printer frames still move while a port question
    // is on the screen.
    dev_.PumpPrinter();
    // Stopped while the port question is on the screen, so that the question cannot stack.
    if (!C.Timer1On) return;
    const int type = TimingData().Index;
    if (type == TimerPTBLibrary && dev_.PTBOpen) dev_.PollTimerPrinterLibrary();
    if (type == TimerKeyPads && KeyPadsRunning) dev_.CheckKeyPadRecord();
    if (CheckScoreboard) CheckScoreboard();
    // A network timer that went away says so in its status, the only place the connection reports.
    if (C.LANStatus == LANConnected && lan_ && !lan_->IsOpen()) LANStatus(LANNotConnected);
    if (!PortsConfigured) return;
    WatchTimerPort();
    WatchScoreboardPort();
}

void TimerPorts::WatchTimerPort() {
    const int type = TimingData().Index;
    if (C.TimerPort == NoPort || IsLibraryType(type) || TimerSerialOpen()) return;
    C.Timer1On = false;
    // A copy, because C.TimerPort is set to "none" before the raw-data line names the lost port.
    const std::string port = C.TimerPort;
    const bool again = ConfirmYesNo("Serial Port for Timer (" + port + ") could not be opened.\r\rTry again?");
    // Yes makes a single attempt. If the port stays closed, the next tick finds it so and asks
    // again.
    if (again) {
        OpenTimerSerial();
    } else {
        // The operator gave the port up: it is not asked about again.
        C.TimerPort = NoPort;
        TimingData().Port = 0;
        AddRawDataLine(*dev_.RawData, "Serial Port for Timer (" + port + ") lost and set to 'none'");
        ShowLinkState();
    }
    C.Timer1On = true;
    Installed<TimingSetupWindows>::Get().PortsChanged();
}

void TimerPorts::WatchScoreboardPort() {
    // A scoreboard on the timer's port is covered by the timer's watch, so one lost port does not
    // raise two questions.
    if (C.SBPort == NoPort || C.SBPort == C.TimerPort || SBSerialOpen()) return;
    C.Timer1On = false;
    const std::string port = C.SBPort;
    const bool again = ConfirmYesNo("Serial Port for Scoreboard (" + port + ") could not be opened.\r\rTry again?");
    if (again) {
        // Opens the link directly and shows no error on failure; the question on the next tick
        // takes that place.
        if (sbSerial_) sbSerial_->Open(PortNumber(port), SBLine());
    } else {
        C.SBPort = NoPort;
        TimingData().SBPort = 0;
        AddRawDataLine(*dev_.RawData, "Serial Port for Scoreboard (" + port + ") lost and set to 'none'");
        C.SBTypeEnabled = false;
    }
    C.Timer1On = true;
    Installed<TimingSetupWindows>::Get().PortsChanged();
}

// ---- Connection kind ----

void TimerPorts::TimerSerialRadioClick(int kind) {
    TimingDataType& td = TimingData();
    C.ConnectionKind = std::clamp(kind, 0, 2);
    td.SerialLAN = C.ConnectionKind;
    // The one-second tick is switched on for USB, and for the network only when a network timer is
    // chosen.
    if (td.SerialLAN == 2) {
        C.LANUSBTimerOn = true;
    } else if (td.SerialLAN == 1) {
        C.LANInfoVisible = td.LANTimerIndex == 1 || td.LANTimerIndex == 2;
        C.LANUSBTimerOn = td.LANTimerIndex != 0;
    } else {
        C.LANUSBTimerOn = false;
    }
    if (td.SerialLAN != 0 && C.TimerPort != NoPort) {
        // With the list at "none" the conflict check passes and, while the window is showing,
        // ApplyPortSettings sees port 0 and closes both the serial link and the library.
        C.TimerPort = NoPort;
        TimerPortChange(PortList::Timer);
    }
    SetMappingEnabled();
    // The default mapping of the new kind is loaded only for a choice made in the window; a call
    // at other times leaves the stored mapping as it is.
    if (C.Showing) {
        if (td.SerialLAN == 2)
            td.Mapping = USBTimer(td.USBTimerIndex).Mapping;
        else if (td.SerialLAN == 1)
            td.Mapping = LANTimer(td.LANTimerIndex).Mapping;
        else
            td.Mapping = ExternalTimer(td.Index).Mapping;
    }
}

// ---- Network timer ----

void TimerPorts::LANTimerTypeChange(int row) {
    TimingDataType& td = TimingData();
    if (C.LANStatus == LANConnected) C.LANStatus = LANNotConnected;
    C.LANTimerType = std::clamp(row, 0, NumLANTimerTypes - 1);
    td.LANTimerIndex = C.LANTimerType;
    const LANTimerType& lan = LANTimer(td.LANTimerIndex);
    td.Mapping = lan.Mapping;
    // Choosing a type replaces the stored address and port with the table's defaults, including an
    // address entered by hand.
    td.LANTimerIP = lan.IP;
    td.LANTimerPort = lan.Port;
    C.LANAddress = td.LANTimerIP;
    C.LANInfoVisible = td.LANTimerIndex == 1 || td.LANTimerIndex == 2;
    if (td.SerialLAN == 1 && td.LANTimerIndex != 0) C.LANUSBTimerOn = true;
    SetMappingEnabled();
}

void TimerPorts::ChangeIPButtonClick() {
    std::string text = C.LANAddress;
    if (!Prompt().InputLine("LAN Timer", "Enter IP Address of Timer", text)) return;
    text = TrimBlanks(text);
    // An empty text passes this test, as it has no wrong character, and is turned away by
    // ValidIPv4 below.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return IsDigitChar(c) || c == '.'; })) {
        ShowError(text + "\r\r" + "Invalid characters in IP!" + "\r\r" + "May only contain digits and periods");
        return;
    }
    // Three points are not enough: "..." or "1.2.3.999" is no address.
    if (!ValidIPv4(text)) {
        ShowError(text + "\r\r" + "Invalid format for IP!" + "\r\r" + "must be nnn.nnn.nnn.nnn");
        return;
    }
    text = NormalizedIPv4(text);
    TimingData().LANTimerIP = text;
    C.LANAddress = text;
    // A connection to the old address no longer fits the settings, so it is dropped; the operator
    // connects again with the button.
    if (C.LANStatus == LANConnected || C.LANStatus == LANConnecting) {
        ++lanGeneration_;
        if (lan_) lan_->Disconnect();
        C.LANStatus = LANNotConnected;
    }
}

void TimerPorts::LANConnectButtonClick() {
    // Raised before Disconnect, so that an answer caused by the disconnect already counts as
    // outdated.
    ++lanGeneration_;
    if (lan_) lan_->Disconnect();
    lanAttempt_ = 0;
    // Shown before the attempt, because LANAttempt may set "Not Connected" at once when the
    // address or port is unusable.
    LANStatus(LANConnecting);
    LANAttempt();
}

// Calls itself from the callback until it connects or lanAttempt_ reaches LANConnectAttempts.
// Retries keep the same generation, and the address is read afresh for each one. Five attempts
// that all run to the 10000 ms limit take about 50 seconds.
void TimerPorts::LANAttempt() {
    const TimingDataType& td = TimingData();
    const int generation = lanGeneration_;
    const bool valid = ValidIPv4(td.LANTimerIP) && td.LANTimerPort > 0 && td.LANTimerPort <= 65535;
    if (!lan_ || !valid) {
        LANStatus(LANNotConnected);
        return;
    }
    ++lanAttempt_;
    lan_->Connect(NormalizedIPv4(td.LANTimerIP), td.LANTimerPort, LANConnectTimeoutMs,
                  [this, generation](bool connected) {
                      if (generation != lanGeneration_) return; // an answer to a connection given up since
                      if (connected)
                          LANStatus(LANConnected);
                      else if (lanAttempt_ < LANConnectAttempts)
                          LANAttempt();
                      else
                          LANStatus(LANNotConnected);
                  });
}

void TimerPorts::LANStatus(const char* status) {
    C.LANStatus = status;
    Installed<TimingSetupWindows>::Get().PortsChanged();
}

// ---- USB timer ----

void TimerPorts::USBTimerTypeChange(int row) {
    TimingDataType& td = TimingData();
    C.USBTimerType = std::clamp(row, 0, NumUSBTimerTypes - 1);
    td.USBTimerIndex = C.USBTimerType;
    td.Mapping = USBTimer(td.USBTimerIndex).Mapping;
    C.USBStatusVisible = td.USBTimerIndex >= 1;
    C.TimyControlVisible = td.USBTimerIndex == 1;
    // A new choice of type starts with the full number of re-open attempts.
    usbFailures_ = 0;
    SetMappingEnabled();
}

void TimerPorts::LANUSBTimerTimer() {
    if (!C.LANUSBTimerOn || !Usb) return;
    const TimingDataType& td = TimingData();
    // The status text itself is the state: "not" occurs in UsbNotConnectedStatus but not in
    // UsbConnectedStatus. Rewording either text would break this test.
    if (td.SerialLAN == 1 || td.USBTimerIndex != 1 || C.USBStatus.find("not") == std::string::npos) return;
    // Ticks with no device listed or with opening disabled return before the count, so waiting for
    // a timer to be plugged in uses up no attempts.
    if (Usb->DeviceItems.empty() || !Usb->OpenEnabled) return;
    if (Usb->OpenClick()) return;
    // A timer that will not open is not tried for ever: the re-open stops and says so once.
    if (++usbFailures_ >= UsbReopenAttempts) {
        C.LANUSBTimerOn = false;
        usbFailures_ = 0;
        AddRawDataLine(*dev_.RawData, "ALGE Timy could not be opened after " + std::to_string(UsbReopenAttempts) +
                                          " attempts; open it with Timy Control");
        Installed<TimingSetupWindows>::Get().PortsChanged();
    }
}

void TimerPorts::UsbConnectionChanged(bool connected) {
    C.USBStatus = connected ? UsbConnectedStatus : UsbNotConnectedStatus;
    // Only failures in a row count: four failures followed by a connection leave all five attempts
    // for the next loss.
    if (connected) usbFailures_ = 0;
    Installed<TimingSetupWindows>::Get().PortsChanged();
}

// ---- Shut-down ----

void TimerPorts::CloseTimerPorts() {
    // Both ticks stop first. C.TimerPort still names its port, so a tick after the close would
    // take it for lost and ask the operator.
    C.Timer1On = false;
    C.LANUSBTimerOn = false;
    if (timerSerial_) timerSerial_->Close();
    if (sbSerial_) sbSerial_->Close();
    ClosePTB();
    ++lanGeneration_;
    if (lan_) lan_->Disconnect();
}
