/*
 * Saves the program's settings as lines of XML and restores them at start-up. SaveDefaults gathers
 * the globals with CurrentSettings and hands the record to WriteSettings; LoadDefaults lets
 * SettingsReader overlay the file's elements on such a record, checks its ports and puts it back
 * with ApplySettings. Writer and reader each carry one key position through the file, so lines
 * have to be read in the order they were written, from the first one. UnreadableStillToKeep links
 * the two directions: when a load could not put a bad file aside, the next save has to do so
 * before replacing it.
 */
#include "core/files/SettingsFile.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RaceFile.h"
#include "core/files/RemoteStations.h"
#include "core/files/SeriesNames.h"
#include "core/files/SetDataPath.h"
#include "core/files/TeamNames.h"
#include "core/files/TimingDeviceSettings.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/FirstRun.h"
#include "core/seams/Prompter.h"
#include "core/seams/RemoteStationPorts.h"
#include "core/seams/SerialPortMap.h"

#include <functional>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace {

constexpr const char* CourseColours[] = {"Red", "Blue", "Green", "Yellow"};
constexpr int32_t FirstValidDBDate = 20151001;

// True while a settings file that did not read cleanly still has to be kept before a save replaces it.
bool UnreadableStillToKeep = false;

// ---- Writing ----

class SettingsWriter {
public:
    explicit SettingsWriter(DataFileWriter& file) : file_(file) {}
    void Line(std::string_view line) { WriteXMLLine(file_, keyPos_, line); }
    void Element(int indent, std::string_view tag, std::string_view value) {
        WriteXMLElement(file_, keyPos_, indent, tag, value);
    }
    void Element(int indent, std::string_view tag, int64_t value) {
        WriteXMLElement(file_, keyPos_, indent, tag, value);
    }
    // Zero is left out of the file, so on reading the field keeps what the record held on entry.
    void ElementUnlessZero(int indent, std::string_view tag, int64_t value) {
        if (value != 0) Element(indent, tag, value);
    }

private:
    DataFileWriter& file_;
    // Starts at 1 and runs through the whole file, as in SettingsReader; all lines must go through
    // the same object, in file order.
    int keyPos_ = 1;
};

std::string OneChar(char c) {
    return c ? std::string(1, c) : std::string();
}

// The first index is one digit, so the text splits without doubt: 1 and 12 give "112", which
// MappingEntry reads as "1" and "12".
std::string TwoDigitTag(int i, int j) {
    return std::to_string(i) + std::to_string(j);
}

void WriteTimingData(SettingsWriter& w, const TimingDataType& t) {
    w.Line("  <TimingData>");
    w.Element(4, "Port", t.Port);
    w.Element(4, "OldPort", t.OldPort);
    w.Element(4, "Index", t.Index);
    w.Line("    <Mapping>");
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 16; ++j)
            w.Element(6, TwoDigitTag(i, j), t.Mapping[i][j]);
    w.Line("    </Mapping>");
    w.Element(4, "SBPort", t.SBPort);
    w.Element(4, "OldSBPort", t.OldSBPort);
    w.Element(4, "SBIndex", t.SBIndex);
    w.Element(4, "SBWC", BoolToTF(t.SBWC));
    w.Element(4, "MTNO", BoolToTF(t.MTNO));
    w.Element(4, "MTSS", t.MTSS);
    w.Element(4, "MTBW", t.MTBW);
    w.Line("    <Delay>");
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 4; ++j)
            w.Element(6, TwoDigitTag(i, j), t.Delay[i][j]);
    w.Line("    </Delay>");
    w.Element(4, "SBBaud", t.SBBaud);
    w.Element(4, "SBDT", t.SBDT);
    w.ElementUnlessZero(4, "TAG980output", t.TAG980output);
    w.ElementUnlessZero(4, "TAG980intensity", t.TAG980intensity);
    w.ElementUnlessZero(4, "SerialLAN", t.SerialLAN);
    w.ElementUnlessZero(4, "LANTimerIndex", t.LANTimerIndex);
    if (!t.LANTimerIP.empty()) w.Element(4, "LANTimerIP", t.LANTimerIP);
    w.ElementUnlessZero(4, "LANTimerPort", t.LANTimerPort);
    w.ElementUnlessZero(4, "USBTimerIndex", t.USBTimerIndex);
    w.Element(4, "ChipPort", t.ChipPort);
    w.Line("  </TimingData>");
}

