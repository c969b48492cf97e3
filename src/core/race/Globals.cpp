// The global records of the system, one definition each.
#include "core/files/Defaults.h"
#include "core/program/HeaderPage.h"
#include "core/race/Race.h"

RaceType Race;
DefaultsType Defaults;
RaceHeaderPageType HeaderPage;
bool ResettingHeader = false;
