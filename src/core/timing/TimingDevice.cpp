/*
 * Brings readings from the serial timers, the driver libraries and the USB timer together into
 * impulses, and sends lines to the timer's printer. The input paths all end in TimerImpulse, which
 * puts an impulse into Queue when a course screen is showing and the timer is not the elapsed
 * type, and otherwise into TimesGrid. The screens take impulses back through TimeAvailable, which
 * reads TimesGrid for the elapsed type and Queue for the others. Printer output prefers the open
 * PTB library and then follows TimingData.SerialLAN to the serial port or the network.
 */
#include "core/timing/TimingDevice.h"

#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/timing/KeyPadTimers.h"
#include "core/timing/TimerPrinter.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingScreenSeams.h"

TimingDevice DeviceLayer;

TimingDevice::TimingDevice() {
    DefaultTimingData(TimingData);
}

// TimerImpulse and TimeAvailable both ask this, so that impulses are looked for where they were
// put.
bool TimingDevice::ElapsedTimer() const {
    return TimingData.Index == TimerAlgeTdC4000;
}

// ---- Dispatch ----

void TimingDevice::TimerImpulse(int32_t singleInput, int32_t dualInput, int32_t tod, const std::string& bib) {
    const bool single = Showing == TimingScreen::SingleCourseScreen || Showing == TimingScreen::RaceOfChampionsScreen;
    if (single && !ElapsedTimer()) {
        QueueTimerInput(singleInput, tod, bib);
    } else if (Showing == TimingScreen::DualCourseScreen && !ElapsedTimer()) {
        QueueTimerInput(dualInput, tod, bib);
    } else {
        TimesGrid.AddImpulse(singleInput, dualInput, tod, bib, TimingData.Delay[1][1], TimingData.Delay[1][2],
                             SystemClock().TimeOfDayMs());
    }
}

void TimingDevice::QueueTimerInput(int32_t input, int32_t tod, const std::string& bib) {
    const bool single = Showing == TimingScreen::SingleCourseScreen || Showing == TimingScreen::RaceOfChampionsScreen;
    // Without a course screen the highest input is 0, so the range test drops everything. Input 3
    // passes on the dual screen but not on the single one.
    const int highest = single ? 2 : Showing == TimingScreen::DualCourseScreen ? 4 : 0;
    if (input < 1 || input > highest) return;
    // Odd inputs share the first delay and even ones the second: on the dual screen 1 and 3 use
    // Delay[1][1], 2 and 4 use Delay[1][2].
    int32_t delay = TimingData.Delay[1][input % 2 == 1 ? 1 : 2];
    Queue.Put(input, tod, SystemClock().TimeOfDayMs(), bib, delay);
}

// Call this only after TimeQueueNotEmpty has said yes, as TimeAvailable does; whether Get found an
// entry is not passed on.
void TimingDevice::TimeQueueGet(int32_t& channel, int32_t& ttime, int32_t& stime, std::string& bib) {
    TimeQueueType entry;
    Queue.Get(entry);
    channel = entry.Channel;
    ttime = entry.TTime;
    stime = entry.STime;
    bib = std::move(entry.Bib);
}

bool TimingDevice::TimeAvailable(int raceType, int32_t& tsequence, int32_t& channel, int32_t& ttime, int32_t& stime,
                                 std::string& bib) {
    if (ElapsedTimer()) return TimesGrid.TakeElapsed(raceType, tsequence, channel, ttime, stime);
    if (!TimeQueueNotEmpty()) return false;
    TimeQueueGet(channel, ttime, stime, bib);
    tsequence = -1;
    return true;
}

void TimingDevice::SetTimeAction(int32_t tsequence, const std::string& action) {
    TimesGrid.SetTimeAction(tsequence, action);
}

// ---- Inputs ----

void TimingDevice::DispatchRawInput(int rawInput, int32_t tod, const std::string& bib) {
    // Both mappings are looked up here because only TimerImpulse knows which screen is showing.
    // rawInput is the index itself, so it must lie within the table.
    TimerImpulse(TimingData.Mapping[1][rawInput], TimingData.Mapping[2][rawInput], tod, bib);
}

void TimingDevice::Dispatch(const TimerReading& reading) {
    // An elapsed channel carries a bib, not an input number (1037 for bib 37), so it must bypass
    // the mapping table.
    if (reading.Channel >= ElapsedChannelBase)
        TimerImpulse(reading.Channel, reading.Channel, reading.TimeOfDay, "");
    else
        DispatchRawInput(reading.Channel, reading.TimeOfDay, reading.Bib);
}

