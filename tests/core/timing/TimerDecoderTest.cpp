// Golden bytes for every timer type: each line below is written out by hand at the positions the timer
// uses, with its length checked, and decoded character by character as the port delivers it.
#include "core/timing/TimerDecoder.h"
#include "core/timing/PTBLibrary.h"
#include "core/timing/TimerTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// Readable failures.
void PrintTo(const TimerReading& r, std::ostream* os) {
    *os << "{channel " << r.Channel << ", " << r.TimeOfDay << " ms, bib \"" << r.Bib << "\"}";
}

namespace {

constexpr int32_t Tod101530123 = ((10 * 60 + 15) * 60 + 30) * 1000 + 123;
const std::string Time = "10:15:30.123"; // hh:mm:ss.fff
const std::string Digits = "101530123";  // hhmmssfff
const std::string CR = "\r";

struct Fed {
    std::vector<TimerReading> Readings;
    std::string Buffer;
};

Fed Feed(int type, const std::string& bytes) {
    SerialTimerDecoder d(type);
    Fed f;
    for (char c : bytes)
        if (auto r = d.ParseTimerChar(static_cast<uint8_t>(c))) f.Readings.push_back(*r);
    f.Buffer = d.TimerInString();
    return f;
}

TimerReading R(int32_t channel, int32_t tod = Tod101530123, std::string bib = "") {
    return {channel, tod, std::move(bib)};
}

struct Case {
    const char* What;
    int Type;
    std::string Line;
    std::size_t Length; // checked, so that every position below is what it claims
    std::vector<TimerReading> Expected;
    std::string Left = ""; // the buffer afterwards
};

void Check(const Case& c) {
    SCOPED_TRACE(std::string("type ") + std::to_string(c.Type) + ": " + c.What);
    ASSERT_EQ(c.Line.size(), c.Length);
    Fed f = Feed(c.Type, c.Line);
    EXPECT_EQ(f.Readings, c.Expected);
    EXPECT_EQ(f.Buffer, c.Left);
}

// Types 1, 2, 14, 16: 31 characters; the input at p(18)..p(17), the time of day at F(15) .. F(6).
std::string Tag(const std::string& input, const std::string& tail = "   ") {
    return "S0001 M1    " + input + " " + Time + tail + CR;
}

TEST(TimerDecoder, TagCP520Family) {
    for (int type : {TimerTagCP520, TimerTagPTB605, TimerSkiPro3000, TimerPTBLibrary}) {
        Check({"two-digit input", type, Tag("12"), 31, {R(12)}});
        Check({"blank and digit", type, Tag(" 7"), 31, {R(7)}});
        Check({"zero and digit", type, Tag("07"), 31, {R(7)}});
        Check({"no such input", type, Tag("45"), 31, {}});
        Check({"not a digit", type, Tag(" x"), 31, {}});
        Check({"digit then letter", type, Tag("4x"), 31, {}});
        Check({"30 characters are dropped", type, Tag("12", "  "), 30, {}});
        Check({"waits for the CR", type, Tag("12").substr(0, 30), 30, {}, Tag("12").substr(0, 30)});
        Check({"leftovers before the line", type, "junk" + Tag(" 2"), 35, {R(2)}});
    }
}

// Type 21: read from the start; "TN", the bib at 4..7, the input at 14..15, the time at 17..28.
std::string CP540(const std::string& lead, const std::string& bib, const std::string& input) {
    return lead + " " + bib + " 0001 " + input + " " + Time + "  " + CR;
}

TEST(TimerDecoder, TagCP540) {
    Check({"bib and input", TimerTagCP540, CP540("TN", "  42", "02"), 31, {R(2, Tod101530123, "42")}});
    Check({"two-digit input", TimerTagCP540, CP540("TN", "1234", "16"), 31, {R(16, Tod101530123, "1234")}});
    Check({"no bib", TimerTagCP540, CP540("TN", "    ", " 1"), 31, {R(1)}});
    Check({"lead line feed removed", TimerTagCP540, "\n" + CP540("TN", "   7", "01"), 32, {R(1, Tod101530123, "7")}});
    Check({"not TN", TimerTagCP540, CP540("TX", "  42", "02"), 31, {}});
    Check({"30 characters", TimerTagCP540, CP540("TN", "  42", "02").substr(1), 30, {}});
    // Too short is judged before the line feed goes: 31 with it is long enough, and reads from the TN.
    Check({"31 with the line feed", TimerTagCP540, "\n" + CP540("TN", "  42", "02").substr(0, 28) + "\r", 30, {}});
    Check({"31 with the line feed",
           TimerTagCP540,
           "\n" + CP540("TN", "  42", "02").substr(0, 29) + "\r",
           31,
           {R(2, Tod101530123, "42")}});
}

// Type 19: 'T' at p(28), 'R' at p(26) for a receiver, the unit's digit at p(17).
std::string Tag650(char kind, char unit) {
    return std::string("T ") + kind + " 00042  " + unit + " " + Time + "   " + CR;
}

TEST(TimerDecoder, Tag650) {
    Check({"receiver 1", TimerTag650, Tag650('R', '1'), 29, {R(1)}});
    Check({"receiver 2", TimerTag650, Tag650('R', '2'), 29, {R(2)}});
    Check({"transmitter 1", TimerTag650, Tag650('T', '1'), 29, {R(3)}});
    Check({"transmitter 2 is no input", TimerTag650, Tag650('T', '2'), 29, {}});
    Check({"no T", TimerTag650, "X" + Tag650('R', '1').substr(1), 29, {}});
    Check({"28 characters", TimerTag650, Tag650('R', '1').substr(1), 28, {}});
}

// Types 0, 3, 4, 13, 18: the input digit at p(10) (p(11) for the 503), hhmmssfff before the CR.
TEST(TimerDecoder, TagBasicFamily) {
    for (int type : {0, TimerTag502, TimerTag505, TimerKeyPads}) {
        Check({"input 2", type, "   2" + Digits + CR, 14, {R(2)}});
        Check({"input 0 is none", type, "   0" + Digits + CR, 14, {}});
        Check({"not a digit", type, "   -" + Digits + CR, 14, {}});
        Check({"13 characters", type, "  2" + Digits + CR, 13, {}});
    }
    Check({"503 reads p(11)", TimerTag503, "  3 " + Digits + CR, 14, {R(3)}});
    Check({"503 with a blank there", TimerTag503, "   3" + Digits + CR, 14, {}});
    Check({"505 NUL before the CR", TimerTag505, "   2" + Digits + std::string(1, '\0') + CR, 15, {R(2)}});
    Check({"505 NUL, then too short", TimerTag505, "  2" + Digits + std::string(1, '\0') + CR, 14, {}});
    // Only the 505 removes the NUL; for the others it shifts every field by one.
    Check({"502 keeps the NUL", TimerTag502, "  2" + Digits + "0" + std::string(1, '\0') + CR, 15, {}});
}

// Types 6, 7: the channel field F(16, 3), 'N' at p(14) drops the line.
TEST(TimerDecoder, AlgeS4) {
    for (int type : {TimerAlgeS4, TimerAlgeS4At2400}) {
        Check({"start", type, "SZ  " + Time + CR, 17, {R(1)}});
        Check({"K01", type, "K01 " + Time + CR, 17, {R(2)}});
        Check({"K15", type, "K15 " + Time + CR, 17, {R(16)}});
        Check({"K16 is none", type, "K16 " + Time + CR, 17, {}});
        Check({"K00 is none", type, "K00 " + Time + CR, 17, {}});
        Check({"N drops", type, "SZN " + Time + CR, 17, {}});
        Check({"leftovers", type, "xx\rK02 " + Time + CR, 20, {R(3)}});
        // The channel field starts before a line of 15 or 16 characters: dropped, nothing read before it.
        Check({"16 characters", type, "Z  " + Time + CR, 16, {}});
        Check({"15 characters", type, "Z " + Time + CR, 15, {}});
        Check({"14 characters", type, "Z" + Time + CR, 14, {}});
    }
}

// Type 8: the input character at p(14); a line with "AL" is rebuilt from the character before it and the
// 12 characters starting 4 after it.
TEST(TimerDecoder, AlgeComet) {
    const int t = TimerAlgeComet;
    Check({"blank", t, "  " + Time + CR, 15, {R(1)}});
    Check({"1", t, "1 " + Time + CR, 15, {R(1)}});
    Check({"4", t, "4 " + Time + CR, 15, {R(2)}});
    Check({"8", t, "8 " + Time + CR, 15, {R(3)}});
    Check({"2", t, "2 " + Time + CR, 15, {R(4)}});
    Check({"other", t, "7 " + Time + CR, 15, {}});
    Check({"14 characters", t, "1" + Time + CR, 14, {}});
    Check({"AL line", t, "4AL  " + Time + CR, 18, {R(2)}});
    Check({"AL line after leftovers", t, "0123456789ab8AL  " + Time + CR, 30, {R(3)}});
    Check({"AL line with text after the time", t, "2AL  " + Time + "xyz" + CR, 21, {R(4)}});
    Check({"AL at the first position", t, "AL   " + Time + CR, 18, {}});
    // Too little after the "AL": the rebuilt line is short of the fields and gives nothing.
    Check({"AL with a short time", t, "xxxxxxxxxx4AL  10:15" + CR, 21, {}});
}

// Type 9: p(15) '1'..'6' inputs 3..8; 'Z' with p(16) 'S' start, 'Z' finish.
TEST(TimerDecoder, AlgeS3) {
    const int t = TimerAlgeS3;
    Check({"SZ", t, "SZ  " + Time + CR, 17, {R(1)}});
    Check({"ZZ", t, "ZZ  " + Time + CR, 17, {R(2)}});
    Check({"4 is input 6", t, " 4  " + Time + CR, 17, {R(6)}});
    Check({"1 is input 3", t, " 1  " + Time + CR, 17, {R(3)}});
    Check({"6 is input 8", t, " 6  " + Time + CR, 17, {R(8)}});
    Check({"7 is none", t, " 7  " + Time + CR, 17, {}});
    Check({"XZ is none", t, "XZ  " + Time + CR, 17, {}});
    Check({"Z with nothing before it", t, "Z  " + Time + CR, 16, {}});
    Check({"15 characters", t, "Z " + Time + CR, 15, {}});
}

// Type 5: the digit at p(19) is the channel c0..c9 (inputs 1..10).
TEST(TimerDecoder, AlgeTdC8000Plus) {
    const int t = TimerAlgeTdC8000Plus;
    Check({"c3", t, "3  " + Time + "    " + CR, 20, {R(4)}});
    Check({"c0", t, "0  " + Time + "    " + CR, 20, {R(1)}});
    Check({"c9", t, "9  " + Time + "    " + CR, 20, {R(10)}});
    Check({"leftovers", t, "abc\r1  " + Time + "    " + CR, 24, {R(2)}});
    Check({"not a digit", t, "C  " + Time + "    " + CR, 20, {}});
    for (std::size_t n = 15; n <= 19; ++n) {
        std::string line = std::string("3  " + Time + "    ").substr(20 - n) + CR;
        Check({"too short", t, line, n, {}});
    }
}

// Types 10, 11: at least 21 characters; p(12) 'Z' keeps the line; the input code at p(13).
std::string RaceTime(char code, char mark = ' ') {
    return std::string("RT2 0012") + code + mark + "  " + Digits + CR;
}

TEST(TimerDecoder, RaceTime2) {
    for (int type : {TimerRaceTime1200, TimerRaceTime2400}) {
        Check({"start", type, RaceTime('0'), 22, {R(1)}});
        Check({"stop", type, RaceTime('5'), 22, {R(2)}});
        Check({"lap", type, RaceTime('1'), 22, {R(3)}});
        Check({"aux", type, RaceTime('4'), 22, {R(4)}});
        Check({"another digit", type, RaceTime('7'), 22, {R(5)}});
        Check({"a blank is no input", type, RaceTime(' '), 22, {}});
        Check({"a letter is no input", type, RaceTime('x'), 22, {}});
        Check({"Z waits", type, RaceTime('5', 'Z'), 22, {}, RaceTime('5', 'Z')});
        Check({"the next line after a Z line", type, RaceTime('0', 'Z') + RaceTime('5'), 44, {R(2)}});
        Check({"20 characters wait even with a CR", type, RaceTime('5').substr(2), 20, {}, RaceTime('5').substr(2)});
    }
}

// Type 12: elapsed time mm:ss.hh of the bib at F(22, 3), marked by 'C' at p(19).
std::string TdC4000(const std::string& bib, char mark = 'C') {
    return bib + mark + "       " + "01:23.45" + "   " + CR;
}

TEST(TimerDecoder, AlgeTdC4000) {
    const int t = TimerAlgeTdC4000;
    Check({"bib 12", t, TdC4000(" 12"), 23, {R(1012, 83450)}});
    Check({"bib 999", t, TdC4000("999"), 23, {R(1999, 83450)}});
    Check({"no bib", t, TdC4000("   "), 23, {R(1000, 83450)}});
    Check({"no C waits", t, TdC4000(" 12", 'X'), 23, {}, TdC4000(" 12", 'X')});
    Check({"the next line after one without C", t, TdC4000(" 12", 'X') + TdC4000(" 13"), 46, {R(1013, 83450)}});
    // A marked line too short for its bib field is dropped rather than read before its start.
    Check({"22 characters", t, TdC4000(" 12").substr(1), 22, {}});
    Check({"20 characters", t, TdC4000(" 12").substr(3), 20, {}});
    Check({"19 characters wait", t, TdC4000(" 12").substr(4), 19, {}, TdC4000(" 12").substr(4)});
}

// Types 15, 20: no terminator; complete when p(3) is the point of the time; the digit at p(14) + 1.
TEST(TimerDecoder, AlgeTimy) {
    for (int type : {TimerAlgeTimy, TimerAlgeTimyDual}) {
        Check({"channel 3", type, " 3  " + Time, 16, {R(4)}});
        Check({"channel 0", type, " 0  " + Time, 16, {R(1)}});
        Check({"channel 7", type, " 7  " + Time, 16, {R(8)}});
        Check({"channel 8 is none", type, " 8  " + Time, 16, {}});
        Check({"not a digit is none", type, " x  " + Time, 16, {}});
        // The CR after the line arrives alone and is harmless: the next line still completes.
        Check({"CR then the next line", type, " 1  " + Time + CR + " 2  " + Time, 33, {R(2), R(3)}});
        Check({"15 characters wait", type, "3  " + Time, 15, {}, "3  " + Time});
    }
}

// Type 17: at least 41 characters ending in a digit and a blank; bib at F(34, 3), code at F(26, 4).
std::string REI2(const std::string& bib, const std::string& code) {
    return "  RT  " + bib + "     " + code + "    " + Digits + "        " + "0 ";
}

TEST(TimerDecoder, REI2) {
    const int t = TimerREI2;
    Check({"start 1000", t, REI2("007", "1000"), 41, {R(1, Tod101530123, "7")}});
    Check({"start 1500", t, REI2("123", "1500"), 41, {R(1, Tod101530123, "123")}});
    Check({"stop 1515", t, REI2("000", "1515"), 41, {R(2, Tod101530123, "0")}});
    Check({"lap 1001", t, REI2("  5", "1001"), 41, {R(3, Tod101530123, "5")}});
    Check({"aux 1531", t, REI2("abc", "1531"), 41, {R(4, Tod101530123, "0")}});
    Check({"unknown code", t, REI2("007", "9999"), 41, {}});
    Check({"40 characters wait", t, REI2("007", "1000").substr(1), 40, {}, REI2("007", "1000").substr(1)});
    std::string noDigit = REI2("007", "1000");
    noDigit[39] = 'x';
    Check({"no digit before the blank", t, noDigit, 41, {}, noDigit});
}

// One rule for every type: a channel character that is not a digit, a blank included, gives no impulse; only
// the ALGE Comet, whose protocol sends a blank for its start, reads the blank. Each row is a line of the type
// with the channel character put in at its position. The elapsed-time timer (type 12) names a bib, not a
// channel, and has no such position.
TEST(TimerDecoder, AChannelCharacterThatIsNotADigitGivesNoImpulseOnEveryType) {
    const auto basic = [](const std::string& c) { return "   " + c + Digits + CR; };
    const struct {
        std::vector<int> Types;
        std::function<std::string(const std::string&)> LineWith;
        std::string Digit;
        int32_t DigitChannel;
        int32_t BlankChannel; // 0: no impulse
    } rows[] = {
        {{TimerTagCP520, TimerTagPTB605, TimerSkiPro3000, TimerPTBLibrary},
         [](const std::string& c) { return Tag("1" + c); },
         "2",
         12,
         0},
        {{TimerTagCP540}, [](const std::string& c) { return CP540("TN", "  42", "0" + c); }, "2", 2, 0},
        {{TimerTag650}, [](const std::string& c) { return Tag650('R', c[0]); }, "1", 1, 0},
        {{0, TimerTag502, TimerTag505, TimerKeyPads}, basic, "2", 2, 0},
        {{TimerTag503}, [](const std::string& c) { return "  " + c + " " + Digits + CR; }, "3", 3, 0},
        {{TimerAlgeS4, TimerAlgeS4At2400}, [](const std::string& c) { return "K0" + c + " " + Time + CR; }, "1", 2, 0},
        {{TimerAlgeComet}, [](const std::string& c) { return c + " " + Time + CR; }, "4", 2, 1},
        {{TimerAlgeS3}, [](const std::string& c) { return " " + c + "  " + Time + CR; }, "4", 6, 0},
        {{TimerAlgeTdC8000Plus}, [](const std::string& c) { return c + "  " + Time + "    " + CR; }, "3", 4, 0},
        {{TimerRaceTime1200, TimerRaceTime2400}, [](const std::string& c) { return RaceTime(c[0]); }, "5", 2, 0},
        {{TimerAlgeTimy, TimerAlgeTimyDual}, [](const std::string& c) { return " " + c + "  " + Time; }, "3", 4, 0},
        {{TimerREI2}, [](const std::string& c) { return REI2("007", "10" + c + "5"); }, "1", 2, 0},
    };
    std::set<int> covered = {TimerAlgeTdC4000};
    for (const auto& row : rows) {
        for (int type : row.Types) {
            SCOPED_TRACE("type " + std::to_string(type));
            covered.insert(type);
            const auto channels = [&](const std::string& c) {
                std::vector<int32_t> found;
                for (const TimerReading& r : Feed(type, row.LineWith(c)).Readings)
                    found.push_back(r.Channel);
                return found;
            };
            EXPECT_EQ(channels(row.Digit), std::vector<int32_t>{row.DigitChannel});
            EXPECT_EQ(channels(" "),
                      row.BlankChannel == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{row.BlankChannel});
            for (const char* other : {"x", "-", "."})
                EXPECT_EQ(channels(other), std::vector<int32_t>{}) << other;
        }
    }
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(NumSerialTimerTypes));
    // The USB line: the channel digit 15 characters before the cut.
    EXPECT_EQ(DecodeUSBTimyLine("3  10:15:30.1234xxxx"), R(4));
    for (const char* other : {" ", "x", "-"})
        EXPECT_EQ(DecodeUSBTimyLine(std::string(other) + "  10:15:30.1234xxxx"), std::nullopt) << other;
}

