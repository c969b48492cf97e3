/*
 * Turns script text into timer readings, stopping at the first line that does not parse. Each line
 * is split at whitespace, and its input and time pass through the same strict digit check.
 * Readings are appended to the caller's vector, so those from before a bad line stay in it.
 */
#include "SimulatorScript.h"

#include <sstream>

namespace {

// Takes plain digits only, no sign or space; the callers' limits of two or three digits keep the
// sum far from overflow.
std::optional<int32_t> Digits(const std::string& s, std::size_t maxLen) {
    if (s.empty() || s.size() > maxLen) return std::nullopt;
    int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

std::optional<int32_t> ReadScriptTime(const std::string& text) {
    int64_t ms = 0;
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string p; std::getline(ss, p, ':');)
        parts.push_back(p);
    // getline yields no empty part after a final colon, so "1:" would otherwise pass as one
    // second.
    if (parts.empty() || parts.size() > 3 || text.back() == ':') return std::nullopt;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto v = Digits(parts[i], 2);
        if (!v) return std::nullopt;
        ms = ms * 60 + *v;
    }
    // Hours and minutes are minutes by now: "1:02:03.5" gives 62, hence 3720000 ms, and ends as
    // 3723500.
    ms *= 60000;
    const std::string& last = parts.back();
    std::size_t point = last.find('.');
    auto seconds = Digits(last.substr(0, point), 2);
    if (!seconds) return std::nullopt;
    ms += *seconds * 1000;
    if (point != std::string::npos) {
        std::string frac = last.substr(point + 1);
        auto f = Digits(frac, 3);
        if (!f) return std::nullopt;
        // Scales by the digits written: "5" becomes 500 ms, "05" becomes 50.
        for (std::size_t n = frac.size(); n < 3; ++n)
            *f *= 10;
        ms += *f;
    }
    if (ms >= 86400000) return std::nullopt;
    return static_cast<int32_t>(ms);
}

bool ReadSimulatorScript(std::istream& in, std::vector<TimerReading>& impulses, ScriptError& error) {
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string input, time, bib, extra;
        if (!(fields >> input) || input[0] == '#') continue;
        fields >> time >> bib >> extra;
        TimerReading r;
        std::optional<int32_t> channel = input[0] == 'E' ? Digits(input.substr(1), 3) : Digits(input, 2);
        std::optional<int32_t> tod = ReadScriptTime(time);
        // A missing time reads as empty text and fails here, as does a fourth field.
        if (!channel || !tod || !extra.empty() || (input[0] != 'E' && (*channel < 1 || *channel > 16))) {
            error = {n, line};
            return false;
        }
        r.Channel = input[0] == 'E' ? ElapsedChannelBase + *channel : *channel;
        r.TimeOfDay = *tod;
        r.Bib = bib;
        impulses.push_back(r);
    }
    return true;
}
