#pragma once
// A port map of the tests: the ports it is told exist, at the default device paths.
#include "core/seams/SerialPortMap.h"

#include <set>
#include <string>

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
    explicit ScopedPortMap(std::set<int> existing) : map_(std::move(existing)), install_(map_) {}

private:
    FixedPortMap map_;
    ScopedInstall<SerialPortMap> install_;
};
