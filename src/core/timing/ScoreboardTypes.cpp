/*
 * Keeps one table row per scoreboard type and answers from it how a board is driven. SBIndex is
 * the row number, and the lookups by index go through ScoreboardLine, which turns a number out of
 * range into row 0. The rows hold pointers to frame builders and test patterns, so the table
 * decides which function runs but builds no frame itself. ScoreboardLineSettings combines a row
 * with the wanted baud rate into the settings for the port.
 */
#include "core/timing/ScoreboardTypes.h"

#include "core/timing/ScoreboardTestPatterns.h"

#include <algorithm>
#include <array>

namespace {

using namespace BoardFrame;
using R = ResultSending;
using C = ClockShowing;
using K = BoardKind;

// The order within these lists matters: the first rate is the one ScoreboardLineSettings falls
// back on when the wanted baud is not in the list.
const std::vector<int> Bauds1200To9600{1200, 2400, 9600};
const std::vector<int> Bauds2400To9600{2400, 9600};
const std::vector<int> Bauds1200And2400{1200, 2400};
const std::vector<int> Baud9600{9600};
const std::vector<int> MicrotabBauds{1200, 2400, 4800, 9600};

// In the order of the set-up window's list; the item texts are exact, double blanks included. "none" sends
// nothing at all, even where the scoreboard shares the timer's line.
const std::array<ScoreboardLineType, NumScoreboardTypes>& Table() {
    // A row's position is its SBIndex, so a row put in the middle would shift the types behind it
    // away from constants such as ScoreboardDaktronics7000 (17). The values are positional: the
    // ninth is ClockStart and the last is Test.
    static const std::array<ScoreboardLineType, NumScoreboardTypes> table = {{
        {"none", 1, {}, 'N', 8, Nothing, NoResult, NoClock, nullptr, R::NotSent, C::NotShown, K::Frames, nullptr},
        {"TAG Heuer 502/503/505", 1, Bauds1200To9600, 'N', 8, Tag50xBlank, Tag50xResult, Tag50xClock, nullptr,
         R::Queued, C::Running, K::Frames, TestPatterns::Tag50x},
        {"ALGE", 1, Bauds2400To9600, 'N', 8, AlgeBlank, AlgeResult, AlgeClock, nullptr, R::Queued, C::Running,
         K::Frames, TestPatterns::Alge},
        {"Orvane", 1, Bauds1200To9600, 'N', 8, CharacterBlank, CharacterResult, CharacterClock, nullptr, R::Queued,
         C::Running, K::Characters, TestPatterns::Orvane},
        {"Two x Orvane", 2, Bauds1200To9600, 'N', 8, CharacterBlank, CharacterResult, CharacterClock, nullptr,
         R::Queued, C::Running, K::Characters, TestPatterns::TwoOrvane},
        {"Southern Cross", 1, Bauds1200And2400, 'N', 8, SouthernCrossBlank, SouthernCrossResult, NoClock,
         SouthernCrossBib, R::Queued, C::OnItsOwn, K::Frames, TestPatterns::SouthernCross},
        {"2 x Southern Cross", 2, Bauds1200And2400, 'N', 8, SouthernCrossBlank, SouthernCrossResult, NoClock,
         SouthernCrossBib, R::Queued, C::OnItsOwn, K::Frames, TestPatterns::TwoSouthernCross},
        {"TAG Heuer CP705's Alge Output", 1, Bauds1200To9600, 'N', 8, CP705Blank, CP705Result, CP705Clock, nullptr,
         R::Queued, C::Running, K::Frames, TestPatterns::CP705},
        {"TAG HL 990 (mode 801)", 1, Baud9600, 'N', 8, HL990Blank, HL990Result, HL990Clock, nullptr, R::AtOnceAndQueued,
         C::Running, K::Frames, TestPatterns::HL990},
        {"Dual ALGE (chan. 2/4)", 2, Bauds2400To9600, 'N', 8, DualAlgeBlank, DualAlgeResult, DualAlgeClock, nullptr,
         R::Queued, C::Running, K::Frames, TestPatterns::DualAlge},
        {"Phoenix A", 2, Bauds2400To9600, 'N', 8, PhoenixBlank, PhoenixResult, PhoenixClock, nullptr, R::Queued,
         C::Running, K::Frames, TestPatterns::Phoenix},
        {"--option not used--", 1, Baud9600, 'E', 8, Nothing, FinishedLineResult, NoClock, nullptr, R::AtOnceOnly,
         C::OnItsOwn, K::Frames, TestPatterns::FinishedLines},
        {"Electronumerics",
         1,
         {1200},
         'E',
         7,
         ElectronumericsBlank,
         ElectronumericsResult,
         ElectronumericsClock,
         nullptr,
         R::Queued,
         C::Running,
         K::Frames,
         TestPatterns::Electronumerics},
        {"TAG Heuer mode \"000\"", 1, Baud9600, 'N', 8, Mode000Blank, Mode000Result, Mode000Clock, nullptr, R::Queued,
         C::Running, K::Frames, TestPatterns::Mode000},
        {"TAG Heuer mode \"000+010\" (coming soon)", 2, Baud9600, 'N', 8, SouthernCrossBlank, EmptyResult, AlgeClock,
         nullptr, R::Queued, C::Running, K::Frames, nullptr},
        {"TAG Heuer mode \"801\" in Dual Sequential", 2, Baud9600, 'N', 8, Mode801Blank, Mode801Result, Mode801Clock,
         nullptr, R::Queued, C::Running, K::Frames, TestPatterns::Mode801},
        {"RaceAmerica / Chronomix", 1, Baud9600, 'N', 8, ChronomixBlank, ChronomixResult, ChronomixClock, nullptr,
         R::Queued, C::Running, K::Frames, TestPatterns::Chronomix},
        {"Daktronics 7000  (generic text output)", 1, Baud9600, 'N', 8, Nothing, NoResult, NoClock, nullptr, R::NotSent,
         C::NotShown, K::Frames, TestPatterns::DAK7000},
        {"TAG HL 980 (Alpha Numeric)", 1, Baud9600, 'N', 8, HL980Blank, HL980Result, HL980Clock, nullptr, R::Queued,
         C::Running, K::Frames, TestPatterns::HL980},
        {"Microgate Microtab (0)", 1, MicrotabBauds, 'N', 8, MicrotabBlank1, MicrotabResult1, MicrotabClock1, nullptr,
         R::Queued, C::Running, K::Microtab, TestPatterns::Microtab},
        {"2 x Microgate Microtab (1/2)", 2, MicrotabBauds, 'N', 8, MicrotabBlank2, MicrotabResult2, MicrotabClock2,
         nullptr, R::Queued, C::Running, K::Microtab, TestPatterns::TwoMicrotabs},
    }};
    // ClockStart is set only in the two Southern Cross rows. Row 11 is OnItsOwn too but has none,
    // so a caller must test the pointer itself before calling it. Test is null in rows 0 and 14.
    return table;
}

} // namespace

