/*
 * Fills the set-up controls from the live timing settings at start-up and carries the operator's
 * later changes back. Values live in dev_.TimingData, the texts shown for them in ports_.C.
 * Initialize comes first, as it brings ports, type indexes and delays into range. The clear-memory
 * and clock commands go through the timer-printer library when it is open, otherwise as text on
 * the serial port. The input mapping is edited in a copy of its own that reaches the settings only
 * on OK.
 */
#include "core/timing/TimingSetup.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/timing/ComPortLists.h"
#include "core/timing/KeyPadTimers.h"
#include "core/timing/ScoreboardTypes.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingSetupWindows.h"

#include <algorithm>

namespace {

std::string DelayText(int32_t ms) {
    return TrimBlanks(FormatTime(ms, 11, 2));
}

std::string TwoDigits(int n) {
    return IntToStrZero(n, 2);
}

} // namespace

// A missing port is parked in the old-port field and taken back once it is listed again: port 4
// unplugged gives port 0, old 4, and a later start that lists 4 gives port 4, old 0. The live and
// stored copies change together, so they cannot disagree about the port.
void TimingSetup::RestorePort(uint8_t& port, uint8_t& oldPort, uint8_t& storedPort, uint8_t& storedOld,
                              const char* what) {
    // Whole texts are compared, so port 1 does not match an item "11".
    auto listed = [&](int n) {
        const std::vector<std::string>& items = ports_.C.PortItems;
        return std::find(items.begin(), items.end(), std::to_string(n)) != items.end();
    };
    if (port == 0 && oldPort != 0 && listed(oldPort)) {
        port = storedPort = oldPort;
        oldPort = storedOld = 0;
    }
    // A port just taken back is listed, so this never undoes the step above.
    if (port != 0 && !listed(port)) {
        ShowWarning("Serial Port " + std::to_string(port) + "\r\r" + "Serial port for " + what +
                    " not found. It will be set to 'none'.");
        oldPort = storedOld = port;
        port = storedPort = 0;
        // Saved at once so that the parked number survives to the next start.
        SaveDefaults();
    }
}

void TimingSetup::Initialize() {
    TimingDataType& td = dev_.TimingData;
    TimingSetupControls& c = ports_.C;
    // Must be filled before the RestorePort calls, which look the ports up in this list.
    c.PortItems = ComPortChoices();

    RestorePort(td.Port, td.OldPort, Defaults.TimingData.Port, Defaults.TimingData.OldPort, "Timer");
    c.TimerPort = td.Port == 0 ? NoPort : std::to_string(td.Port);
    if (td.Index < 0 || td.Index >= NumSerialTimerTypes) td.Index = 0;
    c.TimerType = td.Index;

    RestorePort(td.SBPort, td.OldSBPort, Defaults.TimingData.SBPort, Defaults.TimingData.OldSBPort, "Scoreboard");
    c.SBPort = td.SBPort == 0 ? NoPort : std::to_string(td.SBPort);
    if (td.SBIndex < 0 || td.SBIndex >= NumScoreboardTypes) td.SBIndex = 0;
    c.SBBaud = td.SBBaud == 0 ? "" : std::to_string(td.SBBaud);
    td.MTSS = std::max(td.MTSS, 1);
    td.MTBW = std::max(td.MTBW, 1);
    if (td.SBDT == 0) td.SBDT = 10;

    // A stored delay outside what the edits accept would de-bounce with a value nobody could type.
    for (int i = 1; i <= 2; ++i) {
        int32_t& d = td.Delay[1][i];
        // Zero counts as never set and becomes 2500 ms; 50 is raised to 100 and 70000 lowered to
        // 59900.
        d = d == 0 ? DefaultDelayMs : std::clamp(d, ShortestDelayMs, LongestDelayMs);
    }
    c.StartDelay = DelayText(td.Delay[1][1]);
    c.FinishDelay = DelayText(td.Delay[1][2]);

    dev_.TimesGrid.Initialize();

    ports_.SBTypeChange(td.SBIndex);

    ports_.TimerSerialRadioClick(td.SerialLAN == 2 ? 2 : td.SerialLAN == 1 ? 1 : 0);
    // Only the index shown is clamped here and for USB below; the live setting keeps its value.
    c.LANTimerType = std::clamp(td.LANTimerIndex, 0, NumLANTimerTypes - 1);
    c.LANAddress = td.LANTimerIP.empty() ? "0.0.0.0" : td.LANTimerIP;
    c.USBTimerType = std::clamp(td.USBTimerIndex, 0, NumUSBTimerTypes - 1);

    ports_.ApplyPortSettings();
    c.Timer1On = true;
    c.USBStatusVisible = td.USBTimerIndex >= 1;
    c.TimyControlVisible = td.USBTimerIndex == 1;
}

