// One timer family's decoder fed arbitrary bytes through the device layer: the first byte picks one of the
// family's timer types and the screen that shows, the rest arrives in the chunks a serial port might deliver.
// No crash, no read outside the line buffer, and the buffer and the impulses stay within their bounds.
#include "core/timing/TimerDecoder.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// The types of the target's family, as the timer table gives them; a key the table does not know stops the
// target at its first input.
const std::vector<int>& Types() {
    static const std::vector<int> types = [] {
        const TimerFamily* family = FindTimerFamily(FUZZ_TIMER_FAMILY);
        Require(family != nullptr);
        return TimerTypesOf(*family);
    }();
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<int>& types = Types();
    const int type = types[data[0] % types.size()];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // The decoder alone: the buffer never exceeds 50 characters nor holds one above 150.
    SerialTimerDecoder decoder(type);
    for (char c : bytes) {
        std::optional<TimerReading> r = decoder.ParseTimerChar(static_cast<uint8_t>(c));
        Require(decoder.TimerInString().size() <= TimerLineCapacity);
        for (char b : decoder.TimerInString())
            Require(static_cast<uint8_t>(b) <= HighestTimerChar);
        if (r) Require(GivesImpulse(type, *r));
    }

    // Through the device layer into the queue or the impulse list, and out again.
    TimingDevice dev;
    RawTimerDataType raw;
    dev.RawData = &raw;
    dev.TimingData.Index = static_cast<int8_t>(type);
    dev.TimingData.Mapping = ExternalTimer(type).Mapping;
    dev.Showing = static_cast<TimingScreen>(data[0] / 32 % 4);
    std::size_t chunk = 1 + data[0] % 7;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        dev.TimerSerialRxChar(bytes.substr(at, chunk));
    int32_t seq = 0, channel, ttime, stime;
    std::string bib;
    const int raceType = dev.Showing == TimingScreen::DualCourseScreen ? 2 : 1;
    int taken = 0;
    while (dev.TimeAvailable(raceType, seq, channel, ttime, stime, bib)) {
        Require(++taken <= static_cast<int>(bytes.size()));
        dev.SetTimeAction(seq, "x");
    }
    return 0;
}
