// ALGE TdC4000/8000: a competitor's elapsed time mm:ss.hh with the bib, marked by 'C'. Lines without the
// mark stay in the buffer; positions count from the end, so the next marked line still decodes.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeAlgeTdC4000(int, std::string& buffer) {
    Line line(buffer);
    if (line.Length() <= 19 || !line.EndsWithCR()) return Wait();
    if (line.CharFromEnd(19) != 'C') return Wait();
    // The bib field starts 22 characters before the end: a shorter line does not hold it.
    if (line.Length() <= 22) return Drop();
    return Accept(ElapsedChannelBase + line.NumberFromEnd(22, 3), 0, line.NumberFromEnd(11), line.NumberFromEnd(8),
                  line.NumberFromEnd(5) * 10);
}

const TimerFamily AlgeTdC4000Family{"alge_tdc4000", "ALGE TdC4000/8000", DecodeAlgeTdC4000};