// Works in hundredths of a second, so the accepted range is 10 to 5990. An entry of 250 hundredths
// is stored as 2500 ms; anything outside the range is replaced by the default after the error.
void TimingSetup::DelayExit(int which, std::string& text) {
    const int32_t hundredths = ParseHundredths(TrimBlanks(text));
    if (hundredths >= ShortestDelayMs / 10 && hundredths <= LongestDelayMs / 10) {
        text = DelayText(hundredths * 10);
    } else {
        Prompt().Beep();
        // Shown before the text is replaced, because the message quotes the rejected entry.
        ShowError(std::string(which == 1 ? "Start" : "Finish") + " delay '" + text + "'\r\r" + DelayRangeText);
        text = DelayText(DefaultDelayMs);
    }
    (which == 1 ? ports_.C.StartDelay : ports_.C.FinishDelay) = text;
    // Both delays are read back from the controls, so the live copy holds exactly what is
    // displayed, after rounding to hundredths.
    dev_.TimingData.Delay[1][1] = ParseHundredths(ports_.C.StartDelay) * 10;
    dev_.TimingData.Delay[1][2] = ParseHundredths(ports_.C.FinishDelay) * 10;
}

void TimingSetup::PTBOptionsButtonClick() {
    switch (dev_.TimingData.Index) {
    case TimerTagCP520:
    case TimerTagPTB605:
    case TimerPTBLibrary:
        Installed<TimingSetupWindows>::Get().ShowPTBOptions();
        break;
    case TimerAlgeS4:
    case TimerAlgeS4At2400:
        ChangeS4BaudRate();
        break;
    case TimerKeyPads:
        Installed<TimingSetupWindows>::Get().ShowSRT1000Options();
        break;
    default:
        break;
    }
}

// Without an open serial link the text is dropped silently.
void TimingSetup::WriteToTimer(const std::string& text) {
    if (ports_.TimerSerial() && ports_.TimerSerial()->IsOpen()) ports_.TimerSerial()->Write(text);
}

void TimingSetup::ChangeS4BaudRate() {
    const std::string b = ports_.C.BaudLabel;
    // Toggles between two speeds: 2400 goes to 4800, and any other label goes to 2400.
    const std::string o = b == "2400" ? "4800" : "2400";
    if (!ConfirmOKCancel("Press OK to send a code to the S4 to change the Baud rate\rfrom " + b + " to " + o + "." +
                         "\r\r" + "But before doing this make sure you can receive inputs at" + "\r" +
                         "the current speed and have a bi-directional cable to the S4." + "\r" +
                         "If using a scoreboard adapter this will need to be removed" + "\r" +
                         "for a direct connection."))
        return;
    // Sent only after OK. The timer type stays as it is; the operator changes it once the new
    // speed is confirmed.
    WriteToTimer("?\r");
    ShowInformation(
        "The S4 should now be at " + o + "\r\r" + "This can be checked by clicking the \"line test\" toggle up and" +
        "\r" + "looking at the 3rd baud rate (bd3)." + "\r" + "If it is at " + o +
        " then you are ready to change the timer type" + "\r" + "and check you can recieve inputs at the new speed");
}

