// A full race through the export and back through each import, compared field by field.

#include "core/exchange/ColumnMappedImport.h"
#include "core/exchange/CompetitorImport.h"
#include "core/exchange/ExportFile.h"
#include "core/exchange/FixedColumnImport.h"
#include "support/PythonCsv.h"
#include "support/RaceFixture.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Written as year, month, day in one number, like Birthdate. Both imports are given it as the day
// of the race.
constexpr int32_t RaceDate = 20160123;

// Each test exports the race built in SetUp, and the import tests then empty Race, import the file
// and compare with the untouched copy in original.
class ExchangeRoundTripTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        LoadSampleRace(MaxComps);
        // Every personal field filled, with the texts that a careless file breaks on.
        const char* const hostile[] = {"Smith, Jr.", "O\"Neil",  "=HYPERLINK(\"x\")", "-dash",   "+plus",
                                       "@at",        "'=quoted", "Semi;colon",        "Ren\xe9", " padded "};
        for (int i = 1; i <= Race.NumComps; ++i) {
            CompType& c = Race.Comps[i];
            c.ID = "V" + std::to_string(100000 + i);
            // The number goes after the hostile text, so a leading =, +, - or @ stays the first
            // character, where the export has to guard it.
            c.Address = std::string(hostile[i % 10]) + std::to_string(i);
            c.Zip = std::to_string(80000 + i);
            c.EMail = "racer" + std::to_string(i) + "@example.com";
            // The offsets 3 and 5 give one competitor different texts in Misc[2], Misc[3] and the
            // address, so columns that change places are noticed.
            c.Misc[2] = hostile[(i + 3) % 10];
            c.Misc[3] = hostile[(i + 5) % 10];
            c.LastName = i % 11 == 0 ? std::string(hostile[i % 10]) : c.LastName.str();
            // Years run from 1925 to 2012 and days from 1 to 28, so each date exists. The export
            // writes two-digit years, and this span lies within the hundred years before RaceDate,
            // so the century can be recovered. For i = 100 the date is 19370517.
            c.Birthdate = (1925 + i % 88) * 10000 + (i % 12 + 1) * 100 + i % 28 + 1;
            if (c.Sex != 'F') c.Sex = 'M';
            // An empty country must come back empty and not as the USA that a new competitor
            // starts with.
            if (i % 4 == 0) c.Country = "";
        }
        // The copy must be taken after the last change above, since it is what the imported race
        // is measured against.
        original = std::make_unique<RaceType>(Race);
        options.Course1Name = "Red";
        options.Course2Name = "Blue";
    }

    // Writes over the same file on each call. The name ends in .csv for tabs too, so the importing
    // side has to be told the separator. The option set here stays set for later exports in the
    // same test.
    std::string Export(char separator) {
        options.Tab = separator == TabSeparator;
        const std::filesystem::path path = folder / "race.csv";
        WriteWholeFile(path, ExportFileText(Race, options, 1, Race.NumComps));
        return path.string();
    }

    void ExpectPersonalFieldsAsBefore() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Race.NumComps, original->NumComps);
        for (int i = 1; i <= Race.NumComps; ++i) {
            const CompType& a = original->Comps[i];
            const CompType& b = Race.Comps[i];
            SCOPED_TRACE("competitor " + std::to_string(i));
            EXPECT_EQ(b.Bib, a.Bib);
            EXPECT_EQ(b.ID, a.ID);
            EXPECT_EQ(b.LastName, a.LastName);
            EXPECT_EQ(b.FirstName, a.FirstName);
            EXPECT_EQ(b.Initial, a.Initial);
            EXPECT_EQ(b.Address, a.Address);
            EXPECT_EQ(b.City, a.City);
            EXPECT_EQ(b.State, a.State);
            EXPECT_EQ(b.Zip, a.Zip);
            EXPECT_EQ(b.Country, a.Country);
            EXPECT_EQ(b.Birthdate, a.Birthdate);
            EXPECT_EQ(b.Age, a.Age);
            EXPECT_EQ(b.Sex, a.Sex);
            EXPECT_EQ(b.Discipline, a.Discipline);
            EXPECT_EQ(b.TeamName[1], a.TeamName[1]);
            EXPECT_EQ(b.TeamName[2], a.TeamName[2]);
            EXPECT_EQ(b.TeamName[3], a.TeamName[3]);
            EXPECT_EQ(b.EMail, a.EMail);
            // Stops after the first competitor that differs, with its fields all reported, instead
            // of repeating a fault up to 1500 times. HasFailure covers the whole test, so an
            // earlier failure also ends the loop after one round.
            if (::testing::Test::HasFailure()) return;
        }
    }

    std::unique_ptr<RaceType> original;
    ExportOptions options;
    TempFolder folder;
    ScopedPrompter prompter;
};

