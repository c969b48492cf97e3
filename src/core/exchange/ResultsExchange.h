#pragma once
// The exchange with the results server: upload the races to send with their markers, leave the connection
// and database markers, fetch and apply the newest database update, and fetch an upgrade that the update
// announced and the operator accepted. The transfers run without blocking the event loop; each step goes on
// from the answer of the one before. A failure at any step ends the exchange with the step and the server's
// reason in the progress window; nothing is marked sent that was not.

#include "core/seams/FtpClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The per-installation settings of the exchange (registry values; the defaults stand where none is set).
struct ResultsServerSettings {
    std::string Host;
    std::string User;
    std::string Password;
    std::string CaFile;
    std::string UpgradeProgram;
};
inline constexpr const char* ResultsHostValue = "Results Server/Host";
inline constexpr const char* ResultsUserValue = "Results Server/User";
inline constexpr const char* ResultsPasswordValue = "Results Server/Password";
inline constexpr const char* ResultsCaFileValue = "Results Server/CA File";
inline constexpr const char* UpgradeProgramValue = "Results Server/Upgrade Program";
ResultsServerSettings ReadResultsServerSettings();

// The folder of the data folder where upgrades are downloaded and kept once checked.
inline constexpr const char* UpgradeFolderName = "upgrade";

// An upgrade that was downloaded and passed its checks: what the shut-down may start.
struct CheckedUpgradeType {
    bool UpdateNeeded = false;    // an upgrade was downloaded and checked
    bool RestartSoftware = false; // the operator asked to restart now
    std::filesystem::path File;
    int64_t Size = 0;
    std::string Sha256;
};
extern CheckedUpgradeType CheckedUpgrade;

// The shut-down's step: starts the upgrade program (UpgradeProgram, else DefaultProgram) with the checked
// upgrade, "Restart" first when the operator asked for it, in the program's own folder. Nothing starts when
// no upgrade was checked, or when the file changed since its check.
bool StartCheckedUpgrade(const std::string& DefaultProgram);

struct ExchangeOptions {
    bool CompleteUpdate = false;
    bool Passive = true;
};

struct ExchangeOutcome {
    bool Finished = false;  // reached "Finished - Thank You"
    std::string FailedStep; // the step that failed, as the progress window names it
    std::string Reason;     // the server's or the client's reason
};

class ResultsExchange {
public:
    using Ended = std::function<void(const ExchangeOutcome& outcome)>;
    ResultsExchange();
    ~ResultsExchange();
    ResultsExchange(const ResultsExchange&) = delete;
    ResultsExchange& operator=(const ResultsExchange&) = delete;

    // Starts the exchange with the installed FTP client; Ended comes once, from the event loop. The races
    // sent are the sent-races rows to send at this moment. False when an exchange is already running.
    bool Start(const ExchangeOptions& options, Ended ended);
    bool Running() const { return running_; }

private:
    struct Run;
    std::shared_ptr<Run> run_;
    bool running_ = false;
};
