// The racer database at its capacity of 500,000 racers: opening with the index rebuild, the search the
// competitor editor runs at every key the operator types (name prefixes of 1 to 6 letters, IDs), the chip
// look-up, and the memory the indexes take. The same racers go into an in-memory SQLite table indexed on
// the ID and the upper-cased name, and the same look-ups run there, so that the ratio shows.
#include "RacerGenerator.h"

#include "core/files/LineCodec.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "core/racers/DatabaseUpdate.h"
#include "core/racers/RacerDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The generated file fills the database to its limit, and BM_ApplyFullUpdate expects exactly this
// many records after the update.
constexpr int Racers = MaxDBRecords;
// The look-ups cycle through this many randomly drawn racers, so they touch scattered places in
// the indexes instead of one cached entry.
constexpr int Probes = 4096;

// Reads one number from the process status that Linux provides. The field must include its colon:
// for "VmRSS:   123456 kB" the text after the colon is parsed, leading blanks are skipped and
// parsing stops before the unit, which gives 123456. If the file can't be read or has no such
// field, the result is 0.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

long ResidentKiB() {
    return StatusKiB("VmRSS:");
}

// The peak resident size starts again from the present one, so that a peak of what runs next can be read.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers its output, so without the flush a refused write would show only when the
    // file closes, after the result has been returned.
    clear.flush();
    return static_cast<bool>(clear);
}

// Writes the full racer file, picks what to look up and leaves the database open for all
// benchmarks that use Data(). DataPath must be set before OpenDatabase. The process ID in the
// folder name keeps runs in parallel apart.
struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("velmora-bench-db-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        DataPath = folder.string() + "/";
        racers = GenerateRacers(Racers);
        WriteRacerFile(DataPath + DBFileName, racers);
        // The fixed seed draws the same racers in each run, so results can be compared between
        // runs. A racer may be drawn more than once.
        std::mt19937 rng(42);
        for (int i = 0; i < Probes; ++i) {
            const DBCompType& r = racers[rng() % racers.size()];
            probeIDs.push_back(r.ID);
            probeNames.push_back(r.LastName);
        }
        for (const DBCompType& r : racers)
            if (!r.ChipIDs[1].empty()) probeChips.push_back(r.ChipIDs[1]);
        // The racers and the probes for IDs and names are in memory by now, so the difference
        // shows mainly what opening the database adds to the resident size.
        long before = ResidentKiB();
        OpenDatabase();
        indexKiB = ResidentKiB() - before;
        // The chip index holds its first 19,999 entries; probe those it holds.
        probeChips.clear();
        // Taking the probes from the index itself makes each chip look-up in the benchmarks a
        // search for an entry that is there.
        for (const auto& c : DBIndexes().ChipIDIndex.Entries)
            probeChips.push_back(c.ChipID);
    }
    ~Fixture() {
        // The database is closed before its folder goes. The error code form of remove_all reports
        // a failure without throwing, which a destructor must not do.
        CloseDatabase();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::vector<DBCompType> racers;
    std::vector<std::string> probeIDs, probeNames, probeChips;
    long indexKiB = 0;
};

// Built at the first call and then shared. BM_ApplyFullUpdate doesn't call this, so with the
// registered order its memory reading comes before these racers are loaded.
Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

// ---- SQLite, for comparison ----

