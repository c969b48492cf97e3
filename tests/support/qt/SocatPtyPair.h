#pragma once
// Two pseudo-terminals joined by socat: what is written to one end comes out of the other, as between a
// timer and the COM port it is plugged into. The pair lives as long as the object.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SocatPtyPair {
public:
    SocatPtyPair();
    ~SocatPtyPair();
    SocatPtyPair(const SocatPtyPair&) = delete;
    SocatPtyPair& operator=(const SocatPtyPair&) = delete;

    // False when socat did not bring both ends up.
    bool Ready() const { return ready_; }
    // The device paths of the two ends.
    QString A() const { return dir_.filePath("a"); }
    QString B() const { return dir_.filePath("b"); }

    // Holds end A open, so that socat keeps the pair up while the programs writing to it come and go.
    bool HoldA();

    // Ends socat, as when the cable or the adapter is pulled: both ends go away.
    void Stop();
    // Brings the pair up again under the same two paths; false when socat did not.
    bool Start();

private:
    QTemporaryDir dir_;
    QProcess socat_;
    bool ready_ = false;
    int heldA_ = -1;
};
