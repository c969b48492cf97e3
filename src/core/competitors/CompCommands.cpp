/*
 * Changes the race's 1-based competitor array on the operator's orders. A typical command refuses
 * while timing or in an empty race, cuts the selection to rows that hold competitors, asks its
 * question, alters the array and then calls SetNeedsToBeSent. New and edited competitors come from
 * CompEditor(), and the race can change while that editor is open, so both paths look at the race
 * again before they store. DeleteComps and RenumberBibs do the bare work without a question and
 * leave the SetNeedsToBeSent call to their callers. LastFindText carries over from one Find to the
 * next.
 */
#include "core/competitors/CompCommands.h"
#include "core/race/CompEditorSeam.h"

#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimingScreens.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

std::string LastFindText;

namespace {

constexpr int32_t LargestBib = 99999999; // 8 characters

// Both results mean the entry is to be stored; EditNewComp also asks for another new competitor
// afterwards. Whatever else the editor returns leaves the race as it was.
bool Accepted(int result) {
    return result == CompEditorSeam::EditOK || result == CompEditorSeam::EditNewComp;
}

std::string BibAndName(const CompType& c) {
    return "Bib " + c.Bib.str() + ", " + CompDisplayName(c);
}

std::string ListLine(const CompType& c) {
    return "bib  " + PadRight(c.Bib, 5) + CompDisplayName(c) + "\r";
}

// The selection inside the race: a selection that reaches the grid's empty last row stops at the last
// competitor. False when no competitor is selected.
bool ClampToRace(const RaceType& race, const CompSelection& selection, int& top, int& bottom) {
    // In a race of 5, rows 0 to 3 become 1 to 3 and rows 4 to 6 become 4 to 5. In an empty race
    // bottom is 0 and top at least 1, so the result is false.
    top = std::max(selection.Top, 1);
    bottom = std::min(selection.Bottom, race.NumComps);
    return top <= bottom;
}

// The competitor the editor was opened on, wherever he stands now: the row he was in when that row still
// holds him, else the first competitor with his bib. A competitor without a bib is known by his names.
int FindOpenedComp(const RaceType& race, const CompType& opened, int row) {
    auto same = [&opened](const CompType& c) {
        // The bib decides alone when there is one, so a competitor renamed meanwhile is still
        // found. Without a bib, last name, first name and ID must all agree.
        if (c.Bib.str() != opened.Bib.str()) return false;
        return !opened.Bib.str().empty() ||
               (c.LastName.str() == opened.LastName.str() && c.FirstName.str() == opened.FirstName.str() &&
                c.ID.str() == opened.ID.str());
    };
    // The old row is tried first because two competitors without a bib can carry the same names; a
    // plain search would stop at the first of them.
    if (row >= 1 && row <= race.NumComps && same(race.Comps[row])) return row;
    for (int i = 1; i <= race.NumComps; ++i)
        if (same(race.Comps[i])) return i;
    return 0;
}

// Shared by both clear commands: course 0 stands for all results, any other value for that course
// alone. courseName appears in the question and is not read when course is 0.
void ClearRuns(RaceType& race, const CompSelection& selection, int course, const std::string& courseName) {
    if (CheckIfTiming()) return;
    if (race.NumComps == 0) {
        ShowWarning("Clear Times\r\rNo competitors in race yet!");
        return;
    }
    int top = 0, bottom = 0;
    if (!ClampToRace(race, selection, top, bottom)) return;
    const std::string what =
        course == 0 ? std::string("Remove all results for ") : "Remove all results from " + courseName + " course for ";
    std::string question;
    if (top == bottom) {
        question = BibAndName(race.Comps[top]) + "\r\r" + what + "this competitor?";
    } else {
        question = std::to_string(bottom - top + 1) + " Competitors\r\r";
        // The first ten competitors get a line, the others a dot each: 13 selected rows show ten
        // lines followed by three dots.
        for (int i = top; i <= bottom; ++i)
            question += i - top < 10 ? ListLine(race.Comps[i]) : std::string(".");
        question += "\r\r" + what + "these competitors?";
    }
    if (!ConfirmYesNo(question)) return;
    for (int i = top; i <= bottom; ++i) {
        if (course == 0)
            DeleteAllRuns(race, race.Comps[i]);
        else
            DeleteCourseRuns(race, race.Comps[i], course);
    }
    SetNeedsToBeSent(race);
}

} // namespace

