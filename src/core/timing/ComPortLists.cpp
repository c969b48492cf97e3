/*
 * Probes the serial ports into one shared list and turns that list into the texts of a port
 * choice.
 */
#include "core/timing/ComPortLists.h"

#include "core/seams/SerialPortMap.h"

std::vector<int> ComPortsFound;

void FillComPortLists() {
    // Emptied first, so a second probe neither repeats a port nor keeps one that is gone.
    ComPortsFound.clear();
    for (int n = FirstSerialPort; n <= LastSerialPort; ++n)
        if (PortMap().PortExists(n)) ComPortsFound.push_back(n);
}

std::vector<std::string> ComPortChoices() {
    std::vector<std::string> choices = {"none"};
    for (int n : ComPortsFound)
        choices.push_back(std::to_string(n));
    return choices;
}
