#pragma once
// The device layer's logic: where every decoded impulse goes (the queue of the open timing screen or the
// set-up window's impulse list), the single call through which the timing screens take impulses, the input
// paths of the serial timers, the driver libraries and the USB timer, and the output to the timer's printer.
// The set-up window shows this state; it decides nothing itself.

#include "core/files/TimingData.h"
#include "core/race/Race.h"
#include "core/race/RawTimerData.h"
#include "core/seams/ByteLink.h"
#include "core/timing/ImpulseGrid.h"
#include "core/timing/KeyPadLibrary.h"
#include "core/timing/PTBLibrary.h"
#include "core/timing/TimeQueue.h"
#include "core/timing/TimerDecoder.h"
#include "core/timing/TimerPrinterQueue.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// The timing screen that is showing, if any.
enum class TimingScreen { None, SingleCourseScreen, DualCourseScreen, RaceOfChampionsScreen };

// A line the network timer's connection would not take.
class LinkWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line the timer's printer queue had no room for.
class PrinterBehind : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TimingDevice {
public:
    TimingDevice();

    // ---- Dispatch ----

    // One impulse as the input mapping gives it. Course inputs are wide: the elapsed times of the ALGE
    // TdC4000/8000 come as 1000 + bib.
    void TimerImpulse(int32_t singleInput, int32_t dualInput, int32_t tod, const std::string& bib);
    // De-bounces and queues one impulse for the showing screen; anything it cannot use is dropped.
    void QueueTimerInput(int32_t input, int32_t tod, const std::string& bib);

    void TimeQueueClear() { Queue.Clear(); }
    bool TimeQueueNotEmpty() const { return Queue.NotEmpty(); }
    void TimeQueueGet(int32_t& channel, int32_t& ttime, int32_t& stime, std::string& bib);

    // The next impulse for a timing screen (raceType 1 single course and race of champions, 2 dual course).
    // tsequence is -1 for a queued impulse, else the impulse list's row number; pass back what it returned.
    bool TimeAvailable(int raceType, int32_t& tsequence, int32_t& channel, int32_t& ttime, int32_t& stime,
                       std::string& bib);
    // What became of the impulse of row tsequence; -1 (a queued impulse) and 0 change nothing.
    void SetTimeAction(int32_t tsequence, const std::string& action);

    // ---- Inputs ----

    // Bytes from the timer's serial port.
    void TimerSerialRxChar(std::string_view bytes);
    // The driver library of the PTB 605 (type 16): every waiting message.
    void PollTimerPrinterLibrary();
    // The key-pad timers (type 18): one record.
    void CheckKeyPadRecord();
    // One line of the USB timer.
    void USBTimyTimeReceived(const std::string& line);

    // ---- Timer printer ----

    // A line on the printer of the connected timer: the PTB library when it is open, else the CP 540 frame
    // on the timer's serial port or the line to a CP 540 on the network. The serial frames wait in order
    // for the line to carry them; a line the full queue refuses is written into the timing log, and then
    // PrinterBehind is thrown.
    void SendToPrinter(const std::string& s);
    void SendTo540Printer(const std::string& s);
    // The serial printer frames that wait go on as the line carries them: when bytes have left the port,
    // and at the device layer's tick.
    void PumpPrinter();

    // ---- State ----

    TimingDataType TimingData; // the live copy of the settings
    TimingScreen Showing = TimingScreen::None;
    ImpulseQueue Queue;
    ImpulseGrid TimesGrid;
    SerialTimerDecoder Decoder;
    RawTimerDataType* RawData = &Race.RawTimerData;

    // The links, owned by the port handling.
    ByteLink* TimerSerial = nullptr;
    ByteLink* LANTimerClient = nullptr;
    PTBLibrary* PTB = nullptr;
    KeyPadLibrary* KeyPads = nullptr;
    bool PTBOpen = false;
    int32_t PTBHandle = 0;
    TimerPrinterQueue PrinterQueue;

private:
    bool ElapsedTimer() const;
    void Dispatch(const TimerReading& reading);
    void DispatchRawInput(int rawInput, int32_t tod, const std::string& bib);
};

// The device layer of the program.
extern TimingDevice DeviceLayer;
