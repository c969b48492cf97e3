#pragma once
// The target-times table: for every age group, sex and medal the slowest time that still earns the medal on
// the chosen course or courses, and the course choice that comes before it.

#include "core/exchange/ReportBuffer.h"

#include <string>

constexpr int TargetLeftCourse = 1;
constexpr int TargetRightCourse = 2;
constexpr int TargetBothCourses = 3;

// What the course-choice window shows: captions, which buttons can be used, which is checked (0 none) and
// its note.
struct TargetTimesSelectionType {
    std::string LeftCaption, RightCaption;
    bool LeftEnabled = false, RightEnabled = false, BothEnabled = false;
    int Checked = 0;
    std::string Note;
};
// Checked: the button checked before the window is shown (the window starts with both courses).
TargetTimesSelectionType TargetTimesSelection(RaceType& race, int Checked);

// The slowest time on Course that earns the medal of standard row Row (2..9) in age group Group.
int32_t TargetTime(RaceType& race, int Course, int Row, int Group);

// Builds the table for the chosen courses (TargetLeftCourse, TargetRightCourse or TargetBothCourses). The
// caller asks for the courses first, so that a cancelled choice leaves the preview as it was.
void TargetTimes(RaceType& race, ReportBuffer& Report, int Courses);
