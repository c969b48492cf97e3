/*
 * Holds the one shared set of screen flags; a command that gets true here must stop, already
 * warned.
 */
#include "core/timing/TimingScreens.h"

#include "core/seams/Prompter.h"

TimingScreensType TimingScreens;

bool AnyTimingScreenShowing() {
    return TimingScreens.SingleCourseShowing || TimingScreens.DualCourseShowing || TimingScreens.ROCShowing;
}

bool CheckIfTiming() {
    if (!AnyTimingScreenShowing()) return false;
    ShowWarning(TimingRefusalMessage);
    return true;
}
