/*
 * Lets the operator enter team names and miscellaneous texts once and applies them to competitors
 * first to last. The constructor builds the fields and calls FormShow to fill the team lists from
 * the race. OKButtonClick collects the texts, hands them to ApplyBlockEdit and closes the dialog.
 * The index k means the same field in the widget arrays and in BlockEditFields, so their orders
 * must agree.
 */
#include "gui/program/BlockEditForm.h"

#include "core/competitors/BlockEdit.h"
#include "core/race/Race.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// As in the competitor editor: no blank first, and a capital at the start of every word.
void CapitalizeTyping(QLineEdit* edit, const QString& typed) {
    // Capitals inside a word are left alone: " mary mcKay" becomes "Mary McKay".
    QString text = typed;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    for (int i = 0; i < text.size(); ++i)
        if ((i == 0 || text[i - 1] == QLatin1Char(' ')) && text[i].isLower()) text[i] = text[i].toUpper();
    // Unchanged text is not set again, since setText would move the cursor to the end.
    if (text == typed) return;
    // The cursor moves left by the number of blanks removed. A blank typed before "Ann" puts it at
    // 1 with one character gone, so it returns to 0.
    const int cursor = std::max(0, edit->cursorPosition() - static_cast<int>(typed.size() - text.size()));
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void Fill(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(FromCp1252(item));
    combo->setCurrentIndex(0);
}

} // namespace

TBlockEditForm::TBlockEditForm(QWidget* parent, int first, int last)
    : QDialog(parent, Qt::Tool), first_(first), last_(last) {
    setObjectName(QStringLiteral("BlockEditForm"));
    setWindowTitle(QStringLiteral("Block Edit"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> teams[3] = {{"FamilyTeamCombo", "Series/League Team"},
                                                          {"ShopTeamCombo", "Resort Team"},
                                                          {"ClubTeamCombo", "Ski Club Team"}};
    for (int k = 0; k < 3; ++k) {
        QComboBox* combo = teamCombos_[k] = Named(new QComboBox(this), teams[k].first);
        // The resort team can be picked from its list but not typed; the other two also take a new
        // name.
        if (k != 1) {
            combo->setEditable(true);
            // Without this, Enter would add the typed text to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            QLineEdit* edit = combo->lineEdit();
            edit->setMaxLength(40);
            // textEdited reports typing and not setText, so the correction does not call itself
            // again.
            connect(edit, &QLineEdit::textEdited, this,
                    Guarded([edit](const QString& t) { CapitalizeTyping(edit, t); }));
        }
        form->addRow(FromCp1252(teams[k].second), combo);
    }
    auto* note =
        Named(new QLabel(QStringLiteral("To clear any of the fields below enter simply an asterisk ( * )"), this),
              "AsteriskLabel");
    note->setTextFormat(Qt::PlainText);
    form->addRow(note);
    const std::pair<const char*, const char*> misc[3] = {
        {"Misc1Edit", "Miscellaneous 1"}, {"Misc2Edit", "Miscelllaneous 2"}, {"Misc3Edit", "Miscelllaneous 3"}};
    for (int k = 0; k < 3; ++k) {
        miscEdits_[k] = Named(new QLineEdit(this), misc[k].first);
        miscEdits_[k]->setMaxLength(40);
        form->addRow(FromCp1252(misc[k].second), miscEdits_[k]);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TBlockEditForm::FormShow() {
    const BlockEditLists lists = BlockEditTeamLists(Race);
    // The positions 0, 1 and 2 follow the table in the constructor: series, resort, club.
    Fill(teamCombos_[0], lists.Family);
    Fill(teamCombos_[1], lists.Shop);
    Fill(teamCombos_[2], lists.Club);
    for (QLineEdit* edit : miscEdits_)
        edit->clear();
}

void TBlockEditForm::OKButtonClick() {
    BlockEditFields fields;
    for (int k = 0; k < 3; ++k) {
        fields.Team[k] = ToCp1252(teamCombos_[k]->currentText());
        fields.Misc[k] = ToCp1252(miscEdits_[k]->text());
    }
    // The dialog closes after the edit has gone through. If applying it throws, the guard reports
    // the error and the window stays open with its entries.
    ApplyBlockEdit(Race, first_, last_, fields);
    accept();
}
