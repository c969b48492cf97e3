// Arbitrary bytes as a data file: every line is decoded and split, bad lines are skipped, and each valid hex
// line must encode back to itself from the same key position.
#include "core/files/LineCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsCanonicalHex(std::string_view line) {
    if (line.size() % 2 != 0 || line.size() > 2 * MaxDecodedChars) return false;
    for (char c : line)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    int start = size > 0 ? data[0] % 45 - 2 : 0; // also the odd starting positions: 0, negative, above 20

    DataFileReader lines(bytes);
    std::string_view line;
    int keyPos = start;
    while (lines.NextLine(line)) {
        int before = keyPos;
        try {
            std::string decoded = DecodeFileLine(keyPos, line);
            if (IsCanonicalHex(line)) {
                int again = before;
                if (EncodeFileLine(again, decoded) != line || again != keyPos) std::abort();
            }
        } catch (const DataFileError&) {
        }
        if (keyPos < 1 && !line.empty()) std::abort();
    }

    DataFileReader reader(bytes);
    keyPos = start;
    std::string tag, value;
    int32_t n = 0;
    while (!reader.Eof()) {
        try {
            ReadXMLLine(reader, keyPos, tag, value, n);
        } catch (const DataFileError&) {
        }
        if (value.size() > MaxValueChars) std::abort();
    }
    return 0;
}
