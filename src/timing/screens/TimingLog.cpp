/*
 * Defines ClearTimingLog with an empty body, so a call changes nothing.
 */
#include "timing/screens/TimingLog.h"

void ClearTimingLog() {}
