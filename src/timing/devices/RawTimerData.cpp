/*
 * Defines the global list of raw timer lines and empties it on request.
 */
#include "timing/devices/RawTimerData.h"

RawTimerDataType RawTimerData;

void ClearRawTimerData() { RawTimerData.Lines.clear(); }
