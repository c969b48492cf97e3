#include "core/timing/DeviceLayer.h"

#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"

TimerPorts DevicePorts(DeviceLayer);
TimingSetup DeviceSetup(DeviceLayer, DevicePorts);
UsbTimy USBTimy(DeviceLayer, DevicePorts);
KeyPadTimers SummitSRT1000(DevicePorts, DeviceLayer.KeyPads);

void InitializeTimingDevices() {
    DevicePorts.Usb = &USBTimy;
    DevicePorts.Reset();
    DeviceLayer.TimeQueueClear();
    DeviceSetup.Initialize();
}

void CloseTimerPorts() {
    DevicePorts.CloseTimerPorts();
}

void TimingSetupClosed() {
    Defaults.TimingData = DeviceLayer.TimingData;
    SaveDefaults();
}
