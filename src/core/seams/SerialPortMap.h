#pragma once
// Serial ports are numbered 1..9 everywhere. The platform maps number n to a device (the registry value
// "Ports/COMn", by default /dev/ttyS<n-1>) and says whether that device exists.

#include "core/seams/Installed.h"

#include <string>

constexpr int FirstSerialPort = 1;
constexpr int LastSerialPort = 9;

class SerialPortMap {
public:
    virtual ~SerialPortMap() = default;
    // The device of port n; "" for a number outside 1..9.
    virtual std::string DevicePath(int port) = 0;
    // True when port n (1..9) names a device that exists.
    virtual bool PortExists(int port) = 0;
};
template <> SerialPortMap& NullSeam<SerialPortMap>();

// The map in force: the platform's in the program. Without one no port exists.
inline SerialPortMap& PortMap() {
    return Installed<SerialPortMap>::Get();
}
