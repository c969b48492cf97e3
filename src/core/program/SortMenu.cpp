/*
 * Defines the sort menu as one table and runs the shuffle within equal miscellaneous fields. Each
 * row ties an item name and its sub-menu path to a plain function taking the race and the first
 * and last slot of a block. Small templates adapt the sort functions, which also want a direction
 * or a field number, to that signature. The table is built on first use and then shared, and
 * FindSortMenuEntry searches it by item name.
 */
#include "core/program/SortMenu.h"

#include "core/race/Race.h"
#include "core/race/Sort.h"
#include "core/seams/Prompter.h"

namespace {

// Each sub-menu is described once and reused by the rows that lie under it; Combined, for example,
// is the first step of six rows. The & in a caption marks the letter that selects it from the
// keyboard.
constexpr SortMenuPath Bib{"SortBib", "&Bib"};
constexpr SortMenuPath LastName{"SortLastName", "Last &Name"};
constexpr SortMenuPath Sex{"SortSex", "Se&x"};
constexpr SortMenuPath Age{"SortAge", "&Age"};
constexpr SortMenuPath AgeGroup{"SortTamselAgeGroup", "Tamsel Age &Group"};
constexpr SortMenuPath BestHandicap{"SortBestHandicap", "Best &Handicap"};
constexpr SortMenuPath BestTime{"SortBestTime", "Best &Time"};
constexpr SortMenuPath Combined{"SortCombinedTime", "&Combined Time"};
constexpr SortMenuPath BestEach{"SortBestFromEachCourse", "&Best From Each Course"};
constexpr SortMenuPath SingleCourse{"SortFirst2ResultsSingleCourse", "&First 2 Results Single Course"};
constexpr SortMenuPath EitherCourse{"SortFirst2ResultsEitherCourse", "First 2 Results Either Course"};
constexpr SortMenuPath Team{"SortTeamName", "Team Name"};
constexpr SortMenuPath SeriesLeague{"SortSeriesLeague", "&Series/League"};
constexpr SortMenuPath SkiClub{"SortSkiClub", "Ski &Club"};
constexpr SortMenuPath PlaceInGroup{"SortPlaceinAgeGroup", "&Place in Age Group"};
constexpr SortMenuPath Discipline{"SortDiscipline", "Discipline"};
constexpr SortMenuPath Paid{"SortAmountPaid", "Amount Paid"};
constexpr SortMenuPath Misc{"SortMiscellaneous", "Miscellaneous"};
constexpr SortMenuPath Misc1{"SortMiscellaneous1", "Miscellaneous &1"};
constexpr SortMenuPath Misc2{"SortMiscellaneous2", "Miscellaneous &2"};
constexpr SortMenuPath Misc3{"SortMiscellaneous3", "Miscellaneous &3"};
constexpr SortMenuPath Runs{"SortNumberofRuns", "Number of Runs"};
constexpr SortMenuPath FirstCourse{"SortCourseofFirstRun", "Course of First Run"};
constexpr SortMenuPath RocGroup{"SortROCGroup", "ROC Group"};
constexpr SortMenuPath RocHandicap{"SortROCHandicap", "ROC Handicap"};
constexpr SortMenuPath RocAdjusted{"SortROCAdjustedTime", "ROC Adjusted Time"};

// Fixes the sort and its direction at compile time. Each instantiation is an ordinary function, so
// its address fits the Sort pointer of a row, which a lambda with captures would not.
template <void (*Sort)(RaceType&, int, int, bool), bool Ascending> void Directed(RaceType& race, int first, int last) {
    Sort(race, first, last, Ascending);
}
// The same for sorts that also take a field number, which they expect before the block limits.
template <void (*Sort)(RaceType&, int, int, int, bool), int Field, bool Ascending>
void OfField(RaceType& race, int first, int last) {
    Sort(race, Field, first, last, Ascending);
}
// The order of the two sorts matters: the handicap order survives inside each age group only as
// long as SortByAgeGroup leaves competitors of the same group in the order it found them. Swapped,
// the result would be ordered by handicap across the groups.
template <bool Ascending> void PlaceInAgeGroup(RaceType& race, int first, int last) {
    SortByBestHandicap(race, first, last, Ascending);
    SortByAgeGroup(race, first, last, Ascending);
}

// Expands to two neighbouring rows, ascending first. The preprocessor splits arguments at commas
// even inside braces, so a path of more than one sub-menu must be wrapped in parentheses, as the
// field pairs below do.
#define VLM_SORT_PAIR(up, down, menus, sort)                                                                           \
    {up, "&Ascending", menus, Directed<sort, true>}, {                                                                 \
        down, "&Descending", menus, Directed<sort, false>                                                              \
    }
#define VLM_FIELD_PAIR(up, down, menus, sort, field)                                                                   \
    {up, "&Ascending", menus, OfField<sort, field, true>}, {                                                           \
        down, "&Descending", menus, OfField<sort, field, false>                                                        \
    }

std::vector<SortMenuEntry> BuildEntries() {
    std::vector<SortMenuEntry> e = {
        VLM_SORT_PAIR("Ascending1", "Descending1", {Bib}, SortByBib),
        VLM_SORT_PAIR("Ascending2", "Descending2", {LastName}, SortByLastName),
        VLM_SORT_PAIR("ascending3", "Descending3", {Sex}, SortBySex),
        VLM_SORT_PAIR("Ascending4", "Descending4", {Age}, SortByAge),
        {"ReverseCurrentOrder1", "&Reverse Current Order", {}, ReverseCompOrder},
        VLM_SORT_PAIR("Ascending5", "Descending5", {AgeGroup}, SortByAgeGroup),
        VLM_SORT_PAIR("AScending6", "Descending6", {BestHandicap}, SortByBestHandicap),
        VLM_SORT_PAIR("Ascending15", "Descending15", {BestTime}, SortByBestTime),
        {"BesttoWorst1", "&Best to Worst", {Combined, BestEach}, Directed<SortByCombinedBestEachCourse, true>},
        {"WorsttoBest1", "&Worst to Best", {Combined, BestEach}, Directed<SortByCombinedBestEachCourse, false>},
        {"BesttoWorst2", "&Best to Worst", {Combined, SingleCourse}, Directed<SortByCombinedSingleCourse, true>},
        {"WorsttoBest2", "&Worst to Best", {Combined, SingleCourse}, Directed<SortByCombinedSingleCourse, false>},
        {"BesttoWorst3", "&Best to Worst", {Combined, EitherCourse}, Directed<SortByCombinedEitherCourse, true>},
        {"WorsttoBest3", "&Worst to Best", {Combined, EitherCourse}, Directed<SortByCombinedEitherCourse, false>},
        VLM_FIELD_PAIR("Ascending9", "Descending9", (std::vector<SortMenuPath>{Team, SeriesLeague}), SortByTeam, 1),
        VLM_FIELD_PAIR("Ascending11", "Descending11", (std::vector<SortMenuPath>{Team, SkiClub}), SortByTeam, 3),
        {"Random1", "Rando&m", {}, SortRandom},
        {"Ascending8", "&Ascending", {PlaceInGroup}, PlaceInAgeGroup<true>},
        {"Descending8", "&Descending", {PlaceInGroup}, PlaceInAgeGroup<false>},
        VLM_SORT_PAIR("Ascending13", "Descending13", {Discipline}, SortByDiscipline),
        VLM_SORT_PAIR("Ascending14", "Descending14", {Paid}, SortByPaid),
        VLM_FIELD_PAIR("Ascending17", "Descending17", (std::vector<SortMenuPath>{Misc, Misc1}), SortByMisc, 1),
        VLM_FIELD_PAIR("Ascending18", "Descending18", (std::vector<SortMenuPath>{Misc, Misc2}), SortByMisc, 2),
        VLM_FIELD_PAIR("Ascending19", "Descending19", (std::vector<SortMenuPath>{Misc, Misc3}), SortByMisc, 3),
        {"RandomwithMiscellaneous1", "Random within Miscellaneous", {}, RandomwithMiscellaneous},
        VLM_SORT_PAIR("Ascending7", "Descending7", {Runs}, SortByNumberOfRuns),
        VLM_SORT_PAIR("Ascending12", "Descending12", {FirstCourse}, SortByFirstRunCourse),
        VLM_SORT_PAIR("Ascending22", "Descending22", {RocGroup}, SortByROCGroup),
        VLM_SORT_PAIR("Ascending21", "Descending21", {RocHandicap}, SortByROCHandicap),
        VLM_SORT_PAIR("Ascending20", "Descending20", {RocAdjusted}, SortByROCAdjustedTime),
    };
    // Marks rows by position: the three ROC pairs give 3 x 2 = 6 rows at the end. A row added
    // after them would take the mark from the first ROC row, so other rows belong further up.
    for (std::size_t i = e.size() - 6; i < e.size(); ++i)
        e[i].RocOnly = true;
    return e;
}

#undef VLM_SORT_PAIR
#undef VLM_FIELD_PAIR

} // namespace

