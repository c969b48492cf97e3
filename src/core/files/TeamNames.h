#pragma once
// The team-names file "Teams2015.VLM" of the data folder: the declaration, the root "TamselTeams" and one
// line per team name ('<FT>name</FT>' series/league, '<ST>' resort, '<CT>' ski club), each line scrambled
// from key position 1 so that it decodes on its own. Database updates extend or empty it; it is read once at
// start-up into the team lists.

#include <filesystem>
#include <string>

inline constexpr const char* TeamNamesFileName = "Teams2015.VLM";
inline constexpr const char* TeamNamesRoot = "TamselTeams";

std::filesystem::path TeamNamesPath();

// Adds the names of the file to the team lists. A missing file is no error; a line that does not decode is
// skipped, the rest is read, and "Unable to read Team Names file" is shown once.
void LoadTeamNames();

// The file as an update extends it: the lines collect in memory and reach the disk in one atomic replace at
// Close, so that a failure leaves the old file whole.
class TeamNamesAppender {
public:
    // Takes the file as it is, or starts it with the declaration and root when missing. Throws
    // DataFileError when the existing file cannot be read.
    TeamNamesAppender();
    // The old names are gone; the file starts again with the declaration and root.
    void Clear();
    // Tag "FT", "ST" or "CT".
    void Append(const std::string& tag, const std::string& name);
    // Throws FileWriteError; the file on disk is then the old one.
    void Close();

private:
    void Start();

    std::string bytes_;
    bool changed_ = false;
};
