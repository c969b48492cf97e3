// MicroGate REI2: a fixed line of at least 41 characters ending in a digit and a blank, with a bib and a
// four-digit channel code (each input has its wired and wireless codes).
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

namespace {

int32_t REI2Channel(std::string_view code) {
    static constexpr struct {
        std::string_view Code;
        int32_t Channel;
    } codes[] = {{"1000", 1}, {"1100", 1}, {"1500", 1}, {"1115", 2}, {"1015", 2}, {"1515", 2},
                 {"1101", 3}, {"1001", 3}, {"1516", 3}, {"1116", 4}, {"1016", 4}, {"1531", 4}};
    for (const auto& c : codes)
        if (c.Code == code) return c.Channel;
    return 0;
}

} // namespace

LineResult DecodeREI2(int, std::string& buffer) {
    Line line(buffer);
    if (line.Length() <= 40 || line.CharFromEnd(0) != ' ' || !IsDigit(line.CharFromEnd(1))) return Wait();
    return Accept(REI2Channel(line.FieldFromEnd(26, 4)), line.NumberFromEnd(18), line.NumberFromEnd(16),
                  line.NumberFromEnd(14), line.NumberFromEnd(12, 3), std::to_string(line.NumberFromEnd(34, 3)));
}

const TimerFamily REI2Family{"rei2", "MicroGate REI2", DecodeREI2};
