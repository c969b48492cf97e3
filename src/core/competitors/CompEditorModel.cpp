/*
 * Holds the state and the rules of the competitor editor without a window. CompToEditForm or a
 * cleared form supplies the texts, Shown prepares the display, and Enter, KeyPress, Edited, KeyUp
 * and Exit react as the operator works. FocusWanted tells the window where to go next.
 * CompFromEditForm checks everything once more and hands the record back only if all of it passes.
 * DateAsInt keeps the full birth date beside its two-digit text, and OriginalBib identifies the
 * competitor being edited, so that his own bib is not taken for a duplicate.
 */
#include "core/competitors/CompEditorModel.h"

#include "core/files/Defaults.h"
#include "core/files/TeamLists.h"
#include "core/files/ZipLookup.h"
#include "core/race/HeaderPage.h"
#include "core/race/PointsTables.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/RacersOnCourse.h"
#include "core/timing/TimingScreenSeams.h"

#include <algorithm>
#include <optional>

namespace {

// A payment the race file holds (nothing to MaxPaid cents), or none after the operator was told why. A text
// that reads as nothing while it holds digits did not read at all: too long or not a number.
std::optional<int32_t> PaidRead(const std::string& text) {
    // The sign is looked for in the text, not in the amount, so "-0" is refused too.
    const bool negative = TrimBlanks(text).rfind('-', 0) == 0;
    const int32_t cents = ParseHundredths(text);
    const bool unread = cents == 0 && text.find_first_of("123456789") != std::string::npos;
    if (!negative && !unread && cents <= MaxPaid) return cents;
    Prompt().Beep();
    ShowWarning("Amount paid must be from 0.00 to " + FormatScaled(MaxPaid, 0, 2) + "\r\r" + text);
    return std::nullopt;
}

// The two-digit first year of the race's season: a race before July belongs to the season that began the
// year before, as the race age counts.
std::string SeasonYearText(int32_t RaceDate) {
    // A race on 20270315 has 315 as month and day, below 700, and gives "26"; one on 20271115
    // gives "27". Without a race date the text is "15".
    if (RaceDate == 0) return "15";
    const int year = RaceDate / 10000 - (RaceDate % 10000 < 700 ? 1 : 0);
    return IntToStrZero(year % 100, 2);
}
// An age of whole years, none when empty; or nothing after the operator was told why.
std::optional<int32_t> AgeRead(const std::string& text) {
    // An empty text gives an optional that holds 0, which differs from no value. Callers must test
    // the optional, not the number, or a missing age would be refused.
    const std::string age = TrimBlanks(text);
    if (age.empty()) return 0;
    if (age.size() <= 3 && IsAllDigits(age)) return StrToIntSafe(age);
    Prompt().Beep();
    ShowWarning("Age must be a number from 0 to 999\r\r" + text);
    return std::nullopt;
}

// The code the race file keeps for a typed state: a code of up to two characters, an item of the list or the
// name in one ("Vermont" is VT); or nothing after the operator was told why.
std::optional<std::string> StateRead(const std::string& text) {
    const std::string state = TrimBlanks(text);
    // Up to two characters are taken without a look at the list, so an unknown code such as "zz"
    // is kept as "ZZ".
    if (state.size() <= 2) return UpperCase(state);
    for (const std::string& item : StateItems()) {
        const std::size_t open = item.find(" (");
        if (open == std::string::npos) continue;
        // The name lies between " (" and the closing bracket, three characters that are not part
        // of it. In "VT (Vermont)" open is 2 and the size 12, so 7 characters from position 4 give
        // Vermont.
        if (item == state || EqualNoCase(item.substr(open + 2, item.size() - open - 3), state))
            return item.substr(0, 2);
    }
    Prompt().Beep();
    ShowWarning("State must be a two-letter code or one from the list\r\r" + text);
    return std::nullopt;
}

constexpr const char* BibExistsMessage = "This Bib already exists\r\r";

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// In these fields KeyPress refuses a leading blank and capitalizes the first letter of a word.
bool IsNameField(EditField f) {
    switch (f) {
    case EditField::LastName:
    case EditField::FirstName:
    case EditField::Address:
    case EditField::HomeCity:
    case EditField::FamilyTeam:
    case EditField::ClubTeam:
        return true;
    default:
        return false;
    }
}

// The codes are those of the provinces at the end of StateItems; a province added there needs an
// entry here, or CountryFromState would set its country to USA.
bool IsCanadian(const std::string& code) {
    static const char* const Provinces[] = {"AB", "BC", "MB", "NB", "NF", "NS", "ON", "PE", "PQ", "SK"};
    return std::any_of(std::begin(Provinces), std::end(Provinces), [&](const char* p) { return code == p; });
}

// month must be 1 to 12, as it indexes the table. Century years are leap years only when divisible
// by 400: February has 29 days in 2000 and 28 in 1900.
int DaysInMonth(int year, int month) {
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

std::string Cut(const std::string& s, std::size_t n) {
    return s.size() > n ? s.substr(0, n) : s;
}

} // namespace

// The form "XX (Name)" is a rule, not decoration: StateRead cuts the name out of the brackets, and
// ExpandState and StateRead rely on the code in the first two characters. The list is built on
// first use and lives on, so the reference stays valid.
const std::vector<std::string>& StateItems() {
    static const std::vector<std::string> items = {"",
                                                   "",
                                                   "AL (Alabama)",
                                                   "AK (Alaska)",
                                                   "AZ (Arizona)",
                                                   "AR (Arkansas)",
                                                   "CA (California)",
                                                   "CO (Colorado)",
                                                   "CT (Connecticut)",
                                                   "DE (Delaware)",
                                                   "DC (District of Columbia)",
                                                   "FL (Florida)",
                                                   "GA (Georgia)",
                                                   "HI (Hawaii)",
                                                   "ID (Idaho)",
                                                   "IL (Illinois)",
                                                   "IN (Indiana)",
                                                   "IA (Iowa)",
                                                   "KS (Kansas)",
                                                   "KY (Kentucky)",
                                                   "LA (Louisiana)",
                                                   "ME (Maine)",
                                                   "MD (Maryland)",
                                                   "MA (Massachusetts)",
                                                   "MI (Michigan)",
                                                   "MN (Minnesota)",
                                                   "MS (Mississippi)",
                                                   "MO (Missouri)",
                                                   "MT (Montana)",
                                                   "NE (Nebraska)",
                                                   "NV (Nevada)",
                                                   "NH (New Hampshire)",
                                                   "NJ (New Jersey)",
                                                   "NM (New Mexico)",
                                                   "NY (New York)",
                                                   "NC (North Carolina)",
                                                   "ND (North Dakota)",
                                                   "OH (Ohio)",
                                                   "OK (Oklahoma)",
                                                   "OR (Oregon)",
                                                   "PA (Pennsylvania)",
                                                   "RI (Rhode Island)",
                                                   "SC (South Carolina)",
                                                   "SD (South Dakota)",
                                                   "TN (Tennessee)",
                                                   "TX (Texas)",
                                                   "UT (Utah)",
                                                   "VT (Vermont)",
                                                   "VA (Virginia)",
                                                   "WA (Washington)",
                                                   "WV (West Virginia)",
                                                   "WI (Wisconsin)",
                                                   "WY (Wyoming)",
                                                   "AB (Alberta)",
                                                   "BC (British Columbia)",
                                                   "MB (Manitoba)",
                                                   "NB (New Brunswick)",
                                                   "NF (Newfoundland)",
                                                   "NS (Nova Scotia)",
                                                   "ON (Ontario)",
                                                   "PE (Prince Edward Island)",
                                                   "PQ (Quebec)",
                                                   "SK (Saskatchewan)"};
    return items;
}

// The first item is the country Clear puts into an empty form, so the order matters.
const std::vector<std::string>& CountryItems() {
    static const std::vector<std::string> items = {
        "USA",    "Canada",      "------",   "Argentina", "Australia", "Austria",   "Belgium",      "Bolivia",
        "Brazil", "Chile",       "China",    "Columbia",  "Denmark",   "Egypt",     "England",      "Finland",
        "France", "Germany",     "Greece",   "Holland",   "India",     "Ireland",   "Italy",        "Japan",
        "Mexico", "New Zealand", "Norway",   "Peru",      "Poland",    "Scotland",  "South Africa", "Spain",
        "Sweden", "Switzerland", "Thailand", "Turkey",    "Uruguay",   "Venezuela", "Wales"};
    return items;
}

// Clear takes the first item as the default sex.
const std::vector<std::string>& SexItems() {
    static const std::vector<std::string> items = {"Male", "Female"};
    return items;
}

// The Discounts table counts from 1, the returned list from 0.
std::vector<std::string> DiscountItems() {
    std::vector<std::string> items;
    for (int i = 1; i <= NumDiscounts; ++i)
        items.push_back(Discounts[i].Name);
    return items;
}

// Reads month, day and a year of one or two digits. Date is written only on success, so a caller's
// value survives a refused text. Any character that is neither a digit nor a blank can separate
// the parts: "3-9-87" reads like "3/9/87".
bool ParseBirthDate(const std::string& Text, int32_t& Date, int32_t RaceDate) {
    const std::string trimmed = TrimBlanks(Text);
    // The shortest date, "1/2/3", has 5 characters and the longest, "12/31/99", has 8.
    if (trimmed.size() < 5 || trimmed.size() > 8) return false;
    std::string s;
    for (char c : trimmed)
        if (c != ' ') s += c;
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') separators.push_back(i);
    // Exactly two separators, and at least one character after the second, or there would be no
    // year.
    if (separators.size() != 2 || separators[1] + 1 >= s.size()) return false;
    const std::string m = s.substr(0, separators[0]);
    const std::string d = s.substr(separators[0] + 1, separators[1] - separators[0] - 1);
    const std::string y = s.substr(separators[1] + 1);
    if (m.empty() || d.empty() || m.size() > 2 || d.size() > 2 || y.size() > 2) return false;
    const int month = StrToIntSafe(m), day = StrToIntSafe(d);
    int year = StrToIntSafe(y);
    if (month < 1 || month > 12 || day < 1) return false;
    if (RaceDate == 0) {
        // With no race date to measure an age against, 0 to 15 are taken as 2000 to 2015 and the
        // rest as 1916 to 1999.
        year += year <= 15 ? 2000 : 1900;
    } else {
        // The century that gives a race age of 0 to 99: with a race in 2027, 18 is 2018 and 30 is 1930.
        year += RaceDate / 1000000 * 100;
        // The first of the month is used for this test, because the day can be checked only when
        // the century, and with it the leap year, is known.
        if (RaceAge((year * 100 + month) * 100 + 1, RaceDate) < 0) year -= 100;
    }
    // Must follow the choice of century: 2/29/00 exists in 2000 but not in 1900.
    if (day > DaysInMonth(year, month)) return false;
    Date = (year * 100 + month) * 100 + day;
    return true;
}

// Writes the date as the editor would show it and reads it back; it is accepted only if the same
// date returns. For a race in 2027, 18700101 is shown as 1/1/70 and comes back as 19700101, so it
// is refused. The range test keeps out 0 and years of more than four digits.
bool TypedBirthDateAccepts(int32_t Date, int32_t RaceDate) {
    if (Date < 10000 || Date > 99991231) return false;
    int32_t back = 0;
    return ParseBirthDate(BirthDateText(Date), back, RaceDate) && back == Date;
}

// 20180305 becomes "3/5/18". The century is lost here, so the text cannot replace the stored
// number.
std::string BirthDateText(int32_t Date) {
    const int day = Date % 100, month = Date / 100 % 100, year = Date / 10000 % 100;
    return std::to_string(month) + "/" + std::to_string(day) + "/" + IntToStrZero(year, 2);
}

// Shortens a name over 15 characters at a blank rather than within a word: "Trinidad and Tobago"
// becomes "Trinidad and". A single long word is cut at 15.
std::string CountryFieldText(const std::string& Name) {
    constexpr std::size_t Capacity = 15;
    if (Name.size() <= Capacity) return Name;
    const std::size_t blank = Name.rfind(' ', Capacity);
    return blank == std::string::npos || blank == 0 ? Name.substr(0, Capacity) : TrimBlanks(Name.substr(0, blank));
}

// LastSearchText and MatchCount are reset here because Clear does not touch them.
CompEditorModel::CompEditorModel(RaceType& race) : race_(race), Times(race) {
    LastSearchText.clear();
    MatchCount = 0;
    Clear();
}

// The table follows the order of EditField, so a new field needs its length at the same place.
// Edited treats 0 as no limit.
int CompEditorModel::MaxLength(EditField f) {
    static const int Lengths[EditFieldCount] = {8,  20, 20, 1,  60, 10, 40, 40, 50, 10, 2, 6, 40,
                                                12, 40, 40, 40, 30, 40, 40, 40, 12, 0,  0, 15};
    return Lengths[static_cast<int>(f)];
}

// Only the full name is recognized, so a half-typed discount counts as 'A', the same as an unknown
// one.
char CompEditorModel::DiscountAbbreviation() const {
    for (int i = 1; i <= NumDiscounts; ++i)
        if (Discounts[i].Name == Field(EditField::Discount)) return Discounts[i].Code;
    return 'A';
}

// Taken from the fields as they stand, not from the stored competitor, so that the times are
// scored with unsaved changes of age, sex and discount.
TimesScoring CompEditorModel::Scoring() const {
    TimesScoring s;
    s.Age = StrToIntSafe(Field(EditField::Age));
    const std::string& sex = Field(EditField::Sex);
    s.Sex = sex.empty() ? ' ' : UpCase(sex[0]);
    s.Discipline = DiscountAbbreviation();
    return s;
}

// ---- Load, show, store ----

void CompEditorModel::Clear() {
    OriginalBib.clear();
    DateAsInt = 0;
    IDLabel.clear();
    for (int i = 1; i <= 4; ++i)
        ChipIDs[i].clear();
    DisplayChipCount();
    // All texts are emptied first; the defaults below have to come after this loop.
    for (std::string& t : Text)
        t.clear();
    Field(EditField::Sex) = SexItems()[0];
    Field(EditField::Discount) = Discounts[1].Name;
    Field(EditField::Country) = CountryItems()[0];
    Field(EditField::Paid) = DefaultPriceText();
    Times.Reset();
    birthdateEdited_ = false;
    ++generation_;
    WebSearchBusy = false;
}

// OriginalBib outlives the clearing, as the form still belongs to the same competitor. Without it
// CheckBib would report his own bib as already in use.
void CompEditorModel::ClearButton() {
    if (!ConfirmOKCancel("This will clear all the data for this competitor\r\rClear ?")) return;
    const std::string original = OriginalBib;
    Clear();
    OriginalBib = original;
    FocusWanted = EditField::Bib;
}

// Expects a cleared form: IDLabel is set only when the competitor has an ID, so an older one would
// remain. The birthdate text is left to Shown, which makes it from DateAsInt.
void CompEditorModel::CompToEditForm(const CompType& Comp) {
    OriginalBib = Comp.Bib;
    Field(EditField::Bib) = Comp.Bib;
    if (!Comp.ID.empty()) IDLabel = "ID: " + Comp.ID.str();
    Field(EditField::LastName) = Comp.LastName;
    Field(EditField::FirstName) = Comp.FirstName;
    Field(EditField::Initial) = Comp.Initial ? std::string(1, Comp.Initial) : std::string();
    Field(EditField::Address) = Comp.Address;
    Field(EditField::Zip) = Comp.Zip;
    Field(EditField::HomeCity) = Comp.City;
    Field(EditField::State) = Comp.State;
    Field(EditField::Country) = Comp.Country;
    Field(EditField::EMail) = Comp.EMail;
    DateAsInt = Comp.Birthdate;
    // Age 0 is shown as an empty field, which AgeRead turns back into 0.
    Field(EditField::Age) = Comp.Age ? std::to_string(Comp.Age) : std::string();
    Field(EditField::Sex) = Comp.Sex == 'M' ? "Male" : "Female";
    Field(EditField::Discount) = DiscountName(Comp.Discipline);
    Field(EditField::Paid) = FormatScaled(Comp.Paid, 0, 2);
    Field(EditField::ROCHC) = FormatScaled(Comp.ROCHC, 0, 3);
    Field(EditField::FamilyTeam) = Comp.TeamName[1];
    Field(EditField::ShopTeam) = Comp.TeamName[2];
    Field(EditField::ClubTeam) = Comp.TeamName[3];
    Field(EditField::Misc1) = Comp.Misc[1];
    Field(EditField::Misc2) = Comp.Misc[2];
    Field(EditField::Misc3) = Comp.Misc[3];
    Field(EditField::Chip) = Comp.ChipIDs[1];
    for (int i = 1; i <= 4; ++i)
        ChipIDs[i] = Comp.ChipIDs[i];
    DisplayChipCount();
    // Comes last because Scoring reads the age, sex and discount fields filled above.
    Times.Load(Comp, Scoring());
}

// Runs after the form has been filled or cleared, since it works on the contents: it expands the
// state, shows the birthdate and derives from the bib and OriginalBib what may be edited.
void CompEditorModel::Shown() {
    TimerCount = 0;
    HintLabel.clear();
    HintLabel2.clear();
    AgeLabel = std::string("as of 12/31/") + SeasonYearText(race_.HeaderPage.RaceDate);
    DBMatchLabel.clear();
    ExpandState();
    ShowBirthDateAndAge();
    SetTeamLabelsAndPanels(false);
    // While the competitor is on course his times are locked. His bib is locked too, unless he is
    // new and has no original bib.
    const bool onCourse = Installed<RacersOnCourse>::Get().BibOnCourse(Field(EditField::Bib));
    Times.Editable = !onCourse;
    Times.TimesLabel = onCourse ? "Cannot edit times while this competitor on course" : "";
    NoTimesLabelVisible = onCourse;
    BibEnabled = !(onCourse && !OriginalBib.empty());
    FocusWanted = FirstField != 2 && BibEnabled ? EditField::Bib : EditField::LastName;
    ROCVisible = race_.HeaderPage.ROC;
    Misc1Caption = ROCVisible ? "Qualifying Group" : "Miscellaneous 1";
    // Teams already used in this race are offered in the three team lists.
    for (int i = 1; i <= race_.NumComps; ++i) {
        AddToFamilyTeamCombo(race_.Comps[i].TeamName[1]);
        AddToShopTeamCombo(race_.Comps[i].TeamName[2]);
        AddToClubTeamCombo(race_.Comps[i].TeamName[3]);
    }
    if (!PresetChipID.empty()) {
        Field(EditField::Chip) = PresetChipID;
        // Emptied before the call, because ProcessChipData may set PresetChipID again and that
        // value must not be lost.
        PresetChipID.clear();
        ProcessChipData();
    }
}

// Accepts an empty bib, which CompFromEditForm refuses itself, and an unchanged one without
// further checks. Warn false gives the same answer without beep or message.
bool CompEditorModel::CheckBib(const std::string& Bib, bool Warn) {
    if (Bib.empty() || EqualNoCase(Bib, OriginalBib)) return true;
    if (const std::string problem = RegularBibProblem(Bib); !problem.empty()) {
        if (Warn) {
            Prompt().Beep();
            ShowWarning(problem);
        }
        return false;
    }
    for (int i = 1; i <= race_.NumComps; ++i) {
        const std::string other = race_.Comps[i].Bib;
        // The competitor being edited is recognized by OriginalBib and left out, and case makes no
        // difference: "a12" clashes with "A12".
        if (!EqualNoCase(other, OriginalBib) && EqualNoCase(other, Bib)) {
            if (Warn) {
                Prompt().Beep();
                ShowWarning(BibExistsMessage + Bib);
            }
            return false;
        }
    }
    return true;
}

// Builds the result in a copy and assigns it to Comp at the very end, so a refusal at any point
// leaves the caller's record unchanged. The refusals for bib, times, state, age and payment also
// set FocusWanted to the field concerned.
bool CompEditorModel::CompFromEditForm(CompType& Comp) {
    // Whatever filled the fields (keys, a paste, a racer record), no control character is kept.
    for (std::string& text : Text)
        text = WithoutControls(text);
    // A reference into the form, so the trimmed upper-case bib also appears in the field.
    std::string& bib = Field(EditField::Bib);
    bib = UpperCase(TrimBlanks(bib));
    if (bib.empty()) {
        Prompt().Beep();
        ShowWarning("A Bib must be given for every competitor");
        FocusWanted = EditField::Bib;
        return false;
    }
    if (!CheckBib(bib, true)) {
        FocusWanted = EditField::Bib;
        return false;
    }
    // Locked times are not checked, since the operator could not correct them.
    if (Times.Editable && !Times.CheckTimes(Scoring())) {
        FocusWanted = EditField::Times;
        return false;
    }
    // Starts from the given record so that values the form has no field for, such as FirstRun, are
    // carried along.
    CompType c = Comp;
    // The first four characters are the label "ID: "; the ID behind them is cut to 8.
    c.ID = IDLabel.size() > 4 ? Cut(IDLabel.substr(4), 8) : std::string();
    c.Bib = bib;
    c.LastName = Field(EditField::LastName);
    c.FirstName = Field(EditField::FirstName);
    c.Address = Field(EditField::Address);
    c.Zip = Field(EditField::Zip);
    c.City = Field(EditField::HomeCity);
    c.Country = Field(EditField::Country);
    c.EMail = Field(EditField::EMail);
    const std::string& initial = Field(EditField::Initial);
    c.Initial = initial.empty() ? '\0' : initial[0];
    // The field may show "VT (Vermont)"; what comes back for the record is "VT".
    const std::optional<std::string> state = StateRead(Field(EditField::State));
    if (!state) {
        FocusWanted = EditField::State;
        return false;
    }
    c.State = *state;
    c.Birthdate = DateAsInt;
    const std::optional<int32_t> age = AgeRead(Field(EditField::Age));
    if (!age) {
        FocusWanted = EditField::Age;
        return false;
    }
    c.Age = *age;
    // Male or female, else unknown: what the field may have been given otherwise has no place in the file.
    const char sex = Field(EditField::Sex).empty() ? '\0' : UpCase(Field(EditField::Sex)[0]);
    c.Sex = sex == 'M' || sex == 'F' ? sex : '\0';
    c.Discipline = DiscountAbbreviation();
    const std::optional<int32_t> paid = PaidRead(Field(EditField::Paid));
    if (!paid) {
        FocusWanted = EditField::Paid;
        return false;
    }
    c.Paid = *paid;
    c.ROCHC = ParseThousandths(Field(EditField::ROCHC));
    c.TeamName[1] = TrimBlanks(Field(EditField::FamilyTeam));
    c.TeamName[2] = TrimBlanks(Field(EditField::ShopTeam));
    c.TeamName[3] = TrimBlanks(Field(EditField::ClubTeam));
    c.Misc[1] = TrimBlanks(Field(EditField::Misc1));
    c.Misc[2] = TrimBlanks(Field(EditField::Misc2));
    c.Misc[3] = TrimBlanks(Field(EditField::Misc3));
    for (int i = 1; i <= 4; ++i)
        c.ChipIDs[i] = ChipIDs[i];
    // The times follow the field checks, so a wrong state, age or payment is reported before Store
    // is called.
    if (!Times.Store(c)) return false;
    // A record already sent that no longer matches goes again.
    LiveResultsMarks& live = Installed<LiveResultsMarks>::Get();
    // Compared only now, with all fields and times in c; an earlier comparison would miss later
    // changes.
    if (!c.LTSent.empty() && c.LTSent != live.LTCompRecord(c)) c.LTSent.clear();
    if (!c.LTRSent.empty() && c.LTRSent != live.LTResultRecord(c)) c.LTRSent.clear();
    Comp = c;
    return true;
}

// Turns a two-letter code into its list item, "vt" into "VT (Vermont)". Other lengths are left
// alone, so an expanded state is not expanded again, and an unknown code stays in capitals.
void CompEditorModel::ExpandState() {
    std::string& state = Field(EditField::State);
    if (state.size() != 2) return;
    state = UpperCase(state);
    for (const std::string& item : StateItems())
        if (item.size() >= 2 && item.compare(0, 2, state) == 0) {
            state = item;
            return;
        }
}

// Acts only when the field holds a complete list item. Callers therefore run ExpandState first; a
// bare "VT" would leave the country as it is.
void CompEditorModel::CountryFromState() {
    const std::string& state = Field(EditField::State);
    const auto& items = StateItems();
    // The empty items at the top of the list say nothing about the country.
    if (state.empty() || std::find(items.begin(), items.end(), state) == items.end()) return;
    Field(EditField::Country) = IsCanadian(UpperCase(state.substr(0, 2))) ? "Canada" : "USA";
}

// Without a stored date the text is emptied but the age stays, as it may have been typed by hand.
// With a date, the age is always worked out anew from it.
void CompEditorModel::ShowBirthDateAndAge() {
    if (DateAsInt == 0) {
        Field(EditField::Birthdate).clear();
        return;
    }
    Field(EditField::Birthdate) = BirthDateText(DateAsInt);
    Field(EditField::Age) = std::to_string(RaceAge(DateAsInt, race_.HeaderPage.RaceDate));
    // The text now comes from the program, so Exit need not read it back and choose a century
    // again.
    birthdateEdited_ = false;
}

// The look-up panels and the team labels are never shown together: one flag switches both. Opening
// the look-up also clears the hints.
void CompEditorModel::SetTeamLabelsAndPanels(bool LookupShown) {
    LookupPanelVisible = LookupShown;
    WWWSearchPanelVisible = LookupShown;
    TeamLabelsVisible = !LookupShown;
    if (LookupShown) {
        HintLabel.clear();
        HintLabel2.clear();
    }
}

// ---- The operator at work ----

void CompEditorModel::Edited(EditField f, const std::string& NewText) {
    // Pasted text arrives here without passing KeyPress, so control characters and excess length
    // are removed at this point.
    const int max = MaxLength(f);
    const std::string text = WithoutControls(NewText);
    Field(f) = max > 0 ? Cut(text, static_cast<std::size_t>(max)) : text;
    switch (f) {
    case EditField::Zip: {
        const std::string& zip = Field(f);
        std::string city, state;
        // Five characters are enough to fill in city and state, and the focus skips to the e-mail.
        // The state is expanded before the country is derived, because CountryFromState knows only
        // complete items.
        if (zip.size() >= 5 && LookupZip(zip.substr(0, 5), city, state)) {
            Field(EditField::HomeCity) = city;
            Field(EditField::State) = state;
            ExpandState();
            CountryFromState();
            FocusWanted = EditField::EMail;
        }
        break;
    }
    case EditField::State:
        // The second letter completes a code, so the field expands and the focus moves on without
        // a further key.
        if (Field(f).size() == 2) {
            ExpandState();
            FocusWanted = EditField::EMail;
        }
        CountryFromState();
        break;
    case EditField::Sex: {
        const std::string upper = UpperCase(Field(f));
        if (upper == "M") Field(f) = "Male";
        if (upper == "F") Field(f) = "Female";
        // Sex, discount and age enter the scoring, so a change in one of them has the times
        // checked again.
        Times.CheckTimes(Scoring());
        break;
    }
    case EditField::Discount:
    case EditField::Age:
        Times.CheckTimes(Scoring());
        break;
    case EditField::Birthdate:
        // Marks the text as the operator's, which makes Exit read it.
        birthdateEdited_ = true;
        break;
    default:
        break;
    }
}

// The result says whether the key is swallowed and which character the field gets; {true, 0}
// refuses the key. A chip read arrives as ordinary keys, so its lead characters are caught in
// whichever field has the focus.
EditorKeyResult CompEditorModel::KeyPress(EditField f, char Key) {
    EditorKeyResult r{false, Key};
    const std::string& text = Field(f);
    // '@' also belongs to e-mail addresses, so it is let through in that field once something
    // stands before it.
    if ((Key == '~' || Key == '!' || Key == '@') && !(Key == '@' && f == EditField::EMail && !text.empty())) {
        Field(EditField::Chip).clear();
        FocusWanted = EditField::Chip;
        return {true, 0};
    }
    if (Key == '\r' || Key == '\n') return {true, 0};
    const char upper = UpCase(Key);
    switch (f) {
    case EditField::Chip:
        // The end character of a read: the digits collected in the field are now processed as a
        // chip.
        if (Key == '^') {
            ProcessChipData();
            return {true, 0};
        }
        if (Key < '0' || Key > '9') return {true, 0};
        return r;
    case EditField::Bib: {
        // The text before this key tells whether an ID is being typed.
        const bool id = !text.empty() && UpCase(text[0]) >= 'A' && UpCase(text[0]) <= 'Z';
        SetTeamLabelsAndPanels(id);
        if (!id) {
            GreyLogoVisible = true;
            VelmoraSearchEnabled = false;
        }
        return {false, upper};
    }
    case EditField::State:
        return {false, upper};
    case EditField::Initial:
        // One letter fills the field, so the focus goes on at once.
        FocusWanted = EditField::Address;
        return {false, upper};
    case EditField::Birthdate:
        if ((Key >= '0' && Key <= '9') || Key == '/' || Key == '\b' || Key == '\t') return r;
        return {true, 0};
    case EditField::Sex:
        if (upper == 'M' || upper == 'F') return {false, upper};
        return {true, 0};
    case EditField::Discount:
        if (upper == 'S' || upper == 'T') return {false, upper};
        return {true, 0};
    // Typing is refused here, and NextField passes this field over as well.
    case EditField::ShopTeam:
        return {true, 0};
    default:
        break;
    }
    if (IsNameField(f)) {
        // A blank at the start is refused. A lower-case letter at the start or after a blank
        // becomes a capital, so "van dyke" is entered as "Van Dyke".
        if (Key == ' ' && text.empty()) return {true, 0};
        if (IsLower(Key) && (text.empty() || text.back() == ' ')) return {false, upper};
    }
    return r;
}

// Step must be 1 or -1. Fields that cannot be used now are passed over: the shop team, ROCHC when
// hidden, and the bib when locked. Past either end there is no next field.
std::optional<EditField> CompEditorModel::NextField(EditField f, int Step) const {
    int i = static_cast<int>(f) + Step;
    for (; i >= 0 && i <= static_cast<int>(EditField::ROCHC); i += Step) {
        const auto g = static_cast<EditField>(i);
        if (g == EditField::ShopTeam || (g == EditField::ROCHC && !ROCVisible) || (g == EditField::Bib && !BibEnabled))
            continue;
        return g;
    }
    return std::nullopt;
}

// Works on the text after the key has taken effect. True means the key has been dealt with; for
// sex and discount it means that a new focus is wanted.
bool CompEditorModel::KeyUp(EditField f, EditKey Key, char Ch) {
    if (f == EditField::Sex) {
        if (Key == EditKey::Down || Key == EditKey::Enter || UpCase(Ch) == 'M' || UpCase(Ch) == 'F') {
            FocusWanted = EditField::Discount;
        } else if (Key == EditKey::Up || Key == EditKey::ShiftTab) {
            // With a birthdate present, Enter on the age field sends the focus straight back to
            // sex, so going up has to skip the age.
            FocusWanted = Field(EditField::Birthdate).empty() ? EditField::Age : EditField::Birthdate;
        }
        return FocusWanted.has_value();
    }
    if (f == EditField::Discount) {
        std::string& text = Field(f);
        // The letter becomes the full name before the times are checked, since
        // DiscountAbbreviation compares full names.
        if (UpperCase(text) == "S") text = "Snowboarder";
        if (UpperCase(text) == "T") text = "Telemarker";
        if (UpCase(Ch) == 'S' || UpCase(Ch) == 'T') Times.CheckTimes(Scoring());
        if (Key == EditKey::Enter || Key == EditKey::Down || UpCase(Ch) == 'S' || UpCase(Ch) == 'T')
            FocusWanted = EditField::Paid;
        else if (Key == EditKey::Up)
            FocusWanted = EditField::Sex;
        return FocusWanted.has_value();
    }
    if (f == EditField::Birthdate && Key != EditKey::Backspace && Key != EditKey::Tab && Key != EditKey::ShiftTab &&
        !Field(f).empty()) {
        std::string& s = Field(f);
        const auto slashes = std::count(s.begin(), s.end(), '/');
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Adds the slash once a part must be complete. "3" becomes "3/" because no month starts
        // with 3, while "1" waits for a possible 10 to 12. Two digits always close a month or a
        // day: "12/31" becomes "12/31/". After two slashes the year is left alone.
        if ((slashes == 0 && s.size() == 1 && s[0] >= '2' && s[0] <= '9') ||
            (slashes < 2 && s.size() >= 2 && digit(s[s.size() - 1]) && digit(s[s.size() - 2])))
            s += '/';
        // An operator who types the slash himself after an automatic one would get two; the second
        // is taken back.
        if (s.size() >= 2 && s.compare(s.size() - 2, 2, "//") == 0) s.pop_back();
        birthdateEdited_ = true;
    }
    // Shown sets TimerCount to 0, and until it reaches 3 an Enter is absorbed without moving the
    // focus.
    if (Key == EditKey::Enter && TimerCount < 3) return true;
    // While the list of matches is shown, these keys belong to it and not to the movement between
    // fields. Row 0 is the heading and means that nothing is chosen.
    if (LookupPanelVisible && MovementsPanelVisible &&
        (Key == EditKey::Up || Key == EditKey::Down || Key == EditKey::Enter)) {
        const int last = static_cast<int>(ListRows.size()) - 1;
        if (Key == EditKey::Up) {
            ListRow = std::max(0, ListRow - 1);
            return true;
        }
        if (Key == EditKey::Down) {
            ListRow = std::min(last, ListRow + 1);
            return true;
        }
        // An ID typed in full that equals the first match picks that row, so Enter accepts it
        // without the Down key.
        if (f == EditField::Bib && last >= 1 && ListRow == 0 && ListRows[1][0] == Field(EditField::Bib)) ListRow = 1;
        if (ListRow > 0) {
            ApplyDBMatch();
            return true;
        }
    }
    if (Key == EditKey::Enter || Key == EditKey::Down || Key == EditKey::Up) {
        // Without a next field FocusWanted stays empty, and the focus remains where it is.
        FocusWanted = NextField(f, Key == EditKey::Up ? -1 : 1);
        return true;
    }
    // Reached only by keys that did not move the focus, so the search follows the typing in these
    // three fields.
    if (f == EditField::Bib || f == EditField::LastName || f == EditField::FirstName) SearchLocalDB();
    return false;
}

// The name fields open the look-up and search at once, as they may already hold text. Other fields
// hide it and show their hint.
void CompEditorModel::Enter(EditField f) {
    Focus = f;
    HintLabel.clear();
    if (f == EditField::LastName || f == EditField::FirstName) {
        SetTeamLabelsAndPanels(true);
        SearchLocalDB();
        return;
    }
    SetTeamLabelsAndPanels(false);
    switch (f) {
    case EditField::Bib:
        HintLabel = "Bib number must be unique";
        HintLabel2 = "or enter their Velmora ID to use that as bib";
        HintLabel2Visible = true;
        SearchLocalDB();
        // Repeated after the search, so the bib field starts with the look-up hidden whatever the
        // search did; KeyPress opens it when an ID is being typed.
        SetTeamLabelsAndPanels(false);
        break;
    case EditField::Zip:
        HintLabel = "Enter Zip, and the Hometown and State will be filled in";
        break;
    case EditField::State:
        HintLabel = "Select State or Canadian Province from list";
        break;
    case EditField::EMail:
        HintLabel = "EMail will not be sold or made publicly available";
        break;
    case EditField::Birthdate:
        HintLabel = "Race Age will be calculated from Birthdate";
        HintLabel2 = "Punctuation (slashes) will automatically filled in where possible";
        HintLabel2Visible = true;
        break;
    case EditField::Sex:
        HintLabel = "Simply key in 'M' or 'F'";
        break;
    case EditField::Discount:
        HintLabel = "Any discount will be applied to calculate medal";
        break;
    case EditField::Misc1:
    case EditField::Misc2:
    case EditField::Misc3:
        HintLabel = "Miscellaneous field can be used for anything needed";
        break;
    case EditField::Age:
        HintLabel = "Make sure it's the persons age " + AgeLabel;
        // The age follows from the birthdate, so the field is passed over when there is one.
        if (!Field(EditField::Birthdate).empty()) FocusWanted = EditField::Sex;
        break;
    case EditField::Times:
        if (Times.Editable) Times.CourseCellSelected();
        break;
    default:
        break;
    }
}

// False means the field is refused, with FocusWanted leading back to it. Accepted texts are
// brought into the form in which the field shows them.
bool CompEditorModel::Exit(EditField f) {
    std::string& text = Field(f);
    switch (f) {
    case EditField::Bib:
        text = UpperCase(text);
        if (!CheckBib(text, true)) {
            // The refused bib gives way to the original one, which is empty for a new competitor.
            text = OriginalBib;
            FocusWanted = EditField::Bib;
            return false;
        }
        return true;
    case EditField::EMail:
        // Asks only for an '@' and a dot somewhere in the text; an empty field is accepted.
        if (!text.empty() && (text.find('@') == std::string::npos || text.find('.') == std::string::npos)) {
            Prompt().Beep();
            ShowWarning("Invalid EMail address\r\r" + text);
            FocusWanted = EditField::EMail;
            return false;
        }
        return true;
    case EditField::Birthdate: {
        HintLabel2Visible = false;
        // A date shown by the program and only passed through is not read again: its century stays.
        if (text.empty() || !birthdateEdited_) return true;
        int32_t date = 0;
        if (ParseBirthDate(text, date, race_.HeaderPage.RaceDate)) {
            DateAsInt = date;
            ShowBirthDateAndAge();
            return true;
        }
        // A text that cannot be read leaves no date behind, so the earlier one is not stored under
        // it.
        DateAsInt = 0;
        Prompt().Beep();
        ShowWarning("Invalid date, must be in the format mm/dd/yy\r\r" + text);
        FocusWanted = EditField::Birthdate;
        return false;
    }
    case EditField::State: {
        const std::optional<std::string> code = StateRead(text);
        if (!code) {
            FocusWanted = EditField::State;
            return false;
        }
        // A name becomes its item of the list, as the field shows a stored code.
        if (text.size() > 2) {
            // "vermont" becomes "VT" and then "VT (Vermont)". Shorter texts stay as typed.
            text = *code;
            ExpandState();
        }
        return true;
    }
    case EditField::Age:
        // Tests the optional, so an empty field or a 0 passes.
        if (!AgeRead(text)) {
            FocusWanted = EditField::Age;
            return false;
        }
        return true;
    case EditField::Paid: {
        // What the race file holds: a payment from nothing to MaxPaid cents.
        const std::optional<int32_t> cents = PaidRead(text);
        if (!cents) {
            FocusWanted = EditField::Paid;
            return false;
        }
        // Shows the amount as it was understood: "5" becomes "5.00".
        text = FormatScaled(*cents, 0, 2);
        return true;
    }
    case EditField::ROCHC:
        text = FormatScaled(ParseThousandths(text), 0, 3);
        return true;
    case EditField::Sex:
        if (text == "male") text = "Male";
        if (text == "female") text = "Female";
        return true;
    case EditField::FamilyTeam:
        text = TrimBlanks(text);
        // A team typed for the first time joins the list, so it can be picked for the next
        // competitor.
        AddToFamilyTeamCombo(text);
        return true;
    case EditField::ClubTeam:
        text = TrimBlanks(text);
        AddToClubTeamCombo(text);
        return true;
    case EditField::Times:
        // Passes the current age, sex and discount along, as they may have changed since the times
        // were last checked.
        Times.GridLeft(Scoring());
        return true;
    default:
        return true;
    }
}
