#pragma once
// What every line decoder shares: positions counted back from the end of the buffer, fields read as
// unsigned numbers, and the verdicts. Every access is bounds-checked, so a decoder that forgot a length test
// still reads nothing outside its buffer.

#include "core/timing/TimerDecoder.h"
#include "core/timing/decoders/TimerFamilies.h"

#include <algorithm>
#include <string_view>

namespace timerline {

constexpr char CR = '\r';

// The buffer with 1-based positions. The decoders count most fields back from the end of the line, where the
// line break is: the character "k from the end" is the one at position Length() - k.
class Line {
public:
    explicit Line(std::string_view s) : s_(s) {}

    int Length() const { return static_cast<int>(s_.size()); }
    bool EndsWithCR() const { return !s_.empty() && s_.back() == CR; }

    // The character at 1-based position pos, '\0' outside the line.
    char CharAt(int pos) const { return pos >= 1 && pos <= Length() ? s_[static_cast<std::size_t>(pos - 1)] : '\0'; }
    char CharFromEnd(int k) const { return CharAt(Length() - k); }

    // n characters from position pos; empty when any of them lies outside the line.
    std::string_view TextAt(int pos, int n) const {
        if (pos < 1 || n < 0 || pos - 1 + n > Length()) return {};
        return s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
    }
    std::string_view FieldFromEnd(int k, int n = 2) const { return TextAt(Length() - k, n); }

    // Numeric fields: an unsigned decimal number, blanks at either end skipped; anything else reads 0.
    int32_t NumberAt(int pos, int n = 2) const { return Number(TextAt(pos, n)); }
    int32_t NumberFromEnd(int k, int n = 2) const { return Number(FieldFromEnd(k, n)); }

    static int32_t Number(std::string_view field);

private:
    std::string_view s_;
};

// The text without blanks at either end.
std::string_view Unblanked(std::string_view s);

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline int DigitValue(char c) {
    return IsDigit(c) ? c - '0' : -1;
}

// The one rule for channel characters, on every timer type and the USB line: a channel is read from digits.
// A character at a channel position that is not a digit, a blank included, names no input, and the line gives
// no impulse. Only a code that a type's protocol itself sends is read from that type's own table: the blank
// of the ALGE Comet's start, the "SZ " and "K01" of the ALGE S4, the letters of the S3, the TAG Heuer 650's
// markers, the REI2's codes. A number field that is right-aligned (the TAG Heuer inputs) may be padded with a
// blank in front. The ALGE TdC4000 names a bib, not a channel, and reads it as a number.
// The channel digit's value, -1 for any other character.
inline int ChannelDigit(char c) {
    return DigitValue(c);
}

// A TAG Heuer input field of two characters, right-aligned: a '0' or a blank in front and a digit gives that
// digit, two digits the two-digit number; 0 (no input) for any other field.
inline int32_t TagInput(std::string_view two) {
    if (two.size() != 2) return 0;
    const int units = ChannelDigit(two[1]);
    if (units < 0) return 0;
    if (two[0] == ' ') return units;
    const int tens = ChannelDigit(two[0]);
    return tens < 0 ? 0 : tens * 10 + units;
}

inline LineResult Wait() {
    return {LineVerdict::Wait, {}};
}
inline LineResult Drop() {
    return {LineVerdict::Drop, {}};
}
inline LineResult Accept(int32_t channel, int32_t hh, int32_t mm, int32_t ss, int32_t fff, std::string bib = {}) {
    return {LineVerdict::Accept, {channel, ((hh * 60 + mm) * 60 + ss) * 1000 + fff, std::move(bib)}};
}

} // namespace timerline

// The family decoders, one per file.
LineResult DecodeTagCP520(int timerType, std::string& line);
LineResult DecodeTagCP540(int timerType, std::string& line);
LineResult DecodeTag650(int timerType, std::string& line);
LineResult DecodeTagBasic(int timerType, std::string& line);
LineResult DecodeAlgeS4(int timerType, std::string& line);
LineResult DecodeAlgeComet(int timerType, std::string& line);
LineResult DecodeAlgeS3(int timerType, std::string& line);
LineResult DecodeAlgeTdC8000Plus(int timerType, std::string& line);
LineResult DecodeAlgeTdC4000(int timerType, std::string& line);
LineResult DecodeAlgeTimy(int timerType, std::string& line);
LineResult DecodeRaceTime2(int timerType, std::string& line);
LineResult DecodeREI2(int timerType, std::string& line);
