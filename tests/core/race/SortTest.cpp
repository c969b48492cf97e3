/*
 * Checks that the sorts reorder a block of competitor slots, First to Last inclusive, and leave
 * the slots around it alone. The expected order comes from a plain neighbour-exchange sort kept in
 * the fixture, run on a race full of ties, so the treatment of equal keys is tested as well as the
 * order. Field sorts compare a value stored in the competitor; key sorts work from the shared
 * SortKeys array, which ComputeSortKeys fills and which must move along with the competitors. The
 * smaller tests spell out the order by hand for trimming, letter case, missing times and bad
 * ranges.
 */
#include "core/race/Sort.h"
#include "core/program/NewRace.h"

#include "core/race/Places.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include "support/RaceFixture.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class Sorting : public RaceFixture {
protected:
    // Competitors are told apart by their racer-database ID.
    static std::vector<std::string> Ids(int First = 1, int Last = Race.NumComps) {
        std::vector<std::string> ids;
        for (int i = First; i <= Last; ++i)
            ids.push_back(Race.Comps[i].ID);
        return ids;
    }
    // Reads the stored text unchanged, so that a test can see whether a sort has trimmed it.
    static std::vector<std::string> Bibs() {
        std::vector<std::string> bibs;
        for (int i = 1; i <= Race.NumComps; ++i)
            bibs.push_back(Race.Comps[i].Bib);
        return bibs;
    }
    // The ID records the slot in which the competitor was created, "id17" for slot 17, and so
    // still tells where it came from after any sort.
    static int Add(const std::string& Bib, char Sex = 'M', int32_t Age = 30) {
        const int i = AddComp(Bib, Sex, Age);
        Race.Comps[i].ID = "id" + std::to_string(i);
        return i;
    }

    // The order that exchanging strictly out-of-order neighbours gives, pass after pass.
    template <typename Key>
    static std::vector<std::string> ExchangeSorted(int First, int Last, bool Ascending,
                                                   const std::vector<Key>& keysOfAll) {
        // Reads the IDs from the race as it stands, so this has to run before the sort under test.
        std::vector<std::string> ids = Ids(1, Race.NumComps);
        std::vector<Key> keys = keysOfAll;
        // The strict comparison leaves equal keys in place in both directions. A descending sort
        // is therefore not the ascending result reversed: ties keep their original order in each.
        auto outOfOrder = [&](int j) { return Ascending ? keys[j] > keys[j + 1] : keys[j] < keys[j + 1]; };
        // First and Last count slots from 1 while the vectors count from 0, hence the shift by
        // one. Last - First passes are enough for an element to cross the whole block, and a block
        // of one slot gets none.
        for (int pass = First; pass < Last; ++pass)
            for (int j = First - 1; j < Last - 1; ++j)
                if (outOfOrder(j)) {
                    std::swap(keys[j], keys[j + 1]);
                    std::swap(ids[j], ids[j + 1]);
                }
        return ids;
    }

    // A race of many ties: few distinct values in every field, runs of every state on both courses.
    static void BuildTiedRace(int Count) {
        // The fixed seed lets every sort start from the same race within a test run, so a failure
        // can be repeated.
        std::mt19937 rnd(20151231);
        auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
        const char* names[] = {"Smith", "smith", "de Vries", "Zimmer", "Ahn", "", "Smith"};
        const char* teams[] = {"Blue", "blue", "Red", "", "Zulu"};
        const char sexes[] = {'F', 'M', ' '};
        const char disciplines[] = {'A', 'S', 'T', '1', '8', 0};
        const int32_t states[] = {RunFinished, RunFinished, RunFinished, RunDNF, RunDSQ, RunOnCourse};
        SetPars(40000, 42000);
        for (int n = 1; n <= Count; ++n) {
            // Ages run from -2 to 89 in steps of 7, which mixes an age that has no group with
            // valid ones. Forty bib numbers for 150 racers force duplicates.
            const int i = Add(std::to_string(1 + pick(40)), sexes[pick(3)], pick(14) * 7 - 2);
            CompType& c = Race.Comps[i];
            if (pick(5) == 0) c.Bib = "A" + std::to_string(pick(3));
            c.LastName = names[pick(7)];
            for (int k = 1; k <= 3; ++k) {
                c.TeamName[k] = teams[pick(5)];
                c.Misc[k] = teams[pick(5)];
            }
            c.Discipline = disciplines[pick(6)];
            c.Paid = pick(4) * 500 - 500;
            c.ROCHC = pick(3) * 2500 - 2500;
            // About two thirds of the racers have no total, which makes the place key fall back on
            // the states of their runs.
            c.TwoRunTime = pick(3) == 0 ? 90000 + pick(3) * 10 : 0;
            // Zero to three runs, so some racers have none at all and others have runs on only one
            // course.
            const int runs = pick(4);
            for (int r = 0; r < runs; ++r)
                AddRun(i, 1 + pick(2), states[pick(6)], 40000 + pick(6) * 1000);
        }
    }
};

