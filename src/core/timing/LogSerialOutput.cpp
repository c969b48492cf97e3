#include "core/timing/LogSerialOutput.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/DeviceLayer.h"

bool LogPortTaken(int Port) {
    const TimingDataType& live = DeviceLayer.TimingData;
    return Port == RemoteSystems[FirstSerialStation].Port || Port == RemoteSystems[LastSerialStation].Port ||
           Port == live.ChipPort || Port == live.Port || Port == live.SBPort;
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
    const int port = StrToIntSafe(Text);
    SerialPortForLog = port;
    Link.Close();
    if (port != 0 && LogPortTaken(port)) {
        ShowWarning("Sorry, that serial port is already\rassigned to another function");
        SerialPortForLog = 0;
        return LogPortOutcome::Taken;
    }
    if (port == 0) return LogPortOutcome::Closed;
    if (OpenLogPort(port, Link)) return LogPortOutcome::Opened;
    ShowError("Serial Port " + std::to_string(port) + " cannot be found");
    SerialPortForLog = 0;
    return LogPortOutcome::Missing;
}
