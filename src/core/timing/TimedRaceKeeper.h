#pragma once
// Every timing decision (a start, a finish, a DNF or disqualification, a false start or finish, a correction
// from the racer pop-up, an edited time) reaches the disk before the timing screen shows it, so that a crash
// of the program or of the computer loses nothing the operator has seen. The screen asks after each tick and
// each action; the race is written only when its runs, its pacesetter times or its timing log changed since
// the last write, so a burst of impulses taken in one tick shares one write.

#include "core/race/RaceDecl.h"

#include <cstdint>
#include <string>

class TimedRaceKeeper {
public:
    // What the race holds now counts as written.
    void Reset(const RaceType& race);
    // Writes the race into Folder when it changed since the last write or Reset. False when a write was due
    // and failed (it was reported); the next change tries again.
    bool KeepOnDisk(RaceType& race, const std::string& Folder);

    // A digest of what timing changes: the competitors' bibs and run lists, the run pool, the pacesetter and
    // par times, and the timing log's length and last line.
    static uint64_t TimingDigest(const RaceType& race);

private:
    uint64_t written_ = 0;
    bool known_ = false;
    bool saving_ = false;
};
