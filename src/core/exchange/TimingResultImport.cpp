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
#include <limits>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

// Hundredths of a second in a day, 8,640,000; a result must stay below it, so its milliseconds
// also fit in 32 bits.
constexpr int32_t DayHundredths = 24 * 60 * 60 * 100;

// Columns from..to (1-based) of the line, trimmed of blanks and control characters; what the line lacks is
// empty.
std::string Field(const std::string& line, std::size_t from, std::size_t to) {
    // A line that ends inside the field gives the part it has, since substr stops at the end of
    // the text.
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
    // Either side of the point may be missing, but not both: "12." gives 1200 and ".5" gives 50.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !Digits(whole)) || (!fraction.empty() && !Digits(fraction))) return false;
    // Nine digits at most keep the conversion and the multiplication by 100 well inside 64 bits.
    if (whole.size() > 9) return false;
    hundredths = whole.empty() ? 0 : std::stoll(whole) * 100;
    // The added 0 makes a single digit count as tenths: "7" becomes 70, while "349" is cut to 34.
    if (!fraction.empty()) hundredths += std::stoll((fraction + "0").substr(0, 2));
    return true;
}

} // namespace

// Accepts seconds, minutes:seconds or hours:minutes:seconds. "1:02:03.45" leaves 345 for the
// seconds, makes 1 * 60 + 2 = 62 minutes and gives 62 * 6000 + 345 = 372345. On failure hundredths
// is 0.
bool ParseResultTime(const std::string& text, int32_t& hundredths) {
    hundredths = 0;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each colon closes one part; what follows the last colon is the seconds, left for
    // SecondsText.
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    if (parts.size() > 2) return false;
    int64_t value = 0;
    if (!SecondsText(text.substr(start), value)) return false;
    // Without a colon the seconds may exceed 59, so "75.3" is accepted as 7530.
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

namespace {

// The first characters of a line that are kept; the fields end at column 30.
constexpr std::size_t KeptColumns = 64;

// Reads lines ended by CR LF, LF or CR alone, in chunks, keeping each line's first KeptColumns characters and
// noting whether anything but blanks stood after them: a line of any length takes no more memory.
class ResultLineReader {
public:
    explicit ResultLineReader(std::istream& in) : in_(in), chunk_(64 * 1024) {}

    bool Next(std::string& line, bool& textBeyond) {
        line.clear();
        textBeyond = false;
        int c = Get();
        if (c < 0) return false;
        for (; c >= 0 && c != '\n'; c = Get()) {
            if (c == '\r') {
                if (Peek() == '\n') Get();
                break;
            }
            if (line.size() < KeptColumns)
                line.push_back(static_cast<char>(c));
            else if (c != ' ')
                textBeyond = true;
        }
        return true;
    }
    bool Failed() const { return in_.bad(); }

private:
    int Peek() {
        if (pos_ == size_) Fill();
        return pos_ == size_ ? -1 : static_cast<unsigned char>(chunk_[pos_]);
    }
    int Get() {
        const int c = Peek();
        if (c >= 0) ++pos_;
        return c;
    }
    void Fill() {
        pos_ = size_ = 0;
        if (!in_.good()) return;
        in_.read(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
        size_ = static_cast<std::size_t>(in_.gcount());
    }

    std::istream& in_;
    std::vector<char> chunk_;
    std::size_t pos_ = 0, size_ = 0;
};

// A result line's columns outside its fields (8, 14 and 20 to 22, and after 30) hold blanks only: anything
// there is a field that ran over, which would otherwise be read cut.
bool OnlyInFields(const std::string& line, bool textBeyond, std::string& problem) {
    for (std::size_t column : {8, 14, 20, 21, 22})
        if (line.size() >= column && line[column - 1] != ' ') {
            problem = "the line has text in column " + std::to_string(column) + ", outside its fields";
            return false;
        }
    for (std::size_t i = 30; i < line.size(); ++i)
        if (line[i] != ' ') textBeyond = true;
    if (textBeyond) problem = "the line has text after column 30";
    return !textBeyond;
}

bool HasControlCharacter(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') return true;
    return false;
}

// The line's text without trailing blanks, under the file's identity and the line's number.
uint64_t LineIdentity(const std::string& fileIdentity, int number, const std::string& line) {
    uint64_t hash = 14695981039346656037ull; // 64-bit FNV-1a
    auto mix = [&hash](std::string_view part) {
        for (char c : part) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        hash ^= 0xFF; // ends the part, so that no two splits of the same bytes mix alike
        hash *= 1099511628211ull;
    };
    mix(fileIdentity);
    mix(std::to_string(number));
    const std::size_t end = line.find_last_not_of(' ');
    mix(std::string_view(line).substr(0, end == std::string::npos ? 0 : end + 1));
    return hash == 0 ? 1 : hash; // 0 marks a run no file gave
}

const std::string ByteOrderMark = "\xEF\xBB\xBF";

std::string NoRoomForRuns() {
    return "the race has no room for more runs (" + std::to_string(MaxRuns) + " at most)";
}

} // namespace

std::string TimingResultFileIdentity(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (!error) return canonical.string();
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

TimingResultRoom RoomForTimingResults(const RaceType& race) {
    TimingResultRoom room;
    for (int i = 1; i <= MaxRuns; ++i) {
        const RunType& run = race.Runs[i];
        if (run.Status == RunFree)
            ++room.FreeRuns;
        else if (run.ImportedLine != 0)
            room.Taken.insert(run.ImportedLine);
    }
    return room;
}

bool ParseTimingResults(std::istream& in, const std::string& fileIdentity, const TimingResultRoom& room,
                        std::vector<TimingResultLine>& results, int& badLine, std::string& problem) {
    results.clear();
    badLine = 0;
    ResultLineReader reader(in);
    std::string line;
    bool textBeyond = false;
    int fresh = 0; // results no run of the race came from
    int number = 1;
    for (; reader.Next(line, textBeyond); ++number) {
        if (number == 1 && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
        if (StrToIntSafe(Field(line, 1, 7)) < 1) continue;
        badLine = number;
        if (!OnlyInFields(line, textBeyond, problem)) return false;
        TimingResultLine result;
        result.LineNumber = number;
        result.Bib = Field(line, 9, 13);
        if (result.Bib == "0") {
            badLine = 0;
            continue;
        }
        if (result.Bib.empty()) {
            problem = "the line has no bib";
            return false;
        }
        if (HasControlCharacter(result.Bib)) {
            problem = "the bib holds a control character";
            return false;
        }
        const std::string status = Field(line, 15, 19);
        result.DNF = UpperCase(status) == "DNF";
        if (!result.DNF && !status.empty()) {
            problem = "the status '" + status + "' is neither DNF nor blank";
            return false;
        }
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
        result.Identity = LineIdentity(fileIdentity, number, line);
        if (!room.Taken.count(result.Identity) && ++fresh > room.FreeRuns) {
            problem = NoRoomForRuns();
            return false;
        }
        badLine = 0;
        results.push_back(result);
    }
    if (reader.Failed()) {
        badLine = number;
        problem = "the file could not be read to its end";
        return false;
    }
    return true;
}

bool ParseTimingResults(const std::string& text, std::vector<TimingResultLine>& results, int& badLine,
                        std::string& problem) {
    std::istringstream in(text);
    TimingResultRoom room;
    room.FreeRuns = std::numeric_limits<int>::max();
    return ParseTimingResults(in, "", room, results, badLine, problem);
}

namespace {

// Runs of this kind were made by an import: a start at 1 ms and the finish 1 ms after the result.
constexpr int32_t ImportedStart = 1;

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

// Adds the results, or throws with the reason in Problem (Refused) or in the exception.
struct Refused {};
void AddEach(RaceType& race, const std::vector<TimingResultLine>& results, TimingResultCounts& counts, int& badLine,
             std::string& problem) {
    TimingResultRoom room = RoomForTimingResults(race);
    for (const TimingResultLine& result : results) {
        if (room.Taken.count(result.Identity)) {
            ++counts.AlreadyIn;
            continue;
        }
        badLine = result.LineNumber;
        const int index = SlotFor(race, result, counts, problem);
        if (index == 0) throw Refused{};
        if (room.FreeRuns-- == 0) {
            problem = NoRoomForRuns();
            throw Refused{};
        }
        CompType& comp = race.Comps[index];
        RunType* run = GetRun(race, comp, CountRuns(race, comp, 1) + 1, 1);
        run->StartTOD = ImportedStart;
        run->FinishTOD = result.Hundredths * 10 + ImportedStart;
        run->Status = result.DNF ? RunDNF : RunFinished;
        run->ImportedLine = result.Identity;
    }
    if (counts.Existing + counts.Added + counts.Temporary > 0) SetNeedsToBeSent(race);
}

} // namespace

bool AddTimingResults(RaceType& race, const std::vector<TimingResultLine>& results, TimingResultCounts& counts,
                      int& badLine, std::string& problem) {
    counts = {};
    badLine = 0;
    // The race as it was, put back whole when a result cannot be added, whatever stopped it.
    auto before = std::make_unique<RaceType>(race);
    try {
        AddEach(race, results, counts, badLine, problem);
        badLine = 0;
        return true;
    } catch (const Refused&) {
    } catch (const std::exception& error) {
        problem = error.what();
    }
    race = *before;
    counts = {};
    return false;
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
    if (!in) {
        ShowError(BrowerFileError + path);
        return;
    }
    std::vector<TimingResultLine> results;
    TimingResultCounts counts;
    int badLine = 0;
    std::string problem;
    if (!ParseTimingResults(in, TimingResultFileIdentity(path), RoomForTimingResults(race), results, badLine,
                            problem) ||
        !AddTimingResults(race, results, counts, badLine, problem)) {
        ShowError(BrowerFileError + path + "\r\rLine " + std::to_string(badLine) + ": " + problem +
                  ".\r\rNothing was imported.");
        return;
    }
    ShowInformation(TimingResultReport(counts));
}
