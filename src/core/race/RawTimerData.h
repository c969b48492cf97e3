#pragma once
// The raw timer data shown by the device layer: every text the timer links echo, kept with the race and
// written into the race file.

#include <string>
#include <string_view>
#include <vector>

struct RawTimerDataType {
    std::vector<std::string> Lines;
    // Echoed characters go on to the last line until a carriage return starts the next; a whole line added
    // by a driver library closes it.
    bool LastLineOpen = false;
    bool operator==(const RawTimerDataType&) const = default;
};

void ClearRawTimerData(RawTimerDataType& data);

// Echo text of received bytes, in which '\r' starts a new line.
void AppendRawEcho(RawTimerDataType& data, std::string_view echo);
// One whole line.
void AddRawDataLine(RawTimerDataType& data, std::string line);
