/*
 * Checks the racer database from the bytes of one record up to its use by a race. Golden records
 * pin the file format; the database tests then write a file, open it so that the indexes are
 * built, and compare look-ups with what saving, deleting and rebuilding did to file and indexes. A
 * record's number is its place in the file, counted from 0. Further tests cover capacity, failed
 * writes, calls made in the middle of a rebuild, copying a racer into a race, and restoring the
 * database from other media. A file has to be in place before OpenDatabase.
 */
#include "support/RacerDBSupport.h"

#include "core/files/AtomicFile.h"
#include "core/files/SetDataPath.h"
#include "core/files/ZipLookup.h"
#include "core/race/HeaderPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Holds three records that the tests address by number: 0 equals FullRecord, 1 has length bytes
// beyond their fields, and 2 is a blank record as left by a deletion.
const std::filesystem::path Golden = std::filesystem::path(VELMORA_FIXTURES) / "racerdb" / "golden.dat";

// Does not check n, so it must be the number of a record that the file holds.
DBRecordBytes GoldenRecord(int n) {
    std::vector<unsigned char> all = ReadBytes(Golden);
    DBRecordBytes b{};
    std::copy_n(all.begin() + n * DBRecordSize, DBRecordSize, b.begin());
    return b;
}

// Must stay equal to record 0 of the golden file. Handicap 2 and chip 2 are left unset, so gaps
// between used entries are covered, and chip 3 fills its 30 characters completely.
DBCompType FullRecord() {
    DBCompType r = Racer("AB123456", "John", "Smith");
    r.Initial = 'Q';
    r.Sex = 'M';
    r.Zip = "05401-1234";
    r.Nation = "CA";
    r.Birthdate = 20050307;
    r.Discipline = 'A';
    r.TeamName[1] = "Family Team";
    r.TeamName[2] = "Resort Team";
    // The literal is split because a hex escape takes in all hex digits that follow: the "c" of
    // "cole" would otherwise become part of \xC9.
    r.TeamName[3] = "Ski Club \xC9"
                    "cole";
    r.PacesetterHC[1] = 1250;
    // An extreme but real handicap. Code that took any negative value for "none" would lose it.
    r.PacesetterHC[3] = INT_MIN;
    r.PacesetterHC[4] = 987;
    r.ChipIDs[1] = "CHIP-1";
    r.ChipIDs[3] = "12345678901234567890123456789A";
    r.ChipIDs[4] = "x";
    return r;
}

} // namespace

// ---- The record's bytes ----

TEST(DBRecordTest, WriterProducesTheGoldenBytes) {
    // Compares whole records, so bytes that no text uses have to agree as well.
    EXPECT_EQ(EncodeDBComp(FullRecord()), GoldenRecord(0));
    DBCompType blank;
    InitDBComp(blank);
    EXPECT_EQ(EncodeDBComp(blank), GoldenRecord(2));
}

// Checks the reader against fixed bytes rather than the writer's output. A mistake made the same
// way in both would pass a round trip but not this.
TEST(DBRecordTest, ReaderTakesTheGoldenFields) {
    EXPECT_EQ(DecodeDBComp(GoldenRecord(0).data()), FullRecord());
    DBCompType blank;
    InitDBComp(blank);
    EXPECT_EQ(DecodeDBComp(GoldenRecord(2).data()), blank);
}

// The fixture's Nation also shows that a text's length comes from its length byte and not from a
// terminating zero: two zero bytes are read as two characters.
TEST(DBRecordTest, ForeignRecordIsClampedAndIgnoresBytesAfterTheTexts) {
    DBCompType r = DecodeDBComp(GoldenRecord(1).data());
    EXPECT_EQ(r.ID.str(), "LONGID-123456789");
    EXPECT_EQ(r.LastName.str(), "O'Neil");
    // Length byte 255 on a field of 20: the whole field and nothing of the next one.
    EXPECT_EQ(r.FirstName.str(), std::string("Anne-Marie") + std::string(10, '\0'));
    EXPECT_EQ(r.Nation.str(), std::string(2, '\0'));
    EXPECT_EQ(r.Initial, '?');
    EXPECT_EQ(r.Sex, 'F');
    EXPECT_EQ(r.Discipline, 'S');
    EXPECT_EQ(r.PacesetterHC[2], 1000);
    EXPECT_EQ(r.PacesetterHC[1], -1);
}

