/*
 * Holds the port map in force, never null and not owned, and gives the fixed map its device names.
 */
#include "data/SerialPortMap.h"

namespace {
FixedPortMap NoPorts;
SerialPortMap* Current = &NoPorts;
} // namespace

SerialPortMap& PortMap() {
    return *Current;
}
void SetPortMap(SerialPortMap* map) {
    Current = map ? map : &NoPorts;
}

std::string FixedPortMap::DevicePath(int port) {
    if (port < FirstSerialPort || port > LastSerialPort) return "";
    // Device numbers start at 0: port 1 is ttyS0 and port 9 is ttyS8.
    return "/dev/ttyS" + std::to_string(port - 1);
}
