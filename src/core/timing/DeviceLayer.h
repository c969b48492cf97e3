#pragma once
// The device layer of the program as one set of instances: the impulse routing (DeviceLayer), its port
// handling, the set-up window's logic, the USB timer's window, the key-pad timers and the scoreboards. The windows bind
// to these; the start-up initialises them once and the shut-down closes the ports.

#include "core/files/TimingDeviceSettings.h"
#include "core/timing/DeviceScoreboardEngine.h"
#include "core/timing/KeyPadTimers.h"
#include "core/timing/TimerPorts.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingSetup.h"
#include "core/timing/UsbTimy.h"

extern TimerPorts DevicePorts;
extern TimingSetup DeviceSetup;
extern UsbTimy USBTimy;
extern KeyPadTimers SummitSRT1000;
extern DeviceScoreboardEngine DeviceScoreboards;

// The start-up's step: the settings' timing data applied to the set-up window and the links.
void InitializeTimingDevices();
// The shut-down's step: the scoreboard's waiting frames handed to its port, then the timer and scoreboard
// ports (and the libraries' links) closed.
void CloseTimerPorts();
// Timing > Setup & Test has closed: the live copy becomes the stored settings, which are saved.
void TimingSetupClosed();
// What the settings reader hands the timing settings to: the device layer's live copy.
TimingDeviceSettings& DeviceLayerSettings();