// With the record filled with 0xFF, each length byte says 255, and the size read must be the
// field's capacity. The birth date has no length; four such bytes are -1 as a signed number.
TEST(DBRecordTest, EveryLengthByteAboveItsCapacityIsClamped) {
    DBRecordBytes b;
    b.fill(0xFF);
    DBCompType r = DecodeDBComp(b.data());
    EXPECT_EQ(r.ID.size(), 32u);
    EXPECT_EQ(r.FirstName.size(), 20u);
    EXPECT_EQ(r.LastName.size(), 20u);
    EXPECT_EQ(r.Zip.size(), 10u);
    EXPECT_EQ(r.Nation.size(), 2u);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(r.TeamName[t].size(), 40u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(r.ChipIDs[k].size(), 30u);
    EXPECT_EQ(r.Birthdate, -1);
}

// Fills the texts to capacity and gives the team and chip entries different letters, so that
// swapped entries show. The characters 0xFF and 0xE9 cover values that are negative where char is
// signed. The empty record is the other extreme.
TEST(DBRecordTest, RoundTripKeepsEveryField) {
    DBCompType longest;
    longest.ID = std::string(32, 'I');
    longest.FirstName = std::string(20, '\xFF');
    longest.LastName = std::string(20, 'L');
    longest.Zip = std::string(10, '9');
    longest.Nation = "ZZ";
    for (int t = 1; t <= 3; ++t)
        longest.TeamName[t] = std::string(40, static_cast<char>('a' + t));
    for (int k = 1; k <= 4; ++k) {
        longest.ChipIDs[k] = std::string(30, static_cast<char>('0' + k));
        longest.PacesetterHC[k] = k == 2 ? INT_MAX : -k * 1000;
    }
    longest.Initial = '\xE9';
    longest.Sex = 'F';
    longest.Discipline = '8';
    longest.Birthdate = 19991231;
    for (const DBCompType& r : {FullRecord(), longest, DBCompType{}})
        EXPECT_EQ(DecodeDBComp(EncodeDBComp(r).data()), r);
}

TEST(DBRecordTest, NameAndBirthDateTexts) {
    DBCompType r = Racer("1", "John", "Smith");
    EXPECT_EQ(DBCompName(r), "John Smith");
    r.Initial = 'Q';
    EXPECT_EQ(DBCompName(r), "John Q Smith");
    // Month, day and year are printed without leading zeros, and the year is reduced to its last
    // two digits: 20050307 gives 3/7/5, and 2000 gives just 0.
    struct {
        int32_t date;
        const char* text;
    } cases[] = {{20050307, "3/7/5"}, {19991231, "12/31/99"}, {20001001, "10/1/0"}};
    for (const auto& c : cases) {
        r.Birthdate = c.date;
        EXPECT_EQ(DBCompBirthDate(r), c.text) << c.date;
    }
}

// ---- Opening, searching, saving ----

TEST_F(RacerDBTest, MissingFileIsCreatedEmpty) {
    OpenDatabase();
    EXPECT_TRUE(std::filesystem::exists(DBPath()));
    EXPECT_EQ(std::filesystem::file_size(DBPath()), 0u);
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_TRUE(Search("a").empty());
}

// RecordCount includes the deleted record, the ID index does not. Index keys hold the first 8
// characters in upper case, but a look-up takes the whole ID in any case.
TEST_F(RacerDBTest, GoldenFileIsIndexedWithoutItsDeletedRecord) {
    std::filesystem::copy_file(Golden, DBPath());
    OpenDatabase();
    EXPECT_EQ(RecordCount(), 3);
    ASSERT_EQ(DBIndexes().IDIndex.size(), 2u);
    EXPECT_EQ(DBIndexes().IDIndex[0].KeyText(), "AB123456");
    EXPECT_EQ(DBIndexes().IDIndex[1].KeyText(), "LONGID-1");
    EXPECT_EQ(FindIDIndex("ab123456"), 0);
    EXPECT_EQ(FindIDIndex("longid-123456789"), 1);
    EXPECT_EQ(ReadDBComp(0), FullRecord());
    const auto& pacesetters = DBIndexes().PacesetterIndex;
    // Record 0 has handicaps 1, 3 and 4 and record 1 only handicap 2, one entry each. The numbers
    // 1 to 4 stand for coat, suit, coat SL and suit SL. This list counts from 1, unlike IDIndex.
    ASSERT_EQ(pacesetters.Count(), 4);
    EXPECT_EQ(pacesetters.Item(1).Name, std::string("O'Neil Anne-Marie") + std::string(10, '\0') + " (suit)");
    // By character code: the blank of " SL)" comes before ")".
    EXPECT_EQ(pacesetters.Item(2).Name, "Smith John (coat SL)");
    EXPECT_EQ(pacesetters.Item(2).Handicap, INT_MIN);
    EXPECT_EQ(pacesetters.Item(3).Name, "Smith John (coat)");
    EXPECT_EQ(pacesetters.Item(4).Name, "Smith John (suit SL)");
    EXPECT_EQ(DBIndexes().ChipIDIndex.Count(), 3);
}

// A racer whose ID equals the text comes first, even with another name. Names follow by key:
// "SMITH ANNA", "SMITH CARL", then "SMITHERS BOB", because a blank sorts before "E". Blanks and
// tabs around the text are ignored; a text of 21 characters finds nothing.
TEST_F(RacerDBTest, SearchFindsTheIDMatchFirstThenTheNames) {
    WriteFile({Racer("S3", "Carl", "Smith"), Racer("SMI", "Zoe", "Adams"), Racer("S1", "Anna", "Smith"),
               Racer("S2", "Bob", "Smithers"), Racer("J1", "Jo", "Jones")});
    OpenDatabase();
    EXPECT_THAT(IDs(Search("smi")), ElementsAre("SMI", "S1", "S3", "S2"));
    EXPECT_THAT(IDs(Search("  Smith Anna\t")), ElementsAre("S1"));
    EXPECT_THAT(IDs(Search("j1")), ElementsAre("J1"));
    EXPECT_TRUE(Search("  ").empty());
    EXPECT_TRUE(Search("x").empty());
    EXPECT_TRUE(Search(std::string(21, 'S')).empty());
}

// Too many name matches are dropped as a whole and not cut to the first 29. With the racer whose
// ID is BROWN, 29 names give 30 results and 30 names give 1; without that racer the results are 29
// and 0.
TEST_F(RacerDBTest, MoreThan29NameMatchesGiveOnlyTheIDMatch) {
    for (int n : {29, 30}) {
        std::vector<DBCompType> racers;
        for (int i = 0; i < n; ++i)
            racers.push_back(Racer("B" + std::to_string(i), "X", "Brown"));
        racers.push_back(Racer("BROWN", "Y", "Adams"));
        WriteFile(racers);
        OpenDatabase();
        EXPECT_EQ(Search("brown").size(), n == 29 ? 30u : 1u) << n;
        racers.pop_back();
        WriteFile(racers);
        OpenDatabase();
        EXPECT_EQ(Search("brown").size(), n == 29 ? 29u : 0u) << n;
    }
}

// The three name keys are identical, so the order has to come from the record numbers.
TEST_F(RacerDBTest, EqualNamesKeepFileOrder) {
    WriteFile({Racer("A", "Ann", "Lee"), Racer("B", "Ann", "Lee"), Racer("C", "Ann", "Lee")});
    OpenDatabase();
    EXPECT_THAT(IDs(Search("lee")), ElementsAre("A", "B", "C"));
}

// Unlike racer IDs, chip IDs are compared with their case, and a beginning is not enough. The
// racer's other chip fields are empty, yet an empty text must not match them.
TEST_F(RacerDBTest, ChipIDsAreFoundExactly) {
    DBCompType r = Racer("C1", "Cy", "Chip");
    r.ChipIDs[2] = "AB12";
    WriteFile({r});
    OpenDatabase();
    int pos = 0;
    ASSERT_TRUE(FindChipID("AB12", pos));
    EXPECT_EQ(DBIndexes().ChipIDIndex.Item(pos).ID, "C1");
    EXPECT_FALSE(FindChipID("ab12", pos));
    EXPECT_FALSE(FindChipID("AB1", pos));
    EXPECT_FALSE(FindChipID("", pos));
}

// The kind is part of the sorted name. "(suit SL)" comes before "(suit)" because the blank has a
// lower character code than the closing bracket.
TEST_F(RacerDBTest, PacesetterEntriesPerKindSortedByWholeName) {
    DBCompType r = Racer("P1", "John", "Smith");
    r.PacesetterHC[2] = 1100;
    r.PacesetterHC[4] = 1300;
    DBCompType a = Racer("P2", "Al", "Smith");
    a.PacesetterHC[1] = 900;
    WriteFile({r, a});
    OpenDatabase();
    const auto& p = DBIndexes().PacesetterIndex;
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Item(1).Name, "Smith Al (coat)");
    EXPECT_EQ(p.Item(2).Name, "Smith John (suit SL)");
    EXPECT_EQ(p.Item(2).Handicap, 1300);
    EXPECT_EQ(p.Item(3).Name, "Smith John (suit)");
    EXPECT_EQ(p.Item(3).ID, "P1");
    // Valid positions run from 1 to Count, so the one after the last throws.
    EXPECT_THROW(p.Item(4), RangeError);
}

