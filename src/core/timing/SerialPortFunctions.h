#pragma once
// A serial port serves one function only: a remote station, the timing-log copy, the chip reader, the timer
// or the scoreboard. The timer's ports are the ones the device layer works with now, which the set-up window
// may have changed since the settings were read.

#include <functional>
#include <string>

// True when a function other than the asking one holds Port. AskingStation is the remote station that asks
// (1 or 2), or 0 when the timing-log copy asks.
bool PortHeldByAnother(int Port, int AskingStation);
// True when a function other than remote station Station holds Port.
bool RemotePortTaken(int Station, int Port);

// What choosing a port in a station's list did.
enum class RemotePortOutcome { Closed, Opened, Taken, Missing };
// The station's port list shows Text: the port is stored (0 when taken, with the warning) and opened through
// Open (with the error when it does not open). Open is not called for port 0.
RemotePortOutcome ChooseRemotePort(int Station, const std::string& Text, const std::function<bool(int)>& Open);
