#include "platform/PlatformSeams.h"

#include "core/files/LineCodec.h"
#include "core/files/SetDataPath.h"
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
    Installed<RegistryStore>::Install(&store);
    Installed<SerialPortMap>::Install(&ports);
    DocumentsFolderHook = PlatformDocumentsFolder;
    LoadDataFileKey(store);
}
