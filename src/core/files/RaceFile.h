#pragma once
// A race on disk: one race file in the data folder with the race header, every competitor with its runs, the
// pages of the timing log and the raw timer data, in the scrambled line form of the data files with one
// running key position for the whole file.
//
// Saving replaces the file in one atomic step, so the file on disk is always a whole race. Loading reads the
// whole file into a scratch race first; the race in memory is replaced only when every line was read, so a
// file that does not read leaves the race (and whatever the autosave writes from it) as it was.

#include "core/race/RaceDecl.h"
#include "core/seams/RaceFileCatalog.h"

#include <string>

inline constexpr const char* RaceFileVersion = "1.01";

// "VLM " + ski-area number (3 digits) + system number (left out for 1) + " mm_dd_yyyy " + the safe
// description + ".race": the name of the race in memory, without folder.
std::string RaceFileName(const RaceType& race);
// The same name for another description and date (yyyymmdd).
std::string RaceFileNameFor(const std::string& Description, int RaceDate);
// Every character other than 0-9, A-Z and a-z becomes "_".
std::string MakeFileNameSafe(const std::string& S);
// No competitors, no weather or comments, status "Needs to be sent" and not a high-school race. An empty race
// is never written.
bool RaceIsEmpty(const RaceType& race);
// Whether the data folder holds a race file of the description with the race's date.
bool RaceFileOfDescriptionExists(const std::string& Description, int32_t RaceDate);
// The same answer for the run pool; the program installs it.
class DataFolderRaceFiles : public RaceFileCatalog {
public:
    bool RaceFileOfDescriptionExists(const std::string& Description, int32_t RaceDate) override {
        return ::RaceFileOfDescriptionExists(Description, RaceDate);
    }
};

// Writes the race into Folder under RaceFileName. True when the file was written, or when the race is empty
// and nothing had to be; false after "Unable to Save Race File" or when the operator kept a file that holds
// another race.
bool SaveRace(RaceType& race, const std::string& Folder);
// SaveRace, telling a file that the operator kept (it holds another race) from a save that failed.
enum class RaceSaveOutcome { Saved, KeptOtherRace, Failed };
RaceSaveOutcome SaveRaceOutcome(RaceType& race, const std::string& Folder);
// The save of every minute: SaveRace, except that a file of another race that the operator has kept once is
// not asked about again; the race on screen waits for another description or date, or for a save the operator
// asks for.
bool AutosaveRace(RaceType& race, const std::string& Folder);
// Mode 1: the whole race (the caller emptied the race with NewRace). Mode 2: only the competitors, without
// runs, after those already there. False when the file is missing (nothing said) or did not read ("Unable to
// Read Race File"); the race is then unchanged.
bool LoadRace(RaceType& race, const std::string& FileName, int Mode);
// Monotonic ms of the last save (the race-file save sets it) and of the last race load.
extern int64_t TimeSaved;
extern int64_t RaceLoadedTime;
// LoadRace on the bytes of a file already read; FileName names it in messages.
bool LoadRaceBytes(RaceType& race, const std::string& Bytes, const std::string& FileName, int Mode);

// Whether the bytes read as a whole race file in the mode, read into an empty race as LoadRace after NewRace
// reads them; nothing in memory changes. Lets a command keep the race in memory when the file will not load.
bool RaceFileReads(const std::string& Bytes, int Mode);

// The file as SaveRace writes it.
std::string RaceFileBytes(RaceType& race);

// A new race holds no file yet: a save over an existing file of its name asks first. NewRace calls it.
void ForgetRaceFiles();
