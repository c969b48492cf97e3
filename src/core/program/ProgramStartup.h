#pragma once
// The first steps of the start-up that set up the program's data: the data folder, an empty race, the
// settings.

// DataPath (created when missing), an empty race, the random generator and the remote-station slots.
void ProgramStartup();
// Reads the settings and hands the timer settings to the device layer; false when the operator chose to
// leave on the welcome window.
bool LoadTimingSettings();
