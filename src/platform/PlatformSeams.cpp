#include "platform/PlatformSeams.h"

#include "data/SetDataPath.h"
#include "data/XMLFiles.h"
#include "platform/RegistryPortMap.h"
#include "platform/RegistryStore.h"

#include <QFile>
#include <QStandardPaths>

std::string PlatformDocumentsFolder() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toStdString();
}

void InstallPlatformDataSeams() {
    static QSettingsRegistryStore store;
    static RegistryPortMap ports(store);
    SetRegistry(&store);
    SetPortMap(&ports);
    DocumentsFolderHook = PlatformDocumentsFolder;
    LoadDataFileKey(store);
}
