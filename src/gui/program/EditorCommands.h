#pragma once
// The main window's commands of the pacesetter list, the viewers and small editors, and the import of a
// timing-result file: the menu items and the header page's league rules button, with their handlers.

class QWidget;
class TMainForm;
class TViewVLMPointsForm;
class THighSchoolExplanationForm;

// Edit > "Edit &Pacesetters", "&Course Descriptions"; View > "&Discounts", "&Handicap Tables" > "&Male" /
// "&Female", "VLM Points"; File > "&Import" > "Import Brower Timing File"; the league rules button. The two
// viewers that live as long as the program are passed in; the others are created for each use.
void AddEditorCommands(TMainForm& main, TViewVLMPointsForm& points, THighSchoolExplanationForm& rules);

// The handlers, each showing its window modally over Parent.
void Pacesetters1Click(QWidget* parent);
void CourseDescriptions1Click(QWidget* parent);
void Discounts1Click(QWidget* parent);
// TableOffset 0 men (Male3), 1 women (Female3).
void HandicapTableClick(QWidget* parent, int tableOffset);
