#pragma once
// Decoding of the timers' messages. Each timer family has one pure line decoder that looks at the line
// buffer after a character was appended and says whether the line is still incomplete, is rejected, or gives
// a reading; the timer table names the family of each serial timer type. The buffer keeps the last 50 characters, so a
// line that never completes rolls over. Nothing here touches a port, a window or the queue.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One decoded impulse, before the input mapping. Channel is the raw input 1..16, or for the ALGE
// TdC4000/8000 1000 + bib with the elapsed time in TimeOfDay. Channel 0: the line named no input.
struct TimerReading {
    int32_t Channel = 0;
    int32_t TimeOfDay = 0; // ms
    std::string Bib;       // empty when the timer sends none
    bool operator==(const TimerReading&) const = default;
};

enum class LineVerdict {
    Wait,   // keep the buffer as it is
    Drop,   // empty the buffer, no impulse
    Accept, // empty the buffer; an impulse when the reading's channel is one the timer can have
};

struct LineResult {
    LineVerdict Verdict = LineVerdict::Wait;
    TimerReading Reading;
};

// A family's decoder. It may rewrite the buffer (a removed lead or trailing character, a rebuilt line) and
// reads only inside it.
using LineDecoder = LineResult (*)(int timerType, std::string& line);

// The decoder of one or more serial timer types. Key names the family in file names (its fuzz target).
struct TimerFamily {
    const char* Key;
    const char* Name;
    LineDecoder Decode;
};

// The family that decodes a serial timer type, as its row of the timer table names it; a type outside the
// list decodes as "none".
const TimerFamily& FamilyOf(int timerType);
// Every family of the timer table once, in the order of its first type.
std::vector<const TimerFamily*> TimerFamilies();
// The serial types a family decodes, in table order.
std::vector<int> TimerTypesOf(const TimerFamily& family);
// The family of the key, nullptr when the table names none.
const TimerFamily* FindTimerFamily(std::string_view key);

constexpr std::size_t TimerLineCapacity = 50;
constexpr uint8_t HighestTimerChar = 150; // anything above never enters the buffer
constexpr int32_t ElapsedChannelBase = 1000;
constexpr std::size_t PTBMessageSize = 32;

// What one batch of received bytes gave: the readings in order and the text for the raw-data list, in
// which '\r' starts a new line.
struct TimerFeed {
    std::vector<TimerReading> Readings;
    std::string Echo;
};

class SerialTimerDecoder {
public:
    explicit SerialTimerDecoder(int timerType = 0) { SetTimerType(timerType); }

    void SetTimerType(int timerType);
    int TimerType() const { return type_; }

    // Bytes as the timer port delivers them: echoed, then decoded one by one.
    void Receive(std::string_view bytes, TimerFeed& out);

    // One character into the line buffer; a reading when it completed a line with an impulse.
    std::optional<TimerReading> ParseTimerChar(uint8_t c);

    // A message of the timer-printer driver library: its 32 characters stand in for the buffer and a
    // carriage return completes them.
    std::optional<TimerReading> ParseLibraryMessage(std::span<const uint8_t, PTBMessageSize> message);

    const std::string& TimerInString() const { return buffer_; }
    void Clear() { buffer_.clear(); }

private:
    int type_ = 0;
    LineDecoder decode_ = nullptr;
    std::string buffer_;
};

// The raw-data text of one received byte.
void EchoTimerByte(uint8_t c, std::string& echo);

// True when a reading's channel is one that gives an impulse for this timer type.
bool GivesImpulse(int timerType, const TimerReading& reading);

// A line of the USB timer, as its control delivers it: a reading with channel 1..8, or nothing.
std::optional<TimerReading> DecodeUSBTimyLine(std::string_view line);

// The raw input of a key-pad record (device * 10 + input), 0 when the code names none.
int KeyPadRawInput(int32_t device, int32_t input);
// The raw-data line of a key-pad record.
std::string KeyPadRawDataLine(int32_t device, int32_t input, int32_t time);
