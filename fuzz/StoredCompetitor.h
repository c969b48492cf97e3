#pragma once
// Whether a competitor stored in a race comes back the same from the race file: the race is written and read
// into Back, and its competitor Index compared with what was stored, "<" taken as the angle quote the file
// keeps in its place.
#include "core/files/RaceFile.h"
#include "core/race/Race.h"

#include <algorithm>
#include <string>

inline CompType AsTheFileKeepsIt(CompType c) {
    const auto quote = [](auto& text) {
        std::string s{text};
        std::replace(s.begin(), s.end(), '<', '\x8B');
        text = s;
    };
    if (c.Initial == '<') c.Initial = '\x8B';
    quote(c.Bib);
    quote(c.ID);
    quote(c.FirstName);
    quote(c.LastName);
    quote(c.Address);
    quote(c.City);
    quote(c.State);
    quote(c.Zip);
    quote(c.Country);
    quote(c.EMail);
    for (int i = 1; i <= 3; ++i) {
        quote(c.TeamName[i]);
        quote(c.Misc[i]);
    }
    for (int i = 1; i <= 4; ++i)
        quote(c.ChipIDs[i]);
    return c;
}

inline bool ReadsBackTheSame(RaceType& race, int Index, RaceType& Back) {
    const std::string bytes = RaceFileBytes(race);
    if (!LoadRaceBytes(Back, bytes, "fuzz.race", 1)) return false;
    return Back.NumComps == race.NumComps && Back.Comps[Index] == AsTheFileKeepsIt(race.Comps[Index]);
}
