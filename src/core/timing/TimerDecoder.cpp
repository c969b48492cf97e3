/*
 * Turns the bytes of a timer link into readings that name a channel and a time. SetTimerType picks
 * the family's decode function; Receive then echoes each byte and adds it to a buffer, which that
 * function judges after every character until it accepts or drops the line. Library messages take
 * the same path in one step, while USB Timy lines and key pad inputs are converted by free
 * functions that keep no state.
 */
#include "core/timing/TimerDecoder.h"

#include "core/race/TextAndTime.h"
#include "core/timing/TimerTables.h"
#include "core/timing/decoders/TimerLine.h"

#include <algorithm>

namespace {

bool IsEchoedAsItself(uint8_t c) {
    return c == ' ' || c == '.' || c == ':' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

} // namespace

const TimerFamily& FamilyOf(int timerType) {
    return *ExternalTimer(timerType).Family;
}

std::vector<const TimerFamily*> TimerFamilies() {
    std::vector<const TimerFamily*> families;
    for (const ExternalTimerType& row : ExternalTimers())
        if (std::find(families.begin(), families.end(), row.Family) == families.end()) families.push_back(row.Family);
    return families;
}

// Compares addresses, so family must be the table's own object, as FamilyOf returns it; an equal
// copy would match no type.
std::vector<int> TimerTypesOf(const TimerFamily& family) {
    std::vector<int> types;
    for (int type = 0; type < NumSerialTimerTypes; ++type)
        if (ExternalTimer(type).Family == &family) types.push_back(type);
    return types;
}

const TimerFamily* FindTimerFamily(std::string_view key) {
    for (const TimerFamily* family : TimerFamilies())
        if (key == family->Key) return family;
    return nullptr;
}

// Decides whether an accepted line counts as a timing event; ParseTimerChar discards readings
// whose channel is outside the timer's range.
bool GivesImpulse(int timerType, const TimerReading& reading) {
    switch (SerialTimerType(timerType)) {
    case TimerAlgeTdC4000:
        return reading.Channel >= ElapsedChannelBase;
    case TimerAlgeTimy:
    case TimerAlgeTimyDual:
        return reading.Channel >= 1 && reading.Channel <= 8;
    default:
        return reading.Channel >= 1 && reading.Channel <= 16;
    }
}

void SerialTimerDecoder::SetTimerType(int timerType) {
    type_ = SerialTimerType(timerType);
    decode_ = FamilyOf(type_).Decode;
}

void SerialTimerDecoder::Receive(std::string_view bytes, TimerFeed& out) {
    for (char ch : bytes) {
        auto c = static_cast<uint8_t>(ch);
        // The TIMY fills its idle line with high bytes.
        if (type_ == TimerAlgeTimy && c >= 127) continue;
        EchoTimerByte(c, out.Echo);
        if (auto reading = ParseTimerChar(c)) out.Readings.push_back(std::move(*reading));
    }
}

std::optional<TimerReading> SerialTimerDecoder::ParseTimerChar(uint8_t c) {
    if (c > HighestTimerChar) return std::nullopt;
    buffer_ += static_cast<char>(c);
    // Without a line end the buffer would grow forever, so the oldest character makes room for the
    // newest.
    if (buffer_.size() > TimerLineCapacity) buffer_.erase(0, 1);
    LineResult result = decode_(type_, buffer_);
    if (result.Verdict == LineVerdict::Wait) return std::nullopt;
    // Cleared for dropped lines too, so their remains cannot spoil the next one.
    buffer_.clear();
    if (result.Verdict == LineVerdict::Drop || !GivesImpulse(type_, result.Reading)) return std::nullopt;
    return std::move(result.Reading);
}

// Discards any partly received line, loads the message without decoding, then feeds a carriage
// return so that the decoder judges it once, as a whole.
std::optional<TimerReading> SerialTimerDecoder::ParseLibraryMessage(std::span<const uint8_t, PTBMessageSize> message) {
    buffer_.clear();
    for (uint8_t c : message)
        if (c <= HighestTimerChar) buffer_ += static_cast<char>(c);
    return ParseTimerChar(static_cast<uint8_t>(timerline::CR));
}

// Other bytes show as their decimal code, so a line feed becomes "(10)"; 255 leaves no trace.
void EchoTimerByte(uint8_t c, std::string& echo) {
    if (IsEchoedAsItself(c))
        echo += static_cast<char>(c);
    else if (c == '\r')
        echo += '\r';
    else if (c != 255)
        echo += "(" + std::to_string(c) + ")";
}

std::optional<TimerReading> DecodeUSBTimyLine(std::string_view s) {
    using namespace timerline;
    if (s.size() < 4) return std::nullopt;
    std::string rest(s.substr(0, s.size() - 4));
    if (rest.size() < 16) return std::nullopt;
    Line line(rest);
    if (line.CharFromEnd(4) != '.' || line.CharFromEnd(15) == 'T') return std::nullopt;
    // Blanks in the last three places become zeros, so ".5" followed by two blanks turns into
    // ".500".
    for (std::size_t k = 0; k <= 2; ++k)
        if (rest[rest.size() - 1 - k] == ' ') rest[rest.size() - 1 - k] = '0';
    int d = ChannelDigit(line.CharFromEnd(15));
    // The channel is one above the digit: 0 gives channel 1 and 7 gives channel 8.
    if (d < 0 || d + 1 > 8) return std::nullopt;
    return Accept(d + 1, line.NumberFromEnd(12), line.NumberFromEnd(9), line.NumberFromEnd(6), line.NumberFromEnd(3, 3))
        .Reading;
}

// Numbers the inputs of several devices in one row: device 1 input 3 gives code 13 and result 3,
// device 2 input 1 gives 21 and 9, and input 1 of devices 3 to 6 gives 13 to 16. Any other code
// gives 0.
int KeyPadRawInput(int32_t device, int32_t input) {
    int64_t code = static_cast<int64_t>(device) * 10 + input;
    if (code >= 11 && code <= 18) return static_cast<int>(code - 10);
    if (code >= 21 && code <= 24) return static_cast<int>(code - 12);
    switch (code) {
    case 31:
        return 13;
    case 41:
        return 14;
    case 51:
        return 15;
    case 61:
        return 16;
    default:
        return 0;
    }
}

std::string KeyPadRawDataLine(int32_t device, int32_t input, int32_t time) {
    return "Device " + std::to_string(device) + " Input " + std::to_string(input) + " at " +
           TrimBlanks(FormatTime(time, 12, 3));
}
