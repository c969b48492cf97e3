/*
 * Turns the fixed-width fields cut from a timer line into numbers, trimming blanks first and
 * reading an unusable field as 0.
 */
#include "core/timing/decoders/TimerLine.h"

namespace timerline {

std::string_view Unblanked(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

int32_t Line::Number(std::string_view field) {
    field = Unblanked(field);
    // Nine digits at most, since 999999999 still fits an int32_t and ten digits may not.
    if (field.empty() || field.size() > 9) return 0;
    int32_t v = 0;
    for (char c : field) {
        if (!IsDigit(c)) return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace timerline
