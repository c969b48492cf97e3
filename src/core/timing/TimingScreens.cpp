#include "core/timing/TimingScreens.h"

#include "core/seams/Prompter.h"

TimingScreensType TimingScreens;

bool CheckIfTiming() {
    if (!TimingScreens.SingleCourseShowing && !TimingScreens.DualCourseShowing) return false;
    ShowWarning(TimingRefusalMessage);
    return true;
}