// Together with EndOfBlock this gives loop bounds. In an empty race with no block they are 1 and
// 0, so a loop from start to end does not run.
int StartOfBlock(const RaceType&, const CompSelection& Selection) {
    return Selection.Block() ? Selection.Top : 1;
}

// The grid's empty last row can belong to the selection, hence the cut to NumComps.
int EndOfBlock(const RaceType& race, const CompSelection& Selection) {
    return Selection.Block() ? std::min(Selection.Bottom, race.NumComps) : race.NumComps;
}

// One turn of the loop adds one competitor. It ends when the race is full, the editor is
// cancelled, or the entry is accepted with anything but EditNewComp.
void NewCompButtonClick(RaceType& race) {
    for (;;) {
        if (race.NumComps >= MaxComps) {
            ShowError("Too many competitors!");
            return;
        }
        // Declared inside the loop, so nothing typed for the previous competitor carries over to
        // the next.
        CompType entered;
        entered.Sex = 'M';
        const int result = CompEditor().NewCompetitor(entered);
        if (!Accepted(result)) return;
        // A remote station may have filled the race while the editor was open.
        if (race.NumComps >= MaxComps) {
            ShowError("Too many competitors!\r\r" + BibAndName(entered) + " was not added.");
            return;
        }
        entered.FirstRun = 0;
        // Slots count from 1, so with 12 competitors the new one takes slot 13. The check just
        // above keeps the index within MaxComps.
        race.Comps[++race.NumComps] = std::move(entered);
        SetNeedsToBeSent(race);
        if (result != CompEditorSeam::EditNewComp) return;
    }
}

// The order of the tests matters: empty race, no selection, block, then the single row. A block
// goes to BlockEdit, and nothing is stored here for it.
void EditCompClick(RaceType& race, const CompSelection& Selection, const std::function<void()>& BlockEdit) {
    // An empty race has no row to select: the offer to add one comes first.
    if (race.NumComps == 0) {
        if (ConfirmYesNo("No competitors yet!\r\rAdd competitors now?")) NewCompButtonClick(race);
        return;
    }
    if (Selection.Current < 1) {
        ShowInformation("A competitor must be selected");
        return;
    }
    if (Selection.Block()) {
        if (BlockEdit) BlockEdit();
        return;
    }
    // This is the grid's empty row below the last competitor; there is nobody to edit in it.
    if (Selection.Current > race.NumComps) return;
    // A copy, not a reference: rows can shift while the editor is open, and the unchanged values
    // are needed afterwards to find the competitor again and to see whether the editor touched
    // FirstRun.
    const CompType opened = race.Comps[Selection.Current];
    CompType edited = opened;
    const int result = CompEditor().EditCompetitor(edited);
    if (!Accepted(result)) return;
    const int index = FindOpenedComp(race, opened, Selection.Current);
    if (index == 0) {
        ShowError(BibAndName(opened) + "\r\rThis competitor is no longer in the race: the changes were not stored.");
    } else {
        CompType& target = race.Comps[index];
        // Runs timed while the editor was open stay; a run list the editor itself started is taken.
        if (edited.FirstRun == opened.FirstRun) edited.FirstRun = target.FirstRun;
        target = std::move(edited);
        SetNeedsToBeSent(race);
    }
    // Runs even when the edit could not be stored, as the operator's wish for a new competitor
    // does not depend on it.
    if (result == CompEditorSeam::EditNewComp) NewCompButtonClick(race);
}

// Works in three steps: release the runs and note the live-results ids, close the gap, blank the
// slots left over. Deleting 3 to 5 of 10 moves 6 to 10 into 3 to 7, blanks 8 to 10 and leaves
// NumComps at 7. Bounds outside the race are cut, and an empty range does nothing.
void DeleteComps(RaceType& race, int First, int Last) {
    First = std::max(First, 1);
    Last = std::min(Last, race.NumComps);
    if (First > Last) return;
    std::string& deleted = race.Header.LTDeleted;
    for (int i = First; i <= Last; ++i) {
        // The runs must go while the competitor is still in his slot: the move below overwrites
        // the record, and with it the FirstRun that leads to them.
        CompType& c = race.Comps[i];
        // A competitor never sent to live results has no id there to delete.
        if (!c.LTID.empty()) deleted += "|" + c.LTID;
        DeleteAllRuns(race, c);
    }
    const int count = Last - First + 1;
    for (int i = First; i + count <= race.NumComps; ++i)
        race.Comps[i] = std::move(race.Comps[i + count]);
    // Blanked while NumComps still has its old value, from which these slots are counted.
    for (int i = race.NumComps - count + 1; i <= race.NumComps; ++i)
        race.Comps[i] = CompType{};
    race.NumComps -= count;
    // Once nobody is left, the single mark replaces the ids collected so far instead of being
    // added to them.
    if (race.NumComps == 0) deleted = "|AllDeleted";
}

