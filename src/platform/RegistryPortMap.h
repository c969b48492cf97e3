#pragma once
// Serial port n is the device named by the registry value "Ports/COMn", <devices>/ttyS<n-1> when the value is
// missing, and exists while that device does (a built-in port only while a chip answers behind it). Pseudo-terminals
// are reached this way too: they are not listed among the serial devices the system has.

#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"

#include <QString>

class RegistryPortMap : public SerialPortMap {
public:
    // devices is the folder of the device files; ttyClass the kernel's folder of terminal classes, where a
    // built-in port without a chip behind it says so ("" when there is none to ask).
    explicit RegistryPortMap(RegistryStore& store, QString devices = QStringLiteral("/dev"),
                             QString ttyClass = QStringLiteral("/sys/class/tty"))
        : store_(store), devices_(std::move(devices)), ttyClass_(std::move(ttyClass)) {}
    std::string DevicePath(int port) override;
    bool PortExists(int port) override;
    // The links of serial/by-id first (they keep their name whichever socket the adapter is in), then the
    // USB, modem-class, on-board and built-in ports not reached through one of those links.
    std::vector<std::string> DevicesFound() override;
    bool AssignDevice(int port, const std::string& device) override;

private:
    bool UartMissing(const QString& name) const;

    RegistryStore& store_;
    QString devices_;
    QString ttyClass_;
};
