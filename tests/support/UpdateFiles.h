#pragma once
// Update files as the results server writes them: the declaration, the root, the elements, each line
// through the line codec with one running key position.

#include "core/files/LineCodec.h"

#include <string>
#include <vector>

inline std::string UpdateFileBytes(const std::vector<std::string>& elements) {
    std::vector<std::string> lines = {XMLDeclaration, "<VelmoraUpdate>"};
    lines.insert(lines.end(), elements.begin(), elements.end());
    lines.push_back("</VelmoraUpdate>");
    std::string bytes;
    int KeyPos = 1;
    for (const std::string& line : lines)
        bytes += EncodeFileLine(KeyPos, line) + "\r\n";
    return bytes;
}

// Count new racers with IDs from FirstID on.
inline std::vector<std::string> NewRacerElements(int count, int FirstID = 50000000) {
    std::vector<std::string> elements;
    elements.reserve(static_cast<std::size_t>(count) * 5);
    for (int i = 0; i < count; ++i) {
        elements.push_back("  <CoNew>");
        elements.push_back("    <ID>" + std::to_string(FirstID + i) + "</ID>");
        elements.push_back("    <F>Racer</F>");
        elements.push_back("    <L>Number" + std::to_string(i) + "</L>");
        elements.push_back("  </CoNew>");
    }
    return elements;
}