void WriteSentRaces(SettingsWriter& w, const SentRacesType& sent) {
    if (sent.Rows.front().File.empty()) return;
    w.Line("  <FilesSent>");
    // Rows are numbered from 1 and RowCount is one past the last: a count of 3 writes rows 1 and
    // 2.
    for (int r = 1; r < sent.RowCount(); ++r) {
        const SentRaceRow& row = sent.Row(r);
        w.Element(4, "Row", r);
        w.Element(4, "Status", row.Status);
        w.Element(4, "Method", row.Method);
        w.Element(4, "Date", row.Date);
        w.Element(4, "File", row.File);
    }
    w.Line("  </FilesSent>");
}

void WriteImportOptions(SettingsWriter& w, const ImportType& import) {
    w.Line("  <ImportOptions>");
    w.Element(4, "Delimiter", import.Delimiter);
    w.Element(4, "LinesToIgnore", import.LinesToIgnore);
    w.Element(4, "Overwrite", import.Overwrite);
    for (const auto& column : import.ColumnUse)
        w.Element(4, "ColumnUse", column);
    w.Line("  </ImportOptions>");
}

// ---- Reading ----

class SettingsReader {
public:
    SettingsReader(DataFileReader& file, SettingsType& settings) : file_(file), s_(settings), d_(settings.Defaults) {}

    bool Read() {
        while (Next())
            if (tag_ == "TamselDefaults") break;
        if (tag_ != "TamselDefaults") return false;
        bool closed = false;
        while (Next()) {
            if (tag_ == "/TamselDefaults") {
                closed = true;
                break;
            }
            RootElement();
        }
        // The identity is taken whole or not at all: a file without a ski-area number leaves it unset.
        int32_t number = StrToIntSafe(skiAreaNumber_);
        // Both parts wait until the root is finished because they may come in either order. A name
        // with number 0 changes nothing in the record.
        if (number != 0) {
            s_.SkiArea.Name = skiAreaName_;
            s_.SkiArea.Number = number;
        }
        return ok_ && closed;
    }

private:
    // The next line; false at the end of the file. A line that does not decode is skipped and remembered.
    bool Next() {
        if (file_.Eof()) return false;
        try {
            ReadXMLLine(file_, keyPos_, tag_, value_, int_);
        } catch (const DataFileError&) {
            // The fields are emptied so that the tag and value of the line before are not acted on
            // a second time; RootElement and Block both pass over an empty tag.
            ok_ = false;
            tag_.clear();
            value_.clear();
            int_ = 0;
        }
        return true;
    }

    void Fail() { ok_ = false; }

    // The lines of a block up to its closing tag; a file that ends inside it did not read whole.
    void Block(const std::string& name, const std::function<void()>& element) {
        // Each line goes to element with its content in tag_, value_ and int_. Blocks nest:
        // TimingDataBlock calls this again for Mapping and Delay, and the inner call takes the
        // inner closing tag, so the outer loop does not see it.
        const std::string close = "/" + name;
        while (Next()) {
            if (tag_ == close) return;
            if (!tag_.empty()) element();
        }
        Fail();
    }

    // A value outside lo to hi leaves the field alone and marks the read as not clean. The check
    // comes before the cast, which would cut 300 down to 44 in an 8-bit field.
    template <typename T> void SetInRange(T& field, int32_t lo, int32_t hi) {
        if (int_ < lo || int_ > hi) return Fail();
        field = static_cast<T>(int_);
    }
    // Unlike SetInRange, this ignores a smaller number without marking the read, so a 0 that
    // WriteSettings wrote does not make the file count as unreadable.
    void SetIfAtLeastOne(int32_t& field) {
        if (int_ >= 1) field = int_;
    }
    void SetSex(char& field) {
        if (!value_.empty() && (value_[0] == 'F' || value_[0] == 'M')) field = value_[0];
    }
    // The fallback goes in first and is replaced only by a known colour: "Pink" for course 1 gives
    // "Red", whatever the record held before. The read still counts as clean.
    void SetCourseName(std::string& field, const char* fallback) {
        field = fallback;
        for (const char* colour : CourseColours)
            if (value_ == colour) field = value_;
    }

