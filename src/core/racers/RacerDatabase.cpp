#include "core/racers/RacerDatabase.h"

#include "core/files/AtomicFile.h"
#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/files/ZipLookup.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/ProgressDisplay.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace {

// ---- Field offsets of the record ----

constexpr int OffID = 0;
// A text field takes one length byte plus its capacity. The ID of 32 fills bytes 0 to 32, so the
// first name starts at 33 and the last name 21 bytes later at 54.
constexpr int OffFirstName = 33;
constexpr int OffLastName = 54;
// The last name ends at byte 74; byte 75 is unused, which puts the two-byte characters on even
// offsets.
constexpr int OffInitial = 76;
constexpr int OffSex = 78;
constexpr int OffZip = 80;
constexpr int OffNation = 91;
// The nation ends at byte 93; bytes 94 and 95 are unused, so that the integer starts on a multiple
// of four.
constexpr int OffBirthdate = 96;
constexpr int OffDiscipline = 100;
constexpr int OffTeamName = 102; // three of 41 bytes
constexpr int TeamNameSize = 41;
// Three names of 41 bytes end at byte 224, and bytes 225 to 227 are unused for the same reason.
constexpr int OffPacesetterHC = 228; // four integers
constexpr int OffChipIDs = 244;      // four of 31 bytes
constexpr int ChipIDSize = 31;

// Text beyond the capacity is cut off. Bytes after a shorter text are not touched, so the buffer
// has to be zeroed beforehand, as EncodeDBComp does.
void PutText(unsigned char* b, int offset, const std::string& text, std::size_t capacity) {
    std::size_t n = std::min(text.size(), capacity);
    b[offset] = static_cast<unsigned char>(n);
    std::memcpy(b + offset + 1, text.data(), n);
}

// The length byte is capped, so a damaged one cannot pull in bytes of the next field. The view
// points into the caller's buffer and is valid only as long as that buffer.
std::string_view TextAt(const unsigned char* b, int offset, std::size_t capacity) {
    std::size_t n = std::min<std::size_t>(b[offset], capacity);
    return {reinterpret_cast<const char*>(b + offset + 1), n};
}

// Writes the lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
void PutInt(unsigned char* b, int offset, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        b[offset + i] = static_cast<unsigned char>(u >> (8 * i));
}

