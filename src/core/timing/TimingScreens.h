#pragma once
// Which timing screens are showing, and the refusal of the commands that must wait until timing ends.

struct TimingScreensType {
    bool SingleCourseShowing = false;
    bool DualCourseShowing = false;
    bool ROCShowing = false; // the race-of-champions screen
};
extern TimingScreensType TimingScreens;

inline constexpr const char* TimingRefusalMessage =
    "Sorry, the following options cannot be used while timing:\r\rDelete\rReassign Bibs\rEdit or Clear "
    "Times\rCreate a New Race\rOpen a different Race\rCopy from a Race\rExit the Software";

// Any timing screen shows: the race is being timed.
bool AnyTimingScreenShowing();
// True, after the warning, while any timing screen is showing.
bool CheckIfTiming();
