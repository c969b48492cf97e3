#pragma once
// The script of the timer simulator: one impulse a line, "<input> <time> [bib]", where input is the raw
// input 1..16 and time the time of day h:mm:ss.fff; "E<bib> <m:ss.hh>" is an elapsed time of the ALGE
// TdC4000/8000. Blank lines and lines starting with '#' are skipped.

#include "core/timing/TimerDecoder.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

struct ScriptError {
    int Line = 0;
    std::string Text;
};

// The impulses of a script, or the first line that does not read.
bool ReadSimulatorScript(std::istream& in, std::vector<TimerReading>& impulses, ScriptError& error);

// "h:mm:ss.fff", "m:ss.fff" or "ss.fff" (one to three decimals) in ms.
std::optional<int32_t> ReadScriptTime(const std::string& text);