// The bytes are joined unsigned, because shifting into the sign bit of a signed value is a trap;
// the cast at the end brings negative numbers back.
int32_t IntAt(const unsigned char* b, int offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(b[offset + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

// Core text is Windows-1252 bytes; the file holds a UTF-16 code unit. Units beyond one byte cannot come
// from this program and read as '?'.
void PutChar(unsigned char* b, int offset, char c) {
    b[offset] = static_cast<unsigned char>(c);
    b[offset + 1] = 0;
}

char CharAt(const unsigned char* b, int offset) {
    unsigned unit = b[offset] | (static_cast<unsigned>(b[offset + 1]) << 8);
    return unit <= 0xFF ? static_cast<char>(unit) : '?';
}

// Index keys and search texts are both folded by this routine. A change to it has to reach both
// sides, or the binary searches miss entries.
char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A read that stops at the end of the file need not set errno, so 0 stands for that case.
std::string SystemText(int error) {
    return error ? std::generic_category().message(error) : std::string("unexpected end of file");
}

// ---- The open file ----

// Unbuffered, so that a failed write leaves nothing in a buffer that a later write would carry to disk.
class DBFile {
public:
    ~DBFile() { Close(); }

    void Open(const std::string& path) {
        Close();
        // Append mode creates a missing file without emptying an existing one. Its failure is
        // ignored here because the next open reports it.
        if (std::FILE* created = std::fopen(path.c_str(), "ab")) std::fclose(created);
        // Append mode could not be kept for the work itself: it sends each write to the end of the
        // file, whereas records are overwritten in place.
        file_ = std::fopen(path.c_str(), "r+b");
        if (!file_) throw DBError("Unable to open the racer database " + path + "\r" + SystemText(errno));
        // Has to come before the first read or write on the stream.
        std::setvbuf(file_, nullptr, _IONBF, 0);
        path_ = path;
    }

    void Close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

    bool IsOpen() const { return file_ != nullptr; }

    uint64_t Size() {
        if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) Fail("read");
        long size = std::ftell(file_);
        if (size < 0) Fail("read");
        return static_cast<uint64_t>(size);
    }

    void ReadAt(uint64_t offset, void* data, std::size_t n) {
        // The seek is needed even for neighbouring records, since a C stream must be repositioned
        // when it changes between reading and writing.
        Seek(offset, "read");
        // Cleared so that a short read is not explained by the error of some earlier call.
        errno = 0;
        if (std::fread(data, 1, n, file_) != n) Fail("read");
    }

    void WriteAt(uint64_t offset, const void* data, std::size_t n) {
        Seek(offset, "written");
        errno = 0;
        if (std::fwrite(data, 1, n, file_) != n || std::fflush(file_) != 0) Fail("written");
    }

    // Cuts off what a failed append left behind; when even that fails, the next append covers it.
    void Truncate(uint64_t size) noexcept {
        // Called while another error is being handled, so its own failure must not throw.
        std::error_code ignored;
        std::filesystem::resize_file(path_, size, ignored);
    }

private:
    void Seek(uint64_t offset, const char* what) {
        if (!file_) throw DBError("The racer database is not open");
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) Fail(what);
    }

    [[noreturn]] void Fail(const char* what) {
        // Saved first, because the calls that follow may change errno. Clearing the stream's error
        // state lets later operations on the file be tried again.
        int error = errno;
        if (file_) std::clearerr(file_);
        throw DBError(std::string("The racer database could not be ") + what + ": " + SystemText(error));
    }

    std::FILE* file_ = nullptr;
    std::string path_;
};

// ---- Index entries from a record's bytes ----

IDIndexEntry IDEntryOf(const unsigned char* b, int32_t record) {
    // The key holds the start of the ID in upper case, and IDLength the full length.
    // FindRecordOfID can tell from it whether the key is the whole ID or the record must be read.
    IDIndexEntry e;
    std::string_view id = TextAt(b, OffID, 32);
    e.Length = static_cast<uint8_t>(std::min(id.size(), IDKeyLength));
    e.IDLength = static_cast<uint8_t>(id.size());
    for (std::size_t i = 0; i < e.Length; ++i)
        e.Key[i] = UpperChar(id[i]);
    e.Record = record;
    return e;
}

NameIndexEntry NameEntryOf(const unsigned char* b, int32_t record) {
    // Smith, John gives the key "SMITH JOHN", cut at NameKeyLength. The blank between the names
    // lets a typed "smith j" match as a prefix.
    NameIndexEntry e;
    std::size_t n = 0;
    auto append = [&](std::string_view part) {
        for (std::size_t i = 0; i < part.size() && n < NameKeyLength; ++i)
            e.Key[n++] = UpperChar(part[i]);
    };
    append(TextAt(b, OffLastName, 20));
    append(" ");
    append(TextAt(b, OffFirstName, 20));
    e.Length = static_cast<uint8_t>(n);
    e.Record = record;
    return e;
}

// Equal keys are ordered by record number, so the order is fully determined and does not depend on
// the sort. Sorting and inserting both use this rule.
template <typename Entry> bool KeyLess(const Entry& a, const Entry& b) {
    int c = a.KeyText().compare(b.KeyText());
    return c != 0 ? c < 0 : a.Record < b.Record;
}

bool PacesetterLess(const PacesetterIndexItemType& a, const PacesetterIndexItemType& b) {
    if (a.Name != b.Name) return a.Name < b.Name;
    return a.ID < b.ID;
}

// FindChipID searches by chip first. The ID as second criterion means that a chip held by several
// racers gives the one with the lowest ID.
bool ChipLess(const ChipIDIndexItemType& a, const ChipIDIndexItemType& b) {
    if (a.ChipID != b.ChipID) return a.ChipID < b.ChipID;
    return a.ID < b.ID;
}

// A racer gives one pacesetter entry for each kind with a handicap and one entry for each chip
// that is filled in. When a list has reached its maximum, further entries are left out without a
// message.
void AddListEntries(DBIndexesType& ix, const unsigned char* b) {
    std::string id(TextAt(b, OffID, 32));
    for (int k = 0; k < 4; ++k) {
        int32_t hc = IntAt(b, OffPacesetterHC + 4 * k);
        if (hc == NotAPacesetter || ix.PacesetterIndex.Count() >= MaxPacesetterEntries) continue;
        std::string name = std::string(TextAt(b, OffLastName, 20)) + " " + std::string(TextAt(b, OffFirstName, 20)) +
                           " (" + PacesetterKindText[static_cast<std::size_t>(k)] + ")";
        ix.PacesetterIndex.Entries.push_back({id, std::move(name), hc});
    }
    for (int k = 0; k < 4; ++k) {
        std::string_view chip = TextAt(b, OffChipIDs + ChipIDSize * k, 30);
        if (chip.empty() || ix.ChipIDIndex.Count() >= MaxChipEntries) continue;
        ix.ChipIDIndex.Entries.push_back({id, std::string(chip)});
    }
}

// ---- The database state ----

struct Database {
    DBFile File;
    // Counts slots, blanked ones included, and is also the number the next appended record gets.
    int32_t RecordCount = 0;
    // Held by pointer so that a rebuild can prepare a complete new set and exchange it in one
    // step.
    std::unique_ptr<DBIndexesType> Indexes = std::make_unique<DBIndexesType>();
    // Records appended without index entries since the last rebuild, by upper-cased ID, so that a second
    // save of the same ID in one update writes over them instead of appending the racer again.
    std::unordered_map<std::string, int32_t> Unindexed;
    // Records blanked since the last rebuild: their index entries no longer stand for a racer.
    std::unordered_set<int32_t> Blanked;
};

Database db;

constexpr int32_t RecordsPerRead = 4096;
constexpr int32_t PiecesBetweenMessages = 4;

std::unique_ptr<DBIndexesType> BuildIndexes(int32_t count) {
    auto ix = std::make_unique<DBIndexesType>();
    ix->IDIndex.reserve(static_cast<std::size_t>(count));
    ix->NameIndex.reserve(static_cast<std::size_t>(count));
    std::vector<unsigned char> chunk;
    for (int32_t first = 0; first < count; first += RecordsPerRead) {
        int32_t n = std::min(RecordsPerRead, count - first);
        chunk.resize(static_cast<std::size_t>(n) * DBRecordSize);
        db.File.ReadAt(static_cast<uint64_t>(first) * DBRecordSize, chunk.data(), chunk.size());
        for (int32_t i = 0; i < n; ++i) {
            const unsigned char* b = chunk.data() + static_cast<std::size_t>(i) * DBRecordSize;
            if (b[OffID] == 0) continue;
            ix->IDIndex.push_back(IDEntryOf(b, first + i));
            ix->NameIndex.push_back(NameEntryOf(b, first + i));
            AddListEntries(*ix, b);
        }
        // A large database is read in many pieces: the windows answer after every few of them.
        if (first / RecordsPerRead % PiecesBetweenMessages == PiecesBetweenMessages - 1) Progress().ProcessMessages();
    }
    return ix;
}

void ShowPass(int pass) {
    ProgressDisplay& p = Progress();
    std::string n = std::to_string(pass);
    if (p.ProgressShowing()) {
        std::string line = "Rebuilding DB Indexes, " + n + " of 3 . . .";
        if (pass == 1)
            p.AddProgressLine(line);
        else
            p.ReplaceLastProgressLine(line);
    } else {
        p.ShowSplashText("Creating Database Indexes - Pass " + n + " of 3 - Please Wait . . .");
    }
    // Window messages run here, so a racer may be saved or deleted between two passes.
    // RebuildIndexes is written around that.
    p.ProcessMessages();
}

// Gives the record number, or -1 for an empty or unknown ID or a closed database. The index is
// searched first, then the records appended since the last rebuild without an entry.
int32_t FindRecordOfID(const std::string& ID) {
    if (ID.empty() || !db.File.IsOpen()) return -1;
    std::string wanted = DBUpperCase(ID);
    std::string_view key = std::string_view(wanted).substr(0, IDKeyLength);
    const auto& index = db.Indexes->IDIndex;
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const IDIndexEntry& e, std::string_view k) { return e.KeyText() < k; });
    // Several IDs can share their first 8 characters: for a longer ID the record itself decides.
    for (; it != index.end() && it->KeyText() == key; ++it) {
        if (db.Blanked.count(it->Record)) continue;
        // The key is the whole ID here. A wanted ID that is just as short has matched completely;
        // a longer one, such as ABCDEFGH12 against ABCDEFGH, belongs to someone else.
        if (it->IDLength <= IDKeyLength) {
            if (wanted.size() <= IDKeyLength) return it->Record;
            continue;
        }
        DBRecordBytes b;
        db.File.ReadAt(static_cast<uint64_t>(it->Record) * DBRecordSize, b.data(), b.size());
        if (DBUpperCase(TextAt(b.data(), OffID, 32)) == wanted) return it->Record;
    }
    auto pending = db.Unindexed.find(wanted);
    return pending != db.Unindexed.end() ? pending->second : -1;
}

