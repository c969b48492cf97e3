/*
 * Prepares the data in two stages: ProgramStartup settles DataPath before NewRace, which hands
 * that folder to the timing log, and LoadTimingSettings later fills Defaults before passing its
 * timing part to the device layer.
 */
#include "core/program/ProgramStartup.h"

#include "core/files/Defaults.h"
#include "core/files/RemoteStations.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/files/TimingDeviceSettings.h"
#include "core/program/NewRace.h"
#include "core/race/Random.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/seams/RegistryStore.h"

void ProgramStartup() {
    std::string path;
    if (!Registry().ReadString(PathValueName, path)) {
        ShowError("Error reading from registry");
        path.clear();
    }
    // A failed registry read and an empty value both end in DataFolder.
    DataPath = path.empty() ? DataFolder : NativeFolder(path);
    CreateFolder(DataPath);
    NewRace(Race);
    Randomize();
    for (int n = 1; n <= NetworkStation; ++n)
        InitRemoteSlot(RemoteSystems[n], n);
}

bool LoadTimingSettings() {
    bool carryOn = LoadDefaults(Race);
    Installed<TimingDeviceSettings>::Get().TimingDataToDevices(Defaults.TimingData);
    return carryOn;
}
