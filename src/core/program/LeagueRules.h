#pragma once
// The rules of each high-school league as its explanation window shows them: a caption and the lines of the
// memo, chosen by the text of the header page's league choice.

#include <string>
#include <vector>

struct LeagueRulesText {
    std::string Caption;
    std::vector<std::string> Lines;
};

// Any text that names no league gives the general explanation.
LeagueRulesText LeagueRulesFor(const std::string& leagueText);
