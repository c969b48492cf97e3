#pragma once
// Results typed in by hand from a stopwatch, a timer's printout or a hand list: a bib, the course and the
// result (a time, DNF or DSQ), each stored as a new run of the racer on that course without times of day.
// The window shows the three fields; this model says what each key and each move of the focus does to them.
//
// A result is stored once, when Enter is pressed in the result field; leaving the field stores nothing. A
// racer on course on the timing screen that shows gets no result here: that screen finishes the run it
// started, and a further run would take its finish.

#include "core/race/RaceDecl.h"
#include "core/timing/TimedRaceKeeper.h"

#include <string>

enum class TimeEntryField { Bib, Course, Result };

class TimeEntryModel {
public:
    explicit TimeEntryModel(RaceType& race);

    // What the fields show (Windows-1252 text).
    std::string Bib;
    std::string Course; // the chosen course's name; empty while none is chosen
    std::string Result;
    bool DualCourse = true; // "Dual Course Race": the course is asked for; else every result goes to course 1

    // The chosen course, 1 or 2; 0 while none is.
    int CourseNumber() const { return courseNumber_; }
    // The key shown beside the course field, e.g. "R=Red/B=Blue". Courses whose names begin with the same
    // letter (or a course without a name) are shown by number: "1=Red/2=Rapid".
    std::string CourseKey() const;

    // The window shows with the settings' course names: the fields are empty and the bib has the focus.
    void FormShow(const std::string& Course1Name, const std::string& Course2Name);
    // The focus came into the bib field: a new entry begins.
    void BibEditEnter();
    // Enter in the bib field: where the focus goes.
    TimeEntryField BibEnterKey() const;

    // The focus came into the course or the result field: the bib is looked up (created when the operator
    // says so). Gives where the focus belongs, and in SelectRow the racer's row of the competitor grid (0 for
    // none, or for a forerunner or pacesetter, who has no row).
    TimeEntryField ResultEditEnter(TimeEntryField Entered, int& SelectRow);
    // A key typed into the course field: true when it chose a course, and the focus goes to the result. A
    // course's first letter in either case chooses it, and "1" and "2" always choose by number; every other
    // key is dropped.
    bool CourseKeyPress(char Key);
    // A key typed into the result field: "F" makes the result "DNF" and "Q" "DSQ", in either case, and the key
    // is taken (true); every other key is typed as usual (false).
    bool ResultKeyPress(char Key);
    // Enter in the result field stores the result. Gives Bib when it was stored, or when there was no result
    // to store; otherwise the field the operator has to mend, after saying why (the fields are kept).
    TimeEntryField ResultEnterKey();
    // "Dual Course Race" ticked or not; the bib gets the focus.
    void CheckBox1Click(bool Ticked);

    // Which course a key chooses; 0 for none.
    int CourseOfKey(char Key) const;

private:
    bool OnCourse(const std::string& bib) const;
    // The course field as a new entry begins.
    void ResetCourse();
    void Store(CompType& comp, int course, const std::string& normalized);

    RaceType& race_;
    std::string course1Name_;
    std::string course2Name_;
    int courseNumber_ = 0;
    TimedRaceKeeper keeper_;
};

// The warning of a bib whose racer is on course.
std::string OnCourseEntryMessage(const std::string& Bib);
// The warning of a result that is not DNF, DSQ or a time of at least a hundredth.
std::string UnreadableResultMessage(const std::string& Result);
