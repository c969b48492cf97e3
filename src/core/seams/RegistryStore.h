#pragma once
// The current user's configuration values of the program (the registry key "\Software\Velmora" and the keys
// below it). The platform keeps them with QSettings.

#include "core/seams/Installed.h"

#include <string>

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // The value called name ("Data Folder"; "Ports/COM1" reaches a value of a sub key). A missing value reads as
    // "" and is no error. False when the store cannot be opened or read.
    virtual bool ReadString(const std::string& name, std::string& value) = 0;
    // False when the store cannot be opened or written.
    virtual bool WriteString(const std::string& name, const std::string& value) = 0;
};
template <> RegistryStore& NullSeam<RegistryStore>();

// The store in force: the platform's in the program. Without one every read and write fails.
inline RegistryStore& Registry() {
    return Installed<RegistryStore>::Get();
}
