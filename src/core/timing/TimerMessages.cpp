/*
 * Builds the text a timer would send for one impulse, the reverse of decoding. TimerMessage checks
 * the time and whether the type may carry a bib, then Message picks the layout and applies that
 * type's own limits. PTBMessage and USBTimyLine check their input themselves and share the same
 * time formatting. An impulse that a layout cannot express gives nullopt, not a partial line, and
 * no state is kept between calls.
 */
#include "core/timing/TimerMessages.h"

#include "core/race/TextAndTime.h"
#include "core/timing/TimerTables.h"

#include <algorithm>

namespace {

// Exclusive limit: 86399999 is the last time taken, which keeps the hour field at 23 or below.
constexpr int32_t MsPerDay = 86400000;

std::string Two(int32_t v) {
    return IntToStrZero(v, 2);
}

// "hh:mm:ss.fff" and "hhmmssfff".
std::string ClockTime(int32_t tod) {
    // Integer division cuts out each field: 3723045 gives 1 h, 62 % 60 = 2 min, 3723 % 60 = 3 s
    // and 45 ms, so "01:02:03.045".
    return Two(tod / 3600000) + ":" + Two(tod / 60000 % 60) + ":" + Two(tod / 1000 % 60) + "." +
           IntToStrZero(tod % 1000, 3);
}
std::string PackedTime(int32_t tod) {
    return Two(tod / 3600000) + Two(tod / 60000 % 60) + Two(tod / 1000 % 60) + IntToStrZero(tod % 1000, 3);
}

// An empty bib fails too, so a type that must send a number can convert the text without a further
// check.
bool IsBibOf(const std::string& bib, std::size_t width) {
    return !bib.empty() && bib.size() <= width &&
           std::all_of(bib.begin(), bib.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The TAG Heuer input field: a blank and the digit, or two digits.
std::string TagInputField(int input) {
    return input < 10 ? " " + std::to_string(input) : std::to_string(input);
}

// The parts add up to 14 + 2 + 1 + 12 + 3 = 32 characters, the size of a library message.
// PTBMessage copies the whole line, so a longer layout would write past its array.
std::string TagLine(int input, int32_t tod) {
    return "S0001 M1      " + TagInputField(input) + " " + ClockTime(tod) + "   ";
}

std::optional<std::string> Message(int type, const TimerReading& r) {
    const int ch = r.Channel;
    const int32_t t = r.TimeOfDay;
    const std::string cr = "\r";
    auto in = [&](int lo, int hi) { return ch >= lo && ch <= hi; };
    switch (type) {
    case TimerTagCP520:
    case TimerTagPTB605:
    case TimerSkiPro3000:
    case TimerPTBLibrary:
        if (!in(1, 16)) return std::nullopt;
        return TagLine(ch, t) + cr;
    case TimerTagCP540:
        // Only the length of the bib is checked here, so an empty one passes and leaves its field
        // to the padding.
        if (!in(1, 16) || r.Bib.size() > 4) return std::nullopt;
        return "TN " + PadLeft(r.Bib, 4) + " 0001 " + IntToStrZero(ch, 2) + " " + ClockTime(t) + "  " + cr;
    case TimerTag650:
        if (!in(1, 3)) return std::nullopt;
        // Channels 1 and 2 share the letter R and differ in the digit; channel 3 has the letter T
        // with the digit 1.
        return std::string("T ") + (ch == 3 ? 'T' : 'R') + " 00042  " + (ch == 2 ? '2' : '1') + " " + ClockTime(t) +
               "   " + cr;
    case TimerAlgeS4:
    case TimerAlgeS4At2400:
        if (!in(1, 16)) return std::nullopt;
        // Channel 1 is SZ and the rest count from there: channel 2 sends K01, channel 16 sends
        // K15.
        return (ch == 1 ? std::string("SZ ") : "K" + Two(ch - 1)) + " " + ClockTime(t) + cr;
    case TimerAlgeComet: {
        static const char codes[] = {'1', '4', '8', '2'};
        if (!in(1, 4)) return std::nullopt;
        return std::string(1, codes[ch - 1]) + " " + ClockTime(t) + cr;
    }
    case TimerAlgeS3:
        if (!in(1, 8)) return std::nullopt;
        return (ch == 1 ? std::string("SZ") : ch == 2 ? "ZZ" : " " + std::to_string(ch - 2)) + "  " + ClockTime(t) + cr;
    case TimerAlgeTdC8000Plus:
        // Ten channels are the most that keep channel - 1 to a single digit.
        if (!in(1, 10)) return std::nullopt;
        return std::to_string(ch - 1) + "  " + ClockTime(t) + "    " + cr;
    case TimerRaceTime1200:
    case TimerRaceTime2400: {
        static const char codes[] = {'0', '5', '1', '4', '7'};
        if (!in(1, 5)) return std::nullopt;
        return std::string("RT2 0012") + codes[ch - 1] + "   " + PackedTime(t) + cr;
    }
    case TimerAlgeTdC4000: {
        const int bib = ch - ElapsedChannelBase;
        // The layout holds two minute digits and hundredths, so longer times and those that are no
        // multiple of 10 ms are refused, not cut. Channel 1042 at 83450 ms sends bib 42 and
        // 01:23.45.
        if (bib < 0 || bib > 999 || t < 0 || t >= 100 * 60000 || t % 10 != 0) return std::nullopt;
        return IntToStrRight(bib, 3) + "C       " + Two(t / 60000) + ":" + Two(t / 1000 % 60) + "." +
               Two(t % 1000 / 10) + "   " + cr;
    }
    case TimerAlgeTimy:
    case TimerAlgeTimyDual:
        // The line completes with its last digit; the CR after it arrives alone and is harmless.
        if (!in(1, 8)) return std::nullopt;
        return " " + std::to_string(ch - 1) + "  " + ClockTime(t) + cr;
    case TimerREI2: {
        static const char* codes[] = {"1000", "1015", "1001", "1016"};
        // The bib is mandatory in this layout and zero-filled: "7" is sent as 007.
        if (!in(1, 4) || !IsBibOf(r.Bib, 3)) return std::nullopt;
        return "  RT  " + IntToStrZero(StrToIntSafe(r.Bib), 3) + "     " + codes[ch - 1] + "    " + PackedTime(t) +
               "        0 ";
    }
    case TimerTag503:
        if (!in(1, 9)) return std::nullopt;
        return "  " + std::to_string(ch) + " " + PackedTime(t) + cr;
    default: // the 502, 505, key-pad line form and "none"
        if (!in(1, 9)) return std::nullopt;
        return "   " + std::to_string(ch) + PackedTime(t) + cr;
    }
}

} // namespace

std::optional<std::string> TimerMessage(int timerType, const TimerReading& reading) {
    if (reading.TimeOfDay < 0 || reading.TimeOfDay >= MsPerDay) return std::nullopt;
    // Only these timers send a bib.
    const int type = SerialTimerType(timerType);
    if (!reading.Bib.empty() && type != TimerTagCP540 && type != TimerREI2) return std::nullopt;
    return Message(type, reading);
}

std::optional<PTBMessageType> PTBMessage(int input, int32_t tod) {
    if (input < 1 || input > 16 || tod < 0 || tod >= MsPerDay) return std::nullopt;
    std::string line = TagLine(input, tod);
    PTBMessageType message{};
    std::copy(line.begin(), line.end(), message.begin());
    return message;
}

std::optional<std::string> USBTimyLine(int input, int32_t tod) {
    if (input < 1 || input > 8 || tod < 0 || tod >= MsPerDay) return std::nullopt;
    // The 0 behind the milliseconds makes a fourth decimal: input 3 at 3723045 ms gives "2
    // 01:02:03.0450 00".
    return std::to_string(input - 1) + "  " + ClockTime(tod) + "0 00\r";
}