void Check(int rc, sqlite3* db) {
    // A step ends with a row or with done, not with OK, so all three count as success. Anything
    // else throws with SQLite's own message.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// Holds the same racers in an in-memory database with one prepared statement per kind of look-up.
// The statements are prepared after Load, because preparing one fails while its table does not
// exist.
struct Sqlite {
    Sqlite() {
        Check(sqlite3_open(":memory:", &db), db);
        Load();
        Check(sqlite3_prepare_v2(db, "SELECT id, first, last, sex, birth FROM racers WHERE upid = ?1", -1, &byID,
                                 nullptr),
              db);
        // A prefix search written as a half-open range on the upper-cased name, which the index on
        // upname can answer directly. The limit of 30 caps how many rows a short prefix returns.
        Check(sqlite3_prepare_v2(db,
                                 "SELECT id, first, last, sex, birth FROM racers WHERE upname >= ?1 AND upname < ?2 "
                                 "ORDER BY upname LIMIT 30",
                                 -1, &byName, nullptr),
              db);
        Check(sqlite3_prepare_v2(db, "SELECT id FROM chips WHERE chip = ?1", -1, &byChip, nullptr), db);
    }
    ~Sqlite() {
        // Statements must be finalized first; sqlite3_close refuses to close a connection that
        // still has some.
        sqlite3_finalize(byID);
        sqlite3_finalize(byName);
        sqlite3_finalize(byChip);
        sqlite3_close(db);
    }

    void Exec(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

    void Load() {
        Exec("CREATE TABLE racers (id TEXT, upid TEXT, first TEXT, last TEXT, upname TEXT, sex TEXT, birth INTEGER)");
        Exec("CREATE TABLE chips (chip TEXT, id TEXT)");
        // One transaction encloses all the inserts; otherwise each would be a transaction of its
        // own, which is far slower.
        Exec("BEGIN");
        sqlite3_stmt* add = nullptr;
        sqlite3_stmt* chip = nullptr;
        Check(sqlite3_prepare_v2(db, "INSERT INTO racers VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &add, nullptr), db);
        Check(sqlite3_prepare_v2(db, "INSERT INTO chips VALUES (?1, ?2)", -1, &chip, nullptr), db);
        for (const DBCompType& r : Data().racers) {
            std::string up = DBUpperCase(r.ID.str());
            // The search key is last name, blank, first name in capitals, cut to NameKeyLength:
            // Ann Smith is stored as "ANN" after "SMITH ", so a typed last name is a prefix of it.
            std::string name = DBUpperCase(r.LastName + " " + r.FirstName).substr(0, NameKeyLength);
            sqlite3_bind_text(add, 1, r.ID.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(add, 2, up.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(add, 3, r.FirstName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(add, 4, r.LastName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(add, 5, name.c_str(), -1, SQLITE_TRANSIENT);
            // The string is a temporary that ends with this statement. SQLITE_TRANSIENT makes
            // SQLite take its own copy, so the value is still there when the step runs.
            sqlite3_bind_text(add, 6, std::string(1, r.Sex).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(add, 7, r.Birthdate);
            Check(sqlite3_step(add), db);
            // A statement must be reset before new values can be bound to it for the next racer.
            sqlite3_reset(add);
            // Racers without a first chip get no row, so the chip table is smaller than the racer
            // table.
            if (!r.ChipIDs[1].empty()) {
                sqlite3_bind_text(chip, 1, r.ChipIDs[1].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(chip, 2, r.ID.c_str(), -1, SQLITE_TRANSIENT);
                Check(sqlite3_step(chip), db);
                sqlite3_reset(chip);
            }
        }
        sqlite3_finalize(add);
        sqlite3_finalize(chip);
        Exec("COMMIT");
        // The indexes are made after the rows are in, which costs less than updating them at every
        // insert.
        Exec("CREATE INDEX racers_id ON racers (upid)");
        Exec("CREATE INDEX racers_name ON racers (upname)");
        Exec("CREATE INDEX chips_chip ON chips (chip)");
    }

    // Runs a statement whose values are already bound and counts its rows. Reading the first
    // column makes SQLite deliver a value for each row. The reset at the end lets the caller bind
    // the next values; without it the next bind would fail.
    int Rows(sqlite3_stmt* s) {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            ++rows;
        }
        sqlite3_reset(s);
        return rows;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* byID = nullptr;
    sqlite3_stmt* byName = nullptr;
    sqlite3_stmt* byChip = nullptr;
};

// The first call loads everything, later ones only return the reference. Loading calls Data(), so
// the fixture is complete before this object is and is destroyed after it.
Sqlite& Sql() {
    static Sqlite sql;
    return sql;
}

// ---- A complete database update ----

// 'yyyy-mm-dd', as the server writes a birth date.
std::string ServerDate(int32_t yyyymmdd) {
    // Splits the number by division: 20150307 gives 2015, then 201503 % 100 = 3, then 7, written
    // as 2015-03-07.
    return IntToStrZero(yyyymmdd / 10000, 4) + "-" + IntToStrZero(yyyymmdd / 100 % 100, 2) + "-" +
           IntToStrZero(yyyymmdd % 100, 2);
}

// The update the results server sends for a complete database: every racer as a new one with all its
// fields, and the team names. Written a thousand racers at a time, so that the file never is in memory.
std::uintmax_t WriteFullUpdate(const std::filesystem::path& path, int count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    DataFileWriter w;
    // The key position runs on from line to line through the whole file. It is not set back when
    // the writer is cleared below, so the pieces join into one continuous encoding.
    int key = 1;
    w.WriteLine(key, XMLDeclaration);
    w.WriteLine(key, "<VelmoraUpdate>");
    w.WriteLine(key, "  <ClearTeams></ClearTeams>");
    // 300 names of each of three kinds. Racer i below uses number i % 300, so every team a racer
    // names is in this list.
    for (int t = 0; t < 300; ++t) {
        w.WriteElement(key, 2, "FT", "Series Team " + std::to_string(t));
        w.WriteElement(key, 2, "ST", "Resort " + std::to_string(t));
        w.WriteElement(key, 2, "CT", "Ski Club " + std::to_string(t));
    }
    const std::vector<DBCompType> racers = GenerateRacers(count);
    for (std::size_t i = 0; i < racers.size(); ++i) {
        const DBCompType& r = racers[i];
        w.WriteLine(key, "  <CoNew>");
        w.WriteElement(key, 4, "ID", r.ID.str());
        w.WriteElement(key, 4, "L", r.LastName.str());
        w.WriteElement(key, 4, "F", r.FirstName.str());
        w.WriteElement(key, 4, "I", std::string(1, static_cast<char>('A' + i % 26)));
        w.WriteElement(key, 4, "Z", r.Zip.str());
        w.WriteElement(key, 4, "B", ServerDate(r.Birthdate));
        w.WriteElement(key, 4, "S", std::string(1, r.Sex));
        w.WriteElement(key, 4, "Nat", "US");
        w.WriteElement(key, 4, "Ca", "A");
        w.WriteElement(key, 4, "Tf", "Series Team " + std::to_string(i % 300));
        w.WriteElement(key, 4, "Ts", "Resort " + std::to_string(i % 300));
        w.WriteElement(key, 4, "Tc", "Ski Club " + std::to_string(i % 300));
        // All four tags carry the same value from the racer.
        for (const char* tag : {"PS", "PSs", "PSSL", "PSsSL"})
            w.WriteElement(key, 4, tag, std::to_string(r.PacesetterHC[2]));
        if (!r.ChipIDs[1].empty()) w.WriteElement(key, 4, "Chp", r.ChipIDs[1].str());
        w.WriteLine(key, "  </CoNew>");
        // True at 999, 1999 and so on, after each full thousand. Racers beyond the last full
        // thousand leave with the closing tag in the final write.
        if (i % 1000 == 999) {
            out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
            w.Clear();
        }
    }
    w.WriteLine(key, "</VelmoraUpdate>");
    out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
    // Closing writes out what the stream still buffers, so the size read next is that of the whole
    // file.
    out.close();
    return std::filesystem::file_size(path);
}

// A complete update of 500,000 racers into an empty database, as after a reinstall: the time it takes and
// how far the resident memory rises above what it was before (the peak, not what is left at the end).
void BM_ApplyFullUpdate(benchmark::State& state) {
    // Works in a folder of its own and puts the previous DataPath back at the end, so the other
    // benchmarks are not affected.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-bench-update-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / UpdateFolderName);
    const std::string previousPath = DataPath;
    DataPath = folder.string() + "/";
    const std::string name = "VelmoraUpdate-000120151216.vlm";
    const std::uintmax_t fileBytes = WriteFullUpdate(folder / UpdateFolderName / name, Racers);
    double growthMiB = 0;
    for (auto _ : state) {
        // With the clock stopped, the database is closed, its file deleted and an empty one
        // opened. The present size is read and the peak reset only after that, so the growth
        // belongs to the update alone.
        state.PauseTiming();
        CloseDatabase();
        std::filesystem::remove(folder / DBFileName);
        OpenDatabase();
        const long before = ResidentKiB();
        if (!ResetPeakResident()) state.SkipWithError("the peak resident size cannot be reset");
        state.ResumeTiming();
        std::string upgrade;
        if (!ApplyDatabaseUpdates(name, upgrade)) state.SkipWithError("the update failed");
        state.PauseTiming();
        // The peak is read before anything else can raise it. The maximum keeps the worst
        // iteration if there is ever more than one.
        growthMiB = std::max(growthMiB, static_cast<double>(StatusKiB("VmHWM:") - before) / 1024.0);
        if (RecordCount() != Racers) state.SkipWithError("the update did not add every racer");
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MiB"] = growthMiB;
    state.counters["update_MiB"] = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
    state.counters["records"] = RecordCount();
    CloseDatabase();
    DataPath = previousPath;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// First, while the process holds nothing of the other benchmarks.
BENCHMARK(BM_ApplyFullUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Velmora's database ----

void BM_OpenWithIndexRebuild(benchmark::State& state) {
    // The first call builds the fixture outside the timed loop and leaves the database open, so
    // each timed call opens it again. The index size reported is the one measured at the fixture's
    // own opening.
    Fixture& f = Data();
    for (auto _ : state)
        OpenDatabase();
    state.counters["records"] = RecordCount();
    state.counters["index_MiB"] = static_cast<double>(f.indexKiB) / 1024.0;
    state.counters["resident_MiB"] = static_cast<double>(ResidentKiB()) / 1024.0;
}
BENCHMARK(BM_OpenWithIndexRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchNamePrefix(benchmark::State& state) {
    Fixture& f = Data();
    // The prefix length comes from the benchmark's argument. A name shorter than that is searched
    // whole.
    auto n = static_cast<std::size_t>(state.range(0));
    DBListType list;
    int count = 0;
    std::size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        SearchDatabase(f.probeNames[i++ % Probes].substr(0, n), count, list);
        found += count;
    }
    // The average number of matches per search helps explain the times, since a prefix of one
    // letter matches far more racers than one of six.
    state.counters["avg_found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchNamePrefix)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_SearchID(benchmark::State& state) {
    Fixture& f = Data();
    DBListType list;
    int count = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // Searches with a complete ID through the same call as the name search, whereas
        // BM_FindIDIndex measures the index look-up alone.
        SearchDatabase(f.probeIDs[i++ % Probes], count, list);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SearchID)->Unit(benchmark::kMicrosecond);

void BM_FindIDIndex(benchmark::State& state) {
    Fixture& f = Data();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindIDIndex(f.probeIDs[i++ % Probes]));
}
BENCHMARK(BM_FindIDIndex)->Unit(benchmark::kMicrosecond);

void BM_FindChipID(benchmark::State& state) {
    Fixture& f = Data();
    std::size_t i = 0;
    int pos = 0;
    // The probes wrap at their own number, not at Probes, because the chip index decides how many
    // there are. There must be at least one, or the remainder is undefined.
    for (auto _ : state)
        benchmark::DoNotOptimize(FindChipID(f.probeChips[i++ % f.probeChips.size()], pos));
}
BENCHMARK(BM_FindChipID)->Unit(benchmark::kMicrosecond);

// ---- SQLite ----

void BM_SqliteLoadAndIndex(benchmark::State& state) {
    // Only the first call of Sql() does the loading, hence the single iteration: a second would
    // time just the return of a reference. The other benchmarks have normally built Data() by
    // then; if this one is run alone, building it is included in the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(Sql().db);
    state.counters["resident_MiB"] = static_cast<double>(ResidentKiB()) / 1024.0;
}
BENCHMARK(BM_SqliteLoadAndIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SqliteNamePrefix(benchmark::State& state) {
    Fixture& f = Data();
    Sqlite& sql = Sql();
    auto n = static_cast<std::size_t>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        // The upper bound is the prefix with its last character raised by one: "SMI" searches from
        // "SMI" up to but not including "SMJ". The prefix must not be empty, since its last
        // character is changed. Preparing both strings is part of the timed work.
        std::string lo = DBUpperCase(f.probeNames[i++ % Probes].substr(0, n));
        std::string hi = lo;
        hi.back() = static_cast<char>(hi.back() + 1);
        sqlite3_bind_text(sql.byName, 1, lo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(sql.byName, 2, hi.c_str(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sql.Rows(sql.byName));
    }
}
BENCHMARK(BM_SqliteNamePrefix)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_SqliteID(benchmark::State& state) {
    Fixture& f = Data();
    Sqlite& sql = Sql();
    std::size_t i = 0;
    for (auto _ : state) {
        // The table is searched by its upper-cased ID column, so the probe needs the same
        // conversion to match.
        std::string up = DBUpperCase(f.probeIDs[i++ % Probes]);
        sqlite3_bind_text(sql.byID, 1, up.c_str(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sql.Rows(sql.byID));
    }
}
BENCHMARK(BM_SqliteID)->Unit(benchmark::kMicrosecond);

void BM_SqliteChip(benchmark::State& state) {
    Fixture& f = Data();
    Sqlite& sql = Sql();
    std::size_t i = 0;
    for (auto _ : state) {
        // Chips are bound as they are, since Load stored them without changing their case.
        sqlite3_bind_text(sql.byChip, 1, f.probeChips[i++ % f.probeChips.size()].c_str(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sql.Rows(sql.byChip));
    }
}
BENCHMARK(BM_SqliteChip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
