#pragma once
// The registry of the tests: values in memory, with switches that make it fail as a key without access does.
#include "core/seams/RegistryStore.h"

#include <map>
#include <string>

class MemoryRegistryStore : public RegistryStore {
public:
    bool ReadString(const std::string& name, std::string& value) override;
    bool WriteString(const std::string& name, const std::string& value) override;

    std::map<std::string, std::string> Values;
    bool Unreadable = false; // every read fails, as a key without access rights does
    bool Unwritable = false;
};

// Installs a fresh in-memory store for the life of a scope and puts the previous one back.
class ScopedRegistry {
public:
    ScopedRegistry() : install_(store_) {}
    MemoryRegistryStore* operator->() { return &store_; }
    MemoryRegistryStore& operator*() { return store_; }

private:
    MemoryRegistryStore store_;
    ScopedInstall<RegistryStore> install_;
};