// Pairs a sort with a key that expresses the same order independently, so that the exchange sort
// can serve as the reference.
struct FieldSort {
    const char* Name;
    std::function<void(RaceType&, int, int, bool)> Sort;
    std::function<std::string(const CompType&)> Key; // compared byte-wise
};

// Adding the offset makes each int32_t a positive number of ten digits, for which byte order
// equals numeric order. Plain text would put "10" before "9"; here 4000000009 comes before
// 4000000010, and negative values come before both.
std::string Number(int64_t v) {
    // Orders like the number, for the keys that are numbers.
    return std::to_string(v + 4000000000LL);
}

const std::vector<FieldSort>& FieldSorts() {
    // The keys state the rule of each field: bibs are right-aligned so that 9 precedes 10, names
    // and teams keep their case, misc fields are compared in upper case, and alpine 'A' is mapped
    // to '0' to come before the numbered classes.
    static const std::vector<FieldSort> sorts = {
        {"bib", SortByBib, [](const CompType& c) { return PadLeft(c.Bib, 8); }},
        {"last name", SortByLastName, [](const CompType& c) { return c.LastName.str(); }},
        {"team 1", [](RaceType& r, int f, int l, bool a) { SortByTeam(r, 1, f, l, a); },
         [](const CompType& c) { return c.TeamName[1].str(); }},
        {"team 3", [](RaceType& r, int f, int l, bool a) { SortByTeam(r, 3, f, l, a); },
         [](const CompType& c) { return c.TeamName[3].str(); }},
        {"misc 2", [](RaceType& r, int f, int l, bool a) { SortByMisc(r, 2, f, l, a); },
         [](const CompType& c) { return UpperCase(c.Misc[2]); }},
        {"sex", SortBySex, [](const CompType& c) { return std::string(1, c.Sex); }},
        {"age", SortByAge, [](const CompType& c) { return Number(c.Age); }},
        {"paid", SortByPaid, [](const CompType& c) { return Number(c.Paid); }},
        {"age group", SortByAgeGroup, [](const CompType& c) { return Number(AgeGroup(c)); }},
        {"discipline", SortByDiscipline,
         [](const CompType& c) { return std::string(1, c.Discipline == 'A' ? '0' : c.Discipline); }},
    };
    return sorts;
}

struct Block {
    int First, Last;
};