TEST_F(ExchangeRoundTripTest, PythonsCsvReaderReadsTheExportedRace) {
    for (char separator : {CommaSeparator, TabSeparator}) {
        const std::string path = Export(separator);
        // The reader's rows go back with unit and record separators, which no field holds.
        int status = 0;
        // The raw string r'...' keeps backslashes in a path from being read as escapes. The cp1252
        // encoding matters because "Ren\xe9" is a single byte that is not valid UTF-8.
        const std::string printed = RunPython("import csv\n"
                                              "with open(r'" +
                                                  path +
                                                  "', newline='', encoding='cp1252') as f:\n"
                                                  "    rows = list(csv.reader(f, delimiter='" +
                                                  (separator == TabSeparator ? "\\t" : ",") +
                                                  "'))\n"
                                                  "with open(r'" +
                                                  (folder / "rows.txt").string() +
                                                  "', 'w', newline='', encoding='cp1252') as out:\n"
                                                  "    out.write('\\x1e'.join('\\x1f'.join(row) for row in rows))\n",
                                              folder / "read.py", status);
        ASSERT_EQ(status, 0) << printed;
        const std::string rows = ReadWholeFile(folder / "rows.txt");
        std::vector<std::vector<std::string>> table(1);
        table.back().emplace_back();
        // The table starts with one row holding one empty field, and each separator opens the
        // next, so empty fields survive as empty strings.
        for (char c : rows) {
            if (c == '\x1e') {
                table.emplace_back();
                table.back().emplace_back();
            } else if (c == '\x1f') {
                table.back().emplace_back();
            } else {
                table.back().back() += c;
            }
        }
        // One row for each competitor and one for the header line, which makes row i belong to
        // competitor i.
        ASSERT_EQ(table.size(), static_cast<std::size_t>(Race.NumComps + 1));
        EXPECT_EQ(table[0][2], "Last Name");
        for (int i = 1; i <= Race.NumComps; ++i) {
            const CompType& c = Race.Comps[i];
            const std::vector<std::string>& row = table[static_cast<std::size_t>(i)];
            ASSERT_EQ(row.size(), table[0].size()) << i;
            EXPECT_EQ(row[0], c.Bib.str());
            // Texts are compared through FormulaSafeText because the export puts an apostrophe
            // before a leading =, +, - or @. The plain comparison of the bib above relies on
            // sample bibs that need none.
            EXPECT_EQ(row[2], FormulaSafeText(c.LastName));
            EXPECT_EQ(row[5], FormulaSafeText(c.Address));
            EXPECT_EQ(row[20], FormulaSafeText(c.Misc[2]));
            EXPECT_EQ(row[21], FormulaSafeText(c.Misc[3]));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(ExchangeRoundTripTest, TheFixedColumnImportReadsBackWhatTheExportWrote) {
    for (char separator : {CommaSeparator, TabSeparator}) {
        // The file must hold just the columns the import expects, so the fields after the first
        // FixedImportFieldCount and the results are turned off.
        options.Fields.fill(false);
        for (int f = 0; f < FixedImportFieldCount; ++f)
            options.Fields[static_cast<std::size_t>(f)] = true;
        options.Results = ResultsNone;
        const std::string path = Export(separator);
        NewRace(Race);
        FixedImportChoice choice;
        choice.Separator = separator;
        // Without this the header line would come in as one more competitor.
        choice.LinesToIgnore = 1;
        RunFixedImport(Race, choice, path, RaceDate);
        EXPECT_EQ(prompter->Messages.back().Text, "1500 Competitors Imported");
        ExpectPersonalFieldsAsBefore();
        // The import brings back neither results nor the miscellaneous fields, so the full race is
        // restored before the next separator is tried.
        Race = *original;
    }
}

TEST_F(ExchangeRoundTripTest, TheMappedImportReadsBackFieldsAndTheBestRunOfEachCourse) {
    options.ResultItems = {true, true, false, false};
    options.Results = ResultsBestEachCourse;
    // Turns off the points, high school points and age group columns, which leaves 21 of the 24
    // fields.
    options.Fields[18] = options.Fields[22] = options.Fields[23] = false;
    // The export's columns: the personal fields but the amount paid, then course and result of each course.
    const std::vector<std::string> all = ImportColumnUses("Red", "Blue");
    // The list has to match the file column by column. Entries 1 to 14 and 16 to 22 make the 21
    // fields, and four more stand for the two result groups, where "--" passes over the course
    // name and the entry after it takes the time.
    std::vector<std::string> uses(all.begin() + 1, all.begin() + 15);
    uses.insert(uses.end(), all.begin() + 16, all.begin() + 23);
    uses.insert(uses.end(), {"--", all[23], "--", all[24]});
    const std::string path = Export(CommaSeparator);
    // Kept before the race is emptied, as the text that the last check compares with.
    const std::string exported = ReadWholeFile(path);
    NewRace(Race);
    MappedImportPlan plan;
    plan.Uses = uses;
    plan.Overwrite = UpdateFields;
    plan.Course1Name = "Red";
    plan.Course2Name = "Blue";
    plan.RaceDate = RaceDate;
    EXPECT_EQ(RunMappedImport(Race, plan, path, CommaSeparator, 1), MappedImportOutcome::Done);
    EXPECT_EQ(prompter->Messages.back().Text, "1500 new competitors imported\r0 duplicates updated");
    ExpectPersonalFieldsAsBefore();
    for (int i = 1; i <= Race.NumComps; ++i) {
        ASSERT_EQ(Race.Comps[i].Misc[1], original->Comps[i].Misc[1]) << i;
        ASSERT_EQ(Race.Comps[i].Misc[2], original->Comps[i].Misc[2]) << i;
        ASSERT_EQ(Race.Comps[i].Misc[3], original->Comps[i].Misc[3]) << i;
    }
    // The imported race exports the same results.
    Race.Header = original->Header;
    // Only the best run of each course was imported, so the equality holds for this results mode
    // and need not hold for ResultsAll. The header is put back first because the file carries
    // competitors and not the race's own data.
    EXPECT_EQ(ExportFileText(Race, options, 1, Race.NumComps), exported);
}

} // namespace
