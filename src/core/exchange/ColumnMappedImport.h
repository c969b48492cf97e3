#pragma once
// The import of a file of any column layout: each column has a use (a competitor field, a course time, or
// "--" for none), chosen by the operator and kept in the settings for the next file of the same layout. Each
// record adds a competitor, or for a bib the race has, is skipped, updates the mapped fields or replaces the
// competitor.
//
// A field that a record does not reach changes nothing, and neither does an empty course time: only a time,
// DNF or DSQ replaces the competitor's run on that course.

#include "core/exchange/DelimitedText.h"
#include "core/files/ImportOptions.h"
#include "core/race/Race.h"
#include "core/seams/ProgramUnits.h"

#include <cstdint>
#include <string>
#include <vector>

// Fields of a record when the columns are counted and when the records are imported.
constexpr std::size_t ImportCountMaxFields = 50;
constexpr std::size_t ImportReadMaxFields = 500;

inline constexpr const char* UnusedColumn = "--";

// The 25 uses a column can have, in the order of the drop-down list; the last two are named after the courses.
std::vector<std::string> ImportColumnUses(const std::string& Course1Name, const std::string& Course2Name);

// The number of columns: the most fields of any record.
int ImportColumnCount(const std::vector<DelimitedRecord>& records);

// The uses of the columns 1..NumColumns: those of Chosen where a row had one, else the saved use, else "--".
std::vector<std::string> ImportColumnRows(const ImportType& Saved, int NumColumns,
                                          const std::vector<std::string>& Chosen);
// The saved uses of columns the file does not have, as a warning for the operator; empty when all fit.
std::string MissingImportColumns(const ImportType& Saved, int NumColumns);

// The import window's own reading of a birth date (the competitor editor has a stricter one): trimmed month,
// day and year (two digits: 2000..2015 or 1916..1999), separated by any two non-digits.
namespace Import2 {
bool ParseBirthDate(const std::string& Text, int32_t& Date);
}

// The options as the settings keep them: old forms of the uses shortened as the settings always did.
ImportType SavedImportOptions(int Delimiter, int LinesToIgnore, int Overwrite, const std::vector<std::string>& Uses);

enum ImportOverwrite { DontOverwrite = 0, UpdateFields = 1, ReplaceComp = 2 };

struct MappedImportPlan {
    std::vector<std::string> Uses; // one per column, trimmed
    int Overwrite = DontOverwrite;
    std::string Course1Name;
    std::string Course2Name;
    int32_t DefaultPrice = 0;
    int32_t RaceDate = 0;
};

struct MappedImportCounts {
    int New = 0;
    int Dups = 0;
};

// The course-time columns whose course is no longer a course of the race, as a message; empty when none.
std::string StaleCourseColumns(const MappedImportPlan& plan);

// Imports the records. False, with the race as it was, the line and the reason, when the race has no room
// for the file's new competitors or runs.
bool ApplyMappedImport(RaceType& race, const MappedImportPlan& plan, const std::vector<DelimitedRecord>& records,
                       MappedImportCounts& counts, int& badLine, std::string& problem);

// The two lines of the summary for the duplicate choice.
std::string MappedImportSummary(int Overwrite, const MappedImportCounts& counts);

inline constexpr const char* NoBibColumnQuestion =
    "A column for 'Bib' was not defined.\r\rA new entry will be created for all entries in the import file";
inline constexpr const char* EmptyImportFile = "File is empty or doesn't contain any data";

enum class MappedImportOutcome { Done, StayOpen };

// The import of the OK button, after the options were saved: the question about a missing bib column, the
// records read and imported, and the summary or the reason nothing was imported. StayOpen when the operator
// has to change the mapping.
MappedImportOutcome RunMappedImport(RaceType& race, const MappedImportPlan& plan, const std::string& path,
                                    char Separator, int LinesToIgnore);

// The start-up step of the import: its file choice starts in the data folder.
class ImportFolderStep : public MappedImport {
public:
    void SetImportFolder() override;
};
