// velmora_timer_simulator: plays a script of impulses as the messages of one timer type on a serial device,
// so that the program (or a test) can be fed without the timer.
//
//   velmora_timer_simulator --type N --device PATH [--script FILE] [--pause MS]
//   velmora_timer_simulator --list
//
// The device is set to the timer type's line settings; "-" writes to standard output. Without --script
// the impulses are read from standard input.
#include "../ScriptInput.h"
#include "SimulatorScript.h"

#include "core/timing/TimerMessages.h"
#include "core/timing/TimerTables.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

int Usage() {
    std::cerr << "usage: velmora_timer_simulator --type N --device PATH [--script FILE] [--pause MS]\n"
                 "       velmora_timer_simulator --list\n";
    return 2;
}

// A rate without a case of its own runs at 2400 baud.
speed_t Speed(int32_t baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    default:
        return B2400;
    }
}

// Puts a terminal device into raw mode with the given speed, data bits, stop bits and parity.
// False means the settings could not be read or applied, with errno left for the caller's message.
bool SetLine(int fd, const SerialLineSettings& line) {
    if (!isatty(fd)) return true; // a plain file or pipe takes the bytes as they are
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    // Raw mode stops the terminal layer from translating bytes on output, such as a line feed into
    // CR LF.
    cfmakeraw(&t);
    cfsetispeed(&t, Speed(line.Baud));
    cfsetospeed(&t, Speed(line.Baud));
    // Clears the old size, stop, parity and flow control bits first, because the lines below only
    // set bits and would otherwise mix with what the device had before.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    t.c_cflag |= (line.DataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    if (line.StopBits == 2) t.c_cflag |= CSTOPB;
    // PARENB alone means even parity, since PARODD was cleared above; a letter other than 'E' or
    // 'O' leaves parity off.
    if (line.Parity == 'E') t.c_cflag |= PARENB;
    if (line.Parity == 'O') t.c_cflag |= PARENB | PARODD;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// Repeats write until all bytes are taken, since one call may accept only part of them; a call
// interrupted by a signal is tried again.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int type = -1;
    std::string device, script;
    long pause = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read an option's value
        // as an option.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--list") {
            for (int t = 0; t < NumSerialTimerTypes; ++t)
                std::cout << t << "  " << TimerTypeItems()[t] << "\n";
            return 0;
        } else if (a == "--type") {
            type = std::atoi(value().c_str());
        } else if (a == "--device") {
            device = value();
        } else if (a == "--script") {
            script = value();
        } else if (a == "--pause") {
            pause = std::atol(value().c_str());
        } else {
            return Usage();
        }
    }
    // type still holds -1 when --type was not given, which ends here as well.
    if (type < 0 || type >= NumSerialTimerTypes || device.empty()) return Usage();

    std::ifstream file;
    std::istream* in = OpenScript(script, file);
    if (!in) return 1;
    std::vector<TimerReading> impulses;
    ScriptError error;
    if (!ReadSimulatorScript(*in, impulses, error)) {
        std::cerr << "line " << error.Line << " does not read: " << error.Text << "\n";
        return 1;
    }
    // All messages are built before the device is opened, so an impulse this timer type cannot
    // send stops the run before a single byte goes out.
    std::vector<std::string> messages;
    for (const TimerReading& r : impulses) {
        std::optional<std::string> m = TimerMessage(type, r);
        if (!m) {
            std::cerr << TimerTypeItems()[type] << " cannot send input " << r.Channel << " at " << r.TimeOfDay << " ms"
                      << (r.Bib.empty() ? "" : " with bib " + r.Bib) << "\n";
            return 1;
        }
        messages.push_back(*m);
    }

    // O_NOCTTY keeps a serial device from becoming the controlling terminal of this process.
    int fd = device == "-" ? STDOUT_FILENO : open(device.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0 || !SetLine(fd, LineSettings(ExternalTimer(type)))) {
        std::cerr << "cannot open " << device << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    for (const std::string& m : messages) {
        if (!WriteAll(fd, m)) {
            std::cerr << "write to " << device << " failed: " << std::strerror(errno) << "\n";
            return 1;
        }
        if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
    // write returns once the system has buffered the bytes; tcdrain waits until the device has
    // sent them, so the program does not end with output pending.
    if (isatty(fd)) tcdrain(fd);
    if (fd != STDOUT_FILENO) close(fd);
    return 0;
}