// 5010 racers offer 5010 pacesetter entries and 20040 different chip IDs. Entries beyond the two
// limits are left out without an error, while the ID index still takes all racers.
TEST_F(RacerDBTest, PacesetterAndChipEntriesStopAtTheirLimits) {
    std::vector<DBCompType> racers;
    for (int i = 0; i < 5010; ++i) {
        DBCompType r = Racer("R" + std::to_string(i), "F", "L");
        r.PacesetterHC[1] = i;
        for (int k = 1; k <= 4; ++k)
            r.ChipIDs[k] = std::to_string(i * 4 + k);
        racers.push_back(r);
    }
    WriteFile(racers);
    OpenDatabase();
    EXPECT_EQ(DBIndexes().PacesetterIndex.Count(), MaxPacesetterEntries);
    EXPECT_EQ(DBIndexes().ChipIDIndex.Count(), MaxChipEntries);
    EXPECT_EQ(DBIndexes().IDIndex.size(), 5010u);
}

TEST_F(RacerDBTest, SavedRecordWritesOverTheSameIDInPlace) {
    WriteFile({Racer("A1", "Ann", "Old"), Racer("B1", "Bob", "Other")});
    OpenDatabase();
    // The ID differs in case from the stored "A1". It must overwrite that record, and the new
    // spelling is stored with the other fields.
    DBCompType changed = Racer("a1", "Ann", "New");
    changed.Birthdate = 20010203;
    ASSERT_TRUE(SaveDBComp(changed, true));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(ReadDBComp(0), changed);
    // Read from the disk while the database is open, so a change that had reached memory alone
    // would be noticed.
    std::vector<unsigned char> file = ReadBytes(DBPath());
    DBRecordBytes expected = EncodeDBComp(changed);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin()));
}

