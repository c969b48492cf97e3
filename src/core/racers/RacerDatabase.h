#pragma once
// The local racer database: one file of fixed 376-byte records ("DB2015.dat" in the data folder), opened at
// start-up, kept open until the program ends and changed one record at a time, with four indexes in memory
// (by ID, by name, the pacesetter list and the chip IDs) built at opening and after every database update.

#include "core/race/Checked.h"
#include "core/race/Race.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

constexpr int DBRecordSize = 376;
// The most records the indexes hold; a larger file or an update that would pass it is refused.
constexpr int32_t MaxDBRecords = 500000;
constexpr int MaxPacesetterEntries = 4999;
constexpr int MaxChipEntries = 19999;
constexpr int DBListSize = 30;
constexpr std::size_t IDKeyLength = 8;
constexpr std::size_t NameKeyLength = 20;
inline constexpr const char* DBFileName = "DB2015.dat";

// Pacesetter kinds 1..4 in the order of DBCompType.PacesetterHC.
inline constexpr std::array<const char*, 4> PacesetterKindText = {"coat", "suit", "coat SL", "suit SL"};
constexpr int32_t NotAPacesetter = -1;

struct DBCompType {
    DBCompType() { PacesetterHC.Fill(NotAPacesetter); }

    FixedText<32> ID; // empty = deleted record
    FixedText<20> FirstName;
    FixedText<20> LastName;
    char Initial = 0; // 0 = none
    char Sex = 'M';
    FixedText<10> Zip;
    FixedText<2> Nation;                  // two-letter country code
    int32_t Birthdate = 0;                // yyyymmdd, 0 = unknown
    char Discipline = 0;                  // code of the discount table
    Array1<FixedText<40>, 1, 3> TeamName; // series/league, resort, ski club
    Array1<int32_t, 1, 4> PacesetterHC;   // coat, suit, coat SL, suit SL; -1 = not a pacesetter of that kind
    Array1<FixedText<30>, 1, 4> ChipIDs;
    bool operator==(const DBCompType&) const = default;
};

// The result of a search.
using DBListType = Array1<DBCompType, 1, DBListSize>;

// ---- The record's bytes ----

using DBRecordBytes = std::array<unsigned char, DBRecordSize>;

// Texts as length byte and characters (bytes after the text zero), chars as one UTF-16 code unit, integers
// 32-bit little-endian; padding and the reserved tail zero.
DBRecordBytes EncodeDBComp(const DBCompType& Rec);
// Any 376 bytes give a record: a length byte above its field's capacity counts as the capacity, and a char
// outside Windows-1252's single bytes reads as '?'.
DBCompType DecodeDBComp(const unsigned char* Bytes);

// A failure of the database file (open, read, write) or a record beyond its capacity. Nothing half-written
// is left behind when it is thrown.
class DBError : public std::runtime_error {
public:
    explicit DBError(const std::string& what) : std::runtime_error(what) {}
};

// ---- The indexes ----

struct IDIndexEntry {
    std::array<char, IDKeyLength> Key{}; // upper-cased ID, cut to 8 characters
    uint8_t Length = 0;
    uint8_t IDLength = 0; // of the whole ID: a key of a longer ID needs the record to tell it apart
    int32_t Record = 0;
    std::string_view KeyText() const { return {Key.data(), Length}; }
};

struct NameIndexEntry {
    std::array<char, NameKeyLength> Key{}; // upper-cased last name + " " + first name, cut to 20 characters
    uint8_t Length = 0;
    int32_t Record = 0;
    std::string_view KeyText() const { return {Key.data(), Length}; }
};

struct PacesetterIndexItemType {
    std::string ID;
    std::string Name; // 'Smith John (suit SL)'
    int32_t Handicap = 0;
};

struct ChipIDIndexItemType {
    std::string ID;
    std::string ChipID;
};

