#include "core/race/CoursePlaces.h"
#include "core/race/Places.h"

#include "support/RaceFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class CoursePlacesTest : public RaceFixture {
protected:
    // Competitors of both sexes and of none, with finished, DNF and DSQ runs on both courses, equal times
    // among them, and a forerunner in a temporary slot.
    void SetUp() override {
        RaceFixture::SetUp();
        SetPars(40000, 38000);
        const char sexes[] = {'M', 'F', 'F', 'M', 0};
        for (int i = 1; i <= 60; ++i) {
            const int comp = AddComp(std::to_string(i), sexes[i % 5]);
            for (int run = 0; run < i % 4; ++run) {
                const int32_t status = (i + run) % 7 == 0 ? RunDNF : (i + run) % 11 == 0 ? RunDSQ : RunFinished;
                AddRun(comp, 1 + (i + run) % 2, status, 40000 + (i * 7919 + run * 104729) % 6000 / 10 * 10);
            }
        }
        forerunner_ = MaxSlots;
        Race.Comps[forerunner_].Bib = "FA";
        Race.Comps[forerunner_].Sex = 'M';
        AddRun(forerunner_, 1, RunFinished, 42000);
    }

    // Every run of every competitor on the course, and one past the last, as PlaceOnCourse places it.
    void ExpectSamePlaces(CoursePlaces& places, int course) {
        for (int i : AllIndexes())
            for (int n = 1; n <= CountRuns(Race, Race.Comps[i], course) + 1; ++n)
                ASSERT_EQ(places.Place(Race, n, course, i), PlaceOnCourse(Race, Race.Comps[i], n, course, i))
                    << "competitor " << i << " run " << n << " course " << course;
    }
    std::vector<int> AllIndexes() const {
        std::vector<int> all;
        for (int i = 1; i <= Race.NumComps; ++i)
            all.push_back(i);
        all.push_back(forerunner_);
        return all;
    }

    int forerunner_ = 0;
};

TEST_F(CoursePlacesTest, GivesThePlacesOfEveryRunAsCountedOneByOne) {
    CoursePlaces places;
    ExpectSamePlaces(places, 1);
    ExpectSamePlaces(places, 2);
}

struct RaceChange {
    const char* What;
    std::function<void()> Change;
};

TEST_F(CoursePlacesTest, FollowsEveryChangeThePlacesDependOn) {
    const RaceChange changes[] = {
        {"a faster finish", [] { AddRun(2, 1, RunFinished, 39000); }},
        {"a run disqualified", [] { Race.Runs[Race.Comps[5].FirstRun].Status = RunDSQ; }},
        {"a finish time corrected", [] { Race.Runs[Race.Comps[6].FirstRun].FinishTOD += 5000; }},
        {"a sex corrected", [] { Race.Comps[7].Sex = Race.Comps[7].Sex == 'M' ? 'F' : 'M'; }},
        {"a competitor added", [] { AddRun(AddComp("99", 'F'), 1, RunFinished, 39500); }},
        {"the par time changed", [] { Race.Header.ParTime[1] = 41000; }},
        {"the runs deleted", [] { DeleteAllRuns(Race, Race.Comps[9]); }},
    };
    CoursePlaces places;
    CoursePlaces secondCourse;
    ExpectSamePlaces(places, 1);
    for (const RaceChange& c : changes) {
        SCOPED_TRACE(c.What);
        const int64_t before = places.Builds();
        c.Change();
        ExpectSamePlaces(places, 1);
        EXPECT_EQ(places.Builds(), before + 1);
        ExpectSamePlaces(secondCourse, 2);
    }
}

TEST_F(CoursePlacesTest, AnUnchangedRaceIsCountedOnce) {
    CoursePlaces places;
    {
        CoursePlaces::Steady steady(places);
        for (int i = 1; i <= 20; ++i)
            places.Place(Race, 1, 1, i);
    }
    EXPECT_EQ(places.Builds(), 1);
    {
        // A pass that turns to the other course counts that course.
        CoursePlaces::Steady steady(places);
        for (int course : {2, 1})
            for (int i = 1; i <= 20; ++i)
                ASSERT_EQ(places.Place(Race, 1, course, i), PlaceOnCourse(Race, Race.Comps[i], 1, course, i));
    }
    places.Place(Race, 1, 1, 1);
    EXPECT_EQ(places.Builds(), 3);
    // Looked at again outside a pass, an unchanged race is not counted again.
    places.Place(Race, 1, 1, 3);
    EXPECT_EQ(places.Builds(), 3);
    AddRun(4, 1, RunFinished, 39000);
    EXPECT_EQ(places.Place(Race, CountRuns(Race, Race.Comps[4], 1), 1, 4), 1);
    EXPECT_EQ(places.Builds(), 4);
}

TEST_F(CoursePlacesTest, AnotherRaceIsCountedOnItsOwn) {
    CoursePlaces places;
    places.Place(Race, 1, 1, 1);
    auto other = std::make_unique<RaceType>(Race);
    // A competitor is much faster in the other race than in this one.
    const int fast = 2;
    other->Runs[other->Comps[fast].FirstRun].FinishTOD = StartOfRuns + 1000;
    ASSERT_NE(PlaceOnCourse(Race, Race.Comps[fast], 1, 1, fast), 1);
    EXPECT_EQ(places.Place(*other, 1, 1, fast), 1);
}

} // namespace
