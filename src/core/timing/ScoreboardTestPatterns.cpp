/*
 * Builds the steps of a scoreboard test: a pattern function turns a step number into the frames to
 * send, the text the operator should then see and, for most types, a pause. Nothing is kept
 * between calls, so a step gives the same result whenever it is asked for, and the remainders make
 * the patterns repeat. Steps must not be negative, because a negative remainder would give
 * characters below '0' or index before an array. The Daktronics pattern carries no frames, only a
 * flag; DAK7000TestRacers supplies its data.
 */
#include "core/timing/ScoreboardTestPatterns.h"

#include "core/race/TextAndTime.h"
#include "core/timing/ScoreboardFields.h"

#include <algorithm>

namespace {

// 1, 2, ..., 9, 0, 1, ...
char Digit(int step) {
    return static_cast<char>('0' + (step + 1) % 10);
}

std::string Of(char d, int n) {
    return std::string(static_cast<std::size_t>(n), d);
}

// A frame as the operator reads it on the board: its printable characters.
std::string Shown(const std::string& frame) {
    // Control bytes and lead bytes such as 0xFF or 0x80 drop out, but printable framing stays:
    // step 0 of HL990 reads "L0A11111111:11.111".
    std::string text;
    for (char ch : frame)
        if (static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7F) text += ch;
    return TrimBlanks(text);
}

ScoreboardTestStep OneFrame(std::string frame, int pauseMs) {
    ScoreboardTestStep step;
    // Shown has to read the frame before the next line moves it away.
    step.Shows = {Shown(frame)};
    step.Frames = {std::move(frame)};
    step.PauseMs = pauseMs;
    return step;
}

std::string ClockDigits(char d) {
    return Of(d, 2) + ":" + Of(d, 2) + ":" + Of(d, 2) + "." + Of(d, 2);
}

std::string SouthernCrossFrame(int board, char d) {
    // The std::string around "S" is needed: NUL + "S" on bare literals would be pointer arithmetic
    // and lose the leading NUL. The frame is 30 bytes with a NUL at both ends, so it must be
    // handled by length, not as a C string.
    return NUL + std::string("S") + static_cast<char>('0' + board) + Of(d, 23) + "  " + LF + NUL;
}

char SouthernCrossDigit(int step, int board) {
    // Board 2 runs one digit behind board 1, so the two can be told apart: step 0 gives '0' and
    // '9', step 1 gives '1' and '0'.
    return static_cast<char>('0' + (step + (board == 2 ? 9 : 0)) % 10);
}

ScoreboardTestStep SouthernCrossBoards(int step, int boards) {
    ScoreboardTestStep s;
    for (int board = 1; board <= boards; ++board) {
        s.Frames.push_back(SouthernCrossFrame(board, SouthernCrossDigit(step, board)));
        s.Shows.push_back(Of(SouthernCrossDigit(step, board), 23));
    }
    s.PauseMs = 7000;
    return s;
}

ScoreboardTestStep OrvaneBoards(int step, int boards) {
    const int position = step % 10 + 1;
    ScoreboardTestStep s;
    for (int board = 1; board <= boards; ++board) {
        // The digit changes after ten steps, once all ten positions have been written, and board 2
        // is five ahead. Step 37 has position 8 and sends '4' to board 1 and '9' to board 2, both
        // at frame position 3, while the operator's text counts from 0 and says position 7.
        const char d = static_cast<char>('0' + (step / 10 + 1 + 5 * (board - 1)) % 10);
        s.Frames.push_back(CharacterFrame(board, 10 - (position - 1), d));
        s.Shows.push_back(std::string(1, d) + " at position " + std::to_string(position - 1));
    }
    s.PauseMs = 333;
    return s;
}

std::string MicrotabSample(char display) {
    return std::string("Welcome to the races - display ") + display + " - scoreboard test";
}

// Even steps scroll a long text and odd steps show a static one. The letters in displays and the
// entries in statics are matched by index, so statics needs at least one entry per display.
ScoreboardTestStep MicrotabDisplays(int step, const ScoreboardContext& c, const std::string& displays,
                                    const std::vector<std::string>& statics) {
    ScoreboardTestStep s;
    if (step % 2 == 0) {
        for (char d : displays) {
            // Both displays start each cycle from a reset.
            s.Frames.push_back(MicrotabReset(d));
            s.Frames.push_back(MicrotabScroll(d, MicrotabSample(d), c));
            s.Shows.push_back(MicrotabSample(d));
        }
        s.PauseMs = 12000;
    } else {
        for (std::size_t i = 0; i < displays.size(); ++i) {
            s.Frames.push_back(MicrotabReset(displays[i]));
            s.Frames.push_back(MicrotabText(displays[i], statics[i]));
            s.Shows.push_back(PadRight(statics[i], 20));
        }
        s.PauseMs = 5000;
    }
    return s;
}

} // namespace

