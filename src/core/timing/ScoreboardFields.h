#pragma once
// The fields scoreboard frames are made of. Boards show numbers in fixed columns, but a value is never cut
// to fit: a number wider than its field widens it (the shared text routines keep the first characters and
// would show bib 1234 as "123"). A frame never carries a control character from a name or a bib.

#include <cstdint>
#include <string>
#include <string_view>

// A run or running time split for a board: minutes (0 under one minute), seconds, thousandths, hundredths.
struct BoardTime {
    int32_t m = 0;
    int32_t s = 0;
    int32_t f = 0;
    int32_t h = 0;
};
// Negative times (a clock before its start) show as 0.
BoardTime SplitBoardTime(int32_t ms);

// Text right- or left-justified in Width blanks; a longer text is kept whole.
std::string RightIn(std::string_view text, int Width);
std::string LeftIn(std::string_view text, int Width);
// An integer right-justified with blanks, or zero-padded; never cut.
std::string RightNumber(int64_t n, int Width);
std::string ZeroNumber(int64_t n, int Width);
// The bib as a number right-justified in 3 (wider bibs widen the field); 3 blanks for a bib that reads as 0.
std::string B3(const std::string& bib);
// A bib's number, 0 for none.
int32_t BibNumber(const std::string& bib);
// A place right-justified in Width; blanks for 0 (no place).
std::string PlaceField(int32_t place, int Width);
// Minutes and seconds: under a minute two blanks, ":" and RightNumber(s,2); else RightNumber(m,2), ":" and
// ZeroNumber(s,2).
std::string MS2(const BoardTime& t);
// FormatTime's text for a time, right-justified in Width; a longer time (an hour and more) is kept whole.
std::string TimeIn(int32_t ms, int Width, int Decimals);
// The text with every control character a blank.
std::string BoardText(std::string_view text);
