/*
 * Shows and edits one competitor through CompEditorModel, which holds the field texts, the times
 * and the look-up state. Keys and focus changes arrive in FilterEvent and list choices in slots;
 * they go to the model, and Refresh then copies the model back into the widgets. The refreshing_
 * flag keeps that copying from being taken for input. The public calls load the model and run the
 * dialog through ShowModal, and Finish writes the result to the competitor. Two small dialogs at
 * the end edit the chip numbers and work out a result from times of day.
 */
#include "gui/program/CompEditorForm.h"

#include "core/competitors/CompCommands.h"
#include "core/files/TeamLists.h"
#include "core/race/CompEditorSeam.h"
#include "core/race/TextAndTime.h"
#include "gui/program/ColumnWidths.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/ScreenFit.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One row of the editor: the model's field, the widget's object name, its caption and the kind of
// widget to make.
struct FieldSpec {
    EditField Field;
    const char* Name;
    const char* Label;
    enum Kind { Line, EditableCombo, FixedCombo } Kind;
};

// The order here gives the grid rows from 0 down. BuildFields places the texts and buttons beside
// some fields by the number of their EditField value, so the table must keep the enum's order or
// they end up next to the wrong field.
const FieldSpec FieldSpecs[] = {
    {EditField::Bib, "BibEdit", "Bib or ID", FieldSpec::Line},
    {EditField::LastName, "LastNameEdit", "Last Name or ID +", FieldSpec::Line},
    {EditField::FirstName, "FirstNameEdit", "First Name +", FieldSpec::Line},
    {EditField::Initial, "InitialEdit", "Initial", FieldSpec::Line},
    {EditField::Address, "AddressEdit", "Address +", FieldSpec::Line},
    {EditField::Zip, "ZipEdit", "Zip +", FieldSpec::Line},
    {EditField::HomeCity, "HomeCityEdit", "Home City +", FieldSpec::Line},
    {EditField::State, "StateCombo", "State +", FieldSpec::EditableCombo},
    {EditField::EMail, "EMailEdit", "EMail", FieldSpec::Line},
    {EditField::Birthdate, "BirthdateEdit", "Birthdate +", FieldSpec::Line},
    {EditField::Age, "AgeEdit", "Race Age*", FieldSpec::Line},
    {EditField::Sex, "SexCombo", "Sex*+", FieldSpec::FixedCombo},
    {EditField::Discount, "DiscountCombo", "Discipline", FieldSpec::FixedCombo},
    {EditField::Paid, "PaidEdit", "Amount Paid $", FieldSpec::Line},
    {EditField::Misc1, "Misc1Edit", "Miscellaneous 1", FieldSpec::Line},
    {EditField::Misc2, "Misc2Edit", "Miscellaneous 2", FieldSpec::Line},
    {EditField::Misc3, "Misc3Edit", "Miscellaneous 3", FieldSpec::Line},
    {EditField::Chip, "ChipEdit", "Chip IDs", FieldSpec::Line},
    {EditField::FamilyTeam, "FamilyTeamCombo", "Series/League Team", FieldSpec::EditableCombo},
    {EditField::ClubTeam, "ClubTeamCombo", "Ski Club Team", FieldSpec::EditableCombo},
    {EditField::ShopTeam, "ShopTeamCombo", "Resort Team", FieldSpec::EditableCombo},
    {EditField::ROCHC, "ROCHCEdit", "Handicap for Race of Champions", FieldSpec::Line},
    {EditField::Country, "CountryCombo", "Country", FieldSpec::EditableCombo},
};

QString WidgetText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // A widget of another kind, such as the times grid, yields an empty text.
    return {};
}

void SetWidgetText(QWidget* w, const QString& text) {
    // Refresh runs after nearly every key, and setting an equal text again would throw the cursor
    // to the end of the line.
    if (WidgetText(w) == text) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) {
            c->setEditText(text);
        } else {
            // A text that is not in the list gives index -1, which leaves the box with no choice.
            c->setCurrentIndex(c->findText(text));
        }
    }
}

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    // A list of the same length is left as it is, so an open list is not rebuilt at every refresh.
    if (combo->count() == static_cast<int>(items.size())) return;
    const QString text = combo->currentText();
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(Q(item));
    // clear() and the first addItem change the line's text, so what the operator had typed is put
    // back. A box that cannot be edited gets its choice from SetWidgetText instead.
    if (combo->isEditable()) combo->setEditText(text);
}

void SetText(QLabel* label, const std::string& text) {
    if (label->text() != Q(text)) label->setText(Q(text));
}

EditKey KeyOf(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EditKey::Enter;
    case Qt::Key_Up:
        return EditKey::Up;
    case Qt::Key_Down:
        return EditKey::Down;
    case Qt::Key_Backspace:
        return EditKey::Backspace;
    case Qt::Key_Tab:
        return EditKey::Tab;
    case Qt::Key_Backtab:
        return EditKey::ShiftTab;
    default:
        // Keys that produce no text, such as Shift alone, count as Other.
        return k->text().isEmpty() ? EditKey::Other : EditKey::Char;
    }
}

