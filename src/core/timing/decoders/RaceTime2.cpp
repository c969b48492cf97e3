// MicroGate RaceTime2: the input as a code digit (0 start, 5 stop, 1 lap, 4 aux, others the fifth input)
// before the time of day hhmmssfff. Lines marked 'Z' stay in the buffer.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

namespace {

int32_t RaceTimeChannel(char c) {
    switch (c) {
    case '0':
        return 1;
    case '5':
        return 2;
    case '1':
        return 3;
    case '4':
        return 4;
    default:
        // Any other digit is the fifth input.
        return ChannelDigit(c) >= 0 ? 5 : 0;
    }
}

} // namespace

LineResult DecodeRaceTime2(int, std::string& buffer) {
    Line line(buffer);
    if (line.Length() <= 20 || !line.EndsWithCR()) return Wait();
    if (line.CharFromEnd(12) == 'Z') return Wait();
    return Accept(RaceTimeChannel(line.CharFromEnd(13)), line.NumberFromEnd(9), line.NumberFromEnd(7),
                  line.NumberFromEnd(5), line.NumberFromEnd(3, 3));
}

const TimerFamily RaceTime2Family{"racetime2", "MicroGate RaceTime2", DecodeRaceTime2};
