#pragma once
// The scoreboard types as the set-up window offers them: the list text, the baud rates a type can run at,
// and its parity and data bits. All types use one stop bit.

#include "core/timing/TimerTables.h"

#include <string>
#include <vector>

constexpr int NumScoreboardTypes = 21; // SBIndex 0..20

struct ScoreboardLineType {
    std::string Text;
    std::vector<int> Bauds; // empty for "none": the baud list is emptied and disabled
    char Parity = 'N';
    int DataBits = 8;
};

// A type outside 0..20 reads as "none".
const ScoreboardLineType& ScoreboardLine(int sbIndex);
std::vector<std::string> ScoreboardTypeItems();
// The line a scoreboard port opens with: the chosen baud (the type's first when 0 or not offered).
SerialLineSettings ScoreboardLineSettings(int sbIndex, int baud);
