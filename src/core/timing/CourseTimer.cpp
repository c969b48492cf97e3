/*
 * Turns timer impulses into runs of the race and keeps one course's on-course, finished and DNF
 * lists in step with them. A start opens a new run and queues the bib; a finish takes the bib at
 * FirstCourseRow, closes its latest run and passes the result on. The run and the lists change
 * before the printer and the scoreboard are tried, and their failures end in ReportOnce, so a dead
 * printer does not lose a finish. RunTick wraps a screen's tick and swaps the prompter, so that
 * message boxes and questions inside do not hold up timing.
 */
#include "core/timing/CourseTimer.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimingDevice.h"

#include <algorithm>
#include <exception>
#include <vector>

// devicePrinter_ is built from the stored seams_, so seams_ has to stay declared before it. The
// finished list starts with its title row and one blank row.
CourseTimer::CourseTimer(RaceType& race, TimingScreenSeams seams, int Board, int Columns)
    : race_(race), seams_(seams), devicePrinter_(seams_.DeviceOrDefault()), board_(Board),
      onCourse_(Columns, OnCourseRows), finished_(Columns, 2) {}

// ---- Start ----

CompType* CourseTimer::TimedComp(const std::string& bib, const std::string& impulse) {
    int index = 0;
    GetOrCreateComp(race_, bib, index, Defaults.Pacesetter);
    // Index 0 means that no competitor was found or created, so Comps[0] is not handed out.
    if (index != 0) return &race_.Comps[index];
    NotAssigned(impulse, "bib " + bib + " not found");
    return nullptr;
}

void CourseTimer::NotAssigned(const std::string& impulse, const std::string& why) {
    LogTiming(impulse + " not assigned, " + why);
}

bool CourseTimer::ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime, const std::string& Bib) {
    const std::string at = FormatTime(TOD, 12, 3);
    const std::string impulse = texts_.StartImpulse + at;
    // Checked before the bib is looked up, because TimedComp may create a competitor and a start
    // without room should not leave one behind.
    if (CourseFull(onCourse_)) {
        NotAssigned(impulse, "too many on course");
        return false;
    }
    CompType* timed = TimedComp(Bib, impulse);
    if (!timed) return false;
    CompType& comp = *timed;
    // A second start would take the run the racer on course is still timed on.
    if (BibOnCourse(comp.Bib)) {
        NotAssigned(impulse, "bib " + comp.Bib + " already on course");
        return false;
    }
    // With two runs on this course already, the start opens run 3. ProcessFinish then finds that
    // run by the plain count, without the + 1.
    const int runNo = CountRuns(race_, comp, crsNumber_) + 1;
    // Taken first: a full run pool stops the start before anything is logged or armed.
    RunType* run = GetRun(race_, comp, runNo, crsNumber_);
    run->Status = RunOnCourse;
    // Both times are kept: the log line shows TOD, while the scoreboard's count and the freeze
    // check in TextScoreboardCourse work from STime.
    run->StartTOD = TOD;
    run->STime = STime;
    LogTiming(texts_.StartLog + at + " bib " + PadRight(Bib, 8) + " run " + std::to_string(runNo));

    RemoveFromTrash(comp.Bib);
    seams_.DeviceOrDefault().SetTimeAction(Sequence, texts_.StartAction + comp.Bib);
    // A racer queued behind others does not change who finishes next, so a single-course screen
    // leaves its board counting undisturbed.
    if (PutOnCourse(onCourse_, comp.Bib) == FirstCourseRow || texts_.OwnBoard) ScoreboardNextToFinish();
    return true;
}

// ---- Finish ----

