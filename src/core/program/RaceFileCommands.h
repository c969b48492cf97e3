#pragma once
// The File menu's race commands: a new race, opening a race file, Save As, a copy of the race file in another
// folder, and a new race with the competitors of another race. A command that replaces the race in memory
// saves it first and does not replace it while the save has not succeeded, unless the operator says so; a
// file that does not read leaves the race in memory as it was.

#include "core/race/RaceDecl.h"

#include <string>

inline constexpr const char* RaceFileFilter = "Velmora Race File|VLM*.race";

// Saves the race in memory before a command replaces it: true when it is saved (or empty), or when the
// operator chose to replace it all the same.
bool SaveBeforeReplacing(RaceType& race);

// File > New: true when a new, empty race replaced the one in memory (the window then shows the header page).
bool New1Click(RaceType& race);
// File > Open...: true when a race file was opened.
bool Open1Click(RaceType& race);
// File > Save As: explains how a race gets another name.
void SaveAs1Click();
// Copy Race > To... (specify): the race file, under its own name, in a folder of the operator's choice.
void Tospecify1Click(RaceType& race);
// Other > Copy Competitors from Another Race: true when a new race with those competitors replaced the one
// in memory. No bib is held twice afterwards.
bool CopyCompetitorsfromAnotherRace1Click(RaceType& race);
