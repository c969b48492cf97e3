#pragma once
// The serial port that copies every timing-log line out (0 = none, else 1..9). The timing-log serial window
// chooses it and opens it; the settings file keeps it.

#include "core/seams/Installed.h"

#include <cstdint>

extern int32_t SerialPortForLog;

// The timing-log serial window's port, opened when the settings name a port that exists.
class TimingLogSerialPort {
public:
    virtual ~TimingLogSerialPort() = default;
    // False when the port did not open (another program holds it).
    virtual bool OpenLogPort(int Port) = 0;
};
template <> TimingLogSerialPort& NullSeam<TimingLogSerialPort>();