TEST(TimerDecoder, BufferRollsOverAt50) {
    SerialTimerDecoder d(TimerTagCP520);
    std::string junk;
    for (int i = 0; i < 70; ++i)
        junk += static_cast<char>('A' + i % 26);
    for (char c : junk)
        EXPECT_FALSE(d.ParseTimerChar(static_cast<uint8_t>(c)));
    EXPECT_EQ(d.TimerInString(), junk.substr(20));
    // Positions count from the end, so a line after the junk still decodes.
    std::optional<TimerReading> r;
    for (char c : Tag("12"))
        r = d.ParseTimerChar(static_cast<uint8_t>(c));
    EXPECT_EQ(r, R(12));
    EXPECT_EQ(d.TimerInString(), "");
}

TEST(TimerDecoder, CharactersAbove150NeverEnterTheBuffer) {
    std::string line = Tag("12");
    std::string noisy;
    for (char c : line) {
        noisy += c;
        noisy += static_cast<char>(151);
        noisy += static_cast<char>(255);
    }
    Fed f = Feed(TimerTagCP520, noisy);
    EXPECT_EQ(f.Readings, std::vector<TimerReading>{R(12)});
    // 150 itself is kept.
    f = Feed(TimerTagCP520, "ab" + std::string(1, static_cast<char>(150)) + static_cast<char>(151));
    EXPECT_EQ(f.Buffer, "ab\x96");
}

