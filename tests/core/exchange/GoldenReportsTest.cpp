// Whole reports of the sample race, byte for byte as the saved text file holds them, against the files in
// tests/fixtures/reports. VELMORA_UPDATE_GOLDEN=1 writes the files afresh (review the difference before
// committing it).

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportTestRace.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Sort.h"
#include "support/SampleRace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(VELMORA_FIXTURES) + "/reports/" + name;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(a, la));
        const bool moreWanted = static_cast<bool>(std::getline(b, lb));
        if (!more && !moreWanted) return "no line differs";
        if (la != lb || more != moreWanted) return "line " + std::to_string(n) + ":\n got: " + la + "\nwant: " + lb;
    }
}

void ExpectGolden(const std::string& name, const std::string& bytes) {
    const std::string path = GoldenPath(name);
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    const std::string want = ReadAll(path);
    EXPECT_TRUE(bytes == want) << name << " differs at " << FirstDifference(bytes, want);
}

} // namespace

class GoldenReportsTest : public ReportRaceTest {
protected:
    void SetUp() override {
        ReportRaceTest::SetUp();
        LoadSampleRace(60);
    }

    // The report as the preview shows it and the text file holds it; every golden report has a page break.
    std::string Shown() {
        r.FinishReport();
        EXPECT_GE(CountPageMarkers(r.Lines), 2);
        return ReportTextFile(r.Lines);
    }

    ReportBuffer r;
};

TEST_F(GoldenReportsTest, Results) {
    RaceResults(Race, r, 1, Race.NumComps, ResultsReport, 0);
    const std::string text = Shown();
    ExpectGolden("results.txt", text);
    ExpectGolden("results.doc", ReportRichTextFile(r.Lines));
}

TEST_F(GoldenReportsTest, BestResultOnly) {
    RaceResults(Race, r, 1, Race.NumComps, BestResultReport, 0);
    ExpectGolden("best-result.txt", Shown());
}

TEST_F(GoldenReportsTest, CombinedInRaceOrderHaveNoGroups) {
    const struct {
        int Type;
        const char* File;
    } cases[] = {{CombinedSingleCourseType, "combined-single.txt"},
                 {CombinedBestEachCourseType, "combined-best-each.txt"},
                 {CombinedEitherCourseType, "combined-either.txt"}};
    for (const auto& c : cases) {
        CombinedResults(Race, r, 1, Race.NumComps, c.Type);
        ExpectGolden(c.File, Shown());
    }
}

// The orders the report menu sorts the block into before these reports.
TEST_F(GoldenReportsTest, ByAgeGroup) {
    const int n = Race.NumComps;
    SortByBestHandicap(Race, 1, n, true);
    SortByDiscipline(Race, 1, n, true);
    SortByAgeGroup(Race, 1, n, true);
    RaceResults(Race, r, 1, n, AgeGroupReport, 0);
    ExpectGolden("age-group.txt", Shown());
}

TEST_F(GoldenReportsTest, CombinedByAgeGroup) {
    const struct {
        int Type;
        void (*Sort)(RaceType&, int, int, bool);
        const char* File;
    } cases[] = {{CombinedSingleCourseType, SortByCombinedSingleCourse, "combined-single-by-age.txt"},
                 {CombinedBestEachCourseType, SortByCombinedBestEachCourse, "combined-best-each-by-age.txt"},
                 {CombinedEitherCourseType, SortByCombinedEitherCourse, "combined-either-by-age.txt"}};
    for (const auto& c : cases) {
        LoadSampleRace(60);
        c.Sort(Race, 1, Race.NumComps, true);
        SortByAgeGroup(Race, 1, Race.NumComps, true);
        CombinedResults(Race, r, 1, Race.NumComps, c.Type);
        ExpectGolden(c.File, Shown());
    }
}

TEST_F(GoldenReportsTest, RaceOfChampions) {
    SortByROCAdjustedTime(Race, 1, Race.NumComps, true);
    SortByROCGroup(Race, 1, Race.NumComps, true);
    RaceResults(Race, r, 1, Race.NumComps, ROCReport, 0);
    ExpectGolden("race-of-champions.txt", Shown());
}
