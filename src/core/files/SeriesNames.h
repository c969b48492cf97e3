#pragma once
// The series names the header page's SeriesNameCombo offers: a setting of the installation, kept in the
// settings file ("SeriesNameItem"). A saved race adds its series name unless it is still being typed.

#include <string>
#include <vector>

struct SeriesNameListType {
    std::vector<std::string> SeriesNames;
    bool SeriesNameFocused = false; // SeriesNameCombo has the input focus: its text is still being typed
};

extern SeriesNameListType SeriesNameList;
