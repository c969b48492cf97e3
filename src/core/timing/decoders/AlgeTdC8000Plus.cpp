// ALGE TdC8000 Plus: the channel digit 0..9 (inputs 1..10) 19 characters before the end.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeTdC8000Plus(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    // With 20 characters the channel digit is at position 20 - 19 = 1, the first of the line.
    if (line.Length() <= 19) return Drop();
    int d = ChannelDigit(line.CharFromEnd(19));
    // '0' is input 1, so channel 0 stays free to mean no input, as for a blank or a letter.
    return Accept(d < 0 ? 0 : d + 1, line.NumberFromEnd(16), line.NumberFromEnd(13), line.NumberFromEnd(10),
                  line.NumberFromEnd(7, 3));
}

const TimerFamily AlgeTdC8000PlusFamily{"alge_tdc8000plus", "ALGE TdC8000 Plus", DecodeAlgeTdC8000Plus};
