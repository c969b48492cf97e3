// A racer database file of arbitrary bytes: opening it, building the indexes, searching and looking up
// chips must never crash or read outside a record, whatever the length bytes say.
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The process id in the name keeps fuzzers running side by side out of each other's database.
struct ScratchFolder {
    ScratchFolder() : Path(std::filesystem::temp_directory_path() / ("velmora-fuzz-db-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Path);
    }
    ~ScratchFolder() {
        // With an error code, remove_all does not throw on a file-system failure; an exception
        // leaving a destructor would terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::filesystem::path Path;
};

// The static folder is made on the first call, shared by every later input and removed at exit.
// The slash is needed because file names are appended to the path as plain text.
std::string Folder() {
    static const ScratchFolder folder;
    return folder.Path.string() + "/";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Whole records only: a shorter tail is not decoded, as that would read past the input.
    for (size_t at = 0; at + DBRecordSize <= size; at += DBRecordSize)
        (void)DecodeDBComp(data + at);

    DataPath = Folder();
    std::string path = DataPath + DBFileName;
    // Mode "wb" truncates, so no bytes of the previous input's database remain.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        OpenDatabase();
        const DBIndexesType& ix = DBIndexes();
        int count = 0;
        DBListType list;
        for (const auto& e : ix.NameIndex) {
            std::string key(e.KeyText());
            // Prefixes grow by three: an 8-character key is searched by its first 1, 4 and 7
            // characters.
            for (std::size_t n = 1; n <= key.size(); n += 3)
                SearchDatabase(key.substr(0, n), count, list);
            break;
        }
        for (const auto& e : ix.IDIndex)
            SearchDatabase(std::string(e.KeyText()), count, list);
        int pos = 0;
        for (const auto& c : ix.ChipIDIndex.Entries)
            FindChipID(c.ChipID, pos);
        SearchDatabase(std::string(reinterpret_cast<const char*>(data), size < 12 ? size : 12), count, list);
        if (ix.IDIndex.size() > 0) {
            DBCompType r = ReadDBComp(ix.IDIndex.front().Record);
            SaveDBComp(r, true);
            DeleteDBComp(r.ID);
        }
    } catch (const DBError&) {
    }
    // Outside the try, so the database is also closed after a DBError has cut the steps short.
    CloseDatabase();
    return 0;
}
