#include "core/race/TextAndTime.h"

#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
    // Empty text counts as all digits, and DigitsValue reads it as 0. The parsers use this for
    // parts left out, as in ":30" or ".5".
    return std::all_of(s.begin(), s.end(), IsDigit);
}

std::string_view TrimView(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// The value of a run of digits, or -1 when it exceeds what an int32_t holds (leading zeros are harmless).
int64_t DigitsValue(std::string_view digits) {
    int64_t v = 0;
    for (char c : digits) {
        // The caller has made sure that there are only digits. Testing after each one stops the
        // loop long before the 64-bit value could overflow, however long the text is.
        v = v * 10 + (c - '0');
        if (v > Int32Max) return -1;
    }
    return v;
}

// Shorter text padded on the left with Fill; longer text cut, keeping its first (or last) Width characters.
std::string FitLeft(std::string s, int width, char fill, bool keepLast) {
    if (width <= 0) return {};
    std::size_t w = static_cast<std::size_t>(width);
    // Times keep their last characters, so a narrow column loses the larger units first; other
    // text keeps its beginning.
    if (s.size() > w) return keepLast ? s.substr(s.size() - w) : s.substr(0, w);
    s.insert(0, w - s.size(), fill);
    return s;
}

int64_t Magnitude(int32_t v) {
    // Widened before the sign changes, because the smallest int32_t has no positive counterpart in
    // 32 bits.
    return v < 0 ? -static_cast<int64_t>(v) : v;
}

} // namespace

// ---- Text and padding ----

char UpCase(char C) {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

std::string UpperCase(const std::string& S) {
    std::string out = S;
    for (char& c : out)
        c = UpCase(c);
    return out;
}

bool EqualNoCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (UpCase(A[i]) != UpCase(B[i])) return false;
    return true;
}

std::string TrimBlanks(const std::string& S) {
    return std::string(TrimView(S));
}

std::string WithoutControls(const std::string& S) {
    std::string out;
    out.reserve(S.size());
    for (char c : S)
        if (static_cast<unsigned char>(c) >= ' ' && c != '\x7F') out += c;
    return out;
}

bool IsAllDigits(const std::string& S) {
    return AllDigits(TrimView(S));
}

// Accepts blanks around the digits and a minus sign only as the very first character: " 12 " gives
// 12, "-12" gives -12, but " -12" gives 0. Text without a minus may have at most 9 characters,
// blanks included. Unreadable text also gives 0, so the result alone does not tell it from a real
// zero.
int32_t StrToIntSafe(const std::string& S) {
    std::string_view s(S);
    bool negative = false;
    std::string_view digits;
    if (s.size() <= 9 && AllDigits(TrimView(s))) {
        digits = TrimView(s);
    } else if (s.size() >= 2 && s[0] == '-' && AllDigits(TrimView(s.substr(1)))) {
        negative = true;
        digits = TrimView(s.substr(1));
    } else {
        return 0;
    }
    int64_t v = DigitsValue(digits);
    if (v < 0 || v >= Int32Max) return 0;
    return static_cast<int32_t>(negative ? -v : v);
}

std::string PadRight(const std::string& S, int Width) {
    if (Width <= 0) return {};
    std::size_t w = static_cast<std::size_t>(Width);
    if (S.size() >= w) return S.substr(0, w);
    return S + std::string(w - S.size(), ' ');
}

std::string PadLeft(const std::string& S, int Width) {
    return FitLeft(S, Width, ' ', false);
}

std::string CenterText(const std::string& S, int Width) {
    if (Width < 0) Width = 0;
    std::size_t w = static_cast<std::size_t>(Width);
    if (S.size() >= w) return S.substr(0, w);
    std::size_t gap = w - S.size();
    // An odd gap puts the extra blank on the right: "abc" in a width of 6 gets one blank before it
    // and two after.
    std::size_t side = gap / 2;
    return std::string(side, ' ') + S + std::string(side + gap % 2, ' ');
}

std::string Spaces(int N) {
    return N <= 0 ? std::string() : std::string(static_cast<std::size_t>(N), ' ');
}

std::string RepeatChar(char Ch, int Count) {
    return std::string(static_cast<std::size_t>(std::clamp(Count, 0, 200)), Ch);
}

