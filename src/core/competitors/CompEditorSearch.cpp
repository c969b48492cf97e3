// The racer look-up of the competitor editor: the local database as the operator types, the web service on a
// click, and taking a match into the editor.

#include "core/competitors/CompEditorModel.h"
#include "core/files/SkiArea.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

// Searches by bib when that field has the focus, otherwise by last name, with the first name added
// where it helps. Asking again with the same text does not query the database; it only brings the
// panel back.
void CompEditorModel::SearchLocalDB() {
    std::string text;
    if (Focus == EditField::Bib) {
        text = Field(EditField::Bib);
    } else {
        text = Field(EditField::LastName);
        // While the last name has the focus the blank is added even if the first name is empty.
        // "S" becomes "S ", two characters, and so passes the length test below.
        if (Focus == EditField::LastName || (Focus == EditField::FirstName && !Field(EditField::FirstName).empty()))
            text += " " + Field(EditField::FirstName);
    }
    if (text.size() < 2) {
        DBMatchLabel.clear();
        return;
    }
    if (text != LastSearchText) {
        LastSearchText = text;
        int count = 0;
        SearchDatabase(UpperCase(text), count, DBList);
        DisplayMatches(text, count, false);
        return;
    }
    // MatchCount comes from the last DisplayMatches call and is 0 when that call had only a count
    // to tell.
    MovementsPanelVisible = MatchCount >= 1 && MatchCount <= DBListSize;
    WebHintVisible = !MovementsPanelVisible;
}

// DBList must already hold the records 1 to NumMatches, since the rows are built from it. With no
// match, too many, or Listed false, only the label is written and the old rows stay behind a
// hidden panel.
void CompEditorModel::DisplayMatches(const std::string& Name, int NumMatches, bool FromVLMDotCom, bool Listed) {
    MatchCount = Listed ? NumMatches : 0;
    MovementsPanelVisible = Listed && NumMatches >= 1 && NumMatches <= DBListSize;
    WebHintVisible = !MovementsPanelVisible;
    GreyLogoVisible = NumMatches > DBListSize;
    VelmoraSearchEnabled = NumMatches <= DBListSize;
    FromVLMVisible = FromVLMDotCom;
    if (!MovementsPanelVisible) {
        DBMatchLabel = std::to_string(NumMatches) + " matches found for \"" + Name + "\"";
        return;
    }
    ListRows.clear();
    // Row 0 is the "none" choice, so row i matches DBList[i] and ApplyDBMatch can use ListRow
    // directly as its index.
    ListRows.push_back({"", "  - none of these -", "", "", ""});
    for (int i = 1; i <= NumMatches; ++i) {
        const DBCompType& r = DBList[i];
        std::string date = DBCompBirthDate(r);
        if (date == "0/0/0") date.clear();
        ListRows.push_back({r.ID.str(), DBCompName(r), "  " + std::string(1, r.Sex), r.Zip.str(), date});
    }
    ListRow = 0;
}

void CompEditorModel::ApplyDBMatch() {
    if (ListRow < 1 || ListRow > MatchCount || ListRow > DBListSize) return;
    const DBCompType rec = DBList[ListRow];
    // The bib is touched only if its field still holds the text that was searched for, meaning the
    // look-up was made by bib.
    if (Field(EditField::Bib) == LastSearchText && !rec.ID.empty()) {
        // The ID becomes the bib only when no other competitor has it.
        const std::string bib = UpperCase(rec.ID.str().substr(0, 8));
        if (CheckBib(bib, true)) Field(EditField::Bib) = bib;
    }
    FillFromRacer(rec, true);
    birthdateEdited_ = false;
    // A preset chip is used once: it fills the field, joins the list unless one of the four slots
    // has it, and is then cleared.
    if (!PresetChipID.empty()) {
        Field(EditField::Chip) = PresetChipID;
        bool known = false;
        for (int i = 1; i <= 4; ++i)
            known = known || ChipIDs[i] == PresetChipID;
        if (!known) PushChip(PresetChipID);
        PresetChipID.clear();
    }
    DisplayChipCount();
    FocusWanted = EditField::Discount;
}

void CompEditorModel::WWWSearchPanelClick() {
    if (!VelmoraSearchEnabled || WebSearchBusy) return;
    const std::string last = TrimBlanks(Field(EditField::LastName));
    const std::string first = TrimBlanks(Field(EditField::FirstName));
    const std::string url = WebLookupUrl(last, first, Field(EditField::Bib), SkiArea.Name);
    const std::string name = last + " " + first;
    // Set before the request starts, so a reply delivered during the call to Get can still clear
    // it.
    WebSearchBusy = true;
    const uint64_t generation = generation_;
    std::weak_ptr<bool> alive = alive_;
    Http().Get(url, WebLookupSite.TimeoutMs, [this, alive, name, generation](const HttpReply& reply) {
        // The reply may arrive after the editor is gone; the weak pointer is tested before
        // anything is reached through this.
        if (alive.expired()) return;
        WebReply(reply, name, generation);
    });
}

void CompEditorModel::WebReply(const HttpReply& Reply, const std::string& Name, uint64_t Generation) {
    // A reply for a competitor the editor no longer shows changes nothing.
    if (Generation != generation_) return;
    WebSearchBusy = false;
    const WebLookupReply parsed =
        Reply.Ok ? ParseWebLookupReply(Reply.Body, race_.HeaderPage.RaceDate) : WebLookupReply{};
    switch (parsed.Kind) {
    case WebReplyKind::Matches:
        // The list has to be replaced first, because DisplayMatches builds its rows from it.
        DBList = parsed.List;
        DisplayMatches(Name, parsed.Count, true);
        break;
    case WebReplyKind::CountOnly:
        // A count without records: the count is told, no row is offered.
        DisplayMatches(Name, parsed.Count, true, false);
        break;
    case WebReplyKind::Message:
        ShowWarning(parsed.Message);
        break;
    case WebReplyKind::Failed:
        ShowError(WebLookupErrorText());
        break;
    }
    if (Changed) Changed();
}