// A crash or failure between the two writes leaves the record marked deleted, never a mix of the old
// racer's and the new racer's fields under one ID.
void WriteRecord(int32_t record, const DBRecordBytes& bytes) {
    // The first write stores the whole record with an ID length of 0, the mark of a deleted slot.
    // The second sets only that length byte and so makes the racer valid. A blank record needs no
    // second write.
    uint64_t offset = static_cast<uint64_t>(record) * DBRecordSize;
    DBRecordBytes unmarked = bytes;
    unmarked[OffID] = 0;
    db.File.WriteAt(offset, unmarked.data(), unmarked.size());
    if (bytes[OffID] != 0) db.File.WriteAt(offset, bytes.data(), 1);
}

int32_t AppendRecord(const DBRecordBytes& bytes) {
    if (db.RecordCount >= MaxDBRecords)
        throw DBError("The racer database is full: it holds " + std::to_string(MaxDBRecords) +
                      " records, the most it can hold.");
    // The new slot is the current count, which grows only after the record is completely written.
    // A failed append therefore leaves its number to the next one.
    int32_t record = db.RecordCount;
    try {
        WriteRecord(record, bytes);
    } catch (const DBError&) {
        db.File.Truncate(static_cast<uint64_t>(record) * DBRecordSize);
        throw;
    }
    ++db.RecordCount;
    return record;
}

