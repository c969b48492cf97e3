// ALGE S4: a three-character channel ("SZ " the start, "K01" .. "K15" the others) before the time of day.
// A line marked 'N' is not an impulse.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

namespace {

int32_t S4Channel(std::string_view code) {
    if (code == "SZ ") return 1;
    if (code.size() == 3 && code[0] == 'K' && IsDigit(code[1]) && IsDigit(code[2])) {
        int32_t k = (code[1] - '0') * 10 + (code[2] - '0');
        if (k >= 1 && k <= 15) return k + 1;
    }
    return 0;
}

} // namespace

LineResult DecodeAlgeS4(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    // The channel field starts 16 characters before the end: a shorter line does not hold it.
    if (line.Length() <= 16) return Drop();
    if (line.CharFromEnd(14) == 'N') return Drop();
    return Accept(S4Channel(line.FieldFromEnd(16, 3)), line.NumberFromEnd(12), line.NumberFromEnd(9),
                  line.NumberFromEnd(6), line.NumberFromEnd(3, 3));
}

const TimerFamily AlgeS4Family{"alge_s4", "ALGE S4", DecodeAlgeS4};
