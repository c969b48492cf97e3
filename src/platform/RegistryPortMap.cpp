/*
 * Turns a port number into a device path and checks that the path exists.
 */
#include "platform/RegistryPortMap.h"

#include "platform/Cp1252.h"

#include <QFileInfo>

std::string RegistryPortMap::DevicePath(int port) {
    if (port < FirstSerialPort || port > LastSerialPort) return "";
    std::string path;
    // An empty value counts as missing: port 3 then becomes /dev/ttyS2.
    if (!store_.ReadString("Ports/COM" + std::to_string(port), path) || path.empty())
        path = "/dev/ttyS" + std::to_string(port - 1);
    return path;
}

bool RegistryPortMap::PortExists(int port) {
    std::string path = DevicePath(port);
    return !path.empty() && QFileInfo::exists(FromFileName(path));
}
