#pragma once
// A serial port serves one function only: a remote station, the timing-log copy, the chip reader, the timer
// or the scoreboard. The timer's ports are the ones the device layer works with now, which the set-up window
// may have changed since the settings were read.

#include <cstdint>
#include <functional>
#include <string>

// True when a function other than the asking one holds Port. AskingStation is the remote station that asks
// (1 or 2), or 0 when the timing-log copy asks.
bool PortHeldByAnother(int Port, int AskingStation);
// True when a function other than remote station Station holds Port.
bool RemotePortTaken(int Station, int Port);

// What choosing a port in a function's list did.
enum class PortChoice { Closed, Opened, Taken, Missing };
// A function's port list shows Text: the port goes into Stored (0 when another function holds it, with the
// warning) and is opened through Open (with the error when it does not open). Open is not called for port 0.
// AskingStation is as for PortHeldByAnother.
PortChoice ChoosePort(int32_t& Stored, int AskingStation, const std::string& Text,
                      const std::function<bool(int)>& Open);

using RemotePortOutcome = PortChoice;
// ChoosePort for remote station Station's port.
RemotePortOutcome ChooseRemotePort(int Station, const std::string& Text, const std::function<bool(int)>& Open);
