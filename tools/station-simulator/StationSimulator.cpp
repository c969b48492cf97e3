// velmora_station_simulator: plays a remote registration station against the program, so that the
// stations' side can be tried (and tested) without the station software.
//
//   velmora_station_simulator --host ADDRESS [--port N] [--script FILE] [--wait MS]
//   velmora_station_simulator --device PATH [--script FILE] [--wait MS]
//
// Over the network (port 7101 unless given) each script line goes as one message; on a serial device (set
// to 9600 baud, 8 data bits, no parity) each message is followed by a line feed. After every message the
// program's answers are printed as they come, until none has come for --wait ms (500 by default). Without
// --script the lines are read from standard input.
#include "../ScriptInput.h"
#include "StationScript.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

int Usage() {
    std::cerr << "usage: velmora_station_simulator --host ADDRESS [--port N] [--script FILE] [--wait MS]\n"
                 "       velmora_station_simulator --device PATH [--script FILE] [--wait MS]\n";
    return 2;
}

int ConnectTo(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

int OpenSerial(const std::string& device) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0 || !isatty(fd)) return fd;
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | CRTSCTS);
        t.c_cflag |= CS8 | CLOCAL | CREAD;
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Prints what arrives until nothing came for waitMs; false when the program closed the connection.
bool PrintAnswers(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    std::string got;
    bool open = true;
    while (poll(&p, 1, waitMs) > 0) {
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            open = false;
            break;
        }
        got.append(buf, static_cast<std::size_t>(n));
    }
    std::cout << Readable(got) << std::flush;
    return open;
}

} // namespace

int main(int argc, char** argv) {
    std::string host, port = "7101", device, script;
    int waitMs = 500;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--host")
            host = value();
        else if (a == "--port")
            port = value();
        else if (a == "--device")
            device = value();
        else if (a == "--script")
            script = value();
        else if (a == "--wait")
            waitMs = std::atoi(value().c_str());
        else
            return Usage();
    }
    if (host.empty() == device.empty()) return Usage();

    std::ifstream file;
    std::istream* in = OpenScript(script, file);
    if (!in) return 1;
    const int fd = device.empty() ? ConnectTo(host, port) : OpenSerial(device);
    if (fd < 0) {
        std::cerr << "cannot reach " << (device.empty() ? host + ":" + port : device) << ": " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    for (std::string line; std::getline(*in, line);) {
        const std::optional<std::string> message = StationMessage(line);
        if (!message) continue;
        if (!WriteAll(fd, device.empty() ? *message : *message + "\n")) {
            std::cerr << "the program closed the connection\n";
            close(fd);
            return 1;
        }
        if (!PrintAnswers(fd, waitMs)) {
            std::cerr << "the program closed the connection\n";
            close(fd);
            return 1;
        }
    }
    close(fd);
    return 0;
}
