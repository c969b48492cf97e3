/*
 * Carries the list of pacesetters between the settings and its editor as text lines.
 * PacesetterListLines fills the lines, PacesetterDatabaseLines and PacesetterEditOK supply the new
 * content of one line, and EditPacesettersOK checks all lines before it stores any. Storing also
 * refreshes the race header's copies, recomputes the par times and saves the settings, in that
 * order.
 */
#include "core/program/PacesetterEditing.h"

#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Prompter.h"

#include <algorithm>

std::string PacesetterBibText(int n) {
    return "   P" + std::to_string(n);
}

PacesetterLinesType PacesetterListLines() {
    PacesetterLinesType lines;
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterType& p = Defaults.Pacesetter[n];
        // A slot without a name shows no handicap rather than a zero; with an empty ID too, its
        // line is wholly empty and PacesetterListErrors takes it as unused.
        lines[n] = {p.ID, p.Name, p.Name.empty() ? "" : FormatScaled(p.Handicap, 0, 2)};
    }
    return lines;
}

namespace {

enum class HandicapText { Number, NotANumber, Above99 };

// A handicap cell as the operator typed it: an optional minus, digits, an optional point and fraction. The
// value is worked out here, not by ParseHundredths, which reads what is not a number (or too large) as 0.
HandicapText CheckHandicapText(const std::string& text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    int64_t whole = 0;
    int digits = 0;
    // The cap keeps a long row of digits from overflowing while the value stays far above 99.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        whole = std::min<int64_t>(whole * 10 + (text[i] - '0'), 1000000);
    int64_t hundredths = 0;
    if (i < text.size() && text[i] == '.') {
        int place = 10;
        // The place value runs 10, 1, 0, so "12.345" gives 30 + 4 = 34 hundredths; further digits
        // are checked but add nothing.
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, place /= 10)
            hundredths += (text[i] - '0') * place;
    }
    // Rejects leftover characters, as in "12a", and texts without a digit, such as "-" or ".".
    if (i != text.size() || digits == 0) return HandicapText::NotANumber;
    // 99 gives 9900 and passes, 99.01 gives 9901 and does not.
    return !negative && whole * 100 + hundredths > 9900 ? HandicapText::Above99 : HandicapText::Number;
}

PacesetterLine Trimmed(const PacesetterLine& line) {
    return {TrimBlanks(line.ID), TrimBlanks(line.Name), TrimBlanks(line.Handicap)};
}

// The same racer: by database ID (another kind of run may have been picked), or by name (a handicap typed
// by hand for him clears the ID).
bool SamePacesetter(const PacesetterType& a, const PacesetterType& b) {
    return (!a.ID.empty() && a.ID == b.ID) || a.Name == b.Name;
}

} // namespace

std::string PacesetterListErrors(const PacesetterLinesType& lines) {
    std::string errors;
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterLine line = Trimmed(lines[n]);
        if (line == PacesetterLine{}) continue;
        const std::string bib = "P" + std::to_string(n);
        if (line.Name.empty()) errors += bib + "  Name Missing\r";
        if (line.Handicap.empty()) {
            errors += bib + "  Handicap Missing\r";
            continue;
        }
        switch (CheckHandicapText(line.Handicap)) {
        case HandicapText::NotANumber:
            errors += bib + "  Handicap not a number\r";
            break;
        case HandicapText::Above99:
            errors += bib + "  Handicap greater than 99\r";
            break;
        case HandicapText::Number:
            break;
        }
    }
    return errors;
}

PacesetterListClose EditPacesettersOK(RaceType& race, const PacesetterLinesType& lines) {
    const std::string errors = PacesetterListErrors(lines);
    // Nothing has been stored at this point. OK keeps the editor open, Cancel discards the lines.
    if (!errors.empty())
        return ConfirmOKCancel(PacesetterErrorsHeading + errors) ? PacesetterListClose::KeepOpen
                                                                 : PacesetterListClose::Discarded;
    // Each line in use has passed the check by now, so its handicap is a readable number; an
    // emptied line clears its slot.
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterLine line = Trimmed(lines[n]);
        Defaults.Pacesetter[n] = {line.ID, line.Name, ParseHundredths(line.Handicap)};
    }
    // A course keeps the pacesetter it was timed with; when his line still holds him, a corrected handicap
    // reaches the par time at once.
    HeaderType& header = race.Header;
    for (int c = 1; c <= 2; ++c) {
        const int n = header.PacesetterNum[c];
        // The name test matters for SamePacesetter, which would take two empty names as equal.
        if (!Defaults.Pacesetter.InRange(n) || header.Pacesetter[c].Name.empty()) continue;
        if (SamePacesetter(header.Pacesetter[c], Defaults.Pacesetter[n])) header.Pacesetter[c] = Defaults.Pacesetter[n];
    }
    SetParTimes(race);
    SaveDefaults();
    return PacesetterListClose::Stored;
}

std::vector<PacesetterLine> PacesetterDatabaseLines(const std::string& filter) {
    const std::string wanted = UpperCase(TrimBlanks(filter));
    std::vector<PacesetterLine> lines;
    // The # marks the start of the name: filter "#SM" finds Smith but not Cosmo, while "SM" finds
    // both.
    for (const PacesetterIndexItemType& item : DBIndexes().PacesetterIndex.Entries)
        if (wanted.empty() || ("#" + UpperCase(item.Name)).find(wanted) != std::string::npos)
            lines.push_back({item.ID, item.Name, FormatScaled(item.Handicap, 0, 2)});
    // Without a match the list still gets one empty line; because its ID is empty,
    // PacesetterEditOK keeps the current pacesetter if it is selected.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

PacesetterLine PacesetterEditOK(PacesetterSource source, const PacesetterLine* selected, const std::string& manualName,
                                const std::string& manualHandicap, const PacesetterLine& current) {
    switch (source) {
    case PacesetterSource::Database:
        return selected && !selected->ID.empty() ? *selected : current;
    case PacesetterSource::Manual:
        // The ID stays empty because the handicap is typed by hand; SamePacesetter then goes by
        // name.
        return {"", manualName, manualHandicap};
    case PacesetterSource::Delete:
        return {};
    }
    return current;
}
