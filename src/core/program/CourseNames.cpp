/*
 * Checks the two course names and stores them in Defaults. CourseNameOf brings each text to a
 * uniform spelling, CourseNamesProblem returns the first objection or an empty string, and
 * CourseDescriptionsOK warns or saves.
 */
#include "core/program/CourseNames.h"

#include "core/files/Defaults.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

// Blanks and case do not matter: " red " returns the list's own "Red". Any other text comes back
// trimmed, for the caller to judge.
std::string CourseNameOf(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    for (const char* colour : CourseNameChoices)
        if (EqualNoCase(trimmed, colour)) return colour;
    return trimmed;
}

std::string CourseNamesProblem(const std::string& left, const std::string& right) {
    const std::string names[2] = {CourseNameOf(left), CourseNameOf(right)};
    for (const std::string& name : names) {
        if (name.empty()) return "Each course needs a name.";
        bool colour = false;
        for (const char* choice : CourseNameChoices)
            colour = colour || name == choice;
        if (!colour) return "'" + name + "' is not one of the course names Red, Blue, Yellow and Green.";
    }
    if (names[0] == names[1])
        return "The two courses need different names.\r\rThe runs editor and the timing screens find a course by "
               "its name and by its first letter.";
    return "";
}

bool CourseDescriptionsOK(const std::string& left, const std::string& right) {
    const std::string problem = CourseNamesProblem(left, right);
    if (!problem.empty()) {
        ShowWarning(problem);
        return false;
    }
    // Reached only when both names passed, so a refused pair leaves both defaults as they were.
    Defaults.Course1Name = CourseNameOf(left);
    Defaults.Course2Name = CourseNameOf(right);
    return true;
}
