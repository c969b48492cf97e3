#pragma once
// The installation's identity: the ski area it serves (name and number given by the organisation) and the
// system number 1..9 that tells apart the timing computers of one ski area. The ski-area window binds to this
// record; the settings file keeps it, race-file names, captions, reports and uploads read it.

#include <cstdint>
#include <string>

struct SkiAreaType {
    std::string Name;                   // SkiAreaName; "" while none is chosen
    int32_t Number = 0;                 // SkiAreaNumber; 0 while none is chosen
    std::string SystemNumberText = "1"; // the system-number choice as shown
    bool operator==(const SkiAreaType&) const = default;
};

extern SkiAreaType SkiArea;

// The system-number text as a number when it is 1..9, else 1.
int32_t SystemNumber();

// "Name (number)", as the ski-area choice lists it.
std::string SkiAreaChoiceText(const std::string& name, int number);
// The installation's ski area as a choice text; "" while none is chosen.
std::string CurrentSkiAreaChoiceText();
