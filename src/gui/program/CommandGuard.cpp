/*
 * Shows one failure at a time and swallows what the display itself throws, because an exception
 * leaving a noexcept function ends the program.
 */
#include "gui/program/CommandGuard.h"

#include "core/seams/Prompter.h"

namespace {
bool reporting = false;
}

void ReportCommandFailure(const char* what) noexcept {
    if (reporting) return;
    reporting = true;
    try {
        ShowError(what);
    } catch (...) {
    }
    reporting = false;
}

void TickGuard::Report(const char* what) noexcept {
    try {
        if (reported_ == what) return;
        reported_ = what;
    } catch (...) {
    }
    ReportCommandFailure(what);
}
