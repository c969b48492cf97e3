// Arbitrary bytes as numbers typed or read from files, and the first bytes as values and widths for the
// formatters: nothing may throw, and every fixed-width text must have its width.
#include "core/race/TextAndTime.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckParsers(const std::string& s) {
    int32_t n = StrToIntSafe(s);
    if (n == INT32_MIN || n == INT32_MAX) std::abort();
    if (n != 0 && !IsAllDigits(s) && s[0] != '-') std::abort();
    int32_t h = ParseHundredths(s);
    int32_t t = ParseThousandths(s);
    // Both read the same decimal text, one digit apart, truncating.
    if (t != 0 && h != t / 10) std::abort();
    std::string ordinal = OrdinalText(s);
    if (s.empty() != ordinal.empty()) std::abort();
    if (CapitalizeWords(s).size() != s.size()) std::abort();
    if (CountryName(s).empty()) std::abort();
}

void CheckFormatters(const uint8_t* data, size_t size) {
    if (size < 6) return;
    int32_t value;
    std::memcpy(&value, data, sizeof value);
    int width = data[4] % 40;
    int decimals = data[5] % 4;
    auto fits = [&](const std::string& text) {
        if (width > 0 && text.size() != static_cast<std::size_t>(width)) std::abort();
    };
    fits(FormatTime(value, width, decimals));
    fits(FormatSecondsHundredths(value, width));
    fits(FormatScaled(value, width, decimals));
    fits(IntToStrRight(value, width));
    fits(IntToStrZero(value, width));
    fits(PadLeft(std::to_string(value), width));
    fits(PadRight(std::to_string(value), width));
    fits(CenterText(std::to_string(value), width));
    (void)RaceAge(value, value ^ 0x5a5a5a5a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckParsers(std::string(reinterpret_cast<const char*>(data), size));
    CheckFormatters(data, size);
    return 0;
}