    void RootElement() {
        // Built once and shared by all readers, which works because member pointers are tied to no
        // object; the call below supplies this.
        static const std::unordered_map<std::string, void (SettingsReader::*)()> elements = {
            {"SkiAreaName", &SettingsReader::SkiAreaNameElement},
            {"SkiAreaNumber", &SettingsReader::SkiAreaNumberElement},
            {"SystemNumber", &SettingsReader::SystemNumberElement},
            {"DBDate", &SettingsReader::DBDateElement},
            {"RecentRace", &SettingsReader::RecentRaceElement},
            {"Pacesetter", &SettingsReader::PacesetterBlock},
            {"Course1Name", &SettingsReader::Course1NameElement},
            {"Course2Name", &SettingsReader::Course2NameElement},
            {"Remote", &SettingsReader::RemoteBlock},
            {"SerialPortForLog", &SettingsReader::SerialPortForLogElement},
            {"NumInFamilyFriendsTeam", &SettingsReader::NumInFamilyFriendsTeamElement},
            {"AtLeastNumInFamilyFriendsTeam", &SettingsReader::AtLeastNumInFamilyFriendsTeamElement},
            {"AtLeastSexInFamilyFriendsTeam", &SettingsReader::AtLeastSexInFamilyFriendsTeamElement},
            {"NumInResortTeam", &SettingsReader::NumInResortTeamElement},
            {"AtLeastNumInResortTeam", &SettingsReader::AtLeastNumInResortTeamElement},
            {"AtLeastSexInResortTeam", &SettingsReader::AtLeastSexInResortTeamElement},
            {"HandicapAccuracy", &SettingsReader::HandicapAccuracyElement},
            {"DefaultPrice", &SettingsReader::DefaultPriceElement},
            {"TamselLogo", &SettingsReader::TamselLogoElement},
            {"TimingData", &SettingsReader::TimingDataBlock},
            {"FilesSent", &SettingsReader::FilesSentBlock},
            {"ImportOptions", &SettingsReader::ImportOptionsBlock},
            {"SeriesNameItem", &SettingsReader::SeriesNameItemElement},
        };
        auto it = elements.find(tag_);
        // An unknown tag, such as CurrentRace, is passed over without marking the read. The lines
        // inside an unknown block arrive here one by one and are looked up too.
        if (it != elements.end()) (this->*it->second)();
    }

    void SkiAreaNameElement() { skiAreaName_ = value_; }
    void SkiAreaNumberElement() { skiAreaNumber_ = value_; }
    void SystemNumberElement() { s_.SkiArea.SystemNumberText = value_; }
    void DBDateElement() {
        d_.DBDate = value_;
        // Eight-digit dates compare as numbers: 20150930 is below the limit and becomes
        // "00000000", as does a value already written that way.
        if (StrToIntSafe(d_.DBDate) < FirstValidDBDate) d_.DBDate = "00000000";
    }
    void RecentRaceElement() {
        // Traced with file order C, B, A: the list grows as C, then B C, then A B C.
        if (!value_.empty()) UpdateRecentFiles(d_.RecentRace, value_);
    }
    void Course1NameElement() { SetCourseName(d_.Course1Name, "Red"); }
    void Course2NameElement() { SetCourseName(d_.Course2Name, "Blue"); }
    void SerialPortForLogElement() { s_.SerialPortForLog = int_; }
    void NumInFamilyFriendsTeamElement() { SetIfAtLeastOne(d_.NumInFamilyFriendsTeam); }
    void AtLeastNumInFamilyFriendsTeamElement() { SetIfAtLeastOne(d_.AtLeastNumInFamilyFriendsTeam); }
    void AtLeastSexInFamilyFriendsTeamElement() { SetSex(d_.AtLeastSexInFamilyFriendsTeam); }
    void NumInResortTeamElement() { SetIfAtLeastOne(d_.NumInResortTeam); }
    void AtLeastNumInResortTeamElement() { SetIfAtLeastOne(d_.AtLeastNumInResortTeam); }
    void AtLeastSexInResortTeamElement() { SetSex(d_.AtLeastSexInResortTeam); }
    void HandicapAccuracyElement() {
        if (int_ >= 0 && int_ <= 2) d_.HandicapAccuracy = int_;
    }
    void DefaultPriceElement() { d_.DefaultPrice = int_; }
    void TamselLogoElement() { d_.TamselLogo = value_; }
    // Appended without a check for duplicates, so names the record held on entry stay in front.
    void SeriesNameItemElement() { s_.SeriesNames.push_back(value_); }

