// TAG Heuer CP 520/705, PTB 605 (serial and through its driver library) and Timetech SKI PRO 3000: a line of
// at least 31 characters with a one- or two-digit input before the time of day.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeTagCP520(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    if (line.Length() < 31) return Drop();
    int32_t channel = TagInput(line.FieldFromEnd(18));
    return Accept(channel, line.NumberFromEnd(15), line.NumberFromEnd(12), line.NumberFromEnd(9),
                  line.NumberFromEnd(6, 3));
}

const TimerFamily TagCP520Family{"tag_cp520", "TAG Heuer CP 520/705, PTB 605, Timetech", DecodeTagCP520};