TEST_F(Sorting, FieldSortsGiveTheOrderOfTheExchangeSortOverEveryBlock) {
    // The blocks cover the whole race, a stretch in the middle and the last two slots. Because
    // Ids() reads all slots, a sort that strays outside its block fails too.
    for (const FieldSort& s : FieldSorts())
        for (bool ascending : {true, false})
            for (Block b : {Block{1, 150}, Block{17, 101}, Block{149, 150}}) {
                // The previous round left the race sorted, so it is rebuilt for each combination.
                NewRace(Race);
                BuildTiedRace(150);
                std::vector<std::string> keys;
                for (int i = 1; i <= Race.NumComps; ++i)
                    keys.push_back(s.Key(Race.Comps[i]));
                const std::vector<std::string> expected = ExchangeSorted(b.First, b.Last, ascending, keys);
                s.Sort(Race, b.First, b.Last, ascending);
                EXPECT_EQ(Ids(), expected)
                    << s.Name << (ascending ? " ascending " : " descending ") << b.First << ".." << b.Last;
            }
}

struct KeySort {
    const char* Name;
    int Kind;
    std::function<void(RaceType&, int, int, bool)> Sort;
};

// Besides the order, this requires SortKeys to stay parallel to Race.Comps: after the sort, each
// slot must still hold the key of the competitor now standing there.
TEST_F(Sorting, KeySortsGiveTheOrderOfTheExchangeSortAndMoveTheirKeys) {
    const KeySort sorts[] = {
        {"best handicap", KeyBestHandicap, SortByBestHandicap},
        {"combined best each course", KeyCombinedBestEachCourse, SortByCombinedBestEachCourse},
        {"points", KeyPoints, SortByPoints},
        {"run count", KeyRunCount, SortByRunCount},
        {"best time", KeyBestTime, SortByBestTime},
        {"combined single course", KeyCombinedSingleCourse, SortByCombinedSingleCourse},
        {"place", KeyPlace, SortByPlace},
        {"number of runs", KeyNumberOfRuns, SortByNumberOfRuns},
        {"first-run course", KeyFirstRunCourse, SortByFirstRunCourse},
        {"combined either course", KeyCombinedEitherCourse, SortByCombinedEitherCourse},
        {"race-of-champions handicap", KeyROCHandicap, SortByROCHandicap},
        {"adjusted time", KeyROCAdjustedTime, SortByROCAdjustedTime},
        {"race-of-champions group", KeyROCGroup, SortByROCGroup},
    };
    for (const KeySort& s : sorts)
        for (bool ascending : {true, false})
            for (Block b : {Block{1, 150}, Block{17, 101}}) {
                NewRace(Race);
                BuildTiedRace(150);
                ComputeSortKeys(Race, s.Kind);
                // A copy is needed because the sort rearranges SortKeys itself. Its first element
                // belongs to slot 1, so keys[i - 1] is the key of slot i.
                std::vector<int32_t> keys(SortKeys.begin(), SortKeys.begin() + Race.NumComps);
                const std::vector<std::string> expected = ExchangeSorted(b.First, b.Last, ascending, keys);
                std::vector<int32_t> keyOfId(Race.NumComps + 1);
                for (int i = 1; i <= Race.NumComps; ++i)
                    keyOfId[i] = keys[i - 1];

                s.Sort(Race, b.First, b.Last, ascending);
                EXPECT_EQ(Ids(), expected)
                    << s.Name << (ascending ? " ascending " : " descending ") << b.First << ".." << b.Last;
                // The number in the ID is the racer's slot before the sort and leads back to its
                // original key. Slots outside the block are checked as well.
                for (int i = 1; i <= Race.NumComps; ++i)
                    ASSERT_EQ(SortKeys[i], keyOfId[std::stoi(Race.Comps[i].ID.str().substr(2))])
                        << s.Name << " slot " << i;
            }
}

TEST_F(Sorting, BibsSortByValueAndAreStoredTrimmed) {
    for (const char* bib : {"10", "9", "A1", " 7", "10"})
        Add(bib);
    // This sixth racer lies outside the sorted block, so its bib must keep its blanks while " 7"
    // inside the block becomes "7".
    Race.Comps[Add(" 3 ")].ID = "outside";
    SortByBib(Race, 1, 5, true);
    EXPECT_EQ(Bibs(), (std::vector<std::string>{"7", "9", "10", "10", "A1", " 3 "}));
    EXPECT_EQ(Ids(1, 5), (std::vector<std::string>{"id4", "id2", "id1", "id5", "id3"}));
    SortByBib(Race, 1, 5, false);
    EXPECT_EQ(Bibs(), (std::vector<std::string>{"A1", "10", "10", "9", "7", " 3 "}));
    EXPECT_EQ(Ids(2, 3), (std::vector<std::string>{"id1", "id5"})); // equal bibs keep their order
}