TEST(TimerDecoder, TimyDropsHighBytesBeforeTheEcho) {
    TimerFeed out;
    SerialTimerDecoder timy(TimerAlgeTimy);
    timy.Receive(std::string("\x7f\x80 3  ") + Time, out);
    EXPECT_EQ(out.Echo, " 3  " + Time);
    EXPECT_EQ(out.Readings, std::vector<TimerReading>{R(4)});

    TimerFeed dual;
    SerialTimerDecoder timyDual(TimerAlgeTimyDual);
    timyDual.Receive(std::string("\x7f\x80 3  ") + Time, dual);
    EXPECT_EQ(dual.Echo, "(127)(128) 3  " + Time);
    EXPECT_EQ(dual.Readings, std::vector<TimerReading>{R(4)});
}

TEST(TimerDecoder, EchoOfEachByte) {
    struct {
        std::string Bytes;
        std::string Echo;
    } cases[] = {
        {"Az09 .:", "Az09 .:"}, {"\r", "\r"},    {"\n", "(10)"},    {"\t", "(9)"},     {"-", "(45)"},
        {"/", "(47)"},          {"\x00", "(0)"}, {"\xc8", "(200)"}, {"\xfe", "(254)"}, {"\xff", ""},
    };
    for (const auto& c : cases) {
        std::string echo;
        for (char b : std::string(c.Bytes.empty() ? std::string(1, '\0') : c.Bytes))
            EchoTimerByte(static_cast<uint8_t>(b), echo);
        EXPECT_EQ(echo, c.Echo) << c.Echo;
    }
}

