#pragma once
// What the main window's header page shows beside the race's own header: the view's state only.

#include "core/race/Race.h"

#include <cstdint>
#include <string>

// What a timing screen wrote into a course's pacesetter choice and pace-time box when the pacesetter
// finished, with the pacesetter and time of the race header that those texts stand for.
struct TimedPacesetterText {
    std::string ComboText;
    std::string TimeText;
    PacesetterType Pacesetter;
    int32_t Time = 0;
    bool Set = false;
};

struct HeaderPageViewType {
    bool UpdateTimes = false;               // UpdateTimesCheckBox
    TimedPacesetterText TimedPacesetter[3]; // courses 1 and 2, as the timing screens wrote them
};

extern HeaderPageViewType HeaderPageView;
