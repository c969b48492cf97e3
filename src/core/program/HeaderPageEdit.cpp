#include "core/program/HeaderPageEdit.h"

#include "core/files/Defaults.h"
#include "core/program/HeaderPage.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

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

std::string CoursePacesetterText(int course) {
    const HeaderType& header = Race.Header;
    if (header.PacesetterNum[course] == 0 && header.Pacesetter[course].Name.empty()) return "";
    return PacesetterEntryText(header.PacesetterNum[course], header.Pacesetter[course]);
}

void PacesetterTimedOnScreen(int course, const std::string& comboText, const std::string& timeText) {
    if (course < 1 || course > 2) return;
    HeaderPage.TimedPacesetter[course] = {comboText, timeText, Race.Header.Pacesetter[course],
                                          Race.Header.PacesetterTime[course], true};
}

namespace {
// The screen's texts of the course while they stand for the header; null once the header changed.
const TimedPacesetterText* TimedTexts(int course) {
    if (course < 1 || course > 2) return nullptr;
    TimedPacesetterText& timed = HeaderPage.TimedPacesetter[course];
    timed.Set = timed.Set && timed.Pacesetter == Race.Header.Pacesetter[course] &&
                timed.Time == Race.Header.PacesetterTime[course];
    return timed.Set ? &timed : nullptr;
}
} // namespace

std::string PaceComboShownText(int course) {
    const TimedPacesetterText* timed = TimedTexts(course);
    return timed ? timed->ComboText : CoursePacesetterText(course);
}

std::string PaceTimeShownText(int course) {
    const TimedPacesetterText* timed = TimedTexts(course);
    return timed ? timed->TimeText : PaceTimeText(course);
}

void PacesetterChosen(int course, const std::string& entryText) {
    if (entryText.empty()) return;
    int n = StrToIntSafe(TrimBlanks(entryText.substr(1, 2)));
    if (!Defaults.Pacesetter.InRange(n)) return;
    Race.Header.PacesetterNum[course] = n;
    Race.Header.Pacesetter[course] = Defaults.Pacesetter[n];
    SetParTimes();
}

namespace {
int32_t TypedTime(const std::string& text) {
    std::string normal = text;
    NormalizeResult(normal);
    return StrToIntSafe(normal);
}
} // namespace

bool PaceTimeTyped(int course, const std::string& text, std::string& label) {
    std::size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 != 2) return false;
    int32_t time = TypedTime(text);
    label = time == 0 ? "" : FormatTime(ParTimeFromPacesetter(time, Race.Header.Pacesetter[course].Handicap), 10, 2);
    return true;
}

std::string PaceTimeEntered(int course, const std::string& text) {
    int32_t time = TypedTime(text);
    Race.Header.PacesetterTime[course] = time;
    SetParTimes();
    return TrimBlanks(FormatTime(time, 10, 2));
}

std::string ParTimeLabelText(int course) {
    int32_t par = Race.Header.ParTime[course];
    return par == 0 ? "" : FormatTime(par, 10, 2);
}

std::string PaceTimeText(int course) {
    return TrimBlanks(FormatTime(Race.Header.PacesetterTime[course], 10, 2));
}

bool PaceTimeKeyAccepted(char key) {
    return key == '\b' || key == '\t' || key == '.' || key == ':' || (key >= '0' && key <= '9');
}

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

std::string DefaultPriceText() {
    return FormatScaled(Defaults.DefaultPrice, 0, 2);
}
