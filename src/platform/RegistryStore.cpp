#include "platform/RegistryStore.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> Open(const QString& file) {
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Velmora", "Velmora");
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString Key(const std::string& name) {
    return QString::fromUtf8(name.c_str());
}

} // namespace

QSettingsRegistryStore::QSettingsRegistryStore() = default;

QSettingsRegistryStore::QSettingsRegistryStore(const QString& iniFile) : file_(iniFile) {}

bool QSettingsRegistryStore::ReadString(const std::string& name, std::string& value) {
    auto settings = Open(file_);
    if (settings->status() != QSettings::NoError) return false;
    value = QFile::encodeName(settings->value(Key(name)).toString()).toStdString();
    return true;
}

bool QSettingsRegistryStore::WriteString(const std::string& name, const std::string& value) {
    auto settings = Open(file_);
    settings->setValue(Key(name), QFile::decodeName(QByteArray::fromStdString(value)));
    settings->sync();
    return settings->status() == QSettings::NoError;
}