// Inserts at the sorted place, which moves all later entries and is too slow for thousands of new
// racers. Only the ID and name indexes are served; pacesetter and chip entries appear with the
// next rebuild.
void IndexAppended(const DBRecordBytes& bytes, int32_t record) {
    auto& ix = *db.Indexes;
    IDIndexEntry id = IDEntryOf(bytes.data(), record);
    ix.IDIndex.insert(std::upper_bound(ix.IDIndex.begin(), ix.IDIndex.end(), id, KeyLess<IDIndexEntry>), id);
    NameIndexEntry name = NameEntryOf(bytes.data(), record);
    ix.NameIndex.insert(std::upper_bound(ix.NameIndex.begin(), ix.NameIndex.end(), name, KeyLess<NameIndexEntry>),
                        name);
}

// A pacesetter of the settings picked from the index as 'Smith John (suit)' keeps the current handicap
// of that kind.
void UpdateSettingsPacesetters(const DBCompType& Rec) {
    bool any =
        std::any_of(Rec.PacesetterHC.begin(), Rec.PacesetterHC.end(), [](int32_t hc) { return hc != NotAPacesetter; });
    if (!any) return;
    for (PacesetterType& p : Defaults.Pacesetter) {
        // Unlike the lookup in the database, this comparison of IDs is case-sensitive.
        if (p.ID.empty() || p.ID != Rec.ID.str()) continue;
        for (int k = 1; k <= 4; ++k) {
            // Handicaps are numbered from 1 but the kind texts from 0, hence the k - 1.
            std::string kind = std::string("(") + PacesetterKindText[static_cast<std::size_t>(k - 1)] + ")";
            if (Rec.PacesetterHC[k] != NotAPacesetter && p.Name.find(kind) != std::string::npos) {
                // Changes the settings in memory only; they reach the disk with the next
                // SaveDefaults.
                p.Handicap = Rec.PacesetterHC[k];
                break;
            }
        }
    }
}

} // namespace

// ---- The record's bytes ----

