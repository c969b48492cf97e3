// The global records of the system, one definition each.
#include "data/Defaults.h"
#include "data/HeaderPage.h"
#include "data/Race.h"

RaceType Race;
DefaultsType Defaults;
RaceHeaderPageType HeaderPage;
bool ResettingHeader = false;
