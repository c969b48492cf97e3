#pragma once
// The raw timer data shown by the device layer: every text the timer links echo, kept with the race and
// written into the race file.

#include <string>
#include <vector>

struct RawTimerDataType {
    std::vector<std::string> Lines;
};

extern RawTimerDataType RawTimerData;

void ClearRawTimerData();
