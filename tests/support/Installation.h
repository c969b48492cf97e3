#pragma once
// A fresh installation for one test: an in-memory registry, a documents folder of its own, serial ports 1
// and 4, and the program's records as a first start finds them.

#include "core/competitors/CompGridRows.h"
#include "core/files/Defaults.h"
#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/files/SkiArea.h"
#include "core/files/TeamLists.h"
#include "core/program/MainStatus.h"
#include "core/program/NewRace.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/ComPortLists.h"
#include "support/FixedDocumentsFolder.h"
#include "support/FixedPortMap.h"
#include "support/MemoryRegistry.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>

class Installation {
public:
    Installation() : ports_({1, 4}), documents_(Documents().string()) {
        std::filesystem::create_directories(Documents());
        // Tests that run side by side never hold the stations' real port: the listener takes a free one.
        registry_->Values["Remote Stations/Listen Port"] = "0";
        Reset();
    }
    MemoryRegistryStore& Registry() { return *registry_; }
    ~Installation() {
        CloseDatabase();
        Reset();
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    std::filesystem::path Documents() const { return folder_ / "Documents"; }
    // Where the first start puts the data: "<my documents>\Velmora\".
    std::filesystem::path DataFolderPath() const { return Documents() / "Velmora"; }
    std::filesystem::path Root() const { return folder_.Path(); }

    // A data folder as an earlier start left it: the settings file with this identity, and whatever Adjust
    // changes in the records before they are saved.
    void PrepareDataFolder(const SkiAreaType& identity = {"Alpine Test Area", 37, "1"},
                           const std::function<void()>& Adjust = {}) {
        std::filesystem::create_directories(DataFolderPath());
        DataPath = NativeFolder(DataFolderPath().string());
        DefaultDefaults(Defaults);
        for (int n = FirstSerialStation; n <= NetworkStation; ++n)
            InitRemoteSlot(RemoteSystems[n], n);
        SkiArea = identity;
        if (Adjust) Adjust();
        SaveDefaults();
        Reset();
    }

    // The records as the program finds them when it starts.
    static void Reset() {
        DataPath.clear();
        DataFolder.clear();
        DefaultDefaults(Defaults);
        Race.HeaderPage = RaceHeaderPageType{};
        SkiArea = SkiAreaType{};
        ClearSentRaces();
        ClearTeamLists();
        ComPortsFound.clear();
        SerialPortForLog = 0;
        CloseWanted = false;
        TimingScreens = TimingScreensType{};
        PointsColumn = PointsColumnUse::Points;
        RemoteSystems.Fill(RemoteRegistrationType{});
        NewRace(Race);
    }

private:
    TempFolder folder_;
    ScopedRegistry registry_;
    ScopedPortMap ports_;
    ScopedDocumentsFolder documents_;
};
