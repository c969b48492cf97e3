/*
 * Cleans the text one character at a time and then wraps it in the framing the chosen link needs.
 */
#include "core/timing/TimerPrinter.h"

#include "core/race/TextAndTime.h"

#include <algorithm>

namespace {

const char Hex[] = "0123456789ABCDEF";

} // namespace

std::string PrinterText(std::string_view s) {
    std::string text(s);
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return text;
}

uint16_t PrinterChecksum(std::string_view text) {
    uint32_t sum = 0;
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    return static_cast<uint16_t>(sum & 0xFFFF);
}

std::string CP540SerialFrame(std::string_view s) {
    std::string body = "PL " + PrinterText(s);
    uint16_t sum = PrinterChecksum(body);
    // The sum is taken over body alone, so '#' and the tab are added only afterwards.
    std::string frame = "#" + body + '\t';
    // Shifts 12, 8, 4 and 0 put the highest digit first: 0x01AF becomes 01AF.
    for (int shift = 12; shift >= 0; shift -= 4)
        frame += Hex[(sum >> shift) & 0xF];
    frame += "\r\n";
    return frame;
}

std::string CP540NetworkLine(std::string_view s) {
    return "#PL " + PrinterText(s) + "\t\r\n";
}

PTBTextType PTBPrinterText(std::string_view s) {
    PTBTextType text{}; // ends in the NUL
    // std::copy checks no bounds, so the width is settled first.
    std::string line = PadRight(PrinterText(s), PTBPrinterWidth);
    std::copy(line.begin(), line.end(), text.begin());
    return text;
}
