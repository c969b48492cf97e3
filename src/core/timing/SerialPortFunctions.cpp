/*
 * Keeps one serial port from being given to two functions, and opens the port picked in a
 * function's list. ChoosePort stores the choice first, then checks it against the other functions'
 * ports and only then opens it.
 */
#include "core/timing/SerialPortFunctions.h"

#include "core/files/LogSerialPort.h"
#include "core/files/RemoteStations.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/DeviceLayer.h"

bool PortHeldByAnother(int Port, int AskingStation) {
    const TimingDataType& live = DeviceLayer.TimingData;
    if (Port == live.Port || Port == live.SBPort || Port == live.ChipPort) return true;
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station)
        if (station != AskingStation && Port == RemoteSystems[station].Port) return true;
    return AskingStation != 0 && Port == SerialPortForLog;
}

bool RemotePortTaken(int Station, int Port) {
    return PortHeldByAnother(Port, Station);
}

PortChoice ChoosePort(int32_t& Stored, int AskingStation, const std::string& Text,
                      const std::function<bool(int)>& Open) {
    // For a remote station, Stored is that station's own entry in RemoteSystems, already changed
    // when the check runs. Without the exception for AskingStation, each choice would find itself
    // and be refused.
    Stored = StrToIntSafe(Text);
    if (Stored != 0 && PortHeldByAnother(Stored, AskingStation)) {
        ShowWarning("Sorry, that serial port is already\rassigned to another function");
        Stored = 0;
        return PortChoice::Taken;
    }
    if (Stored == 0) return PortChoice::Closed;
    if (Open(Stored)) return PortChoice::Opened;
    ShowError("Serial Port " + std::to_string(Stored) + " cannot be found");
    // Stored keeps the port number here, unlike in the Taken case.
    return PortChoice::Missing;
}

RemotePortOutcome ChooseRemotePort(int Station, const std::string& Text, const std::function<bool(int)>& Open) {
    return ChoosePort(RemoteSystems[Station].Port, Station, Text, Open);
}
