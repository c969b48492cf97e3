// Golden frames of every scoreboard type, worked out by hand from the board protocols: blank, result and
// clock frames, the start frames, the Microgate framing and the Daktronics line.

#include "core/timing/ScoreboardFrames.h"
#include "core/timing/ScoreboardFields.h"
#include "core/timing/ScoreboardTypes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// ClockStart is the frame sent once when a racer starts; some types have none.
enum class Kind { Blank, Result, Clock, ClockStart };

// The fields from Dual on have defaults, so a row can stop after Expected. Rows are filled by
// position, which means a new field belongs at the end, with a default.
struct FrameCase {
    const char* Name;
    int Type;
    Kind What;
    std::string Bib;
    // Place 0 means no place and shows as blank. Above the field's width the types differ: ALGE
    // widens for place 100, while Orvane shows 99 for place 150 because its columns are fixed.
    int32_t Place;
    // Both are in milliseconds: 65230 is 1:05.23 and 65400 is 1:05.4, whose tenths the clock
    // frames leave out. Types with fixed columns cap the time, as Orvane does with 605230, shown
    // as 5:59.99.
    int32_t Time; // run time for a result, elapsed time for a clock
    int Board;
    // Some boards reorder the digits. Chronomix wants them backwards: 1:05.230 is 105230 and goes
    // out as 032501. Phoenix puts the point after the tens of seconds, so 65.23 s reads 6.523.
    std::string Expected; // the frames of a blank are joined
    // Set when two courses share one screen. Only then do the frames mark the course.
    bool Dual = false;
    // With Dual set, CP705 puts a different control byte before the time for course 1 and course
    // 2, while mode 801 moves course 2 to the second line, L1.
    int32_t Crs = 1;
    char Medal = 'G';
    // A larger value is dimmer: the HL 980 frames carry the digit 3 for intensity 0 and the digit
    // 1 for intensity 2.
    int32_t Intensity = 0;
};

// Every case goes through the type's row in the line table, as the engine's frames do, with a
// fresh context so that no case affects another.
std::string Build(const FrameCase& c) {
    const ScoreboardLineType& row = ScoreboardLine(c.Type);
    ScoreboardContext ctx;
    ctx.Board = c.Board;
    ctx.DualCourseShowing = c.Dual;
    ctx.Course1Name = "Yellow";
    ctx.Course2Name = "Green";
    ctx.TAG980intensity = c.Intensity;
    switch (c.What) {
    case Kind::Blank: {
        std::string all;
        // A blank may take several frames, as with the nine lines of HL 980. Joining them keeps
        // one expected string per case and still checks their order.
        for (const std::string& frame : row.Blank(ctx))
            all += frame;
        return all;
    }
    case Kind::Result:
        return row.Result(ScoreboardResult{c.Bib, c.Place, c.Time, c.Crs, c.Medal, ""}, ctx);
    case Kind::Clock:
        return row.Clock(ScoreboardClock{c.Bib, c.Time}, ctx);
    case Kind::ClockStart:
        // The entry is empty for types without a start frame. The text returned then cannot be
        // mistaken for a frame.
        return row.ClockStart ? row.ClockStart(c.Bib, ctx) : "(none)";
    }
    return {};
}

// It has to stand above the case table, which copies it: objects at this level are initialized in
// the order they are written in the file. The s suffix keeps the NULs at both ends.
const std::string SouthernCrossBlank1 = "\0S1"s + std::string(25, ' ') + "\n\0"s;