char CharOf(const QKeyEvent* k) {
    const std::string text = S(k->text());
    // Control characters such as Ctrl+C, which gives code 3, come out as '\0', meaning no
    // character. The cast to unsigned keeps letters above 127 from counting as negative and being
    // dropped.
    return text.size() == 1 && static_cast<unsigned char>(text[0]) >= ' ' ? text[0] : '\0';
}

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The order matters: BuildFields makes content_, which the next two extend, and Refresh touches
// widgets from all three. The model's Changed call is therefore connected once they exist.
TEditCompForm::TEditCompForm(QWidget* parent) : QDialog(parent), model_(Race) {
    setObjectName(QStringLiteral("EditCompForm"));
    setWindowTitle(QStringLiteral("Competitor"));
    setModal(true);
    BuildFields();
    BuildLookupPanel();
    BuildTimes();
    chipsForm_ = new TEditChipsForm(this);
    model_.Changed = [this] { Refresh(); };
    Refresh();
}

// Makes one widget and label for each row of FieldSpecs and registers them in fields_ and labels_
// by EditField value, where the rest of the class finds them. The side texts, hints and buttons
// follow.
void TEditCompForm::BuildFields() {
    // Everything but the buttons scrolls, so the editor fits a small screen with OK, Cancel and New Comp in
    // sight, and what shows or hides inside never resizes the window.
    auto* dialogLayout = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("EditCompScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll_);
    content->setObjectName(QStringLiteral("EditCompContent"));
    auto* outer = new QVBoxLayout(content);
    content_ = outer;
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("EditPanel"));
    auto* grid = new QGridLayout(panel);
    top->addWidget(panel);
    int row = 0;
    for (const FieldSpec& spec : FieldSpecs) {
        QWidget* w = nullptr;
        QWidget* keys = nullptr;
        if (spec.Kind == FieldSpec::Line) {
            auto* edit = new QLineEdit(panel);
            edit->setMaxLength(CompEditorModel::MaxLength(spec.Field));
            // textEdited fires for typing and not for setText, so showing the model's text does
            // not come back as an edit. The field is captured by value because the lambda outlives
            // the loop.
            connect(edit, &QLineEdit::textEdited, this, Guarded([this, f = spec.Field](const QString& text) {
                        if (refreshing_) return;
                        model_.Edited(f, S(text));
                        Refresh();
                    }));
            w = edit;
            keys = edit;
        } else {
            auto* combo = new QComboBox(panel);
            combo->setEditable(spec.Kind == FieldSpec::EditableCombo);
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (combo->isEditable()) {
                combo->lineEdit()->setMaxLength(CompEditorModel::MaxLength(spec.Field));
                connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                        Guarded([this, f = spec.Field](const QString& text) {
                            if (refreshing_) return;
                            model_.Edited(f, S(text));
                            Refresh();
                        }));
            }
            // The box, not its line, has the focus and gets the keys; it hands them to the line itself.
            keys = combo;
            // A choice from the list is the operator's too. An editable box also reports its own text as
            // chosen when it is left; that is no change.
            connect(combo, &QComboBox::activated, this, Guarded([this, combo, f = spec.Field](int) {
                        if (refreshing_ || S(combo->currentText()) == model_.Field(f)) return;
                        model_.Edited(f, S(combo->currentText()));
                        Refresh();
                    }));
            w = combo;
        }
        w->setObjectName(QLatin1String(spec.Name));
        // The filter sees the keys before the widget does. The editField property tells it which
        // field they belong to, and a widget without the property is not treated as a field.
        keys->installEventFilter(this);
        keys->setProperty("editField", static_cast<int>(spec.Field));
        fields_[static_cast<std::size_t>(spec.Field)] = w;
        auto* label = new QLabel(Q(spec.Label), panel);
        labels_[static_cast<std::size_t>(spec.Field)] = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    }
    // These four lists are filled once here; the team lists are loaded in Refresh, which follows
    // TeamLists.
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::State)), StateItems());
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::Country)), CountryItems());
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::Sex)), SexItems());
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::Discount)), DiscountItems());
    // The resort team is hidden but still made, because Refresh and the field table expect a
    // widget for it.
    labels_[static_cast<std::size_t>(EditField::ShopTeam)]->hide();
    FieldWidget(EditField::ShopTeam)->hide();
    // Tab passes over the country; a click still reaches it.
    FieldWidget(EditField::Country)->setFocusPolicy(Qt::ClickFocus);

    idLabel_ = NamedLabel("IDLabel", {}, panel);
    grid->addWidget(idLabel_, row, 0);
    ageLabel_ = NamedLabel("AgeLabel", {}, panel);
    grid->addWidget(ageLabel_, static_cast<int>(EditField::Age), 2);
    grid->addWidget(NamedLabel("BirthdateFormatLabel", QStringLiteral("mm/dd/yy"), panel),
                    static_cast<int>(EditField::Birthdate), 2);
    numberChipsLabel_ = NamedLabel("NumberChipsLabel", {}, panel);
    grid->addWidget(numberChipsLabel_, static_cast<int>(EditField::Chip), 2);
    auto* editChips = new QPushButton(QStringLiteral("Edit all Chip IDs"), panel);
    editChips->setObjectName(QStringLiteral("EditChipsButton"));
    // Without this, a QDialog could make the button its default and press it on Enter in another
    // widget.
    editChips->setAutoDefault(false);
    connect(editChips, &QPushButton::clicked, this, Guarded([this] { EditAllChips(); }));
    grid->addWidget(editChips, static_cast<int>(EditField::Chip), 3);
    auto* comp = new QPushButton(QStringLiteral("Comp"), panel);
    comp->setObjectName(QStringLiteral("CompButton"));
    comp->setAutoDefault(false);
    connect(comp, &QPushButton::clicked, this, Guarded([this] {
                model_.CompButton();
                Refresh();
            }));
    grid->addWidget(comp, static_cast<int>(EditField::Paid), 2);
    noTimesLabel_ =
        NamedLabel("NoTimesLabel", QStringLiteral("Note: Bib numbers cannot be changed while timing!"), panel);
    grid->addWidget(noTimesLabel_, 0, 2, 1, 2);

    hintLabel_ = NamedLabel("HintLabel", {}, this);
    hintLabel2_ = NamedLabel("HintLabel2", {}, this);
    outer->addWidget(hintLabel_);
    outer->addWidget(hintLabel2_);
    outer->addWidget(NamedLabel(
        "RequiredNote", QStringLiteral("* required to calculate medal         + required to add to database"), this));
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> names[] = {
        {"OKButton", "&OK"}, {"CancelButton", "&Cancel"}, {"NewCompButton", "&New Comp"}, {"ClearButton", "C&lear"}};
    for (const auto& [name, caption] : names) {
        auto* b = new QPushButton(FromCp1252(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        // The filter lets Enter press the button that has the focus.
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    findChild<QPushButton*>(QStringLiteral("ClearButton"))
        ->setToolTip(QStringLiteral("Clear all the data for this competitor"));
    // OK and New Comp go through Finish, which checks and stores the data and differs only in the
    // result returned. Cancel goes straight to done, so the competitor stays unchanged.
    connect(findChild<QPushButton*>(QStringLiteral("OKButton")), &QPushButton::clicked, this,
            Guarded([this] { Finish(1); }));
    connect(findChild<QPushButton*>(QStringLiteral("NewCompButton")), &QPushButton::clicked, this,
            Guarded([this] { Finish(12); }));
    connect(findChild<QPushButton*>(QStringLiteral("CancelButton")), &QPushButton::clicked, this,
            Guarded([this] { done(2); }));
    connect(findChild<QPushButton*>(QStringLiteral("ClearButton")), &QPushButton::clicked, this, Guarded([this] {
                model_.ClearButton();
                Refresh();
            }));
    scroll_->setWidget(content);
    // The button row is added to the dialog's own layout and not to the scrolled content, so it
    // stays in view.
    dialogLayout->addWidget(scroll_);
    dialogLayout->addLayout(buttons);
}

// Relies on BuildFields having put the top row into content_ as its first item; the look-up goes
// to the right of the fields there.
void TEditCompForm::BuildLookupPanel() {
    auto* top = static_cast<QHBoxLayout*>(content_->itemAt(0)->layout());
    auto* side = new QVBoxLayout;
    top->addLayout(side);
    lookupPanel_ = new QFrame(this);
    lookupPanel_->setObjectName(QStringLiteral("LookupPanel"));
    auto* l = new QVBoxLayout(lookupPanel_);
    l->addWidget(NamedLabel("LookupHeading", QStringLiteral("Competitor Database Lookup"), lookupPanel_));
    l->addWidget(NamedLabel("LookupText1",
                            QStringLiteral("As you type a Name or ID the LOCAL DATABASE will be searched and the "
                                           "results displayed here."),
                            lookupPanel_));
    l->addWidget(NamedLabel(
        "LookupText2", QStringLiteral("If there are fewer than 30 matches a list will be displayed to choose from. "),
        lookupPanel_));
    l->addWidget(
        NamedLabel("LookupText3",
                   QStringLiteral("For common names (such as Smith) a match of 30 or less will require at least "
                                  "a partial First name too."),
                   lookupPanel_));
    l->addWidget(
        NamedLabel("LookupText4", QStringLiteral("At least 2 characters are required for a search"), lookupPanel_));
    dbMatchLabel_ = NamedLabel("DBMatchLabel", {}, lookupPanel_);
    l->addWidget(dbMatchLabel_);
    webHint_ = NamedLabel("WebHintLabel",
                          QStringLiteral("Not found? Click the search button to look the racer up on Velmora.com"),
                          lookupPanel_);
    l->addWidget(webHint_);
    fromVLM_[0] = NamedLabel("FromVLMLabel1", QStringLiteral("Search Results from:"), lookupPanel_);
    l->addWidget(fromVLM_[0]);
    dbListGrid_ = new QTableWidget(0, 5, lookupPanel_);
    dbListGrid_->setObjectName(QStringLiteral("DBListGrid"));
    dbListGrid_->setHorizontalHeaderLabels({QStringLiteral("  ID"), QStringLiteral(" Name"), QStringLiteral("Sex"),
                                            QStringLiteral("Zip"), QStringLiteral("Birthdate")});
    dbListGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbListGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbListGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbListGrid_->verticalHeader()->hide();
    const int widths[] = {50, 110, 25, 40, 51};
    for (int c = 0; c < 5; ++c)
        dbListGrid_->setColumnWidth(c, widths[c]);
    connect(dbListGrid_, &QTableWidget::cellClicked, this, Guarded([this](int row, int) {
                // The first row of the list cannot be picked by a click; choices start at row 1.
                // ListRow has to be set before ApplyDBMatch.
                if (refreshing_ || row < 1) return;
                model_.ListRow = row;
                model_.ApplyDBMatch();
                Refresh();
            }));
    l->addWidget(dbListGrid_);
    movementsPanel_ = new QFrame(lookupPanel_);
    movementsPanel_->setObjectName(QStringLiteral("MovementsPanel"));
    auto* m = new QVBoxLayout(movementsPanel_);
    m->addWidget(NamedLabel("MovementsText",
                            QStringLiteral("Click on the person...                                                     "
                                           "      or use the  Up/Down arrows to move, Enter to select"),
                            movementsPanel_));
    fromVLM_[1] = NamedLabel("FromVLMLabel2", QStringLiteral("Search Results from:"), movementsPanel_);
    m->addWidget(fromVLM_[1]);
    l->addWidget(movementsPanel_);
    side->addWidget(lookupPanel_);

    wwwSearchPanel_ = new QFrame(this);
    wwwSearchPanel_->setObjectName(QStringLiteral("WWWSearchPanel"));
    auto* w = new QHBoxLayout(wwwSearchPanel_);
    velmoraSearchLabel_ =
        NamedLabel("VelmoraSearchLabel", QStringLiteral("Search Online      Database"), wwwSearchPanel_);
    greyLogo_ = NamedLabel("VLMImageGrey", QStringLiteral("Velmora"), wwwSearchPanel_);
    w->addWidget(greyLogo_);
    w->addWidget(velmoraSearchLabel_);
    // Label and panel are both watched, so a click on either starts the search.
    velmoraSearchLabel_->installEventFilter(this);
    wwwSearchPanel_->installEventFilter(this);
    side->addWidget(wwwSearchPanel_);
    side->addStretch();
    // The look-up, and the team captions it stands in for, keep their room while hidden: the fields beside them
    // stay where the operator aims whenever the panel comes and goes (leaving a name field, a chip confirmed).
    for (const char* text :
         {"LookupText1", "LookupText2", "LookupText3", "LookupText4", "WebHintLabel", "MovementsText"})
        findChild<QLabel*>(QLatin1String(text))->setWordWrap(true);
    for (QWidget* panel : std::initializer_list<QWidget*>{lookupPanel_, wwwSearchPanel_, movementsPanel_, dbListGrid_,
                                                          webHint_, greyLogo_, fromVLM_[0], fromVLM_[1],
                                                          labels_[static_cast<std::size_t>(EditField::FamilyTeam)],
                                                          labels_[static_cast<std::size_t>(EditField::ClubTeam)]}) {
        // A retained size keeps the room in the layout while the widget is hidden.
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
    }
}

// The grid shows the model's times but does not edit them itself: its edit triggers are off, and
// TimesKeyPress changes the model instead. Column 1 is the course and column 2 the result.
void TEditCompForm::BuildTimes() {
    auto* group = new QGroupBox(QStringLiteral("Times"), this);
    group->setObjectName(QStringLiteral("TimesGroup"));
    auto* l = new QVBoxLayout(group);
    timesGrid_ = new QTableWidget(1, 8, group);
    timesGrid_->setObjectName(QStringLiteral("TimesGrid"));
    timesGrid_->setHorizontalHeaderLabels({QString(), QStringLiteral("Crs"), QStringLiteral(" Result"),
                                           QStringLiteral("Handicap"), QStringLiteral("Medal"),
                                           QStringLiteral("Improvement"), QString(), QString()});
    timesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    timesGrid_->verticalHeader()->hide();
    const int widths[] = {25, 35, 50, 50, 40, 75};
    for (int c = 0; c < 6; ++c)
        timesGrid_->setColumnWidth(c, widths[c]);
    // The last two columns carry the start and finish times of day and are not shown.
    timesGrid_->setColumnHidden(6, true);
    timesGrid_->setColumnHidden(7, true);
    timesGrid_->installEventFilter(this);
    timesGrid_->setProperty("editField", static_cast<int>(EditField::Times));
    fields_[static_cast<std::size_t>(EditField::Times)] = timesGrid_;
    connect(timesGrid_, &QTableWidget::currentCellChanged, this, Guarded([this](int, int column, int, int) {
                if (refreshing_ || !model_.Times.Editable) return;
                if (column == 1) model_.Times.CourseCellSelected();
                if (column == 2) model_.Times.ResultCellSelected();
                // The columns after the result cannot hold the cursor. Moving it back raises this
                // signal again with column 2, and that inner call reports the result cell to the
                // model.
                if (column > 2) timesGrid_->setCurrentCell(timesGrid_->currentRow(), 2);
                Refresh();
            }));
    timesGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(timesGrid_);
    menu->setObjectName(QStringLiteral("TimesPopupMenu"));
    timeOfDayAction_ = menu->addAction(QStringLiteral("Set Time via &Time Of Day"));
    timeOfDayAction_->setObjectName(QStringLiteral("SetTimeViaTimeOfDay1"));
    connect(timeOfDayAction_, &QAction::triggered, this, Guarded([this] { SetTimeViaTimeOfDay(); }));
    QAction* board = menu->addAction(QStringLiteral("Send to &Scoreboard"));
    board->setObjectName(QStringLiteral("SendToScoreboard1"));
    connect(board, &QAction::triggered, this, Guarded([this] { SendToScoreboard(); }));
    // The position arrives in the viewport's coordinates, not the grid's, so it is mapped from
    // there.
    connect(timesGrid_, &QWidget::customContextMenuRequested, this,
            Guarded([this, menu](const QPoint& at) { menu->popup(timesGrid_->viewport()->mapToGlobal(at)); }));
    l->addWidget(timesGrid_);
    timesLabel_ = NamedLabel("TimesLabel", {}, group);
    l->addWidget(timesLabel_);
    l->addWidget(NamedLabel("RightClickLabel", QStringLiteral("Right click for more options"), group));
    // Position 1 puts the times between the top row and the hint lines.
    content_->insertWidget(1, group);
}

EditField TEditCompForm::FieldOf(QObject* watched) const {
    // A missing property would read as 0, a possible field value, so callers check that it is
    // valid first.
    return static_cast<EditField>(watched->property("editField").toInt());
}

// The model is cleared before loading, so nothing from the competitor edited last remains. The
// return value is the dialog's result code.
int TEditCompForm::EditCompetitor(CompType& Comp) {
    model_.Clear();
    model_.CompToEditForm(Comp);
    return ShowModal(Comp);
}

int TEditCompForm::NewCompetitor(CompType& Comp) {
    model_.Clear();
    return ShowModal(Comp);
}

void TEditCompForm::NewCompCommand() {
    NewCompButtonClick(Race);
}

// Works as EditCompetitor does, but with FirstField set after the model is loaded; done resets it
// to 0, so it applies to this one showing.
int TEditCompForm::EditNewCompetitor(CompType& Comp) {
    model_.Clear();
    model_.CompToEditForm(Comp);
    model_.FirstField = 2;
    return ShowModal(Comp);
}

void TEditCompForm::MainTimerTick() {
    // The count goes on while the editor shows and stands still otherwise.
    if (isVisible()) ++model_.TimerCount;
}

// Comp is reached through target_ while the dialog runs and must stay in place until this returns.
// Afterwards the pointer is cleared, so Finish cannot write to an old competitor.
int TEditCompForm::ShowModal(CompType& Comp) {
    target_ = &Comp;
    const int result = exec();
    target_ = nullptr;
    return result;
}

void TEditCompForm::FitScreen() {
    // Once: the size everything needs; afterwards the window keeps the size and place he sees.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The content's wanted size is enlarged by a scroll bar's width both ways, so that a bar
    // appearing on one side does not force one on the other. The button row, spacing and margins
    // lie outside the scroll area and are added next.
    QSize want = scroll_->widget()->sizeHint() + QSize(bar, bar);
    want.rheight() += findChild<QPushButton*>(QStringLiteral("OKButton"))->sizeHint().height() + layout()->spacing() +
                      layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
    want.rwidth() += layout()->contentsMargins().left() + layout()->contentsMargins().right();
    FitIntoSmallScreen(this, want);
}

void TEditCompForm::showEvent(QShowEvent* event) {
    // The flag limits the fitting to the first showing; later ones keep the size the operator
    // chose.
    if (!fitted_) {
        fitted_ = true;
        FitScreen();
    }
    QDialog::showEvent(event);
    // The model is told after the base class has handled the event, and the refresh then shows
    // what it set, including a wanted focus.
    model_.Shown();
    Refresh();
}

// Escape and the window's close button arrive here as Rejected, which is turned into the editor's
// own cancel code. Since exec ends through this method, FirstField is reset whichever way the
// editor closes.
void TEditCompForm::done(int result) {
    model_.FirstField = 0;
    QDialog::done(result == QDialog::Rejected ? CompEditorSeam::EditCancel : result);
}

// Closes the editor after two checks have passed: the focused field agrees to be left, and the
// model can write its data to the competitor. If either refuses, the window stays open and Refresh
// shows the model's hints and moves the focus where it asks.
void TEditCompForm::Finish(int result) {
    // The focus can still be in a field, for instance when a button's Alt shortcut is used, and
    // then no focus-out has run the field's exit check. With the focus on a button this test is
    // skipped.
    if (QWidget* f = focusWidget(); f && f->property("editField").isValid() && !model_.Exit(FieldOf(f))) {
        Refresh();
        return;
    }
    if (target_ && !model_.CompFromEditForm(*target_)) {
        Refresh();
        return;
    }
    done(result);
}

void TEditCompForm::EditAllChips() {
    // The model gets all four texts back from the chips window in one call.
    model_.SetAllChips(chipsForm_->Edit(model_.ChipIDs));
    Refresh();
}

void TEditCompForm::SetTimeViaTimeOfDay() {
    // With no current cell the row is -1, and the first line is used.
    const int line = std::max(0, timesGrid_->currentRow());
    TTODForm dialog(model_.Times.TimeOfDayFor(line, model_.OriginalBib), this);
    // The line fixed before the dialog opened is used again here. A cancelled dialog leaves the
    // times as they were.
    if (dialog.exec() == QDialog::Accepted) model_.Times.ApplyTimeOfDay(line, dialog.Entry(), model_.Scoring());
    Refresh();
}

void TEditCompForm::SendToScoreboard() {
    model_.Times.SendToScoreboard(std::max(0, timesGrid_->currentRow()), model_.Field(EditField::Bib));
}

// Runs a key press through the model before the widget sees it. The model may swallow the
// character or change it; what is left goes on to the widget as a new event. On return, handled
// says whether the original event stops here.
void TEditCompForm::FieldKeyPress(EditField f, QObject* watched, QEvent* event, bool& handled) {
    auto* k = static_cast<QKeyEvent*>(event);
    const EditKey key = KeyOf(k);
    handled = true;
    // These keys act on release, through KeyUp in FilterEvent. The press is taken so that Up and
    // Down do not step through a combo box and Enter does not reach the dialog.
    if (key == EditKey::Enter || key == EditKey::Up || key == EditKey::Down) return;
    char c = CharOf(k);
    if (key == EditKey::Backspace) c = '\b';
    // Without a character, as with Left, Right or Ctrl+C, the key goes to the widget unchanged.
    if (c == '\0') {
        handled = false;
        return;
    }
    const EditorKeyResult r = model_.KeyPress(f, c);
    if (r.Swallowed) {
        Refresh();
        return;
    }
    if (f == EditField::Sex || f == EditField::Discount) {
        // The typed letter is the choice.
        model_.Edited(f, std::string(1, r.Char));
        Refresh();
        return;
    }
    // The new event carries the model's character, so if the model answers 'a' with 'A', the line
    // receives 'A'. Backspace keeps its own text, because the widget knows it by its key code.
    QKeyEvent forwarded(QEvent::KeyPress, k->key(), k->modifiers(), c == '\b' ? k->text() : Q(std::string(1, r.Char)));
    // The event passes through the same filter again; the flag lets it by, where it would
    // otherwise return here without end. sendEvent is synchronous, so the flag can be dropped
    // right after it.
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, &forwarded);
    forwarding_ = false;
    Refresh();
}

// Handles the keys of the times grid by changing the model's lines and refreshing. With handled
// left false, the table does its own cursor movement.
void TEditCompForm::TimesKeyPress(QEvent* event, bool& handled) {
    auto* k = static_cast<QKeyEvent*>(event);
    TimesGridModel& times = model_.Times;
    const char c = CharOf(k);
    handled = false;
    // The model sees the character first. If it swallows it and asks for the focus elsewhere,
    // Refresh moves the focus and the grid does nothing more with the key.
    if (c != '\0' && model_.KeyPress(EditField::Times, c).Swallowed && model_.FocusWanted) {
        handled = true;
        Refresh();
        return;
    }
    // Times that may not be edited take the key and ignore it.
    if (!times.Editable) {
        handled = true;
        return;
    }
    const int row = timesGrid_->currentRow() < 0 ? 0 : timesGrid_->currentRow();
    const int column = timesGrid_->currentColumn();
    const TimesScoring scoring = model_.Scoring();
    switch (k->key()) {
    case Qt::Key_Escape:
        // Escape leaves the grid for the buttons; the editor stays open with what was typed.
        handled = true;
        times.CheckTimes(scoring);
        Refresh();
        findChild<QPushButton*>(QStringLiteral("OKButton"))->setFocus(Qt::TabFocusReason);
        return;
    // The entry is checked before the cursor leaves it; handled stays false, so the table then
    // moves the cursor itself.
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
        times.CheckTimes(scoring);
        Refresh();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handled = true;
        // Enter on the course goes to the result of the same line. Enter on a result checks the
        // times and goes to the next line's course.
        if (column == 1) {
            timesGrid_->setCurrentCell(row, 2);
            return;
        }
        times.CheckTimes(scoring);
        Refresh();
        // The lines are read again after the check. With three lines, Enter on row 1 leads to row
        // 2, while on row 2, the last, it stays on that row and returns to the course. An empty
        // result does not move the cursor.
        if (row < static_cast<int>(times.Lines.size()) && !times.Lines[static_cast<std::size_t>(row)].Result.empty())
            timesGrid_->setCurrentCell(row + 1 < static_cast<int>(times.Lines.size()) ? row + 1 : row, 1);
        return;
    case Qt::Key_Backspace:
        if (column == 2 && row < static_cast<int>(times.Lines.size())) {
            std::string& text = times.Lines[static_cast<std::size_t>(row)].Result;
            // The table has no open editor, so the last character is removed in the model; there
            // is no cursor inside the text.
            if (!text.empty()) text.pop_back();
            Refresh();
        }
        handled = true;
        return;
    default:
        break;
    }
    if (c == '\0') return;
    // From here on the character is taken even if no column accepts it, because the table would
    // otherwise use it to search for a matching cell and move the cursor.
    handled = true;
    if (column == 1) {
        // An accepted course letter moves on to the result; a refused one leaves the cursor where
        // it is.
        if (times.TypeCourseLetter(row, c)) {
            Refresh();
            timesGrid_->setCurrentCell(row, 2);
        }
        return;
    }
    if (column == 2 && TimesGridModel::ResultCharAccepted(c)) {
        times.Lines[static_cast<std::size_t>(row)].Result += UpCase(c);
        Refresh();
    }
}

// The keys run the editor's rules: what they throw is reported, and the key counts as taken.
bool TEditCompForm::eventFilter(QObject* watched, QEvent* event) {
    bool taken = true;
    RunGuarded([&] { taken = FilterEvent(watched, event); });
    return taken;
}

// Sorts the watched widgets into three kinds: the online search, the buttons and the fields.
// Returning true stops the event; the other cases go on to the base class, so the widget still
// does its own part.
bool TEditCompForm::FilterEvent(QObject* watched, QEvent* event) {
    if (watched == velmoraSearchLabel_ || watched == wwwSearchPanel_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            model_.WWWSearchPanelClick();
            Refresh();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (auto* button = qobject_cast<QPushButton*>(watched); button && event->type() == QEvent::KeyPress) {
        // Enter on a button presses that button, as a blank does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps the dialog from acting on the same Enter a second time.
            button->click();
            return true;
        }
    }
    // Events pass untouched while a forwarded key is on its way or Refresh is changing widgets;
    // neither is new input for the model.
    if (forwarding_ || refreshing_ || !watched->property("editField").isValid())
        return QDialog::eventFilter(watched, event);
    const EditField f = FieldOf(watched);
    bool handled = false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // keysDown_ belongs to one widget at a time. The first press in another widget forgets the
        // keys recorded before.
        if (keysIn_ != watched) {
            keysIn_ = watched;
            keysDown_.clear();
        }
        keysDown_.insert(static_cast<QKeyEvent*>(event)->key());
        if (f == EditField::Times)
            TimesKeyPress(event, handled);
        else
            FieldKeyPress(f, watched, event, handled);
        return handled;
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases, and the rules run at the real one. The times grid
        // does its work on the press.
        if (k->isAutoRepeat() || f == EditField::Times) break;
        // A key pressed elsewhere (the Enter that closed a warning) is not released into this field.
        if (keysIn_ != watched || keysDown_.erase(k->key()) == 0) break;
        model_.KeyUp(f, KeyOf(k), CharOf(k));
        Refresh();
        break;
    }
    case QEvent::FocusIn:
        // The model hears of the new field first, so the refresh can show the hints that belong to
        // it.
        model_.Enter(f);
        Refresh();
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus for a moment is not the operator leaving the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        model_.Exit(f);
        // The focus moves on after this event; a field that refuses to be left takes it back afterwards.
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the model's lines into the grid, creating missing cells and touching those whose text
// differs.
void TEditCompForm::ShowTimes() {
    const TimesGridModel& times = model_.Times;
    const int rows = static_cast<int>(times.Lines.size());
    if (timesGrid_->rowCount() != rows) timesGrid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const TimesLine& line = times.Lines[static_cast<std::size_t>(r)];
        // A time of day of 0 is shown as an empty cell. The order of the eight texts must match
        // the column headers set in BuildTimes.
        const std::string cells[8] = {times.LineNumberText(r),
                                      TimesGridModel::CourseName(line.Course),
                                      line.Result,
                                      line.Handicap,
                                      line.Medal,
                                      line.Improvement,
                                      line.StartTOD ? std::to_string(line.StartTOD) : std::string(),
                                      line.FinishTOD ? std::to_string(line.FinishTOD) : std::string()};
        for (int c = 0; c < 8; ++c) {
            QTableWidgetItem* item = timesGrid_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                timesGrid_->setItem(r, c, item);
            }
            if (item->text() != Q(cells[c])) item->setText(Q(cells[c]));
        }
    }
    // The samples reserve room for the widest usual entries, so the columns do not grow while a
    // time is being typed.
    FitColumns(timesGrid_, {{QStringLiteral("new")},
                            {Q(TimesGridModel::CourseName(1)), Q(TimesGridModel::CourseName(2))},
                            {QStringLiteral("9:59:59.99")}});
    // Times that cannot be edited show no selection and are left out of the Tab order.
    timesGrid_->setSelectionMode(times.Editable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    timesGrid_->setFocusPolicy(times.Editable ? Qt::StrongFocus : Qt::NoFocus);
    timeOfDayAction_->setEnabled(times.Editable);
    SetText(timesLabel_, times.TimesLabel);
}

