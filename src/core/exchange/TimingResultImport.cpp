#include "core/exchange/TimingResultImport.h"
#include "core/files/SetDataPath.h"

#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimingScreens.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace {

constexpr int32_t DayHundredths = 24 * 60 * 60 * 100;

// Columns from..to (1-based) of the line, trimmed of blanks and control characters; what the line lacks is
// empty.
std::string Field(const std::string& line, std::size_t from, std::size_t to) {
    if (line.size() < from) return "";
    return TrimSpace(line.substr(from - 1, to - from + 1));
}

bool Digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Seconds with an optional fraction, in hundredths; further fraction digits are cut, never rounded.
bool SecondsText(const std::string& text, int64_t& hundredths) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !Digits(whole)) || (!fraction.empty() && !Digits(fraction))) return false;
    if (whole.size() > 9) return false;
    hundredths = whole.empty() ? 0 : std::stoll(whole) * 100;
    if (!fraction.empty()) hundredths += std::stoll((fraction + "0").substr(0, 2));
    return true;
}

} // namespace

bool ParseResultTime(const std::string& text, int32_t& hundredths) {
    hundredths = 0;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    if (parts.size() > 2) return false;
    int64_t value = 0;
    if (!SecondsText(text.substr(start), value)) return false;
    if (!parts.empty()) {
        // Minutes and seconds: the seconds below 60, and the minutes too when hours stand in front.
        if (value >= 6000) return false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!Digits(parts[i]) || parts[i].size() > 4 || (i > 0 && std::stoi(parts[i]) >= 60)) return false;
        const int64_t minutes =
            parts.size() == 2 ? std::stoll(parts[0]) * 60 + std::stoll(parts[1]) : std::stoll(parts[0]);
        value += minutes * 6000;
    }
    if (value >= DayHundredths) return false;
    hundredths = static_cast<int32_t>(value);
    return true;
}

bool ParseTimingResults(const std::string& text, std::vector<TimingResultLine>& results, int& badLine,
                        std::string& problem) {
    results.clear();
    badLine = 0;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StrToIntSafe(Field(line, 1, 7)) < 1) continue;
        TimingResultLine result;
        result.LineNumber = number;
        result.Bib = Field(line, 9, 13);
        if (result.Bib == "0") continue;
        badLine = number;
        if (result.Bib.empty()) {
            problem = "the line has no bib";
            return false;
        }
        result.DNF = Field(line, 15, 19) == "DNF";
        const std::string time = Field(line, 23, 30);
        if (!time.empty() && !ParseResultTime(time, result.Hundredths)) {
            problem = "the time '" + time + "' is not a time in seconds or in minutes and seconds";
            return false;
        }
        // A finish without a time would count as the fastest run of the race.
        if (!result.DNF && result.Hundredths == 0) {
            problem = "bib " + result.Bib + " finished without a time";
            return false;
        }
        badLine = 0;
        results.push_back(result);
    }
    return true;
}

namespace {

// Runs of this kind were made by an import: a start at 1 ms and the finish 1 ms after the result.
constexpr int32_t ImportedStart = 1;

int32_t ImportedFinish(const TimingResultLine& result) {
    return result.Hundredths * 10 + ImportedStart;
}

int32_t ImportedStatus(const TimingResultLine& result) {
    return result.DNF ? RunDNF : RunFinished;
}

// The pool index of a run of the competitor that an import of this result made and that no other line of
// this import has taken; 0 when there is none.
int ImportedRunOf(RaceType& race, const CompType& comp, const TimingResultLine& result, const std::set<int>& taken) {
    int guard = 0;
    for (int r = comp.FirstRun; r != 0 && guard < MaxRuns; r = race.Runs[r].Next, ++guard) {
        const RunType& run = race.Runs[r];
        if (run.Course == 1 && run.StartTOD == ImportedStart && run.FinishTOD == ImportedFinish(result) &&
            run.Status == ImportedStatus(result) && !taken.count(r))
            return r;
    }
    return 0;
}

// The competitor slot of a result's bib, created when missing; 0, with the reason, when there is no room.
int SlotFor(RaceType& race, const TimingResultLine& result, TimingResultCounts& counts, std::string& problem) {
    int index = 0;
    const bool temporary = IsTempBib(result.Bib);
    if (FindCompByBib(race, result.Bib, index)) {
        if (temporary)
            ++counts.Temporary;
        else
            ++counts.Existing;
        return index;
    }
    if (temporary) {
        // The slots fill from the top without gaps: the lowest one taken means all are.
        if (!race.Comps[FirstTempSlot].Bib.empty()) {
            problem = "no temporary slot is left for bib " + result.Bib;
            return 0;
        }
        GetOrCreateComp(race, result.Bib, index, Defaults.Pacesetter);
        ++counts.Temporary;
        return index;
    }
    if (race.NumComps >= MaxComps) {
        problem = "bib " + result.Bib + " would be a new competitor, and the race already holds " +
                  std::to_string(MaxComps) + " competitors";
        return 0;
    }
    index = ++race.NumComps;
    CompType& comp = race.Comps[index];
    comp = CompType{};
    comp.Bib = result.Bib;
    comp.Sex = 'M';
    comp.Discipline = 'A';
    comp.Country = "USA";
    comp.Paid = Defaults.DefaultPrice;
    ++counts.Added;
    return index;
}

} // namespace

