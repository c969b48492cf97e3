#pragma once
// What the competitor page's buttons and the competitor items of its "Other..." menu do to the race: add,
// edit, delete, find, clear times, reassign bibs, recalculate race ages, the oldest and youngest racer, and
// the selected block that the sorts, moves and reports work on. The window passes its grid selection and
// shows the row these commands choose.

#include "core/race/RaceDecl.h"

#include <functional>
#include <string>

// The grid's selection in competitor rows (1 = first competitor, 0 = the header row).
struct CompSelection {
    int Current = 0; // the grid's current row
    int Top = 0;
    int Bottom = 0;
    bool Block() const { return Bottom > Top; }
};

// The text last given to Find; the default of the next Find. The main window empties it when first shown.
extern std::string LastFindText;

// The selected block: the selected rows when more than one is selected, otherwise the whole race.
int StartOfBlock(const RaceType& race, const CompSelection& Selection);
int EndOfBlock(const RaceType& race, const CompSelection& Selection);

// Adds competitors at the end through the competitor editor until the operator stops; the limit of 1,500
// is checked again when the editor closes, since remote stations may have added competitors meanwhile.
void NewCompButtonClick(RaceType& race);
// Edits the current competitor, or opens BlockEdit for a selected block. The edit is stored into the
// competitor the editor was opened on, found again by its bib, whatever row he holds by then.
void EditCompClick(RaceType& race, const CompSelection& Selection, const std::function<void()>& BlockEdit);
void DeleteButtonClick(RaceType& race, const CompSelection& Selection);
// Removes competitor Who; the others keep their order. His live-results id goes to the deleted list.
void DeleteComp(RaceType& race, int Who);
// The same for the competitors First..Last, in one pass.
void DeleteComps(RaceType& race, int First, int Last);
// The row Find chose, or 0 when nothing was searched or found.
int FindButtonClick(const RaceType& race, const CompSelection& Selection);
void ClearTimes1Click(RaceType& race, const CompSelection& Selection);
// Course 1 or 2, named CourseName in the questions.
void ClearTimesFromCourse(RaceType& race, const CompSelection& Selection, int Course, const std::string& CourseName);
void ReassignBibs1Click(RaceType& race, const CompSelection& Selection);
// Bibs First..Last become consecutive numbers from V up, skipping numbers held by the other competitors.
void RenumberBibs(RaceType& race, int First, int Last, int32_t V);
void RecalculateRaceAge1Click(RaceType& race);
void OldestandYoungestRacer1Click(const RaceType& race);

// The largest first bib Reassign Bibs takes: every new bib still fits the 8 characters of a bib.
int32_t LargestFirstBib(const RaceType& race);
