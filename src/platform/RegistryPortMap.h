#pragma once
// Serial port n is the device named by the registry value "Ports/COMn", /dev/ttyS<n-1> when the value is
// missing, and exists while that device does. Pseudo-terminals are reached this way too: they are not listed
// among the serial ports the system knows.

#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"

class RegistryPortMap : public SerialPortMap {
public:
    explicit RegistryPortMap(RegistryStore& store) : store_(store) {}
    std::string DevicePath(int port) override;
    bool PortExists(int port) override;

private:
    RegistryStore& store_;
};