// 1:05.23 is the standard result, 1:05.4 the standard clock, bib 7 in place 3 on board 1.
const std::vector<FrameCase> Cases = {
    {"none sends no blank", 0, Kind::Blank, "", 0, 0, 1, ""},
    {"none builds no result", 0, Kind::Result, "7", 3, 65230, 1, ""},
    {"TAG 50x blank", 1, Kind::Blank, "", 0, 0, 1, "\xFF?????????????\r"},
    {"TAG 50x result", 1, Kind::Result, "7", 3, 65230, 1, "\xFF??70?10523  3\r"},
    {"TAG 50x result without a bib", 1, Kind::Result, "", 0, 9000, 1, "\xFF??00???900   \r"},
    {"TAG 50x bib too wide shows as none", 1, Kind::Result, "1234", 0, 9000, 1, "\xFF??00???900   \r"},
    {"TAG 50x clock", 1, Kind::Clock, "7", 0, 65400, 1, "\xFF???0?105??000\r"},
    {"ALGE blank", 2, Kind::Blank, "", 0, 0, 1, "          :  :  .   \r"},
    {"ALGE result under a minute", 2, Kind::Result, "12", 0, 59994, 1, "\r 12       :  :59.994  \r"},
    {"ALGE result", 2, Kind::Result, "7", 3, 65230, 1, "\r  7       : 1:05.230 3\r"},
    {"ALGE bib 1234 widens, never cut", 2, Kind::Result, "1234", 3, 65230, 1, "\r1234       : 1:05.230 3\r"},
    {"ALGE place 100 widens", 2, Kind::Result, "7", 100, 65230, 1, "\r  7       : 1:05.230100\r"},
    {"ALGE non-numeric bib is blank", 2, Kind::Result, "F1", 0, 65230, 1, "\r          : 1:05.230  \r"},
    {"ALGE clock", 2, Kind::Clock, "7", 0, 65400, 1, "\r  7       : 1:05.\r"},
    {"Orvane blank", 3, Kind::Blank, "", 0, 0, 1, "          "},
    {"Orvane result", 3, Kind::Result, "7", 3, 65230, 1, "  7 310523"},
    {"Orvane result under ten seconds", 3, Kind::Result, "12", 0, 9500, 1, " 12    950"},
    {"Orvane place above 99 and bib 1000", 3, Kind::Result, "1000", 150, 65230, 1, "   9910523"},
    {"Orvane ten minutes shows the largest time", 3, Kind::Result, "7", 3, 605230, 1, "  7 395999"},
    {"Orvane clock", 4, Kind::Clock, "7", 0, 65400, 2, "105  "},
    {"Orvane clock start", 3, Kind::ClockStart, "(none)", 0, 0, 1, "(none)"},
    {"Southern Cross blank", 5, Kind::Blank, "", 0, 0, 1, SouthernCrossBlank1},
    {"Southern Cross result", 5, Kind::Result, "7", 3, 65230, 1, "\0S1  7     3       1005.23  \n\0"s},
    {"Southern Cross bib frame", 6, Kind::ClockStart, "7", 0, 0, 2, "\0S2  7"s + std::string(22, ' ') + "\n\0"s},
    {"Southern Cross runs its own clock", 5, Kind::Clock, "7", 0, 65400, 1, ""},
    {"CP705 blank", 7, Kind::Blank, "", 0, 0, 1, "A" + std::string(22, ' ') + "\r"},
    {"CP705 result", 7, Kind::Result, "7", 3, 65230, 1, "A  7         1:05.230 3\r"},
    {"CP705 result under a minute", 7, Kind::Result, "7", 0, 59994, 1, "A  7          :59.994  \r"},
    {"CP705 yellow course mark on the dual screen", 7, Kind::Result, "7", 3, 65230, 1,
     "A  7        \x0B"
     "1:05.230 3\r",
     true, 1},
    {"CP705 green course mark", 7, Kind::Result, "7", 3, 65230, 1,
     "A  7        \x0C"
     "1:05.230 3\r",
     true, 2},
    {"CP705 ten minutes widen the minute", 7, Kind::Result, "7", 3, 600000, 1, "A  7         10:00.000 3\r"},
    {"CP705 clock", 7, Kind::Clock, "7", 0, 65400, 1, "A  7         1:05.     \r"},
    {"HL 990 blank", 8, Kind::Blank, "", 0, 0, 1, "\x02L0\tA   \t     :  .   \t\r\n"},
    {"HL 990 result", 8, Kind::Result, "7", 3, 65230, 1, "\x02L0\tA  7\t    1:05.230\t\r\n"},
    {"HL 990 clock", 8, Kind::Clock, "7", 0, 65400, 1, "\x02L0\tA  7\t    1:05.   \t\r\n"},
    {"Dual ALGE blank of board 2", 9, Kind::Blank, "", 0, 0, 2, "D          :  :  .   \r"},
    {"Dual ALGE result on board 1", 9, Kind::Result, "7", 3, 65230, 1, "\rB  7       : 1:05.230 3\r"},
    {"Dual ALGE clock on board 2", 9, Kind::Clock, "7", 0, 65400, 2, "\rD  7       : 1:05.\r"},
    {"Phoenix blank of board 1", 10, Kind::Blank, "", 0, 0, 1, "A          :  :  .   \r"},
    {"Phoenix result keeps the minutes as seconds", 10, Kind::Result, "123", 3, 65230, 1, "\rA         1 23 66.523\r"},
    {"Phoenix result of 100 s shows 99.99", 10, Kind::Result, "7", 0, 125000, 1, "\rA            7 b9.999\r", false, 1,
     'B'},
    {"Phoenix bib of 1000 is blank", 10, Kind::Result, "1000", 0, 9870, 1, "\rA              p .987\r", false, 1, 'P'},
    {"Phoenix clock on board 2, bib in the result's columns", 10, Kind::Clock, "123", 0, 65400, 2,
     "\rB         1 23  6.5  \r"},
    {"finished line has no blank", 11, Kind::Blank, "", 0, 0, 1, ""},
    {"Electronumerics blank", 12, Kind::Blank, "", 0, 0, 1, "#        \r"},
    {"Electronumerics result", 12, Kind::Result, "7", 3, 65230, 1, "#  710523\r"},
    {"Electronumerics result under ten seconds", 12, Kind::Result, "7", 3, 9500, 1, "#  7  950\r"},
    {"Electronumerics ten minutes widen", 12, Kind::Result, "7", 3, 600000, 1, "#  7100000\r"},
    {"Electronumerics clock", 12, Kind::Clock, "7", 0, 65400, 1, "#  7105  \r"},
    {"mode 000 blank", 13, Kind::Blank, "", 0, 0, 1, "\x02L0\tA         \t\r\n"},
    {"mode 000 result", 13, Kind::Result, "7", 3, 65230, 1, "\x02L0\tA  7 10523\t\r\n"},
    {"mode 000 result with the course on the dual screen", 13, Kind::Result, "7", 3, 65230, 1,
     "\x02L0\tA  7210523\t\r\n", true, 2},
    {"mode 000 clock", 13, Kind::Clock, "7", 0, 65400, 1, "\x02L0\tA  7 105  \t\r\n"},
    {"mode 000+010 blank", 14, Kind::Blank, "", 0, 0, 1, SouthernCrossBlank1},
    {"mode 000+010 result is empty", 14, Kind::Result, "7", 3, 65230, 1, ""},
    {"mode 000+010 clock as ALGE", 14, Kind::Clock, "7", 0, 65400, 1, "\r  7       : 1:05.\r"},
    {"mode 801 blank of board 2", 15, Kind::Blank, "", 0, 0, 2, "\x02L1\tA   \t        .   \t\r\n"},
    {"mode 801 result on line 2 of the dual screen", 15, Kind::Result, "7", 3, 65230, 1,
     "\x02L1\tA  7\t    1:05.230\t\r\n", true, 2},
    {"mode 801 result under a minute", 15, Kind::Result, "12", 0, 59994, 1, "\x02L0\tA 12\t      59.994\t\r\n"},
    {"mode 801 clock", 15, Kind::Clock, "7", 0, 65400, 1, "\x02L0\tA  7\t    1:05.   \t\r\n"},
    {"Chronomix blank", 16, Kind::Blank, "", 0, 0, 1,
     "\x80"
     "000000\r\n"},
    {"Chronomix result reversed", 16, Kind::Result, "7", 3, 65230, 1,
     "\x80"
     "032501\r\n"},
    {"Chronomix ten minutes keep their digits", 16, Kind::Result, "7", 3, 605230, 1,
     "\x80"
     "0325001\r\n"},
    {"Chronomix clock", 16, Kind::Clock, "7", 0, 65400, 1,
     "\x80"
     "000501\r\n"},
    {"Daktronics sends no frames", 17, Kind::Result, "7", 3, 65230, 1, ""},
    {"HL 980 blank is nine lines", 18, Kind::Blank, "", 0, 0, 1,
     "\x02"
     "11        \n\x02"
     "21        \n\x02"
     "31        \n\x02"
     "41        \n\x02"
     "51        \n\x02"
     "61        \n\x02"
     "71        \n\x02"
     "81        \n\x02"
     "91        \n"},
    {"HL 980 result brightest", 18, Kind::Result, "7", 3, 65230, 1,
     "\x02"
     "13 1:05.23\n"},
    {"HL 980 result of an hour is not cut", 18, Kind::Result, "7", 3, 3723450, 1,
     "\x02"
     "131:02:03.45\n"},
    {"HL 980 clock at low intensity", 18, Kind::Clock, "7", 0, 65400, 1,
     "\x02"
     "11 1:05   \n",
     false, 1, 'G', 2},
    {"HL 980 clock under a minute", 18, Kind::Clock, "7", 0, 9400, 1,
     "\x02"
     "13    9   \n"},
    {"Microtab blank is a reset of display A", 19, Kind::Blank, "", 0, 0, 1,
     "\x1b"
     "AR\x03"
     "1"},
    {"Microtab result scrolls on display A and runs it", 19, Kind::Result, "7", 3, 65230, 1,
     "\x1b"
     "AO00090017   1:05.23    \x03"
     "\x02"
     "\x1b"
     "Ar\x03"
     "Q"},
    {"Microtab clock under a minute", 19, Kind::Clock, "12", 0, 9400, 1,
     "\x1b"
     "AS0012    :09           \x03"
     "x"},
    {"two Microtabs: blank of board 1 resets display B", 20, Kind::Blank, "", 0, 0, 1,
     "\x1b"
     "BR\x03"
     "2"},
    {"two Microtabs: a result scrolls on display B without a run command", 20, Kind::Result, "7", 3, 65230, 1,
     "\x1b"
     "BO00090017   1:05.23    \x03"
     "\x03"},
    {"2 x Southern Cross result on board 2", 6, Kind::Result, "7", 3, 65230, 2, "\0S2  7     3       1005.23  \n\0"s},
    {"Two Orvane result", 4, Kind::Result, "7", 3, 65230, 2, "  7 310523"},
    {"finished line without finishers", 11, Kind::Result, "7", 3, 65230, 1, "\r001    " + std::string(100, ' ') + "\r"},
    {"two Microtabs: clock on display C", 20, Kind::Clock, "7", 0, 65400, 2,
     "\x1b"
     "CS007    1:05           \x03"
     "{"},
};

