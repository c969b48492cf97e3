#pragma once
// Where a simulator reads its script: the file given, or standard input when none is.

#include <fstream>
#include <iostream>
#include <string>

// Nullptr, after saying so, when the file cannot be read.
inline std::istream* OpenScript(const std::string& path, std::ifstream& file) {
    if (path.empty()) return &std::cin;
    file.open(path);
    if (file) return &file;
    std::cerr << "cannot read " << path << "\n";
    return nullptr;
}
