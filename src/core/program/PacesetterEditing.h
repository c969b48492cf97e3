#pragma once
// What the two pacesetter dialogs decide: the list of the settings' 30 pacesetters as its grid shows them,
// the check and storing of that list, and the one line that the line dialog fills from the racer database's
// pacesetters, by hand, or empties.

#include "core/race/Checked.h"
#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of a pacesetter grid, as its cells hold it; the handicap is text until the list is stored.
struct PacesetterLine {
    std::string ID;
    std::string Name;
    std::string Handicap;
    bool operator==(const PacesetterLine&) const = default;
};

using PacesetterLinesType = Array1<PacesetterLine, 1, MaxPacesetters>;

// ---- The list dialog ----

// "   P" + n: the bib cell of line n.
std::string PacesetterBibText(int n);
// The settings' pacesetters as lines; a line without a name shows no handicap.
PacesetterLinesType PacesetterListLines();

// The errors that keep the list from being stored, one line each ending in "\r"; empty when it can be.
std::string PacesetterListErrors(const PacesetterLinesType& lines);

inline constexpr const char* PacesetterErrorsHeading = "The following errors need to be corrected:\r\r";

enum class PacesetterListClose { Stored, KeepOpen, Discarded };

// OK of the list dialog: a list without errors is stored in the settings, the courses that have the same
// pacesetter take his new handicap, the par times follow and the settings are saved. A list with errors is
// shown in a warning; OK there keeps the dialog open, Cancel closes it with nothing stored.
PacesetterListClose EditPacesettersOK(RaceType& race, const PacesetterLinesType& lines);

// ---- The line dialog ----

// The database's pacesetters whose "#" + display name holds the filter (trimmed, upper-cased), in index
// order; always at least one line (an empty one when nothing matches).
std::vector<PacesetterLine> PacesetterDatabaseLines(const std::string& filter);

enum class PacesetterSource { Database, Manual, Delete };

// OK of the line dialog. Selected is the chosen database line (nullptr when none). The database choice
// without a selected racer leaves the line as it was.
PacesetterLine PacesetterEditOK(PacesetterSource source, const PacesetterLine* selected, const std::string& manualName,
                                const std::string& manualHandicap, const PacesetterLine& current);
