#pragma once
// The current user's configuration values of the program, kept with QSettings (the registry on Windows, a
// configuration file elsewhere). Values pass in the system's file-name encoding: most of them are folders and
// device paths.

#include "core/seams/RegistryStore.h"

#include <QString>

class QSettingsRegistryStore : public RegistryStore {
public:
    // The program's own place for the current user.
    QSettingsRegistryStore();
    // A store of its own in one file, for tests.
    explicit QSettingsRegistryStore(const QString& iniFile);

    bool ReadString(const std::string& name, std::string& value) override;
    bool WriteString(const std::string& name, const std::string& value) override;

private:
    QString file_; // empty: the program's own place
};
