// ALGE Comet: one character for the input before the time of day. A line with "AL" in it carries the input
// right before the "AL" and the time four characters after it; it is rebuilt into the plain form first.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

namespace {

int32_t CometChannel(char c) {
    switch (c) {
    case ' ':
    case '1':
        return 1;
    case '4':
        return 2;
    case '8':
        return 3;
    case '2':
        return 4;
    default:
        return 0;
    }
}

} // namespace

LineResult DecodeAlgeComet(int, std::string& buffer) {
    if (!Line(buffer).EndsWithCR()) return Wait();
    if (buffer.size() <= 14) return Drop();
    std::size_t al = buffer.find("AL");
    if (al != std::string::npos) {
        if (al == 0) return Drop(); // no input character before it
        std::string rebuilt = "xxxxxxx";
        rebuilt += buffer[al - 1];
        rebuilt += 'x';
        std::size_t time = al + 4;
        if (time < buffer.size()) rebuilt += buffer.substr(time, 12);
        rebuilt += CR;
        buffer = std::move(rebuilt);
        if (buffer.size() <= 14) return Drop();
    }
    Line line(buffer);
    return Accept(CometChannel(line.CharFromEnd(14)), line.NumberFromEnd(12), line.NumberFromEnd(9),
                  line.NumberFromEnd(6), line.NumberFromEnd(3, 3));
}

const TimerFamily AlgeCometFamily{"alge_comet", "ALGE Comet", DecodeAlgeComet};
