#pragma once
// The order in which the start arms competitors. It is the race order as it stood when the timing screen
// showed, kept apart from the race: reports and sorts rearrange the race's records while racers are on the
// hill, and the racer armed next must not change with them. Competitors added later follow in race order.

#include "core/race/Race.h"

#include <string>
#include <unordered_set>
#include <vector>

class StartOrder {
public:
    // Takes the race order as it stands now.
    void Capture(const RaceType& race);
    // "FA" .. "FY" give the next forerunner letter; a competitor gives the one after it in this order (the
    // last, or a forerunner or pacesetter, gives the first); anything else blank.
    std::string NextStartBib(const RaceType& race, const std::string& Bib);

private:
    // Competitors the order does not hold yet join at its end, in race order.
    void AddNewcomers(const RaceType& race);
    // The first competitor of the order from position From on that is still in the race, wrapping round.
    std::string FirstInRaceFrom(const RaceType& race, std::size_t From) const;

    std::vector<std::string> bibs_;
    std::unordered_set<std::string> known_;
};