void DAK7000TestRacers(int step, DakCourse& course1, DakCourse& course2) {
    // Runs 1 to 30 and starts over. Steps 0 to 18 show the counts 1 to 19 as a time with handicap
    // and medal empty; steps 19 to 29 hold the finished results. Both courses are assigned whole
    // first, so nothing from an earlier call remains.
    const int count = step % 30 + 1;
    course1 = DakCourse{"101", "Anna Sample", 34, "F", "", "", ""};
    course2 = DakCourse{"202", "Ben Example", 41, "M", "", "", ""};
    if (count <= 19) {
        // The step number stands in the time field, as a running time would.
        course1.Time = course2.Time = std::to_string(count);
        return;
    }
    course1.Time = "31.45";
    course1.Handicap = "12.34";
    course1.Medal = "Gold";
    course2.Time = "29.87";
    course2.Handicap = "5.67";
    course2.Medal = "Platinum";
}

namespace TestPatterns {

ScoreboardTestStep SouthernCross(int step, const ScoreboardContext&) {
    return SouthernCrossBoards(step, 1);
}

ScoreboardTestStep TwoSouthernCross(int step, const ScoreboardContext&) {
    return SouthernCrossBoards(step, 2);
}

ScoreboardTestStep Alge(int step, const ScoreboardContext&) {
    return OneFrame(CR + std::string(8, ' ') + ClockDigits(Digit(step)) + " " + CR, 3000);
}

ScoreboardTestStep CP705(int step, const ScoreboardContext&) {
    const char d = Digit(step);
    return OneFrame("A" + Of(d, 3) + std::string(8, ' ') + Of(d, 2) + ":" + Of(d, 2) + "." + Of(d, 2) + "   " + CR,
                    3000);
}

ScoreboardTestStep Electronumerics(int step, const ScoreboardContext&) {
    return OneFrame("#" + Of(Digit(step), 8) + CR, 3000);
}

ScoreboardTestStep DualAlge(int step, const ScoreboardContext&) {
    const char digits[] = {'1', '2', '3', '4', '0'};
    const char d = digits[step % 5];
    ScoreboardTestStep s;
    for (char letter : {'B', 'D'}) {
        // The letter is made a string first because CR + letter would add two characters as
        // integers.
        s.Frames.push_back(CR + std::string(1, letter) + std::string(8, ' ') + ClockDigits(d) + " " + CR);
        s.Shows.push_back(ClockDigits(d));
    }
    return s;
}

ScoreboardTestStep Phoenix(int step, const ScoreboardContext&) {
    const char d = Digit(step);
    const char marks[] = {'p', 'b', '5', '6'};
    // Digits repeat after ten steps and marks after four, so a full cycle takes 20. Step 5 pairs
    // '6' with 'b' and shows "6 66 b 6.666"; the blank after the mark is only in the shown text,
    // not in the frame.
    const char mark = marks[step % 4];
    ScoreboardTestStep s;
    for (char letter : {'A', 'B'}) {
        s.Frames.push_back(CR + std::string(1, letter) + std::string(9, ' ') + d + " " + Of(d, 2) + " " + mark + d +
                           "." + Of(d, 3) + CR);
        s.Shows.push_back(std::string(1, d) + " " + Of(d, 2) + " " + mark + " " + d + "." + Of(d, 3));
    }
    return s;
}

ScoreboardTestStep FinishedLines(int, const ScoreboardContext&) {
    std::string ruler;
    // Column numbers modulo 10, so a 0 stands in every tenth column and a shifted or cut line is
    // easy to spot.
    for (int i = 1; i <= 100; ++i)
        ruler += static_cast<char>('0' + i % 10);
    FinisherRun first{FinisherRun::Status::Finished, "12", "Anna", "Sample", "Ski Club", 31450, true, 12, "Gold"};
    FinisherRun second{FinisherRun::Status::Finished, "27", "Ben", "Example", "Ski Club", 29870, true, 5, "Silver"};
    // Two blocks of 50 columns fill the 100-column line. The swapped second line puts each
    // finisher in both halves.
    const std::string one = FinisherColumns(first) + FinisherColumns(second);
    const std::string two = FinisherColumns(second) + FinisherColumns(first);
    ScoreboardTestStep s;
    s.Frames = {FinishedLineFrame(ruler), FinishedLineFrame(one), FinishedLineFrame(two)};
    // Describes only the second of the three frames, cut where the second finisher starts. This
    // relies on FinisherColumns returning exactly 50 columns.
    s.Shows = {one.substr(0, 50), one.substr(50)};
    return s;
}

ScoreboardTestStep HL990(int step, const ScoreboardContext&) {
    const char d = Digit(step);
    // STX is wrapped in a string because STX + "L0" would move the literal's pointer instead of
    // joining text.
    return OneFrame(std::string(1, STX) + "L0" + TAB + "A" + Of(d, 3) + TAB + Of(d, 5) + ":" + Of(d, 2) + "." +
                        Of(d, 3) + TAB + CR + LF,
                    3000);
}

ScoreboardTestStep Mode000(int step, const ScoreboardContext&) {
    return OneFrame(std::string(1, STX) + "L0" + TAB + "A" + Of(Digit(step), 9) + TAB + CR + LF, 3000);
}

ScoreboardTestStep Mode801(int step, const ScoreboardContext&) {
    const char d = Digit(step);
    ScoreboardTestStep s;
    // The two frames differ only in the line number after "L"; both lines show the same digits.
    for (char line : {'0', '1'}) {
        s.Frames.push_back(std::string(1, STX) + "L" + line + TAB + "A" + Of(d, 3) + TAB + Of(d, 8) + "." + Of(d, 3) +
                           TAB + CR + LF);
        s.Shows.push_back(Of(d, 3) + " " + Of(d, 8) + "." + Of(d, 3));
    }
    return s;
}

ScoreboardTestStep HL980(int step, const ScoreboardContext& c) {
    // The frame's scale runs opposite to the setting: 0 (brightest) becomes '3', 1 becomes '2' and
    // 2 becomes '1'. The clamp keeps an out-of-range setting within those three characters.
    const char intensity = static_cast<char>('0' + 3 - std::clamp(c.TAG980intensity, 0, 2));
    ScoreboardTestStep s;
    for (int line = 1; line <= 9; ++line) {
        std::string text;
        if (step % 2 == 0) {
            for (int i = 0; i < 8; ++i)
                text += static_cast<char>('A' + ((line - 1) * 8 + i) % 26);
        } else {
            text = PadRight("Line " + std::to_string(line), 8);
        }
        s.Frames.push_back(STX + std::to_string(line) + intensity + text + LF);
    }
    s.Shows = {step % 2 == 0 ? "Letters A to Z on lines 1 to 9" : "The Board Number"};
    s.PauseMs = 2000;
    return s;
}

ScoreboardTestStep Microtab(int step, const ScoreboardContext& c) {
    return MicrotabDisplays(step, c, "A", {"Test Two"});
}

ScoreboardTestStep TwoMicrotabs(int step, const ScoreboardContext& c) {
    return MicrotabDisplays(step, c, "BC", {"Test Two on Board One", "Test Two on Board Two"});
}

ScoreboardTestStep Tag50x(int step, const ScoreboardContext&) {
    return OneFrame("\xFF" + Of(Digit(step), 13) + CR, 3000);
}

ScoreboardTestStep Orvane(int step, const ScoreboardContext&) {
    return OrvaneBoards(step, 1);
}

ScoreboardTestStep TwoOrvane(int step, const ScoreboardContext&) {
    return OrvaneBoards(step, 2);
}

ScoreboardTestStep Chronomix(int step, const ScoreboardContext&) {
    return OneFrame("\x80" + Of(Digit(step), 6) + CR + LF, 3000);
}

ScoreboardTestStep DAK7000(int, const ScoreboardContext&) {
    // The line itself goes out through the Daktronics output with DAK7000TestRacers.
    ScoreboardTestStep s;
    s.PauseMs = 1000;
    // Frames stays empty, so the caller has to look at this flag to know that there is a line to
    // send.
    s.Daktronics = true;
    return s;
}

} // namespace TestPatterns