// The class only ties the case table to the test below; it needs no set-up because Build makes all
// it uses.
class ScoreboardFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(ScoreboardFrames, AreByteExact) {
    const FrameCase& c = GetParam();
    // Both sides are std::string, so the comparison covers the full length, including NULs inside
    // a frame.
    EXPECT_EQ(Build(c), c.Expected) << c.Name;
}

// The test library accepts only letters, digits and underscores in a name and wants each name
// once. Other characters become underscores and the index is added, so the third case is called
// TAG_50x_blank_2.
std::string CaseName(const testing::TestParamInfo<FrameCase>& param) {
    std::string name;
    // The cast further down matters because isalnum is undefined for a negative char.
    for (char ch : std::string(param.param.Name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name + "_" + std::to_string(param.index);
}

// The prefix EveryType sets these tests apart from the plain tests below that use the same suite
// name.
INSTANTIATE_TEST_SUITE_P(EveryType, ScoreboardFrames, testing::ValuesIn(Cases), CaseName);

// The loop runs over the table itself, so a newly added type is checked even before it has cases
// of its own. It asks only for frames that are not empty; the exact bytes are up to the cases.
TEST(ScoreboardFrames, EveryTypeHasAFrameOfEachKindItNeeds) {
    for (int type = 1; type < NumScoreboardTypes; ++type) {
        const ScoreboardLineType& row = ScoreboardLine(type);
        FrameCase c{"", type, Kind::Result, "7", 3, 65230, 1, ""};
        // Type 14 is left out because its result frame is empty, as the case table also expects.
        if (row.Sending != ResultSending::NotSent && type != 14) {
            EXPECT_FALSE(Build(c).empty()) << "result of type " << type;
        }
        // The same case is used again with only the kind changed, so 65230 now counts as elapsed
        // time.
        c.What = Kind::Clock;
        // Types without a running clock may return nothing here, such as Southern Cross, which
        // counts by itself.
        if (row.Showing == ClockShowing::Running) {
            EXPECT_FALSE(Build(c).empty()) << "clock of type " << type;
        }
    }
}

TEST(ScoreboardFrames, AMicrotabChecksumStaysWithinSevenBitsForEightBitText) {
    // Bytes above 0x7F would carry a sum that subtracts 128 only once past 7 bits.
    for (const std::string& text : {"\xFF\xFF\xFF\xFF"s, "M\xFCller \xC9lodie"s, std::string(40, '\xE9')}) {
        const std::string frame = MicrotabText('A', text);
        // The cast is needed where char is signed: a byte of 0x80 or more would be negative there
        // and pass the comparison.
        EXPECT_LT(static_cast<unsigned char>(frame.back()), 0x80) << text;
    }
    // The last byte is the sum of all bytes before it, less 128 as often as needed. For display B
    // that is 27 + 66 + 82 + 3 = 178, and 178 - 128 = 50, the character 2.
    EXPECT_EQ(MicrotabReset('B'), "\x1b"
                                  "BR\x03"
                                  "2");
}

TEST(ScoreboardFrames, MicrotabStaticTextIsCutToTwentyButScrollingTextIsSentWhole) {
    const std::string text = "Test Two on Board One"; // 21 characters
    // The first byte, the escape, is skipped. The 24 characters after it are the four of the
    // command and the twenty that fit, so the final e is lost.
    EXPECT_EQ(MicrotabText('B', text).substr(1, 24), "BS00Test Two on Board On");
    ScoreboardContext c;
    c.MTBW = 3;
    c.MTSS = 20;
    const std::string scroll = MicrotabScroll('B', text, c);
    // After BO00 come three digits with 90 for each unit of MTBW, here 3 x 90 = 270, and then MTSS
    // in two digits, 20. The text follows directly.
    EXPECT_EQ(scroll.substr(1, 11), "BO00270" + std::string("20") + "Te");
    // Three spaces separate the end of the text from its next pass.
    EXPECT_NE(scroll.find(text + "   \x03"), std::string::npos);
    // Only display A gets the run command.
    EXPECT_EQ(scroll.find("Br"), std::string::npos);
}

TEST(ScoreboardFrames, MicrotabResultCarriesHandicapMedalAndNameUnlessNumericOnly) {
    EXPECT_EQ(MicrotabDetails("12.34", "Gold", "Sample", false), "HC=12.34 Gold Sample");
    // Without the name the space after the medal stays, so numeric-only frames end in one more
    // space than the text needs.
    EXPECT_EQ(MicrotabDetails("12.34", "Gold", "Sample", true), "HC=12.34 Gold ");
    // Empty parts bring no separator with them, so a lone name starts in the first column.
    EXPECT_EQ(MicrotabDetails("", "", "Sample", false), "Sample");
    ScoreboardContext c;
    c.Board = 1;
    c.MTBW = 2;
    c.MTSS = 5;
    const std::string frame =
        ScoreboardLine(20).Result(ScoreboardResult{"12", 0, 59994, 1, 'G', "HC=12.34 Gold Sample"}, c);
    // With MTBW 2 and MTSS 5 the numbers are 180 and 05, and the bib 12 follows at once. The time
    // 59994 is cut to 59.99, not rounded. The last character is the checksum.
    EXPECT_EQ(frame, "\x1b"
                     "BO001800512  59.99 HC=12.34 Gold Sample   \x03"
                     "&");
}

// A control character from a name could end a frame early or start a new one on the board. Each is
// replaced by one space and not removed, so the columns behind it keep their places.
TEST(ScoreboardFrames, ControlCharactersInNamesNeverReachAFrame) {
    const std::string frame = MicrotabText('A', "Sam\rple\x1b\x03");
    EXPECT_EQ(frame.find('\r'), std::string::npos);
    // The name has nine characters, three of them control characters. They become spaces and one
    // more pads the text, which makes the ten compared here.
    EXPECT_EQ(frame.substr(1, 4 + 10), "AS00Sam ple   ");
    DakCourse racer{"12", "Anna\tSample\n", 34, "F", "31.45", "12.34", "Gold"};
    const std::string line = DAK7000Line(36300000, 1, racer, DakCourse{});
    EXPECT_EQ(line.find('\t'), std::string::npos);
    // The only line feed allowed is the one that ends the line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    FinisherRun run{FinisherRun::Status::Finished, "12", "An\x01na", "Sample", "Club\r", 31450, false, 0, ""};
    const std::string columns = FinisherColumns(run);
    EXPECT_EQ(columns.find_first_of("\x01\r"), std::string::npos);
}

// Positions are given from 1 at the left and sent from 0 at the right, so 10 becomes 0 and 1
// becomes 9. The digit before it is 0 for board 1 and 1 for board 2. Some letters go out as
// special bytes, and the mark x leaves the character out altogether.
TEST(ScoreboardFrames, CharacterFramesSendThePositionFromTheRight) {
    EXPECT_EQ(CharacterFrame(1, 10, '5'), "005\r");
    EXPECT_EQ(CharacterFrame(2, 1, 'R'), "19\xD0\r");
    EXPECT_EQ(CharacterFrame(1, 4, 'b'), "06\xFC\r");
    EXPECT_EQ(CharacterFrame(1, 4, 'p'), "06\xF3\r");
    EXPECT_EQ(CharacterFrame(1, 3, ' '), "07 \r");
    EXPECT_EQ(CharacterFrame(1, 3, 'x'), "07\r");
}

// The result is always ten characters, so it replaces the whole display. Only a numeric bib below
// 1000 fits the three bib columns; with F1 or 1000 they stay blank instead of showing part of a
// number.
TEST(ScoreboardFrames, ACharacterBoardClockStartClearsTheLastFinisherForAForerunner) {
    EXPECT_EQ(CharacterClockStart("12"), " 12       ");
    EXPECT_EQ(CharacterClockStart("F1"), std::string(10, ' '));
    EXPECT_EQ(CharacterClockStart("1000"), std::string(10, ' '));
}

// The 132 bytes are the start byte, eight for the time of day, one for the course, 60 for each of
// two racers, and CR LF. 36300000 ms is 10 h 5 min.
TEST(ScoreboardFrames, DaktronicsLineHasItsColumns) {
    DakCourse racer{"12", "Anna Sample", 34, "F", "31.45", "12.34", "Gold"};
    const std::string line = DAK7000Line(36300000, 1, racer, DakCourse{});
    ASSERT_EQ(line.size(), 132u);
    EXPECT_EQ(line.substr(0, 10), "\x02"
                                  "10:05 am1");
    EXPECT_EQ(line.substr(10, 60), "        12Anna Sample         34F  31.45 12.34Gold          ");
    // A racer without data still fills his 60 columns, so the line length never depends on who is
    // on course.
    EXPECT_EQ(line.substr(70, 60), std::string(60, ' '));
    EXPECT_EQ(line.substr(130), "\r\n");
    // The hour runs from 12 to 11: five minutes past midnight is 12:05 am, and 13:30 becomes 1:30
    // pm with a space in front to keep the width.
    EXPECT_EQ(DAK7000Line(5 * 60000, 2, {}, {}).substr(1, 9), "12:05 am2");
    EXPECT_EQ(DAK7000Line(13 * 3600000 + 30 * 60000, 1, {}, {}).substr(1, 8), " 1:30 pm");
}

// The columns are 50 wide whatever the run's status, because two finishers stand side by side in
// one line and the second would shift otherwise.
TEST(ScoreboardFrames, FinisherColumnsKeepTheTeamColumnForEveryRun) {
    FinisherRun run{FinisherRun::Status::Finished, "12", "Anna", "Sample", "Ski Club", 31450, true, 12, "Gold"};
    EXPECT_EQ(FinisherColumns(run), "12 Anna      Sample      31.45 12Gold  Ski Club   ");
    // Without a par neither handicap nor medal is shown, although the medal is still set in the
    // run.
    run.HasPar = false;
    EXPECT_EQ(FinisherColumns(run), "12 Anna      Sample      31.45         Ski Club   ");
    // The status takes the place of the time, aligned to the right. Any other status leaves the
    // time blank.
    run.Kind = FinisherRun::Status::DSQ;
    EXPECT_EQ(FinisherColumns(run), "12 Anna      Sample        DSQ         Ski Club   ");
    run.Kind = FinisherRun::Status::Other;
    EXPECT_EQ(FinisherColumns(run), "12 Anna      Sample                    Ski Club   ");
    EXPECT_EQ(FinisherColumns(FinisherRun{}), std::string(50, ' '));
    // The text is filled up to 100 columns, room for two finishers.
    EXPECT_EQ(FinishedLineFrame("x"), "\r001    x" + std::string(99, ' ') + "\r");
}

// The width is a minimum. A number that is too long pushes the columns after it to the right,
// which can be seen on the board, while a cut number would look like a valid wrong one.
TEST(ScoreboardFields, NumbersWidenInsteadOfBeingCut) {
    EXPECT_EQ(RightNumber(1234, 3), "1234");
    EXPECT_EQ(RightNumber(7, 3), "  7");
    EXPECT_EQ(ZeroNumber(7, 3), "007");
    EXPECT_EQ(ZeroNumber(1234, 3), "1234");
    // A bib of 0 counts as no bib, like an empty or non-numeric one, and gives three spaces.
    EXPECT_EQ(B3("0"), "   ");
    EXPECT_EQ(B3(""), "   ");
    EXPECT_EQ(B3("F1"), "   ");
    EXPECT_EQ(B3("12345"), "12345");
    EXPECT_EQ(PlaceField(0, 2), "  ");
    EXPECT_EQ(PlaceField(150, 2), "150");
    // 3723450 ms is 1 h 2 min 3.45 s, ten characters in a field of eight.
    EXPECT_EQ(TimeIn(3723450, 8, 2), "1:02:03.45");
    // A time of 0 means no time and leaves the field blank.
    EXPECT_EQ(TimeIn(0, 5, 0), "     ");
}

} // namespace
