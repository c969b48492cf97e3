/*
 * Turns a port number into its device path: port 4 gives /dev/ttyS3, one out of range an empty
 * string.
 */
#include "support/FixedPortMap.h"

std::string FixedPortMap::DevicePath(int port) {
    if (port < FirstSerialPort || port > LastSerialPort) return "";
    return "/dev/ttyS" + std::to_string(port - 1);
}
