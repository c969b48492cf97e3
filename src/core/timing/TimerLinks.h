#pragma once
// The links the port handling opens and closes: a serial port chosen by its number (1..9, through the port
// map) with the line settings of a timer or scoreboard type, and the TCP client of the network timer. Both
// belong to the user-interface thread; a connect never blocks it, its outcome arrives later on that thread.

#include "core/seams/ByteLink.h"
#include "core/timing/TimerTables.h"

#include <functional>
#include <string>

class SerialPortLink : public ByteLink {
public:
    // False when the port's device is missing or in use. An open port is closed first.
    virtual bool Open(int port, const SerialLineSettings& line) = 0;
    virtual void Close() = 0;
    // The port and line settings of the last successful open (0 when never opened).
    virtual int Port() const = 0;
    virtual SerialLineSettings Line() const = 0;
};

class NetworkTimerClient : public ByteLink {
public:
    using Done = std::function<void(bool connected)>;
    // One attempt at a connection, given up after timeoutMs; done is called exactly once with its outcome,
    // unless Disconnect comes first.
    virtual void Connect(const std::string& address, int port, int timeoutMs, Done done) = 0;
    virtual void Disconnect() = 0;
};
