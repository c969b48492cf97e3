// TAG Heuer 650: receivers 1 and 2 and transmitter 1, told apart by a marker and the digit of the unit.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeTag650(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    if (line.Length() <= 28) return Drop();
    if (line.CharFromEnd(28) != 'T') return Drop();
    const int unit = ChannelDigit(line.CharFromEnd(17));
    int32_t channel = 0;
    if (unit < 0)
        channel = 0;
    else if (line.CharFromEnd(26) == 'R')
        channel = unit == 1 ? 1 : 2;
    else
        channel = unit == 1 ? 3 : 0;
    return Accept(channel, line.NumberFromEnd(15), line.NumberFromEnd(12), line.NumberFromEnd(9),
                  line.NumberFromEnd(6, 3));
}

const TimerFamily Tag650Family{"tag_650", "TAG Heuer 650", DecodeTag650};