    // An entry number out of range leaves the rest of its block without a place to go: skipped.
    void PacesetterBlock() {
        // Fields that come before any ID go to entry 1. An ID out of range sets n to 0, which
        // drops the lines up to the next good ID or the end of the block.
        int n = 1;
        Block("Pacesetter", [&] {
            if (tag_ == "ID") {
                n = Array1<PacesetterType, 1, MaxPacesetters>::InRange(int_) ? int_ : 0;
                if (n == 0) Fail();
            } else if (n == 0) {
                return;
            } else if (tag_ == "NID") {
                d_.Pacesetter[n].ID = value_;
            } else if (tag_ == "Name") {
                d_.Pacesetter[n].Name = value_;
            } else if (tag_ == "Handicap") {
                d_.Pacesetter[n].Handicap = int_;
            }
        });
    }

    // Only the two serial stations are kept; a block of the network station (3) is passed over.
    void RemoteBlock() {
        int station = 1;
        Block("Remote", [&] {
            if (tag_ == "ID") {
                // Station 3 passes the range check below, so it is skipped with the read still
                // clean, while 0 or 4 marks the read as not clean.
                station = int_ == 1 || int_ == 2 ? int_ : 0;
                if (int_ < 1 || int_ > NetworkStation) Fail();
            } else if (station == 0) {
                return;
            } else if (tag_ == "Name") {
                s_.Remote[station].Name = value_;
            } else if (tag_ == "Port") {
                s_.Remote[station].Port = int_;
            }
        });
    }

    // Mapping tags: input kind i then raw input j, "ij" or "ijj".
    void MappingEntry(TimingDataType& t) {
        int i = 0, j = 0;
        if (tag_.size() == 2 || tag_.size() == 3) {
            i = StrToIntSafe(tag_.substr(0, 1));
            j = StrToIntSafe(tag_.substr(1));
        }
        if (i < 1 || i > 2 || j < 1 || j > 16) return Fail();
        SetInRange(t.Mapping[i][j], INT8_MIN, INT8_MAX);
    }

    void DelayEntry(TimingDataType& t) {
        int i = 0, j = 0;
        if (tag_.size() == 2) {
            i = StrToIntSafe(tag_.substr(0, 1));
            j = StrToIntSafe(tag_.substr(1, 1));
        }
        if (i < 1 || i > 2 || j < 1 || j > 8) return Fail();
        t.Delay[i][j] = int_;
    }

    void TimingDataBlock() {
        // The table below is built anew for each block because its entries capture this reader and
        // the reference t; a static one would keep pointing at the first reader.
        TimingDataType& t = d_.TimingData;
        // Ports are bytes written as signed bytes: 0..127 is all both can hold.
        const std::unordered_map<std::string, std::function<void()>> elements = {
            {"Port", [&] { SetInRange(t.Port, 0, INT8_MAX); }},
            {"OldPort", [&] { SetInRange(t.OldPort, 0, INT8_MAX); }},
            {"Index", [&] { SetInRange(t.Index, INT8_MIN, INT8_MAX); }},
            {"Mapping", [&] { Block("Mapping", [&] { MappingEntry(t); }); }},
            {"SBPort", [&] { SetInRange(t.SBPort, 0, INT8_MAX); }},
            {"OldSBPort", [&] { SetInRange(t.OldSBPort, 0, INT8_MAX); }},
            {"SBIndex", [&] { SetInRange(t.SBIndex, INT8_MIN, INT8_MAX); }},
            {"SBWC", [&] { t.SBWC = value_ == "T"; }},
            {"MTNO", [&] { t.MTNO = value_ == "T"; }},
            {"MTSS", [&] { t.MTSS = int_; }},
            {"MTBW", [&] { t.MTBW = int_; }},
            {"Delay", [&] { Block("Delay", [&] { DelayEntry(t); }); }},
            {"SBBaud", [&] { SetInRange(t.SBBaud, 0, UINT16_MAX); }},
            {"SBDT", [&] { SetInRange(t.SBDT, 0, UINT16_MAX); }},
            {"TAG980output", [&] { t.TAG980output = int_; }},
            {"TAG980intensity", [&] { t.TAG980intensity = int_; }},
            {"SerialLAN", [&] { t.SerialLAN = int_; }},
            {"LANTimerIndex", [&] { t.LANTimerIndex = int_; }},
            {"LANTimerIP", [&] { t.LANTimerIP = value_; }},
            {"LANTimerPort", [&] { t.LANTimerPort = int_; }},
            {"USBTimerIndex", [&] { t.USBTimerIndex = int_; }},
            {"ChipPort", [&] { t.ChipPort = int_; }},
        };
        Block("TimingData", [&] {
            auto it = elements.find(tag_);
            if (it != elements.end()) it->second();
        });
    }

