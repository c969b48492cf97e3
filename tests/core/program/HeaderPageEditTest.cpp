/*
 * Checks how the header page turns a chosen pacesetter and a typed pace time into stored race data
 * and display text. A chosen entry is copied from the global Defaults into the race header for one
 * course. Storing a time then derives the par time from that copy. Handicaps are held as
 * hundredths of a percent and times as milliseconds. Texts from a timing screen can stand in for
 * the header's own texts, but only while the header still matches them.
 */
#include "core/program/HeaderPageEdit.h"

#include "core/race/TextAndTime.h"

#include "support/RaceFixture.h"
#include "support/ScriptedPrompter.h"

namespace {

class HeaderPageEditTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // The index is the bib number and the last value the handicap in hundredths, so 500 shows
        // as 5.00. The gap between 3 and 12 lets the tests tell a place in the entry list from a
        // bib number.
        Defaults.Pacesetter[3] = {"D3", "Ann Smith", 500};
        Defaults.Pacesetter[12] = {"D12", "Bob Jones", -250};
    }
};

TEST_F(HeaderPageEditTest, EntryTextsOfTheNamedPacesetters) {
    EXPECT_EQ(PacesetterEntryText(3, Defaults.Pacesetter[3]), "P3  Ann Smith                5.00");
    EXPECT_EQ(PacesetterEntryText(12, Defaults.Pacesetter[12]), "P12 Bob Jones               -2.50");
    // Lines without a pacesetter are left out, so P12 is at index 1.
    std::vector<std::string> entries = PacesetterEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].substr(0, 4), "P12 ");
    EXPECT_EQ(CoursePacesetterText(Race, 1), "");
}

TEST_F(HeaderPageEditTest, ChoosingAnEntryCopiesThePacesetterAndTheParTimeFollows) {
    Race.Header.PacesetterTime[2] = 45670;
    // The entry text alone identifies the pacesetter: entry 1 must give number 12, not 1.
    PacesetterChosen(Race, 2, PacesetterEntries()[1]);
    EXPECT_EQ(Race.Header.PacesetterNum[2], 12);
    EXPECT_EQ(Race.Header.Pacesetter[2], Defaults.Pacesetter[12]);
    EXPECT_EQ(Race.Header.ParTime[2], 46840); // 45.67 s / 0.975, cut to hundredths
    EXPECT_EQ(TrimBlanks(ParTimeLabelText(Race, 2)), "46.84");
    EXPECT_EQ(Race.Header.PacesetterNum[1], 0);
    EXPECT_EQ(CoursePacesetterText(Race, 2), PacesetterEntries()[1]);
    // An empty choice means no pacesetter, and the number stays 0.
    PacesetterChosen(Race, 1, "");
    EXPECT_EQ(Race.Header.PacesetterNum[1], 0);
}

TEST_F(HeaderPageEditTest, TheTextsATimingScreenWroteStandWhileTheHeaderHoldsThatPacesetterAndTime) {
    PacesetterChosen(Race, 2, PacesetterEntries()[1]);
    Race.Header.PacesetterTime[2] = 47120;
    // This text has fewer blanks than the header's own entry for P12, so the checks can tell which
    // of the two is shown.
    PacesetterTimedOnScreen(Race, 2, "P12 Bob Jones         -2.50", "47.12");
    EXPECT_EQ(PaceComboShownText(Race, 2), "P12 Bob Jones         -2.50");
    EXPECT_EQ(PaceTimeShownText(Race, 2), "47.12");
    EXPECT_EQ(PaceComboShownText(Race, 1), "");
    // Another time, even the first one again, shows the header's own texts from then on.
    Race.Header.PacesetterTime[2] = 47500;
    // The texts are read while the time is 47.50, before 47.12 returns. From then on the entry
    // text shows that the screen's version is not taken up again.
    EXPECT_EQ(PaceComboShownText(Race, 2), PacesetterEntries()[1]);
    EXPECT_EQ(PaceTimeShownText(Race, 2), "47.50");
    Race.Header.PacesetterTime[2] = 47120;
    EXPECT_EQ(PaceTimeShownText(Race, 2), "47.12");
    EXPECT_EQ(PaceComboShownText(Race, 2), PacesetterEntries()[1]);
    // Another pacesetter with the same time.
    PacesetterTimedOnScreen(Race, 2, "P12 Bob Jones         -2.50", "47.12");
    PacesetterChosen(Race, 2, PacesetterEntries()[0]);
    EXPECT_EQ(PaceComboShownText(Race, 2), PacesetterEntries()[0]);
    // Courses 3 and 0 are outside the two used here, and course 1 must stay without a text.
    PacesetterTimedOnScreen(Race, 3, "P3", "1.00");
    PacesetterTimedOnScreen(Race, 0, "P3", "1.00");
    EXPECT_EQ(PaceComboShownText(Race, 1), "");
}