DBRecordBytes EncodeDBComp(const DBCompType& Rec) {
    // Starting from zeros gives the unused bytes and the tails of short texts a fixed content, so
    // equal racers give equal bytes.
    DBRecordBytes b{};
    unsigned char* p = b.data();
    PutText(p, OffID, Rec.ID, 32);
    PutText(p, OffFirstName, Rec.FirstName, 20);
    PutText(p, OffLastName, Rec.LastName, 20);
    PutChar(p, OffInitial, Rec.Initial);
    PutChar(p, OffSex, Rec.Sex);
    PutText(p, OffZip, Rec.Zip, 10);
    PutText(p, OffNation, Rec.Nation, 2);
    PutInt(p, OffBirthdate, Rec.Birthdate);
    PutChar(p, OffDiscipline, Rec.Discipline);
    for (int t = 1; t <= 3; ++t)
        PutText(p, OffTeamName + TeamNameSize * (t - 1), Rec.TeamName[t], 40);
    for (int k = 1; k <= 4; ++k)
        PutInt(p, OffPacesetterHC + 4 * (k - 1), Rec.PacesetterHC[k]);
    for (int k = 1; k <= 4; ++k)
        PutText(p, OffChipIDs + ChipIDSize * (k - 1), Rec.ChipIDs[k], 30);
    return b;
}

// The reverse of EncodeDBComp. Offsets and capacities have to match there, here and in the index
// routines, which read the same bytes directly.
DBCompType DecodeDBComp(const unsigned char* b) {
    DBCompType r;
    r.ID = TextAt(b, OffID, 32);
    r.FirstName = TextAt(b, OffFirstName, 20);
    r.LastName = TextAt(b, OffLastName, 20);
    r.Initial = CharAt(b, OffInitial);
    r.Sex = CharAt(b, OffSex);
    r.Zip = TextAt(b, OffZip, 10);
    r.Nation = TextAt(b, OffNation, 2);
    r.Birthdate = IntAt(b, OffBirthdate);
    r.Discipline = CharAt(b, OffDiscipline);
    for (int t = 1; t <= 3; ++t)
        r.TeamName[t] = TextAt(b, OffTeamName + TeamNameSize * (t - 1), 40);
    for (int k = 1; k <= 4; ++k)
        r.PacesetterHC[k] = IntAt(b, OffPacesetterHC + 4 * (k - 1));
    for (int k = 1; k <= 4; ++k)
        r.ChipIDs[k] = TextAt(b, OffChipIDs + ChipIDSize * (k - 1), 30);
    return r;
}

// ---- The database ----

const DBIndexesType& DBIndexes() {
    // The reference is good only until the next rebuild or close, because both replace the object
    // behind it.
    return *db.Indexes;
}

void OpenDatabase() {
    CloseDatabase();
    std::string path = DataFile(DBFileName).string();
    db.File.Open(path);
    // The division ignores an incomplete record at the end: ten records and a piece of an eleventh
    // count as 10, and the next append writes over the piece.
    uint64_t records = db.File.Size() / DBRecordSize;
    // Checked before the number is narrowed to int32_t below.
    if (records > static_cast<uint64_t>(MaxDBRecords)) {
        db.File.Close();
        throw DBError("The racer database " + path + " holds " + std::to_string(records) + " records, more than the " +
                      std::to_string(MaxDBRecords) + " it can hold. It was not opened.");
    }
    db.RecordCount = static_cast<int32_t>(records);
    try {
        RebuildIndexes();
    } catch (...) {
        // The database is either open with indexes or closed; a failed build must not leave it
        // open with empty ones.
        CloseDatabase();
        throw;
    }
}

// May be called when nothing is open. The two sets refer to record numbers of the old file and
// have to go with it.
void CloseDatabase() {
    db.File.Close();
    db.RecordCount = 0;
    db.Indexes = std::make_unique<DBIndexesType>();
    db.Unindexed.clear();
    db.Blanked.clear();
}

bool DatabaseIsOpen() {
    return db.File.IsOpen();
}

// Includes blanked slots, so it can be higher than the number of racers.
int32_t RecordCount() {
    return db.RecordCount;
}

