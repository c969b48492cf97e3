/*
 * Applies the shared port rules, through PortHeldByAnother and ChoosePort, to the number kept in
 * SerialPortForLog, and opens or closes the link to match.
 */
#include "core/timing/LogSerialOutput.h"

#include "core/files/LogSerialPort.h"

bool LogPortTaken(int Port) {
    return PortHeldByAnother(Port, 0);
}

std::string LogPortText() {
    return SerialPortForLog == 0 ? "none" : std::to_string(SerialPortForLog);
}

bool OpenLogPort(int Port, SerialPortLink& Link) {
    if (Link.Open(Port, LogSerialLine)) return true;
    Link.Close();
    return false;
}

LogPortOutcome ChooseLogPort(const std::string& Text, SerialPortLink& Link) {
    // Closed first, so that choosing the same port again does not find it still open.
    Link.Close();
    const LogPortOutcome outcome =
        ChoosePort(SerialPortForLog, 0, Text, [&Link](int port) { return OpenLogPort(port, Link); });
    if (outcome == LogPortOutcome::Missing) SerialPortForLog = 0;
    return outcome;
}