std::string IntToStrRight(int32_t Value, int Width) {
    std::string text = std::to_string(Value);
    // A width of 0 asks for the bare number, which FitLeft would turn into an empty text.
    if (Width == 0) return text;
    return FitLeft(std::move(text), Width, ' ', false);
}

std::string IntToStrRightBlank(int32_t Value, int Width) {
    return Value == 0 ? Spaces(Width) : IntToStrRight(Value, Width);
}

std::string IntToStrZero(int32_t Value, int Width) {
    return FitLeft(std::to_string(Value), Width, '0', false);
}

int32_t Power10(int N) {
    // 10^9 is the largest power of ten that an int32_t holds.
    if (N > 9) throw std::overflow_error("Arithmetic overflow: 10^" + std::to_string(N));
    int32_t p = 1;
    for (int i = 0; i < N; ++i)
        p *= 10;
    return p;
}

// A Value of 1499 with 2 decimals becomes "14.99". The sign is added at the end, because in a
// value such as -5, shown as "-0.05", the whole part is 0 and could not carry it. Text wider than
// Width turns into asterisks, so a cut number cannot be taken for a real one.
std::string FormatScaled(int32_t Value, int Width, int Decimals) {
    if (Decimals < 0) Decimals = 0;
    // The quotient of an integer by a power of ten has an exact decimal expansion with Decimals digits, so
    // the digits are taken by integer arithmetic rather than through a floating-point round trip.
    int64_t scale = Power10(Decimals);
    int64_t mag = Magnitude(Value);
    std::string text = std::to_string(mag / scale);
    if (Decimals > 0) {
        std::string frac = std::to_string(mag % scale);
        text += "." + std::string(static_cast<std::size_t>(Decimals) - frac.size(), '0') + frac;
    }
    if (Value < 0) text.insert(0, 1, '-');
    if (Width == 0) return text;
    if (Width < 0) return {};
    if (text.size() > static_cast<std::size_t>(Width)) return std::string(static_cast<std::size_t>(Width), '*');
    return FitLeft(std::move(text), Width, ' ', false);
}

std::string FormatScaledBlank(int32_t Value, int Width, int Decimals) {
    return Value == 0 ? Spaces(Width) : FormatScaled(Value, Width, Decimals);
}

std::string Plural(const std::string& Word, int Count) {
    return Count == 1 ? Word : Word + "s";
}

std::string CapitalizeWords(const std::string& S) {
    std::string out = S;
    for (std::size_t i = 0; i < out.size(); ++i) {
        bool startsWord = i == 0 || out[i - 1] == ' ' || out[i - 1] == '-';
        if (startsWord && out[i] >= 'a' && out[i] <= 'z') out[i] = UpCase(out[i]);
    }
    return out;
}

std::string BoolToTF(bool B) {
    return B ? "T" : "F";
}

std::string BoolToYN(bool B) {
    return B ? "Y" : "N";
}

std::string OrdinalText(const std::string& S) {
    if (S.empty()) return {};
    int32_t n = StrToIntSafe(TrimBlanks(S));
    const char* suffix = "th";
    switch (n % 10) {
    case 1:
        suffix = "st";
        break;
    case 2:
        suffix = "nd";
        break;
    case 3:
        suffix = "rd";
        break;
    default:
        break;
    }
    // 11, 12 and 13 are exceptions in every hundred: 21 gives "21st", but 112 gives "112th".
    int32_t tens = n % 100;
    if (tens >= 11 && tens <= 13) suffix = "th";
    return std::to_string(n) + suffix;
}

