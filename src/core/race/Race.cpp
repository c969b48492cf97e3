/*
 * Defines the race on screen, which starts with no competitors.
 */
#include "core/race/Race.h"

RaceType Race;
