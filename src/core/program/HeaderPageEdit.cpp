/*
 * Turns what is typed or picked on the header page into race header and settings values, and turns
 * those back into the texts shown. A chosen pacesetter or an entered pace time goes into the
 * header first, and SetParTimes then runs on the whole race. Texts written by a timing screen take
 * precedence over the header's own until the header's pacesetter or time differs from the copy
 * kept with them.
 */
#include "core/program/HeaderPageEdit.h"

#include "core/files/Defaults.h"
#include "core/program/HeaderPageView.h"
#include "core/race/HeaderPage.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

// The number sits left-aligned right after the P, where PacesetterChosen cuts it out again.
std::string PacesetterEntryText(int number, const PacesetterType& pacesetter) {
    return "P" + PadRight(std::to_string(number), 3) + PadRight(pacesetter.Name, 24) +
           FormatScaled(pacesetter.Handicap, 5, 2);
}

std::vector<std::string> PacesetterEntries() {
    std::vector<std::string> entries;
    for (int n = 1; n <= MaxPacesetters; ++n)
        if (!Defaults.Pacesetter[n].Name.empty()) entries.push_back(PacesetterEntryText(n, Defaults.Pacesetter[n]));
    return entries;
}

std::string CoursePacesetterText(RaceType& race, int course) {
    const HeaderType& header = race.Header;
    // A name with number 0 still counts as a pacesetter; only both missing gives an empty text.
    if (header.PacesetterNum[course] == 0 && header.Pacesetter[course].Name.empty()) return "";
    return PacesetterEntryText(header.PacesetterNum[course], header.Pacesetter[course]);
}

void PacesetterTimedOnScreen(RaceType& race, int course, const std::string& comboText, const std::string& timeText) {
    if (course < 1 || course > 2) return;
    HeaderPageView.TimedPacesetter[course] = {comboText, timeText, race.Header.Pacesetter[course],
                                              race.Header.PacesetterTime[course], true};
}

namespace {
// The screen's texts of the course while they stand for the header; null once the header changed.
const TimedPacesetterText* TimedTexts(const RaceType& race, int course) {
    if (course < 1 || course > 2) return nullptr;
    TimedPacesetterText& timed = HeaderPageView.TimedPacesetter[course];
    // Set stays false once a comparison fails, so the texts do not return even if the header gets
    // its old values back; only a new PacesetterTimedOnScreen sets it again.
    timed.Set = timed.Set && timed.Pacesetter == race.Header.Pacesetter[course] &&
                timed.Time == race.Header.PacesetterTime[course];
    return timed.Set ? &timed : nullptr;
}
} // namespace

std::string PaceComboShownText(RaceType& race, int course) {
    const TimedPacesetterText* timed = TimedTexts(race, course);
    return timed ? timed->ComboText : CoursePacesetterText(race, course);
}

std::string PaceTimeShownText(RaceType& race, int course) {
    const TimedPacesetterText* timed = TimedTexts(race, course);
    return timed ? timed->TimeText : PaceTimeText(race, course);
}

void PacesetterChosen(RaceType& race, int course, const std::string& entryText) {
    if (entryText.empty()) return;
    // Skips the P and takes two characters: entry 7 yields "7 ", trimmed to 7, and entry 12 yields
    // 12.
    int n = StrToIntSafe(TrimBlanks(entryText.substr(1, 2)));
    if (!Defaults.Pacesetter.InRange(n)) return;
    race.Header.PacesetterNum[course] = n;
    race.Header.Pacesetter[course] = Defaults.Pacesetter[n];
    SetParTimes(race);
}

namespace {
int32_t TypedTime(const std::string& text) {
    std::string normal = text;
    NormalizeResult(normal);
    return StrToIntSafe(normal);
}
} // namespace

bool PaceTimeTyped(RaceType& race, int course, const std::string& text, std::string& label) {
    std::size_t point = text.find('.');
    // In "1:02.34" the point is at index 4 and the size is 7, so 7 - 4 - 1 = 2 digits follow;
    // "32.5" has one and leaves the label alone.
    if (point == std::string::npos || text.size() - point - 1 != 2) return false;
    int32_t time = TypedTime(text);
    label = time == 0 ? "" : FormatTime(ParTimeFromPacesetter(time, race.Header.Pacesetter[course].Handicap), 10, 2);
    return true;
}

std::string PaceTimeEntered(RaceType& race, int course, const std::string& text) {
    int32_t time = TypedTime(text);
    // Every time of a race is under a day; a longer one is refused and the time kept.
    if (time < 0 || time >= MsPerDay) {
        ShowWarning("The pacesetter's time must be under 24 hours.\r\r" + text);
        return TrimBlanks(FormatTime(race.Header.PacesetterTime[course], 10, 2));
    }
    race.Header.PacesetterTime[course] = time;
    SetParTimes(race);
    return TrimBlanks(FormatTime(time, 10, 2));
}

std::string ParTimeLabelText(RaceType& race, int course) {
    int32_t par = race.Header.ParTime[course];
    return par == 0 ? "" : FormatTime(par, 10, 2);
}

std::string PaceTimeText(RaceType& race, int course) {
    return TrimBlanks(FormatTime(race.Header.PacesetterTime[course], 10, 2));
}

bool PaceTimeKeyAccepted(char key) {
    return key == '\b' || key == '\t' || key == '.' || key == ':' || (key >= '0' && key <= '9');
}

// For example "King's Cup " is kept as "King`s Cup".
std::string SeriesNameLeft(const std::string& text) {
    std::string name = text;
    for (char& c : name)
        if (c == '\'') c = '`';
    return TrimBlanks(name);
}

std::string DefaultPriceEntered(const std::string& text) {
    Defaults.DefaultPrice = ParseHundredths(text);
    return DefaultPriceText();
}
