#pragma once
// The race's descriptive header as the main window's header page holds it. The race file, the reports and
// the live-results header read and write it here; the header page binds its controls to it.

#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <vector>

// What a timing screen wrote into a course's pacesetter choice and pace-time box when the pacesetter
// finished, with the pacesetter and time of the race header that those texts stand for.
struct TimedPacesetterText {
    std::string ComboText;
    std::string TimeText;
    PacesetterType Pacesetter;
    int32_t Time = 0;
    bool Set = false;
};

struct RaceHeaderPageType {
    int32_t RaceDate = 0;                   // RaceDatePicker, yyyymmdd
    std::string RaceDescription;            // at most 60 characters
    std::string Weather;                    // at most 60
    std::string RaceComments;               // at most 200
    int32_t Status = 0;                     // StatusRadioGroup: 0 needs to be sent, 1 don't send, 2 sent
    int32_t HighSchool = 0;                 // HighSchoolCombo item, 0 = not a high-school race
    std::string SeriesName;                 // SeriesNameCombo text
    std::vector<std::string> SeriesNames;   // SeriesNameCombo list (settings file "SeriesNameItem")
    bool SeriesNameFocused = false;         // SeriesNameCombo has the input focus: its text is still being typed
    int32_t SeriesMethod = 0;               // SeriesMethodCombo item
    int32_t NumberRacesThatCount = 0;       // NumberRacesThatCountCombo item: 0 "All", n = n races
    bool SeriesDual = false;                // SeriesDualCheckBox
    bool Optiv = false;                     // OptivCheckBox: video-system flag
    bool AutoPrint = false;                 // AutoPrintCheckBox
    bool ROC = false;                       // ROCCheckbox
    bool SingleCrsCrs2 = false;             // SingleCrsCrs2CheckBox
    bool UpdateTimes = false;               // UpdateTimesCheckBox
    bool SlalomLeft = false;                // SlalomLeftCheckBox (course 1)
    bool SlalomRight = false;               // SlalomRightCheckBox (course 2)
    bool LTSend = true;                     // LTSendCheckBox
    TimedPacesetterText TimedPacesetter[3]; // courses 1 and 2, as the timing screens wrote them
};

extern RaceHeaderPageType HeaderPage;

// The lists of HighSchoolCombo and SeriesMethodCombo; the race file stores the chosen item's text.
extern const std::vector<std::string> HighSchoolChoices;
extern const std::vector<std::string> SeriesMethodChoices;
constexpr int MaxRacesThatCount = 30; // NumberRacesThatCountCombo: "All", then "1" to "30"

// True while InitRaceHeader clears the header: the status handler ignores changes meanwhile.
extern bool ResettingHeader;

// The status choice changed: the sent-races list follows, unless the header is being reset or no ski area is
// chosen yet.
void StatusChoiceChanged();
// A race marked "Sent" goes back to "Needs to be sent" when one of its competitors changes, and its row in the
// sent-races list becomes "resend".
void SetNeedsToBeSent();
