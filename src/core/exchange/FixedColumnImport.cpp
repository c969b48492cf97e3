/*
 * Imports competitors from a delimited file whose columns follow a fixed field order, reduced to
 * the fields chosen. RunFixedImport reads the records, hands them to ApplyFixedImport and tells
 * the operator the outcome. ApplyFixedImport matches records to competitors by bib, adds those it
 * does not find, and fills each through SetField. It works on a copy of the race, which replaces
 * the original only after the last record has gone through.
 */
#include "core/exchange/FixedColumnImport.h"

#include "core/exchange/CompetitorImport.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <memory>

// The position here is the field number that FixedImportColumns returns and SetField switches on,
// so both must change together.
const std::array<const char*, FixedImportFieldCount> FixedImportFields = {"Bib",
                                                                          "Tamsel ID",
                                                                          "Last Name",
                                                                          "First Name",
                                                                          "Initial",
                                                                          "Address",
                                                                          "City",
                                                                          "State",
                                                                          "Zip",
                                                                          "Country",
                                                                          "Birthdate (mm/dd/yyyy)",
                                                                          "Race Age",
                                                                          "Sex (M/F)",
                                                                          "Discipline Abbrev.",
                                                                          "Family/Friends Team",
                                                                          "Ski Club Team",
                                                                          "Ski Resort Team",
                                                                          "EMail"};

namespace {

// Blanks do not separate, but letters do: "3/17/05" and "3-17-05" both have two separators, while
// "Mar 17 2005" has three and is refused by FixedImportBirthDate.
bool DateSeparator(char c) {
    return c != ' ' && (c < '0' || c > '9');
}

// Plain text fields are overwritten even by an empty text. Initial, birthdate, age, sex and
// discipline change only when the input is usable, so a bad value leaves what the competitor
// already had.
void SetField(CompType& comp, int field, const std::string& raw, int32_t raceDate) {
    const std::string text = ImportedText(raw);
    switch (field) {
    case 0:
        comp.Bib = ImportedBib(raw);
        return;
    case 1:
        comp.ID = text;
        return;
    case 2:
        comp.LastName = text;
        return;
    case 3:
        comp.FirstName = text;
        return;
    case 4:
        if (!text.empty()) comp.Initial = UpCase(text[0]);
        return;
    case 5:
        comp.Address = text;
        return;
    case 6:
        comp.City = text;
        return;
    case 7:
        comp.State = text;
        return;
    case 8:
        comp.Zip = text;
        return;
    case 9:
        comp.Country = text;
        return;
    case 10: {
        int32_t date = 0;
        if (FixedImportBirthDate(text, date) && PlausibleBirthDate(date, raceDate)) comp.Birthdate = date;
        return;
    }
    case 11: {
        int32_t age = 0;
        if (ImportedAge(text, age)) comp.Age = age;
        return;
    }
    case 12:
        if (!text.empty() && (UpCase(text[0]) == 'M' || UpCase(text[0]) == 'F')) comp.Sex = UpCase(text[0]);
        return;
    case 13:
        if (!text.empty() && IsDisciplineCode(text[0])) comp.Discipline = text[0];
        return;
    case 14:
        comp.TeamName[1] = text;
        return;
    case 15:
        comp.TeamName[3] = text;
        return;
    case 16:
        comp.TeamName[2] = text;
        return;
    default:
        comp.EMail = text;
        return;
    }
}

} // namespace

std::vector<int> FixedImportColumns(const FixedImportChoice& choice) {
    std::vector<int> columns;
    for (int f = 0; f < FixedImportFieldCount; ++f)
        if (choice.Fields[static_cast<std::size_t>(f)]) columns.push_back(f);
    return columns;
}

