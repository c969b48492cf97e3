/*
 * Turns times, bibs, places and texts into the padded pieces that frames are joined from. Padding
 * only adds characters, so a value wider than its field moves the columns after it to the right.
 */
#include "core/timing/ScoreboardFields.h"

#include "core/race/TextAndTime.h"
#include "core/timing/TimerPrinter.h"

// 83456 ms gives m 1, s 23, f 456 and h 45: hundredths are cut, not rounded. Hours stay in the
// minutes, so one hour is m 60.
BoardTime SplitBoardTime(int32_t ms) {
    BoardTime t;
    if (ms <= 0) return t;
    t.m = ms / 60000;
    t.s = ms % 60000 / 1000;
    t.f = ms % 1000;
    t.h = t.f / 10;
    return t;
}

std::string RightIn(std::string_view text, int Width) {
    // A negative width becomes 0 here; cast directly it would turn into a huge unsigned size.
    const auto width = static_cast<std::size_t>(Width > 0 ? Width : 0);
    std::string out(text);
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

std::string LeftIn(std::string_view text, int Width) {
    const auto width = static_cast<std::size_t>(Width > 0 ? Width : 0);
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string RightNumber(int64_t n, int Width) {
    return RightIn(std::to_string(n), Width);
}

std::string ZeroNumber(int64_t n, int Width) {
    // The sign is added after the padding, so -5 in width 3 becomes "-005".
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < static_cast<std::size_t>(Width)) digits.insert(0, Width - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

int32_t BibNumber(const std::string& bib) {
    const int32_t n = StrToIntSafe(TrimBlanks(bib));
    return n > 0 ? n : 0;
}

std::string B3(const std::string& bib) {
    const int32_t n = BibNumber(bib);
    return n == 0 ? std::string(3, ' ') : RightNumber(n, 3);
}

std::string PlaceField(int32_t place, int Width) {
    return place <= 0 ? std::string(static_cast<std::size_t>(Width), ' ') : RightNumber(place, Width);
}

// 5 s gives "  : 5" and 65 s gives " 1:05", five characters each.
std::string MS2(const BoardTime& t) {
    return t.m == 0 ? "  :" + RightNumber(t.s, 2) : RightNumber(t.m, 2) + ":" + ZeroNumber(t.s, 2);
}

std::string TimeIn(int32_t ms, int Width, int Decimals) {
    // Wide enough for any int32 time, so FormatTime keeps every character.
    return RightIn(TrimBlanks(FormatTime(ms, 20, Decimals)), Width);
}

std::string BoardText(std::string_view text) {
    return PrinterText(text);
}
