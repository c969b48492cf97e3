#pragma once
// The serial ports of the remote registration stations, which the remote-station unit opens when the settings
// name a port that exists.

#include "core/seams/Installed.h"

class RemoteStationPorts {
public:
    virtual ~RemoteStationPorts() = default;
    // Station 1 or 2 listens on serial port Port (1..9).
    virtual void OpenRemotePort(int Station, int Port) = 0;
};
