/*
 * Keeps the timer text as lines; LastLineOpen decides whether the next echo continues the last
 * line or starts one.
 */
#include "core/race/RawTimerData.h"

void ClearRawTimerData(RawTimerDataType& data) {
    data.Lines.clear();
    data.LastLineOpen = false;
}

void AppendRawEcho(RawTimerDataType& data, std::string_view echo) {
    if (echo.empty()) return;
    if (data.Lines.empty() || !data.LastLineOpen) data.Lines.emplace_back();
    data.LastLineOpen = true;
    // With no line open, "ab\rc" gives "ab" and "c"; a final '\r' leaves an empty line open.
    for (char c : echo) {
        if (c == '\r')
            data.Lines.emplace_back();
        else
            data.Lines.back() += c;
    }
}

void AddRawDataLine(RawTimerDataType& data, std::string line) {
    data.Lines.push_back(std::move(line));
    data.LastLineOpen = false;
}