void TEditCompForm::ShowLookup() {
    lookupPanel_->setVisible(model_.LookupPanelVisible);
    wwwSearchPanel_->setVisible(model_.WWWSearchPanelVisible);
    movementsPanel_->setVisible(model_.MovementsPanelVisible);
    // The list is a child of the look-up panel and not of the movements panel, so it needs its own
    // call to follow the same flag.
    dbListGrid_->setVisible(model_.MovementsPanelVisible);
    webHint_->setVisible(model_.WebHintVisible);
    greyLogo_->setVisible(model_.GreyLogoVisible);
    // The search is greyed while one is under way.
    velmoraSearchLabel_->setEnabled(model_.VelmoraSearchEnabled && !model_.WebSearchBusy);
    fromVLM_[0]->setVisible(model_.FromVLMVisible);
    fromVLM_[1]->setVisible(model_.FromVLMVisible);
    SetText(dbMatchLabel_, model_.DBMatchLabel);
    const int rows = static_cast<int>(model_.ListRows.size());
    if (dbListGrid_->rowCount() != rows) dbListGrid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* item = dbListGrid_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                dbListGrid_->setItem(r, c, item);
            }
            const QString text = Q(model_.ListRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (item->text() != text) item->setText(text);
        }
    // The row is selected again when it differs from the model's, so the list follows the Up and
    // Down keys handled by the model.
    if (rows > 0 && dbListGrid_->currentRow() != model_.ListRow) dbListGrid_->selectRow(model_.ListRow);
}

