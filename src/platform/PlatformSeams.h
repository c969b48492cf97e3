#pragma once
// Puts the platform behind the core's data seams: the registry store, the serial-port map, the documents
// folder, and the data-file key read from the registry. The program calls it once before start-up.

#include "core/seams/DocumentsFolder.h"

#include <string>

void InstallPlatformDataSeams();

// The user's documents folder as the desktop names it.
class PlatformDocumentsFolder : public DocumentsFolder {
public:
    std::string DocumentsFolderPath() override;
};
