/*
 * Offers the three send statuses of a race as radio buttons whose ids are the status codes, so the
 * chosen id goes straight back to the caller through Code(). The form changes no race itself: the
 * caller passes in the current code and applies the new one.
 */
#include "gui/exchange/ChangeSentStatusForm.h"

#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TChangeSentStatusForm::TChangeSentStatusForm(QWidget* parent, int Code) : QDialog(parent) {
    setObjectName(QStringLiteral("ChangeSentStatusForm"));
    setWindowTitle(QStringLiteral("Change Status"));
    auto* layout = new QVBoxLayout(this);
    auto* box = Named(new QGroupBox(QStringLiteral("Status"), this), "RadioGroup1");
    auto* options = new QVBoxLayout(box);
    group_ = new QButtonGroup(this);
    const char* const captions[] = {"send / resend", "don't send", "sent"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(FromCp1252(captions[i]), box);
        radio->setObjectName(QStringLiteral("StatusRadio%1").arg(i));
        group_->addButton(radio, i);
        options->addWidget(radio);
    }
    // button() gives null for a code outside 0 to 2. Then no radio is checked and Code() stays -1
    // until the operator picks one.
    if (QAbstractButton* chosen = group_->button(Code)) {
        chosen->setChecked(true);
        chosen->setFocus();
    }
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK closes the dialog even with no status chosen, and Cancel leaves the radios as they stand,
    // so a caller needs both the dialog's result and Code().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int TChangeSentStatusForm::Code() const {
    return group_->checkedId();
}
