// ALGE TIMY and TIMY Dual: no terminator; the line is complete with the third digit after the point of the
// time of day. The channel digit 0..7 gives inputs 1..8.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeTimy(int, std::string& buffer) {
    Line line(buffer);
    if (line.Length() < 16 || line.CharFromEnd(3) != '.') return Wait();
    int d = ChannelDigit(line.CharFromEnd(14));
    return Accept(d < 0 ? 0 : d + 1, line.NumberFromEnd(11), line.NumberFromEnd(8), line.NumberFromEnd(5),
                  line.NumberFromEnd(2, 3));
}

const TimerFamily AlgeTimyFamily{"alge_timy", "ALGE TIMY", DecodeAlgeTimy};
