/*
 * Turns delimited records into competitors by a list of column uses that are matched by their
 * text. RunMappedImport asks about a missing bib column, stops on stale course columns, reads the
 * file and hands the records to ApplyMappedImport. That works on a copy of the race:
 * ImportBibIndex finds the competitor of a record or AddImportedComp makes one, and
 * MappedRecordImport writes the fields. The copy takes the place of the race only after the last
 * record. The other functions build the list of uses, merge saved with chosen uses and word the
 * messages.
 */
#include "core/exchange/ColumnMappedImport.h"
#include "core/files/SetDataPath.h"

#include "core/exchange/CompetitorImport.h"
#include "core/exchange/FixedColumnImport.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* CourseTimeSuffix = " Course Time";

bool EndsWith(const std::string& s, const std::string& ending) {
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

// The course of a course-time use: 1 or 2, 0 for another use, -1 for a course the race no longer has.
int UseCourse(const MappedImportPlan& plan, const std::string& use) {
    // The exact names come first, so the suffix alone decides only when neither course matches:
    // with courses Red and Blue, "Green Course Time" gives -1. If both courses have one name,
    // course 1 gets the time.
    if (use == plan.Course1Name + CourseTimeSuffix) return 1;
    if (use == plan.Course2Name + CourseTimeSuffix) return 2;
    return EndsWith(use, CourseTimeSuffix) ? -1 : 0;
}

// Dollars with at most two decimals, 0 to 99,999.99.
bool ImportedAmount(const std::string& field, int32_t& cents) {
    const std::string text = TrimBlanks(field);
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // "12.5" splits into 12 and 5 and passes; ".", "123456" and "1.234" are refused. Without a
    // point, find returns npos and the whole text counts as dollars.
    if (text.empty() || whole.size() > 5 || fraction.size() > 2 || (whole.empty() && fraction.empty())) return false;
    // A blank inside the number, as in "1 2.50", has its own test, so it is refused whatever
    // IsAllDigits says of blanks.
    if (!IsAllDigits(whole) || !IsAllDigits(fraction) || whole.find(' ') != std::string::npos ||
        fraction.find(' ') != std::string::npos)
        return false;
    const int32_t value = ParseHundredths(text);
    if (value < 0 || value > MaxPaid) return false;
    cents = value;
    return true;
}

// A course-time field: a time, DNF or DSQ replaces the competitor's run on the course; anything else,
// an empty field included, leaves the runs alone.
void SetCourseTime(RaceType& race, CompType& comp, int course, const std::string& field) {
    std::string result = UpperCase(TrimBlanks(field));
    if (result.empty()) return;
    NormalizeResult(result);
    int32_t status = RunFinished;
    int32_t time = 0;
    if (result == "DNF")
        status = RunDNF;
    else if (result == "DSQ")
        status = RunDSQ;
    else if ((time = StrToIntSafe(result)) <= 0)
        return;
    // The old runs go only now that the field has proved to be a result; deleting them earlier
    // would let an unreadable time erase a run.
    DeleteCourseRuns(race, comp, course);
    RunType* run = GetRun(race, comp, 1, course);
    run->Status = status;
    if (status == RunFinished) {
        // An imported time has no clock times behind it, so the run gets a pair whose difference
        // is the time: 4512 is stored as start 1 and finish 4513.
        run->StartTOD = 1;
        run->FinishTOD = time + 1;
    }
}

class MappedRecordImport {
public:
    // Both arguments are kept as references, so the race and the plan must outlive this object.
    MappedRecordImport(RaceType& race, const MappedImportPlan& plan) : race_(race), plan_(plan) {}

    void Apply(CompType& comp, const std::vector<std::string>& fields) {
        const std::size_t reached = std::min(plan_.Uses.size(), fields.size());
        // Columns are applied from left to right, so a later column overwrites an earlier one of
        // the same use. A birth date and a race age both set Age; the later one that is accepted
        // stays.
        for (std::size_t k = 0; k < reached; ++k)
            SetField(comp, plan_.Uses[k], fields[k]);
    }

private:
    void SetField(CompType& comp, const std::string& use, const std::string& raw) {
        // Plain text uses store even an empty field, so an update can clear a name or an address.
        // The uses that test their text first keep the old value when the test fails. "--" and
        // "Bib" match no branch; ApplyMappedImport has read the bib before.
        const std::string text = ImportedText(raw);
        if (use == "Velmora ID")
            comp.ID = text;
        else if (use == "Last Name")
            comp.LastName = text;
        else if (use == "First Name")
            comp.FirstName = text;
        else if (use == "Initial") {
            if (!text.empty()) comp.Initial = text[0];
        } else if (use == "Address")
            comp.Address = text;
        else if (use == "City")
            comp.City = text;
        else if (use == "State")
            comp.State = text;
        else if (use == "Zip")
            comp.Zip = text;
        else if (use == "Country")
            comp.Country = text;
        else if (use == "Birthdate (mm/dd/yyyy)") {
            int32_t date = 0;
            // The age is derived from the birth date as of the race date. With a race date of 0,
            // PlausibleBirthDate checks only the year, so the age is held at 0 or above here.
            if (Import2::ParseBirthDate(text, date) && PlausibleBirthDate(date, plan_.RaceDate)) {
                comp.Birthdate = date;
                comp.Age = std::max(0, RaceAge(date, plan_.RaceDate));
            }
        } else if (use == "Race Age") {
            int32_t age = 0;
            if (ImportedAge(text, age)) comp.Age = age;
        } else if (use == "Sex (M/F)") {
            // Only a capital M or F as the whole field counts; anything else leaves the sex as it
            // was.
            if (text == "M" || text == "F") comp.Sex = text[0];
        } else if (use == "Discipline") {
            // The blank test also makes sure that text[0] exists. The code is taken from the
            // untrimmed text, so a field with a leading blank changes nothing.
            if (!TrimBlanks(text).empty() && IsDisciplineCode(text[0])) comp.Discipline = text[0];
        } else if (use == "Amount Paid") {
            int32_t cents = 0;
            if (ImportedAmount(text, cents)) comp.Paid = cents;
        } else if (use == "Series/League Team")
            comp.TeamName[1] = text;
        else if (use == "Ski Club Team")
            comp.TeamName[3] = text;
        else if (use == "Ski Resort Team")
            comp.TeamName[2] = text;
        else if (use == "EMail")
            comp.EMail = text;
        else if (use == "Miscellaneous 1")
            comp.Misc[1] = text;
        else if (use == "Miscellaneous 2")
            comp.Misc[2] = text;
        else if (use == "Miscellaneous 3")
            comp.Misc[3] = text;
        else if (int course = UseCourse(plan_, use); course > 0)
            SetCourseTime(race_, comp, course, raw);
    }

    RaceType& race_;
    const MappedImportPlan& plan_;
};

} // namespace