// With false the record is in the file and counted, but name searches do not show it until the
// next rebuild. A caller that saves many racers can thus rebuild once at the end.
TEST_F(RacerDBTest, AppendedRecordIsSearchableAtOnceOnlyWithAddToIndex) {
    OpenDatabase();
    ASSERT_TRUE(SaveDBComp(Racer("N1", "Nia", "Indexed"), true));
    ASSERT_TRUE(SaveDBComp(Racer("N2", "Ned", "Later"), false));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_THAT(IDs(Search("indexed")), ElementsAre("N1"));
    EXPECT_TRUE(Search("later").empty());
    RebuildIndexes();
    EXPECT_THAT(IDs(Search("later")), ElementsAre("N2"));
    EXPECT_EQ(std::filesystem::file_size(DBPath()), 2u * DBRecordSize);
}

// The second save must recognise a record that was appended without being indexed. If the look-up
// used the sorted index alone, each such save would append another copy.
TEST_F(RacerDBTest, RacerSavedTwiceBeforeARebuildIsStoredOnce) {
    OpenDatabase();
    for (bool addToIndex : {false, true, false}) {
        DBCompType r = Racer("TWICE", "Tom", addToIndex ? "Second" : "First");
        ASSERT_TRUE(SaveDBComp(r, addToIndex));
    }
    EXPECT_EQ(RecordCount(), 1);
    DeleteDBComp("twice");
    EXPECT_TRUE(ReadDBComp(0).ID.empty());
    EXPECT_EQ(FindIDIndex("TWICE"), -1);
}

// The three IDs share the 8-character key "ABCDEFGH", so the key only narrows the choice and the
// full ID has to be compared. "ABCDEFGHI" has the same key but belongs to nobody and gives -1.
TEST_F(RacerDBTest, LongIDIsFoundByItsFullTextAndNeverDuplicated) {
    OpenDatabase();
    ASSERT_TRUE(SaveDBComp(Racer("ABCDEFGHIJ", "Long", "One"), true));
    ASSERT_TRUE(SaveDBComp(Racer("ABCDEFGHXY", "Long", "Two"), false));
    ASSERT_TRUE(SaveDBComp(Racer("ABCDEFGH", "Short", "Three"), true));
    EXPECT_EQ(RecordCount(), 3);
    RebuildIndexes();
    for (bool addToIndex : {true, false})
        ASSERT_TRUE(SaveDBComp(Racer("abcdefghij", "Long", addToIndex ? "Again" : "Once more"), addToIndex));
    EXPECT_EQ(RecordCount(), 3);
    EXPECT_EQ(FindIDIndex("ABCDEFGHIJ"), 0);
    EXPECT_EQ(FindIDIndex("ABCDEFGHXY"), 1);
    EXPECT_EQ(FindIDIndex("ABCDEFGH"), 2);
    EXPECT_EQ(FindIDIndex("ABCDEFGHI"), -1);
    EXPECT_EQ(ReadDBComp(0).LastName.str(), "Once more");
    EXPECT_THAT(IDs(Search("abcdefghxy")), ElementsAre("ABCDEFGHXY"));
}

// The second record has an empty ID, just as a deleted one has. An empty text must not match it:
// saving returns false, finding gives -1, and deleting changes nothing.
TEST_F(RacerDBTest, EmptyIDIsNeverSavedFoundOrDeleted) {
    WriteFile({Racer("FIRST", "Fay", "Zero"), DBCompType{}});
    OpenDatabase();
    EXPECT_FALSE(SaveDBComp(Racer("", "No", "ID"), true));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(FindIDIndex(""), -1);
    DeleteDBComp("");
    EXPECT_EQ(ReadDBComp(0).ID.str(), "FIRST");
    EXPECT_EQ(std::filesystem::file_size(DBPath()), 2u * DBRecordSize);
}

// Deleting overwrites the record with a blank one and does not shorten the file, so K1 keeps
// number 1. The old index entry stays until the rebuild; look-ups have to notice that its record
// is blank. An unknown ID is ignored.
TEST_F(RacerDBTest, DeletedRacerIsBlankAndNoLongerFound) {
    WriteFile({Racer("D1", "Dan", "Gone"), Racer("K1", "Kim", "Gonzales")});
    OpenDatabase();
    DeleteDBComp("d1");
    std::vector<unsigned char> file = ReadBytes(DBPath());
    DBRecordBytes blank = EncodeDBComp(DBCompType{});
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), file.begin()));
    EXPECT_EQ(DBIndexes().IDIndex.size(), 2u); // until the next rebuild
    EXPECT_EQ(FindIDIndex("D1"), -1);
    EXPECT_THAT(IDs(Search("gon")), ElementsAre("K1"));
    DeleteDBComp("NOBODY");
    EXPECT_EQ(ReadDBComp(1).ID.str(), "K1");
    RebuildIndexes();
    EXPECT_EQ(DBIndexes().IDIndex.size(), 1u);
}