TEST_F(HeaderPageEditTest, ATypedPaceTimeShowsItsParTimeOnceItHasTwoDecimals) {
    PacesetterChosen(Race, 1, PacesetterEntries()[0]);
    struct Case {
        const char* typed;
        bool changes;
        const char* label;
    };
    // With a handicap of 5.00 the time is divided by 1.05: 45.67 gives 43.49 and 62.30 gives
    // 59.33, both cut to hundredths. A time of zero also counts as a change, but its label is
    // empty.
    const Case cases[] = {{"45", false, ""},  {"45.6", false, ""},        {"45.67", true, "43.49"},
                          {"0.00", true, ""}, {"1:02.30", true, "59.33"}, {"45.678", false, ""}};
    for (const Case& c : cases) {
        std::string label = "unchanged";
        EXPECT_EQ(PaceTimeTyped(Race, 1, c.typed, label), c.changes) << c.typed;
        if (c.changes) {
            EXPECT_EQ(TrimBlanks(label), c.label) << c.typed;
        }
    }
    EXPECT_EQ(Race.Header.PacesetterTime[1], 0); // nothing is stored while typing
    EXPECT_EQ(Race.Header.ParTime[1], 0);
}

TEST_F(HeaderPageEditTest, LeavingThePaceTimeStoresItAndRecomputesThePar) {
    PacesetterChosen(Race, 1, PacesetterEntries()[0]);
    EXPECT_EQ(PaceTimeEntered(Race, 1, "45.67"), "45.67");
    EXPECT_EQ(Race.Header.PacesetterTime[1], 45670);
    EXPECT_EQ(Race.Header.ParTime[1], 43490);
    EXPECT_EQ(PaceTimeText(Race, 1), "45.67");
    // Clearing the box also clears the par time, so no label is left from the earlier 45.67.
    EXPECT_EQ(PaceTimeEntered(Race, 1, ""), "");
    EXPECT_EQ(Race.Header.ParTime[1], 0);
    EXPECT_EQ(ParTimeLabelText(Race, 1), "");
}

TEST_F(HeaderPageEditTest, APaceTimeOfADayOrMoreIsRefusedAndTheTimeKept) {
    ScopedPrompter prompter;
    PacesetterChosen(Race, 1, PacesetterEntries()[0]);
    ASSERT_EQ(PaceTimeEntered(Race, 1, "45.67"), "45.67");
    // The first value is exactly the limit, and 720000.00 is 200 hours written as plain seconds.
    // Each refusal returns the text of the stored time.
    for (const char* typed : {"24:00:00.00", "200:00:00.00", "720000.00"}) {
        SCOPED_TRACE(typed);
        prompter->Clear();
        EXPECT_EQ(PaceTimeEntered(Race, 1, typed), "45.67");
        EXPECT_EQ(prompter->Texts(),
                  std::vector<std::string>{std::string("The pacesetter's time must be under 24 hours.\r\r") + typed});
        EXPECT_EQ(Race.Header.PacesetterTime[1], 45670);
        EXPECT_EQ(Race.Header.ParTime[1], 43490);
    }
    // The last hundredth below 24 hours is accepted: 86399.99 s is 86399990 ms.
    PaceTimeEntered(Race, 1, "23:59:59.99");
    EXPECT_EQ(Race.Header.PacesetterTime[1], 86399990);
}

TEST_F(HeaderPageEditTest, ACourseWithoutPacesetterHasNoParTime) {
    // The time is stored even though there is no handicap to derive a par time from.
    EXPECT_EQ(PaceTimeEntered(Race, 2, "50.00"), "50.00");
    EXPECT_EQ(Race.Header.PacesetterTime[2], 50000);
    EXPECT_EQ(Race.Header.ParTime[2], 0);
    EXPECT_EQ(ParTimeLabelText(Race, 2), "");
}

TEST_F(HeaderPageEditTest, PaceTimeBoxesTakeOnlyDigitsPointsColonsAndEditingKeys) {
    // Backspace and tab have no visible form, so a failure prints the key's code.
    for (char key : std::string("0123456789.:\b\t"))
        EXPECT_TRUE(PaceTimeKeyAccepted(key)) << int(key);
    for (char key : std::string("aZ -,;/"))
        EXPECT_FALSE(PaceTimeKeyAccepted(key)) << key;
}

TEST_F(HeaderPageEditTest, SeriesNamesAndDefaultPrice) {
    // Outer blanks go and the apostrophe becomes a backquote.
    EXPECT_EQ(SeriesNameLeft("  O'Brien Cup "), "O`Brien Cup");
    EXPECT_EQ(DefaultPriceEntered("12.5"), "12.50");
    EXPECT_EQ(Defaults.DefaultPrice, 1250);
    // Text that is no number yields a price of zero, not a refusal.
    EXPECT_EQ(DefaultPriceEntered("abc"), "0.00");
}

} // namespace
