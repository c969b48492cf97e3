#pragma once
// The device layer's side of the timer and scoreboard settings: it takes them over whenever the settings
// were read.

#include "core/files/TimingData.h"
#include "core/seams/Installed.h"

class TimingDeviceSettings {
public:
    virtual ~TimingDeviceSettings() = default;
    virtual void TimingDataToDevices(const TimingDataType& TimingData) = 0;
};
template <> TimingDeviceSettings& NullSeam<TimingDeviceSettings>();
