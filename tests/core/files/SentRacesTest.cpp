#include "core/files/SentRaces.h"

#include "core/files/SkiArea.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/seams/SentStatusListener.h"

#include <gtest/gtest.h>

namespace {

// The list as the program connects it: a status that changed by itself reaches the race's row.
class ListFollows : public SentStatusListener {
public:
    void SentStatusChanged(const RaceType& race) override { StatusChoiceChanged(race); }
};

class SentRacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSentRaces();
        saved = SkiArea;
        SkiArea.Number = 7;
    }
    void TearDown() override {
        ClearSentRaces();
        SkiArea = saved;
        Race.HeaderPage.Status = 0;
    }
    int Row(const std::string& status, const std::string& file, const std::string& method = "",
            const std::string& date = "") {
        if (!SentRaces.Row(SentRaces.RowCount() - 1).File.empty()) SentRaces.AddRow();
        SentRaces.Row(SentRaces.RowCount() - 1) = {status, method, date, file};
        return SentRaces.RowCount() - 1;
    }
    SkiAreaType saved;
    ListFollows follows;
    ScopedInstall<SentStatusListener> followsInstall{follows};
};

TEST_F(SentRacesTest, StatusChoicesAppliedToARow) {
    struct Case {
        const char* Before;
        int Choice;
        const char* After;
    };
    const Case cases[] = {
        {"  not yet", 0, "  not yet"}, {"don't send", 0, "  not yet"}, {"   sent", 0, "resend"},
        {"can't find", 0, "resend"},   {"resend", 0, "resend"},        {"   sent", 1, "don't send"},
        {"  not yet", 2, "   sent"},
    };
    for (const Case& c : cases) {
        ClearSentRaces();
        const int row = Row(c.Before, "a.race");
        ApplyStatusChoice(row, c.Choice);
        EXPECT_EQ(SentRaces.Row(row).Status, c.After) << c.Before << " " << c.Choice;
    }
}

TEST_F(SentRacesTest, MarkedSentByHandFillsEmptyMethodAndDateOnly) {
    const int byHand = Row("  not yet", "a.race");
    const int uploaded = Row("resend", "b.race", "direct", "1/5/16 3:07 pm");
    ApplyStatusChoice(byHand, 2);
    ApplyStatusChoice(uploaded, 2);
    EXPECT_EQ(SentRaces.Row(byHand), (SentRaceRow{"   sent", "  -", "  -", "a.race"}));
    EXPECT_EQ(SentRaces.Row(uploaded), (SentRaceRow{"   sent", "direct", "1/5/16 3:07 pm", "b.race"}));
}

TEST_F(SentRacesTest, NumberToSendCountsNotYetAndResendOnly) {
    Row("  not yet", "a.race");
    Row("resend", "b.race");
    Row("can't find", "c.race");
    Row("don't send", "d.race");
    Row("   sent", "e.race");
    EXPECT_EQ(NumberToSend(), 2);
    EXPECT_EQ(StatusForRow(3), 1);
}

TEST_F(SentRacesTest, RowsAreFoundByTheirExactFileName) {
    Row("  not yet", "VLM 0072 Cup.race");
    EXPECT_EQ(RowForFile("VLM 0072 Cup.race"), 1);
    // File names differing in case are different files here.
    EXPECT_EQ(RowForFile("vlm 0072 cup.race"), 0);
}

TEST_F(SentRacesTest, ACompetitorChangeOfASentRaceMakesItsRowResend) {
    Race.HeaderPage.Status = 2;
    Race.HeaderPage.RaceDate = 20160105;
    Race.HeaderPage.RaceDescription = "Cup";
    UpdateFileSentStatus(Race);
    const int row = 1;
    EXPECT_EQ(SentRaces.Row(row).Status, "   sent");
    SetNeedsToBeSent(Race);
    EXPECT_EQ(Race.HeaderPage.Status, 0);
    EXPECT_EQ(SentRaces.Row(row).Status, "resend");
    EXPECT_EQ(SentRaces.RowCount(), 2);

    // Without a ski area the list is left alone.
    SkiArea.Number = 0;
    Race.HeaderPage.Status = 2;
    SentRaces.Row(row).Status = "   sent";
    SetNeedsToBeSent(Race);
    EXPECT_EQ(SentRaces.Row(row).Status, "   sent");
}

} // namespace
