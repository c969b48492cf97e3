#pragma once
// The lines sent to a timer's printer strip: the CP 540 serial frame with its checksum, the CP 540 network
// line, and the fixed 24 characters of the PTB 605 library. Control characters in the text (a tab or line
// break in a competitor's name) become blanks, so they can never end or corrupt a frame.

#include "core/timing/PTBLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr int PTBPrinterWidth = 24;

// The text with every control character turned into a blank.
std::string PrinterText(std::string_view s);

// Sum of the character codes modulo 65536.
uint16_t PrinterChecksum(std::string_view text);

// "#" "PL " + s, TAB, the checksum of "PL " + s as 4 upper-case hex digits, CR LF.
std::string CP540SerialFrame(std::string_view s);
// "#PL " + s + TAB + CR LF: the network line has no checksum.
std::string CP540NetworkLine(std::string_view s);
// s padded or cut to 24 characters, then a NUL.
PTBTextType PTBPrinterText(std::string_view s);
