/*
 * Joins two pseudo-terminals through a socat child process and moves raw bytes at end A with POSIX
 * calls. HoldA opens the descriptor that the reading and writing methods use; without it they
 * return at once, empty or false. Stop closes it, so after a Stop and Start the test must call
 * HoldA again. Reading keeps the event loop running, while WriteA and Start sleep and block it.
 */
#include "support/qt/SocatPtyPair.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

SocatPtyPair::SocatPtyPair() {
    Start();
}

bool SocatPtyPair::Start() {
    ready_ = false;
    if (!dir_.isValid() || socat_.state() != QProcess::NotRunning) return false;
    // raw and echo=0 keep the terminal layer from changing line ends or sending input back to its
    // writer.
    auto end = [](const QString& link) { return "pty,raw,echo=0,link=" + link; };
    socat_.start("socat", {end(A()), end(B())});
    if (!socat_.waitForStarted(5000)) return false;
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // A started socat has not necessarily made its links yet, so both paths must exist before
        // the pair counts as ready.
        if (QFileInfo::exists(A()) && QFileInfo::exists(B())) {
            ready_ = true;
            return true;
        }
        if (socat_.state() != QProcess::Running) return false;
        QThread::msleep(10);
    }
    return false;
}

void SocatPtyPair::Stop() {
    if (heldA_ >= 0) close(heldA_);
    heldA_ = -1;
    ready_ = false;
    if (socat_.state() != QProcess::NotRunning) {
        socat_.terminate();
        if (!socat_.waitForFinished(3000)) {
            socat_.kill();
            socat_.waitForFinished(3000);
        }
    }
    // socat removes its links as it ends; a killed one may leave them behind.
    QFile::remove(A());
    QFile::remove(B());
}

SocatPtyPair::~SocatPtyPair() {
    Stop();
}

bool SocatPtyPair::HoldA() {
    // O_NONBLOCK makes read and write return at once, which the loops below rely on to keep their
    // time limits. O_NOCTTY keeps the terminal from becoming the test's controlling one.
    if (heldA_ < 0) heldA_ = open(A().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return heldA_ >= 0;
}

std::string SocatPtyPair::ReadA(std::size_t count, int timeoutMs) {
    std::string got;
    if (heldA_ < 0) return got;
    // Short of `count` when the time ran out: the caller compares what came.
    (void)QTest::qWaitFor(
        [&] {
            char buf[256];
            // Takes everything that is there, so the result can be longer than count. Zero or an
            // error ends this pass, and qWaitFor tries again later.
            for (ssize_t n; (n = read(heldA_, buf, sizeof buf)) > 0;)
                got.append(buf, static_cast<std::size_t>(n));
            return got.size() >= count;
        },
        timeoutMs);
    return got;
}

std::string SocatPtyPair::ReadAPaced(std::size_t count, int bytesPerSecond, int timeoutMs) {
    std::string got;
    if (heldA_ < 0) return got;
    QElapsedTimer since;
    since.start();
    (void)QTest::qWaitFor(
        [&] {
            // What the device may have taken by now, and not a byte more.
            const auto allowed = static_cast<std::size_t>(since.elapsed() * bytesPerSecond / 1000);
            char buf[256];
            // At 960 bytes per second, 250 ms allow 240 bytes in all; with 200 already read, at
            // most 40 more are taken.
            while (got.size() < allowed) {
                const ssize_t n = read(heldA_, buf, std::min(sizeof buf, allowed - got.size()));
                if (n <= 0) break;
                got.append(buf, static_cast<std::size_t>(n));
            }
            return got.size() >= count;
        },
        timeoutMs);
    return got;
}

bool SocatPtyPair::WriteA(const std::string& bytes) {
    if (heldA_ < 0) return false;
    std::size_t done = 0;
    QDeadlineTimer deadline(5000);
    while (done < bytes.size() && !deadline.hasExpired()) {
        // A full buffer may accept only part: if 300 of 1000 bytes went, the next pass offers the
        // remaining 700. When nothing goes, it pauses 1 ms and retries until the 5 seconds are up.
        const ssize_t n = write(heldA_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else
            QThread::msleep(1);
    }
    return done == bytes.size();
}
