#pragma once
// The export file: one line per competitor with the chosen personal fields, result groups and combined
// times, comma- or tab-separated, with an optional header line. Every line ends with CR LF; the text is
// Windows-1252, as the race holds it.
//
// A text field that a spreadsheet would run as a formula (one beginning with "=", "+", "-" or "@") is written
// with an apostrophe in front, which spreadsheets show as text; the imports take the apostrophe off again.

#include "core/race/Race.h"

#include <array>
#include <string>
#include <string_view>

constexpr int ExportFieldCount = 24;
constexpr int ExportResultItemCount = 4;

// The items of the field list and the captions of the header line, in the order of a line.
struct ExportFieldName {
    const char* Item;
    const char* Header;
};
extern const std::array<ExportFieldName, ExportFieldCount> ExportFields;
// "Course", "Result", "Handicap", "Medal": the items of the result list and their header captions.
extern const std::array<ExportFieldName, ExportResultItemCount> ExportResultItems;
// The results choices, by their index.
extern const std::array<const char*, 5> ExportResultsModes;

enum ExportResultsMode { ResultsNone = 0, ResultsBestOnly, ResultsBestEachCourse, ResultsFirst2Single, ResultsAll };

struct ExportOptions {
    std::array<bool, ExportFieldCount> Fields;
    std::array<bool, ExportResultItemCount> ResultItems;
    bool Tab = false;
    bool HeaderLine = true;
    bool TextQuoted = true;
    int Results = ResultsBestEachCourse;
    bool CombinedDualCrs = false;
    bool CombinedSingleCrs = false;
    bool SecondsOnly = false;
    std::string Course1Name;
    std::string Course2Name;

    ExportOptions() {
        Fields.fill(true);
        ResultItems.fill(true);
    }
};

// A text that begins with "=", "+", "-" or "@", or with apostrophes before one of them (so that the imports,
// which take one apostrophe off, give back exactly what the race held).
bool FormulaLike(std::string_view value);
// The value with an apostrophe in front when it is formula-like.
std::string FormulaSafeText(const std::string& value);

std::string ExportHeaderLine(const ExportOptions& options);
// The line of competitor Index of the race, without its CR LF.
std::string ExportCompLine(RaceType& race, const ExportOptions& options, int Index);
// The whole file: the header line when chosen, then the lines of the competitors Start..Fini.
std::string ExportFileText(RaceType& race, const ExportOptions& options, int Start, int Fini);
// At most MaxLines lines of the file as the preview shows them: the header line when chosen, then competitor
// lines from Start, never past Fini.
std::string ExportPreviewText(RaceType& race, const ExportOptions& options, int Start, int Fini, int MaxLines);

// The name completed by the file type chosen: 1 adds ".csv" and 2 ".txt" unless the name ends so in any case;
// 3 keeps it as typed.
std::string ExportFileName(const std::string& name, int FilterIndex);

inline constexpr const char* ExportFilter = "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|Any File (*.*)|*.*";
inline constexpr const char* ExportFileError = "Error with Export file\r\r";
inline constexpr const char* NoCompetitorsToExport = "Export\r\rNo competitors in race yet!";

// "12 Competitors to Export" and "Export 12 Competitors".
std::string ExportNumberText(int Count);
std::string ExportCaption(int Count);

enum class ExportOutcome { Written, NotWritten, Failed };

// The OK button: the file choice, the name completed by its type, the overwrite question, and the file
// written in one atomic replace. Failed after the error message: the window stays open for another try.
ExportOutcome SaveExportFile(RaceType& race, const ExportOptions& options, int Start, int Fini,
                             const std::string& Folder);
