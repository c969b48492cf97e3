#pragma once
// What the timing screens' windows do alike: their lists as tables that show a timing grid, the column widths
// that grow with the window, and the buttons for the minimum time and the look-up of a bib.

#include "core/race/Race.h"
#include "core/timing/TimingGrid.h"

#include <cstdint>
#include <functional>
#include <string>

class QKeyEvent;
class QLineEdit;
class QPoint;
class QTableWidget;
class QTimer;
class QWidget;
class TimedCourse;
class TTimingPopUpForm;

// A list without headers, selected a cell at a time, that the operator never edits in place.
QTableWidget* MakeTimingList(QWidget* parent, const char* name, int cols, int rows);
// The table shows the grid: only the cells whose text changed are written.
void ShowTimingGrid(const TimingGrid& grid, QTableWidget* table);
// The base widths of the columns, with the extra pixels dealt one at a time to the columns in turn.
void SetTimingColumnWidths(QTableWidget* table, const int* baseWidths, int count, int extra);
// "Min. Time": asks for the minimum time; false when it was cancelled or not read (after the error).
bool AskMinimumTime(QWidget* parent, int32_t& Ms);
// "Lookup / Edit": asks for a bib and opens the editor on its competitor.
void LookupAndEditBib(const RaceType& race);
// The racer pop-up over one course's lists at the given place: the racer's entries, the operator's choice and
// the action carried out, the course's busy guard held throughout. Only the screen's own poll timer waits
// while the pop-up shows: Pause stops it and says whether it ran, Resume starts it again if it did.
void RacerPopUpOnCourse(TTimingPopUpForm& popUp, TimedCourse& course, int ListCode, const std::string& Bib,
                        const QPoint& at, const std::function<bool()>& Pause, const std::function<void()>& Resume);
// The same for a screen's model that runs its poll timer (PollTimerRunning, StopPollTimer, StartPollTimer)
// while it is Showing.
template <class Screen>
void RacerPopUpOnScreen(Screen& screen, TTimingPopUpForm& popUp, TimedCourse& course, int ListCode,
                        const std::string& Bib, const QPoint& at) {
    RacerPopUpOnCourse(
        popUp, course, ListCode, Bib, at,
        [&screen] {
            const bool wasPolling = screen.PollTimerRunning();
            if (wasPolling) screen.StopPollTimer();
            return wasPolling;
        },
        [&screen] {
            if (screen.Showing()) screen.StartPollTimer();
        });
}
// The screen's start cell takes the keys now and again once the window system has activated the window a
// closed dialog gave back.
void FocusAfterDialog(QWidget* screen, const std::function<void()>& FocusStartCell);
// The character a key gives a start cell: Enter, Backspace and Tab as their control codes, else the key's one
// character. False for a key that gives none (arrows and the like move about the list).
bool StartCellCharacter(const QKeyEvent* key, char& c);
// A key in a screen's chip field: a digit goes into the field (false); "^" ends the code, hides the field and
// hands its text to Entered; any other key is dropped.
bool ChipFieldKey(const QKeyEvent* key, QLineEdit* field, const std::function<void(const std::string&)>& Entered);
// Starts or stops one of a screen's timers.
void SetTimerRunning(QTimer* timer, bool on);
