#pragma once
// The vendor libraries of the timers as this system has them: our stand-ins for the timer-printer library,
// the key-pad library and the USB timer's control, one each for the life of the program.

#include "platform/KeyPadStandIn.h"
#include "platform/PTBStandIn.h"
#include "platform/UsbTimyStandIn.h"

struct TimerLibraries {
    PTBStandIn PTB;
    KeyPadStandIn KeyPads;
    UsbTimyStandIn Usb;
};
