#pragma once
// Records what reading the settings opens and hands on: the remote-station ports, the timing-log port (in
// one list, in their order) and the timer settings given to the device layer; and the start-up and shut-down
// steps of the remote stations.
#include "core/files/LogSerialPort.h"
#include "core/files/TimingDeviceSettings.h"
#include "core/seams/RemoteStationPorts.h"

#include <string>
#include <vector>

class RecordingSettingsTargets : public RemoteStationPorts, public TimingLogSerialPort, public TimingDeviceSettings {
public:
    void OpenRemotePort(int station, int port) override {
        Opened.push_back("remote " + std::to_string(station) + " on " + std::to_string(port));
    }
    bool OpenLogPort(int port) override {
        Opened.push_back("log on " + std::to_string(port));
        return LogPortOpens;
    }
    void TimingDataToDevices(const TimingDataType& timingData) override { Devices.push_back(timingData); }
    void StartRemoteStatusTimer() override { Steps.push_back("StartRemoteStatusTimer"); }
    void CloseRemotePorts() override { Steps.push_back("CloseRemotePorts"); }

    std::vector<std::string> Opened;
    bool LogPortOpens = true; // false: another program holds the log's port
    std::vector<std::string> Steps;
    std::vector<TimingDataType> Devices;
};

// Installs a recorder for the life of a scope and puts the previous targets back.
class ScopedSettingsTargets {
public:
    ScopedSettingsTargets() : remote_(targets_), log_(targets_), devices_(targets_) {}
    RecordingSettingsTargets* operator->() { return &targets_; }

private:
    RecordingSettingsTargets targets_;
    ScopedInstall<RemoteStationPorts> remote_;
    ScopedInstall<TimingLogSerialPort> log_;
    ScopedInstall<TimingDeviceSettings> devices_;
};
