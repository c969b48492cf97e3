/*
 * Keeps registry values in a map, where a missing name reads as an empty string and still counts
 * as success.
 */
#include "support/MemoryRegistry.h"

bool MemoryRegistryStore::ReadString(const std::string& name, std::string& value) {
    // A failed read leaves the caller's value untouched.
    if (Unreadable) return false;
    auto it = Values.find(name);
    value = it == Values.end() ? std::string() : it->second;
    return true;
}

bool MemoryRegistryStore::WriteString(const std::string& name, const std::string& value) {
    if (Unwritable) return false;
    Values[name] = value;
    return true;
}
