#pragma once
// The remote registration stations' unit: it opens the serial port of a station when the settings name one
// that exists, starts the timer that watches the stations and closes their ports at shut-down.

#include "core/seams/Installed.h"

class RemoteStationPorts {
public:
    virtual ~RemoteStationPorts() = default;
    // Station 1 or 2 listens on serial port Port (1..9).
    virtual void OpenRemotePort(int Station, int Port) = 0;
    virtual void StartRemoteStatusTimer() = 0;
    virtual void CloseRemotePorts() = 0;
};
template <> RemoteStationPorts& NullSeam<RemoteStationPorts>();

// The timing screens' "Message to Remote Reg": the remote-station unit answers. Without it no station can
// be reached.
class RemoteStationMessenger {
public:
    virtual ~RemoteStationMessenger() = default;
    // A serial station's port is open or the network listener runs.
    virtual bool AnyStationReachable() = 0;
    // Asks the operator for a message and sends it to every station that can be reached; warns when none can.
    virtual void MessageToStations() = 0;
};
template <> RemoteStationMessenger& NullSeam<RemoteStationMessenger>();
