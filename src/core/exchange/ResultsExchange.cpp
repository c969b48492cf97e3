#include "core/exchange/ResultsExchange.h"

#include "core/exchange/ResultsServerNames.h"
#include "core/files/AtomicFile.h"
#include "core/files/Defaults.h"
#include "core/files/ProgramIdentity.h"
#include "core/files/RaceFile.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/files/SkiArea.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/TextAndTime.h"
#include "core/racers/DatabaseUpdate.h"
#include "core/seams/Clock.h"
#include "core/seams/ProgramStarter.h"
#include "core/seams/ProgressDisplay.h"
#include "core/seams/Prompter.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/ZipArchive.h"

#include <exception>
#include <fstream>
#include <system_error>

CheckedUpgradeType CheckedUpgrade;

namespace fs = std::filesystem;

namespace {

// Defaults of the settings; an installation sets its own values in the registry.
constexpr const char* DefaultResultsHost = "ftp.velmora.com";
constexpr const char* DefaultResultsUser = "velmora";
constexpr const char* DefaultResultsPassword = "velmora";

std::string Setting(const char* name, const char* fallback) {
    std::string value;
    if (!Registry().ReadString(name, value) || value.empty()) return fallback;
    return value;
}

std::string SiteText(const char* text) {
    return std::string(text) + " " + ResultsSiteName;
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && UpperCase(s.substr(s.size() - tail.size())) == UpperCase(tail);
}

std::string ReadStart(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

// A program file starts with the signature of an executable or a script.
bool LooksLikeProgram(const fs::path& file) {
    const std::string start = ReadStart(file, 4);
    return start == "\x7f"
                    "ELF" ||
           start.rfind("MZ", 0) == 0 || start.rfind("#!", 0) == 0;
}

// The checksum file's first word, lower case.
std::string PublishedSha256(const fs::path& file) {
    std::string word;
    std::ifstream in(file, std::ios::binary);
    in >> word;
    for (char& c : word)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

ResultsServerSettings ReadResultsServerSettings() {
    ResultsServerSettings s;
    s.Host = Setting(ResultsHostValue, DefaultResultsHost);
    s.User = Setting(ResultsUserValue, DefaultResultsUser);
    s.Password = Setting(ResultsPasswordValue, DefaultResultsPassword);
    s.CaFile = Setting(ResultsCaFileValue, "");
    s.UpgradeProgram = Setting(UpgradeProgramValue, "");
    return s;
}

bool StartCheckedUpgrade(const std::string& DefaultProgram) {
    if (!CheckedUpgrade.UpdateNeeded) return false;
    std::error_code error;
    const fs::path file = CheckedUpgrade.File;
    if (!fs::is_regular_file(file, error) || static_cast<int64_t>(fs::file_size(file, error)) != CheckedUpgrade.Size ||
        error || Zip().Sha256Hex(file) != CheckedUpgrade.Sha256) {
        ShowError("The downloaded upgrade " + file.filename().string() +
                  " changed after it was checked and was not started.");
        return false;
    }
    std::string program = ReadResultsServerSettings().UpgradeProgram;
    if (program.empty()) program = DefaultProgram;
    if (program.empty() || !fs::is_regular_file(program, error)) return false;
    std::vector<std::string> arguments;
    if (CheckedUpgrade.RestartSoftware) arguments.push_back("Restart");
    arguments.push_back(file.string());
    return Starter().Start(program, arguments, fs::path(program).parent_path().string());
}

struct ResultsExchange::Run : std::enable_shared_from_this<ResultsExchange::Run> {
    ExchangeOptions Options;
    Ended OnEnded;
    bool* Running = nullptr;
    bool Active = true;
    std::string Code;
    fs::path Marker;
    fs::path Downloads;
    std::vector<std::string> ToSend;
    std::size_t Next = 0;
    std::string Update;
    std::string Upgrade;
    std::vector<std::string> UpgradeListing;
    int64_t UpgradeSize = -1;

    using Step = std::function<void(const FtpResult&)>;

    void Line(const std::string& text) { Progress().AddProgressLine(text); }

    void End(ExchangeOutcome outcome) {
        if (!Active) return;
        Active = false;
        Ftp().SetProgress(nullptr);
        if (Running) *Running = false;
        if (OnEnded) OnEnded(outcome);
    }

    // The progress window says where the exchange stopped and why; the box says it once more.
    void Fail(const std::string& step, const std::string& reason, const std::string& box) {
        if (!Active) return;
        Ftp().Disconnect();
        Line("");
        Line(step + " failed: " + reason);
        ShowError(box.empty() ? step + " failed\r\r" + reason : box);
        End({false, step, reason});
    }

    // The next step once the server answered; a failed answer or an error of the step ends the exchange.
    FtpClient::Done Then(const std::string& step, Step next, const std::string& box = "") {
        auto self = shared_from_this();
        return [self, step, next = std::move(next), box](const FtpResult& result) {
            if (!self->Active) return;
            if (!result.Ok) {
                self->Fail(step, result.Error, box);
                return;
            }
            try {
                next(result);
            } catch (const std::exception& e) {
                self->Fail(step, e.what(), "");
            }
        };
    }

    // Byte counts of a long transfer replace the empty line under its heading; the line is empty again after.
    void ShowTransfer() {
        Ftp().SetProgress([](int64_t done, int64_t total) {
            std::string text = "  " + std::to_string(done / 1024) + " KB";
            if (total > 0) text += " of " + std::to_string(total / 1024) + " KB";
            Progress().ReplaceLastProgressLine(text);
        });
    }
    void TransferDone() {
        Ftp().SetProgress(nullptr);
        Progress().ReplaceLastProgressLine("");
    }

    void Begin() {
        Code = InstallationCode(SkiArea.Number, SystemNumber());
        Marker = DataFile("temp.txt");
        Downloads = DataFile(UpdateFolderName);
        for (int r = 1; r < SentRaces.RowCount(); ++r)
            if (StatusForRow(r) == 0) ToSend.push_back(SentRaces.Row(r).File);
        try {
            WriteFileAtomic(Marker, std::string(ProgramVersion) + "\r\n");
        } catch (const std::exception&) {
            ShowError("Error creating marker file in 'Connect to Velmora'");
        }
        Connect([this](const FtpResult&) {
            Ftp().ChangeDir("datain", Then(
                                          "Changing to the folder datain", [this](const FtpResult&) { Upload(); },
                                          SiteText("Unable to change directory at")));
        });
    }

    void Connect(Step next) {
        const ResultsServerSettings settings = ReadResultsServerSettings();
        FtpLogin login;
        login.Host = settings.Host;
        login.User = settings.User;
        login.Password = settings.Password;
        login.CaFile = settings.CaFile;
        login.Passive = Options.Passive;
        Ftp().Connect(login, Then(
                                 "Connecting",
                                 [this, next](const FtpResult& result) {
                                     Line("Connected . . .");
                                     if (!result.Secure)
                                         Line("(the server offers no TLS: this connection is not encrypted)");
                                     next(result);
                                 },
                                 SiteText("No Socket found (not on-line) or unable to connect to")));
    }

    void Upload() {
        Line("Writing connection data . . .");
        Ftp().Put(Marker, ConnectMarkerName(Code), Then("Writing connection data", [this](const FtpResult&) {
                      Line("");
                      Line(std::to_string(NumberToSend()) + Plural(" race", NumberToSend()) + " to send");
                      SendNext();
                  }));
    }

    void SendNext() {
        while (Next < ToSend.size()) {
            const std::string file = ToSend[Next++];
            const int row = RowForFile(file);
            if (row == 0 || StatusForRow(row) != 0) continue;
            std::error_code error;
            if (IsPlainFileName(file) && fs::is_regular_file(DataFile(file), error)) {
                SendRace(file);
                return;
            }
            ShowInformation(file + "\r\r" + "This file is listed as needing to be sent" + "\r" +
                            "but it can't be found!");
            SentRaces.Row(row).Status = "can't find";
        }
        ChangeToDataOut();
    }

    void SendRace(const std::string& file) {
        Line(file);
        Line("");
        const std::string upload = RaceUploadName(file);
        Ftp().Put(DataFile(file), upload, Then("Sending " + file, [this, file, upload](const FtpResult&) {
                      Ftp().Put(Marker, RaceMarkerName(upload),
                                Then("Sending the marker of " + file, [this, file](const FtpResult&) {
                                    RaceSent(file);
                                    SendNext();
                                }));
                  }));
    }

    void RaceSent(const std::string& file) {
        if (file == RaceFileName(Race)) {
            Race.HeaderPage.Status = 2;
            StatusChoiceChanged(Race);
        }
        const int row = RowForFile(file);
        Clock& clock = SystemClock();
        if (row != 0) MarkSentDirect(row, SentDateText(clock.TodayDate(), clock.TimeOfDayMs()));
        Line("Done");
    }

    void ChangeToDataOut() {
        const std::string box = SiteText("Unable to change directory at");
        Ftp().ChangeDir("..", Then(
                                  "Changing to the folder dataout",
                                  [this, box](const FtpResult&) {
                                      Ftp().ChangeDir("dataout", Then(
                                                                     "Changing to the folder dataout",
                                                                     [this](const FtpResult&) {
                                                                         Line("Checking for new data . . .");
                                                                         Ftp().List(Then("Listing the updates",
                                                                                         [this](const FtpResult& r) {
                                                                                             Listed(r.Names);
                                                                                         }));
                                                                     },
                                                                     box));
                                  },
                                  box));
    }

    void Listed(const std::vector<std::string>& names) {
        Update = ChooseUpdate(names, Code, Options.CompleteUpdate);
        if (Update.empty()) {
            SendDBMarker([this] { Finish(); });
            return;
        }
        fs::create_directories(Downloads);
        std::error_code error;
        if (Update != CompleteUpdateName && fs::exists(Downloads / VlmName(), error)) {
            SendDBMarker([this] { Finish(); });
            return;
        }
        Line("Downloading database update . . .");
        Line("");
        ShowTransfer();
        Ftp().Get(Update, Downloads / Update, Then("Downloading " + Update, [this](const FtpResult&) {
                      TransferDone();
                      Line("Processing Update");
                      SendDBMarker([this] { ApplyUpdate(); });
                  }));
    }

    std::string VlmName() const {
        std::string name = Update;
        const std::size_t zip = name.find(".zip", 1);
        if (zip != std::string::npos) name.replace(zip, 4, ".vlm");
        return name;
    }

    void SendDBMarker(std::function<void()> next) {
        Ftp().Put(Marker, DBMarkerName(Code, Defaults.DBDate),
                  Then("Writing the database marker", [next = std::move(next)](const FtpResult&) {
                      Ftp().Disconnect();
                      next();
                  }));
    }

    void ApplyUpdate() {
        if (Update.find(".zip", 1) != std::string::npos) {
            Line("");
            const fs::path archive = Downloads / Update;
            std::string error;
            if (!Zip().ExtractAll(archive, Downloads, error))
                ShowError("Error unzipping file (" + archive.string() + ")" + "\r\r" + "Exception: " + error);
            RemoveQuietly(archive);
        }
        const std::string vlm = VlmName();
        // A complete update carries no date: its name keeps the date column of the fixed update names.
        const int datePosition = Update == CompleteUpdateName ? 18 : UpdateDatePosition(Code);
        if (!ApplyDatabaseUpdates(vlm, Upgrade, datePosition)) {
            // Not applied: without its file the next exchange fetches it again.
            RemoveQuietly(Downloads / vlm);
        }
        if (Upgrade.empty()) {
            Finish();
            return;
        }
        Connect([this](const FtpResult&) {
            Ftp().ChangeDir("dataout",
                            Then(
                                "Changing to the folder dataout", [this](const FtpResult&) { FetchUpgrade(); },
                                SiteText("Unable to change directory at")));
        });
    }

    fs::path UpgradeFolder() const { return DataFile(UpgradeFolderName); }
    fs::path UpgradePart() const { return UpgradeFolder() / (Upgrade + ".download"); }
    fs::path ChecksumPart() const { return UpgradeFolder() / (Upgrade + ".sha256.download"); }

    void FetchUpgrade() {
        Line("Downloading upgrade . . .");
        Line("");
        const std::string box = "Download of " + Upgrade + " failed";
        fs::create_directories(UpgradeFolder());
        Ftp().List(Then(
            "Downloading " + Upgrade,
            [this, box](const FtpResult& listing) {
                UpgradeListing = listing.Names;
                Ftp().Size(Upgrade, Then(
                                        "Downloading " + Upgrade,
                                        [this, box](const FtpResult& size) {
                                            UpgradeSize = size.Size;
                                            ShowTransfer();
                                            Ftp().Get(Upgrade, UpgradePart(),
                                                      Then(
                                                          "Downloading " + Upgrade,
                                                          [this](const FtpResult&) {
                                                              TransferDone();
                                                              FetchChecksum();
                                                          },
                                                          box));
                                        },
                                        box));
            },
            box));
    }

    void FetchChecksum() {
        const std::string published = Upgrade + ".sha256";
        bool listed = false;
        for (const std::string& name : UpgradeListing)
            listed = listed || name == published;
        if (!listed) {
            CheckUpgrade("");
            return;
        }
        Ftp().Get(published, ChecksumPart(),
                  Then(
                      "Downloading " + published,
                      [this](const FtpResult&) {
                          const std::string sha = PublishedSha256(ChecksumPart());
                          RemoveQuietly(ChecksumPart());
                          CheckUpgrade(sha.empty() ? "-" : sha);
                      },
                      "Download of " + Upgrade + " failed"));
    }

    // Why the downloaded upgrade cannot be kept; empty when it passed every check.
    std::string UpgradeFault(const std::string& published, std::string& sha) {
        std::error_code error;
        const int64_t size = static_cast<int64_t>(fs::file_size(UpgradePart(), error));
        if (error) return "the file cannot be read";
        if (UpgradeSize >= 0 && size != UpgradeSize)
            return "its size is " + std::to_string(size) + " bytes, the server lists " + std::to_string(UpgradeSize);
        std::string damage;
        if (EndsWithNoCase(Upgrade, ".zip")) {
            if (!Zip().Verify(UpgradePart(), damage)) return "the archive is damaged: " + damage;
        } else if (!LooksLikeProgram(UpgradePart())) {
            return "it is not a program";
        }
        sha = Zip().Sha256Hex(UpgradePart());
        if (sha.empty()) return "the file cannot be read";
        if (!published.empty() && published != sha) return "its checksum differs from the one the server publishes";
        return "";
    }

    void CheckUpgrade(const std::string& published) {
        Ftp().Disconnect();
        std::string sha;
        const std::string fault = UpgradeFault(published, sha);
        const fs::path kept = UpgradeFolder() / Upgrade;
        std::error_code error;
        if (fault.empty()) fs::rename(UpgradePart(), kept, error);
        if (!fault.empty() || error) {
            RemoveQuietly(UpgradePart());
            const std::string reason = fault.empty() ? error.message() : fault;
            Line("");
            Line("Checking " + Upgrade + " failed: " + reason);
            ShowError("Download of " + Upgrade + " failed" + "\r\r" + reason);
            End({false, "Checking " + Upgrade, reason});
            return;
        }
        CheckedUpgrade.UpdateNeeded = true;
        CheckedUpgrade.File = kept;
        CheckedUpgrade.Size = static_cast<int64_t>(fs::file_size(kept, error));
        CheckedUpgrade.Sha256 = sha;
        Finish();
    }

    void Finish() {
        Line("");
        Line("Finished - Thank You");
        Line("");
        Line("(you can disconnect from the Internet now)");
        End({true, "", ""});
    }
};

ResultsExchange::ResultsExchange() = default;

ResultsExchange::~ResultsExchange() {
    if (run_ && run_->Active) {
        run_->Active = false;
        run_->Running = nullptr;
        Ftp().Disconnect();
    }
}

bool ResultsExchange::Start(const ExchangeOptions& options, Ended ended) {
    if (running_) return false;
    running_ = true;
    run_ = std::make_shared<Run>();
    run_->Options = options;
    run_->OnEnded = std::move(ended);
    run_->Running = &running_;
    try {
        run_->Begin();
    } catch (const std::exception& e) {
        run_->Fail("Starting the exchange", e.what(), "");
    }
    return true;
}
