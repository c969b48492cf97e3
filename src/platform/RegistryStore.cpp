/*
 * Reads and writes named strings through QSettings. Each call opens a settings object of its own,
 * so the store itself keeps nothing but the file name.
 */
#include "platform/RegistryStore.h"

#include "platform/Cp1252.h"

#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> Open(const QString& file) {
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Velmora", "Velmora");
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString Key(const std::string& name) {
    return FromCp1252(name);
}

} // namespace

QSettingsRegistryStore::QSettingsRegistryStore() = default;

QSettingsRegistryStore::QSettingsRegistryStore(const QString& iniFile) : file_(iniFile) {}

bool QSettingsRegistryStore::ReadString(const std::string& name, std::string& value) {
    auto settings = Open(file_);
    if (settings->status() != QSettings::NoError) return false;
    // A missing name gives an empty QString and still returns true.
    value = ToFileName(settings->value(Key(name)).toString());
    return true;
}

bool QSettingsRegistryStore::WriteString(const std::string& name, const std::string& value) {
    auto settings = Open(file_);
    settings->setValue(Key(name), FromFileName(value));
    // Writes the value out now, so that the status checked next covers the write itself.
    settings->sync();
    return settings->status() == QSettings::NoError;
}
