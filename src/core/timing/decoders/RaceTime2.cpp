// MicroGate RaceTime2: the input as a code digit (0 start, 5 stop, 1 lap, 4 aux, others the fifth input)
// before the time of day hhmmssfff. Lines marked 'Z' stay in the buffer.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

namespace {

int32_t RaceTimeChannel(char c) {
    switch (c) {
    case '0':
    case ' ': // a blank reads as 0
        return 1;
    case '5':
        return 2;
    case '1':
        return 3;
    case '4':
        return 4;
    default:
        // Any other digit is the fifth input; a character that is no digit names none.
        return IsDigit(c) ? 5 : 0;
    }
}

} // namespace

LineResult DecodeRaceTime2(int, std::string& buffer) {
    Line line(buffer);
    if (line.L() <= 20 || !line.EndsWithCR()) return Wait();
    if (line.P(12) == 'Z') return Wait();
    return Accept(RaceTimeChannel(line.P(13)), line.N(9), line.N(7), line.N(5), line.N(3, 3));
}

const TimerFamily RaceTime2Family{"racetime2", "MicroGate RaceTime2", DecodeRaceTime2};
