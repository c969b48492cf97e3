#pragma once
// The messages each timer type sends for one impulse: what the timer simulator writes to a serial line and
// what the library stand-ins deliver. Each is laid out at the positions the decoders read.

#include "core/timing/PTBLibrary.h"
#include "core/timing/TimerDecoder.h"

#include <optional>
#include <string>

// The bytes of one impulse of a serial timer type; nothing when the type cannot send that input, time or
// bib (for the ALGE TdC4000/8000 the reading is 1000 + bib with an elapsed time under 100 minutes).
std::optional<std::string> TimerMessage(int timerType, const TimerReading& reading);

// One message of the PTB 605 driver library for raw input 1..16.
std::optional<PTBMessageType> PTBMessage(int input, int32_t tod);

// One line as the USB timer's control delivers it, for input 1..8.
std::optional<std::string> USBTimyLine(int input, int32_t tod);
