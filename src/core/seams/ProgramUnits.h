#pragma once
// The units whose own steps the start-up and the shut-down run: the live-results sender, the import with
// column mapping and the results-server exchange. The device layer and the remote
// stations have their own interfaces (TimingDeviceSettings.h, RemoteStationPorts.h).

#include "core/seams/Installed.h"

class LiveResultsSender {
public:
    virtual ~LiveResultsSender() = default;
    virtual void ClearLiveResultsBusyFlags() = 0;
    virtual void ResetLiveResultsChangeCheck() = 0;
    virtual void StartLiveResultsTimers() = 0;
    // A reply that comes while the timers are off is not applied.
    virtual void StopLiveResultsTimers() = 0;
};

// The live-results timers are off for the life of a scope and on again however it ends.
class LiveResultsPause {
public:
    LiveResultsPause() { Installed<LiveResultsSender>::Get().StopLiveResultsTimers(); }
    ~LiveResultsPause() { Installed<LiveResultsSender>::Get().StartLiveResultsTimers(); }
    LiveResultsPause(const LiveResultsPause&) = delete;
    LiveResultsPause& operator=(const LiveResultsPause&) = delete;
};
template <> LiveResultsSender& NullSeam<LiveResultsSender>();

class MappedImport {
public:
    virtual ~MappedImport() = default;
    // The folder that the import's file choice starts in: the data folder.
    virtual void SetImportFolder() = 0;
};
template <> MappedImport& NullSeam<MappedImport>();

class ResultsServerExchange {
public:
    virtual ~ResultsServerExchange() = default;
    // Starts the upgrade that was downloaded, once the program has closed its files.
    virtual void StartUpgradeProgram() = 0;
};
template <> ResultsServerExchange& NullSeam<ResultsServerExchange>();
