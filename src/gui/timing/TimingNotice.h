#pragma once
// What timing had to tell the operator without stopping (a full run pool, a printer or scoreboard that failed):
// a line on the timing screen with its OK button, shown until he dismisses it, a newer one replaces it or the
// screen shows again. And the window's refresh after a tick, whose messages become that notice too.

#include <functional>

class CourseTimer;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

struct TimingNotice {
    QLabel* Label = nullptr;
    QPushButton* OKButton = nullptr;
};

// Adds the notice of Timer, hidden, to Layout. A click on its button dismisses the notice and then runs
// Dismissed (the screen shows its model again and gives the keys back to its start cell).
TimingNotice AddTimingNotice(QWidget* screen, QBoxLayout* layout, CourseTimer& timer, std::function<void()> dismissed);
// The notice shows what Timer's holds, and hides when that is empty.
void ShowTimingNotice(const TimingNotice& notice, const CourseTimer& timer);
// The lists shown after a tick: a save that fails while they are shown, or any failure of showing them, is a
// notice too.
void ShowAfterTick(CourseTimer& timer, const std::function<void()>& show);
