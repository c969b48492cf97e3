#pragma once
// The choices of the ski-area window: the participating ski areas with the numbers the organisation gave
// them, and what the window's OK does with a choice.

#include "core/files/SkiArea.h"

#include <string>
#include <vector>

struct SkiAreaEntry {
    const char* Name;
    int Number;
};

// The participating ski areas, sorted by name.
const std::vector<SkiAreaEntry>& SkiAreaEntries();

inline constexpr const char* NoneOfTheseEntry = "- none of these -";
inline constexpr const char* SkiAreaNeededMessage = "A Ski Area Name and Number must be selected!";
inline constexpr const char* SkiAreaNumberRangeMessage = "The Ski Area Number must be a whole number from 1 to 999";
constexpr int MaxSkiAreaNumber = 999;

// Name: the text before the last " ("; number: the whole number between that "(" and the closing ")". False
// when the text holds no such number in 1..999.
bool SplitSkiAreaChoice(const std::string& text, std::string& name, int& number);

// The window's OK: the chosen entry (for "- none of these -" the name and number asked for in two input
// boxes) and the system number become the installation's identity, the settings are saved and the caption
// follows. False when the operator cancelled an input or gave a number outside 1..999 (after saying so):
// the window then stays open and nothing changed.
bool SkiAreaChosen(const std::string& choiceText, const std::string& systemNumberText);
