/*
 * Pins down the text, number and time helpers of the race code with inputs and their exact
 * outputs. Many tests loop over a table and put the input into the failure message, so the failing
 * row can be found. The rows concentrate on the edges: zero, empty text, widths that are too
 * narrow and the ends of the int32 range. Where a helper warns, asks for input or reads the time
 * of day, the test first creates a scoped prompter or clock, scripts it if needed, and then checks
 * the result and any recorded messages.
 */
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct IntCase {
    std::string text;
    int32_t value;
};

struct TextCase {
    std::string in;
    int width;
    std::string out;
};

TEST(Lib, TrimBlanksRemovesOnlyBlanksAtTheEnds) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    // Tabs are not blanks here, so they stay.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks(""), "");
}

TEST(Lib, IsAllDigitsLooksAtTheTrimmedText) {
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_TRUE(IsAllDigits(" 42 "));
    // Empty and all-blank texts count as all digits, so a caller that needs a number has to test
    // for emptiness separately.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("   "));
    EXPECT_FALSE(IsAllDigits("4 2"));
    EXPECT_FALSE(IsAllDigits("-1"));
    EXPECT_FALSE(IsAllDigits("1.5"));
    EXPECT_FALSE(IsAllDigits("\t1"));
}

// Zero is the answer both for "0" and for text that cannot be read, so the result alone does not
// tell them apart. Nine characters at most are accepted without a minus sign, blanks included,
// which keeps the value below the int32 limit. Negative numbers are limited by value instead:
// -2147483646 is the lowest one read, and leading zeros do no harm.
TEST(Lib, StrToIntSafeReadsPlainNumbersAndGivesZeroForTheRest) {
    const std::vector<IntCase> cases = {
        {"", 0},
        {"   ", 0},
        {"42", 42},
        {" 42 ", 42},
        {"007", 7},
        {"123456789", 123456789},
        {"1234567890", 0}, // ten characters
        {" 12345678", 12345678},
        {" 123456789", 0}, // ten characters, blank included
        {"-42", -42},
        {"- 42", -42},
        {"-", 0},
        {"-0", 0},
        {"-1234567890", -1234567890}, // the negative form has no length limit
        {"-2147483646", -2147483646},
        {"-2147483647", 0},
        {"-2147483648", 0},
        {"-99999999999999999999", 0},
        {"-00000000000000000001", -1},
        {"12.5", 0},
        {"+5", 0},
        {"1 2", 0},
        {"12a", 0},
        {"--5", 0},
        {"5-", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntSafe(c.text), c.value) << "'" << c.text << "'";
}

TEST(Lib, PadRightAndPadLeftKeepTheFirstCharacters) {
    const std::vector<TextCase> right = {
        {"ab", 5, "ab   "}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"abc", 0, ""}, {"", 2, "  "}, {"abc", -1, ""},
    };
    for (const auto& c : right)
        EXPECT_EQ(PadRight(c.in, c.width), c.out) << c.in << "/" << c.width;
    // Only the padding goes on the left. Text that is too long still loses its end, so "abcdef"
    // cut to 3 gives "abc" in both functions.
    const std::vector<TextCase> left = {
        {"ab", 5, "   ab"}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"abc", 0, ""}, {"", 2, "  "},
    };
    for (const auto& c : left)
        EXPECT_EQ(PadLeft(c.in, c.width), c.out) << c.in << "/" << c.width;
}

