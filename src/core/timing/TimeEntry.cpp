/*
 * Turns a typed bib, course and result into a new stored run and tells the window where the focus
 * goes next. Entering the bib field clears the entry, entering a later field looks the racer up,
 * and Enter in the result field checks again before it stores. The handlers share the public field
 * texts and courseNumber_, where 0 means that a course still has to be chosen. FormShow has to
 * come first, since it supplies the course names that the other steps copy and compare.
 */
#include "core/timing/TimeEntry.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/CourseTiming.h"
#include "core/timing/RacersOnCourse.h"

namespace {

// A course's letter, in capitals; 0 for a course without a name.
char CourseLetter(const std::string& name) {
    return name.empty() ? '\0' : UpCase(name[0]);
}

} // namespace

std::string OnCourseEntryMessage(const std::string& Bib) {
    return "Bib " + Bib + " is on course: the timing screen times this run.\r\rNo result was entered.";
}

std::string UnreadableResultMessage(const std::string& Result) {
    return "The result '" + Result +
           "' was not stored.\r\rA result can be DNF, DSQ, F, Q or time as mm:ss.hh, sss.hh or mmsshh.";
}

TimeEntryModel::TimeEntryModel(RaceType& race) : race_(race) {}

std::string TimeEntryModel::CourseKey() const {
    const char l1 = CourseLetter(course1Name_);
    const char l2 = CourseLetter(course2Name_);
    // A letter works as a key only when both courses have one and the two differ, ignoring case:
    // "Red" and "rapid" are shown by number.
    if (l1 == '\0' || l2 == '\0' || l1 == l2) return "1=" + course1Name_ + "/2=" + course2Name_;
    return std::string(1, course1Name_[0]) + "=" + course1Name_ + "/" + course2Name_[0] + "=" + course2Name_;
}

void TimeEntryModel::FormShow(const std::string& Course1Name, const std::string& Course2Name) {
    course1Name_ = Course1Name;
    course2Name_ = Course2Name;
    // Comes after the names are set, because a single-course race copies course 1's name into the
    // course field.
    BibEditEnter();
}

void TimeEntryModel::BibEditEnter() {
    Bib.clear();
    Result.clear();
    ResetCourse();
}

void TimeEntryModel::ResetCourse() {
    // A dual-course race asks for the course again; otherwise it is always course 1.
    courseNumber_ = DualCourse ? 0 : 1;
    Course = DualCourse ? std::string() : course1Name_;
}

TimeEntryField TimeEntryModel::BibEnterKey() const {
    return DualCourse ? TimeEntryField::Course : TimeEntryField::Result;
}

bool TimeEntryModel::OnCourse(const std::string& bib) const {
    return Installed<RacersOnCourse>::Get().BibOnCourse(bib);
}

TimeEntryField TimeEntryModel::ResultEditEnter(TimeEntryField Entered, int& SelectRow) {
    SelectRow = 0;
    if (Bib.empty()) return TimeEntryField::Bib;
    int index = 0;
    GetOrCreateComp(race_, Bib, index, Defaults.Pacesetter);
    // This second lookup decides: if the bib still names nobody, the field is emptied for another
    // try.
    if (!FindCompByBib(race_, Bib, index)) {
        Bib.clear();
        return TimeEntryField::Bib;
    }
    if (index <= race_.NumComps) SelectRow = index;
    if (OnCourse(race_.Comps[index].Bib)) {
        ShowWarning(OnCourseEntryMessage(race_.Comps[index].Bib));
        return TimeEntryField::Bib;
    }
    if (DualCourse && courseNumber_ == 0) return TimeEntryField::Course;
    return Entered;
}

int TimeEntryModel::CourseOfKey(char Key) const {
    // By number whatever the names, so that two courses of one letter are both reachable.
    if (Key == '1' || Key == '2') return Key - '0';
    const char key = UpCase(Key);
    // A course without a name has the letter 0 too, so a zero key would otherwise choose it.
    if (key == '\0') return 0;
    if (key == CourseLetter(course1Name_)) return 1;
    if (key == CourseLetter(course2Name_)) return 2;
    return 0;
}

bool TimeEntryModel::CourseKeyPress(char Key) {
    const int course = CourseOfKey(Key);
    if (course == 0) return false;
    courseNumber_ = course;
    Course = course == 1 ? course1Name_ : course2Name_;
    return true;
}

// The letter replaces whatever was typed before it, so typing D, S, Q also ends as "DSQ".
bool TimeEntryModel::ResultKeyPress(char Key) {
    const char key = UpCase(Key);
    if (key == 'F') {
        Result = "DNF";
        return true;
    }
    if (key == 'Q') {
        Result = "DSQ";
        return true;
    }
    return false;
}

TimeEntryField TimeEntryModel::ResultEnterKey() {
    if (Result.empty()) return TimeEntryField::Bib;
    if (Bib.empty()) return TimeEntryField::Bib;
    if (courseNumber_ == 0) return TimeEntryField::Course;
    // Works on a copy, so the warning quotes the text as typed and the field keeps it for
    // correction.
    std::string normalized = Result;
    NormalizeResult(normalized);
    // A finish of less than a hundredth would count as the fastest run of the race.
    const bool readable = normalized == "DNF" || normalized == "DSQ" || StrToIntSafe(normalized) >= 10;
    if (!readable) {
        ShowWarning(UnreadableResultMessage(Result));
        return TimeEntryField::Result;
    }
    int index = 0;
    GetOrCreateComp(race_, Bib, index, Defaults.Pacesetter);
    if (index == 0) return TimeEntryField::Bib;
    CompType& comp = race_.Comps[index];
    // A start may have come in since the bib was typed.
    if (OnCourse(comp.Bib)) {
        ShowWarning(OnCourseEntryMessage(comp.Bib));
        return TimeEntryField::Result;
    }
    Store(comp, courseNumber_, normalized);
    return TimeEntryField::Bib;
}

void TimeEntryModel::Store(CompType& comp, int course, const std::string& normalized) {
    // Counts the racer's runs on this course only: with two there, the result goes to run 3 and
    // the earlier ones stay.
    RunType* run = GetRun(race_, comp, CountRuns(race_, comp, course) + 1, course);
    if (normalized == "DNF" || normalized == "DSQ") {
        run->Status = normalized == "DNF" ? RunDNF : RunDSQ;
        run->StartTOD = 0;
        run->FinishTOD = 0;
    } else {
        SetElapsedRun(*run, StrToIntSafe(normalized));
    }
    ForgetChangedResultMark(comp);
    // On disk before the fields clear for the next entry, as every timed result is.
    if (!DataPath.empty()) keeper_.KeepOnDisk(race_, DataPath);
}

void TimeEntryModel::CheckBox1Click(bool Ticked) {
    // Set before the reset, which reads it: ticked puts the course back to 0, unticked picks
    // course 1.
    DualCourse = Ticked;
    ResetCourse();
}
