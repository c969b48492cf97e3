// ALGE S3: "SZ" the start, "ZZ" the finish, a digit 1..6 the inputs 3..8.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeS3(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    // Sixteen characters are the shortest usable line: the digit form then has its channel at
    // position 1. The letter form needs a seventeenth, because its first letter sits one place
    // further left.
    if (line.Length() <= 15) return Drop();
    char c = line.CharFromEnd(15);
    int32_t channel = 0;
    // A digit moves up by two because inputs 1 and 2 belong to the letter codes: '1' gives 3 and
    // '6' gives 8.
    if (c >= '1' && c <= '6')
        channel = c - '0' + 2;
    else if (c == 'Z' && line.Length() > 16)
        channel = line.CharFromEnd(16) == 'S' ? 1 : line.CharFromEnd(16) == 'Z' ? 2 : 0;
    return Accept(channel, line.NumberFromEnd(12), line.NumberFromEnd(9), line.NumberFromEnd(6),
                  line.NumberFromEnd(3, 3));
}

const TimerFamily AlgeS3Family{"alge_s3", "ALGE S3", DecodeAlgeS3};
