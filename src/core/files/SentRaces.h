#pragma once
// The list of sent races: for every race saved with competitors, whether its file is still to be uploaded,
// must not be, or was uploaded (when and how). The sent-races window shows these rows; the settings file
// keeps them.

#include "core/race/Checked.h"
#include "core/race/RaceDecl.h"

#include <string>
#include <vector>

struct SentRaceRow {
    std::string Status; // "  not yet", "resend", "don't send", "can't find", "   sent"
    std::string Method; // "direct" after an upload, "  -" when marked sent by hand
    std::string Date;   // upload time "m/d/yy h:nn am/pm", "  -" when marked sent by hand
    std::string File;   // race file name, no folder
    bool operator==(const SentRaceRow&) const = default;
};

struct SentRacesType {
    // Rows 1.. of the list (row 0 of the window is its header). There is always at least one row; an empty list
    // is one empty row.
    std::vector<SentRaceRow> Rows{SentRaceRow{}};

    // The window's row count, header included.
    int RowCount() const { return static_cast<int>(Rows.size()) + 1; }
    // Row r, 1..RowCount() - 1; throws RangeError outside.
    SentRaceRow& Row(int r);
    const SentRaceRow& Row(int r) const;
    void AddRow() { Rows.emplace_back(); }
    bool operator==(const SentRacesType&) const = default;
};

extern SentRacesType SentRaces;

// Back to one empty row.
void ClearSentRaces();

// The first row whose file is FileName, 0 when none.
int RowForFile(const std::string& FileName);
// The code of a row's status: 0 to send ("not yet", "resend"), 1 not to send ("don't send", "can't find"), 2 sent,
// -1 for anything else.
int StatusForRow(int RowNum);
// The row of the race in memory, added with the main window's status when it is missing.
int AddCurrentRace(const RaceType& race);
// The number of rows to send (code 0).
int NumberToSend();

// A status choice (0 send / resend, 1 don't send, 2 sent) applied to a row: a row that is not to be sent
// becomes "  not yet" with 0 only when it was "don't send", a sent or missing race becomes "resend"; with 1
// "don't send"; with 2 "   sent", an empty method or date getting "  -".
void ApplyStatusChoice(int RowNum, int Choice);
// The race's status choice copied into its row (added when missing).
void UpdateFileSentStatus(const RaceType& race);
// The status choice of the race changed: its row follows, unless the header is being reset or no ski area is
// chosen yet.
void StatusChoiceChanged(const RaceType& race);
// The row of an uploaded race: sent, "direct", at the given time.
void MarkSentDirect(int RowNum, const std::string& When);

// When the season archive empties the list it keeps the rows in this file of the backup folder.
inline constexpr const char* ArchivedSentRacesName = "FilesSent.txt";
// The rows as lines "status|method|date|file"; empty rows are left out.
std::string SentRacesText();
