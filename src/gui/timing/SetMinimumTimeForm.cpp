/*
 * Asks for one time as free text and neither checks nor converts it. The caller reads
 * MinimumTimeEdit once exec has returned Accepted and does the parsing itself, as
 * SpeedButton2Click in the single-course form does with ReadMinimumTime.
 */
#include "gui/timing/SetMinimumTimeForm.h"

#include "gui/program/NamedWidgets.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSetMinimumTimeForm::TSetMinimumTimeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetMinimumTimeForm"));
    setWindowTitle(QStringLiteral("Minimum Time"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(QStringLiteral("Give a minimum time before a finish is accepted for a competitor. Give as seconds "
                                  "(sss) or minutes and seconds (m:ss), or 0 for none. "),
                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // No validator is set, so the colon of m:ss can be typed.
    MinimumTimeEdit = Named(new QLineEdit(this), "MinimumTimeEdit");
    layout->addWidget(MinimumTimeEdit);
    layout->addWidget(new QLabel(QStringLiteral("Be quite sure nobody will get a time less than this !"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // button() finds a standard button by its role and returns null if the box was made without
    // it, so both flags passed to the constructor above are needed here.
    Named(buttons->button(QDialogButtonBox::Ok), "OKButton");
    Named(buttons->button(QDialogButtonBox::Cancel), "CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