std::vector<std::string> ImportColumnUses(const std::string& Course1Name, const std::string& Course2Name) {
    // The fields both imports know by the same names, in the same order.
    const auto& fixed = FixedImportFields;
    // The shared names are picked from FixedImportFields by position: 0, 2 to 12, and 15 to the
    // end. Reordering that list shifts this one. SetField compares the same texts, so a use
    // renamed in one place only would no longer be applied.
    std::vector<std::string> uses = {UnusedColumn, fixed[0], "Velmora ID"};
    uses.insert(uses.end(), fixed.begin() + 2, fixed.begin() + 13);
    uses.insert(uses.end(), {"Discipline", "Amount Paid", "Series/League Team"});
    uses.insert(uses.end(), fixed.begin() + 15, fixed.end());
    uses.insert(uses.end(), {"Miscellaneous 1", "Miscellaneous 2", "Miscellaneous 3", Course1Name + CourseTimeSuffix,
                             Course2Name + CourseTimeSuffix});
    return uses;
}

int ImportColumnCount(const std::vector<DelimitedRecord>& records) {
    std::size_t count = 0;
    for (const DelimitedRecord& record : records)
        count = std::max(count, record.Fields.size());
    return static_cast<int>(count);
}

std::vector<std::string> ImportColumnRows(const ImportType& Saved, int NumColumns,
                                          const std::vector<std::string>& Chosen) {
    std::vector<std::string> rows;
    for (int n = 0; n < NumColumns; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // A row in Chosen wins even when its text is "--", so a use the operator has taken away
        // does not come back from the saved layout.
        if (i < Chosen.size())
            rows.push_back(Chosen[i]);
        else if (i < Saved.ColumnUse.size())
            rows.push_back(Saved.ColumnUse[i]);
        else
            rows.push_back(UnusedColumn);
    }
    return rows;
}

std::string MissingImportColumns(const ImportType& Saved, int NumColumns) {
    std::string missing;
    // Starts at the first use beyond the file's columns: with 3 columns and 5 saved uses, indexes
    // 3 and 4 are looked at and shown as columns 4 and 5. The max keeps a negative count from
    // becoming a huge index.
    for (std::size_t i = static_cast<std::size_t>(std::max(NumColumns, 0)); i < Saved.ColumnUse.size(); ++i) {
        const std::string use = TrimBlanks(Saved.ColumnUse[i]);
        if (use.empty() || use == UnusedColumn) continue;
        missing += "\rColumn " + std::to_string(i + 1) + ": " + use;
    }
    if (missing.empty()) return "";
    return "The saved import layout uses columns that this file does not have (it has " + std::to_string(NumColumns) +
           "):\r" + missing + "\r\rThese uses are not applied. Check the 'Used for' column before you import.";
}

