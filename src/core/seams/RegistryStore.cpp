/*
 * Fails every read and write. A failed read leaves the caller's value as it was, and a name is
 * reported once, whether read or written first.
 */
#include "core/seams/RegistryStore.h"

namespace {

class NullRegistry : public RegistryStore {
public:
    bool ReadString(const std::string& name, std::string&) override {
        ReportMissingSeam("registry store", name.c_str());
        return false;
    }
    bool WriteString(const std::string& name, const std::string&) override {
        ReportMissingSeam("registry store", name.c_str());
        return false;
    }
};

} // namespace

template <> RegistryStore& NullSeam<RegistryStore>() {
    static NullRegistry none;
    return none;
}
