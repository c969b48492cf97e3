#include "core/racers/DatabaseUpdate.h"

#include "core/files/AtomicFile.h"
#include "core/files/Defaults.h"
#include "core/files/LineCodec.h"
#include "core/files/ProgramIdentity.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/files/TeamLists.h"
#include "core/files/TeamNames.h"
#include "core/race/Checked.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgressDisplay.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

// An empty text gives false here, unlike IsAllDigits, so a missing number or date part is refused
// and not read as 0.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1.01" gives 101.
int VersionNumber(std::string_view version) {
    // The result is compared with the three digits of an upgrade's file name, so the program
    // version needs three digits in all for the comparison to hold.
    std::string digits;
    std::copy_if(version.begin(), version.end(), std::back_inserter(digits), [](char c) { return c != '.'; });
    return StrToIntSafe(digits);
}

// A number the server sent; text that is not one leaves the field as it was.
bool Number(const std::string& value, int32_t& out) {
    std::string v = TrimSpace(value);
    std::string magnitude = !v.empty() && v[0] == '-' ? v.substr(1) : v;
    if (!AllDigits(magnitude)) return false;
    int32_t n = StrToIntSafe(v);
    // StrToIntSafe also gives 0 for a number too large for an int32_t. A 0 that came from any
    // digit other than 0 is therefore refused: 99999999999 leaves the field alone, while 000
    // stores 0.
    if (n == 0 && std::any_of(magnitude.begin(), magnitude.end(), [](char c) { return c != '0'; })) return false;
    out = n;
    return true;
}

// 'yyyy-mm-dd' gives yyyymmdd; any other form leaves the birth date unknown.
void SetBirthdate(DBCompType& r, const std::string& v) {
    if (v.size() != 10) return;
    std::string y = v.substr(0, 4), m = v.substr(5, 2), d = v.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return;
    // '2001-03-15' gives 20010000 + 300 + 15 = 20010315.
    r.Birthdate = StrToIntSafe(y) * 10000 + StrToIntSafe(m) * 100 + StrToIntSafe(d);
}

// An empty value leaves its field as InitDBComp set it.
void SetFirstChar(char& field, const std::string& v) {
    if (!v.empty()) field = v[0];
}

// Ties a tag of a racer block to the code that stores its value. The setters capture nothing, so
// plain function pointers are enough.
struct RacerField {
    const char* Tag;
    void (*Set)(DBCompType& r, const std::string& v);
};

// Tags are compared exactly, case included, so "PSs" and "PS" are different handicaps. The array
// size has to grow with each added row. "B" is the birth date here but a line of text inside a
// message block.
const std::array<RacerField, 20> RacerFields = {{
    {"ID", [](DBCompType& r, const std::string& v) { r.ID = TrimSpace(v); }},
    {"L", [](DBCompType& r, const std::string& v) { r.LastName = TrimSpace(v); }},
    {"F", [](DBCompType& r, const std::string& v) { r.FirstName = TrimSpace(v); }},
    {"I", [](DBCompType& r, const std::string& v) { SetFirstChar(r.Initial, v); }},
    {"Z", [](DBCompType& r, const std::string& v) { r.Zip = TrimSpace(v); }},
    {"B", SetBirthdate},
    {"S", [](DBCompType& r, const std::string& v) { SetFirstChar(r.Sex, v); }},
    {"Nat", [](DBCompType& r, const std::string& v) { r.Nation = v; }},
    {"Ca", [](DBCompType& r, const std::string& v) { r.Discipline = v.size() == 1 ? v[0] : r.Discipline; }},
    {"Tf", [](DBCompType& r, const std::string& v) { r.TeamName[1] = v; }},
    {"Ts", [](DBCompType& r, const std::string& v) { r.TeamName[2] = v; }},
    {"Tc", [](DBCompType& r, const std::string& v) { r.TeamName[3] = v; }},
    {"PS", [](DBCompType& r, const std::string& v) { Number(v, r.PacesetterHC[1]); }},
    {"PSs", [](DBCompType& r, const std::string& v) { Number(v, r.PacesetterHC[2]); }},
    {"PSSL", [](DBCompType& r, const std::string& v) { Number(v, r.PacesetterHC[3]); }},
    {"PSsSL", [](DBCompType& r, const std::string& v) { Number(v, r.PacesetterHC[4]); }},
    {"Chp", [](DBCompType& r, const std::string& v) { r.ChipIDs[1] = v; }},
    {"Chp2", [](DBCompType& r, const std::string& v) { r.ChipIDs[2] = v; }},
    {"Chp3", [](DBCompType& r, const std::string& v) { r.ChipIDs[3] = v; }},
    {"Chp4", [](DBCompType& r, const std::string& v) { r.ChipIDs[4] = v; }},
}};