void DeleteComp(RaceType& race, int Who) {
    DeleteComps(race, Who, Who);
}

void DeleteButtonClick(RaceType& race, const CompSelection& Selection) {
    if (CheckIfTiming()) return;
    if (race.NumComps == 0) {
        ShowWarning("Delete\r\rNo competitors in race yet!");
        return;
    }
    int top = 0, bottom = 0;
    if (!ClampToRace(race, Selection, top, bottom)) return;
    std::string question;
    if (top == bottom) {
        question = BibAndName(race.Comps[top]) + "\r\rDelete?";
    } else {
        // Up to 15 competitors are listed. A sixteenth pass adds the total in place of a name, so
        // 15 rows show no total and 40 rows show 15 lines and "A total of 40 Competitors".
        for (int i = top; i <= bottom && i - top <= 15; ++i)
            question += i - top < 15 ? ListLine(race.Comps[i])
                                     : ".\r.\r.\rA total of " + std::to_string(bottom - top + 1) + " Competitors\r";
        question += "\rAre you sure you want to delete these competitors ?";
    }
    if (!ConfirmYesNo(question)) return;
    DeleteComps(race, top, bottom);
    SetNeedsToBeSent(race);
}

// Looks for a whole bib first and for the start of a last name second, both without regard to
// case. LastFindText fills the prompt, so pressing OK again goes on to the next match.
int FindButtonClick(const RaceType& race, const CompSelection& Selection) {
    if (race.NumComps == 0) {
        ShowWarning("Find\r\rNo competitors in race yet!");
        return 0;
    }
    std::string text = LastFindText;
    // Cancel searches nothing: the operator changed his mind.
    if (!Prompt().InputLine("Find", "Give Bib or Last Name to Find", text)) return 0;
    // Stored before the test for an empty text, so confirming an empty field also empties the
    // default of the next Find.
    LastFindText = text;
    if (text.empty()) return 0;
    const int n = race.NumComps;
    // The current row may be the header (0) or the empty row after the last competitor; both are
    // brought into 0 to n. From 0 the walk begins at row 1.
    const int start = std::clamp(Selection.Current, 0, n);
    const std::string wanted = UpperCase(text);
    // From the row after the current one round to the current one itself, so repeating steps through the matches.
    auto walk = [&](auto matches) {
        for (int k = 1; k <= n; ++k) {
            // With 5 competitors and row 3 current the rows come as 4, 5, 1, 2, 3. The current row
            // is last, so a single match is found again rather than reported missing.
            const int i = (start + k - 1) % n + 1;
            if (matches(race.Comps[i])) return i;
        }
        return 0;
    };
    // The whole race is searched for the bib before a name is considered, so a matching bib
    // anywhere wins over a nearer name.
    int row = walk([&](const CompType& c) { return UpperCase(c.Bib) == wanted; });
    // A match at position 0 means the name begins with the text: "smi" finds Smith but not
    // Goldsmith.
    if (row == 0) row = walk([&](const CompType& c) { return UpperCase(c.LastName).rfind(wanted, 0) == 0; });
    if (row == 0) ShowInformation("Bib or Name not found\r\r" + text);
    return row;
}

void ClearTimes1Click(RaceType& race, const CompSelection& Selection) {
    ClearRuns(race, Selection, 0, "");
}

void ClearTimesFromCourse(RaceType& race, const CompSelection& Selection, int Course, const std::string& CourseName) {
    ClearRuns(race, Selection, Course, CourseName);
}

// Counts the whole race even when a block is renumbered, because numbers held by others are
// skipped and use up room too. With 100 competitors the limit is 99999900, and the hundredth
// number from there is 99999999. An empty race counts as one competitor.
int32_t LargestFirstBib(const RaceType& race) {
    return LargestBib - std::max(race.NumComps, 1) + 1;
}

