#pragma once
// The device layer as the rest of the program meets it: it takes over the timer and scoreboard settings
// whenever they were read, sets its devices up at start-up and closes the timer ports at shut-down.

#include "core/seams/Installed.h"
#include "core/timing/TimingData.h"

class TimingDevices {
public:
    virtual ~TimingDevices() = default;
    virtual void TimingDataToDevices(const TimingDataType& TimingData) = 0;
    virtual void InitializeTimingDevices() = 0;
    virtual void CloseTimerPorts() = 0;
};
