#pragma once
// The timer families, each defined beside its decoder; the timer table names the family of every serial type.

#include "core/timing/TimerDecoder.h"

extern const TimerFamily TagBasicFamily;
extern const TimerFamily TagCP520Family;
extern const TimerFamily AlgeTdC8000PlusFamily;
extern const TimerFamily AlgeS4Family;
extern const TimerFamily AlgeCometFamily;
extern const TimerFamily AlgeS3Family;
extern const TimerFamily RaceTime2Family;
extern const TimerFamily AlgeTdC4000Family;
extern const TimerFamily AlgeTimyFamily;
extern const TimerFamily REI2Family;
extern const TimerFamily Tag650Family;
extern const TimerFamily TagCP540Family;
