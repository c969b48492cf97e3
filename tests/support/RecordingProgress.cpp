/*
 * Replacing on an empty list adds the line; message runs are counted before the hook.
 */
#include "support/RecordingProgress.h"

void RecordingProgress::ReplaceLastProgressLine(const std::string& text) {
    if (Lines.empty())
        Lines.push_back(text);
    else
        Lines.back() = text;
}

void RecordingProgress::ProcessMessages() {
    ++MessageRuns;
    if (DuringMessages) DuringMessages();
}
