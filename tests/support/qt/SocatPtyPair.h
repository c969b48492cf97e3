#pragma once
// Two pseudo-terminals joined by socat: what is written to one end comes out of the other, as between a
// timer and the COM port it is plugged into. The pair lives as long as the object.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <string>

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
    // What comes out of end A, held by HoldA, until it holds at least `count` bytes or `timeoutMs` passed; the
    // event loop runs meanwhile, so that a port written from it gets its bytes out.
    std::string ReadA(std::size_t count, int timeoutMs = 5000);
    // The same, read no faster than bytesPerSecond, as a slow device drains its line.
    std::string ReadAPaced(std::size_t count, int bytesPerSecond, int timeoutMs);
    // Writes to end A, held by HoldA, as the device on it would; false when not all of it went.
    bool WriteA(const std::string& bytes);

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
