/*
 * Pins down the basic types the race data rests on: arrays that throw RangeError outside their
 * bounds, and texts that are cut to a fixed capacity. It also checks the scripted prompter that
 * stands in for the user in other tests.
 */
#include "core/race/Checked.h"
#include "core/race/Race.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

TEST(Array1, NumbersFromItsLowerBoundAndRefusesOutsideIndexes) {
    Array1<int, 1, 3> a;
    a[1] = 10;
    a[3] = 30;
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(a[3], 30);
    EXPECT_THROW(a[0], RangeError);
    EXPECT_THROW(a[4], RangeError);
    EXPECT_THROW(a[-1], RangeError);
}

TEST(Array1, RaceSlotsAndRunsKeepTheirBounds) {
    // The race record holds at least 1550 competitors and 3000 runs, so it is created on the heap
    // rather than on the stack.
    RaceType& r = *new RaceType;
    EXPECT_NO_THROW(r.Comps[1550]);
    EXPECT_THROW(r.Comps[1551], RangeError);
    EXPECT_NO_THROW(r.Runs[3000]);
    EXPECT_THROW(r.Runs[3001], RangeError);
    EXPECT_THROW(r.Runs[0], RangeError);
    delete &r;
}

TEST(FixedText, CutsOnAssignmentToItsCapacity) {
    FixedText<8> bib;
    bib = "123456789";
    EXPECT_EQ(bib.str(), "12345678");
    bib = std::string("F1");
    EXPECT_EQ(bib.str(), "F1");
    FixedText<4> state("Colorado");
    EXPECT_EQ(state.str(), "Colo");
    EXPECT_EQ(bib + "x", "F1x");
}

TEST(ScriptedPrompter, RecordsTextsAndAnswersFromTheScript) {
    ScopedPrompter p;
    p->Answer(MsgAnswer::Yes);
    EXPECT_TRUE(ConfirmYesNo("first?"));
    EXPECT_FALSE(ConfirmYesNo("second?")); // unscripted questions get No
    ShowError("Blank Bib !");
    // The two questions are recorded along with the error, which makes it the third message.
    ASSERT_EQ(p->Messages.size(), 3u);
    EXPECT_EQ(p->Messages[2].Kind, MsgKind::Error);
    EXPECT_EQ(p->Texts()[2], "Blank Bib !");
}
