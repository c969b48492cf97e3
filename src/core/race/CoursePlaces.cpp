/*
 * Works out the place a run time takes among the best times of the same sex on a course. Take
 * copies the race data the table depends on, Build makes a sorted list of bests, and Place
 * rebuilds it when a fresh copy differs from the stored one.
 */
#include "core/race/CoursePlaces.h"

#include "core/race/Places.h"

#include <algorithm>

void CoursePlaces::Take(const RaceType& race, int Course, Basis& basis) {
    basis.Race = &race;
    basis.Course = Course;
    basis.NumComps = race.NumComps;
    basis.ParTime = Course >= 1 && Course <= 2 ? race.Header.ParTime[Course] : 0;
    const int last = std::clamp(race.NumComps, 0, MaxSlots);
    basis.Comps.resize(static_cast<std::size_t>(last));
    for (int i = 1; i <= last; ++i)
        basis.Comps[static_cast<std::size_t>(i - 1)] = {race.Comps[i].FirstRun, race.Comps[i].Sex};
    basis.Runs.assign(race.Runs.begin(), race.Runs.end());
}

void CoursePlaces::Build(RaceType& race, int Course) {
    // Place has just filled scratch_, so the swap makes that copy the table's basis.
    std::swap(basis_, scratch_);
    const int last = static_cast<int>(basis_.Comps.size());
    bestOf_.assign(static_cast<std::size_t>(last) + 1, NoTime);
    bests_.clear();
    for (int i = 1; i <= last; ++i) {
        const int32_t best = BestTimeOnCourse(race, race.Comps[i], Course);
        bestOf_[static_cast<std::size_t>(i)] = best;
        if (best != NoTime) bests_.emplace_back(race.Comps[i].Sex, best);
    }
    std::sort(bests_.begin(), bests_.end());
    ++builds_;
}

int32_t CoursePlaces::Place(RaceType& race, int N, int Course, int CompIndex) {
    const bool sameTable = checked_ && basis_.Race == &race && basis_.Course == Course;
    // While steady_ is above zero, a checked table is reused without comparing until the race
    // object or course changes.
    if (!(steady_ > 0 && sameTable)) {
        // The race as it is now goes into the scratch basis; when it differs it becomes the table's.
        Take(race, Course, scratch_);
        if (builds_ == 0 || !(scratch_ == basis_)) Build(race, Course);
        checked_ = steady_ > 0;
    }
    CompType& me = race.Comps[CompIndex];
    const int32_t t = FinishedRunTime(race, me, N, Course);
    if (t == 0) return 0;
    // Those of the same sex whose best is below this time; the competitor's own best is not counted.
    const auto from = std::lower_bound(bests_.begin(), bests_.end(), std::make_pair(me.Sex, INT32_MIN));
    const auto to = std::lower_bound(from, bests_.end(), std::make_pair(me.Sex, t));
    // Equal times are not below, so they share a place. With bests 4100, 4200 and 4300, a run of
    // 4250 by the holder of 4200 counts two, drops the own best and gets place 2.
    int32_t below = static_cast<int32_t>(to - from);
    if (CompIndex >= 1 && CompIndex < static_cast<int>(bestOf_.size()) &&
        bestOf_[static_cast<std::size_t>(CompIndex)] < t)
        --below;
    return 1 + below;
}