// A list numbered from 1, as the callers number its entries.
template <typename T> class IndexList {
public:
    int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
    const T& Item(int32_t i) const {
        if (i < 1 || i > Count())
            throw RangeError("Range check error: index entry " + std::to_string(i) + " outside 1.." +
                             std::to_string(Count()));
        return Entries[static_cast<std::size_t>(i - 1)];
    }
    std::vector<T> Entries;
};

// The four indexes; only live records are entered. ID and name entries are in ascending key order (equal
// keys by record number), the pacesetter entries by name and the chip entries by chip ID, all compared by
// character code.
struct DBIndexesType {
    std::vector<IDIndexEntry> IDIndex;
    std::vector<NameIndexEntry> NameIndex;
    IndexList<PacesetterIndexItemType> PacesetterIndex;
    IndexList<ChipIDIndexItemType> ChipIDIndex;
};

const DBIndexesType& DBIndexes();

// ---- The database ----

// Opens DataPath + "DB2015.dat", creating it empty when missing, and rebuilds the indexes. Throws DBError
// when the file cannot be opened or holds more than MaxDBRecords records (it is then left closed).
void OpenDatabase();
void CloseDatabase();
bool DatabaseIsOpen();
// Records in the file, deleted ones included.
int32_t RecordCount();

// Builds all four indexes from the file and puts them in place of the old ones only when complete, so a
// look-up made while the rebuild lets window messages run sees the old indexes whole.
void RebuildIndexes();

// Reads record r (0..RecordCount - 1). Throws DBError on a read failure.
DBCompType ReadDBComp(int32_t Record);

// Writes Rec over the record of the same ID, or appends it. An appended record is entered in the ID and
// name indexes at once when AddToIndex is true; otherwise searches find it after the next RebuildIndexes,
// but a later save or delete of the same ID in the meantime still finds it. A record with an empty ID is
// not saved (false). Throws DBError when the write fails or the file is full.
bool SaveDBComp(const DBCompType& Rec, bool AddToIndex);
// Writes a blank record over the racer of that ID. The indexes keep its entries until the next rebuild.
void DeleteDBComp(const std::string& ID);

// Racers whose ID is Text (first), then the racers whose name starts with Text when there are at most 29.
void SearchDatabase(const std::string& Text, int& Count, DBListType& List);
// The record of an ID (case does not count; an ID longer than its 8-character key is found too), or -1.
int32_t FindIDIndex(const std::string& ID);
// The range First..Last of name index entries whose key begins with the upper-cased prefix.
bool FindNamePrefix(const std::string& Prefix, int& First, int& Last);
// The chip index entry (1..Count) holding exactly this chip ID; case counts.
bool FindChipID(const std::string& ChipID, int& Pos);

void InitDBComp(DBCompType& Rec);
// 'John Smith', 'John Q Smith'.
std::string DBCompName(const DBCompType& Rec);
// Month/day/two-digit year without leading zeros: 20050307 gives '3/7/5'.
std::string DBCompBirthDate(const DBCompType& Rec);

// Appends the Index-th racer of a search result (1..30) to the race as a new competitor: names, sex, zip
// with its city and state when the zip-code file knows it, birth date and race age, country ("USA" when
// the racer has none), discipline, teams, chips and the default price. Nothing happens when the race is
// full or the entry holds no racer.
void AddCompFromDB(RaceType& race, const DBListType& List, int Index);

// The main window's "reinstall database" command: after the operator's confirmation, copies "DB2015.dat"
// from the "data" folder of the first of MediaFolders (the mount points of removable, network, optical and
// RAM drives, in order) that holds one over the database of the data folder. True when the copy was made
// and the program must end; the database is then closed.
bool ReinstallDatabase(const std::vector<std::filesystem::path>& MediaFolders);

// Upper-cases a..z only, as the index keys are compared by character code.
std::string DBUpperCase(std::string_view S);
// S without leading and trailing blanks and control characters.
std::string TrimSpace(const std::string& S);