// The ending of the stored name tells which handicap is copied: "(coat SL)" takes number 3, here
// 1200, and "(coat)" number 1, here 1000. A kind without a handicap keeps its old setting.
TEST_F(RacerDBTest, SavingAPacesetterUpdatesTheSettingsHandicapOfItsKind) {
    Defaults.Pacesetter[1] = {"P1", "Smith John (coat SL)", 0};
    Defaults.Pacesetter[2] = {"P1", "Smith John (coat)", 0};
    Defaults.Pacesetter[3] = {"P1", "Smith John (suit)", 7};
    Defaults.Pacesetter[4] = {"p1", "Smith John (coat)", 5};
    Defaults.Pacesetter[5] = {"", "Nobody (coat)", 3};
    OpenDatabase();
    DBCompType r = Racer("P1", "John", "Smith");
    r.PacesetterHC[1] = 1000;
    r.PacesetterHC[3] = 1200;
    ASSERT_TRUE(SaveDBComp(r, true));
    EXPECT_EQ(Defaults.Pacesetter[1].Handicap, 1200);
    EXPECT_EQ(Defaults.Pacesetter[2].Handicap, 1000);
    EXPECT_EQ(Defaults.Pacesetter[3].Handicap, 7); // no suit handicap
    EXPECT_EQ(Defaults.Pacesetter[4].Handicap, 5); // the ID must match exactly
    EXPECT_EQ(Defaults.Pacesetter[5].Handicap, 3);
}

// The record count is the file size divided by the record size, rounded down. The append goes to
// the place after the last whole record and so covers the 100 stray bytes, which leaves exactly
// two records.
TEST_F(RacerDBTest, PartialRecordAtTheEndIsIgnoredAndCoveredByTheNextAppend) {
    WriteFile({Racer("A", "Al", "Able")});
    {
        // The inner block closes this stream, and so flushes it, before the database is opened.
        std::ofstream out(DBPath(), std::ios::binary | std::ios::app);
        out << std::string(100, 'J');
    }
    OpenDatabase();
    EXPECT_EQ(RecordCount(), 1);
    ASSERT_TRUE(SaveDBComp(Racer("B", "Bo", "Baker"), true));
    EXPECT_EQ(std::filesystem::file_size(DBPath()), 2u * DBRecordSize);
    OpenDatabase();
    EXPECT_EQ(ReadDBComp(1), Racer("B", "Bo", "Baker"));
}

// ---- Capacity ----

TEST_F(RacerDBTest, FileBeyondCapacityIsRefused) {
    WriteFile({Racer("A", "Al", "Able")});
    // One record more than the limit. The rest of the file is zero bytes, and the size alone has
    // to be enough for the refusal.
    std::filesystem::resize_file(DBPath(), static_cast<uintmax_t>(MaxDBRecords + 1) * DBRecordSize);
    try {
        OpenDatabase();
        FAIL() << "opened";
    } catch (const DBError& e) {
        EXPECT_THAT(e.what(), HasSubstr("500001 records"));
        EXPECT_THAT(e.what(), HasSubstr("500000"));
    }
    // After the refusal the database counts as closed. Counting and searching then give empty
    // results, whereas saving throws, so that a racer is not lost unnoticed.
    EXPECT_FALSE(DatabaseIsOpen());
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_TRUE(Search("able").empty());
    EXPECT_THROW(SaveDBComp(Racer("B", "Bo", "Baker"), true), DBError);
}

// At the limit only growth is refused. A failed append must leave both the count and the file size
// unchanged, while a known ID can still be written in place.
TEST_F(RacerDBTest, FullFileRefusesAnAppendButStillTakesChanges) {
    WriteFile({Racer("A", "Al", "Able")});
    std::filesystem::resize_file(DBPath(), static_cast<uintmax_t>(MaxDBRecords) * DBRecordSize);
    OpenDatabase();
    EXPECT_EQ(RecordCount(), MaxDBRecords);
    EXPECT_THROW(SaveDBComp(Racer("NEW", "New", "Racer"), false), DBError);
    EXPECT_EQ(RecordCount(), MaxDBRecords);
    EXPECT_EQ(std::filesystem::file_size(DBPath()), static_cast<uintmax_t>(MaxDBRecords) * DBRecordSize);
    EXPECT_TRUE(SaveDBComp(Racer("A", "Al", "Changed"), true));
    EXPECT_EQ(ReadDBComp(0).LastName.str(), "Changed");
}

// ---- Failed writes ----

TEST_F(RacerDBTest, FailedWriteIsReportedWithTheSystemsReason) {
    std::filesystem::create_symlink("/dev/full", DBPath());
    OpenDatabase();
    try {
        SaveDBComp(Racer("A", "Al", "Able"), true);
        FAIL() << "saved";
    } catch (const DBError& e) {
        EXPECT_THAT(e.what(), HasSubstr("could not be written: No space left on device"));
    }
    // Count and index may change only after the write has succeeded; otherwise they would name a
    // racer that the file does not hold.
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_TRUE(Search("able").empty());
}