TEST(Lib, CenterTextPutsTheOddBlankOnTheRight) {
    // The left side gets half the spare width, rounded down. For "ab" in 5 there are 3 spare
    // blanks, 1 on the left and 2 on the right.
    const std::vector<TextCase> cases = {
        {"ab", 6, "  ab  "}, {"ab", 5, " ab  "},    {"ab", 3, "ab "},
        {"abc", 3, "abc"},   {"abcdef", 4, "abcd"}, {"", 3, "   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CenterText(c.in, c.width), c.out) << c.in << "/" << c.width;
}

TEST(Lib, SpacesAndRepeatCharClamp) {
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(-4), "");
    EXPECT_EQ(RepeatChar('-', 4), "----");
    EXPECT_EQ(RepeatChar('-', -1), "");
    // The length is capped at 200, and negative counts give an empty text.
    EXPECT_EQ(RepeatChar('=', 500), std::string(200, '='));
}

TEST(Lib, IntegerTextsPadAndCutAsDocumented) {
    // Numbers that are too long lose their last digits, so 12345 in 3 places reads 123. Callers
    // must pass a width that is large enough.
    EXPECT_EQ(IntToStrRight(12345, 3), "123");
    // Width 0 means no padding and no cutting here, whereas IntToStrZero takes it literally and
    // returns an empty text.
    EXPECT_EQ(IntToStrRight(5, 0), "5");
    EXPECT_EQ(IntToStrRight(-12345, 0), "-12345");
    EXPECT_EQ(IntToStrRight(5, 3), "  5");
    EXPECT_EQ(IntToStrRight(-5, 3), " -5");
    EXPECT_EQ(IntToStrRight(INT32_MIN, 0), "-2147483648");
    EXPECT_EQ(IntToStrRightBlank(0, 4), "    ");
    EXPECT_EQ(IntToStrRightBlank(7, 4), "   7");
    EXPECT_EQ(IntToStrZero(7, 3), "007");
    EXPECT_EQ(IntToStrZero(12345, 3), "123");
    EXPECT_EQ(IntToStrZero(0, 2), "00");
    EXPECT_EQ(IntToStrZero(42, 0), "");
}

TEST(Lib, Power10CoversTheInt32RangeAndRefusesMore) {
    EXPECT_EQ(Power10(0), 1);
    EXPECT_EQ(Power10(2), 100);
    EXPECT_EQ(Power10(9), 1000000000);
    // Ten to the tenth exceeds the int32 maximum of 2147483647, so the call throws instead of
    // returning a wrapped number.
    EXPECT_THROW(Power10(10), std::overflow_error);
}

// The value is a whole number of units of the last decimal: 1234 with 2 decimals is 12.34. A text
// wider than the field becomes stars instead of being cut, so 1234.56 needs 7 places and fills 6
// with stars. Width 0 sets no limit. The sign must survive a zero whole part, as in -0.05, and
// INT32_MIN must work although its positive counterpart does not fit in an int32.
TEST(Lib, FormatScaledWritesExactDecimalsAndStarsWhenTooWide) {
    struct Case {
        int32_t value;
        int width;
        int decimals;
        std::string out;
    };
    const std::vector<Case> cases = {
        {1234, 7, 2, "  12.34"},
        {123456, 5, 2, "*****"},
        {123456, 6, 2, "******"},
        {123456, 7, 2, "1234.56"},
        {-5, 0, 2, "-0.05"},
        {-1234, 6, 2, "-12.34"},
        {-1234, 5, 2, "*****"},
        {0, 5, 2, " 0.00"},
        {7, 3, 0, "  7"},
        {1, 0, 3, "0.001"},
        {INT32_MAX, 0, 2, "21474836.47"},
        {INT32_MIN, 0, 2, "-21474836.48"},
        {10, 0, 1, "1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatScaled(c.value, c.width, c.decimals), c.out) << c.value << "/" << c.width;
    // The blank form differs only for zero, which fills the field with blanks.
    EXPECT_EQ(FormatScaledBlank(0, 5, 2), "     ");
    EXPECT_EQ(FormatScaledBlank(150, 5, 2), " 1.50");
}

TEST(Lib, SmallWordRoutines) {
    EXPECT_EQ(Plural("run", 1), "run");
    EXPECT_EQ(Plural("run", 0), "runs");
    EXPECT_EQ(Plural("run", 2), "runs");
    EXPECT_EQ(BoolToTF(true), "T");
    EXPECT_EQ(BoolToTF(false), "F");
    EXPECT_EQ(BoolToYN(true), "Y");
    EXPECT_EQ(BoolToYN(false), "N");
    // Only the letters a to z are raised; the byte e9 passes through unchanged. The escape in the
    // literal ends at z because z is not a hexadecimal digit.
    EXPECT_EQ(UpperCase("ab\xe9z-1"), "AB\xe9Z-1");
}

// A word starts at the beginning of the text or after a blank or hyphen. An apostrophe or a point
// does not start one, and capitals inside a word are left alone.
TEST(Lib, CapitalizeWordsRaisesWordStartsAndLowersNothing) {
    EXPECT_EQ(CapitalizeWords("mary-jane o'neil"), "Mary-Jane O'neil");
    EXPECT_EQ(CapitalizeWords("mcDONALD"), "McDONALD");
    EXPECT_EQ(CapitalizeWords("  two  blanks"), "  Two  Blanks");
    EXPECT_EQ(CapitalizeWords("x.y"), "X.y");
    EXPECT_EQ(CapitalizeWords(""), "");
}

// The last two digits decide before the last one does: 111 ends in 11 and takes "th", while 103
// takes "rd". Empty text stays empty, but text that is not a number is read as 0 and gives "0th".
TEST(Lib, OrdinalTextFollowsEnglishSuffixes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "1st"},     {"2", "2nd"},   {"3", "3rd"},   {"4", "4th"},   {"11", "11th"},
        {"12", "12th"},   {"13", "13th"}, {"21", "21st"}, {"22", "22nd"}, {"103", "103rd"},
        {"111", "111th"}, {"0", "0th"},   {"", ""},       {" 5 ", "5th"}, {"abc", "0th"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(OrdinalText(in), out) << "'" << in << "'";
}

TEST(Lib, CountryNameLooksUpLowerCasedCodes) {
    EXPECT_EQ(CountryName("us"), "United States of America");
    EXPECT_EQ(CountryName("CA"), "Canada");
    EXPECT_EQ(CountryName("kr"), "Korea, South");
    EXPECT_EQ(CountryName("Uk"), "United Kingdom");
    EXPECT_EQ(CountryName("um"), "U.S. Minor Outlying Islands");
    EXPECT_EQ(CountryName("yu"), "Yugoslavia (Former)");
    // Codes that are not found, the empty one included, fall back to the United States. The United
    // Kingdom is listed under "uk", so "GB" takes the fallback as well.
    EXPECT_EQ(CountryName("GB"), "United States of America");
    EXPECT_EQ(CountryName(""), "United States of America");
    EXPECT_EQ(CountryName("usa"), "United States of America");
}

TEST(Lib, TimeOfDayComesFromTheClock) {
    ScopedClock clock;
    // Milliseconds since midnight: 45296789 is 12:34:56.789, a value that the FormatTime table
    // uses too.
    clock.TimeOfDay = 45296789;
    EXPECT_EQ(TimeOfDayMs(), 45296789);
}

// Zero means no time and prints as blanks, while 1 ms prints as 0.00. Leading units that are zero
// are left out, and digits beyond the requested decimals are dropped. The text is aligned right
// and, when too wide, cut on the left, so width 0 gives an empty text. With no decimals and less
// than a minute, a colon is kept in front: 5430 prints as ":05".
TEST(Lib, FormatTimeExamples) {
    struct Case {
        int32_t ms;
        int width;
        int decimals;
        std::string out;
    };
    const std::vector<Case> cases = {
        {65430, 8, 2, " 1:05.43"},
        {5430, 8, 2, "    5.43"},
        {3725430, 10, 2, "1:02:05.43"},
        {5430, 6, 0, "   :05"},
        {-65430, 8, 2, "-1:05.43"},
        {0, 8, 2, "        "},
        {0, 0, 2, ""},
        {1, 8, 2, "    0.00"},
        {3725430, 8, 2, "02:05.43"}, // too narrow: loses the hours, keeps the fraction
        {3725430, 12, 3, " 1:02:05.430"},
        {3725439, 13, 3, "  1:02:05.439"},
        {3725439, 0, 2, ""},
        {65439, 8, 2, " 1:05.43"}, // truncated, never rounded
        {65439, 8, 1, "  1:05.4"},
        {65439, 8, 0, "    1:05"},
        {65439, 9, 3, " 1:05.439"},
        {59999, 8, 2, "   59.99"},
        {60000, 8, 2, " 1:00.00"},
        {3600000, 12, 2, "  1:00:00.00"},
        {-5430, 8, 2, "   -5.43"},
        {-3725430, 12, 2, " -1:02:05.43"},
        {45296789, 12, 3, "12:34:56.789"},
        {INT32_MAX, 0, 3, ""},
        {INT32_MAX, 13, 3, "596:31:23.647"},
        {INT32_MIN, 14, 3, "-596:31:23.648"},
        {5430, 8, 7, "   5.430"}, // decimals past 3 count as 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.ms, c.width, c.decimals), c.out) << c.ms << "/" << c.width << "/" << c.decimals;
}

// Minutes are not split off, so 83450 ms reads 83.45. A narrow field drops leading digits, turning
// 3725.43 into 725.43 at width 6, but width 0 here means the full text, unlike in FormatTime.
TEST(Lib, FormatSecondsHundredthsKeepsTheRightPart) {
    const std::vector<std::tuple<int32_t, int, std::string>> cases = {
        {83450, 8, "   83.45"}, {83459, 0, "83.45"},    {0, 5, "     "},         {5, 6, "  0.00"},
        {-83450, 7, " -83.45"}, {3725430, 6, "725.43"}, {3725430, 0, "3725.43"}, {1000, 4, "1.00"},
    };
    for (const auto& [ms, width, out] : cases)
        EXPECT_EQ(FormatSecondsHundredths(ms, width), out) << ms << "/" << width;
}

// The test framework builds a new fixture for each test, so every one starts with its own
// prompter.
class ParseTime : public ::testing::Test {
protected:
    ScopedPrompter prompter;
};

// Digits alone are split into pairs from the right as hours, minutes, seconds and hundredths:
// "12345" is 1:23.45, or 83450 ms. With a colon or point the parts are read as written, and an
// empty part counts as 0. The milliseconds keep a third decimal that the rewritten text drops, so
// parsing "1:23.456" gives 83456, but parsing its new text gives 83450.
TEST_F(ParseTime, ReadsTypedTimesAndNormalisesTheText) {
    struct Case {
        std::string in;
        int32_t ms;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"90", 900, "0.90"},
        {"12.5", 12500, "12.50"},
        {"1:5", 65000, "1:05.00"},
        {"1234", 12340, "12.34"},
        {"12345", 83450, "1:23.45"},
        {"1023456", 3754560, "1:02:34.56"},
        {"5", 50, "0.05"},
        {"", 0, ""},
        {"0", 0, ""},
        {"1:23.456", 83456, "1:23.45"},
        {"1:23.4567", 83456, "1:23.45"}, // more than three fraction digits are cut
        {"1:23.45", 83450, "1:23.45"},
        {"1:23.4", 83400, "1:23.40"},
        {"1:2:3", 3723000, "1:02:03.00"},
        {"1::", 3600000, "1:00:00.00"},
        {":", 0, ""},
        {"::5", 5000, "5.00"},
        {"90:00", 5400000, "1:30:00.00"}, // minutes are not limited to 59
        {".5", 500, "0.50"},
        {"12.", 12000, "12.00"},
        {"596:31:23.647", INT32_MAX, "596:31:23.64"},
        {"000000000000005", 50, "0.05"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        // Starting at -1 proves that the result is written even when the time is 0.
        int32_t ms = -1;
        EXPECT_TRUE(ParseTimeText(text, ms)) << c.in;
        EXPECT_EQ(ms, c.ms) << c.in;
        EXPECT_EQ(text, c.text) << c.in;
    }
    // The prompter is not cleared inside the loop, so this covers all the inputs.
    EXPECT_TRUE(prompter->Messages.empty());
}

// Blanks are not trimmed, so " 12" is refused. On failure the time is set to 0, overwriting the 7
// put there beforehand, and the typed text is left for correction.
TEST_F(ParseTime, WarnsAboutCharactersOtherThanDigitsColonsAndPoints) {
    for (std::string in : {"12a", " 12", "-5", "1,5"}) {
        // Clearing per input makes the count of one message below apply to that input alone.
        prompter->Clear();
        std::string text = in;
        int32_t ms = 7;
        EXPECT_FALSE(ParseTimeText(text, ms));
        EXPECT_EQ(ms, 0);
        EXPECT_EQ(text, in);
        ASSERT_EQ(prompter->Messages.size(), 1u);
        EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
        EXPECT_EQ(prompter->Messages[0].Text, "Invalid characters in Time\r'" + in + "'");
    }
}

// 596:31:23.647 is the int32 maximum in milliseconds, so one more is refused. "2147483648" splits
// into 2147:48:36.48, which is far past it. Failures of format and of range share the same
// message.
TEST_F(ParseTime, WarnsAboutTheFormatAndRefusesTimesPastTheInt32Range) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1:2:3:4", "1:2:3:4"},         {"1.2.3", "0:1.2.3"}, // the prefix stays, as the text was read with it
        {"1:2.3.4", "1:2.3.4"},         {"596:31:23.648", "596:31:23.648"},
        {"99999999999", "99999999999"}, {"9999999999999999999999:00", "9999999999999999999999:00"},
        {"2147483648", "2147483648"},
    };
    for (const auto& [in, shown] : cases) {
        prompter->Clear();
        std::string text = in;
        int32_t ms = 7;
        EXPECT_FALSE(ParseTimeText(text, ms)) << in;
        EXPECT_EQ(ms, 0) << in;
        EXPECT_EQ(text, shown) << in;
        ASSERT_EQ(prompter->Messages.size(), 1u) << in;
        EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
        EXPECT_EQ(prompter->Messages[0].Text,
                  "Invalid format for time '" + shown + "'\rMust be either hh:mm:ss.hh or hhmmsshh or a subset");
    }
}

// The text is replaced in place by DSQ, DNF or a count of milliseconds, and becomes empty when it
// cannot be read. Digits are paired as in ParseTimeText, but seven to nine of them are cut to the
// first six: "1234567" is read as 12:34.56, or 754560 ms. A zero stays "0", and a four-digit
// fraction is ignored instead of being cut to three.
TEST(Lib, NormalizeResultGivesStatusWordsOrMilliseconds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dq", "DSQ"},
        {"DSQ", "DSQ"},
        {"q", "DSQ"},
        {"f", "DNF"},
        {"Df", "DNF"},
        {"dnf", "DNF"},
        {"1:23.4", "83400"},
        {"1:23.45", "83450"},
        {"1:23.456", "83456"},
        {"1:23.4567", "83000"}, // a fraction of four digits is ignored
        {"1:23.", "83000"},
        {"1:23", "83000"},
        {"1:00:00", "3600000"},
        {"23.5", "23500"},
        {"12345", "83450"},
        {"5", "50"},
        {"0", "0"},
        {"1234567", "754560"}, // more than six digits: the first six
        {"123456789", "754560"},
        {"1234567890", ""},
        {"abc", ""},
        {"", ""},
        {" 12", ""},
        {"1:2:3:4", ""},
        {"1.2.3", ""},
        {"1.5:30", ""},
        {"596:31:23.647", "2147483647"},
        {"596:31:23.648", ""},
        {"99999999999999999999:00", ""},
        {"DNS", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        NormalizeResult(s);
        EXPECT_EQ(s, out) << "'" << in << "'";
    }
}

// Extra decimals are cut, not rounded, and the sign covers the fraction too, so "-5.5" is -550
// hundredths. Text that is malformed or out of range gives 0. The limit depends on the scale:
// "21474836.47" just fits as hundredths but is too large as thousandths.
TEST(Lib, ParseHundredthsAndThousandthsReadDecimalText) {
    const std::vector<std::tuple<std::string, int32_t, int32_t>> cases = {
        // text, hundredths, thousandths
        {"", 0, 0},
        {"12", 1200, 12000},
        {"12.3", 1230, 12300},
        {"12.34", 1234, 12340},
        {"12.345", 1234, 12345},
        {"12.3456", 1234, 12345},
        {"12.", 1200, 12000},
        {".5", 50, 500},
        {"-5.5", -550, -5500},
        {"-12.34", -1234, -12340},
        {" 7.25 ", 725, 7250},
        {"0.05", 5, 50},
        {"-", 0, 0},
        {"abc", 0, 0},
        {"1.2.3", 0, 0},
        {"12.3a", 0, 0},
        {"--5", 0, 0},
        {"21474836.47", INT32_MAX, 0},
        {"21474836.48", 0, 0},
        {"-21474836.47", -INT32_MAX, 0},
        {"2147483.647", 214748364, INT32_MAX},
        {"99999999999", 0, 0},
    };
    for (const auto& [in, hundredths, thousandths] : cases) {
        EXPECT_EQ(ParseHundredths(in), hundredths) << "'" << in << "'";
        EXPECT_EQ(ParseThousandths(in), thousandths) << "'" << in << "'";
    }
}

// Dates are written as yyyymmdd. The age is the difference of the years, less one when the race
// falls before July: 2016 - 2005 - 1 = 10 in January 2016. The day and month of birth play no
// part, so birthdays at either end of 2005 both give 9 on 20150630. A birth date of 0 gives age 0.
TEST(Lib, RaceAgeCountsTheSeasonFromJuly) {
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases = {
        {20050815, 20160115, 10}, {20050815, 20151220, 10}, {0, 20160115, 0},         {20050101, 20150701, 10},
        {20051231, 20150630, 9},  {20050101, 20150630, 9},  {19600229, 20160229, 55},
    };
    for (const auto& [birth, race, age] : cases)
        EXPECT_EQ(RaceAge(birth, race), age) << birth << " " << race;
}

TEST(Lib, AverageCharWidthDividesTheWidthOfTheAlphabet) {
    std::string measured;
    int width = AverageCharWidth([&](const std::string& s) {
        measured = s;
        // For the 52 letters this returns 7 * 52 + 51 = 415, one short of 8 * 52, so the expected
        // 7 shows that the division rounds down.
        return 7 * static_cast<int>(s.size()) + 51;
    });
    EXPECT_EQ(measured, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(width, 7);
}

TEST(Lib, InputQueryExReplacesTheValueOnlyOnOK) {
    ScopedPrompter prompter;
    // The answer is queued before the call. It is longer than the limit of 10 characters passed
    // below, so only its first 10 are stored.
    prompter->Input("A very long report name");
    std::string value = "Results";
    EXPECT_TRUE(InputQueryEx("Report name", "Name of the report:", value, 10));
    EXPECT_EQ(value, "A very lon");
    ASSERT_EQ(prompter->InputPrompts.size(), 1u);

    prompter->Input(ScriptedPrompter::Cancelled);
    // The value is set again because the accepted answer replaced it; cancelling must leave it
    // untouched.
    value = "Results";
    EXPECT_FALSE(InputQueryEx("Report name", "Name of the report:", value, 10));
    EXPECT_EQ(value, "Results");
}

} // namespace
