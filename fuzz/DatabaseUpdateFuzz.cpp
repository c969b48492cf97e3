// An update file from the results server, as logical lines (each encoded here with the running key, so
// that the element grammar is explored) and as raw bytes. Applying it must never crash, hang or write
// outside the data folder, whatever the blocks, values and messages hold.
#include "core/files/LineCodec.h"
#include "core/files/SetDataPath.h"
#include "core/files/TeamLists.h"
#include "core/files/TeamNames.h"
#include "core/race/TextAndTime.h"
#include "core/racers/DatabaseUpdate.h"
#include "core/racers/RacerDatabase.h"
#include "support/ScriptedPrompter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

struct ScratchFolder {
    // Every apply syncs the settings and team-names files: in memory when the machine offers it.
    ScratchFolder()
        : Path((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path()) /
               ("velmora-fuzz-update-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Path / UpdateFolderName);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::filesystem::path Path;
};

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

void Apply(const std::string& bytes) {
    const auto& folder = Folder().Path;
    std::filesystem::remove(folder / DBFileName);
    std::filesystem::remove(folder / TeamNamesFileName);
    {
        std::ofstream out(folder / UpdateFolderName / "VelmoraUpdate-000120151215.vlm", std::ios::binary);
        out << bytes;
    }
    TeamLists = TeamListsType{};
    OpenDatabase();
    std::string upgrade;
    ApplyDatabaseUpdates("VelmoraUpdate-000120151215.vlm", upgrade);
    CloseDatabase();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataPath = Folder().Path.string() + "/";
    ScopedPrompter prompter;
    prompter->Answer(MsgAnswer::OK);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // A first byte '!' hands the rest over as the file's raw bytes.
    if (!input.empty() && input[0] == '!') {
        Apply(std::string(input.substr(1)));
        return 0;
    }
    std::string encoded;
    int KeyPos = 1;
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        encoded += EncodeFileLine(KeyPos, input.substr(at, end - at)) + "\r\n";
        at = end + 1;
    }
    Apply(encoded);
    return 0;
}
