#pragma once
// A race in memory: header, competitors and the shared run pool. The program holds one, Race, which its top
// level (windows, start-up, timing screens) passes to every routine that reads or changes a race.

#include "core/race/Checked.h"
#include "core/race/RawTimerData.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int MaxComps = 1500; // competitors 1..NumComps
constexpr int MaxSlots = 1550; // 1501..1550 hold forerunner and pacesetter bibs while timing
constexpr int FirstTempSlot = 1501;
constexpr int MaxRuns = 3000;      // the run pool shared by all competitors
constexpr int MaxPacesetters = 30; // the settings' list; bib "P" + n
constexpr int LTQueueSize = 2000;

struct PacesetterType {
    std::string ID;       // racer-database ID
    std::string Name;     // display name
    int32_t Handicap = 0; // hundredths of a percent
    bool operator==(const PacesetterType&) const = default;
};
// The settings' list of pacesetters; bib "P" + n names pacesetter n.
using PacesetterListType = Array1<PacesetterType, 1, MaxPacesetters>;

// Run status values.
constexpr int32_t RunFree = 0;
constexpr int32_t RunFinished = 1;
constexpr int32_t RunDNF = 2;
constexpr int32_t RunOnCourse = 3;
constexpr int32_t RunDSQ = 4;

struct RunType {
    int32_t Status = 0;    // RunFree .. RunDSQ
    int32_t StartTOD = 0;  // ms since midnight
    int32_t FinishTOD = 0; // 0 = not finished
    int32_t Course = 0;    // 1 or 2
    int32_t Next = 0;      // pool index of the competitor's next run, 0 = end
    int32_t STime = 0;     // computer time of day when the start arrived
    int32_t Spare = 0;
    // For a run a result file gave: the identity of the file's line it came from, so that importing the file
    // again passes that line over. 0 for a run timed or typed here.
    uint64_t ImportedLine = 0;
    bool operator==(const RunType&) const = default;
};

// The largest payment a competitor's record takes, in cents: $99,999.99.
constexpr int32_t MaxPaid = 9999999;
// Every time a race keeps (a run, a pacesetter's or a par time) is under a day.
constexpr int32_t MsPerDay = 86400000;

struct CompType {
    FixedText<8> Bib; // empty = unused slot
    FixedText<8> ID;
    FixedText<20> FirstName;
    FixedText<20> LastName;
    char Initial = 0; // 0 = none
    FixedText<60> Address;
    FixedText<40> City;
    FixedText<4> State;
    FixedText<10> Zip;
    FixedText<15> Country;
    FixedText<50> EMail;
    int32_t Birthdate = 0;                // yyyymmdd, 0 = unknown
    int32_t Age = 0;                      // race age, 0 = unknown
    char Sex = 0;                         // 'M' or 'F'; anything else = unknown
    int32_t FirstRun = 0;                 // index in Race.Runs, 0 = no runs
    char Discipline = 0;                  // 'A' alpine, 'S', 'T', '1'..'8'
    int32_t Paid = 0;                     // cents
    Array1<FixedText<40>, 1, 3> TeamName; // series/league, resort, ski club
    int32_t Spare = 0;
    // Scratch values of the team and high-school reports; not stored in the race file.
    int32_t TeamTotal = 0;
    int32_t TeamPlace = 0;
    bool TeamTied = false;
    bool CountsForTeam = false;
    int32_t TwoRunTime = 0;
    int32_t TeamPoints = 0;
    int32_t TeamTieBreak1 = 0;
    int32_t TeamTieBreak2 = 0;
    Array1<FixedText<40>, 1, 3> Misc;
    Array1<std::string, 1, 4> ChipIDs;
    std::string LTID;
    std::string LTSent;
    std::string LTRSent;
    int32_t ROCHC = 0; // race-of-champions handicap, thousandths of a percent
    bool operator==(const CompType&) const = default;
};

struct LTReportType {
    std::string LTName; // report name
    std::string LTLine; // report lines joined with "^^^"
    bool operator==(const LTReportType&) const = default;
};

struct LTQueueType {
    char LTTask = 0;   // 'M' message, 'R' report line
    int32_t LTWho = 0; // 'M': minutes until erased (0 never); 'R': attachment phase 1..4
    std::string LTToSend;
    LTReportType LTReport;
    int32_t LTX = 0; // request token, 0 until first sent
    bool operator==(const LTQueueType&) const = default;
};

struct HeaderType {
    Array1<int32_t, 1, 2> PacesetterNum{}; // number n in the settings' list; bib "P" + n
    Array1<PacesetterType, 1, 2> Pacesetter;
    Array1<int32_t, 1, 2> PacesetterTime{}; // ms, 0 = none
    Array1<int32_t, 1, 2> ParTime{};        // ms (whole hundredths), 0 = no par time
    int32_t LTID = 0;
    std::string LTsent;
    std::string LTOnCourseSent;
    std::string LTDeleted;
    Array1<LTQueueType, 1, LTQueueSize> LTQueue;
    int32_t LTQueueHead = 0;
    int32_t LTQueueTail = 0;
    bool operator==(const HeaderType&) const = default;
};

// The race's descriptive header, as the main window's header page shows it and the race file keeps it.
struct RaceHeaderPageType {
    int32_t RaceDate = 0;             // RaceDatePicker, yyyymmdd
    std::string RaceDescription;      // at most 60 characters
    std::string Weather;              // at most 60
    std::string RaceComments;         // at most 200
    int32_t Status = 0;               // StatusRadioGroup: 0 needs to be sent, 1 don't send, 2 sent
    int32_t HighSchool = 0;           // HighSchoolCombo item, 0 = not a high-school race
    std::string SeriesName;           // SeriesNameCombo text
    int32_t SeriesMethod = 0;         // SeriesMethodCombo item
    int32_t NumberRacesThatCount = 0; // NumberRacesThatCountCombo item: 0 "All", n = n races
    bool SeriesDual = false;          // SeriesDualCheckBox
    bool Optiv = false;               // OptivCheckBox: video-system flag
    bool AutoPrint = false;           // AutoPrintCheckBox
    bool ROC = false;                 // ROCCheckbox
    bool SingleCrsCrs2 = false;       // SingleCrsCrs2CheckBox
    bool SlalomLeft = false;          // SlalomLeftCheckBox (course 1)
    bool SlalomRight = false;         // SlalomRightCheckBox (course 2)
    bool LTSend = true;               // LTSendCheckBox
    bool operator==(const RaceHeaderPageType&) const = default;
};

// The pages of the timing log: the full pages as stored (55 lines of 80 characters) and the lines of the page
// being filled, which is page FullPages.size() + 1.
struct TimingLogPagesType {
    std::vector<std::vector<std::string>> FullPages;
    std::vector<std::string> CurrentPageMemo;
    int NumberPages() const { return static_cast<int>(FullPages.size()) + 1; }
    bool operator==(const TimingLogPagesType&) const = default;
};

struct RaceType {
    HeaderType Header;
    RaceHeaderPageType HeaderPage;
    TimingLogPagesType TimingLogPages;
    RawTimerDataType RawTimerData;
    Array1<CompType, 1, MaxSlots> Comps;
    int32_t NumComps = 0;
    Array1<RunType, 1, MaxRuns> Runs;
    bool operator==(const RaceType&) const = default;
};

// The race on screen; only the program's top level names it.
extern RaceType Race;
