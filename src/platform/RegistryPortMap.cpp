#include "platform/RegistryPortMap.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

std::string PortValue(int port) {
    return "Ports/COM" + std::to_string(port);
}

// Device names in the order of their numbers: ttyUSB2 before ttyUSB10.
bool NumberOrder(const QString& a, const QString& b) {
    auto split = [](const QString& name) {
        qsizetype digits = name.size();
        while (digits > 0 && name[digits - 1].isDigit())
            --digits;
        return std::pair{name.left(digits), name.mid(digits)};
    };
    const auto [stemA, numberA] = split(a);
    const auto [stemB, numberB] = split(b);
    if (stemA != stemB) return stemA < stemB;
    if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
    return numberA < numberB;
}

} // namespace

std::string RegistryPortMap::DevicePath(int port) {
    if (port < FirstSerialPort || port > LastSerialPort) return "";
    std::string path;
    if (!store_.ReadString(PortValue(port), path) || path.empty())
        path = ToFileName(QDir(devices_).filePath(QStringLiteral("ttyS%1").arg(port - 1)));
    return path;
}

bool RegistryPortMap::PortExists(int port) {
    std::string path = DevicePath(port);
    if (path.empty() || !QFileInfo::exists(FromFileName(path))) return false;
    // A number nobody gave a device is a built-in port, which is only there when a chip answers behind it.
    std::string assigned;
    const bool given = store_.ReadString(PortValue(port), assigned) && !assigned.empty();
    return given || !UartMissing(QFileInfo(FromFileName(path)).fileName());
}

bool RegistryPortMap::UartMissing(const QString& name) const {
    if (ttyClass_.isEmpty()) return false;
    QFile type(QDir(ttyClass_).filePath(name + QStringLiteral("/type")));
    // The kernel makes a number of these names whether or not a chip answers; type 0 is "no chip".
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0";
}

std::vector<std::string> RegistryPortMap::DevicesFound() {
    auto sorted = [](QStringList names) {
        std::sort(names.begin(), names.end(), NumberOrder);
        return names;
    };

    std::vector<std::string> found;
    QSet<QString> reached; // the devices a stable name leads to
    const QDir byId(QDir(devices_).filePath(QStringLiteral("serial/by-id")));
    for (const QString& name : sorted(byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))) {
        const QFileInfo link(byId.filePath(name));
        if (!link.exists()) continue; // a link left behind by an adapter pulled out
        found.push_back(ToFileName(link.absoluteFilePath()));
        reached.insert(link.canonicalFilePath());
    }
    const QDir dev(devices_);
    for (const QString& pattern :
         {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"), QStringLiteral("ttyAMA*"), QStringLiteral("ttyS*")}) {
        const QStringList names = dev.entryList({pattern}, QDir::System | QDir::Files);
        for (const QString& name : sorted(names)) {
            const QFileInfo device(dev.filePath(name));
            if (!device.exists() || reached.contains(device.canonicalFilePath()) || UartMissing(name)) continue;
            found.push_back(ToFileName(device.absoluteFilePath()));
        }
    }
    return found;
}

bool RegistryPortMap::AssignDevice(int port, const std::string& device) {
    if (port < FirstSerialPort || port > LastSerialPort || device.empty()) return false;
    return store_.WriteString(PortValue(port), device);
}
