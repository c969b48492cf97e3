/*
 * Keeps one row per race file and translates between the status text shown in a row and the
 * numeric choice of the race header. A change of status goes from StatusChoiceChanged through
 * UpdateFileSentStatus to AddCurrentRace, which finds or adds the row, and then to
 * ApplyStatusChoice. Status texts carry leading blanks, so they are trimmed before being compared.
 */
#include "core/files/SentRaces.h"

#include "core/race/Race.h"

#include "core/files/RaceFile.h"
#include "core/files/SkiArea.h"
#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"

SentRacesType SentRaces;

SentRaceRow& SentRacesType::Row(int r) {
    // The range check lives in the const overload alone; casting const away is valid because this
    // overload is called on a list that isn't const.
    return const_cast<SentRaceRow&>(static_cast<const SentRacesType&>(*this).Row(r));
}

const SentRaceRow& SentRacesType::Row(int r) const {
    // RowCount includes the header, so an empty list has a count of 2 and row 1 is still valid.
    if (r < 1 || r >= RowCount())
        throw RangeError("Sent-races row " + std::to_string(r) + " outside 1.." + std::to_string(RowCount() - 1));
    return Rows[static_cast<std::size_t>(r - 1)];
}

void ClearSentRaces() {
    SentRaces = SentRacesType{};
}

int RowForFile(const std::string& FileName) {
    for (int r = 1; r < SentRaces.RowCount(); ++r)
        if (SentRaces.Row(r).File == FileName) return r;
    return 0;
}

int StatusForRow(int RowNum) {
    std::string status = TrimBlanks(SentRaces.Row(RowNum).Status);
    if (status == "not yet" || status == "resend") return 0;
    if (status == "don't send" || status == "can't find") return 1;
    if (status == "sent") return 2;
    return -1;
}

int AddCurrentRace(const RaceType& race) {
    std::string name = RaceFileName(race);
    if (int row = RowForFile(name)) return row;
    // The single empty row of a cleared list is reused; otherwise a row is appended.
    if (SentRaces.RowCount() != 2 || !SentRaces.Row(1).File.empty()) SentRaces.AddRow();
    int row = SentRaces.RowCount() - 1;
    // The reference is taken after AddRow, since growing the vector can move the rows and leave an
    // earlier reference dangling.
    SentRaceRow& r = SentRaces.Row(row);
    r = SentRaceRow{};
    r.File = name;
    switch (race.HeaderPage.Status) {
    case 1:
        r.Status = "don't send";
        break;
    case 2:
        r.Status = "   sent";
        r.Method = "  -";
        r.Date = "  -";
        break;
    default:
        r.Status = "  not yet";
    }
    return row;
}

int NumberToSend() {
    int count = 0;
    for (int r = 1; r < SentRaces.RowCount(); ++r)
        if (StatusForRow(r) == 0) ++count;
    return count;
}

void ApplyStatusChoice(int RowNum, int Choice) {
    SentRaceRow& row = SentRaces.Row(RowNum);
    const std::string status = TrimBlanks(row.Status);
    switch (Choice) {
    case 0:
        // "   sent" becomes "resend", which StatusForRow counts as to send again; "not yet" stays
        // as it is.
        if (status == "don't send")
            row.Status = "  not yet";
        else if (status != "not yet")
            row.Status = "resend";
        break;
    case 1:
        row.Status = "don't send";
        break;
    case 2:
        row.Status = "   sent";
        // A row marked by MarkSentDirect keeps its "direct" and its upload time.
        if (row.Method.empty()) row.Method = "  -";
        if (row.Date.empty()) row.Date = "  -";
        break;
    default:
        break;
    }
}

void UpdateFileSentStatus(const RaceType& race) {
    ApplyStatusChoice(AddCurrentRace(race), race.HeaderPage.Status);
}

void StatusChoiceChanged(const RaceType& race) {
    if (ResettingHeader || SkiArea.Number == 0) return;
    UpdateFileSentStatus(race);
}

void MarkSentDirect(int RowNum, const std::string& When) {
    SentRaceRow& row = SentRaces.Row(RowNum);
    row.Status = "   sent";
    row.Method = "direct";
    row.Date = When;
}

std::string SentRacesText() {
    std::string text;
    for (const SentRaceRow& row : SentRaces.Rows)
        if (!row.File.empty()) text += row.Status + "|" + row.Method + "|" + row.Date + "|" + row.File + "\r\n";
    return text;
}
