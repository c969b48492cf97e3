#pragma once
// What the operator does on a timed course beyond arming: the keys of the start cell, false starts and
// finishes, putting a DNF back on course, chips, the racer pop-up's actions and the minimum time. Each action
// that changes the lists holds the screen's busy guard, so the poll tick never sees a half-moved list.

#include "core/timing/SingleCourseTiming.h"

#include <cstdint>
#include <string>

// What became of a key typed into the start cell.
enum class StartKeyOutcome {
    Dropped,   // nothing reaches the cell
    Typed,     // the (possibly upper-cased) key edits the cell
    ChipEntry, // a chip reader's prefix: the chip field takes the next keys
    Entered,   // Enter: the cell was resolved
};

// The start cell holds at most this many characters.
constexpr int StartCellLength = 8;

// The keys every start cell takes alike: a chip prefix, a bib's digits and letters (upper-cased, at most eight),
// Backspace and Tab are typed; Enter is only reported as Entered, for the screen to resolve the cell.
StartKeyOutcome StartCellKey(char& key, int cellLength);
// The start cell's text after a key StartCellKey found Typed (not Tab): Backspace takes the last character off,
// any other key is added.
std::string StartCellAfterKey(std::string cell, char key);

// key may be changed (lower case to capitals). cellLength is the start cell's text length before the key.
StartKeyOutcome StartGridKeyPress(SingleCourseTiming& t, char& key, int cellLength);

// "$" and "%": a start or a finish at the computer's time of day. False (with a beep) while an action holds
// the lists: the operator sees nothing happen and keys again.
bool KeyboardStart(SingleCourseTiming& t);
bool KeyboardFinish(SingleCourseTiming& t);

bool FalseStartButtonClick(TimedCourse& t);
bool FalseFinishButtonClick(TimedCourse& t);
// A click in the DNF list: asks, then puts the racer back on course in the place of its start.
bool TrashGridClick(TimedCourse& t, int Row);

// The code read from the chip field (digits, ended by "^"): its carrier is armed. Nobody carries it: the
// competitor editor registers a new competitor with the chip, who is armed; with the race full the error
// "Too many competitors!" is shown. False when nobody was armed.
bool ChipEntered(TimedCourse& t, const std::string& Code);

// The competitor editor on one competitor; true when he was stored back (OK or New Comp), and the race then
// needs to be sent. New Comp goes on to the main window's new-competitor command.
bool EditCompetitor(RaceType& race, CompType& Comp);

// The index of the competitor whose bib matches, both upper-cased; 0 for none.
int LookupBib(const RaceType& race, const std::string& Bib);

// ---- The racer pop-up ----

enum PopUpAction {
    PopUpCancel = 0,
    PopUpDNF = 1,
    PopUpEdit = 2,
    PopUpPassedBib = 3,
    PopUpWasPassedBy = 4,
    PopUpSwapWithStart = 5,
    PopUpSwapWithFinisher = 6,
    PopUpDSQ = 7,
};

struct PopUpEntries {
    std::string Caption;
    bool DNF = false;
    bool DSQ = false;
    std::string DSQCaption = "DS&Q";
    bool Edit = false;
    bool PassedBib = false;
    std::string PassedBibCaption = "&Passed bib . . .";
    bool PassedBy = false;
    std::string PassedByCaption = "&Was passed by bib . . .";
    bool SwapWithStart = false;
    bool SwapWithFinisher = false;
};

// The racer a pop-up was opened for: the list, its row and the run that row shows. The run is fixed when the
// pop-up opens, so a newer run of the same racer is never touched by it.
struct PopUpTarget {
    int ListCode = 0;
    int Row = 0;
    std::string Bib;
    int RunNo = 0; // 0 when the racer has no run on the course
};

// The run shown by a row of a list: the latest run on course for the start and on-course lists; for the
// finished list the latest run that has a finish (a finisher who started again keeps the finished run).
int RunOfRow(const TimedCourse& t, int ListCode, const std::string& Bib);

PopUpEntries PreparePopUp(const TimedCourse& t, const PopUpTarget& target);
// Carries out an action chosen in the pop-up, then resolves the start cell and resets the finished list's
// selection.
void CarryOutPopUpAction(TimedCourse& t, const PopUpTarget& target, int Action);

// ---- Minimum time ----

// "0", seconds ("45", "90.5") or minutes and seconds ("1:30", "1:30.5") into ms; an empty text is none.
// False for a negative, malformed or too large value: the minimum time is then left as it was.
bool ReadMinimumTime(const std::string& Text, int32_t& Ms);

// ---- Remote registration ----

// The frame that carries a typed message to a remote registration station. The markup characters of the
// text are escaped and line breaks become blanks, so a message can never close or open a frame.
std::string RemoteMessageFrame(const std::string& Text);

inline constexpr const char* MinimumTimeNotReadMessage =
    "Minimum Time\r\rGive the time as seconds (sss) or minutes and seconds (m:ss), or 0 for none.\rThe minimum "
    "time is unchanged.";
