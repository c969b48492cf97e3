#pragma once
// Serial ports are numbered 1..9 everywhere. The platform maps number n to a device (the registry value
// "Ports/COMn", by default /dev/ttyS<n-1>) and says whether that device exists; tests use a fixed map.

#include <set>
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

// The map in force: a fixed map without ports until the program installs the platform's.
SerialPortMap& PortMap();
void SetPortMap(SerialPortMap* map);

class FixedPortMap : public SerialPortMap {
public:
    FixedPortMap() = default;
    explicit FixedPortMap(std::set<int> existing) : Existing(std::move(existing)) {}
    std::string DevicePath(int port) override;
    bool PortExists(int port) override { return Existing.count(port) > 0; }
    std::set<int> Existing;
};

// Installs a fixed map for the life of a scope and puts the previous one back.
class ScopedPortMap {
public:
    explicit ScopedPortMap(std::set<int> existing) : map_(std::move(existing)), previous_(&PortMap()) {
        SetPortMap(&map_);
    }
    ~ScopedPortMap() { SetPortMap(previous_); }
    ScopedPortMap(const ScopedPortMap&) = delete;
    ScopedPortMap& operator=(const ScopedPortMap&) = delete;

private:
    FixedPortMap map_;
    SerialPortMap* previous_;
};
