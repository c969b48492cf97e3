/*
 * Turns a script line into a message by trimming it, cutting it at the bars and wrapping each part
 * in tags, and makes answers printable.
 */
#include "StationScript.h"

namespace {

std::string Trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string RequestLine(const std::string& part) {
    // Only the first '=' splits, so "Message=a=b" gives "<Message>a=b</Message>" and a CR.
    const std::size_t eq = part.find('=');
    if (eq == std::string::npos) return "<" + part + ">\r";
    const std::string tag = part.substr(0, eq);
    return "<" + tag + ">" + part.substr(eq + 1) + "</" + tag + ">\r";
}

} // namespace

std::optional<std::string> StationMessage(const std::string& ScriptLine) {
    const std::string line = Trim(ScriptLine);
    if (line.empty() || line[0] == '#') return std::nullopt;
    std::string message = "<FromRemote>\r";
    std::size_t start = 0;
    // With "A|" start reaches 2, the line's size; the empty last part is skipped and the loop
    // ends.
    while (start <= line.size()) {
        const std::size_t bar = line.find('|', start);
        const std::string part = Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!part.empty()) message += RequestLine(part);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return message + "</FromRemote>\r";
}

std::string Readable(const std::string& Bytes) {
    std::string out;
    for (char c : Bytes) {
        // CR LF therefore gives one line end, not two.
        if (c == '\r')
            out += '\n';
        else if (c != '\n')
            out += c;
    }
    return out;
}