// Builds the new indexes beside the old ones, which stay in use until the exchange; if reading
// fails, the old ones remain. Pass 1 reads the file, pass 2 sorts by ID, and pass 3 sorts the
// names and both lists.
void RebuildIndexes() {
    for (;;) {
        ShowPass(1);
        // The count and the blanked set are taken after pass 1 has let messages run and right
        // before the file is read, so they describe the same state as the new indexes.
        int32_t count = db.RecordCount;
        // A racer deleted while the passes let window messages run may still be in the new indexes.
        std::unordered_set<int32_t> blankedBefore = db.Blanked;
        auto fresh = BuildIndexes(count);
        ShowPass(2);
        std::sort(fresh->IDIndex.begin(), fresh->IDIndex.end(), KeyLess<IDIndexEntry>);
        ShowPass(3);
        std::sort(fresh->NameIndex.begin(), fresh->NameIndex.end(), KeyLess<NameIndexEntry>);
        std::sort(fresh->PacesetterIndex.Entries.begin(), fresh->PacesetterIndex.Entries.end(), PacesetterLess);
        std::sort(fresh->ChipIDIndex.Entries.begin(), fresh->ChipIDIndex.Entries.end(), ChipLess);
        // A record appended while the passes let window messages run is missing from the new indexes.
        if (count != db.RecordCount) continue;
        db.Indexes = std::move(fresh);
        // The count did not change, so each record appended earlier now has its entries.
        db.Unindexed.clear();
        // These were already blank when the file was read. Records blanked during the later passes
        // stay in the set, because the new indexes may still list them.
        for (int32_t r : blankedBefore)
            db.Blanked.erase(r);
        return;
    }
}

// A blanked slot is a valid record number and comes back with an empty ID, so callers have to test
// for that.
DBCompType ReadDBComp(int32_t Record) {
    if (Record < 0 || Record >= db.RecordCount)
        throw RangeError("Range check error: racer record " + std::to_string(Record) + " outside 0.." +
                         std::to_string(db.RecordCount - 1));
    DBRecordBytes b;
    db.File.ReadAt(static_cast<uint64_t>(Record) * DBRecordSize, b.data(), b.size());
    return DecodeDBComp(b.data());
}

// Writes over the racer with the same ID, or appends a new one. AddToIndex matters only for an
// append: without it the record is remembered in Unindexed, and a search by name misses it until
// the next rebuild. Write errors come out as DBError.
bool SaveDBComp(const DBCompType& Rec, bool AddToIndex) {
    // An empty ID is the mark of a deleted slot, so such a racer could never be read back.
    if (Rec.ID.empty()) return false;
    DBRecordBytes bytes = EncodeDBComp(Rec);
    int32_t record = FindRecordOfID(Rec.ID);
    // The entry in the ID index stays right, since the ID is the same but for case. Name,
    // pacesetter and chip entries keep the old values until the next rebuild.
    if (record >= 0) {
        try {
            WriteRecord(record, bytes);
        } catch (const DBError&) {
            db.Blanked.insert(record); // left marked deleted
            throw;
        }
    } else {
        record = AppendRecord(bytes);
        if (AddToIndex)
            IndexAppended(bytes, record);
        else
            db.Unindexed[DBUpperCase(Rec.ID.str())] = record;
    }
    UpdateSettingsPacesetters(Rec);
    return true;
}

void DeleteDBComp(const std::string& ID) {
    int32_t record = FindRecordOfID(ID);
    if (record < 0) return;
    // Noted before the write, so that the index entry is no longer followed whatever becomes of
    // the write.
    db.Blanked.insert(record);
    // FindRecordOfID does not check this map against Blanked, so a deleted racer left here would
    // still be found.
    db.Unindexed.erase(DBUpperCase(ID));
    WriteRecord(record, EncodeDBComp(DBCompType{}));
}

