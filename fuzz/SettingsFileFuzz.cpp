// Arbitrary bytes as a settings file, either as they are or as logical lines put through the writer (so the
// element rules are reached). Reading must leave the program's records alone, and what was read must write
// out and read back to the same file.
#include "DataFileInput.h"
#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"
#include "core/files/SkiArea.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Written(const SettingsType& s) {
    DataFileWriter writer;
    WriteSettings(writer, s);
    return writer.Bytes();
}

SettingsType Read(const std::string& bytes, bool& clean) {
    SettingsType s;
    DefaultDefaults(s.Defaults);
    DataFileReader reader(bytes);
    clean = ReadSettings(reader, s);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes;
    if (data[0] & 1) {
        bytes = input;
    } else {
        bytes = EncodedDataFileLines(input);
    }

    const DefaultsType defaultsBefore = Defaults;
    const SkiAreaType skiAreaBefore = SkiArea;
    bool clean = false;
    SettingsType once = Read(bytes, clean);
    if (!(Defaults == defaultsBefore) || !(SkiArea == skiAreaBefore)) std::abort();

    const std::string first = Written(once);
    SettingsType twice = Read(first, clean);
    if (!clean || Written(twice) != first) std::abort();
    return 0;
}