bool AddTimingResults(RaceType& race, const std::vector<TimingResultLine>& results, TimingResultCounts& counts,
                      int& badLine, std::string& problem) {
    counts = {};
    badLine = 0;
    // The race as it was, put back whole when a result cannot be added.
    auto before = std::make_unique<RaceType>(race);
    std::set<int> taken;
    for (const TimingResultLine& result : results) {
        int index = 0;
        FindCompByBib(race, result.Bib, index);
        if (index != 0) {
            if (int r = ImportedRunOf(race, race.Comps[index], result, taken)) {
                taken.insert(r);
                ++counts.AlreadyIn;
                continue;
            }
        }
        badLine = result.LineNumber;
        index = SlotFor(race, result, counts, problem);
        if (index == 0) {
            race = *before;
            counts = {};
            return false;
        }
        CompType& comp = race.Comps[index];
        RunType* run = nullptr;
        try {
            run = GetRun(race, comp, CountRuns(race, comp, 1) + 1, 1);
        } catch (const RangeError&) {
            problem = "the race has no room for more runs (" + std::to_string(MaxRuns) + " at most)";
            race = *before;
            counts = {};
            return false;
        }
        run->StartTOD = ImportedStart;
        run->FinishTOD = ImportedFinish(result);
        run->Status = ImportedStatus(result);
        taken.insert(static_cast<int>(run - &race.Runs[1]) + 1);
        badLine = 0;
    }
    if (counts.Existing + counts.Added + counts.Temporary > 0) SetNeedsToBeSent(race);
    return true;
}

std::string TimingResultReport(const TimingResultCounts& counts) {
    std::string text = "Results for " + std::to_string(counts.Existing) + " existing competitors and " +
                       std::to_string(counts.Added) + " new competitors added.";
    if (counts.Temporary > 0)
        text += "\r\r" + std::to_string(counts.Temporary) +
                " forerunner and pacesetter results were added to their temporary slots.";
    if (counts.AlreadyIn > 0)
        text += "\r\r" + std::to_string(counts.AlreadyIn) +
                " results of this file were already in the race and were not added again.";
    return text;
}

void ImportBrowerTimingFile(RaceType& race) {
    if (CheckIfTiming()) return;
    FileChoice choice;
    choice.Title = "Import Brower Timing File";
    choice.Folder = DataPath;
    choice.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    std::string path;
    if (!Prompt().OpenFileName(choice, path)) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;

    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        ShowError(BrowerFileError + path);
        return;
    }
    std::vector<TimingResultLine> results;
    TimingResultCounts counts;
    int badLine = 0;
    std::string problem;
    if (!ParseTimingResults(text.str(), results, badLine, problem) ||
        !AddTimingResults(race, results, counts, badLine, problem)) {
        ShowError(BrowerFileError + path + "\r\rLine " + std::to_string(badLine) + ": " + problem +
                  ".\r\rNothing was imported.");
        return;
    }
    ShowInformation(TimingResultReport(counts));
}