const ScoreboardLineType& ScoreboardLine(int sbIndex) {
    // A number such as -1 or 21 becomes 0 before it is used as an index. The table is static, so a
    // caller may keep the returned reference.
    if (sbIndex < 0 || sbIndex >= NumScoreboardTypes) sbIndex = 0;
    return Table()[static_cast<std::size_t>(sbIndex)];
}

std::vector<std::string> ScoreboardTypeItems() {
    std::vector<std::string> items;
    // The items come in row order, so the position picked in the list can serve as SBIndex
    // unchanged.
    for (const ScoreboardLineType& row : Table())
        items.push_back(row.Text);
    return items;
}

SerialLineSettings ScoreboardLineSettings(int sbIndex, int baud) {
    const ScoreboardLineType& row = ScoreboardLine(sbIndex);
    SerialLineSettings line;
    const bool offered = std::find(row.Bauds.begin(), row.Bauds.end(), baud) != row.Bauds.end();
    // For type 1, 2400 stays 2400, while 4800 or 0 gives 1200, the first of its list. "none" has
    // an empty list, so there 4800 stays 4800, and 0 or a negative number gives 9600.
    line.Baud = offered ? baud : row.Bauds.empty() ? (baud > 0 ? baud : 9600) : row.Bauds.front();
    line.Parity = row.Parity;
    line.DataBits = row.DataBits;
    line.StopBits = 1;
    return line;
}
