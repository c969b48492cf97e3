// TAG Heuer CP 540/440: a line that starts with "TN", read from its start, with the bib in it. A lead line
// feed left from the previous line's CR LF is removed first.
#include "core/timing/decoders/TimerLine.h"

using namespace timerline;

LineResult DecodeTagCP540(int, std::string& buffer) {
    if (!Line(buffer).EndsWithCR()) return Wait();
    const bool tooShort = buffer.size() < 31; // counted before the line feed goes
    if (buffer.front() == '\n') buffer.erase(0, 1);
    if (tooShort) return Drop();
    Line line(buffer);
    if (line.TextAt(1, 2) != "TN") return Drop();
    int32_t channel = TagInput(line.TextAt(14, 2));
    return Accept(channel, line.NumberAt(17), line.NumberAt(20), line.NumberAt(23), line.NumberAt(26, 3),
                  std::string(Unblanked(line.TextAt(4, 4))));
}

const TimerFamily TagCP540Family{"tag_cp540", "TAG Heuer CP 540/440", DecodeTagCP540};
