/*
 * Lets a test run the timing model without hardware or windows and then read back what the model
 * did. Calls that carry data are flattened to one string each and appended in order of arrival to
 * a public vector, so a test compares text instead of single arguments. Other public fields work
 * the other way: the test sets them to choose what the model is told, such as the number of boards
 * or an absent printer. No list is emptied here, so a test that wants a fresh one clears it or
 * makes a new object.
 */
#pragma once
// Recording stand-ins for the parts a timing model talks to: the scoreboard engine, the timer's printer, the
// racer pop-up, the main window's pacesetter controls, the live-results record and the screen's window.

#include "core/timing/RacersOnCourse.h"
#include "core/timing/TimingScreenSeams.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingBoards : public ScoreboardEngine {
public:
    int NumberOfBoards() override { return Boards; }
    void ResultToScoreboard(int board, const std::string& bib, int32_t place, int32_t t, int32_t crs,
                            char medal) override {
        // The medal is a char and goes through a one-character string, since std::to_string would
        // give its character code. Board 1, bib "12", place 3, t 4567, crs 1 and medal 'G' become
        // "Result 1 12 3 4567 1 G".
        Record("Result " + std::to_string(board) + " " + bib + " " + std::to_string(place) + " " + std::to_string(t) +
               " " + std::to_string(crs) + " " + std::string(1, medal));
    }
    void ScoreboardCountFrom(int board, const std::string& bib, int32_t start) override {
        Record("Count " + std::to_string(board) + " " + bib + " " + std::to_string(start));
    }
    void ClearScoreboardCount(int board) override { Record("Clear " + std::to_string(board)); }
    // Both courses are written out whatever the count says, so what the second one holds shows in
    // the text even when courses is 1.
    void DataToDAK7000(int courses, const DakCourse& one, const DakCourse& two) override {
        Record("DAK " + std::to_string(courses) + " " + Fields(one) + " " + Fields(two));
    }

    int Boards = 1;
    bool Fail = false;
    std::vector<std::string> Calls;

private:
    // An empty text leaves two bars side by side, so a missing field keeps its position and cannot
    // pass for its neighbour.
    static std::string Fields(const DakCourse& c) {
        return c.Bib + "|" + c.Name + "|" + std::to_string(c.Age) + "|" + c.Sex + "|" + c.Time + "|" + c.Handicap +
               "|" + c.Medal;
    }
    // Throws before it stores, so a call that failed leaves no entry in Calls. NumberOfBoards does
    // not come through here and still answers while Fail is set.
    void Record(const std::string& call) {
        if (Fail) throw std::runtime_error("scoreboard port closed");
        Calls.push_back(call);
    }
};

class RecordingPrinter : public TimerPrinterOutput {
public:
    bool PrinterAvailable() override { return Available; }
    // Fail lasts until the test clears it and is looked at first, so it uses up none of Refuse.
    // With Refuse at 2 the next two lines throw and are not kept; the third is stored.
    void SendToPrinter(const std::string& s) override {
        if (Fail) throw std::runtime_error("Unable to send the printer line to the LAN timer");
        if (Refuse > 0) {
            --Refuse;
            throw std::runtime_error("The timer's printer is behind");
        }
        Lines.push_back(s);
    }
    bool Available = true;
    bool Fail = false;
    int Refuse = 0; // how many of the next lines find no room, as behind a full printer queue
    std::vector<std::string> Lines;
};

class RecordingPopUp : public RacerPopUp {
public:
    void CompPopupAction(int list, int top, const std::string& bib) override {
        Calls.push_back(std::to_string(list) + " " + std::to_string(top) + " " + bib);
    }
    std::vector<std::string> Calls;
};

class RecordingMainWindow : public MainWindowPacesetters {
public:
    void PacesetterTimed(int course, const std::string& combo, const std::string& time) override {
        Calls.push_back(std::to_string(course) + "|" + combo + "|" + time);
    }
    std::vector<std::string> Calls;
};

class FixedLiveResults : public LiveResultsMarks {
public:
    std::string LTResultRecord(const CompType&) override { return Record; }
    std::string LTCompRecord(const CompType&) override { return CompRecord; }
    std::string Record;
    std::string CompRecord;
};

class FakeTimingWindow : public TimingScreenWindow {
public:
    void SetPollTimer(bool on) override { PollTimer = on; }
    void SetTextScoreboardTimer(bool on) override { TextScoreboard = on; }
    void FocusStartGrid() override { ++Focused; }
    bool StartOrPacesetterGridFocused() override { return StartFocused; }
    // The hook runs before Remote is read, so a hook that changes Remote decides the answer of
    // this same call. An empty hook is skipped, since calling it would throw.
    bool RemoteStationReachable() override {
        if (DuringTick) DuringTick();
        return Remote;
    }

    // Runs when the tick asks about the remote station, in the middle of the tick.
    std::function<void()> DuringTick;
    bool PollTimer = false;
    bool TextScoreboard = false;
    int Focused = 0;
    bool StartFocused = true;
    bool Remote = false;
};

// A timing screen with the given bibs on course.
class BibsOnCourse : public RacersOnCourse {
public:
    explicit BibsOnCourse(std::set<std::string> bibs) : bibs_(std::move(bibs)) {}
    // The text must match exactly: "07" is not found when the set holds "7".
    bool BibOnCourse(const std::string& Bib) override { return bibs_.count(Bib) > 0; }

private:
    std::set<std::string> bibs_;
};
