/*
 * Takes results from the keyboard, one bib at a time, with the fields acting as a view of model_.
 * Key presses and focus changes arrive through eventFilter; the handlers copy the typed text into
 * the model, let it act, show its state again and move the focus to the field it names. Moving the
 * focus sends a new focus event through the same filter, so entering one field can lead straight
 * on to another. The order of copying, acting, showing and focusing matters, because each step
 * overwrites what the one before left unsaved.
 */
#include "gui/timing/TimeEntryForm.h"

#include "core/files/Defaults.h"
#include "core/race/Race.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Setting the same text again would still move the cursor to the end and drop the selection, and
// ShowModel runs during typing, so unchanged fields are left alone.
void ShowText(QLineEdit* field, const std::string& text) {
    const QString shown = FromCp1252(text);
    if (field->text() != shown) field->setText(shown);
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The character a key types, in the race's code page; 0 for a key that types none.
char TypedChar(const QKeyEvent* key) {
    // Shift and the arrow keys have empty text and give 0, as does a character that does not
    // convert to a single byte.
    const std::string typed = ToCp1252(key->text());
    return typed.size() == 1 ? typed[0] : '\0';
}

} // namespace

TTimeEntryForm::TTimeEntryForm(QWidget* parent, std::function<void(int)> SelectCompRow)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(Race), selectCompRow_(std::move(SelectCompRow)) {
    setObjectName(QStringLiteral("TimeEntryForm"));
    setWindowTitle(QStringLiteral("Time Entry"));
    // The form deletes itself when closed, so it has to be created with new, and a pointer kept by
    // its creator dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QGridLayout(this);
    auto* bibLabel = Named(new QLabel(QStringLiteral("Bib"), this), "Label1");
    BibEdit = Named(new QLineEdit(this), "BibEdit");
    BibEdit->setMaxLength(8); // a bib's room in the race record
    Label3 = Named(new QLabel(QStringLiteral("Course"), this), "Label3");
    CourseEdit = Named(new QLineEdit(this), "CourseEdit");
    // Filled only by a course's key.
    CourseEdit->setReadOnly(true);
    Label4 = Named(new QLabel(this), "Label4");
    Label4->setTextFormat(Qt::PlainText);
    auto* resultLabel = Named(new QLabel(QStringLiteral("Result"), this), "Label2");
    ResultEdit = Named(new QLineEdit(this), "ResultEdit");
    ResultEdit->setToolTip(QStringLiteral("can be DNF, DSQ, F, Q or time as mm:ss.hh, sss.hh or mmsshh"));
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Dual Course Race"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    bibLabel->setBuddy(BibEdit);
    Label3->setBuddy(CourseEdit);
    resultLabel->setBuddy(ResultEdit);

    const int fieldWidth = fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10;
    for (QLineEdit* field : {BibEdit, CourseEdit, ResultEdit}) {
        field->setMinimumWidth(fieldWidth);
        field->installEventFilter(this);
    }
    layout->addWidget(bibLabel, 0, 0);
    layout->addWidget(BibEdit, 0, 1);
    layout->addWidget(Label3, 1, 0);
    layout->addWidget(CourseEdit, 1, 1);
    layout->addWidget(Label4, 1, 2);
    layout->addWidget(resultLabel, 2, 0);
    layout->addWidget(ResultEdit, 2, 1);
    layout->addWidget(CheckBox1, 3, 0, 1, 3);
    setTabOrder(BibEdit, CourseEdit);
    setTabOrder(CourseEdit, ResultEdit);
    setTabOrder(ResultEdit, CheckBox1);

    // Uses clicked, not toggled, so that setChecked in ShowModel does not come back here as if the
    // operator had clicked.
    connect(CheckBox1, &QCheckBox::clicked, this, Guarded([this] { CheckBox1Click(); }));
}

void TTimeEntryForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] {
        model_.FormShow(Defaults.Course1Name, Defaults.Course2Name);
        // Room for either course's whole name.
        int nameWidth = 0;
        for (const std::string& name : {Defaults.Course1Name, Defaults.Course2Name})
            nameWidth = std::max(nameWidth, CourseEdit->fontMetrics().horizontalAdvance(FromCp1252(name)));
        // The 16 pixels leave space around the text: a name 120 wide asks for 136, unless the bib
        // field's minimum is wider.
        CourseEdit->setMinimumWidth(std::max(BibEdit->minimumWidth(), nameWidth + 16));
        ShowModel();
        BibEdit->setFocus(Qt::OtherFocusReason);
    });
}

