#pragma once
// What the controls of the race header page do to the race and the settings: the pacesetter choices, the
// pace times with the par times that follow them, the series name and the default price. The page binds
// its controls to these routines and to the records (HeaderPage, Race.Header, Defaults).

#include "core/files/Defaults.h"
#include "core/race/Race.h"

#include <string>
#include <vector>

// "P" + number (3) + name (24) + handicap: one entry of the pacesetter choices.
std::string PacesetterEntryText(int number, const PacesetterType& pacesetter);
// The entries of the settings' pacesetters that have a name, in number order.
std::vector<std::string> PacesetterEntries();
// The entry text of the course's chosen pacesetter; empty when the course has none.
std::string CoursePacesetterText(RaceType& race, int course);

inline constexpr const char* NoPacesettersQuestion =
    "Sorry, you don't have any pacesetters to choose from yet.\r\rTo add Pacesetters use the 'Edit Pacesetters' "
    "option\r\rAdd Pacesetters now?";

// A timing screen wrote the course's pacesetter as it shows him (the race header already holds him and his
// time). The page keeps those texts while the header holds that pacesetter and that time.
void PacesetterTimedOnScreen(RaceType& race, int course, const std::string& comboText, const std::string& timeText);
// What the course's pacesetter choice and pace-time box show: the texts a timing screen wrote while they
// still stand for the header, otherwise the header's own.
std::string PaceComboShownText(RaceType& race, int course);
std::string PaceTimeShownText(RaceType& race, int course);

// An entry was picked: the course takes that pacesetter and the par times follow.
void PacesetterChosen(RaceType& race, int course, const std::string& entryText);
// A pace time is being typed. Once it has two decimals the par time it would give is shown (Label, true);
// nothing is stored yet. False: the label stays as it is.
bool PaceTimeTyped(RaceType& race, int course, const std::string& text, std::string& label);
// The pace-time box was left: the time is stored and the par times follow. Returns the box's new text.
std::string PaceTimeEntered(RaceType& race, int course, const std::string& text);
// The par time of the course as its label shows it; empty without one.
std::string ParTimeLabelText(RaceType& race, int course);
// The pace time as its box shows it; empty without one.
std::string PaceTimeText(RaceType& race, int course);
// Characters the pace-time boxes accept as typed.
bool PaceTimeKeyAccepted(char key);

// The series name as it is kept: apostrophes become grave accents, blanks at both ends go.
std::string SeriesNameLeft(const std::string& text);

// The default price box was left: the price is stored in cents; returns the box's new text.
std::string DefaultPriceEntered(const std::string& text);

// The texts of the information buttons and questions of the page.
inline constexpr const char* DefaultPriceInformation =
    "The software can track your Velmora Income.\r\rThe value in this field will act as the default amount "
    "set\rin each competitor record when created. You can change it\ror 'Comp' the racer as needed from the "
    "competitor screen.\r\rA 'Financial Report' can be printed showing how much was\rpaid by each person.\r\rThis "
    "way you can see exactly how much you should have at\rthe end of the day and where it came from";
inline constexpr const char* SecondRunInformation =
    "This option is useful if you want a 2 run race but\rdoing it 1 run at a time. For example: if you do "
    "a\rfirst run as normal and then completely reset the\rcourse, you could check this box before "
    "starting\rthe second 'run' and all the times including pace-\rsetter information would go in the other "
    "course.\rYou would end up with two runs, two pacesetter\rtimes and corresponding par times.\r\rThis only "
    "changes the way the 'Single Course\rTiming' screen behaves";
// Paragraphs only: the message box wraps the lines itself.
inline constexpr const char* RaceSeriesInformation =
    "Velmora Race Series\r\r"
    "Series Name: every race of a series carries exactly the same series name. The name must be unique "
    "across all resorts, so include your resort or club in it.\r\r"
    "Scoring Method: how the races of the series are scored. The methods are explained on "
    "www.velmora.example.\r\r"
    "Number of races that count: with a number other than 'All' only each competitor's best results "
    "count and the worst ones beyond that number are dropped. For example, in a series of 7 races "
    "where the best 5 count, each competitor's 2 worst results are dropped.\r\r"
    "All races of a series must have exactly the same series name and scoring method.\r\r"
    "A race that is corrected is recalculated for the series when it is sent again.";
inline constexpr const char* ClearSeriesNamesQuestion = "This will clear the list of Series Names.\r\rContinue?";
inline constexpr const char* ExistingRaceWarning = "A race with this name already exists!\r\r";