// Date is written only on success. For "3/17/05" the separators are at 1 and 4, which gives month
// 3, day 17 and year 5; the year becomes 2005 and Date 20050317.
bool FixedImportBirthDate(const std::string& text, int32_t& Date) {
    std::size_t first = std::string::npos, second = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!DateSeparator(text[i])) continue;
        if (first == std::string::npos)
            first = i;
        else if (second == std::string::npos)
            second = i;
        else
            return false;
    }
    if (second == std::string::npos) return false;
    const int32_t month = StrToIntSafe(text.substr(0, first));
    const int32_t day = StrToIntSafe(text.substr(first + 1, second - first - 1));
    int32_t year = StrToIntSafe(text.substr(second + 1));
    // Two-digit years turn at 15: 15 is read as 2015 and 16 as 1916. Longer years are kept as
    // given.
    if (year >= 0 && year <= 15)
        year += 2000;
    else if (year >= 16 && year <= 99)
        year += 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0 || year > 9999) return false;
    Date = year * 10000 + month * 100 + day;
    return true;
}

bool ApplyFixedImport(RaceType& race, const FixedImportChoice& choice, const std::vector<DelimitedRecord>& records,
                      int32_t RaceDate, int& Added, int& badLine, std::string& problem) {
    Added = 0;
    badLine = 0;
    const std::vector<int> columns = FixedImportColumns(choice);
    int bibColumn = -1;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k] == 0) bibColumn = static_cast<int>(k);

    // Every change goes to this copy, so a refused line or an exception part way through the
    // records leaves the caller's race as it was.
    auto scratch = std::make_unique<RaceType>(race);
    ImportBibIndex bibs(*scratch);
    enum { NotAsked, Overwrite, Skip } duplicates = NotAsked;
    int added = 0;
    for (const DelimitedRecord& record : records) {
        if (record.Fields.empty()) continue; // a blank line is no competitor
        // A record too short to reach the bib column is treated as having an empty bib.
        const std::string bib = bibColumn >= 0 && static_cast<std::size_t>(bibColumn) < record.Fields.size()
                                    ? ImportedBib(record.Fields[static_cast<std::size_t>(bibColumn)])
                                    : std::string();
        // Index 0 means no match. Without a bib column nothing can be matched, so each record adds
        // a competitor.
        int index = bibColumn >= 0 ? bibs.Find(*scratch, bib) : 0;
        if (index != 0) {
            // Asked once, at the first duplicate; the answer then holds for the rest of the file.
            if (duplicates == NotAsked) duplicates = ConfirmOKCancel(FixedImportDuplicateQuestion) ? Overwrite : Skip;
            if (duplicates == Skip) continue;
        } else {
            index = AddImportedComp(*scratch, bibs, bib, problem);
            // One competitor that cannot be added ends the whole import, with the line its record
            // starts on reported.
            if (index == 0) {
                badLine = record.Line;
                return false;
            }
        }
        // Overwritten competitors count as well as new ones; skipped duplicates do not.
        ++added;
        CompType& comp = scratch->Comps[index];
        // A short record leaves the fields it does not reach untouched, and values beyond the
        // chosen columns are ignored.
        const std::size_t reached = std::min(columns.size(), record.Fields.size());
        for (std::size_t k = 0; k < reached; ++k)
            SetField(comp, columns[k], record.Fields[k], RaceDate);
    }
    race = std::move(*scratch);
    Added = added;
    return true;
}

void RunFixedImport(RaceType& race, const FixedImportChoice& choice, const std::string& path, int32_t RaceDate) {
    std::vector<DelimitedRecord> records;
    std::string problem;
    if (!ReadImportRecords(path, choice.Separator, choice.LinesToIgnore, FixedImportMaxFields, records, problem)) {
        ShowError(RefusedImportText(path, 0, problem));
        return;
    }
    int added = 0, badLine = 0;
    bool done = false;
    try {
        done = ApplyFixedImport(race, choice, records, RaceDate, added, badLine, problem);
    } catch (const std::exception& e) {
        // An exception leaves done false, so it is reported through the same message as a refused
        // record.
        problem = e.what();
    }
    if (!done) {
        ShowError(RefusedImportText(path, badLine, problem));
        return;
    }
    ShowInformation(std::to_string(added) + " Competitors Imported");
}