    void FilesSentBlock() {
        SentRacesType& sent = s_.SentRaces;
        int row = 1;
        Block("FilesSent", [&] {
            if (tag_ == "Row") {
                // The number just past the last row adds one, so new rows must come in order: with
                // RowCount 3, row 3 is added, row 2 is overwritten and row 5 marks the read as not
                // clean.
                if (int_ == sent.RowCount()) sent.AddRow();
                row = int_ >= 1 && int_ < sent.RowCount() ? int_ : 0;
                if (row == 0) Fail();
            } else if (row == 0) {
                return;
            } else if (tag_ == "Status") {
                sent.Row(row).Status = value_;
            } else if (tag_ == "Method") {
                sent.Row(row).Method = value_;
            } else if (tag_ == "Date") {
                sent.Row(row).Date = value_;
            } else if (tag_ == "File") {
                sent.Row(row).File = value_;
            }
        });
    }

    void ImportOptionsBlock() {
        ImportType& import = d_.ImportOptions;
        Block("ImportOptions", [&] {
            if (tag_ == "Delimiter")
                import.Delimiter = int_;
            else if (tag_ == "LinesToIgnore")
                import.LinesToIgnore = int_;
            else if (tag_ == "Overwrite")
                import.Overwrite = int_;
            else if (tag_ == "ColumnUse")
                import.ColumnUse.push_back(TrimBlanks(value_));
        });
    }

    DataFileReader& file_;
    SettingsType& s_;
    DefaultsType& d_;
    int keyPos_ = 1;
    std::string tag_;
    std::string value_;
    int32_t int_ = 0;
    bool ok_ = true;
    std::string skiAreaName_;
    std::string skiAreaNumber_;
};

// ---- Keeping a file that did not read ----

std::filesystem::path UnreadableCopyPath(const std::filesystem::path& file) {
    std::filesystem::path copy = file;
    copy += UnreadableSettingsSuffix;
    // Tries ".unreadable", then ".unreadable.2", ".unreadable.3" and so on up to 999, so that
    // files kept earlier stay as long as a number is free.
    for (int n = 2; std::filesystem::exists(copy) && n < 1000; ++n) {
        copy = file;
        copy += std::string(UnreadableSettingsSuffix) + "." + std::to_string(n);
    }
    return copy;
}

// Keeps the file as it is on disk beside it; throws FileWriteError when that is not possible.
void KeepUnreadable(const std::filesystem::path& file) {
    std::filesystem::path copy = UnreadableCopyPath(file);
    std::error_code error;
    // The link needs no second copy of the data. It shares its content with the original, so it
    // keeps the old bytes only if the save puts a new file under the name instead of writing into
    // this one.
    std::filesystem::create_hard_link(file, copy, error);
    if (error) {
        error.clear();
        // For file systems without hard links; with no option given, copy_file fails rather than
        // overwrite an existing target.
        std::filesystem::copy_file(file, copy, error);
    }
    // The flag stays set when this throws, and SaveDefaults then gives up before it writes the
    // settings file.
    if (error) throw FileWriteError("Cannot keep " + file.string() + " as " + copy.string() + ": " + error.message());
    UnreadableStillToKeep = false;
}

// With bytes, the content already in memory is written out; without them the file could not be
// loaded, so it is linked or copied on disk.
void KeepUnreadable(const std::filesystem::path& file, const std::string* bytes) {
    // Set before the attempt, so that a failure leaves it standing for SaveDefaults.
    UnreadableStillToKeep = true;
    try {
        if (bytes) {
            WriteFileAtomic(UnreadableCopyPath(file), *bytes);
            UnreadableStillToKeep = false;
        } else {
            KeepUnreadable(file);
        }
    } catch (const FileWriteError&) {
        // Tried again before the next save replaces the file.
    }
}

