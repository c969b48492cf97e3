#pragma once
// What the competitor editor decides, without a screen: the texts of its fields, their keyboard rules and
// checks, loading and storing a competitor, the chip-reader input, the times grid and the racer look-up
// (local database and web service). The window shows this record after every call and passes on what the
// operator typed; it holds no rule of its own.

#include "core/competitors/CompEditorLookup.h"
#include "core/competitors/CompEditorRuns.h"
#include "core/race/Race.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/HttpClient.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The fields in tab order; the number is the order of the Enter / Up / Down navigation.
enum class EditField {
    Bib = 0,
    LastName,
    FirstName,
    Initial,
    Address,
    Zip,
    HomeCity,
    State,
    EMail,
    Birthdate,
    Age,
    Sex,
    Discount,
    Paid,
    Misc1,
    Misc2,
    Misc3,
    Chip,
    FamilyTeam,
    ClubTeam,
    ShopTeam,
    ROCHC,
    Times,
    Buttons,
    Country,
};
constexpr int EditFieldCount = 25;

// The keys the editor's rules look at, besides printable characters.
enum class EditKey { Char, Enter, Up, Down, Backspace, Tab, ShiftTab, Other };

struct EditorKeyResult {
    bool Swallowed = false; // the field does not get the key
    char Char = 0;          // the character the field gets instead (upper-cased, for example)
};

// Lists of the combo boxes.
const std::vector<std::string>& StateItems();
const std::vector<std::string>& CountryItems();
const std::vector<std::string>& SexItems();
std::vector<std::string> DiscountItems();

// A birth date as typed (m/d/yy) to yyyymmdd; false for a text that is no date, a day its month does not
// have (2/31/85) included. With a race date the two-digit year is the one of a race age from 0 to 99.
bool ParseBirthDate(const std::string& Text, int32_t& Date, int32_t RaceDate = 0);
// True when Date (yyyymmdd) is one ParseBirthDate gives for a typed text: a day of its month, in the century a
// typed two-digit year takes.
bool TypedBirthDateAccepts(int32_t Date, int32_t RaceDate = 0);
// 19850704 gives "7/4/85".
std::string BirthDateText(int32_t Date);
// A country name that fits the 15 characters of the field, cut at a word's end.
std::string CountryFieldText(const std::string& Name);

class CompEditorModel {
public:
    explicit CompEditorModel(RaceType& race);

    // ---- The dialog's data (public, as callers and the window read them) ----
    std::array<std::string, EditFieldCount> Text{};
    std::string OriginalBib;
    int32_t DateAsInt = 0;
    std::string IDLabel;
    Array1<std::string, 1, 4> ChipIDs;
    std::string PresetChipID;
    int FirstField = 0;
    int TimerCount = 0;
    DBListType DBList;
    RaceType& race_;
    TimesGridModel Times;

    // What the window shows besides the fields.
    std::string HintLabel, HintLabel2, AgeLabel, NumberChipsLabel, DBMatchLabel;
    bool HintLabel2Visible = false;
    bool LookupPanelVisible = false, WWWSearchPanelVisible = false, TeamLabelsVisible = true;
    bool MovementsPanelVisible = false, WebHintVisible = true, GreyLogoVisible = true;
    bool VelmoraSearchEnabled = false, FromVLMVisible = false;
    bool BibEnabled = true, NoTimesLabelVisible = false, ROCVisible = false;
    std::string Misc1Caption = "Miscellaneous 1";
    // Rows of the look-up list: row 0 "  - none of these -", then the matches; the selected row.
    std::vector<std::array<std::string, 5>> ListRows;
    int ListRow = 0;
    bool WebSearchBusy = false;

    // The field that wants the focus after the last call; the window moves it there and clears it.
    std::optional<EditField> FocusWanted;
    EditField Focus = EditField::Bib;

    // Called when a web reply has changed what the window shows.
    std::function<void()> Changed;

    std::string& Field(EditField f) { return Text[static_cast<std::size_t>(f)]; }
    const std::string& Field(EditField f) const { return Text[static_cast<std::size_t>(f)]; }
    static int MaxLength(EditField f);

    // ---- Load, show, store ----
    void Clear();
    void CompToEditForm(const CompType& Comp);
    // Called when the dialog is shown.
    void Shown();
    // Checks the competitor as a whole (bib given and unique, times readable, room for the runs) and stores
    // it; false with the reason shown, and Comp untouched, when it cannot be stored.
    bool CompFromEditForm(CompType& Comp);
    // The "C&lear" button after the operator's OK: all but OriginalBib.
    void ClearButton();
    void CompButton() { Field(EditField::Paid) = "0.00"; }
    char DiscountAbbreviation() const;
    TimesScoring Scoring() const;

    // ---- The operator at work ----
    // Text typed (never a text the program set): the field's change rules.
    void Edited(EditField f, const std::string& NewText);
    EditorKeyResult KeyPress(EditField f, char Key);
    // Key-up; true when the key was taken (by the look-up list or the navigation).
    bool KeyUp(EditField f, EditKey Key, char Ch = 0);
    void Enter(EditField f);
    // False when the field refuses to be left (the focus stays, a warning was shown).
    bool Exit(EditField f);

    // ---- Chips ----
    void ProcessChipData();
    void DisplayChipCount();
    bool MoveChipToFront(const std::string& Chip);
    // The "Edit all Chip IDs" dialog closed with these four.
    void SetAllChips(const std::array<std::string, 4>& Chips);

    // ---- Look-up ----
    void SearchLocalDB();
    // Listed: the matches are in DBList and are offered as rows; else only their number is told.
    void DisplayMatches(const std::string& Name, int NumMatches, bool FromVLMDotCom, bool Listed = true);
    void ApplyDBMatch();
    // Starts the web look-up; the reply fills the list later (Changed is called then).
    void WWWSearchPanelClick();

    // Unit globals of the look-up.
    static inline std::string LastSearchText;
    static inline int MatchCount = 0;

private:
    void ExpandState();
    void ShowBirthDateAndAge();
    bool CheckBib(const std::string& Bib, bool Warn);
    void SetTeamLabelsAndPanels(bool LookupShown);
    std::optional<EditField> NextField(EditField f, int Step) const;
    void FillFromRacer(const DBCompType& Rec, bool FillBirthDateField);
    void CountryFromState();
    void WebReply(const HttpReply& Reply, const std::string& Name, uint64_t Generation);
    // The chip becomes the first; the others move down one place and the fourth is dropped.
    void PushChip(const std::string& Chip);

    bool birthdateEdited_ = false;
    uint64_t generation_ = 0; // a web reply for an earlier competitor is dropped
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