// An unknown type gives no value, and the caller then keeps the kind it already has.
std::optional<MsgKind> KindOf(const std::string& type) {
    if (type == "Information") return MsgKind::Information;
    if (type == "Warning") return MsgKind::Warning;
    if (type == "Error") return MsgKind::Error;
    if (type == "Confirmation") return MsgKind::Confirm;
    return std::nullopt;
}

// The file ended inside a block or before its root closed: a cut-off download.
class TruncatedUpdate : public DataFileError {
public:
    // Being a DataFileError, it is reported like an unreadable file: the operator sees the file
    // name without this text.
    TruncatedUpdate() : DataFileError("The update file ends before its last line") {}
};

class UpdateRun {
public:
    // The file is read as it is applied, a piece at a time: a complete update is hundreds of megabytes.
    explicit UpdateRun(const std::filesystem::path& path) : file_(path) {}

    // Tags before the root are skipped, and the closing root tag is the only normal way out. A
    // file that ends earlier throws, even if each racer block in it was complete and has been
    // saved.
    void Read() {
        bool inRoot = false;
        while (Next()) {
            if (!inRoot) {
                inRoot = tag_ == "VelmoraUpdate";
            } else if (tag_ == "/VelmoraUpdate") {
                return;
            } else {
                Element();
            }
        }
        throw TruncatedUpdate();
    }

    // Read does not close this; the caller does, whether Read succeeded or threw.
    TeamNamesAppender Teams;
    int Added = 0;
    int Updated = 0;
    // Text that is still here after Read belongs to a message held back for the caller's question.
    std::string MessageText;
    MsgKind Kind = MsgKind::Information;
    std::string Upgrade;

private:
    bool Next() {
        if (file_.Eof()) return false;
        LetWindowsRun();
        ReadXMLLine(file_, keyPos_, tag_, value_, number_);
        return true;
    }

    // Tags without a branch here are passed over. A racer or message block reads on to its own
    // closing tag, so its inner tags do not come through here.
    void Element() {
        if (tag_ == "CoNew" || tag_ == "CoUpdate") {
            RacerBlock(tag_ == "CoUpdate");
        } else if (tag_ == "D") {
            DeleteDBComp(TrimSpace(value_));
        } else if (tag_ == "ClearTeams") {
            // The team-names file and the program's team lists are cleared together and then
            // receive the same names, so they stay in step.
            Teams.Clear();
            ClearTeamLists();
        } else if (tag_ == "FT" || tag_ == "ST" || tag_ == "CT") {
            Teams.Append(tag_, value_);
            if (tag_ == "FT") AddToFamilyTeamCombo(value_);
            if (tag_ == "ST") AddToShopTeamCombo(value_);
            if (tag_ == "CT") AddToClubTeamCombo(value_);
        } else if (tag_ == "Msg") {
            MessageBlock();
        }
    }

    // The opening tag decides between a new and a changed racer, whichever closing tag ends the block.
    void RacerBlock(bool changed) {
        // The record starts from defaults and not from the stored racer. A field the block omits
        // is therefore saved as its default, for a changed racer too.
        DBCompType rec;
        InitDBComp(rec);
        while (Next()) {
            if (tag_ == "/CoNew" || tag_ == "/CoUpdate") {
                // A block without both names is dropped and not counted.
                if (rec.LastName.empty() || rec.FirstName.empty()) return;
                // The flag also decides the indexing: a changed racer who is not yet in the
                // database is indexed at once, while new racers wait for the rebuild, which spares
                // an insertion into the sorted indexes for each of them. The counts follow the
                // opening tag, not whether a record was appended.
                if (SaveDBComp(rec, changed)) ++(changed ? Updated : Added);
                return;
            }
            for (const RacerField& f : RacerFields)
                if (tag_ == f.Tag) f.Set(rec, value_);
        }
        throw TruncatedUpdate();
    }