// A configured port that no longer exists is reported and cleared; one that exists is opened. A port that
// exists but does not open is cleared as well, so that no other function is refused it.
void CheckPort(int32_t& port, const char* what, const std::function<bool(int)>& open) {
    if (port == 0) return;
    // The open call runs only for a port that exists, and its false answer leads to the same
    // warning.
    if (PortMap().PortExists(port) && open(port)) return;
    ShowWarning("Serial Port " + std::to_string(port) + "\r\r" + what + " not found. It will be set to 'none'.");
    port = 0;
}

// Changes the record, not the globals, so LoadDefaults has to call it before ApplySettings;
// otherwise a cleared port would live on in RemoteSystems or SerialPortForLog.
void CheckPorts(SettingsType& s) {
    for (int station = 1; station <= 2; ++station)
        CheckPort(s.Remote[station].Port, "Serial port for Remote Registration", [station](int port) {
            Installed<RemoteStationPorts>::Get().OpenRemotePort(station, port);
            return true;
        });
    CheckPort(s.SerialPortForLog, "Port for Serial Log Output",
              [](int port) { return Installed<TimingLogSerialPort>::Get().OpenLogPort(port); });
}

} // namespace

void DefaultDefaults(DefaultsType& defaults) {
    // Starts from a fresh record so that nothing of the old settings, such as recent races or
    // pacesetters, survives; fields not set below take the defaults of DefaultsType.
    defaults = DefaultsType{};
    defaults.Course1Name = "Red";
    defaults.Course2Name = "Blue";
    DefaultTimingData(defaults.TimingData);
    defaults.DBDate = "00000000";
    defaults.NumInFamilyFriendsTeam = 6;
    defaults.AtLeastSexInFamilyFriendsTeam = 'F';
    defaults.NumInResortTeam = 15;
    defaults.AtLeastSexInResortTeam = 'F';
}

// Serves both directions: the content to write for SaveDefaults, and for LoadDefaults the starting
// values for elements that the file lacks.
SettingsType CurrentSettings() {
    SettingsType s;
    s.Defaults = Defaults;
    s.SkiArea = SkiArea;
    s.CurrentRace = RaceFileName(Race);
    for (int station = 1; station <= 2; ++station) {
        s.Remote[station].Name = RemoteSystems[station].Name;
        s.Remote[station].Port = RemoteSystems[station].Port;
    }
    s.SerialPortForLog = SerialPortForLog;
    s.SentRaces = SentRaces;
    s.SeriesNames = SeriesNameList.SeriesNames;
    return s;
}

// CurrentRace is left out, so loading does not bring that race back. In RemoteSystems only name
// and port change; the rest of each slot stays, and so does SeriesNameFocused.
void ApplySettings(const SettingsType& s) {
    Defaults = s.Defaults;
    SkiArea = s.SkiArea;
    for (int station = 1; station <= 2; ++station) {
        RemoteSystems[station].Name = s.Remote[station].Name;
        RemoteSystems[station].Port = s.Remote[station].Port;
    }
    SerialPortForLog = s.SerialPortForLog;
    SentRaces = s.SentRaces;
    SeriesNameList.SeriesNames = s.SeriesNames;
}

