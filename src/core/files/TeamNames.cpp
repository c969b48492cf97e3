/*
 * Moves team names between the scrambled file and the team lists. Loading decodes line by line and
 * sends each name to a list by its tag. Updating goes through a TeamNamesAppender, which gathers
 * the file's bytes on construction, extends them with Append or starts over with Clear, and writes
 * to disk only in Close. Changes not followed by Close are lost.
 */
#include "core/files/TeamNames.h"

#include "core/files/AtomicFile.h"
#include "core/files/LineCodec.h"
#include "core/files/SetDataPath.h"
#include "core/files/TeamLists.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

std::filesystem::path TeamNamesPath() {
    return DataFile(TeamNamesFileName);
}

void LoadTeamNames() {
    const std::filesystem::path path = TeamNamesPath();
    if (!std::filesystem::exists(path)) return;
    // Runs before any name is added, because an empty text is dropped once the resort list has
    // entries.
    AddToShopTeamCombo("");
    bool failed = false;
    try {
        DataFileReader file = DataFileReader::FromFile(path);
        bool inRoot = false;
        while (!file.Eof()) {
            int KeyPos = 1;
            std::string tag, value;
            int32_t number = 0;
            try {
                ReadXMLLine(file, KeyPos, tag, value, number);
            } catch (const DataFileError&) {
                failed = true; // every line stands alone: the next one still reads
                continue;
            }
            // Lines up to and including the root only lead in; names count after it.
            if (!inRoot) {
                inRoot = tag == TeamNamesRoot;
            } else if (tag == std::string("/") + TeamNamesRoot) {
                break;
            } else if (tag == "FT") {
                AddToFamilyTeamCombo(value);
            } else if (tag == "ST") {
                AddToShopTeamCombo(value);
            } else if (tag == "CT") {
                AddToClubTeamCombo(value);
            }
        }
    } catch (const DataFileError&) {
        failed = true;
    }
    if (failed) ShowError("Unable to read Team Names file");
}

TeamNamesAppender::TeamNamesAppender() {
    const std::filesystem::path path = TeamNamesPath();
    if (!std::filesystem::exists(path)) {
        Start();
        return;
    }
    DataFileReader file = DataFileReader::FromFile(path);
    std::string_view line;
    while (file.NextLine(line)) {
        // Old lines are carried over without being decoded.
        bytes_.append(line);
        bytes_ += "\r\n";
    }
}

void TeamNamesAppender::Start() {
    DataFileWriter lines;
    int KeyPos = 1;
    WriteXMLLine(lines, KeyPos, XMLDeclaration);
    // Back to 1 for the second line, since LoadTeamNames starts decoding each line there.
    KeyPos = 1;
    WriteXMLLine(lines, KeyPos, std::string("<") + TeamNamesRoot + ">");
    bytes_ = lines.Bytes();
    changed_ = true;
}

void TeamNamesAppender::Clear() {
    Start();
}

void TeamNamesAppender::Append(const std::string& tag, const std::string& name) {
    DataFileWriter line;
    int KeyPos = 1;
    WriteXMLElement(line, KeyPos, 0, tag, name);
    bytes_ += line.Bytes();
    changed_ = true;
}

void TeamNamesAppender::Close() {
    if (changed_) WriteFileAtomic(TeamNamesPath(), bytes_);
    // Not reached when the write throws, so a second Close tries again.
    changed_ = false;
}
