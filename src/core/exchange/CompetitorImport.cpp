/*
 * Reads an import file into records and holds the rules by which a field becomes race data.
 * ReadImportRecords loads the bytes, has Windows1252Text check them, skips the lines above the
 * data and splits the rest. ImportBibIndex is filled once from a race, and AddImportedComp enters
 * each numbered competitor it appends, so that later records find it; both have to be used with
 * the same race.
 */
#include "core/exchange/CompetitorImport.h"

#include "core/exchange/ExportFile.h"
#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::string ImportFolder;

namespace {

// The race file's stand-in for "<".
constexpr char LessThanStandIn = '\x8B';

// Bibs are compared without regard to case: "a12" and "A12" share one key.
std::string Key(const std::string& Bib) {
    return UpperCase(Bib);
}

} // namespace

bool ReadImportRecords(const std::string& path, char separator, int LinesToIgnore, std::size_t MaxFields,
                       std::vector<DelimitedRecord>& records, std::string& problem) {
    records.clear();
    problem.clear();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        problem = "The file cannot be read.";
        return false;
    }
    std::string text = bytes.str();
    if (!Windows1252Text(text, problem)) return false;
    // Lines are skipped as lines, before the fields are read: the lines above the data need not be records.
    std::size_t start = 0;
    for (int skipped = 0; skipped < LinesToIgnore && start < text.size(); ++skipped) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            start = text.size();
            break;
        }
        // CR LF counts as one line end, and so does a lone CR or LF: in "a\r\nb" the start moves
        // from 0 to 3.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    records = SplitDelimitedText(std::string_view(text).substr(start), separator, MaxFields);
    for (DelimitedRecord& record : records)
        record.Line += LinesToIgnore;
    return true;
}

std::string ImportedText(const std::string& field) {
    std::string text = field;
    // The apostrophe goes only when the rest looks like a formula: "'=A1" becomes "=A1", but "'t
    // Hart" keeps it.
    if (!text.empty() && text[0] == '\'' && FormulaLike(std::string_view(text).substr(1))) text.erase(0, 1);
    std::replace(text.begin(), text.end(), '<', LessThanStandIn);
    return WithoutControls(text);
}

std::string ImportedBib(const std::string& field) {
    // Trimming comes before the cut, so leading blanks do not use up any of the 8 characters.
    std::string bib = TrimBlanks(ImportedText(field)).substr(0, 8);
    return IsTempBib(bib) ? UpperCase(bib) : bib;
}

bool PlausibleBirthDate(int32_t Date, int32_t RaceDate) {
    if (Date / 10000 < 1900) return false;
    return RaceDate == 0 || (Date <= RaceDate && RaceAge(Date, RaceDate) >= 0);
}

bool ImportedAge(const std::string& field, int32_t& Age) {
    const std::string text = TrimBlanks(field);
    // A number out of range changes nothing; any other text reads as 0, unknown.
    if (!text.empty() && text[0] == '-' && IsAllDigits(text.substr(1))) return false;
    // The length is tested first, so a number of ten or more digits is refused before it is
    // converted. "007" gives 7, "100" is refused.
    if (IsAllDigits(text) && (text.size() > 9 || StrToIntSafe(text) > 99)) return false;
    Age = StrToIntSafe(text);
    return true;
}

bool IsDisciplineCode(char c) {
    return c != 0 && std::string_view("AST12345678").find(c) != std::string_view::npos;
}

ImportBibIndex::ImportBibIndex(const RaceType& race) {
    for (int i = 1; i <= std::min(race.NumComps, MaxComps); ++i)
        if (!race.Comps[i].Bib.empty()) slots_.emplace(Key(race.Comps[i].Bib), i);
}

int ImportBibIndex::Find(const RaceType& race, const std::string& Bib) const {
    if (Bib.empty()) return 0;
    // Added leaves temporary bibs out of the map, so these are looked up in the race itself.
    if (IsTempBib(Bib)) {
        int index = 0;
        FindCompByBib(race, Bib, index);
        return index;
    }
    auto it = slots_.find(Key(Bib));
    return it == slots_.end() ? 0 : it->second;
}

void ImportBibIndex::Added(const std::string& Bib, int Index) {
    if (!Bib.empty() && !IsTempBib(Bib)) slots_.emplace(Key(Bib), Index);
}

int AddImportedComp(RaceType& race, ImportBibIndex& bibs, const std::string& Bib, std::string& problem) {
    int index = 0;
    if (IsTempBib(Bib)) {
        // The temporary slots fill from the top without gaps: the lowest one taken means all are.
        if (!race.Comps[FirstTempSlot].Bib.empty()) {
            problem = "no temporary slot is left for bib " + Bib;
            return 0;
        }
        GetOrCreateComp(race, Bib, index, Defaults.Pacesetter);
    } else {
        if (race.NumComps >= MaxComps) {
            problem = ImportLimitProblem;
            return 0;
        }
        index = ++race.NumComps;
        // The slot is cleared before the bib goes in, so nothing left in it from earlier use
        // reaches the new competitor.
        race.Comps[index] = CompType{};
        race.Comps[index].Bib = Bib;
        bibs.Added(Bib, index);
    }
    if (index == 0) return 0;
    CompType& comp = race.Comps[index];
    comp.Sex = 'M';
    comp.Discipline = 'A';
    comp.Country = "USA";
    return index;
}

std::string RefusedImportText(const std::string& path, int Line, const std::string& problem) {
    const std::string where = Line > 0 ? "Line " + std::to_string(Line) + ": " : "";
    // The limit is recognised by its text, so AddImportedComp must go on using this same constant.
    if (problem == ImportLimitProblem)
        return "Import not completed\r\r" + problem + "\r\r" + where + "the file has more new competitors than the " +
               "race has room for.\r\rNothing was imported: the race is as it was.";
    return ImportFileError + path + "\r\r" + where + problem + "\r\rNothing was imported: the race is as it was.";
}
