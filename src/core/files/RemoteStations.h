#pragma once
// The remote registration stations: 1 and 2 on serial lines, 3 standing for every station on the network.
// The settings file keeps the names and ports of 1 and 2; the remote-station window and the status line read
// them.

#include "core/race/Checked.h"

#include <cstdint>
#include <string>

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
