/*
 * Creates the Qt-based implementations and installs them where the core looks for them.
 */
#include "platform/PlatformSeams.h"

#include "core/files/LineCodec.h"
#include "platform/Cp1252.h"
#include "platform/RegistryPortMap.h"
#include "platform/RegistryStore.h"

#include <QStandardPaths>

std::string PlatformDocumentsFolder::DocumentsFolderPath() {
    return ToFileName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void InstallPlatformDataSeams() {
    // Static, because only addresses are handed over; the store comes first since the port map is
    // built on it.
    static QSettingsRegistryStore store;
    static RegistryPortMap ports(store);
    static PlatformDocumentsFolder documents;
    Installed<RegistryStore>::Install(&store);
    Installed<SerialPortMap>::Install(&ports);
    Installed<DocumentsFolder>::Install(&documents);
    LoadDataFileKey(store);
}
