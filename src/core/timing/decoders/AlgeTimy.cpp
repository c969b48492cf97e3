// ALGE TIMY and TIMY Dual: no terminator; the line is complete with the third digit after the point of the
// time of day. The channel digit 0..7 gives inputs 1..8.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeTimy(int, std::string& buffer) {
    Line line(buffer);
    if (line.L() < 16 || line.P(3) != '.') return Wait();
    // A channel that is not a digit names no input.
    int d = DigitValue(line.P(14));
    return Accept(d < 0 ? 0 : d + 1, line.N(11), line.N(8), line.N(5), line.N(2, 3));
}

const TimerFamily AlgeTimyFamily{"alge_timy", "ALGE TIMY", DecodeAlgeTimy};