// A write cut off in the middle of the record (here by a file-size limit) leaves the file as it was.
TEST_F(RacerDBTest, HalfWrittenAppendIsCutOffAndNeverReadsAsARacer) {
    WriteFile({Racer("A", "Al", "Able")});
    OpenDatabase();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // One whole record and 100 bytes of the next one fit, so the append breaks off inside the
    // record. Only the soft limit is lowered, which allows it to be raised again afterwards.
    limited.rlim_cur = DBRecordSize + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(SaveDBComp(Racer("B", "Bo", "Baker"), false), DBError);
    // The limit holds for the whole process and would also hit the save below, so it is put back
    // before the checks.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(std::filesystem::file_size(DBPath()), static_cast<uintmax_t>(DBRecordSize));
    EXPECT_EQ(RecordCount(), 1);
    // Takes place 1, where the failed append began.
    ASSERT_TRUE(SaveDBComp(Racer("C", "Cy", "Cole"), false));
    OpenDatabase();
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_THAT(IDs(Search("b")), ElementsAre());
    EXPECT_EQ(ReadDBComp(1), Racer("C", "Cy", "Cole"));
}

// ---- Rebuilding ----

TEST_F(RacerDBTest, RebuildShowsItsPassesInTheProgressWindowOrOnTheSplash) {
    OpenDatabase();
    EXPECT_THAT(progress->Splash, ElementsAre("Creating Database Indexes - Pass 1 of 3 - Please Wait . . .",
                                              "Creating Database Indexes - Pass 2 of 3 - Please Wait . . .",
                                              "Creating Database Indexes - Pass 3 of 3 - Please Wait . . ."));
    progress->Showing = true;
    progress->Lines = {"Downloading . . ."};
    RebuildIndexes();
    EXPECT_THAT(progress->Lines, ElementsAre("Downloading . . .", "Rebuilding DB Indexes, 3 of 3 . . ."));
    // Three passes in each of the two rebuilds.
    EXPECT_EQ(progress->MessageRuns, 6);
}

// Messages are handled between the passes, so user code can search in the middle of a rebuild. It
// must see the old indexes complete, not partly filled ones; the new ones take over at the end.
TEST_F(RacerDBTest, LookUpDuringARebuildSeesTheOldIndexesWhole) {
    std::vector<DBCompType> racers;
    for (int i = 0; i < 20; ++i)
        racers.push_back(Racer("W" + std::to_string(i), "Wes", "White"));
    WriteFile(racers);
    OpenDatabase();
    // These racers are in the file but not yet indexed. "WHITAKER" does not begin with "WHITE", so
    // they leave the search result alone while making the new indexes much larger than the old.
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(SaveDBComp(Racer("X" + std::to_string(i), "Xi", "Whitaker"), false));
    std::vector<std::string> before = IDs(Search("white"));
    ASSERT_EQ(before.size(), 20u);
    std::vector<std::vector<std::string>> during;
    progress->DuringMessages = [&] {
        during.push_back(IDs(Search("white")));
        EXPECT_EQ(FindIDIndex("W7"), 7);
    };
    RebuildIndexes();
    // The callback holds references to local variables and must not outlive them.
    progress->DuringMessages = nullptr;
    ASSERT_EQ(during.size(), 3u);
    for (const auto& d : during)
        EXPECT_EQ(d, before);
    EXPECT_EQ(DBIndexes().IDIndex.size(), 5020u);
}

// The save happens while the new indexes are being built, so they have to pick up a record that
// was not there at the start.
TEST_F(RacerDBTest, RacerAppendedDuringARebuildIsInTheNewIndexes) {
    OpenDatabase();
    bool saved = false;
    progress->DuringMessages = [&] {
        // The callback runs in each pass, but the racer is to be saved just once.
        if (!saved) saved = SaveDBComp(Racer("LATE", "Lou", "Late"), false);
    };
    RebuildIndexes();
    progress->DuringMessages = nullptr;
    // Listed twice because both the ID and the last name match: first as the ID match, then among
    // the names.
    EXPECT_THAT(IDs(Search("late")), ElementsAre("LATE", "LATE"));
    EXPECT_EQ(RecordCount(), 1);
}

