/*
 * The operator picks a ski area from a list and a system number from 1 to 9. Each exec first loads
 * both boxes from the stored identity, so a choice abandoned in an earlier showing does not come
 * back. OK hands both texts to SkiAreaChosen, and the window closes only when that returns true.
 */
#include "gui/program/SkiAreaForm.h"

#include "core/files/SkiArea.h"
#include "core/program/SkiAreaChoice.h"
#include "gui/program/CommandGuard.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSkiAreaForm::TSkiAreaForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SkiAreaForm"));
    setWindowTitle(QStringLiteral("Edit System Number"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    skiAreaCombo_ = new QComboBox(this);
    skiAreaCombo_->setObjectName(QStringLiteral("SkiAreaCombo"));
    // The choice shows the installation's ski area also when it was typed in and is not in the list.
    skiAreaCombo_->setEditable(true);
    // The box is editable just so that it can display any text; with the field read-only the
    // operator can still change it by picking from the list, but not by typing.
    skiAreaCombo_->lineEdit()->setReadOnly(true);
    skiAreaCombo_->setInsertPolicy(QComboBox::NoInsert);
    skiAreaCombo_->addItem(FromCp1252(NoneOfTheseEntry));
    for (const SkiAreaEntry& e : SkiAreaEntries())
        skiAreaCombo_->addItem(FromCp1252(SkiAreaChoiceText(e.Name, e.Number)));
    skiAreaCombo_->setMinimumContentsLength(32);
    form->addRow(QStringLiteral("Ski Area"), skiAreaCombo_);

    systemNumberCombo_ = new QComboBox(this);
    systemNumberCombo_->setObjectName(QStringLiteral("SystemNumberCombo"));
    for (int n = 1; n <= 9; ++n)
        systemNumberCombo_->addItem(QString::number(n));
    form->addRow(QStringLiteral("System Number"), systemNumberCombo_);
    layout->addLayout(form);

    auto* note = new QLabel(QStringLiteral("If you have more than one computer set each computer to a different "
                                           "number. This guarantees races remain unique."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

int TSkiAreaForm::exec() {
    ShowIdentity();
    return QDialog::exec();
}

void TSkiAreaForm::ShowIdentity() {
    std::string current = CurrentSkiAreaChoiceText();
    // -1 selects no entry. findText gives the same value for an area that is not in the list.
    int index = current.empty() ? -1 : skiAreaCombo_->findText(FromCp1252(current));
    skiAreaCombo_->setCurrentIndex(index);
    // Must follow setCurrentIndex, which replaces the text of the edit field. An area missing from
    // the list still shows by name this way, and "select" stands in when there is none.
    skiAreaCombo_->setEditText(current.empty() ? QStringLiteral("select") : FromCp1252(current));
    int system = systemNumberCombo_->findText(FromCp1252(SkiArea.SystemNumberText));
    // A stored number that is not one of the nine entries falls back to index 0, which is system
    // number 1.
    systemNumberCombo_->setCurrentIndex(system < 0 ? 0 : system);
}

void TSkiAreaForm::OKButtonClick() {
    if (SkiAreaChosen(ToCp1252(skiAreaCombo_->currentText()), ToCp1252(systemNumberCombo_->currentText()))) accept();
}
