#pragma once
// Serial ports are numbered 1..9 everywhere. The platform maps number n to a device (the registry value
// "Ports/COMn", by default /dev/ttyS<n-1>) and says whether that device exists.

#include "core/seams/Installed.h"

#include <string>
#include <vector>

constexpr int FirstSerialPort = 1;
constexpr int LastSerialPort = 9;

class SerialPortMap {
public:
    virtual ~SerialPortMap() = default;
    // The device of port n; "" for a number outside 1..9.
    virtual std::string DevicePath(int port) = 0;
    // True when port n (1..9) names a device that exists.
    virtual bool PortExists(int port) = 0;
    // The serial devices the system has, by their stable names where it gives them any. A map without a
    // device list finds none.
    virtual std::vector<std::string> DevicesFound() { return {}; }
    // Port n is the given device from now on, kept for later starts too; false when it cannot be stored or
    // n is outside 1..9.
    virtual bool AssignDevice(int /*port*/, const std::string& /*device*/) { return false; }
};
template <> SerialPortMap& NullSeam<SerialPortMap>();

// The map in force: the platform's in the program. Without one no port exists.
inline SerialPortMap& PortMap() {
    return Installed<SerialPortMap>::Get();
}
