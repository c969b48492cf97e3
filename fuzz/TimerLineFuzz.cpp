// The USB timer's lines and the timer-printer library's messages fed arbitrary bytes: no crash, no read
// outside the text, and only inputs the timer has.
#include "core/timing/TimerDecoder.h"
#include "core/timing/TimerTables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= bytes.size(); start += 24) {
        if (auto r = DecodeUSBTimyLine(bytes.substr(start))) Require(r->Channel >= 1 && r->Channel <= 8);
    }
    SerialTimerDecoder library(TimerPTBLibrary);
    for (std::size_t at = 0; at + PTBMessageSize <= size; at += PTBMessageSize) {
        std::span<const uint8_t, PTBMessageSize> message(data + at, PTBMessageSize);
        if (auto r = library.ParseLibraryMessage(message)) Require(r->Channel >= 1 && r->Channel <= 16);
    }
    return 0;
}
