#pragma once
// The windows that Timing > Setup & Test opens, modally: the USB timer's window and the key-pad windows.
// The program installs its own windows.

#include "core/seams/Installed.h"

class TimingSetupWindows {
public:
    virtual ~TimingSetupWindows() = default;
    virtual void ShowUSBTimy() = 0;
    virtual void ShowSummitSRT1000() = 0;
    virtual void ShowSRT1000Options() = 0;
};
template <> TimingSetupWindows& NullSeam<TimingSetupWindows>();
