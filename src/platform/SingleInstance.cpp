#include "platform/SingleInstance.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// The name the program has always used for its instance check.
constexpr const char* LockName = "AnyNameHere.lock";
} // namespace

QString SingleInstanceLock::DefaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        // A shared temporary folder: keep users apart by name.
        QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
        return QDir(QDir::tempPath()).filePath(user + QChar('-') + FromFileName(LockName));
    }
    return QDir(folder).filePath(FromFileName(LockName));
}

SingleInstanceLock::SingleInstanceLock(const QString& path) : lock_(path) {
    // The lock is held for hours: its age must never make it look stale, only a dead owner may.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::TryLock() {
    return lock_.tryLock(0);
}
