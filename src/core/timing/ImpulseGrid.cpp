/*
 * Keeps impulses as rows of text, numbers them, and records in the action cell what became of
 * each. AddImpulse judges bounce separately for the single and the dual input and joins both
 * verdicts with a "/". TakeElapsed later reads the cells back as numbers for a timing screen and
 * marks the row used. The text is the only storage, so a change to how a cell is written needs the
 * same change where it is read.
 */
#include "core/timing/ImpulseGrid.h"

#include "core/race/TextAndTime.h"
#include "core/timing/TimeQueue.h"

namespace {

constexpr int SeqCol = 0, InputCol = 1, TimerCol = 2, ActionCol = 3, SystemCol = 4, BibCol = 5;
constexpr int32_t ElapsedChannelBase = 1000;

// The blank half of an action: TakeElapsed trims it away, so a half holding only blanks counts as
// untouched.
const std::string UnusedAction(11, ' ');

std::string ClockText(int32_t ms) {
    int32_t s = ms / 1000;
    return IntToStrZero(s / 3600, 2) + ":" + IntToStrZero(s / 60 % 60, 2) + ":" + IntToStrZero(s % 60, 2);
}

int32_t ReadTime(std::string text) {
    NormalizeResult(text);
    return StrToIntSafe(text);
}

} // namespace

void ImpulseGrid::Initialize() {
    Rows.assign(2, Row{});
    Rows[0] = {"Seq #", "Input", "From Timer", "Action", "System Time", ""};
    TimeSequence = 0;
    LastTimeReceived.Fill(0);
}

int32_t ImpulseGrid::RowNumber(int row) const {
    return StrToIntSafe(Cell(SeqCol, row));
}

void ImpulseGrid::Debounce(int element, int32_t tod, int32_t delay, std::string& action, bool replace) {
    // Unlike the queue, a stored 0 counts like any other time.
    int32_t& t = LastTimeReceived[element];
    // An ignored time does not become the new reference, so the delay runs from the last accepted
    // impulse.
    if (WithinDelay(t, tod, delay)) {
        if (replace)
            action = "Ignored";
        else
            action += "Ignored";
    } else {
        t = tod;
    }
}

void ImpulseGrid::AddImpulse(int32_t singleInput, int32_t dualInput, int32_t tod, const std::string& bib,
                             int32_t startDelay, int32_t finishDelay, int32_t computerTod) {
    if (singleInput == 0 && dualInput == 0) return;
    // The empty row left by Initialize is filled first; after that each impulse appends its own.
    if (!(Rows.size() == 2 && Rows[1][SeqCol].empty())) Rows.emplace_back();
    Row& row = Rows.back();
    ++TimeSequence;
    row[SeqCol] = std::to_string(TimeSequence);
    // Input 1012 is shown as "E12"; TakeElapsed adds the 1000 back.
    if (singleInput >= ElapsedChannelBase)
        row[InputCol] = "E" + std::to_string(singleInput - ElapsedChannelBase);
    else
        row[InputCol] = std::to_string(singleInput) + " / " + std::to_string(dualInput);
    row[TimerCol] = TrimBlanks(FormatTime(tod, 12, 3));

    std::string action = UnusedAction;
    if (singleInput == 1 || singleInput == 2)
        Debounce(singleInput - 1, tod, singleInput == 1 ? startDelay : finishDelay, action, true);
    action += "/";
    // Inputs 1..4 use elements 2..5, behind the two of the single course; odd inputs take the
    // start delay, even ones the finish delay.
    if (dualInput >= 1 && dualInput <= 4)
        Debounce(dualInput + 1, tod, dualInput % 2 == 1 ? startDelay : finishDelay, action, false);

    row[ActionCol] = action;
    row[SystemCol] = ClockText(computerTod);
    row[BibCol] = bib;
}

void ImpulseGrid::SetTimeAction(int32_t seq, const std::string& action) {
    if (seq < 1) return;
    for (int i = RowCount() - 1; i >= 1; --i) {
        if (RowNumber(i) == seq) {
            Action(i) = action;
            return;
        }
    }
}

bool ImpulseGrid::TakeElapsed(int raceType, int32_t& seq, int32_t& channel, int32_t& ttime, int32_t& stime) {
    if (seq >= TimeSequence) return false;
    const int last = RowCount() - 1;
    // With seq 4 the search begins at row number 5 and goes on to a row untouched on both sides,
    // or to the last row. From here on seq moves even when the row is then refused.
    int i = last;
    while (i > 1 && RowNumber(i) > seq + 1)
        --i;
    if (i < 1) i = 1;
    seq = RowNumber(i);
    while (i != last && TrimBlanks(Cell(ActionCol, i)) != "/") {
        ++i;
        seq = RowNumber(i);
    }

    // The part of the action that belongs to this screen: before the "/" for the single course, after it
    // (all of it without one) for the dual course.
    const std::string& action = Cell(ActionCol, i);
    std::size_t slash = action.find('/');
    std::string mine;
    if (raceType == 1)
        mine = slash == std::string::npos ? "" : action.substr(0, slash);
    else
        mine = slash == std::string::npos ? action : action.substr(slash + 1);
    // Only the last row can arrive here partly marked: "Ignored/" is refused to the single course
    // but open to the dual course.
    if (!TrimBlanks(mine).empty()) return false;

    const std::string& input = Cell(InputCol, i);
    if (input.find('E') != std::string::npos) {
        channel = StrToIntSafe(input.substr(1)) + ElapsedChannelBase;
    } else {
        std::size_t split = input.find('/');
        std::string part =
            raceType == 1 ? input.substr(0, split) : (split == std::string::npos ? "" : input.substr(split + 1));
        channel = StrToIntSafe(TrimBlanks(part));
    }
    ttime = ReadTime(Cell(TimerCol, i));
    stime = ReadTime(Cell(SystemCol, i));
    Action(i) = "used";
    return true;
}
