#pragma once
// The race in memory replaced as a whole: by a new race, or by a race read from a file. Besides the race record
// the program's own state follows: the timing log's page file, which files are this race's, the caption.

#include "core/program/NewRace.h"
#include "core/race/RaceDecl.h"

// A new race of today, empty; its timing log starts anew.
void NewRace(RaceType& race);
// After a race file was read into the race in memory: the timing log shows and stores its pages, the caption
// names it.
void RaceReplaced(RaceType& race);
