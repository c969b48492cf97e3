/*
 * Empties the race or follows one just loaded; either way the timing log is pointed at DataPath,
 * which must be set beforehand.
 */
#include "core/program/NewRace.h"
#include "core/files/SetDataPath.h"

#include "core/files/RaceFile.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/timing/TimingLog.h"

void NewRace(RaceType& race) {
    ClearRace(race);
    TimingLog.PagesReplaced(DataPath);
    ForgetRaceFiles();
}

void RaceReplaced(RaceType&) {
    TimingLog.PagesReplaced(DataPath);
    SetCaption();
}