// Brings all widgets in line with the model and may be called after any change. A call made while
// one is running returns at once, and the slots and the event filter check the same flag.
void TEditCompForm::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    // The lists are loaded before the texts, because filling a box can change what it shows.
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::FamilyTeam)), TeamLists.Family);
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::ClubTeam)), TeamLists.Club);
    SetItems(static_cast<QComboBox*>(FieldWidget(EditField::ShopTeam)), TeamLists.Shop);
    for (const FieldSpec& spec : FieldSpecs)
        SetWidgetText(FieldWidget(spec.Field), Q(model_.Field(spec.Field)));
    SetText(idLabel_, model_.IDLabel);
    SetText(hintLabel_, model_.HintLabel);
    SetText(hintLabel2_, model_.HintLabel2);
    hintLabel2_->setVisible(model_.HintLabel2Visible);
    SetText(ageLabel_, model_.AgeLabel);
    SetText(numberChipsLabel_, model_.NumberChipsLabel);
    noTimesLabel_->setVisible(model_.NoTimesLabelVisible);
    FieldWidget(EditField::Bib)->setEnabled(model_.BibEnabled);
    labels_[static_cast<std::size_t>(EditField::Bib)]->setEnabled(model_.BibEnabled);
    FieldWidget(EditField::ROCHC)->setVisible(model_.ROCVisible);
    labels_[static_cast<std::size_t>(EditField::ROCHC)]->setVisible(model_.ROCVisible);
    labels_[static_cast<std::size_t>(EditField::Misc1)]->setText(Q(model_.Misc1Caption));
    labels_[static_cast<std::size_t>(EditField::FamilyTeam)]->setVisible(model_.TeamLabelsVisible);
    labels_[static_cast<std::size_t>(EditField::ClubTeam)]->setVisible(model_.TeamLabelsVisible);
    ShowTimes();
    ShowLookup();
    // The flag is dropped before the focus moves, so that the resulting focus events reach the
    // model.
    refreshing_ = false;
    if (model_.FocusWanted) {
        const EditField f = *model_.FocusWanted;
        // The request is copied and cleared before setFocus, whose events call Refresh again; that
        // inner call would otherwise act on the same request.
        model_.FocusWanted.reset();
        if (QWidget* w = FieldWidget(f)) w->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Edit Chips ----

TEditChipsForm::TEditChipsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChipIDsForm"));
    setWindowTitle(QStringLiteral("Edit Chips"));
    auto* grid = new QGridLayout(this);
    for (int k = 1; k <= 4; ++k) {
        grid->addWidget(new QLabel(QStringLiteral("Chip%1").arg(k), this), k - 1, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k));
        edit->setMaxLength(30);
        edits_[static_cast<std::size_t>(k - 1)] = edit;
        grid->addWidget(edit, k - 1, 1);
        auto* del = new QPushButton(QStringLiteral("Delete"), this);
        del->setObjectName(QStringLiteral("SpeedButton%1").arg(k));
        connect(del, &QPushButton::clicked, this, Guarded([this, k] { DeleteChip(k); }));
        grid->addWidget(del, k - 1, 2);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 4, 1);
}

