#pragma once
// A fresh installation for one test: an in-memory registry, a documents folder of its own, serial ports 1
// and 4, and the program's records as a first start finds them.

#include "TempFolder.h"
#include "app/ComPortLists.h"
#include "app/CompGridRows.h"
#include "app/MainStatus.h"
#include "app/ProgramLifecycle.h"
#include "app/SkiArea.h"
#include "app/TeamLists.h"
#include "data/DBLib.h"
#include "data/Defaults.h"
#include "data/HeaderPage.h"
#include "data/Lib.h"
#include "data/RegistryStore.h"
#include "data/SerialPortMap.h"
#include "data/SetDataPath.h"
#include "data/SettingsFile.h"
#include "data/TamselLib.h"
#include "exchange/RemoteStations.h"
#include "exchange/SentRaces.h"
#include "timing/screens/LogSerialPort.h"

#include <filesystem>

class Installation {
public:
    Installation() : ports_({1, 4}) {
        std::filesystem::create_directories(Documents());
        DocumentsFolderHook = [this] { return Documents().string(); };
        Reset();
    }
    ~Installation() {
        CloseDatabase();
        DocumentsFolderHook = nullptr;
        Reset();
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    std::filesystem::path Documents() const { return folder_ / "Documents"; }
    // Where the first start puts the data: "<my documents>\Velmora\".
    std::filesystem::path DataFolderPath() const { return Documents() / "Velmora"; }
    std::filesystem::path Root() const { return folder_.Path(); }

    // A data folder as an earlier start left it: the settings file with this identity.
    void PrepareDataFolder(const SkiAreaType& identity = {"Alpine Test Area", 37, "1"}) {
        std::filesystem::create_directories(DataFolderPath());
        DataPath = NativeFolder(DataFolderPath().string());
        DefaultDefaults(Defaults);
        for (int n = FirstSerialStation; n <= NetworkStation; ++n)
            InitRemoteSlot(RemoteSystems[n], n);
        SkiArea = identity;
        SaveDefaults();
        Reset();
    }

    // The records as the program finds them when it starts.
    static void Reset() {
        DataPath.clear();
        DataFolder.clear();
        DefaultDefaults(Defaults);
        HeaderPage = RaceHeaderPageType{};
        SkiArea = SkiAreaType{};
        ClearSentRaces();
        ClearTeamLists();
        ComPortsFound.clear();
        SerialPortForLog = 0;
        CloseWanted = false;
        TimingScreens = TimingScreensType{};
        PointsColumn = PointsColumnUse::Points;
        RemoteLinkState = RemoteLinkStateType{};
        RemoteSystems.Fill(RemoteRegistrationType{});
        NewRace(Race);
    }

private:
    TempFolder folder_;
    ScopedRegistry registry_;
    ScopedPortMap ports_;
};
