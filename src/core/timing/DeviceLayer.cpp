/*
 * Creates the timing device objects, wires them together at start-up, and closes their ports at
 * shut-down. Settings reach DeviceLayer.TimingData through DeviceLayerSettings and return to
 * Defaults in TimingSetupClosed.
 */
#include "core/timing/DeviceLayer.h"

#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"

// These are constructed in the order written, so DevicePorts must stay above the objects that are
// handed it.
TimerPorts DevicePorts(DeviceLayer);
TimingSetup DeviceSetup(DeviceLayer, DevicePorts);
UsbTimy USBTimy(DeviceLayer, DevicePorts);
KeyPadTimers SummitSRT1000(DevicePorts, DeviceLayer.KeyPads);
DeviceScoreboardEngine DeviceScoreboards(DevicePorts, DeviceLayer);

void InitializeTimingDevices() {
    DevicePorts.Usb = &USBTimy;
    DevicePorts.Reset();
    DeviceLayer.TimeQueueClear();
    DeviceSetup.Initialize();
}

void CloseTimerPorts() {
    DeviceScoreboards.Sender().Flush();
    DevicePorts.CloseTimerPorts();
    DeviceScoreboards.Sender().Flush();
}

void TimingSetupClosed() {
    Defaults.TimingData = DeviceLayer.TimingData;
    SaveDefaults();
}

TimingDeviceSettings& DeviceLayerSettings() {
    class LiveCopy : public TimingDeviceSettings {
    public:
        void TimingDataToDevices(const TimingDataType& timingData) override { DeviceLayer.TimingData = timingData; }
    };
    static LiveCopy live;
    return live;
}
