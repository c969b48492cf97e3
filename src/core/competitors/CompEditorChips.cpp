// The chip-reader input of the competitor editor.

#include "core/competitors/CompEditorModel.h"
#include "core/files/ZipLookup.h"
#include "core/race/PointsTables.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

namespace {

// The competitor of the race, other than the one being edited, that carries the chip; 0 when none.
int ChipOwner(const RaceType& race, const std::string& chip, const std::string& originalBib) {
    // The edited competitor is passed over by his original bib. For a new one that bib is empty,
    // so the whole race is searched.
    for (int i = 1; i <= race.NumComps; ++i) {
        const CompType& c = race.Comps[i];
        if (!originalBib.empty() && EqualNoCase(c.Bib, originalBib)) continue;
        for (int k = 1; k <= 4; ++k)
            if (c.ChipIDs[k] == chip) return i;
    }
    return 0;
}

} // namespace

// Shows the number of the last filled slot, not a tally of filled ones: with slots 1 and 3 filled
// it shows 3.
void CompEditorModel::DisplayChipCount() {
    int n = 0;
    for (int i = 4; i >= 1 && n == 0; --i)
        if (!ChipIDs[i].empty()) n = i;
    NumberChipsLabel = "Chip IDs : " + std::to_string(n);
}

// Slots move from the back so that none is overwritten before it is copied. A, B, C, D with X
// pushed become X, A, B, C; the fourth chip drops out. The label is left to the caller.
void CompEditorModel::PushChip(const std::string& Chip) {
    for (int k = 4; k > 1; --k)
        ChipIDs[k] = ChipIDs[k - 1];
    ChipIDs[1] = Chip;
}

// Takes a chip the competitor already has and closes the gap it leaves: moving C in A, B, C, D
// gives C, A, B, D. Returns false for a blank chip and for one not in the slots, and then changes
// nothing.
bool CompEditorModel::MoveChipToFront(const std::string& Chip) {
    const std::string chip = TrimBlanks(Chip);
    if (chip.empty()) return false;
    for (int i = 1; i <= 4; ++i) {
        if (ChipIDs[i] != chip) continue;
        for (int k = i; k > 1; --k)
            ChipIDs[k] = ChipIDs[k - 1];
        ChipIDs[1] = chip;
        return true;
    }
    return false;
}

// The array counts from 0 and the slots from 1. Texts are cut to 30 characters, and the chip field
// shows slot 1.
void CompEditorModel::SetAllChips(const std::array<std::string, 4>& Chips) {
    for (int i = 1; i <= 4; ++i)
        ChipIDs[i] = Chips[static_cast<std::size_t>(i - 1)].substr(0, 30);
    Field(EditField::Chip) = ChipIDs[1];
    DisplayChipCount();
}

// Copies a database racer into the form. Bib, payment and times are not touched, and an ID already
// shown stays when the record has none. FillBirthDateField also governs the country: when it is
// false, a record without a nation gives "USA".
void CompEditorModel::FillFromRacer(const DBCompType& Rec, bool FillBirthDateField) {
    if (!Rec.ID.empty()) IDLabel = "ID: " + Rec.ID.str();
    Field(EditField::LastName) = Rec.LastName;
    Field(EditField::FirstName) = Rec.FirstName;
    Field(EditField::Initial) = Rec.Initial ? std::string(1, Rec.Initial) : std::string();
    Field(EditField::Sex) = Rec.Sex == 'M' ? "Male" : "Female";
    Field(EditField::Zip) = Rec.Zip;
    std::string city, state;
    // The first five characters are enough for the look-up, so a longer zip works too. If it finds
    // nothing, home city and state keep their contents.
    if (Rec.Zip.size() >= 5 && LookupZip(Rec.Zip.str().substr(0, 5), city, state)) {
        Field(EditField::HomeCity) = city;
        Field(EditField::State) = state;
        ExpandState();
    }
    if (!Rec.Nation.empty())
        Field(EditField::Country) = CountryFieldText(CountryName(Rec.Nation));
    else if (!FillBirthDateField)
        Field(EditField::Country) = "USA";
    // The stored date comes from the record itself, so its century is never guessed from two digits.
    if (Rec.Birthdate != 0) {
        DateAsInt = Rec.Birthdate;
        Field(EditField::Age) = std::to_string(RaceAge(DateAsInt, race_.HeaderPage.RaceDate));
        if (FillBirthDateField) Field(EditField::Birthdate) = BirthDateText(DateAsInt);
    }
    Field(EditField::Discount) = DiscountName(Rec.Discipline);
    Field(EditField::FamilyTeam) = Rec.TeamName[1];
    Field(EditField::ShopTeam) = Rec.TeamName[2];
    Field(EditField::ClubTeam) = Rec.TeamName[3];
    Field(EditField::Chip) = Rec.ChipIDs[1];
    for (int i = 1; i <= 4; ++i)
        ChipIDs[i] = Rec.ChipIDs[i];
}

// Handles a finished chip read. A chip the competitor already has moves to the front, one of
// another competitor is refused, and a new one is either offered to the person in the form, looked
// up in the racer database, or kept for a person still to be entered. At the end an empty bib is
// filled in.
void CompEditorModel::ProcessChipData() {
    const std::string chip = TrimBlanks(Field(EditField::Chip));
    // A read with nothing between its lead and end characters is no chip.
    if (chip.empty()) return;
    // Must come before the ownership test, since for a new competitor that test has no bib to
    // leave out.
    if (!MoveChipToFront(chip)) {
        if (const int owner = ChipOwner(race_, chip, OriginalBib)) {
            ShowWarning("Chip ID already used\r\r" + chip + " belongs to Bib " + race_.Comps[owner].Bib.str() + ", " +
                        CompDisplayName(race_.Comps[owner]));
            Field(EditField::Chip) = ChipIDs[1];
            return;
        }
        int pos = 0;
        // A name in the form means the chip may belong to somebody else, so the operator is asked
        // before it is attached.
        if (!Field(EditField::FirstName).empty() || !Field(EditField::LastName).empty()) {
            if (ConfirmYesNo("New Chip ID\r\rAssociate it with this competitor?")) {
                PushChip(chip);
                DisplayChipCount();
            } else {
                Field(EditField::Chip).clear();
            }
            FocusWanted = EditField::LastName;
        } else if (FindChipID(chip, pos)) {
            // The chip index gives the racer's ID, and the search by that ID brings the record;
            // the first hit is used.
            int count = 0;
            DBListType list;
            SearchDatabase(DBIndexes().ChipIDIndex.Item(pos).ID, count, list);
            if (count >= 1) FillFromRacer(list[1], false);
            DisplayChipCount();
            FocusWanted = EditField::Bib;
        } else {
            // Kept first; the competitor's other chips move down rather than one being overwritten.
            PushChip(chip);
            DisplayChipCount();
            PresetChipID = chip;
            FocusWanted = EditField::Bib;
            ShowInformation("Chip ID not found in the database\rPlease fill in who this is...");
        }
    }
    DisplayChipCount();
    if (!TrimBlanks(Field(EditField::Bib)).empty()) return;
    const std::string& shown = Field(EditField::Chip);
    // "ID: " takes four characters, so the ID itself begins at position 4. Without an ID the last
    // four characters of the chip serve: 12345678 proposes bib 5678.
    std::string bib = IDLabel.size() > 4 ? IDLabel.substr(4) : shown.substr(shown.size() > 4 ? shown.size() - 4 : 0);
    bib = UpperCase(bib.substr(0, 8));
    // A bib made from a chip is checked like a typed one.
    if (CheckBib(bib, true)) Field(EditField::Bib) = bib;
}