void TimingSetup::ClearMemoryClick() {
    if (dev_.PTBOpen && dev_.PTB) {
        dev_.PTB->PTB_ClearMemory(dev_.PTBHandle);
        return;
    }
    WriteToTimer("C");
}

// True tells that both fields were in range, not that a timer received the time.
bool TimingSetup::SendTimeClick(const std::string& hour, const std::string& minute) {
    int h = 0, m = 0;
    // Checked before either reaches a byte of the timer's clock.
    if (!CheckClockField("Hour", hour, 23, h) || !CheckClockField("Minute", minute, 59, m)) return false;
    const int32_t today = SystemClock().TodayDate();
    // The date is a yyyymmdd number: 20240315 gives year 24, month 3, day 15.
    const int year = today / 10000 % 100, month = today / 100 % 100, day = today % 100;
    if (dev_.PTBOpen && dev_.PTB) {
        PTBDateTimeType when = {static_cast<uint8_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                                static_cast<uint8_t>(h),    static_cast<uint8_t>(m),     255};
        dev_.PTB->PTB_SetDateTime(dev_.PTBHandle, when);
        return true;
    }
    // For 9:05 on that day the line is "BDMY15.03.24 09h05" and a CR.
    WriteToTimer("BDMY" + TwoDigits(day) + "." + TwoDigits(month) + "." + TwoDigits(year) + " " + TwoDigits(h) + "h" +
                 TwoDigits(m) + "\r");
    return true;
}

// ---- Input mapping ----

InputMappingDialog::InputMappingDialog(const TimingDataType& timing) : Map(timing.Mapping) {
    const InputDescriptionType* names = nullptr;
    if (timing.SerialLAN == 1) {
        Caption = "Input Mapping for LAN " + LANTimerTypeItems()[std::clamp(timing.LANTimerIndex, 0, 1)];
        MaxInputs = LANTimer(timing.LANTimerIndex).NumInputs;
        names = &LANTimer(timing.LANTimerIndex).InputDescription;
    } else if (timing.SerialLAN == 2) {
        Caption = "Input Mapping for USB " + USBTimerTypeItems()[std::clamp(timing.USBTimerIndex, 0, 1)];
        MaxInputs = USBTimer(timing.USBTimerIndex).NumInputs;
        names = &USBTimer(timing.USBTimerIndex).InputDescription;
    } else {
        const int type = SerialTimerType(timing.Index);
        Caption = "Input Mapping for " + TimerTypeItems()[type];
        MaxInputs = ExternalTimer(type).NumInputs;
        names = &ExternalTimer(type).InputDescription;
    }
    // Sixteen is also the highest row that Choose accepts. Names are read from entry 1 of the
    // table, so row 1 lands in InputNames[0].
    MaxInputs = std::clamp(MaxInputs, 0, 16);
    for (int row = 1; row <= MaxInputs; ++row)
        InputNames.push_back((*names)[row]);
}

// An item's position is the number stored in the map, so reordering these lists would change the
// meaning of saved mappings.
std::vector<std::string> InputMappingDialog::Items(int tab) {
    if (tab == 1) return {"- not used -", "Start", "Finish"};
    const std::string left = "Left (" + Defaults.Course1Name + ") ";
    const std::string right = "Right (" + Defaults.Course2Name + ") ";
    return {"- not used -", left + "Start", left + "Finish", right + "Start", right + "Finish"};
}

void InputMappingDialog::Choose(int tab, int row, int item) {
    if (tab < 1 || tab > 2 || row < 1 || row > 16) return;
    // The highest item is 2 on tab 1 and 4 on tab 2: item 4 on tab 1 is stored as 2, and -1 as 0.
    // A tab or row out of range changes nothing.
    const int highest = static_cast<int>(Items(tab).size()) - 1;
    Map[tab][row] = static_cast<int8_t>(std::clamp(item, 0, highest));
}

void InputMappingDialog::OK(TimingDataType& timing) const {
    timing.Mapping = Map;
    // The settings are written now: the stored copy must hold the mapping it is written for.
    Defaults.TimingData.Mapping = Map;
    SaveDefaults();
}
