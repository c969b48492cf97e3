// Arbitrary text typed where the timer links take it: the first byte picks the timer's address, the minimum
// time, a key-pad time of day or the key-pad clock's hour or minute. An address that is taken is stored in a
// form that reads back as itself, octet for octet the decimal numbers typed; a time that is taken lies within
// a day; a refused text leaves what was stored and says why.
#include "core/race/Race.h"
#include "core/race/TextAndTime.h"
#include "core/timing/CourseTiming.h"
#include "core/timing/KeyPadTimers.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/TimerPorts.h"
#include "support/ScriptedPrompter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The octets as decimal numbers, leading zeros and all.
std::vector<long> Octets(const std::string& address) {
    std::vector<long> octets(1, 0);
    for (char c : address) {
        if (c == '.')
            octets.push_back(0);
        else if (c >= '0' && c <= '9')
            octets.back() = octets.back() * 10 + (c - '0');
    }
    return octets;
}

void CheckAddress(const std::string& typed) {
    if (!ValidIPv4(typed)) return;
    const std::string stored = NormalizedIPv4(typed);
    if (!ValidIPv4(stored) || NormalizedIPv4(stored) != stored) std::abort();
    if (Octets(stored) != Octets(TrimBlanks(typed))) std::abort();
    for (std::size_t at = 0; at < stored.size(); ++at)
        if (stored[at] == '0' && (at == 0 || stored[at - 1] == '.') && at + 1 < stored.size() && stored[at + 1] != '.')
            std::abort();
}

void CheckMinimumTime(const std::string& typed) {
    int32_t ms = -7;
    if (!ReadMinimumTime(typed, ms)) {
        if (ms != -7) std::abort();
        return;
    }
    if (ms < 0 || ms >= MsPerDay || MinimumTimeText(ms).rfind("Minimum Time: ", 0) != 0) std::abort();
}

void CheckKeyPadTime(const std::string& typed) {
    int32_t ms = -7;
    if (ParseKeyPadTime(typed, ms) && (ms < 0 || ms >= MsPerDay)) std::abort();
}

void CheckClock(ScriptedPrompter& prompter, const std::string& typed, const char* field, int highest) {
    prompter.Clear();
    int value = -7;
    if (CheckClockField(field, typed, highest, value)) {
        if (value < 0 || value > highest || !prompter.Messages.empty()) std::abort();
    } else if (prompter.Messages.size() != 1) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedPrompter prompter;
    static ScopedInstall<Prompter> install(prompter);
    if (size < 1) return 0;
    const std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        CheckAddress(typed);
        break;
    case 1:
        CheckMinimumTime(typed);
        break;
    case 2:
        CheckKeyPadTime(typed);
        break;
    case 3:
        CheckClock(prompter, typed, "Hour", 23);
        break;
    default:
        CheckClock(prompter, typed, "Minute", 59);
    }
    return 0;
}
