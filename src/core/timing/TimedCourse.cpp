/*
 * Holds what the timing screens share: arming the racer named in a start cell, and the texts for
 * the clock, the pacesetter and running times. ResolveStartCell tries the race first, then the
 * racer database for text shaped like an ID, then creation by bib, and falls back to the armed
 * bib. The free functions keep no state and work from their arguments.
 */
#include "core/timing/TimedCourse.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Prompter.h"
#include "core/timing/CourseTiming.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"

namespace {

constexpr char XON = 17;

// At least four characters: three capital letters and a digit 1..9, as the racer database numbers racers.
bool LooksLikeRacerID(const std::string& text) {
    // "ABC1" passes; "AB12" and "ABC0" do not.
    if (text.size() < 4) return false;
    for (int i = 0; i < 3; ++i)
        if (text[static_cast<std::size_t>(i)] < 'A' || text[static_cast<std::size_t>(i)] > 'Z') return false;
    return text[3] >= '1' && text[3] <= '9';
}

bool IsTimerTypeWithXON(int type) {
    return type == TimerTagCP520 || type == TimerTagPTB605 || type == TimerPTBLibrary;
}

} // namespace

void TimedCourse::ResolveStartCell(std::string& Keep) {
    // Held until return, so a poll tick that a message box lets through meanwhile can see that the
    // screen is busy.
    Busy busy(*this);
    RaceType& race = TimedRace();
    const std::string text = StartGrid().Bib(1);
    bool armed = false;
    if (!text.empty()) {
        int found = 0;
        if (LooksLikeRacerID(text) && !FindCompByBib(race, text, found)) ArmFromDatabase(text);
        int index = 0;
        // Runs after the database step, whose miss leaves the text to be handled here as an
        // ordinary bib.
        GetOrCreateComp(race, text, index, Defaults.Pacesetter);
        if (index != 0) {
            Keep = text;
            armed = true;
        }
    }
    // Nobody was armed: the cell goes back to the bib in Keep, which is still unchanged.
    if (!armed) StartGrid().SetBib(1, Keep);
    FillCompRow(TimingList::Start, 1, Keep);
}

void TimedCourse::ArmFromDatabase(const std::string& text) {
    int count = 0;
    DBListType list;
    SearchDatabase(text, count, list);
    if (count == 0) return;
    AddCompFromDB(TimedRace(), list, 1);
    Prompt().Beep();
    ShowInformation("Bib " + text + " Created\r\rData successfully extracted from the database");
}

std::string StatusClockText(int32_t TOD) {
    const int32_t seconds = TOD / 1000;
    // 45,296,000 ms gives hour 12 and shows 12:34:56 pm; hour 0 shows as 12 am.
    const int32_t h = seconds / 3600 % 24;
    const int32_t h12 = h % 12 == 0 ? 12 : h % 12;
    return std::to_string(h12) + ":" + IntToStrZero(seconds / 60 % 60, 2) + ":" + IntToStrZero(seconds % 60, 2) +
           (h < 12 ? " am" : " pm") + "      ";
}

void ResumeTimerOutput(TimingDevice& Device) {
    if (Device.TimerSerial && Device.TimerSerial->IsOpen() && IsTimerTypeWithXON(Device.TimingData.Index))
        Device.TimerSerial->Write(std::string(1, XON));
}

PacesetterLabels CoursePacesetterLabels(const RaceType& race, int Course, const std::string& Gap) {
    PacesetterLabels labels;
    const PacesetterType& p = race.Header.Pacesetter[Course];
    if (p.Name.empty()) return labels;
    labels.PaceSetter = "Pace Setter :" + Gap + p.Name + " (" + FormatScaled(p.Handicap, 0, 2) + ")";
    labels.ParTime = "Par Time : " + FormatTime(race.Header.ParTime[Course], 10, 2);
    return labels;
}

std::string RunningTimeText(const RunType& Run, int32_t Now) {
    const int32_t seconds = TimeSince(Run.STime, Now) / 1000;
    if (seconds < 1) return {};
    // Fractions are already cut: 75,900 ms goes on as 75,000, while 59,900 ms shows as a plain 59.
    std::string text = seconds >= 60 ? FormatTime(seconds * 1000, 8, 0) : IntToStrRight(seconds, 8);
    if (Run.Status == RunDSQ) text = TrimBlanks(text) + " DSQ";
    return text;
}