// Fills the fields, runs the window and returns their texts. Chips counts from 1 and the result
// from 0, so chip k lands at k - 1. The fields are read back however the window was closed.
std::array<std::string, 4> TEditChipsForm::Edit(const Array1<std::string, 1, 4>& Chips) {
    for (int k = 1; k <= 4; ++k)
        Field(k)->setText(FromCp1252(Chips[k]));
    exec();
    std::array<std::string, 4> out;
    for (int k = 1; k <= 4; ++k)
        out[static_cast<std::size_t>(k - 1)] = ToCp1252(Field(k)->text());
    return out;
}

// The chips below move up so that no gap is left: deleting 2 from A, B, C, D gives A, C, D and an
// empty fourth. Copying from the top down reads a field before it is overwritten. For chip 4 the
// loop does not run and the field is simply cleared.
void TEditChipsForm::DeleteChip(int k) {
    for (int i = k; i < 4; ++i)
        Field(i)->setText(Field(i + 1)->text());
    Field(4)->clear();
}

// ---- Time of day ----

TTODForm::TTODForm(const TimeOfDayEntry& entry, QWidget* parent) : QDialog(parent), entry_(entry) {
    setObjectName(QStringLiteral("TODForm"));
    setWindowTitle(QStringLiteral("Set time via Time of Day"));
    auto* grid = new QGridLayout(this);
    start_ = new QLineEdit(Q(entry.StartText), this);
    start_->setObjectName(QStringLiteral("StartEdit"));
    finish_ = new QLineEdit(Q(entry.FinishText), this);
    finish_->setObjectName(QStringLiteral("FinishEdit"));
    result_ = NamedLabel("ResultLabel", {}, this);
    invalidStart_ = NamedLabel("InvalidStartLabel", QStringLiteral("currently invalid"), this);
    invalidFinish_ = NamedLabel("InvalidFinishLabel", QStringLiteral("currently invalid"), this);
    grid->addWidget(new QLabel(QStringLiteral("Start    (hh:mm:ss.ttt)"), this), 0, 0);
    grid->addWidget(start_, 0, 1);
    grid->addWidget(invalidStart_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Finish   (hh:mm:ss.ttt)"), this), 1, 0);
    grid->addWidget(finish_, 1, 1);
    grid->addWidget(invalidFinish_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Elapsed"), this), 2, 0);
    grid->addWidget(result_, 2, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    start_->installEventFilter(this);
    finish_->installEventFilter(this);
    UpdateTODResult();
}

// Takes both texts into the entry, lets it work out the result and shows that together with which
// of the two times is invalid.
void TTODForm::UpdateTODResult() {
    entry_.StartText = S(start_->text());
    entry_.FinishText = S(finish_->text());
    entry_.UpdateTODResult();
    result_->setText(Q(entry_.Result));
    invalidStart_->setVisible(entry_.InvalidStart);
    invalidFinish_->setVisible(entry_.InvalidFinish);
}

bool TTODForm::eventFilter(QObject* watched, QEvent* event) {
    // On release the line already holds the typed character, which it would not yet at the press.
    if (event->type() == QEvent::KeyRelease) UpdateTODResult();
    return QDialog::eventFilter(watched, event);
}
