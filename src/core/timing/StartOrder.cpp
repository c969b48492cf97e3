/*
 * Keeps a start order of its own and answers which bib is armed next. Capture rebuilds the list,
 * while NextStartBib first appends newcomers and then walks it from the given racer. Bibs no
 * longer in the race stay listed and are skipped by looking each one up again.
 */
#include "core/timing/StartOrder.h"

#include "core/race/RunPool.h"

#include <algorithm>

namespace {

bool IsCompetitor(const RaceType& race, const std::string& Bib) {
    int index = 0;
    return FindCompByBib(race, Bib, index) && index <= race.NumComps;
}

} // namespace

void StartOrder::Capture(const RaceType& race) {
    bibs_.clear();
    known_.clear();
    AddNewcomers(race);
}

void StartOrder::AddNewcomers(const RaceType& race) {
    for (int i = 1; i <= race.NumComps; ++i) {
        const std::string& bib = race.Comps[i].Bib.str();
        if (known_.insert(bib).second) bibs_.push_back(bib);
    }
}

std::string StartOrder::FirstInRaceFrom(const RaceType& race, std::size_t From) const {
    for (std::size_t k = 0; k < bibs_.size(); ++k) {
        // With three bibs and From 3 the search starts at position 0; an empty list never reaches
        // the modulo.
        const std::string& bib = bibs_[(From + k) % bibs_.size()];
        if (IsCompetitor(race, bib)) return bib;
    }
    return "";
}

std::string StartOrder::NextStartBib(const RaceType& race, const std::string& Bib) {
    if (Bib.size() == 2 && Bib[0] == 'F' && Bib[1] >= 'A' && Bib[1] <= 'Y')
        return std::string("F") + static_cast<char>(Bib[1] + 1);
    int index = 0;
    if (!FindCompByBib(race, Bib, index)) return "";
    // Must precede the find below, so that a competitor added since the last call is in the list.
    AddNewcomers(race);
    // Forerunners and pacesetters live above the competitors: the first competitor follows them.
    if (index > race.NumComps) return FirstInRaceFrom(race, 0);
    const auto at = std::find(bibs_.begin(), bibs_.end(), race.Comps[index].Bib.str());
    return FirstInRaceFrom(race, static_cast<std::size_t>(at - bibs_.begin()) + 1);
}