void TimingDevice::TimerSerialRxChar(std::string_view bytes) {
    // Set before each receive because the settings can change, and because PollTimerPrinterLibrary
    // switches the same decoder to the library's type.
    Decoder.SetTimerType(TimingData.Index);
    TimerFeed feed;
    Decoder.Receive(bytes, feed);
    AppendRawEcho(*RawData, feed.Echo);
    for (const TimerReading& reading : feed.Readings)
        Dispatch(reading);
}

void TimingDevice::PollTimerPrinterLibrary() {
    if (!PTBOpen || PTB == nullptr) return;
    Decoder.SetTimerType(TimerPTBLibrary);
    // The count is taken once, so messages that arrive during the loop wait for the next poll.
    for (int32_t n = PTB->PTB_GetMessageCount(PTBHandle); n > 0; --n) {
        PTBMessageType message{};
        // A library that counts more than it delivers must not keep the tick busy.
        if (!PTB->PTB_GetMessage(PTBHandle, message)) break;
        std::optional<TimerReading> reading = Decoder.ParseLibraryMessage(message);
        // The message is noted even when it gives no reading, so the raw data shows what the
        // library delivered.
        AddRawDataLine(*RawData, std::string(message.begin(), message.end()));
        if (reading) Dispatch(*reading);
    }
}

void TimingDevice::CheckKeyPadRecord() {
    if (KeyPads == nullptr) return;
    KeyPadRecord record;
    if (!KeyPads->dll_get_next_timer_record(record)) return;
    // The last character is cut off, so a text of a single character counts as empty below.
    std::string text = record.TimeText.substr(0, record.TimeText.empty() ? 0 : record.TimeText.size() - 1);
    // An empty time is no record. This runs in the tick: a time that does not read is noted in the raw
    // data, never asked about in a box that would stop the tick.
    if (text.empty() || record.Device == 0) return;
    int32_t time = 0;
    if (!ParseKeyPadTime(text, time)) {
        AddRawDataLine(*RawData, "Device " + std::to_string(record.Device) + " Input " + std::to_string(record.Input) +
                                     " time not read: '" + text + "'");
        return;
    }
    AddRawDataLine(*RawData, KeyPadRawDataLine(record.Device, record.Input, time));
    // A raw input of 0 means the device and input have no place in the mapping: the time stays in
    // the raw data but makes no impulse.
    if (int raw = KeyPadRawInput(record.Device, record.Input)) DispatchRawInput(raw, time, "");
}

void TimingDevice::USBTimyTimeReceived(const std::string& line) {
    if (std::optional<TimerReading> reading = DecodeUSBTimyLine(line)) Dispatch(*reading);
}

// ---- Timer printer ----

void TimingDevice::PumpPrinter() {
    if (TimerSerial != nullptr) PrinterQueue.Pump(*TimerSerial, SystemClock().MonotonicMs());
}

void TimingDevice::SendToPrinter(const std::string& s) {
    if (PTBOpen && PTB != nullptr) {
        PTB->PTB_WriteToPrinter(PTBHandle, PTBPrinterText(s));
        return;
    }
    SendTo540Printer(s);
}

void TimingDevice::SendTo540Printer(const std::string& s) {
    if (TimingData.SerialLAN == 0) {
        if (TimerSerial == nullptr || !TimerSerial->IsOpen()) return;
        // The rate follows the timer now selected, so it is set again before each frame is queued.
        PrinterQueue.SetRate(LineBytesPerSecond(LineSettings(ExternalTimer(TimingData.Index))));
        if (PrinterQueue.Send(*TimerSerial, CP540SerialFrame(s), SystemClock().MonotonicMs())) return;
        // The line's text stays on record where the operator can read it.
        Installed<TimingLogWriter>::Get().AddToLog("Not printed, the timer's printer is behind: " + PrinterText(s));
        throw PrinterBehind("The timer's printer is behind; lines that did not fit are in the timing log");
    }
    // A closed connection drops the line silently; only a write that fails on an open one throws.
    if (LANTimerClient == nullptr || !LANTimerClient->IsOpen()) return;
    if (!LANTimerClient->Write(CP540NetworkLine(s)))
        throw LinkWriteError("Unable to send the printer line to the LAN timer");
}
