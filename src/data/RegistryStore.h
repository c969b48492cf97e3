#pragma once
// The current user's configuration values of the program (the registry key "\Software\Velmora" and the keys
// below it). The platform keeps them with QSettings; tests use the in-memory store.

#include <map>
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

// The store in force: the in-memory store until the program installs the platform's.
RegistryStore& Registry();
void SetRegistry(RegistryStore* store);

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
    ScopedRegistry() : previous_(&Registry()) { SetRegistry(&store_); }
    ~ScopedRegistry() { SetRegistry(previous_); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;
    MemoryRegistryStore* operator->() { return &store_; }
    MemoryRegistryStore& operator*() { return store_; }

private:
    MemoryRegistryStore store_;
    RegistryStore* previous_;
};
