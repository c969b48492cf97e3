#pragma once
// Runs the timer simulator on a script of impulses, writing the messages of one timer type to a device.

#include <QString>

#include <string>

// True when the simulator sent the whole script; its complaints land in errors.
bool RunTimerSimulator(int type, const QString& device, const std::string& script, QString& errors);
