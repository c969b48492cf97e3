#pragma once
// The remote registration stations: 1 and 2 on serial lines, 3 standing for every station on the network.
// The settings file keeps the names and ports of 1 and 2; the remote-station window and the status line read
// them.

#include "core/race/Checked.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int FirstSerialStation = 1;
constexpr int LastSerialStation = 2;
constexpr int NetworkStation = 3;

struct RemoteRegistrationType {
    FixedText<20> Name;      // "Remote #" + number after start-up
    int32_t Port = 0;        // serial port 1..9, 0 = none; not used by the network station
    int64_t LastContact = 0; // monotonic ms of the station's last message
    std::string RxBuffer;    // serial characters since the last line feed
    bool operator==(const RemoteRegistrationType&) const = default;
};

extern Array1<RemoteRegistrationType, 1, 3> RemoteSystems;

// Who may reach the race over the network: the listener takes connections only on the chosen interface and
// only from the addresses the operator allowed; every other connection is closed at once and logged.
struct RemoteAccessSettings {
    static constexpr const char* AnyAddress = "any";
    static constexpr int DefaultPort = 7101;
    // "127.0.0.1" (this computer only) until the operator chooses an interface; AnyAddress for all of them.
    std::string ListenAddress = "127.0.0.1";
    int ListenPort = DefaultPort; // 0: a free port the system picks
    std::vector<std::string> AllowedAddresses;
    bool operator==(const RemoteAccessSettings&) const = default;
};

// From the registry values "Remote Stations/Listen Address", "Remote Stations/Listen Port" and
// "Remote Stations/Allowed" (addresses separated by commas or blanks); missing values give the defaults.
RemoteAccessSettings ReadRemoteAccessSettings();
// False when the registry could not be written.
bool WriteRemoteAccessSettings(const RemoteAccessSettings& Settings);
// The addresses of a typed list: split at commas, blanks and line ends, each once.
std::vector<std::string> ParseAddressList(const std::string& Text);
std::string AddressListText(const std::vector<std::string>& Addresses);
bool AddressAllowed(const RemoteAccessSettings& Settings, const std::string& Address);

// ---- The serial ports of stations 1 and 2 ----

// The other serial station of Station (1 <-> 2).
int OtherSerialStation(int Station);
// "none", then each port 1..9 that is not the other station's, the timing-log copy's, or one of the ports
// the timing set-up window shows for the timer and the scoreboard.
std::vector<std::string> RemotePortChoices(int Station, int SetupTimerPort, int SetupSBPort);