bool Import2::ParseBirthDate(const std::string& Text, int32_t& Date) {
    std::string text = TrimBlanks(Text);
    // The length is measured before inner blanks are removed: "3/ 5/1998" passes with 9
    // characters, "1 / 2 / 1998" has 12 and is refused.
    if (text.size() < 5 || text.size() > 10) return false;
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') separators.push_back(i);
    // Exactly two non-digits are allowed and something must follow the second, so "3/5/" fails,
    // and so does a text with a third separator or a letter in it.
    if (separators.size() != 2 || separators[1] + 1 >= text.size()) return false;
    const int32_t month = StrToIntSafe(text.substr(0, separators[0]));
    const int32_t day = StrToIntSafe(text.substr(separators[0] + 1, separators[1] - separators[0] - 1));
    int32_t year = StrToIntSafe(text.substr(separators[1] + 1, 8));
    // "3/5/98" becomes 1998 and gives 19980305; 15 becomes 2015 and 16 becomes 1916. A year of
    // three or four digits is taken as it stands.
    if (year >= 0 && year < 100) year += year <= 15 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 9999) return false;
    Date = year * 10000 + month * 100 + day;
    return true;
}

ImportType SavedImportOptions(int Delimiter, int LinesToIgnore, int Overwrite, const std::vector<std::string>& Uses) {
    ImportType options;
    options.Delimiter = Delimiter;
    options.LinesToIgnore = LinesToIgnore;
    options.Overwrite = Overwrite;
    for (const std::string& raw : Uses) {
        const std::string use = TrimBlanks(raw);
        // rfind with position 0 looks only at the start of the text, so these are prefix tests:
        // "Run 1 Time" is saved as "Crs 1", while a text with "Run 1" further in is kept whole.
        if (use.rfind("Custom", 0) == 0)
            options.ColumnUse.push_back(use.substr(0, 8));
        else if (use.rfind("Run 1", 0) == 0 || use.rfind("Crs 1", 0) == 0)
            options.ColumnUse.push_back("Crs 1");
        else if (use.rfind("Run 2", 0) == 0 || use.rfind("Crs 2", 0) == 0)
            options.ColumnUse.push_back("Crs 2");
        else
            options.ColumnUse.push_back(use);
    }
    return options;
}

std::string StaleCourseColumns(const MappedImportPlan& plan) {
    std::string stale;
    // UseCourse gives -1 only for a use with the course-time ending and a name that is neither
    // course, so ordinary uses and "--" are not listed.
    for (std::size_t k = 0; k < plan.Uses.size(); ++k)
        if (UseCourse(plan, plan.Uses[k]) < 0) stale += "\rColumn " + std::to_string(k + 1) + ": " + plan.Uses[k];
    if (stale.empty()) return "";
    return "These columns are set to the time of a course that this race does not have (the courses are now " +
           plan.Course1Name + " and " + plan.Course2Name + "):\r" + stale +
           "\r\rChoose their use again. Nothing was imported.";
}

