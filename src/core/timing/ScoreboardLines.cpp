/*
 * Answers from one fixed table what each scoreboard type is called and how its serial line is set.
 * SBIndex is the position of a row, so the list of texts, the look-up and the line settings all
 * follow the same order.
 */
#include "core/timing/ScoreboardLines.h"

#include <algorithm>
#include <array>

namespace {

// Nothing in a row names its index: moving or removing one would turn a stored SBIndex into
// another type, which is why the unused entry still holds its place.
const std::array<ScoreboardLineType, NumScoreboardTypes>& Table() {
    static const std::array<ScoreboardLineType, NumScoreboardTypes> table = {{
        {"none", {}, 'N', 8},
        {"TAG Heuer 502/503/505", {1200, 2400, 9600}, 'N', 8},
        {"ALGE", {2400, 9600}, 'N', 8},
        {"Orvane", {1200, 2400, 9600}, 'N', 8},
        {"Two x Orvane", {1200, 2400, 9600}, 'N', 8},
        {"Southern Cross", {1200, 2400}, 'N', 8},
        {"2 x Southern Cross", {1200, 2400}, 'N', 8},
        {"TAG Heuer CP705's Alge Output", {1200, 2400, 9600}, 'N', 8},
        {"TAG HL 990 (mode 801)", {9600}, 'N', 8},
        {"Dual ALGE (chan. 2/4)", {2400, 9600}, 'N', 8},
        {"Phoenix A", {2400, 9600}, 'N', 8},
        {"--option not used--", {9600}, 'E', 8},
        {"Electronumerics", {1200}, 'E', 7},
        {"TAG Heuer mode \"000\"", {9600}, 'N', 8},
        {"TAG Heuer mode \"000+010\" (coming soon)", {9600}, 'N', 8},
        {"TAG Heuer mode \"801\" in Dual Sequential", {9600}, 'N', 8},
        {"RaceAmerica / Chronomix", {9600}, 'N', 8},
        {"Daktronics 7000  (generic text output)", {9600}, 'N', 8},
        {"TAG HL 980 (Alpha Numeric)", {9600}, 'N', 8},
        {"Microgate Microtab (0)", {1200, 2400, 4800, 9600}, 'N', 8},
        {"2 x Microgate Microtab (1/2)", {1200, 2400, 4800, 9600}, 'N', 8},
    }};
    return table;
}

} // namespace

const ScoreboardLineType& ScoreboardLine(int sbIndex) {
    if (sbIndex < 0 || sbIndex >= NumScoreboardTypes) sbIndex = 0;
    return Table()[static_cast<std::size_t>(sbIndex)];
}

std::vector<std::string> ScoreboardTypeItems() {
    std::vector<std::string> items;
    for (const ScoreboardLineType& row : Table())
        items.push_back(row.Text);
    return items;
}

SerialLineSettings ScoreboardLineSettings(int sbIndex, int baud) {
    const ScoreboardLineType& row = ScoreboardLine(sbIndex);
    SerialLineSettings line;
    const bool offered = std::find(row.Bauds.begin(), row.Bauds.end(), baud) != row.Bauds.end();
    // A rate the type offers is kept; otherwise its first one is taken, so type 2 asked for 1200
    // opens at 2400. "none" offers no rates: it keeps a positive rate and else gets 9600.
    line.Baud = offered ? baud : row.Bauds.empty() ? (baud > 0 ? baud : 9600) : row.Bauds.front();
    line.Parity = row.Parity;
    line.DataBits = row.DataBits;
    line.StopBits = 1;
    return line;
}