// Sorts the same racers from random, ascending and descending file order. Few letters and short
// names produce many equal keys. The fixed seed makes a failure repeatable.
TEST_F(RacerDBTest, IndexesAreInKeyOrderWhateverTheFileOrder) {
    std::mt19937 rng(7);
    std::vector<DBCompType> racers;
    for (int i = 0; i < 3000; ++i) {
        std::string id = std::to_string(rng() % 100000);
        std::string last(1 + rng() % 6, 'a');
        for (char& c : last)
            c = static_cast<char>((rng() % 2 ? 'a' : 'A') + rng() % 3);
        racers.push_back(Racer(id, "F" + std::to_string(i % 7), last));
    }
    for (int order = 0; order < 3; ++order) {
        if (order == 1)
            std::sort(racers.begin(), racers.end(),
                      [](const DBCompType& a, const DBCompType& b) { return a.ID.str() < b.ID.str(); });
        if (order == 2) std::reverse(racers.begin(), racers.end());
        // Written directly and not through SaveDBComp, which would merge racers with equal IDs and
        // upset the comparison of sizes.
        WriteFile(racers);
        OpenDatabase();
        const auto& ix = DBIndexes();
        ASSERT_EQ(ix.IDIndex.size(), racers.size());
        for (std::size_t i = 0; i < racers.size(); ++i) {
            const auto& e = ix.IDIndex[i];
            // An entry's Record is the racer's place in the file and so also in this vector. The
            // ID key is cut to 8 characters, while the name key below holds last name, blank and
            // first name in full.
            EXPECT_EQ(e.KeyText(), DBUpperCase(racers[static_cast<std::size_t>(e.Record)].ID.str()).substr(0, 8));
            if (i > 0) {
                EXPECT_LE(ix.IDIndex[i - 1].KeyText(), e.KeyText());
                EXPECT_LE(ix.NameIndex[i - 1].KeyText(), ix.NameIndex[i].KeyText());
            }
            const DBCompType& n = racers[static_cast<std::size_t>(ix.NameIndex[i].Record)];
            EXPECT_EQ(ix.NameIndex[i].KeyText(), DBUpperCase(n.LastName + " " + n.FirstName));
        }
    }
}

// ---- Adding a racer to the race ----

class AddCompFromDBTest : public RacerDBTest {
protected:
    void SetUp() override {
        RacerDBTest::SetUp();
        race = RaceType{};
        // Ages are reckoned at this date. Someone born on 2005-08-15 is 10 then, since the
        // birthday in 2016 is still to come.
        race.HeaderPage.RaceDate = 20160115;
        Defaults.DefaultPrice = 2500;
        // ZipPath is global; TearDown puts the old value back so that later tests do not look in
        // this folder.
        savedZipPath = ZipPath;
        ZipPath = Folder().string();
        ZipRecType burlington{5401, "VT", "Burlington"};
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test reads it.
        std::ofstream(Folder() / "ZipCodes.dat", std::ios::binary) << EncodeZipRecord(burlington);
    }
    void TearDown() override {
        ZipPath = savedZipPath;
        RacerDBTest::TearDown();
    }

    // The ID has 10 characters, two more than the race keeps for Bib and ID, so both become
    // "LONGID-1".
    static DBCompType Full() {
        DBCompType r = Racer("LONGID-123", "Ann", "Alpine");
        r.Initial = 'B';
        r.Sex = 'F';
        r.Zip = "05401-1234";
        r.Nation = "CA";
        r.Birthdate = 20050815;
        r.Discipline = 'S';
        r.TeamName[1] = "Family";
        r.TeamName[2] = "Resort";
        r.TeamName[3] = "Club";
        r.ChipIDs[2] = "CHIP2";
        return r;
    }

    RaceType race;
    std::string savedZipPath;
};

TEST_F(AddCompFromDBTest, RacerBecomesTheNextCompetitor) {
    DBListType list;
    list[2] = Full();
    race.NumComps = 3;
    // Slot 4 still has data from an earlier competitor. It must be cleared before it is filled, or
    // the new racer would start with a run time of 17 and a strange address.
    race.Comps[4].FirstRun = 17; // left behind in the slot
    race.Comps[4].Address = "Old street";
    AddCompFromDB(race, list, 2);
    ASSERT_EQ(race.NumComps, 4);
    const CompType& c = race.Comps[4];
    EXPECT_EQ(c.Bib.str(), "LONGID-1");
    EXPECT_EQ(c.ID.str(), "LONGID-1");
    EXPECT_EQ(c.FirstName.str(), "Ann");
    EXPECT_EQ(c.LastName.str(), "Alpine");
    EXPECT_EQ(c.Initial, 'B');
    EXPECT_EQ(c.Sex, 'F');
    EXPECT_EQ(c.Zip.str(), "05401-1234");
    EXPECT_EQ(c.City.str(), "Burlington");
    EXPECT_EQ(c.State.str(), "VT");
    EXPECT_EQ(c.Birthdate, 20050815);
    EXPECT_EQ(c.Age, 10);
    EXPECT_EQ(c.Country.str(), "CA");
    EXPECT_EQ(c.Discipline, 'S');
    EXPECT_EQ(c.TeamName[3].str(), "Club");
    EXPECT_EQ(c.ChipIDs[2], "CHIP2");
    EXPECT_EQ(c.Paid, 2500);
    EXPECT_EQ(c.FirstRun, 0);
    EXPECT_TRUE(c.Address.empty());
}

// A racer without a nation gets "USA". Four digits are too few to look up a town, but the zip code
// itself is copied as it stands.
TEST_F(AddCompFromDBTest, CountryDefaultsAndShortZipFindsNoCity) {
    DBListType list;
    list[1] = Full();
    list[1].Nation = "";
    list[1].Zip = "0540";
    AddCompFromDB(race, list, 1);
    EXPECT_EQ(race.Comps[1].Country.str(), "USA");
    EXPECT_TRUE(race.Comps[1].City.empty());
    EXPECT_EQ(race.Comps[1].Zip.str(), "0540");
}

