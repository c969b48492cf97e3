#pragma once
// A window's first size and place: what it wants, within its screen and within the smallest screen the program
// is used on (1024x600), its frame inside that room. The operator may enlarge it afterwards.

class QSize;
class QWidget;

// want is the size of the window's inside (without the frame).
void FitIntoSmallScreen(QWidget* window, QSize want);
