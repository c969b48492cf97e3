#include "core/timing/DeviceLayer.h"

TimerPorts DevicePorts(DeviceLayer);
TimingSetup DeviceSetup(DeviceLayer, DevicePorts);
UsbTimy USBTimy(DeviceLayer, DevicePorts);
KeyPadTimers SummitSRT1000(DevicePorts, DeviceLayer.KeyPads);

void InitializeTimingDevices() {
    DevicePorts.Usb = &USBTimy;
    DeviceSetup.Initialize();
}

void CloseTimerPorts() {
    DevicePorts.CloseTimerPorts();
}