// Entry 2 of the list was not filled and counts as no racer. A full race refuses a real one; in
// both cases the call returns quietly, without a message.
TEST_F(AddCompFromDBTest, FullRaceOrEmptyEntryAddsNothing) {
    DBListType list;
    list[1] = Full();
    AddCompFromDB(race, list, 2);
    EXPECT_EQ(race.NumComps, 0);
    race.NumComps = MaxComps;
    AddCompFromDB(race, list, 1);
    EXPECT_EQ(race.NumComps, MaxComps);
    EXPECT_THAT(prompter->Messages, ::testing::IsEmpty());
}

// ---- Reinstalling from a CD ----

class ReinstallTest : public RacerDBTest {
protected:
    void SetUp() override {
        RacerDBTest::SetUp();
        media = Folder() / "media";
        std::filesystem::create_directories(media / "empty");
        std::filesystem::create_directories(media / "cd" / "data");
        std::filesystem::copy_file(Golden, media / "cd" / "data" / DBFileName);
        WriteFile({Racer("LOCAL", "Lo", "Cal")});
        OpenDatabase();
    }
    void TearDown() override {
        // The fault setting is global and would otherwise make later file writes fail.
        SetAtomicFileFault({});
        RacerDBTest::TearDown();
    }
    std::filesystem::path media;
};

// The folders are tried in order: the empty one is passed over and the copy in "cd" is taken. True
// tells the caller to end the program; the database stays closed, since it has to be restarted to
// use the new file.
TEST_F(ReinstallTest, CopiesTheFirstDatabaseFoundAndEndsTheProgram) {
    prompter->Answer(MsgAnswer::OK);
    EXPECT_TRUE(ReinstallDatabase({media / "empty", media / "cd", media / "missing"}));
    EXPECT_EQ(ReadBytes(DBPath()), ReadBytes(Golden));
    EXPECT_FALSE(DatabaseIsOpen());
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OKCancel);
    EXPECT_THAT(prompter->Messages[0].Text, HasSubstr("Insert the CD and press [OK] to continue...\r"));
    EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Information);
    EXPECT_THAT(prompter->Messages[1].Text, HasSubstr("Database Restored\r\rPlease Restart the Software"));
}

// Both ways out must leave the database open and unchanged. Cancel ends after the first prompt; a
// search without result adds a warning that explains how to copy the file by hand.
TEST_F(ReinstallTest, CancelOrNoCopyFoundKeepsTheDatabase) {
    EXPECT_FALSE(ReinstallDatabase({media / "cd"})); // the scripted answer is Cancel
    ASSERT_EQ(prompter->Messages.size(), 1u);
    prompter->Clear();
    prompter->Answer(MsgAnswer::OK);
    EXPECT_FALSE(ReinstallDatabase({media / "empty"}));
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Warning);
    EXPECT_THAT(prompter->Messages[1].Text, HasSubstr("Database not found!\r\r"));
    EXPECT_THAT(prompter->Messages[1].Text, HasSubstr("'" + DataPath + "' overwriting"));
    EXPECT_TRUE(DatabaseIsOpen());
    EXPECT_EQ(FindIDIndex("LOCAL"), 0);
}

// A copy that breaks off must not damage the installed file. LOCAL is still found afterwards, and
// the database is open for further work.
TEST_F(ReinstallTest, FailedCopyLeavesTheOldDatabaseOpen) {
    prompter->Answer(MsgAnswer::OK);
    SetAtomicFileFault({AtomicFault::Write, 500});
    EXPECT_FALSE(ReinstallDatabase({media / "cd"}));
    ASSERT_EQ(prompter->Messages.size(), 2u);
    EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Error);
    EXPECT_THAT(prompter->Messages[1].Text, HasSubstr("Unable to copy the database"));
    EXPECT_TRUE(DatabaseIsOpen());
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(FindIDIndex("LOCAL"), 0);
}

TEST_F(RacerDBTest, RacerDeletedDuringARebuildStaysGone) {
    WriteFile({Racer("D1", "Dee", "Doomed"), Racer("K1", "Kay", "Kept")});
    OpenDatabase();
    int calls = 0;
    progress->DuringMessages = [&] {
        // By the second call the records have been read, so the new indexes still get an entry for
        // D1, whose record is blank by now. Look-ups must not return it.
        if (++calls == 2) DeleteDBComp("D1"); // after the records were read
    };
    RebuildIndexes();
    progress->DuringMessages = nullptr;
    EXPECT_EQ(FindIDIndex("D1"), -1);
    EXPECT_TRUE(Search("doomed").empty());
    ASSERT_TRUE(SaveDBComp(Racer("D1", "Dee", "Back"), true));
    // Saving the ID again appends a record instead of reusing blank place 0. With D1 at 0 and K1
    // at 1, the new one is number 2, and a rebuild does not move it.
    EXPECT_EQ(FindIDIndex("D1"), 2);
    RebuildIndexes();
    EXPECT_EQ(FindIDIndex("D1"), 2);
    EXPECT_EQ(FindIDIndex("K1"), 1);
}
