#pragma once
// One running program per user: a lock file held for the life of the process. A lock left behind by a
// crashed instance is taken over; a live one never is.

#include <QLockFile>
#include <QString>

// Shown by a second start before it ends.
inline constexpr const char* AlreadyRunningMessage =
    "Velmora\r\rProgram is already running. You can not start more than one instance";

class SingleInstanceLock {
public:
    // The lock of this user's session: in the runtime folder, or the temporary folder when there is none.
    static QString DefaultPath();

    explicit SingleInstanceLock(const QString& path = DefaultPath());
    // False when another running instance holds the lock (or the lock file cannot be written).
    bool TryLock();
    bool Held() const { return lock_.isLocked(); }
    // The lock was taken over from an instance that is gone: that run did not end properly.
    bool TookOverStaleLock() const { return tookOver_; }

private:
    QString path_;
    QLockFile lock_;
    bool tookOver_ = false;
};
