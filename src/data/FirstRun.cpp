/*
 * Keeps the first-start windows in force as an unowned pointer, which falls back to the scripted
 * default and so is never null.
 */
#include "data/FirstRun.h"

namespace {
ScriptedFirstRun Default;
FirstRunWindows* Current = &Default;
} // namespace

FirstRunWindows& FirstRun() {
    return *Current;
}
void SetFirstRun(FirstRunWindows* windows) {
    Current = windows ? windows : &Default;
}