TEST_F(Sorting, NamesAreCaseSensitiveAndMiscFieldsAreNot) {
    const char* names[] = {"Zimmer", "de Vries", "Ahn", "zimmer"};
    for (const char* n : names) {
        CompType& c = Race.Comps[Add(n)];
        c.LastName = n;
        c.Misc[1] = n;
    }
    SortByLastName(Race, 1, 4, true);
    // Byte order puts capitals before small letters, so "de Vries" follows "Zimmer" here but
    // precedes it once case is ignored.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id3", "id1", "id2", "id4"})); // Ahn Zimmer de Vries zimmer
    SortByMisc(Race, 1, 1, 4, true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id3", "id2", "id1", "id4"})); // Ahn de Vries Zimmer zimmer
    // "Zimmer" and "zimmer" are equal in this field, so id1 stays ahead of id4 in the descending
    // order too.
    SortByMisc(Race, 1, 1, 4, false);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id1", "id4", "id2", "id3"}));
}

TEST_F(Sorting, DisciplinesPutAlpineBeforeTheClassesAndTheLetters) {
    const char codes[] = {'T', '8', 'A', 'S', '1', '0'};
    for (char d : codes)
        Race.Comps[Add("1")].Discipline = d;
    SortByDiscipline(Race, 1, 6, true);
    std::string order;
    for (int i = 1; i <= 6; ++i)
        order += Race.Comps[i].Discipline;
    EXPECT_EQ(order, "AA18ST"); // a stray '0' sorts with alpine and comes out as one
    // Both count as alpine, so they remain in slot order: the 'A' of slot 3, then the former '0'
    // of slot 6.
    EXPECT_EQ(Ids(1, 2), (std::vector<std::string>{"id3", "id6"}));
}

TEST_F(Sorting, SexAndAgeGroupPutUnknownsWhereTheirCodesFall) {
    const std::pair<char, int32_t> racers[] = {{'M', 30}, {' ', 30}, {'F', 70}, {'M', 0}, {'F', 12}};
    for (const auto& [sex, age] : racers)
        Add("1", sex, age);
    // The groups are 36, 61, 14, 61 and 3 in slot order. Unknown sex and unknown age share 61 and
    // so end up last, in their original order.
    SortByAgeGroup(Race, 1, 5, true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id5", "id3", "id1", "id2", "id4"}));
    // A blank has a lower code than the letters and comes first here. The order within each sex is
    // what the age group sort left behind.
    SortBySex(Race, 1, 5, true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id2", "id5", "id3", "id1", "id4"}));
}

TEST_F(Sorting, CompetitorsWithoutATimeSortLast) {
    SetPars(40000, 40000);
    const int none = Add("1");
    AddRun(none, 1, RunDNF, 39000);
    const int slow = Add("2");
    // The slow and fast racers each have two finished runs on both courses, so fast wins whichever
    // of those runs a sort combines.
    AddRun(slow, 1, RunFinished, 48000);
    AddRun(slow, 1, RunFinished, 48000);
    AddRun(slow, 2, RunFinished, 48000);
    AddRun(slow, 2, RunFinished, 48000);
    const int fast = Add("3");
    AddRun(fast, 1, RunFinished, 44000);
    AddRun(fast, 1, RunFinished, 44000);
    AddRun(fast, 2, RunFinished, 44000);
    AddRun(fast, 2, RunFinished, 44000);
    Add("4"); // no runs at all
    const std::vector<std::string> fastSlowNone = {"id3", "id2", "id1", "id4"};
    const std::function<void(RaceType&, int, int, bool)> sorts[] = {
        SortByBestHandicap,         SortByBestTime,       SortByCombinedSingleCourse, SortByCombinedBestEachCourse,
        SortByCombinedEitherCourse, SortByROCAdjustedTime};
    for (const auto& sort : sorts) {
        // Going back to bib order puts the racer without a time first again, so each sort has to
        // move it to the end itself.
        SortByBib(Race, 1, 4, true);
        sort(Race, 1, 4, true);
        EXPECT_EQ(Ids(), fastSlowNone);
    }
    SortByBib(Race, 1, 4, true);
    // More points are better, so this sort runs descending to give the same ranking.
    SortByPoints(Race, 1, 4, false);
    EXPECT_EQ(Ids(), fastSlowNone);
}

TEST_F(Sorting, PlaceKeyRanksTotalsThenTheStatesOfTheFirstTwoRuns) {
    struct Racer {
        int32_t TwoRunTime, First, Second;
    };
    // Listed from worst to best, so that sorting by place must turn the whole list around. A 0 for
    // First or Second means that no run is added.
    const Racer racers[] = {
        {0, 0, 0}, // no runs
        {0, RunOnCourse, RunFinished},
        {0, RunDNF, RunFinished},
        {0, RunDSQ, RunDNF},
        {0, RunFinished, 0},
        {0, RunFinished, RunOnCourse},
        {0, RunFinished, RunDNF},
        {0, RunFinished, RunDSQ},
        {0, RunFinished, RunFinished},
        {91000, RunFinished, RunFinished},
        {90000, RunDNF, 0},
    };
    for (const Racer& r : racers) {
        const int i = Add("1");
        Race.Comps[i].TwoRunTime = r.TwoRunTime;
        if (r.First) AddRun(i, 1, r.First, 45000);
        if (r.Second) AddRun(i, 2, r.Second, 45000);
    }
    ComputeSortKeys(Race, KeyPlace);
    // A total is its own key, even if the first run was not finished. Without one, keys count down
    // from the largest int32_t: no runs, then 1 to 3 less by the state of a first run that did not
    // finish, then 10 to 14 less by the state of the second run once the first is finished.
    const int32_t keys[] = {2147483647, 2147483646, 2147483645, 2147483644, 2147483637, 2147483636,
                            2147483635, 2147483634, 2147483633, 91000,      90000};
    for (int i = 1; i <= Race.NumComps; ++i)
        EXPECT_EQ(SortKeys[i], keys[i - 1]) << i;
    SortByPlace(Race, 1, Race.NumComps, true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"id11", "id10", "id9", "id8", "id7", "id6", "id5", "id4", "id3", "id2",
                                               "id1"}));
}

TEST_F(Sorting, FirstRunCourseThenBibNestsAndRunListsMoveWithTheirCompetitors) {
    const std::pair<const char*, int> racers[] = {{"5", 2}, {"3", 0}, {"4", 1}, {"1", 2}, {"2", 1}};
    for (const auto& [bib, course] : racers) {
        const int i = Add(bib);
        // The run time encodes the bib, 44000 for bib 4, so a run list that ends up with the wrong
        // competitor is noticed below.
        if (course) AddRun(i, course, RunFinished, 40000 + 1000 * std::stoi(bib));
    }
    SortByBib(Race, 1, 5, true);
    // Sorting by the minor key first and the major key second works only because ties keep their
    // order: course 1 gives bibs 2 and 4, course 2 gives 1 and 5.
    SortByFirstRunCourse(Race, 1, 5, true);
    EXPECT_EQ(Bibs(), (std::vector<std::string>{"2", "4", "1", "5", "3"}));
    for (int i = 1; i <= 5; ++i) {
        CompType& c = Race.Comps[i];
        const int runs = TotalRuns(Race, c);
        EXPECT_EQ(runs, c.Bib.str() == "3" ? 0 : 1);
        if (runs) {
            EXPECT_EQ(RunTimeAny(Race, c, 1), 40000 + 1000 * std::stoi(c.Bib.str()));
        }
    }
    ComputeSortKeys(Race, KeyFirstRunCourse);
    // A racer without runs gets 99, which places it after both courses.
    EXPECT_EQ(SortKeys[5], 99);
}

TEST_F(Sorting, ComputeSortKeysCoversOnlyTheRacesCompetitors) {
    // The -1 marks entries that ComputeSortKeys fails to write; those beyond the last competitor
    // have to become 0.
    SortKeys.Fill(-1);
    for (int n = 1; n <= 3; ++n)
        AddRun(Add(std::to_string(n)), 1, RunFinished, 40000);
    // The last slot is occupied and has a run, but it lies beyond NumComps and must not get a key
    // of its own.
    Race.Comps[MaxSlots].Bib = "F1";
    AddRun(MaxSlots, 1, RunFinished, 40000);
    ComputeSortKeys(Race, KeyRunCount);
    for (int i = 1; i <= MaxSlots; ++i)
        ASSERT_EQ(SortKeys[i], i <= 3 ? 1 : 0) << i;
}

TEST_F(Sorting, RandomOrderKeepsEveryCompetitorAndDiffersBetweenCalls) {
    for (int n = 1; n <= 100; ++n)
        Add(std::to_string(n));
    std::vector<std::string> sorted = Ids();
    std::sort(sorted.begin(), sorted.end());
    SortRandom(Race, 1, 100);
    const std::vector<std::string> first = Ids();
    SortRandom(Race, 1, 100);
    const std::vector<std::string> second = Ids();
    EXPECT_NE(first, second);
    std::vector<std::string> kept = second;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, sorted);
    // After the shuffle the keys are in ascending order along the slots, with equal neighbours
    // allowed.
    for (int i = 2; i <= 100; ++i)
        EXPECT_LE(SortKeys[i - 1], SortKeys[i]);
}