// If the others hold 5 and 7, three competitors renumbered from 4 get 4, 6 and 8. V must leave
// room for the skipped numbers; ReassignBibs1Click checks it against LargestFirstBib.
void RenumberBibs(RaceType& race, int First, int Last, int32_t V) {
    First = std::max(First, 1);
    Last = std::min(Last, race.NumComps);
    for (int i = First; i <= Last; ++i)
        race.Comps[i].Bib = "";
    // Holds the bibs outside the range as numbers. Those inside need no entry, since they are all
    // given new ones and V only rises.
    std::unordered_set<int32_t> held;
    for (int i = 1; i <= race.NumComps; ++i)
        if (i < First || i > Last) held.insert(StrToIntSafe(race.Comps[i].Bib));
    for (int i = First; i <= Last; ++i) {
        while (held.count(V) != 0)
            ++V;
        race.Comps[i].Bib = std::to_string(V);
        ++V;
    }
}

// Asks for the first number until it is usable or the operator cancels; no bib changes before
// that.
void ReassignBibs1Click(RaceType& race, const CompSelection& Selection) {
    if (CheckIfTiming()) return;
    if (race.NumComps == 0) {
        ShowWarning("Reassign Bibs\r\rNo competitors in race yet!");
        return;
    }
    const bool block = Selection.Block();
    const int first = block ? std::max(Selection.Top, 1) : 1;
    const int last = block ? std::min(Selection.Bottom, race.NumComps) : race.NumComps;
    for (;;) {
        std::string answer;
        if (!Prompt().InputLine(
                "Start Numbers",
                std::string("First Bib Number to use for reassigning to ") + (block ? "selected" : "all"), answer))
            return;
        // Zero is handled as not numeric, so a typed 0 gets the same message as a word.
        const int32_t v = StrToIntSafe(answer);
        std::string problem;
        if (v == 0)
            problem = "Must be a numeric value\r\r" + answer;
        else if (v < 0 || v > LargestFirstBib(race))
            // A negative bib, or bibs longer than a bib holds, would be cut into numbers that clash.
            problem =
                "The first bib must be a number from 1 to " + std::to_string(LargestFirstBib(race)) + "\r\r" + answer;
        if (problem.empty()) {
            RenumberBibs(race, first, last, v);
            SetNeedsToBeSent(race);
            return;
        }
        // OK returns to the prompt with an empty field, anything else gives up.
        if (Prompt().Message(MsgKind::Warning, problem, MsgButtons::OKCancel) != MsgAnswer::OK) return;
    }
}

void RecalculateRaceAge1Click(RaceType& race) {
    if (!ConfirmOKCancel("This will go through all competitors and recalulate their race age.\r\rContinue?")) return;
    const int32_t raceDate = race.HeaderPage.RaceDate;
    bool changed = false;
    for (int i = 1; i <= race.NumComps; ++i) {
        CompType& c = race.Comps[i];
        // Without a birthdate the age becomes 0, also when one had been typed by hand.
        const int32_t age = c.Birthdate != 0 ? RaceAge(c.Birthdate, raceDate) : 0;
        changed = changed || age != c.Age;
        c.Age = age;
    }
    // If all ages come out as they were, the race is not marked for sending.
    if (changed) SetNeedsToBeSent(race);
    ShowInformation("Ages have been recalculated");
}

void OldestandYoungestRacer1Click(const RaceType& race) {
    if (race.NumComps == 0) {
        ShowWarning("No competitors!");
        return;
    }
    // Both are row numbers, and 0 means none found yet. An age of 0 counts as not set. The strict
    // comparisons keep the first of several equals, and a lone competitor with an age is both
    // youngest and oldest.
    int youngest = 0, oldest = 0;
    for (int i = 1; i <= race.NumComps; ++i) {
        const int32_t age = race.Comps[i].Age;
        if (age <= 0) continue;
        if (youngest == 0 || age < race.Comps[youngest].Age) youngest = i;
        if (oldest == 0 || age > race.Comps[oldest].Age) oldest = i;
    }
    if (youngest == 0) {
        ShowWarning("Sorry, no competitors have an age set!");
        return;
    }
    auto line = [](const char* which, const CompType& c) {
        return std::string(which) + " competitor is " + std::to_string(c.Age) + " years old: Bib " + c.Bib.str() + " " +
               CompDisplayName(c);
    };
    ShowInformation(line("Youngest", race.Comps[youngest]) + "\r\r" + line("Oldest", race.Comps[oldest]));
}