// Fills List from position 1 and sets Count. A racer whose ID is the text comes first, followed by
// those whose "last first" name starts with it.
void SearchDatabase(const std::string& Text, int& Count, DBListType& List) {
    Count = 0;
    std::string text = TrimSpace(Text);
    if (text.empty()) return;
    int32_t byID = FindIDIndex(text);
    if (byID >= 0) List[++Count] = ReadDBComp(byID);
    int first = 0, last = 0;
    // One place is kept for the match by ID. When the names would not fit, none of them is listed,
    // rather than an arbitrary part.
    if (!FindNamePrefix(text, first, last) || last - first + 1 > DBListSize - 1) return;
    const auto& names = db.Indexes->NameIndex;
    for (int i = first; i <= last; ++i) {
        DBCompType rec = ReadDBComp(names[static_cast<std::size_t>(i)].Record);
        // Deleted since the last rebuild: the entry is still there, the racer is not.
        if (!rec.ID.empty()) List[++Count] = std::move(rec);
    }
}

// The result is a record number for ReadDBComp, not a position in the ID index, and -1 when there
// is no such racer.
int32_t FindIDIndex(const std::string& ID) {
    return FindRecordOfID(ID);
}

// Gives the first and last position in the name index, both inclusive. Position 0 is also a valid
// result, so callers have to go by the return value. A prefix longer than the stored keys cannot
// be decided and finds nothing.
bool FindNamePrefix(const std::string& Prefix, int& First, int& Last) {
    First = Last = 0;
    if (Prefix.size() > NameKeyLength) return false;
    std::string p = DBUpperCase(Prefix);
    // Comparing only the first n characters makes all names with the prefix equal, and they lie
    // side by side in the sorted index. "SMITH" thus covers "SMITH JOHN" as well as "SMITHSON
    // ANN".
    auto head = [n = p.size()](const NameIndexEntry& e) { return e.KeyText().substr(0, n); };
    const auto& names = db.Indexes->NameIndex;
    auto lo = std::lower_bound(names.begin(), names.end(), std::string_view(p),
                               [&](const NameIndexEntry& e, std::string_view k) { return head(e) < k; });
    auto hi = std::upper_bound(lo, names.end(), std::string_view(p),
                               [&](std::string_view k, const NameIndexEntry& e) { return k < head(e); });
    if (lo == hi) return false;
    First = static_cast<int>(lo - names.begin());
    // The upper bound lies one past the last match: bounds of 5 and 8 give positions 5 to 7.
    Last = static_cast<int>(hi - names.begin()) - 1;
    return true;
}

// The chip must match exactly, case included. Pos counts from 1 and is left alone when nothing is
// found.
bool FindChipID(const std::string& ChipID, int& Pos) {
    const auto& chips = db.Indexes->ChipIDIndex.Entries;
    auto it = std::lower_bound(chips.begin(), chips.end(), ChipID,
                               [](const ChipIDIndexItemType& e, const std::string& c) { return e.ChipID < c; });
    if (it == chips.end() || it->ChipID != ChipID) return false;
    Pos = static_cast<int>(it - chips.begin()) + 1;
    return true;
}

void InitDBComp(DBCompType& Rec) {
    Rec = DBCompType{};
}

// An initial of 0 means none, and its blank is dropped as well: "John Q Smith" or "John Smith".
std::string DBCompName(const DBCompType& Rec) {
    std::string name = Rec.FirstName + " ";
    if (Rec.Initial != 0) name += std::string(1, Rec.Initial) + " ";
    return name + Rec.LastName.str();
}

// Month, day and two-digit year without leading zeros: 19870405 gives "4/5/87". An unknown date of
// 0 gives "0/0/0".
std::string DBCompBirthDate(const DBCompType& Rec) {
    int32_t d = Rec.Birthdate;
    return std::to_string(d / 100 % 100) + "/" + std::to_string(d % 100) + "/" + std::to_string(d / 10000 % 100);
}

void AddCompFromDB(RaceType& race, const DBListType& List, int Index) {
    const DBCompType& r = List[Index];
    if (race.NumComps >= MaxComps || r.ID.empty()) return;
    CompType& c = race.Comps[++race.NumComps];
    // A slot past the last competitor is blank; clearing it makes sure that nothing of an earlier
    // competitor, above all no run list, passes to the new one.
    c = CompType{};
    c.Bib = r.ID.str();
    c.ID = r.ID.str();
    c.FirstName = r.FirstName.str();
    c.LastName = r.LastName.str();
    c.Initial = r.Initial;
    c.Sex = r.Sex;
    c.Zip = r.Zip.str();
    std::string city, state;
    if (r.Zip.size() >= 5 && LookupZip(r.Zip.str().substr(0, 5), city, state)) {
        c.City = city;
        c.State = state;
    }
    c.Birthdate = r.Birthdate;
    c.Age = RaceAge(r.Birthdate, race.HeaderPage.RaceDate);
    c.Country = r.Nation.empty() ? std::string("USA") : r.Nation.str();
    c.Discipline = r.Discipline;
    for (int t = 1; t <= 3; ++t)
        c.TeamName[t] = r.TeamName[t].str();
    for (int k = 1; k <= 4; ++k)
        c.ChipIDs[k] = r.ChipIDs[k].str();
    c.Paid = Defaults.DefaultPrice;
}

