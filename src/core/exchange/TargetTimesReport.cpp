#include "core/exchange/TargetTimesReport.h"

#include "core/exchange/ReportLines.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Race.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <cmath>

namespace {

std::string CourseCaption(int course) {
    return CourseName(course) + " Course";
}

std::string GroupLabel(int g) {
    std::string label;
    // AgeLimit holds the last age of each group: with limits 4 and 6 for groups 1 and 2, group 2
    // reads " 5-6". The last group is open and shows its first age with a plus sign.
    if (g == 1)
        label = " 1-" + std::to_string(AgeLimit[1]);
    else if (g == NumAgeGroups)
        label = "   " + std::to_string(AgeLimit[NumAgeGroups - 1] + 1) + "+";
    else
        label = IntToStrRight(AgeLimit[g - 1] + 1, 2) + "-" + std::to_string(AgeLimit[g]);
    return PadRight(label, 7);
}

char MedalOfTime(RaceType& race, int course, int32_t time, int32_t age, char sex) {
    return MedalLetterForHandicap(HandicapFromTime(race, course, time), age, sex, ' ', CourseGS_SL(race, course));
}

} // namespace

TargetTimesSelectionType TargetTimesSelection(RaceType& race, int Checked) {
    TargetTimesSelectionType s;
    s.LeftCaption = CourseCaption(1);
    s.RightCaption = CourseCaption(2);
    // A par time of 0 means none yet. With a single par time that course is checked whatever the
    // caller passed; with none, Checked stays 0.
    const bool left = race.Header.ParTime[1] != 0, right = race.Header.ParTime[2] != 0;
    if (left && right) {
        s.LeftEnabled = s.RightEnabled = s.BothEnabled = true;
        s.Checked = Checked == 0 ? TargetBothCourses : Checked;
    } else if (left) {
        s.LeftEnabled = true;
        s.Checked = TargetLeftCourse;
        s.Note = "No Par Time for " + s.RightCaption + " yet!";
    } else if (right) {
        s.RightEnabled = true;
        s.Checked = TargetRightCourse;
        s.Note = "No Par Time for " + s.LeftCaption + " yet!";
    } else {
        s.Note = "No selections available because there are no Par Times yet!";
    }
    return s;
}

int32_t TargetTime(RaceType& race, int Course, int Row, int Group) {
    const int32_t par = race.Header.ParTime[Course];
    // A par of a day or more is no time of this race: it has no target times.
    if (par <= 0 || par >= MsPerDay) return 0;
    const int gs = CourseGS_SL(race, Course);
    const int32_t standard = MedalStandards[gs][Row][Group];
    // Every column starts from its own standard: nothing carries over from the column before.
    const double exact = (standard + 100 + 0.9949999) * par / 100 + 0.000001;
    int32_t t = static_cast<int32_t>(std::nearbyint(exact)) / 10 * 10;
    const int32_t age = AgeLimit[Group] - 1;
    const char sex = Row % 2 == 0 ? 'M' : 'F';
    if (MedalOfTime(race, Course, t, age, sex) == MedalOfTime(race, Course, t + 10, age, sex)) t -= 10;
    return t;
}

void TargetTimes(RaceType& race, ReportBuffer& Report, int Courses) {
    Report.Clear(TargetTimesReport);
    const bool both = Courses == TargetBothCourses;
    Report.TargetTimesBothCourses = both;
    Report.TargetTimesCourse = both ? "Both Courses" : CourseCaption(Courses);
    Report.ReportHeader(race, 0, 0, 0);
    // Takes two lines back from the count after the header, so the table starts that much higher.
    Report.LineCount -= 2;
    Report.AddLine("");
    for (int g = 1; g <= NumAgeGroups; ++g) {
        if (g == 15 && both) Report.AddLine(std::string(80, '_'));
        std::string label = GroupLabel(g);
        for (int course = 1; course <= 2; ++course) {
            if (!both && course != Courses) continue;
            std::string s = label;
            if (both) s += PadRight(CourseCaption(course), 6);
            for (int row = 2; row <= 9; ++row) {
                s += ReportTime(TargetTime(race, course, row, g), 8);
                // Rows come in pairs, even for men and odd for women; the extra blanks close each
                // pair.
                if (row % 2 == 1) s += "  ";
            }
            Report.AddLine(s);
            // With both courses, the group's second line has blanks of the label's width, so the
            // columns stay aligned.
            label = Spaces(7);
        }
        if (g < NumAgeGroups)
            Report.AddLine("");
        else if (!both)
            Report.LineCount -= 1;
    }
}
