#pragma once
// What the two competitor imports share: reading the file, the records after the skipped lines, the text
// of a field as the race may hold it, bibs, new competitors, dates and the limit on competitors.
//
// Both imports work on a copy of the race and put it in place only when the whole file went in, so a file
// that is refused (or a race that runs out of room half-way) leaves the race exactly as it was.

#include "core/exchange/DelimitedText.h"
#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The folder that the file choice of the column-mapped import starts in; the folder of the last file chosen.
extern std::string ImportFolder;

inline constexpr const char* ImportFilter = "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|Any File (*.*)|*.*";
inline constexpr const char* ImportFileError = "Error with import file\r\r";

// The file's records after the first LinesToIgnore, at most MaxFields fields each. False, with the reason,
// when the file cannot be read or is not Windows-1252 text.
bool ReadImportRecords(const std::string& path, char separator, int LinesToIgnore, std::size_t MaxFields,
                       std::vector<DelimitedRecord>& records, std::string& problem);

// The field as a text of the race: the export's apostrophe before "=", "+", "-" or "@" comes off, "<" (which
// would end the value in the race file) becomes the code page's single angle quote, and a control character
// becomes a blank.
std::string ImportedText(const std::string& field);
// The field as a bib: as a text, without leading and trailing blanks, cut to 8, a forerunner or pacesetter bib
// upper-cased as its slot holds it.
std::string ImportedBib(const std::string& field);

// A birth date of yyyymmdd that a competitor of the race can have: born 1900 or later and not after the race.
bool PlausibleBirthDate(int32_t Date, int32_t RaceDate);
// A race age 0..99; a text that is no number reads as 0. False for a number outside 0..99.
bool ImportedAge(const std::string& field, int32_t& Age);
// A discipline code of the discount table.
bool IsDisciplineCode(char c);

// The competitors of the race by bib, as FindCompByBib finds them, kept up to date as an import adds them.
class ImportBibIndex {
public:
    explicit ImportBibIndex(const RaceType& race);
    // The slot of the bib, 0 when the race has none.
    int Find(const RaceType& race, const std::string& Bib) const;
    void Added(const std::string& Bib, int Index);

private:
    std::unordered_map<std::string, int> slots_;
};

// A new competitor for the bib: a forerunner or pacesetter bib in its temporary slot, any other as competitor
// NumComps + 1, cleared, with the sex "M", the discipline "A" and the country "USA". 0, with the reason, when
// there is no room.
int AddImportedComp(RaceType& race, ImportBibIndex& bibs, const std::string& Bib, std::string& problem);

// The reason AddImportedComp gives when the race holds its 1,500 competitors.
inline const std::string ImportLimitProblem = "Can't have more than " + std::to_string(MaxComps) + "Competitors!";

// The message of a refused file: "Line 12: " + what is wrong, and the note that the race is as it was.
std::string RefusedImportText(const std::string& path, int Line, const std::string& problem);
