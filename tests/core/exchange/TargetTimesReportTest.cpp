/*
 * Checks the target times report from the choice of courses to the printed page.
 * TargetTimesSelection decides from the par times what may be chosen, TargetTime gives the time
 * for one course, row and age group, and TargetTimes lays these out in the report buffer. The
 * medal test runs the calculation backwards through the scoring functions, so a change in either
 * direction of the rule shows up here.
 */
#include "core/exchange/TargetTimesReport.h"

#include "core/exchange/ReportCommands.h"
#include "core/exchange/ReportTestRace.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <gtest/gtest.h>

class TargetTimesReportTest : public ReportRaceTest {
protected:
    ReportBuffer r;
};

TEST_F(TargetTimesReportTest, SelectionOffersTheCoursesThatHaveAParTime) {
    const struct {
        int32_t Par1, Par2;
        int CheckedBefore;
        bool Left, Right, Both;
        int Checked;
        const char* Note;
    } cases[] = {
        {40000, 44000, 0, true, true, true, TargetBothCourses, ""},
        {40000, 44000, TargetRightCourse, true, true, true, TargetRightCourse, ""},
        {40000, 0, TargetBothCourses, true, false, false, TargetLeftCourse, "No Par Time for Blue Course yet!"},
        {0, 44000, TargetBothCourses, false, true, false, TargetRightCourse, "No Par Time for Red Course yet!"},
        {0, 0, TargetBothCourses, false, false, false, 0,
         "No selections available because there are no Par Times yet!"},
    };
    // With one par missing, that course and the choice of both are disabled, and an earlier choice
    // of both falls back to the course that remains: pars 40000 and 0 give TargetLeftCourse.
    for (const auto& c : cases) {
        SetPars(c.Par1, c.Par2);
        const TargetTimesSelectionType s = TargetTimesSelection(Race, c.CheckedBefore);
        EXPECT_EQ(s.LeftCaption, "Red Course");
        EXPECT_EQ(s.RightCaption, "Blue Course");
        EXPECT_EQ(s.LeftEnabled, c.Left);
        EXPECT_EQ(s.RightEnabled, c.Right);
        EXPECT_EQ(s.BothEnabled, c.Both);
        EXPECT_EQ(s.Checked, c.Checked);
        EXPECT_EQ(s.Note, c.Note);
    }
}

TEST_F(TargetTimesReportTest, AParOfADayOrMoreHasNoTargetTimes) {
    // The last value lies just below the int32_t limit of 2147483647, where adding to the par
    // could overflow.
    for (int32_t par : {MsPerDay, 720000000, 2147483000}) {
        SetPars(par, par);
        for (int course = 1; course <= 2; ++course)
            for (int g = 1; g <= NumAgeGroups; ++g)
                for (int row = 2; row <= 9; ++row)
                    EXPECT_EQ(TargetTime(Race, course, row, g), 0) << par;
    }
}

TEST_F(TargetTimesReportTest, EveryTargetTimeIsTheSlowestThatStillEarnsItsMedal) {
    SetPars(40590, 44000);
    Race.HeaderPage.SlalomRight = true;
    // Indexed by row - 2, with two rows to a medal: men on the even row, women on the odd one. Row
    // 5 is therefore G for women.
    const char medals[] = {'D', 'D', 'G', 'G', 'S', 'S', 'B', 'B'};
    for (int course = 1; course <= 2; ++course)
        for (int g = 1; g <= NumAgeGroups; ++g)
            for (int row = 2; row <= 9; ++row) {
                const int32_t t = TargetTime(Race, course, row, g);
                const char sex = row % 2 == 0 ? 'M' : 'F';
                const auto medal = [&](int32_t time) {
                    return MedalLetterForHandicap(HandicapFromTime(Race, course, time), AgeLimit[g] - 1, sex, ' ',
                                                  CourseGS_SL(Race, course));
                };
                // Times are milliseconds in whole hundredths, so 10 is the smallest step: t must
                // still earn the medal and t + 10 must miss it.
                EXPECT_EQ(t % 10, 0);
                EXPECT_EQ(medal(t), medals[row - 2]) << course << " " << g << " " << row;
                EXPECT_NE(medal(t + 10), medals[row - 2]) << course << " " << g << " " << row;
            }
}

TEST_F(TargetTimesReportTest, OneCourseFitsOnOnePageWithTheCourseInTheTitle) {
    SetPar(1, "Pat Pace", 0, 40590, 40590);
    TargetTimes(Race, r, TargetLeftCourse);
    EXPECT_EQ(r.Lines[0], PadRight(CenterText("VELMORA TARGET TIMES - Red Course", 80), 80));
    r.FinishReport();
    EXPECT_EQ(CountPageMarkers(r.Lines), 1);
    EXPECT_EQ(r.Lines[11], "");
    // Seven characters of age label and eight of time make the fifteen compared here.
    EXPECT_EQ(r.Lines[12].substr(0, 15), " 1-5   " + FormatTime(TargetTime(Race, 1, 2, 1), 8, 2));
}

TEST_F(TargetTimesReportTest, AChoiceNotConfirmedLeavesThePreviewAsItWas) {
    r.Clear(1);
    r.AddLine("earlier report");
    // The final 0 means that no course was chosen. The command must return before it clears the
    // buffer, or the earlier lines and report type would be lost.
    EXPECT_FALSE(RunReportCommand(Race, ReportCommand::TargetTimes, 1, 0, r, 0));
    EXPECT_EQ(r.Lines, std::vector<std::string>{"earlier report"});
    EXPECT_EQ(r.ReportType, 1);
}