FinishOutcome CourseTimer::ProcessFinish(int32_t Sequence, int32_t TOD) {
    // Starts out as not assigned; the early returns below hand it back unchanged after logging
    // their reason.
    FinishOutcome outcome;
    const std::string impulse = texts_.FinishImpulse + FormatTime(TOD, 12, 3);
    const std::string bib = onCourse_.Bib(FirstCourseRow);
    if (bib.empty()) {
        NotAssigned(impulse, "nobody on course");
        return outcome;
    }
    CompType* timed = TimedComp(bib, impulse);
    if (!timed) return outcome;
    CompType& comp = *timed;
    // The run on course is the bib's latest one here, so the count is also its number.
    const int runNo = CountRuns(race_, comp, crsNumber_);
    if (runNo == 0) {
        NotAssigned(impulse, "bib " + bib + " has no run");
        return outcome;
    }
    RunType* run = GetRun(race_, comp, runNo, crsNumber_);
    // The racer stays on course after an ignored impulse, so a later one can still finish him.
    // With a minimum of 20000 ms, an impulse 5 seconds after the start is only logged.
    if (std::optional<std::string> ignored = FinishTooSoon(*run, TOD, minimumTime_, texts_.FinishTooSoon)) {
        LogTiming(*ignored);
        return outcome;
    }
    // Has to come before the time, handicap and medal are worked out below, since they are read
    // from the finished run.
    FinishRun(*run, TOD);
    seams_.DeviceOrDefault().SetTimeAction(Sequence, texts_.FinishAction + comp.Bib);
    RemoveFromOnCourse(bib);
    // An earlier finish of the same bib leaves the list first, so the bib is listed once, in row
    // 1, with its newest run.
    RemoveFromFinished(bib);
    AddToFinished(bib, 1);
    LogTiming(texts_.FinishLog + FormatTime(run->FinishTOD, 12, 3) + " bib " + PadRight(bib, 8) + " run " +
              std::to_string(runNo));

    const int32_t time = RunTime(race_, comp, runNo, crsNumber_);
    const int32_t handicap = RunHandicap(race_, comp, runNo, crsNumber_);
    std::string medal;
    RunMedal(race_, comp, runNo, crsNumber_, medal); // no medal without a par time, nor for a disqualified run
    const std::string improvement = ImprovementText(race_, comp, runNo, crsNumber_, handicap, medal, time);
    LogTiming(texts_.FinishElapsedLog + bib + " run " + std::to_string(runNo) + " " + FullTime(time, 12, 2) +
              "  handicap " + FormatScaled(handicap, 0, 2) + "  " + medal + improvement);

    outcome.Assigned = true;
    const int32_t par = race_.Header.ParTime[crsNumber_];
    // A par time of 0 means none is set. The comparison is strict: with a par of 25000 ms, 24990
    // beats it and 25000 does not.
    outcome.ParTimeBeaten = par != 0 && time < par;
    PrintFinish(comp, time, handicap, medal, improvement);
    PacesetterFinished(bib, time);

    const char letter = RunMedalLetter(race_, comp, runNo, crsNumber_);
    try {
        Scoreboards().ResultToScoreboard(board_, bib, 0, time, texts_.ResultCourse, letter);
    } catch (const std::exception& e) {
        // The key is the one ScoreboardNextToFinish uses, so a board that fails in both places
        // gives one notice until ForgetReports. The finish itself is already stored and still
        // counts as assigned.
        ReportOnce("scoreboard", std::string("Scoreboard failed: ") + e.what(),
                   std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
    // Needs the finisher to be off the on-course list already, or the board would go on counting
    // for him.
    ScoreboardNextToFinish();

    ForgetChangedResultMark(comp);
    return outcome;
}

void CourseTimer::PrintFinish(CompType& comp, int32_t time, int32_t handicap, const std::string& medal,
                              const std::string& improvement) {
    // A printer given in the seams takes precedence over the strip of the connected timer.
    TimerPrinterOutput& printer = seams_.Printer ? *seams_.Printer : devicePrinter_;
    // Shared by the availability check and each line sent, so a strip that refuses several lines
    // is noticed once.
    auto failed = [this](const std::exception& e) {
        ReportOnce("printer", std::string("Timer printer failed: ") + e.what(),
                   std::string("Unable to send to the timer's printer\r\r") + e.what());
    };
    try {
        if (!printer.PrinterAvailable()) return;
    } catch (const std::exception& e) {
        failed(e);
        return;
    }
    // An unset sex prints as a blank; a zero character would end up in the middle of the line.
    const char sex = comp.Sex == 0 ? ' ' : comp.Sex;
    // An hour-long run keeps all its digits; the rest of the line moves along.
    std::string runTime = TrimmedTime(time, 12, 2);
    if (runTime.size() < 8) runTime = PadRight(runTime, 8);
    // Prefix and name share 13 characters: a prefix of 2 leaves 11 for the name, and one of 13 or
    // more leaves none, never a negative width.
    const int nameWidth = std::max(0, 13 - static_cast<int>(texts_.PrinterPrefix.size()));
    std::vector<std::string> lines = {texts_.PrinterPrefix + PadRight(comp.Bib, 8) +
                                          PadRight(CompDisplayName(comp), nameWidth) + sex +
                                          IntToStrRightBlank(comp.Age, 2),
                                      runTime + "HC=" + FormatScaled(handicap, 0, 2) + "  " + medal};
    if (!improvement.empty()) lines.push_back(improvement);
    // An empty line closes the entry and sets it apart from the next finisher's.
    lines.emplace_back();
    // A line that fails does not keep the next ones from their chance.
    for (const std::string& line : lines) {
        try {
            printer.SendToPrinter(line);
        } catch (const std::exception& e) {
            failed(e);
        }
    }
}

void CourseTimer::PacesetterFinished(const std::string& bib, int32_t time) {
    const int n = PacesetterNumber(bib);
    // 0 means that the bib is no pacesetter's; an ordinary racer's time goes no further here.
    if (n == 0) return;
    const std::string combo = StorePacesetterTime(race_, crsNumber_, n, time);
    Installed<MainWindowPacesetters>::Get().PacesetterTimed(crsNumber_, combo, TrimmedTime(time, 10, 2));
}

// ---- Elapsed times ----

bool CourseTimer::ProcessElapsed(int32_t BibNumber, int32_t Elapsed) {
    // The timer sends the bib as a number, while the race is searched by text. No start is needed:
    // the run is created and completed in one step, and neither the strip nor the scoreboard is
    // told.
    CompType* timed = TimedComp(std::to_string(BibNumber), "Elapsed " + FullTime(Elapsed, 8, 3));
    if (!timed) return false;
    CompType& comp = *timed;
    const int runNo = CountRuns(race_, comp, crsNumber_) + 1;
    RunType* run = GetRun(race_, comp, runNo, crsNumber_);
    SetElapsedRun(*run, Elapsed);
    RemoveFromTrash(comp.Bib);
    RemoveFromFinished(comp.Bib);
    AddToFinished(comp.Bib, 1);
    // The time is read back from the stored run, so the log shows what the race now holds.
    LogTiming("Elapsed " + FullTime(RunTime(race_, comp, runNo, crsNumber_), 8, 3) + " bib " + PadRight(comp.Bib, 8) +
              " run " + std::to_string(runNo));
    return true;
}

// ---- Lists ----

bool CourseTimer::BibOnCourse(const std::string& Bib) const {
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it. The two list methods below do the same.
    return ::BibOnCourse(onCourse_, Bib);
}

void CourseTimer::RemoveFromOnCourse(const std::string& Bib) {
    ::RemoveFromOnCourse(onCourse_, Bib);
}

void CourseTimer::AddToFinished(const std::string& Bib, int Row) {
    ::AddToFinished(finished_, Bib, Row, texts_.FinishedRows);
}

void CourseTimer::RemoveFromFinished(const std::string& Bib) {
    RemoveListedBib(finished_, Bib);
}

// Only a pointer is kept, so Shared must outlive its use here. From now on the bib sits in column
// 1 instead of 0, and MoveToTrash and RemoveFromTrash both follow sharedTrash_ for that.
void CourseTimer::ShareTrash(TimingGrid& Shared, const std::string& Letter) {
    trash_ = &Shared;
    sharedTrash_ = true;
    trashLetter_ = Letter;
}

void CourseTimer::RemoveFromTrash(const std::string& Bib) {
    if (!sharedTrash_) {
        RemoveListedBib(*trash_, Bib);
        return;
    }
    const std::string course = std::to_string(crsNumber_);
    for (int row = 1; row < trash_->RowCount(); ++row) {
        // The same bib may be listed for the other course too, so the bib alone does not identify
        // the row.
        if (trash_->Cell(1, row) != Bib || trash_->Cell(3, row) != course) continue;
        RemoveListedRow(*trash_, row);
        return;
    }
}

void CourseTimer::MoveToTrash(const std::string& Bib) {
    int index = 0;
    if (!FindCompByBib(race_, Bib, index)) return;
    CompType& comp = race_.Comps[index];
    TimingGrid& trash = *trash_;
    const int bibCol = sharedTrash_ ? 1 : 0;
    // An empty list still has a blank row 1, which the first DNF fills. Later ones need a new row:
    // with one bib listed, the count goes from 2 to 3 and row 1 is copied to row 2.
    if (trash.RowCount() > 2 || !trash.Cell(bibCol, 1).empty()) {
        trash.SetRowCount(trash.RowCount() + 1);
        // Runs from the bottom up, so that each row is copied down before it is overwritten.
        for (int r = trash.RowCount() - 1; r > 1; --r)
            trash.CopyRow(r - 1, r);
    }
    const int runNo = CountRuns(race_, comp, crsNumber_);
    // A bib without a run on this course is still listed, but no run is marked.
    if (runNo >= 1) GetRun(race_, comp, runNo, crsNumber_)->Status = RunDNF;
    if (sharedTrash_) {
        trash.SetCell(0, 1, trashLetter_);
        trash.SetCell(3, 1, std::to_string(crsNumber_));
    }
    trash.SetCell(bibCol, 1, comp.Bib);
    trash.SetCell(bibCol + 1, 1, CompDisplayName(comp));
    trash.Row = 1;
}

// A bib that the race does not know is not listed as a DNF, yet it is logged and taken off the
// other lists. The board is refreshed last, when the racer no longer counts as next to finish.
void CourseTimer::DNF(const std::string& Bib) {
    MoveToTrash(Bib);
    LogTiming("DNF bib " + Bib);
    RemoveFromOnCourse(Bib);
    RemoveFromFinished(Bib);
    ScoreboardNextToFinish();
}

// ---- Outputs ----

void CourseTimer::LogTiming(const std::string& S) {
    Installed<TimingLogWriter>::Get().AddToLog(S);
}

void CourseTimer::ScoreboardNextToFinish() {
    ScoreboardEngine& boards = Scoreboards();
    if (texts_.OwnBoard && boards.NumberOfBoards() != 2) return;
    const std::string bib = onCourse_.Bib(FirstCourseRow);
    int index = 0;
    // A listed bib that the race does not know leaves the board as it is; only an empty row clears
    // it.
    if (!bib.empty() && !FindCompByBib(race_, bib, index)) return;
    try {
        if (bib.empty()) {
            boards.ClearScoreboardCount(board_);
            return;
        }
        CompType& comp = race_.Comps[index];
        const int runNo = CountRuns(race_, comp, crsNumber_);
        // Without a run on this course the count begins from 0.
        const int32_t stime = runNo >= 1 ? GetRun(race_, comp, runNo, crsNumber_)->STime : 0;
        boards.ScoreboardCountFrom(board_, comp.Bib, stime);
    } catch (const std::exception& e) {
        ReportOnce("scoreboard", std::string("Scoreboard failed: ") + e.what(),
                   std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}

DakCourse CourseTimer::TextScoreboardCourse() const {
    DakCourse shown;
    auto racer = [&](const std::string& bib, CompType*& comp) {
        int index = 0;
        // An empty or unknown bib gives null and false, and shown stays untouched.
        comp = !bib.empty() && FindCompByBib(race_, bib, index) ? &race_.Comps[index] : nullptr;
        if (!comp) return false;
        shown.Bib = comp->Bib;
        shown.Name = CompDisplayName(*comp);
        shown.Age = comp->Age;
        shown.Sex = comp->Sex == 0 ? std::string() : std::string(1, comp->Sex);
        return true;
    };
    CompType* comp = nullptr;
    if (racer(finished_.Bib(1), comp)) {
        const int runNo = CountRuns(race_, *comp, crsNumber_);
        if (runNo >= 1) {
            const RunType& run = *GetRun(race_, *comp, runNo, crsNumber_);
            const int32_t time = RunTime(race_, *comp, runNo, crsNumber_);
            // Measured back from now, so a finish just before midnight still counts as recent.
            int64_t ago = static_cast<int64_t>(TimeOfDayMs()) - run.STime - time;
            // A difference beyond minus half a day means that midnight has passed. Start 23:59:00
            // (86340000), run 60000 ms, now 00:00:05 (5000): 5000 - 86340000 - 60000 is -86395000,
            // and adding a day gives 5000 ms ago.
            if (ago < -43200000) ago += 86400000;
            const bool finisher =
                run.Status == RunFinished && ago < int64_t{1000} * seams_.DeviceOrDefault().TimingData.SBDT;
            if (finisher) {
                shown.Time = FormatTime(time, 8, 2);
                if (race_.Header.ParTime[crsNumber_] != 0) {
                    shown.Handicap = FormatScaled(RunHandicap(race_, *comp, runNo, crsNumber_), 0, 2);
                    RunMedal(race_, *comp, runNo, crsNumber_, shown.Medal);
                }
                return shown;
            }
        }
    }
    // The finisher's bib and name may already be filled in although his time has lapsed; they must
    // not show through when nobody is on course.
    shown = DakCourse{};
    if (racer(onCourse_.Bib(FirstCourseRow), comp)) shown.Time = TrimBlanks(onCourse_.Cell(7, FirstCourseRow));
    return shown;
}

void CourseTimer::ReportOnce(const std::string& Key, const std::string& LogLine, const std::string& Message) {
    // insert reports false for a key that is already there, which keeps a fault repeated at each
    // tick from flooding the log and replacing newer notices.
    if (!reported_.insert(Key).second) return;
    Notify(LogLine, Message);
}

void CourseTimer::ForgetReports() {
    reported_.clear();
    notice_->clear();
}

// ---- Notices ----

void CourseTimer::Notify(const std::string& LogLine, const std::string& Message) {
    LogTiming(LogLine);
    *notice_ = Message;
}

void CourseTimer::ImpulseFailed(int32_t Channel, int32_t TOD, const std::string& What) {
    Notify("Impulse " + std::to_string(Channel) + " at " + FormatTime(TOD, 12, 3) + " not assigned: " + What, What);
}

void CourseTimer::RunTick(const std::string& Key, const std::function<void()>& Tick) {
    // Created outside the try block, so the quiet prompter is still in place while a failure is
    // being reported.
    TickMessages quiet(*this);
    try {
        Tick();
    } catch (const std::exception& e) {
        // The error text is part of the key: the same failure at each tick is noticed once, while
        // a different one from the same tick is noticed as well.
        ReportOnce(Key + ": " + e.what(), std::string("Timing screen error: ") + e.what(), e.what());
    } catch (...) {
        ReportOnce(Key + ": unknown", "Timing screen error: Unknown error", "Unknown error");
    }
}

namespace {

// A message as one log line: its line breaks become blanks.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        // A run of breaks gives one blank and leading breaks give none: "Unable to print\r\rport
        // closed" becomes "Unable to print port closed".
        if (!lineBreak)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

} // namespace

// Members are initialised in the order they are declared, so the prompter in force is saved before
// this one takes its place. In the other order, Beep would be passed back to itself.
CourseTimer::TickMessages::TickMessages(CourseTimer& timer) : timer_(timer), previous_(Prompt()), install_(*this) {}

MsgAnswer CourseTimer::TickMessages::Message(MsgKind, const std::string& text, MsgButtons buttons) {
    // A box with only OK carries information, so its text becomes the notice as it is. Other
    // buttons ask something, and the operator is told that the question was skipped.
    if (buttons == MsgButtons::OK)
        timer_.Notify(OneLine(text), text);
    else
        NotAsked(OneLine(text));
    return NegativeAnswer(buttons);
}

void CourseTimer::TickMessages::NotAsked(const std::string& what) {
    const std::string line = "Not asked while timing: " + what;
    timer_.Notify(line, line);
}

bool CourseTimer::TickMessages::InputLine(const std::string& caption, const std::string& prompt, std::string&) {
    // The break between caption and prompt turns into a blank in OneLine. The caller's value is
    // left alone and false reads as a cancelled entry; the file and folder choices below answer
    // likewise.
    NotAsked(OneLine(caption + "\r" + prompt));
    return false;
}

bool CourseTimer::TickMessages::OpenFileName(const FileChoice& choice, std::string&) {
    NotAsked(OneLine(choice.Title));
    return false;
}

bool CourseTimer::TickMessages::SaveFileName(const FileChoice& choice, std::string&) {
    NotAsked(OneLine(choice.Title));
    return false;
}

bool CourseTimer::TickMessages::SaveFileNameAndType(const FileChoice& choice, std::string&, int&) {
    NotAsked(OneLine(choice.Title));
    return false;
}

bool CourseTimer::TickMessages::ChooseFolder(const std::string& title, std::string&) {
    NotAsked(OneLine(title));
    return false;
}
