#include "support/qt/SocatPtyPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

SocatPtyPair::SocatPtyPair() {
    if (!dir_.isValid()) return;
    auto end = [](const QString& link) { return "pty,raw,echo=0,link=" + link; };
    socat_.start("socat", {end(A()), end(B())});
    if (!socat_.waitForStarted(5000)) return;
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(A()) && QFileInfo::exists(B())) {
            ready_ = true;
            return;
        }
        if (socat_.state() != QProcess::Running) return;
        QThread::msleep(10);
    }
}

SocatPtyPair::~SocatPtyPair() {
    if (heldA_ >= 0) close(heldA_);
    if (socat_.state() != QProcess::NotRunning) {
        socat_.terminate();
        if (!socat_.waitForFinished(3000)) {
            socat_.kill();
            socat_.waitForFinished(3000);
        }
    }
}

bool SocatPtyPair::HoldA() {
    if (heldA_ < 0) heldA_ = open(A().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return heldA_ >= 0;
}
