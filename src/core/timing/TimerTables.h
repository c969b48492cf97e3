#pragma once
// The timers the device layer can talk to: the serial types (the items of the set-up window's timer list),
// the network types and the USB types, each with its line settings, default input mapping and input names.
// Read-only; a row is looked up by the number stored in the timing settings.

#include "core/files/TimingData.h"
#include "core/race/Checked.h"

#include <cstdint>
#include <string>

constexpr int NumSerialTimerTypes = 22; // Index 0..21
constexpr int NumLANTimerTypes = 2;
constexpr int NumUSBTimerTypes = 2;

// The timer types the decoders treat specially.
constexpr int TimerTagCP520 = 1;
constexpr int TimerTagPTB605 = 2;
constexpr int TimerTag503 = 3;
constexpr int TimerTag505 = 4;
constexpr int TimerAlgeTdC8000Plus = 5;
constexpr int TimerAlgeS4 = 6;
constexpr int TimerAlgeS4At2400 = 7;
constexpr int TimerAlgeComet = 8;
constexpr int TimerAlgeS3 = 9;
constexpr int TimerRaceTime1200 = 10;
constexpr int TimerRaceTime2400 = 11;
constexpr int TimerAlgeTdC4000 = 12; // reports elapsed times per bib
constexpr int TimerTag502 = 13;
constexpr int TimerSkiPro3000 = 14;
constexpr int TimerAlgeTimy = 15;
constexpr int TimerPTBLibrary = 16; // served by the timer-printer driver library
constexpr int TimerREI2 = 17;
constexpr int TimerKeyPads = 18; // served by the key-pad library
constexpr int TimerTag650 = 19;
constexpr int TimerAlgeTimyDual = 20;
constexpr int TimerTagCP540 = 21;

using InputDescriptionType = Array1<std::string, 1, 16>;

struct TimerFamily;

struct ExternalTimerType {
    const TimerFamily* Family = nullptr; // the decoder of the type's lines
    int32_t Baud = 0;
    char Parity = 'N'; // 'N' none, 'E' even, 'O' odd
    uint8_t DataBits = 0;
    uint8_t StopBits = 0;
    int32_t NumInputs = 0;
    TimerMappingType Mapping{};
    InputDescriptionType InputDescription;
};

struct LANTimerType {
    std::string IP;
    int32_t Port = 0;
    int32_t NumInputs = 0;
    TimerMappingType Mapping{};
    InputDescriptionType InputDescription;
};

struct USBTimerType {
    int32_t NumInputs = 0;
    TimerMappingType Mapping{};
    InputDescriptionType InputDescription;
};

// The tables, indexed from 0 as stored in the settings.
const Array1<ExternalTimerType, 0, NumSerialTimerTypes - 1>& ExternalTimers();
const Array1<LANTimerType, 0, NumLANTimerTypes - 1>& LANTimers();
const Array1<USBTimerType, 0, NumUSBTimerTypes - 1>& USBTimers();

// The list texts of the three timer lists, in table order.
const Array1<std::string, 0, NumSerialTimerTypes - 1>& TimerTypeItems();
const Array1<std::string, 0, NumLANTimerTypes - 1>& LANTimerTypeItems();
const Array1<std::string, 0, NumUSBTimerTypes - 1>& USBTimerTypeItems();

// A stored type outside the table behaves as "none".
int SerialTimerType(int index);
const ExternalTimerType& ExternalTimer(int index);
const LANTimerType& LANTimer(int index);
const USBTimerType& USBTimer(int index);

// The line settings a port is opened with for a serial timer type. Row "none" opens at 2400 baud, 8 data
// bits, 1 stop bit, no parity.
struct SerialLineSettings {
    int32_t Baud = 0;
    char Parity = 'N';
    int DataBits = 8;
    int StopBits = 1;
    bool operator==(const SerialLineSettings&) const = default;
};
SerialLineSettings LineSettings(const ExternalTimerType& row);
