// TAG Heuer 650: receivers 1 and 2 and transmitter 1, told apart by a marker and the digit of the unit.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeTag650(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    if (line.L() <= 28) return Drop();
    if (line.P(28) != 'T') return Drop();
    int32_t channel;
    if (line.P(26) == 'R')
        channel = line.P(17) == '1' ? 1 : 2;
    else
        channel = line.P(17) == '1' ? 3 : 0;
    return Accept(channel, line.N(15), line.N(12), line.N(9), line.N(6, 3));
}

const TimerFamily Tag650Family{"tag_650", "TAG Heuer 650", DecodeTag650};
