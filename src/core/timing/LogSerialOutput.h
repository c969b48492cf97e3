#pragma once
// The serial port that the timing log is copied out of, for a printer or another computer: choosing it, with
// the rule that a port serves one function only, and opening it. The log's serial window shows this; the
// settings file keeps the number (SerialPortForLog).

#include "core/timing/SerialPortFunctions.h"
#include "core/timing/TimerLinks.h"

#include <string>

// 9600 baud, no parity, 8 data bits, 1 stop bit.
inline constexpr SerialLineSettings LogSerialLine{9600, 'N', 8, 1};

// True when a remote station, the chip reader, the timer or the scoreboard holds Port. The timer's ports are
// the ones the device layer works with now, which the set-up window may have changed since the settings were
// read.
bool LogPortTaken(int Port);

// The port list's text for SerialPortForLog: "none" or the number.
std::string LogPortText();

using LogPortOutcome = PortChoice;
// A choice from the port list: Link is closed, a port held by another function is refused with a warning,
// any other is opened on Link. A port that does not open is given up again (SerialPortForLog 0), so that it
// is free for the other functions and can be chosen again.
LogPortOutcome ChooseLogPort(const std::string& Text, SerialPortLink& Link);
// Opens Port on Link with the log's line settings; false, with Link closed, when it does not open.
bool OpenLogPort(int Port, SerialPortLink& Link);