std::string CountryName(const std::string& Code) {
    static constexpr std::pair<std::string_view, std::string_view> Countries[] = {
        {"us", "United States of America"},
        {"ca", "Canada"},
        {"af", "Afghanistan"},
        {"al", "Albania"},
        {"dz", "Algeria"},
        {"ar", "Argentina"},
        {"au", "Australia"},
        {"at", "Austria"},
        {"be", "Belgium"},
        {"br", "Brazil"},
        {"bg", "Bulgaria"},
        {"cl", "Chile"},
        {"cn", "China"},
        {"co", "Colombia"},
        {"cr", "Costa Rica"},
        {"hr", "Croatia"},
        {"cz", "Czech Republic"},
        {"dk", "Denmark"},
        {"ec", "Ecuador"},
        {"eg", "Egypt"},
        {"sv", "El Salvador"},
        {"fi", "Finland"},
        {"fr", "France"},
        {"de", "Germany"},
        {"gr", "Greece"},
        {"hk", "Hong Kong"},
        {"hu", "Hungary"},
        {"in", "India"},
        {"id", "Indonesia"},
        {"ie", "Ireland"},
        {"il", "Israel"},
        {"it", "Italy"},
        {"jp", "Japan"},
        {"jo", "Jordan"},
        {"kr", "Korea, South"},
        {"lb", "Lebanon"},
        {"my", "Malaysia"},
        {"mx", "Mexico"},
        {"ma", "Morocco"},
        {"nl", "Netherlands"},
        {"nz", "New Zealand"},
        {"no", "Norway"},
        {"pk", "Pakistan"},
        {"pe", "Peru"},
        {"ph", "Philippines"},
        {"pl", "Poland"},
        {"pt", "Portugal"},
        {"pr", "Puerto Rico"},
        {"ro", "Romania"},
        {"ru", "Russia"},
        {"sa", "Saudi Arabia"},
        {"sg", "Singapore"},
        {"za", "South Africa"},
        {"es", "Spain"},
        {"se", "Sweden"},
        {"ch", "Switzerland"},
        {"tw", "Taiwan"},
        {"th", "Thailand"},
        {"tr", "Turkey"},
        {"um", "U.S. Minor Outlying Islands"},
        {"ua", "Ukraine"},
        {"ae", "United Arab Emirates"},
        {"uk", "United Kingdom"},
        {"ve", "Venezuela"},
        {"yu", "Yugoslavia (Former)"},
    };
    std::string code = Code;
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [key, name] : Countries)
        if (code == key) return std::string(name);
    // An empty or unknown code gets the first entry of the table, so that entry must stay in
    // front.
    return std::string(Countries[0].second);
}

// ---- Times ----

int32_t TimeOfDayMs() {
    return SystemClock().TimeOfDayMs();
}

// Picks the shortest layout that holds the time, and gives only blanks for 0, which stands for no
// time. 83450 with 2 decimals becomes "1:23.45" behind its padding. Without minutes and decimals a
// colon goes before the seconds, as in ":05", to mark the number as a time.
std::string FormatTime(int32_t Ms, int Width, int Decimals) {
    if (Ms == 0) return Spaces(Width);
    Decimals = std::clamp(Decimals, 0, 3);
    int64_t mag = Magnitude(Ms);
    int32_t h = static_cast<int32_t>(mag / 3600000);
    int32_t m = static_cast<int32_t>(mag / 60000 % 60);
    int32_t s = static_cast<int32_t>(mag / 1000 % 60);
    int32_t f = static_cast<int32_t>(mag % 1000);
    std::string text;
    if (h > 0)
        text = IntToStrRight(h, 3) + ":" + IntToStrZero(m, 2) + ":" + IntToStrZero(s, 2);
    else if (m > 0)
        text = "   " + IntToStrRight(m, 2) + ":" + IntToStrZero(s, 2);
    else if (Decimals > 0)
        text = "      " + IntToStrRight(s, 2);
    else
        text = "     :" + IntToStrZero(s, 2);
    // The fraction is truncated, never rounded.
    if (Decimals > 0) text += "." + IntToStrZero(f, 3).substr(0, static_cast<std::size_t>(Decimals));
    // The inner padding goes first, so that the minus sign stands directly before the first digit.
    if (Ms < 0) text = "-" + TrimBlanks(text);
    return FitLeft(std::move(text), Width, ' ', true);
}

// Minutes are not split off, so 83450 gives "83.45"; the thousandths are cut.
std::string FormatSecondsHundredths(int32_t Ms, int Width) {
    if (Ms == 0) return Spaces(Width);
    int64_t mag = Magnitude(Ms);
    std::string text = std::to_string(mag / 1000) + "." + IntToStrZero(static_cast<int32_t>(mag % 1000 / 10), 2);
    if (Ms < 0) text.insert(0, 1, '-');
    if (Width == 0) return text;
    return FitLeft(std::move(text), Width, ' ', true);
}

