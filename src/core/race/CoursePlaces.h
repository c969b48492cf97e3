#pragma once
// The places of PlaceOnCourse for a list that shows many at once. Every competitor's best time on the course
// is found once and kept in order, so a place is a look-up; the table is built again only when the runs, the
// competitors or the par time changed since it was built.

#include "core/race/Race.h"

#include <cstdint>
#include <utility>
#include <vector>

class CoursePlaces {
public:
    // As PlaceOnCourse(race, Comp, N, Course, CompIndex).
    int32_t Place(RaceType& race, int N, int Course, int CompIndex);

    // While one is held, the race is looked at once, at the first place asked for: for a pass over many rows
    // in which nothing changes.
    class Steady {
    public:
        explicit Steady(CoursePlaces& places) : places_(places) { ++places_.steady_; }
        ~Steady() {
            if (--places_.steady_ == 0) places_.checked_ = false;
        }
        Steady(const Steady&) = delete;
        Steady& operator=(const Steady&) = delete;

    private:
        CoursePlaces& places_;
    };

    // How often the table was built.
    int64_t Builds() const { return builds_; }

private:
    // What the places depend on, as it was when the table was built.
    struct Basis {
        const RaceType* Race = nullptr;
        int Course = 0;
        int32_t NumComps = 0;
        int32_t ParTime = 0;
        std::vector<std::pair<int32_t, char>> Comps; // first run and sex of competitors 1..NumComps
        std::vector<RunType> Runs;
        bool operator==(const Basis&) const = default;
    };
    static void Take(const RaceType& race, int Course, Basis& basis);
    void Build(RaceType& race, int Course);

    Basis basis_;
    Basis scratch_;
    std::vector<int32_t> bestOf_;                 // by competitor index; NoTime for none
    std::vector<std::pair<char, int32_t>> bests_; // (sex, best time) of those that have one, in order
    int steady_ = 0;
    bool checked_ = false;
    int64_t builds_ = 0;
};
