// TAG Heuer 502, 503 and 505, the key-pad timers' line form and "none": a digit for the input, then the time
// of day as hhmmssfff right before the CR. The 505 may send a NUL before its CR.
#include "core/timing/decoders/TimerLine.h"

#include "core/timing/TimerTables.h"

using namespace timerline;

LineResult DecodeTagBasic(int timerType, std::string& buffer) {
    if (!Line(buffer).EndsWithCR()) return Wait();
    if (timerType == TimerTag505 && buffer.size() >= 2 && buffer[buffer.size() - 2] == '\0')
        buffer.erase(buffer.size() - 2, 1);
    Line line(buffer);
    if (line.Length() < 14) return Drop();
    int32_t channel = std::max(ChannelDigit(line.CharFromEnd(timerType == TimerTag503 ? 11 : 10)), 0);
    return Accept(channel, line.NumberFromEnd(9), line.NumberFromEnd(7), line.NumberFromEnd(5),
                  line.NumberFromEnd(3, 3));
}

const TimerFamily TagBasicFamily{"tag_basic", "TAG Heuer 502/503/505", DecodeTagBasic};
