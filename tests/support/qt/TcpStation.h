#pragma once
// A remote registration station on the network as the tests play it: a TCP client on the loopback address
// that keeps everything it received.

#include <QTcpSocket>

#include <cstddef>
#include <string>

class TcpStation {
public:
    explicit TcpStation(int port);
    bool Connected();
    void Send(const std::string& bytes);
    // What was received holds `what` at least `times` times before `ms` passed; the event loop runs meanwhile.
    bool WaitFor(const std::string& what, std::size_t times = 1, int ms = 5000);
    // The program closed the connection.
    bool Closed(int ms = 5000);

    std::string Received;

private:
    QTcpSocket socket_;
};

// How often `what` occurs in `text`.
std::size_t Occurrences(const std::string& text, const std::string& what);
