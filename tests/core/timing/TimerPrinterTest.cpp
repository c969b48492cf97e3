#include "core/timing/TimerPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TimerPrinter, SerialFramesAgainstHandComputedBytes) {
    struct {
        std::string Text;
        std::string Frame;
    } cases[] = {
        // 'P' 80 + 'L' 76 + ' ' 32 + 'a' 97 + 'b' 98 + 'c' 99 = 482 = 0x01E2
        {"abc", "#PL abc\t01E2\r\n"},
        // 80 + 76 + 32 = 188 = 0x00BC
        {"", "#PL \t00BC\r\n"},
        // 188 + 'Z' 90 = 278 = 0x0116
        {"Z", "#PL Z\t0116\r\n"},
        // 188 + 'é' 233 = 421 = 0x01A5: eight-bit characters count with their code
        {"\xe9", "#PL \xe9\t01A5\r\n"},
        // 188 + 300 * 255 = 76688, less 65536 = 11152 = 0x2B90
        {std::string(300, '\xff'), "#PL " + std::string(300, '\xff') + "\t2B90\r\n"},
        // Control characters become blanks before the sum: 188 + 'A' 65 + 32 + 'B' 66 + 32 + 'C' 67 + 32 = 482
        {"A\tB\rC\n", "#PL A B C \t01E2\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CP540SerialFrame(c.Text), c.Frame) << c.Text;
}

TEST(TimerPrinter, NetworkLineHasNoChecksum) {
    EXPECT_EQ(CP540NetworkLine("abc"), "#PL abc\t\r\n");
    EXPECT_EQ(CP540NetworkLine(""), "#PL \t\r\n");
    EXPECT_EQ(CP540NetworkLine("Smith\r\nJo\x1b"), "#PL Smith  Jo \t\r\n");
}

TEST(TimerPrinter, LibraryLineIsExactly24AndANul) {
    auto text = [](const PTBTextType& t) { return std::string(t.begin(), t.end()); };
    EXPECT_EQ(text(PTBPrinterText("abc")), "abc" + std::string(21, ' ') + '\0');
    EXPECT_EQ(text(PTBPrinterText("123456789012345678901234567890")),
              "123456789012345678901234" + std::string(1, '\0'));
    EXPECT_EQ(text(PTBPrinterText("")), std::string(24, ' ') + '\0');
    EXPECT_EQ(text(PTBPrinterText(std::string_view("a\0b\x7f", 4))), "a b " + std::string(20, ' ') + '\0');
}

TEST(TimerPrinter, NoControlCharacterSurvives) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    for (const std::string& out : {CP540SerialFrame(all), CP540NetworkLine(all)}) {
        // Exactly one TAB and one CR LF, at the end of the frame.
        std::string body = out.substr(0, out.find('\t'));
        for (char c : body)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127) << int(c);
        EXPECT_EQ(out.find('\t'), out.rfind('\t'));
        EXPECT_EQ(out.find('\r'), out.size() - 2);
        EXPECT_EQ(out.find('\n'), out.size() - 1);
    }
}

} // namespace