bool TTimeEntryForm::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return QDialog::eventFilter(watched, event);
    bool taken = false;
    if (event->type() == QEvent::KeyPress) {
        // A key reported as taken never reaches the line edit, so a character the model has
        // already handled is not inserted a second time.
        RunGuarded([&] { taken = FieldKey(field, static_cast<QKeyEvent*>(event)); });
    } else if (event->type() == QEvent::FocusIn) {
        // Coming back to the window (after a message, or from another window) is no new entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // FieldEntered may call FocusField, whose setFocus delivers the next field's FocusIn
            // to this filter before returning, so these calls can nest.
            RunGuarded([&] { FieldEntered(field); });
            // The focus went on elsewhere meanwhile: this field's own arrival is over.
            taken = focusWidget() != field;
        }
    }
    return taken || QDialog::eventFilter(watched, event);
}

// Has to run before the model acts; otherwise the ShowModel that follows would replace fresh
// typing with the model's older text. The course is not copied, since its field is read-only and
// the model already holds it.
void TTimeEntryForm::TakeTyped() {
    model_.Bib = ToCp1252(BibEdit->text());
    model_.Result = ToCp1252(ResultEdit->text());
}

bool TTimeEntryForm::FieldKey(QLineEdit* field, QKeyEvent* key) {
    if (field == BibEdit) {
        // Other keys go to the line edit as normal typing, and the model learns the bib at the
        // next TakeTyped.
        if (!IsEnter(key)) return false;
        TakeTyped();
        FocusField(model_.BibEnterKey());
        return true;
    }
    if (field == CourseEdit) {
        // Moving on, closing the window and the menu keys stay the window's.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        TakeTyped();
        // A key the model refuses is still swallowed by the return below, and the focus stays on
        // the course.
        if (model_.CourseKeyPress(TypedChar(key))) {
            ShowModel();
            FocusField(TimeEntryField::Result);
        }
        return true;
    }
    TakeTyped();
    if (IsEnter(key)) {
        const TimeEntryField next = model_.ResultEnterKey();
        // Shown before the focus moves: entering the next field starts with TakeTyped, which would
        // read the old result back into the model if the field still displayed it.
        ShowModel();
        FocusField(next);
        if (!isActiveWindow()) activateWindow();
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // A refused key is left to the line edit, which types or edits as usual. For an accepted one
    // the field shows the text the model made of it.
    if (!model_.ResultKeyPress(TypedChar(key))) return false;
    ShowModel();
    return true;
}

void TTimeEntryForm::FieldEntered(QLineEdit* field) {
    TakeTyped();
    if (field == BibEdit) {
        model_.BibEditEnter();
        ShowModel();
        return;
    }
    // Stays 0 unless the model names a row to select; the callback may also be empty, so both are
    // tested before the call.
    int row = 0;
    const TimeEntryField next =
        model_.ResultEditEnter(field == CourseEdit ? TimeEntryField::Course : TimeEntryField::Result, row);
    if (row > 0 && selectCompRow_) selectCompRow_(row);
    ShowModel();
    // If the model names the field that already has the focus, nothing happens and the chain of
    // entries ends here.
    FocusField(next);
    // The question and the competitor editor took the keyboard; it comes back here.
    if (!isActiveWindow()) activateWindow();
}

void TTimeEntryForm::CheckBox1Click() {
    TakeTyped();
    // The box has already changed when clicked arrives, so isChecked gives the new state.
    // ShowModel then sets the box to the model's DualCourse, whichever way the model decided.
    model_.CheckBox1Click(CheckBox1->isChecked());
    ShowModel();
    FocusField(TimeEntryField::Bib);
}

void TTimeEntryForm::ShowModel() {
    ShowText(BibEdit, model_.Bib);
    ShowText(CourseEdit, model_.Course);
    ShowText(ResultEdit, model_.Result);
    const bool dual = model_.DualCourse;
    if (CheckBox1->isChecked() != dual) CheckBox1->setChecked(dual);
    Label3->setEnabled(dual);
    CourseEdit->setEnabled(dual);
    Label4->setVisible(dual);
    Label4->setText(FromCp1252(model_.CourseKey()));
}

void TTimeEntryForm::FocusField(TimeEntryField field) {
    QLineEdit* target = field == TimeEntryField::Bib      ? BibEdit
                        : field == TimeEntryField::Course ? CourseEdit
                                                          : ResultEdit;
    // focusWidget is the field this window remembers even while inactive; hasFocus is true only
    // when the field really has the keyboard. The reason given is one eventFilter counts as a new
    // entry.
    if (focusWidget() != target || !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}
