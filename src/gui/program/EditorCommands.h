#pragma once
// The main window's commands of the pacesetter list and of the viewers and small editors that are created
// for each use; the main window's menus call them.

class QWidget;

// Each shows its window modally over Parent and frees it.
void Pacesetters1Click(QWidget* parent);
// The settings are saved afterwards whatever the operator chose.
void CourseDescriptions1Click(QWidget* parent);
void Discounts1Click(QWidget* parent);
// TableOffset 0 men (Male3), 1 women (Female3).
void HandicapTableClick(QWidget* parent, int tableOffset);