TEST(TimerDecoder, LibraryMessageIsALineOf32) {
    // Laid out as a PTB 605 line without its CR: the input at 15..16, the time at 18..29.
    std::string text = "S0001 M1      12 " + Time + "   ";
    ASSERT_EQ(text.size(), 32u);
    PTBMessageType message{};
    std::copy(text.begin(), text.end(), message.begin());
    SerialTimerDecoder d(TimerPTBLibrary);
    d.ParseTimerChar('x'); // whatever was in the buffer is replaced
    EXPECT_EQ(d.ParseLibraryMessage(message), R(12));

    // A character above 150 does not reach the buffer here either; the line is then one short.
    message[0] = 200;
    EXPECT_EQ(d.ParseLibraryMessage(message), R(12));
    message[31] = 200;
    message[30] = 200;
    EXPECT_EQ(d.ParseLibraryMessage(message), std::nullopt);
}

TEST(TimerDecoder, UsbTimyLines) {
    // The control's line: the channel digit at p(15), the time with four decimals, then 4 characters cut.
    struct {
        std::string Line;
        std::optional<TimerReading> Expected;
    } cases[] = {
        {"3  10:15:30.1234" + std::string(" 00\r"), R(4, Tod101530123)},
        {"0  10:15:30.1   " + std::string("abcd"), R(1, ((10 * 60 + 15) * 60 + 30) * 1000 + 100)},
        {"7  10:15:30.12  xxxx", R(8, ((10 * 60 + 15) * 60 + 30) * 1000 + 120)},
        {"xx7  10:15:30.123 xxxx", R(8, Tod101530123)}, // longer in front
        {"8  10:15:30.1234xxxx", std::nullopt},         // channel 9
        {"T  10:15:30.1234xxxx", std::nullopt},
        {"x  10:15:30.1234xxxx", std::nullopt}, // not a digit: never a start
        {"3  10:15:30,1234xxxx", std::nullopt},
        {"  10:15:30.1234xxxx", std::nullopt}, // 15 after the cut
        {"xxx", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUSBTimyLine(c.Line), c.Expected) << c.Line;
}

TEST(TimerDecoder, KeyPadCodes) {
    struct {
        int Device, Input, Raw;
    } cases[] = {{1, 1, 1},  {1, 8, 8},  {1, 9, 0},   {2, 1, 9},         {2, 4, 12}, {2, 5, 0},
                 {3, 1, 13}, {3, 2, 0},  {4, 1, 14},  {5, 1, 15},        {6, 1, 16}, {7, 1, 0},
                 {0, 0, 0},  {0, 11, 1}, {-1, 21, 1}, {2147483647, 9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyPadRawInput(c.Device, c.Input), c.Raw) << c.Device << " " << c.Input;
    EXPECT_EQ(KeyPadRawDataLine(2, 5, Tod101530123), "Device 2 Input 5 at 10:15:30.123");
}

TEST(TimerDecoder, EveryTypeHasItsFamily) {
    EXPECT_STREQ(FamilyOf(0).Name, FamilyOf(TimerTag503).Name);
    EXPECT_STREQ(FamilyOf(99).Name, FamilyOf(0).Name);
    EXPECT_STREQ(FamilyOf(-5).Name, FamilyOf(0).Name);
    EXPECT_STREQ(FamilyOf(TimerPTBLibrary).Name, FamilyOf(TimerTagCP520).Name);
    EXPECT_STREQ(FamilyOf(TimerAlgeTimyDual).Name, FamilyOf(TimerAlgeTimy).Name);
}

// The families and their types come from the timer table alone; each key finds its family again.
TEST(TimerDecoder, TheFamiliesAndTheirTypesComeFromTheTimerTable) {
    const std::vector<std::pair<const char*, std::vector<int>>> expected = {
        {"tag_basic", {0, 3, 4, 13, 18}},
        {"tag_cp520", {1, 2, 14, 16}},
        {"alge_tdc8000plus", {5}},
        {"alge_s4", {6, 7}},
        {"alge_comet", {8}},
        {"alge_s3", {9}},
        {"racetime2", {10, 11}},
        {"alge_tdc4000", {12}},
        {"alge_timy", {15, 20}},
        {"rei2", {17}},
        {"tag_650", {19}},
        {"tag_cp540", {21}},
    };
    const std::vector<const TimerFamily*> families = TimerFamilies();
    ASSERT_EQ(families.size(), expected.size());
    for (std::size_t i = 0; i < families.size(); ++i) {
        EXPECT_STREQ(families[i]->Key, expected[i].first);
        EXPECT_EQ(TimerTypesOf(*families[i]), expected[i].second) << expected[i].first;
        EXPECT_EQ(FindTimerFamily(expected[i].first), families[i]);
        for (int type : expected[i].second)
            EXPECT_EQ(&FamilyOf(type), families[i]) << type;
    }
    EXPECT_EQ(FindTimerFamily("alge"), nullptr);
    EXPECT_EQ(FindTimerFamily(""), nullptr);
}

} // namespace
