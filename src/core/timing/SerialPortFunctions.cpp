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

RemotePortOutcome ChooseRemotePort(int Station, const std::string& Text, const std::function<bool(int)>& Open) {
    int32_t& port = RemoteSystems[Station].Port;
    port = StrToIntSafe(Text);
    if (port != 0 && RemotePortTaken(Station, port)) {
        ShowWarning("Sorry, that serial port is already\rassigned to another function");
        port = 0;
        return RemotePortOutcome::Taken;
    }
    if (port == 0) return RemotePortOutcome::Closed;
    if (Open(port)) return RemotePortOutcome::Opened;
    ShowError("Serial Port " + std::to_string(port) + " cannot be found");
    return RemotePortOutcome::Missing;
}
