#pragma once
// The serial port that copies every timing-log line out (0 = none, else 1..9). The timing-log serial window
// chooses it; the settings file keeps it.

#include <cstdint>

extern int32_t SerialPortForLog;
