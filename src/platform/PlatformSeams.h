#pragma once
// Puts the platform behind the core's data seams: the registry store, the serial-port map, the documents
// folder, and the data-file key read from the registry. The program calls it once before start-up.

#include <string>

void InstallPlatformDataSeams();

// The user's documents folder in the system's file-name encoding; "" when the system cannot say.
std::string PlatformDocumentsFolder();
