#pragma once
// The device layer's side of the timer and scoreboard settings: it takes them over whenever the settings
// were read.

#include "core/seams/Installed.h"
#include "core/timing/TimingData.h"

class TimingDeviceSettings {
public:
    virtual ~TimingDeviceSettings() = default;
    virtual void TimingDataToDevices(const TimingDataType& TimingData) = 0;
};
