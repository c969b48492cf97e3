/*
 * Builds the dialog that asks how many scorers count towards a team score and how many of them
 * must be of one sex, starting from the defaults for the given team number. Options() reads the
 * controls back, and accept() tests that result before the dialog may close as accepted. Nothing
 * here writes the choice to the defaults; Options() is the way to get it.
 */
#include "gui/exchange/FamilyFriendsReportOptionsForm.h"

#include "core/seams/Prompter.h"
#include "platform/Cp1252.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A starting value outside the range is pulled to its nearer end: with 2 to 30, a stored 40 shows
// as 30 and a stored 1 as 2.
QSpinBox* UpDown(QWidget* parent, const char* name, const char* editName, int low, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    spin->setValue(value);
    // The number is typed or stepped with the arrows; the box accepts only numbers in range.
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setObjectName(editName);
    return spin;
}

} // namespace

TFamilyFriendsReportOptionsForm::TFamilyFriendsReportOptionsForm(int TeamNum, QWidget* parent) : QDialog(parent) {
    setObjectName("FamilyFriendsReportOptionsForm");
    setWindowTitle(FromCp1252(TeamOptionsCaption(TeamNum)));
    const TeamOptionsType o = TeamOptionsFromDefaults(TeamNum);
    NumIncludedUpDown = UpDown(this, "NumIncludedUpDown", "NumIncludedEdit", 2, 30, o.NumIncluded);
    AtLeastUpDown = UpDown(this, "AtLeastUpDown", "AtLeastInSexEdit", 0, 10, o.AtLeast);
    MaleRadio = new QRadioButton("Males", this);
    MaleRadio->setObjectName("MaleRadio");
    FemaleRadio = new QRadioButton("Females", this);
    FemaleRadio->setObjectName("FemaleRadio");
    // Any letter other than 'F', a blank included, selects Males, so one of the two buttons starts
    // checked.
    MaleRadio->setChecked(o.AtLeastSex != 'F');
    FemaleRadio->setChecked(o.AtLeastSex == 'F');
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Number included in Team Score:", NumIncludedUpDown);
    layout->addLayout(form);
    layout->addWidget(new QLabel(". . . and those that score towards the team must include", this));
    auto* atLeast = new QHBoxLayout;
    atLeast->addWidget(new QLabel("at least ", this));
    atLeast->addWidget(AtLeastUpDown);
    atLeast->addWidget(MaleRadio);
    atLeast->addWidget(FemaleRadio);
    atLeast->addWidget(new QLabel("(can be 0)", this));
    layout->addLayout(atLeast);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &TFamilyFriendsReportOptionsForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The values go in by position: number included, at-least number, sex letter.
TeamOptionsType TFamilyFriendsReportOptionsForm::Options() const {
    return {NumIncludedUpDown->value(), AtLeastUpDown->value(), MaleRadio->isChecked() ? 'M' : 'F'};
}

void TFamilyFriendsReportOptionsForm::accept() {
    // A number still being typed counts as well as one stepped to.
    NumIncludedUpDown->interpretText();
    AtLeastUpDown->interpretText();
    // The two boxes have independent ranges, so 2 included with at least 10 can be entered; the
    // pair has to be checked together. Returning before QDialog::accept() keeps the dialog open
    // with the numbers as typed.
    if (!TeamOptionsAcceptable(Options())) {
        ShowWarning(TeamOptionsAtLeastWarning);
        return;
    }
    QDialog::accept();
}
