#pragma once
// The names of the two courses as the course-name editor changes them. The runs editor, the timing screens
// and the imports find a course by its name and by its first letter, and the settings file keeps only the
// four colours, so a pair is stored only when both are colours and they differ.

#include <array>
#include <string>

// The lists of both choices, in their order.
inline constexpr std::array<const char*, 4> CourseNameChoices = {"Red", "Blue", "Yellow", "Green"};

// The colour a typed name stands for (case does not count, blanks at both ends go); the text itself when
// it names none.
std::string CourseNameOf(const std::string& text);
// Why the pair cannot be stored; empty when it can.
std::string CourseNamesProblem(const std::string& left, const std::string& right);

// OK of the course-name editor: the names are stored as courses 1 and 2 (true), or the problem is shown and
// nothing changes (false: the editor stays open).
bool CourseDescriptionsOK(const std::string& left, const std::string& right);