namespace {

const char* const ReinstallQuestion =
    "This option should only be used if it seems\ryour database has become corrupted or unusable!\r\r"
    "It will copy the database off the CD.\rYou should then take the option when connecting\r"
    "to Velmora to get a complete update. This may be\ra very large update and will take a long time\r"
    "to process but will result in an up-to-date database.\r\rInsert the CD and press [OK] to continue...\r"
    "(this may take a while)";

// The copy reaches the data folder in one atomic replace: a failure leaves the old database whole.
void CopyDatabase(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Read errors are thrown as FileWriteError too, so the caller has one kind of failure to
    // handle.
    std::ifstream in(from, std::ios::binary);
    if (!in) throw FileWriteError("Cannot read " + from.string());
    AtomicFile out(to);
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and ends the loop, but its bytes still have to be
        // written; gcount tells how many there are.
        out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end of the file also stops the loop, so only bad() shows a real read error. It
    // has to be tested before Commit replaces the old database.
    if (in.bad()) throw FileWriteError("Cannot read " + from.string());
    out.Commit();
}

} // namespace

// Searches the folders in the given order and takes the first that has the file under "data". The
// open database is not touched until a source is found, so a refusal or a missing CD changes
// nothing. True means that the copy is in place.
bool ReinstallDatabase(const std::vector<std::filesystem::path>& MediaFolders) {
    if (!ConfirmOKCancel(ReinstallQuestion)) return false;
    std::filesystem::path source;
    for (const auto& folder : MediaFolders) {
        std::error_code ignored;
        // With the error code, a drive that is not ready counts as not found and does not throw.
        if (std::filesystem::is_regular_file(folder / "data" / DBFileName, ignored)) {
            source = folder / "data" / DBFileName;
            break;
        }
    }
    // The database is restored into the data folder, where the program opens it.
    if (source.empty()) {
        ShowWarning(std::string("Database not found!\r\rTo Reinstall the Database manually copy the file ") +
                    DBFileName + "\rfrom the 'data' folder of the Velmora CD and copy it to\r'" + DataPath +
                    "' overwriting the existing file.\r\rThen connect to Velmora and do a 'Complete Update'");
        return false;
    }
    // The file must not be held open while it is replaced. After a successful copy it is not
    // reopened here, and the message asks for a restart.
    CloseDatabase();
    try {
        CopyDatabase(source, DataFile(DBFileName));
    } catch (const FileWriteError& e) {
        ShowError(std::string("Unable to copy the database\r\r") + e.what());
        try {
            // The old file is still whole after a failed copy, so work can go on with it.
            OpenDatabase();
        } catch (const DBError& reopen) {
            ShowError(reopen.what());
        }
        return false;
    }
    ShowInformation("Database Restored\r\rPlease Restart the Software\r\rThen you should connect to Velmora and "
                    "take the option\rto get a complete update.");
    return true;
}

// Changes only a to z, so the result always has the length of S, and lengths and prefixes can be
// compared directly.
std::string DBUpperCase(std::string_view S) {
    std::string u(S);
    for (char& c : u)
        c = UpperChar(c);
    return u;
}

// Cuts tabs, line ends and other control characters as well as blanks, unlike TrimBlanks. The
// casts keep bytes above 0x7F from counting as negative and being cut. A text of nothing but such
// characters gives an empty one.
std::string TrimSpace(const std::string& S) {
    std::size_t b = 0, e = S.size();
    while (b < e && static_cast<unsigned char>(S[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ')
        --e;
    return S.substr(b, e - b);
}
