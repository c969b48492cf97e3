#pragma once
// The paged timing log of the race.

// Empties the log for a new race.
void ClearTimingLog();
