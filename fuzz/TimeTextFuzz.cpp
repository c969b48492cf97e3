// Arbitrary bytes as a typed time and as an imported result. A time that is accepted must read back to
// itself from its normalised text; a refused one must have warned and left 0. A result is a status word,
// a number of milliseconds that fits the time type, or nothing.
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckTime(const std::string& typed) {
    ScopedPrompter prompter;
    std::string text = typed;
    int32_t ms = -1;
    bool ok = ParseTimeText(text, ms);
    if (!ok) {
        if (ms != 0 || prompter->Messages.size() != 1) std::abort();
        return;
    }
    if (ms < 0 || !prompter->Messages.empty()) std::abort();
    if (ms == 0) {
        if (!text.empty()) std::abort();
        return;
    }
    // The normalised text shows whole hundredths: it reads back to them and normalises to itself (a time
    // under a hundredth shows "0.00", which reads back as no time).
    std::string again = text;
    int32_t msAgain = -1;
    if (!ParseTimeText(again, msAgain) || msAgain != ms / 10 * 10) std::abort();
    if (again != (msAgain == 0 ? std::string() : text)) std::abort();
}

void CheckResult(const std::string& typed) {
    std::string s = typed;
    NormalizeResult(s);
    if (s.empty() || s == "DSQ" || s == "DNF") return;
    if (s.size() > 10) std::abort();
    for (char c : s)
        if (c < '0' || c > '9') std::abort();
    if (std::stoll(s) > INT32_MAX) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckTime(bytes);
    CheckResult(bytes);
    return 0;
}