TEST_F(Sorting, ReverseCompOrderTurnsTheBlockAround) {
    for (int n = 1; n <= 6; ++n)
        Add(std::to_string(n));
    ReverseCompOrder(Race, 2, 5);
    EXPECT_EQ(Bibs(), (std::vector<std::string>{"1", "5", "4", "3", "2", "6"}));
    ReverseCompOrder(Race, 1, 6);
    EXPECT_EQ(Bibs(), (std::vector<std::string>{"6", "2", "3", "4", "5", "1"}));
}

TEST_F(Sorting, ShortOrEmptyBlocksStayAndBlocksOutsideTheSlotsThrowBeforeAnythingMoves) {
    for (const char* bib : {"3", " 2", "1"})
        Add(bib);
    const std::vector<std::string> before = Bibs();
    SortByBib(Race, 2, 2, true);
    SortByBib(Race, 3, 1, true);
    ReverseCompOrder(Race, 3, 1);
    // Trimming belongs to the sort, so the blank also reveals work done on a block with nothing to
    // sort.
    EXPECT_EQ(Bibs(), before); // the blank of " 2" stays: no sort took place
    // The range is checked against the slots, 1 to MaxSlots, before any change; otherwise a bad
    // call could leave the race half sorted. The same holds for a team field number beyond 3.
    EXPECT_THROW(SortByBib(Race, 0, 3, true), RangeError);
    EXPECT_THROW(SortByAge(Race, 1, MaxSlots + 1, true), RangeError);
    EXPECT_THROW(SortByBestTime(Race, 0, 2, true), RangeError);
    EXPECT_THROW(ReverseCompOrder(Race, 0, 3), RangeError);
    EXPECT_THROW(SortByTeam(Race, 4, 1, 3, true), RangeError);
    EXPECT_EQ(Bibs(), before);
}

} // namespace
