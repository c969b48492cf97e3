#pragma once
// Fuzz input for the readers of the data files: logical lines, one per LF, scrambled and spelled out as the
// writers do, so that a reader gets past the line codec to its elements.

#include "core/files/LineCodec.h"

#include <string>
#include <string_view>

inline std::string EncodedDataFileLines(std::string_view text) {
    DataFileWriter writer;
    int keyPos = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        WriteXMLLine(writer, keyPos, text.substr(start, end - start));
        start = end + 1;
    }
    return writer.TakeBytes();
}
