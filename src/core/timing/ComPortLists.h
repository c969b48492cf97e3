#pragma once
// The serial ports that exist, found at start-up and again when a port is given another device. Every port
// choice of the program (timer, scoreboard, remote stations, timing-log copy) offers "none" and these.

#include <string>
#include <vector>

extern std::vector<int> ComPortsFound;

// Probes ports 1..9 through the port map.
void FillComPortLists();
// "none", then the numbers of the ports found.
std::vector<std::string> ComPortChoices();