namespace {

// Milliseconds of a fraction typed after the point: one digit tenths, two hundredths, three or more (cut
// to three) thousandths.
int64_t FractionMs(std::string_view digits) {
    digits = digits.substr(0, 3);
    int64_t v = DigitsValue(digits);
    if (digits.size() == 1) return v * 100;
    if (digits.size() == 2) return v * 10;
    return v;
}

// A part of a time: digits only (an empty part is 0), or -1.
int64_t TimePart(std::string_view part) {
    // The -1 covers both foreign characters and numbers that are too large, so callers need a
    // single test.
    return AllDigits(part) ? DigitsValue(part) : -1;
}

void WarnTimeFormat(const std::string& text) {
    ShowWarning("Invalid format for time '" + text + "'\rMust be either hh:mm:ss.hh or hhmmsshh or a subset");
}

} // namespace

// Reads a typed time into Ms and rewrites Text in the standard form. Empty text is accepted as 0.
// When it returns false, the user has already been warned and Ms is 0.
bool ParseTimeText(std::string& Text, int32_t& Ms) {
    Ms = 0;
    if (!std::all_of(Text.begin(), Text.end(), [](char c) { return IsDigit(c) || c == ':' || c == '.'; })) {
        ShowWarning("Invalid characters in Time\r'" + Text + "'");
        return false;
    }
    auto colons = std::count(Text.begin(), Text.end(), ':');
    if (colons == 0 && Text.find('.') != std::string::npos) {
        // With a minutes part in front, "12.5" takes the colon path below and is read as 12.5
        // seconds.
        Text = "0:" + Text;
        colons = 1;
    }
    // More than two colons, more than one point, or a value past what an int32_t of ms holds.
    if (colons > 2 || std::count(Text.begin(), Text.end(), '.') > 1) {
        WarnTimeFormat(Text);
        return false;
    }
    int64_t total = 0;
    std::string_view rest(Text);
    if (colons > 0) {
        static constexpr int64_t Units[] = {60000, 3600000};
        for (auto c = colons; c > 0; --c) {
            std::size_t colon = rest.find(':');
            int64_t v = TimePart(rest.substr(0, colon));
            if (v < 0) return WarnTimeFormat(Text), false;
            // With two colons the first part is hours and the second minutes; with one it is
            // minutes. Parts may exceed 59, so "90:00" is accepted as an hour and a half.
            total += v * Units[c - 1];
            rest.remove_prefix(colon + 1);
        }
        std::size_t point = rest.find('.');
        int64_t seconds = TimePart(rest.substr(0, point));
        if (seconds < 0) return WarnTimeFormat(Text), false;
        total += seconds * 1000;
        if (point != std::string_view::npos) total += FractionMs(rest.substr(point + 1));
    } else {
        int64_t v = TimePart(rest);
        if (v < 0) return WarnTimeFormat(Text), false;
        // Plain digits are read from the right in pairs, as hundredths, seconds and minutes, and
        // whatever is left is hours. 12345 is 1 minute, 23 seconds and 45 hundredths, so 60000 +
        // 23000 + 450 = 83450.
        total = v / 1000000 * 3600000 + v / 10000 % 100 * 60000 + v / 100 % 100 * 1000 + v % 100 * 10;
    }
    if (total > Int32Max) return WarnTimeFormat(Text), false;
    Ms = static_cast<int32_t>(total);
    // Twelve characters hold the longest time an int32_t allows, with three digits of hours. Text
    // shows hundredths while Ms keeps a typed thousandth: "1:02.345" gives 62345 and "1:02.34".
    Text = Ms >= 1 ? TrimBlanks(FormatTime(Ms, 12, 2)) : std::string();
    return true;
}