    // A message is shown as soon as its block ends, unless it is a confirmation or an upgrade has
    // been announced. In those cases the text and kind stay, later lines are added to the same
    // text, and ApplyDatabaseUpdates uses them for its upgrade question.
    void MessageBlock() {
        while (Next()) {
            if (tag_ == "/Msg") {
                if (Upgrade.empty() && Kind != MsgKind::Confirm) {
                    Prompt().Message(Kind, MessageText, MsgButtons::OK);
                    MessageText.clear();
                    Kind = MsgKind::Information;
                }
                return;
            }
            if (tag_ == "B") {
                if (!MessageText.empty()) MessageText += "\r";
                MessageText += value_;
            } else if (tag_ == "Type") {
                Kind = KindOf(value_).value_or(Kind);
            } else if (tag_ == "File") {
                TakeUpgrade(value_);
            }
        }
        throw TruncatedUpdate();
    }

    // 'ver102Setup.exe' announces version 1.02. The caller fetches the file by this name, so it must not
    // name anything outside the download folder.
    void TakeUpgrade(const std::string& value) {
        // The prefix test also guarantees the three characters that substr skips. With program
        // version 1.01, 'ver102Setup.exe' passes as 102 > 101; a name without digits there counts
        // as 0 and is ignored.
        if (value.rfind("ver", 0) != 0) return;
        if (StrToIntSafe(value.substr(3, 3)) <= VersionNumber(ProgramVersion)) return;
        std::string name = TrimSpace(value);
        if (IsPlainFileName(name)) Upgrade = name;
    }

    // The window stays responsive through a long update: its messages run every few milliseconds.
    void LetWindowsRun() {
        if (++lines_ % 64 != 0) return;
        const int64_t now = SystemClock().MonotonicMs();
        if (now - lastMessages_ < 2) return;
        Progress().ProcessMessages();
        lastMessages_ = SystemClock().MonotonicMs();
    }

    DataFileStream file_;
    int64_t lines_ = 0;
    int64_t lastMessages_ = 0;
    // Carried from one ReadXMLLine call to the next, so it has to live as long as the run.
    int keyPos_ = 1;
    std::string tag_, value_;
    int32_t number_ = 0;
};

void ShowUpdateFailure(const std::string& FileName, const std::string& reason) {
    std::string text = "Unable to update Database\r\r" + FileName;
    if (!reason.empty()) text += "\r\r" + reason;
    ShowError(text);
}

} // namespace

bool IsPlainFileName(const std::string& name) {
    // Two dots are refused anywhere in the name, so 'a..b' fails too.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, letters above 0x7F would be negative where char is signed, and would
        // be refused as control characters.
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ';
    });
}

bool ApplyDatabaseUpdates(const std::string& FileName, std::string& UpgradeFile, int DatePosition) {
    std::optional<UpdateRun> run;
    bool applied = false;
    try {
        if (!IsPlainFileName(FileName)) throw DataFileError("not a file of the update folder");
        run.emplace(DataFile(UpdateFolderName) / FileName);
        try {
            run->Read();
        } catch (...) {
            // What was read until the failure stays, team names included.
            try {
                run->Teams.Close();
            } catch (const FileWriteError&) {
            }
            throw;
        }
        run->Teams.Close();
        applied = true;
    } catch (const DataFileError&) {
        ShowUpdateFailure(FileName, "");
    } catch (const DBError& e) {
        ShowUpdateFailure(FileName, e.what());
    } catch (const FileWriteError& e) {
        ShowUpdateFailure(FileName, e.what());
    } catch (const RangeError& e) {
        ShowUpdateFailure(FileName, e.what());
    }

    ProgressDisplay& progress = Progress();
    int added = run ? run->Added : 0, updated = run ? run->Updated : 0;
    if (progress.ProgressShowing())
        progress.AddProgressLine(std::to_string(added) + " Competitors added, " + std::to_string(updated) + " updated");
    const auto datePosition = static_cast<std::size_t>(DatePosition);
    if (applied) Defaults.DBDate = FileName.size() > datePosition ? FileName.substr(datePosition, 8) : std::string();
    SaveDefaults();
    try {
        RebuildIndexes();
    } catch (const DBError& e) {
        ShowError(e.what());
    }
    if (progress.ProgressShowing()) progress.AddProgressLine("Downloading Team Names . . .");
    if (run && !run->MessageText.empty() && !run->Upgrade.empty()) {
        if (Prompt().Message(run->Kind, run->MessageText, MsgButtons::OKCancel) == MsgAnswer::OK)
            UpgradeFile = run->Upgrade;
    }
    return applied;
}
