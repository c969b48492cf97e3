// ALGE S3: "SZ" the start, "ZZ" the finish, a digit 1..6 the inputs 3..8.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeS3(int, std::string& buffer) {
    Line line(buffer);
    if (!line.EndsWithCR()) return Wait();
    if (line.L() <= 15) return Drop();
    char c = line.P(15);
    int32_t channel = 0;
    if (c >= '1' && c <= '6')
        channel = c - '0' + 2;
    else if (c == 'Z' && line.L() > 16)
        channel = line.P(16) == 'S' ? 1 : line.P(16) == 'Z' ? 2 : 0;
    return Accept(channel, line.N(12), line.N(9), line.N(6), line.N(3, 3));
}

const TimerFamily AlgeS3Family{"alge_s3", "ALGE S3", DecodeAlgeS3};
