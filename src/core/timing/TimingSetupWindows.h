#pragma once
// The windows that Timing > Setup & Test opens, modally: the USB timer's window, the key-pad windows and
// the timer-printer options. The set-up opens them when the timer type asks for them; the program installs
// its own windows.

#include "core/seams/Installed.h"

class TimingSetupWindows {
public:
    virtual ~TimingSetupWindows() = default;
    virtual void ShowUSBTimy() = 0;
    virtual void ShowSummitSRT1000() = 0;
    virtual void ShowSRT1000Options() = 0;
    virtual void ShowPTBOptions() = 0;
    // The set-up window's controls follow what changed outside an operator's action.
    virtual void PortsChanged() = 0;
};
template <> TimingSetupWindows& NullSeam<TimingSetupWindows>();