void WriteSettings(DataFileWriter& file, const SettingsType& s) {
    const DefaultsType& d = s.Defaults;
    SettingsWriter w(file);
    w.Line(XMLDeclaration);
    w.Line("<TamselDefaults>");
    w.Element(2, "SkiAreaName", s.SkiArea.Name);
    w.Element(2, "SkiAreaNumber", s.SkiArea.Number);
    w.Element(2, "SystemNumber", s.SkiArea.SystemNumberText);
    w.Element(2, "CurrentRace", s.CurrentRace);
    w.Element(2, "DBDate", d.DBDate.str());
    // Last entry first, because RecentRaceElement puts each name it reads at the front; counting
    // up would reverse the list at every start.
    for (int i = 6; i >= 1; --i)
        if (!d.RecentRace[i].empty()) w.Element(2, "RecentRace", d.RecentRace[i]);
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterType& p = d.Pacesetter[n];
        // Only named entries are written. Their ID is the index, so gaps survive: with entries 1
        // and 3 in use, 3 does not move up to 2.
        if (p.Name.empty()) continue;
        w.Line("  <Pacesetter>");
        w.Element(4, "ID", n);
        w.Element(4, "NID", p.ID);
        w.Element(4, "Name", p.Name);
        w.Element(4, "Handicap", p.Handicap);
        w.Line("  </Pacesetter>");
    }
    w.Element(2, "Course1Name", d.Course1Name);
    w.Element(2, "Course2Name", d.Course2Name);
    for (int station = 1; station <= 2; ++station) {
        w.Line("  <Remote>");
        w.Element(4, "ID", station);
        w.Element(4, "Name", s.Remote[station].Name.str());
        w.Element(4, "Port", s.Remote[station].Port);
        w.Line("  </Remote>");
    }
    w.Element(2, "SerialPortForLog", s.SerialPortForLog);
    w.Element(2, "NumInFamilyFriendsTeam", d.NumInFamilyFriendsTeam);
    w.Element(2, "AtLeastNumInFamilyFriendsTeam", d.AtLeastNumInFamilyFriendsTeam);
    w.Element(2, "AtLeastSexInFamilyFriendsTeam", OneChar(d.AtLeastSexInFamilyFriendsTeam));
    w.Element(2, "NumInResortTeam", d.NumInResortTeam);
    w.Element(2, "AtLeastNumInResortTeam", d.AtLeastNumInResortTeam);
    w.Element(2, "AtLeastSexInResortTeam", OneChar(d.AtLeastSexInResortTeam));
    w.Element(2, "HandicapAccuracy", d.HandicapAccuracy);
    w.ElementUnlessZero(2, "DefaultPrice", d.DefaultPrice);
    w.Element(2, "TamselLogo", d.TamselLogo);
    WriteTimingData(w, d.TimingData);
    WriteSentRaces(w, s.SentRaces);
    WriteImportOptions(w, d.ImportOptions);
    // Blank names are dropped, but a name that is kept is written with its own spaces.
    for (const auto& name : s.SeriesNames)
        if (!TrimBlanks(name).empty()) w.Element(2, "SeriesNameItem", name);
    w.Line("</TamselDefaults>");
}

bool ReadSettings(DataFileReader& file, SettingsType& settings) {
    return SettingsReader(file, settings).Read();
}

void SaveDefaults() {
    const std::filesystem::path path = DataFile(SettingsFileName);
    try {
        // Second chance to keep a file that LoadDefaults could not put aside. If it fails again it
        // throws, and the save is abandoned with the old file still there.
        if (UnreadableStillToKeep && std::filesystem::exists(path)) KeepUnreadable(path);
        DataFileWriter file;
        WriteSettings(file, CurrentSettings());
        // The new content goes to the path only here, after all of it has been built, so an error
        // while building leaves the file as it was.
        file.SaveTo(path);
    } catch (const std::exception&) {
        ShowError("Unable to Save Defaults File");
    }
}

bool LoadDefaults(RaceType& race) {
    DefaultDefaults(Defaults);
    // DefaultDefaults leaves this at the record's own default; the 2 set here stays when the file
    // has no HandicapAccuracy element or one outside 0 to 2.
    Defaults.HandicapAccuracy = 2;
    const std::filesystem::path path = DataFile(SettingsFileName);
    if (!std::filesystem::exists(path)) {
        // Leaving here comes before any file is written and leaves race untouched, though Defaults
        // has already been reset.
        if (FirstRun().RunWelcome() == FirstRunWindows::WelcomeAnswer::Exit) return false;
        FirstRun().RunSkiAreaDialog();
        // The new file is then read back by the block below like any other. When the save failed
        // there is no file, and the start goes on with the values in memory.
        SaveDefaults();
    }
    if (std::filesystem::exists(path)) {
        SettingsType settings = CurrentSettings();
        // Lives outside the try block so that its bytes are still there for KeepUnreadable; it
        // stays empty when the file could not be loaded at all.
        std::optional<DataFileReader> file;
        bool clean = false;
        try {
            file.emplace(DataFileReader::FromFile(path));
            clean = ReadSettings(*file, settings);
        } catch (const std::exception&) {
            // What was read before the exception is still in settings and is applied all the same.
            clean = false;
        }
        CheckPorts(settings);
        ApplySettings(settings);
        if (!clean) {
            KeepUnreadable(path, file ? &file->Bytes() : nullptr);
            ShowError("Unable to Read Defaults File");
        }
    }
    // Runs with or without a file, and after ApplySettings, so that the devices get the values
    // that were loaded.
    Installed<TimingDeviceSettings>::Get().TimingDataToDevices(Defaults.TimingData);
    LoadTeamNames();
    ClearRace(race);
    ForgetRaceFiles();
    return true;
}