const std::vector<SortMenuEntry>& SortMenuEntries() {
    // Built once, on the first call, and never changed, so pointers to its entries stay valid.
    static const std::vector<SortMenuEntry> entries = BuildEntries();
    return entries;
}

// The comparison is exact, including case: "ascending3" and "AScending6" are found only as spelled
// in the table.
const SortMenuEntry* FindSortMenuEntry(const std::string& Item) {
    for (const SortMenuEntry& entry : SortMenuEntries())
        if (Item == entry.Item) return &entry;
    return nullptr;
}

bool SortMenuAvailable(const RaceType& race) {
    if (race.NumComps > 0) return true;
    ShowWarning("Sort\r\rNo competitors in race yet!");
    return false;
}

// Only neighbours are grouped, so the block should be sorted by the first miscellaneous field
// beforehand. With A A B C C in slots 1 to 5, slots 1..2 and 4..5 are shuffled and 3 stays; with A
// B A nothing moves. Empty fields equal each other and form a group too.
void RandomwithMiscellaneous(RaceType& race, int First, int Last) {
    for (int i = First; i < Last;) {
        int j = i;
        // Testing j against Last first keeps slot j + 1 inside the block.
        while (j < Last && race.Comps[j + 1].Misc[1].str() == race.Comps[i].Misc[1].str())
            ++j;
        if (j > i) SortRandom(race, i, j);
        i = j + 1;
    }
}
