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

// The buffer with 1-based positions; p(k) is the character at position L - k.
class Line {
public:
    explicit Line(std::string_view s) : s_(s) {}

    int L() const { return static_cast<int>(s_.size()); }
    bool EndsWithCR() const { return !s_.empty() && s_.back() == CR; }

    // The character at 1-based position pos, '\0' outside the line.
    char At(int pos) const { return pos >= 1 && pos <= L() ? s_[static_cast<std::size_t>(pos - 1)] : '\0'; }
    char P(int k) const { return At(L() - k); }

    // n characters from position pos; empty when any of them lies outside the line.
    std::string_view TextAt(int pos, int n) const {
        if (pos < 1 || n < 0 || pos - 1 + n > L()) return {};
        return s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
    }
    std::string_view F(int k, int n = 2) const { return TextAt(L() - k, n); }

    // Numeric fields: an unsigned decimal number, blanks at either end skipped; anything else reads 0.
    int32_t NumAt(int pos, int n = 2) const { return Number(TextAt(pos, n)); }
    int32_t N(int k, int n = 2) const { return Number(F(k, n)); }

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

// A TAG Heuer input field of two characters: when the first reads as 0 (a '0', a blank, no digit) the
// second digit alone, else the two-digit number; 0 when it names none.
inline int32_t TagInput(std::string_view two) {
    if (two.size() != 2) return 0;
    return DigitValue(two[0]) <= 0 ? std::max(DigitValue(two[1]), 0) : Line::Number(two);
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
