#pragma once
// Every line of the timing log, page after page, without the blanks that pad it.

#include "core/timing/TimingLog.h"

#include <string>
#include <vector>

inline std::vector<std::string> AllLogLines() {
    std::vector<std::string> lines;
    for (int page = 1; page <= TimingLog.NumberPages(); ++page)
        for (std::string line : TimingLog.PageLines(page)) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
        }
    return lines;
}