// Turns a result into "DSQ", "DNF", a count of milliseconds written as digits, or empty text for
// no result, without warning the user. Call it once per text: its own output "83450" would be read
// the next time as 8 minutes 34.50 seconds.
void NormalizeResult(std::string& S) {
    std::string upper = UpperCase(S);
    if (upper == "DSQ" || upper == "DQ" || upper == "Q") {
        S = "DSQ";
        return;
    }
    if (upper == "DNF" || upper == "DF" || upper == "F") {
        S = "DNF";
        return;
    }
    std::string text = std::move(S);
    // Cleared in advance, so that each early return below means no result.
    S.clear();
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == ':' || c == '.'; }))
        return;
    int64_t ms = 0;
    if (AllDigits(text)) {
        // mmsshh; a longer number keeps its first six digits, a number too long to read is no result.
        if (text.size() > 9) return;
        // Zeros in front make the positions fixed: 12345 becomes "012345", with "01" as minutes
        // and "2345" as hundredths of a second, together 83450. At most 9 digits also fit the cast
        // to int32_t.
        int64_t v = DigitsValue(text);
        std::string six = IntToStrZero(static_cast<int32_t>(v), 6);
        ms =
            DigitsValue(std::string_view(six).substr(0, 2)) * 60000 + DigitsValue(std::string_view(six).substr(2)) * 10;
    } else {
        auto colons = std::count(text.begin(), text.end(), ':');
        if (colons > 2 || std::count(text.begin(), text.end(), '.') > 1) return;
        std::string_view rest(text);
        static constexpr int64_t Units[] = {60000, 3600000};
        for (auto c = colons; c > 0; --c) {
            std::size_t colon = rest.find(':');
            int64_t v = TimePart(rest.substr(0, colon));
            if (v < 0) return;
            ms += v * Units[c - 1];
            rest.remove_prefix(colon + 1);
        }
        std::size_t point = rest.find('.');
        int64_t seconds = TimePart(rest.substr(0, point));
        if (seconds < 0) return;
        ms += seconds * 1000;
        if (point != std::string_view::npos) {
            std::string_view frac = rest.substr(point + 1);
            if (!frac.empty() && frac.size() <= 3) ms += FractionMs(frac);
        }
    }
    if (ms > Int32Max) return;
    S = std::to_string(ms);
}

namespace {

// Decimal text to a fixed number of decimals (2 or 3); 0 for text out of range.
int32_t ParseScaled(const std::string& S, int decimals) {
    std::string_view s = TrimView(S);
    // The sign is kept apart because "-0.05" has a whole part of 0 and would lose it.
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    if (!AllDigits(whole) || !AllDigits(frac)) return 0;
    int64_t wholeValue = DigitsValue(whole);
    if (wholeValue < 0) return 0;
    int64_t value = wholeValue * Power10(decimals);
    // Digits past the scale are ignored, never rounded.
    frac = frac.substr(0, static_cast<std::size_t>(decimals));
    // A short fraction is scaled up: with 2 decimals "12.3" gives 1200 + 3 * 10 = 1230.
    if (!frac.empty()) value += DigitsValue(frac) * Power10(decimals - static_cast<int>(frac.size()));
    if (value > Int32Max) return 0;
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace

int32_t ParseHundredths(const std::string& S) {
    return ParseScaled(S, 2);
}

int32_t ParseThousandths(const std::string& S) {
    return ParseScaled(S, 3);
}

// Only the year of BirthDate counts. The race's month and day decide whether the difference is
// reduced: with years 30 apart, a RaceDate ending in 0115 gives 29 and one ending in 1215 gives
// 30. A BirthDate of 0 means an unknown age.
int32_t RaceAge(int32_t BirthDate, int32_t RaceDate) {
    if (BirthDate == 0) return 0;
    int32_t age = RaceDate / 10000 - BirthDate / 10000;
    if (RaceDate % 10000 < 700) --age;
    return age;
}

// ---- Dialogs ----

int AverageCharWidth(const std::function<int(const std::string&)>& TextWidth) {
    return TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
}

std::string FooterDateTime(int32_t Date, int32_t TimeOfDayMs) {
    const int y = Date / 10000, m = Date / 100 % 100, d = Date % 100;
    const int seconds = TimeOfDayMs / 1000;
    const int h = seconds / 3600, min = seconds / 60 % 60, s = seconds % 60;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y) + " " + std::to_string(h12) + ":" +
           IntToStrZero(min, 2) + ":" + IntToStrZero(s, 2) + (h < 12 ? " AM" : " PM");
}