bool ApplyMappedImport(RaceType& race, const MappedImportPlan& plan, const std::vector<DelimitedRecord>& records,
                       MappedImportCounts& counts, int& badLine, std::string& problem) {
    counts = {};
    badLine = 0;
    int bibColumn = -1;
    // The loop does not stop at the first hit: if several columns have the use "Bib", the last one
    // supplies the bib.
    for (std::size_t k = 0; k < plan.Uses.size(); ++k)
        if (plan.Uses[k] == "Bib") bibColumn = static_cast<int>(k);

    // All changes go into this copy, which a failed return or an exception simply drops. The index
    // maps the copy's slots and the field writer refers to it, so both are made after it and from
    // it, not from race.
    auto scratch = std::make_unique<RaceType>(race);
    ImportBibIndex bibs(*scratch);
    MappedRecordImport fields(*scratch, plan);
    MappedImportCounts found;
    for (const DelimitedRecord& record : records) {
        if (record.Fields.empty()) continue; // a blank line is no competitor
        // Set before any work on the record, so that a failure further down names this line.
        badLine = record.Line;
        // Without a bib column this turns -1 into a huge index; the test of bibColumn in front
        // keeps it from being used.
        const auto bibAt = static_cast<std::size_t>(bibColumn);
        const std::string bib =
            bibColumn >= 0 && bibAt < record.Fields.size() ? ImportedBib(record.Fields[bibAt]) : std::string();
        // Without a bib column nothing is looked up and the record goes the way of a new
        // competitor. The index also knows the bibs added by earlier records, so a bib that comes
        // twice in the file counts once as new and once as a duplicate.
        int index = bibColumn >= 0 ? bibs.Find(*scratch, bib) : 0;
        if (index != 0) {
            ++found.Dups;
            if (plan.Overwrite == DontOverwrite) continue;
            CompType& comp = scratch->Comps[index];
            if (plan.Overwrite == ReplaceComp) {
                // What was paid stays unless the file says otherwise.
                const int32_t paid = comp.Paid;
                // DeleteAllRuns is handed the competitor with its old contents, so it has to come
                // before the reset. The defaults that follow are those AddImportedComp gives, so a
                // replaced and a new competitor start alike.
                DeleteAllRuns(*scratch, comp);
                comp = CompType{};
                comp.Bib = bib;
                comp.Sex = 'M';
                comp.Discipline = 'A';
                comp.Country = "USA";
                comp.Paid = paid;
            }
        } else {
            index = AddImportedComp(*scratch, bibs, bib, problem);
            if (index == 0) return false;
            ++found.New;
            // The price goes in before the fields are applied, so that an "Amount Paid" column can
            // overwrite it.
            scratch->Comps[index].Paid = plan.DefaultPrice;
        }
        try {
            fields.Apply(scratch->Comps[index], record.Fields);
        } catch (const RangeError&) {
            problem = "the race has no room for more runs (" + std::to_string(MaxRuns) + " at most)";
            return false;
        }
    }
    badLine = 0;
    // The first change to the caller's race. The counts are handed over together with it, so after
    // a failure they are still 0.
    race = std::move(*scratch);
    counts = found;
    return true;
}

std::string MappedImportSummary(int Overwrite, const MappedImportCounts& counts) {
    const std::string n = std::to_string(counts.New);
    const std::string d = std::to_string(counts.Dups);
    switch (Overwrite) {
    case UpdateFields:
        return n + Plural(" new competitor", counts.New) + " imported" + "\r" + d + Plural(" duplicate", counts.Dups) +
               " updated";
    case ReplaceComp:
        return n + Plural(" new competitor", counts.New) + " imported" + "\r" + d + Plural(" duplicate", counts.Dups) +
               " replaced";
    default:
        return n + Plural(" competitor", counts.New) + " imported" + "\r" + d + Plural(" duplicate", counts.Dups) +
               " not imported";
    }
}

MappedImportOutcome RunMappedImport(RaceType& race, const MappedImportPlan& plan, const std::string& path,
                                    char Separator, int LinesToIgnore) {
    // The question is asked only when no column has the use "Bib". Any answer but OK keeps the
    // window open before the file is read.
    if (std::find(plan.Uses.begin(), plan.Uses.end(), "Bib") == plan.Uses.end() &&
        Prompt().Message(MsgKind::Information, NoBibColumnQuestion, MsgButtons::OKCancel) != MsgAnswer::OK)
        return MappedImportOutcome::StayOpen;
    // Checked ahead of the import because SetField passes over a course it does not know, and the
    // times of that column would be left out without a word.
    if (const std::string stale = StaleCourseColumns(plan); !stale.empty()) {
        ShowError(stale);
        return MappedImportOutcome::StayOpen;
    }
    std::vector<DelimitedRecord> records;
    std::string problem;
    if (!ReadImportRecords(path, Separator, LinesToIgnore, ImportReadMaxFields, records, problem)) {
        ShowError(RefusedImportText(path, 0, problem));
        // Done means that the mapping need not change, not that anything was imported.
        return MappedImportOutcome::Done;
    }
    MappedImportCounts counts;
    int badLine = 0;
    bool done = false;
    try {
        done = ApplyMappedImport(race, plan, records, counts, badLine, problem);
    } catch (const std::exception& e) {
        // done is still false here, so an exception ends in the same message as a refusal, with
        // badLine at the record in work, or 0 if there was none.
        problem = e.what();
    }
    if (!done) {
        ShowError(RefusedImportText(path, badLine, problem));
        return MappedImportOutcome::Done;
    }
    ShowInformation(MappedImportSummary(plan.Overwrite, counts));
    return MappedImportOutcome::Done;
}

void ImportFolderStep::SetImportFolder() {
    // ImportFolder takes the value DataPath has at this moment, so the data path has to be set
    // before this step runs.
    ImportFolder = DataPath;
}
