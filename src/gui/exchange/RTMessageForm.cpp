/*
 * Collects a message, a choice and a number of minutes, and hands them to QueueMessage for the
 * current race. showEvent puts the fields back to their starting values, so one window object can
 * be shown again. SendButtonClick closes the window only when QueueMessage returned true; a
 * refusal or an exception leaves it open with the text still there.
 */
#include "gui/exchange/RTMessageForm.h"

#include "core/exchange/LiveResultsTab.h"
#include "core/race/Race.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TRTMessageForm::TRTMessageForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RTMessageForm"));
    setWindowTitle(FromCp1252(ServiceTitle() + " - Send a Message"));
    auto* layout = new QVBoxLayout(this);
    // The four radio buttons share the dialog as parent, and Qt makes such siblings exclude one
    // another without a button group.
    RadioButton1 = Named(new QRadioButton(QStringLiteral("Clear any Message"), this), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Send Message"), this), "RadioButton2");
    RadioButton3 = Named(new QRadioButton(QStringLiteral("Send Message and then erase after "), this), "RadioButton3");
    RadioButton4 =
        Named(new QRadioButton(QStringLiteral("Send Message, erase when timing resumes"), this), "RadioButton4");
    MinutesCombo = Named(new QComboBox(this), "MinutesCombo");
    for (const char* m : {"5", "10", "15", "20", "30", "45", "60", "120"})
        MinutesCombo->addItem(Q(m));
    MinutesCombo->installEventFilter(this);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(RadioButton3);
    minutesRow->addWidget(MinutesCombo);
    minutesRow->addWidget(new QLabel(QStringLiteral("minutes"), this));
    minutesRow->addStretch();
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addLayout(minutesRow);
    layout->addWidget(RadioButton4);
    layout->addWidget(new QLabel(QStringLiteral("Message"), this));
    MessageCombo = Named(new QComboBox(this), "MessageCombo");
    MessageCombo->setEditable(true);
    // Text typed by the operator is not added to the drop-down when Enter is pressed.
    MessageCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* m : {"Course hold, racing will resume shortly", "Come race, TAMSEL is Open!", "Race has finished"})
        MessageCombo->addItem(Q(m));
    MessageCombo->setMinimumWidth(360);
    layout->addWidget(MessageCombo);
    layout->addWidget(new QLabel(QStringLiteral("Key in Message or select from drop down"), this));
    SendButton = Named(new QPushButton(QStringLiteral("Send"), this), "SendButton");
    SendButton->setDefault(true);
    layout->addWidget(SendButton, 0, Qt::AlignRight);
    // Connected to clicked, which setChecked does not emit, so showEvent has to clear the message
    // text itself.
    connect(RadioButton1, &QRadioButton::clicked, this, &TRTMessageForm::RadioButton1Click);
    connect(SendButton, &QPushButton::clicked, this, &TRTMessageForm::SendButtonClick);
}

void TRTMessageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RadioButton1->setChecked(true);
    MessageCombo->setCurrentText(QString());
    MinutesCombo->setCurrentIndex(0);
    MessageCombo->setFocus();
}

bool TRTMessageForm::eventFilter(QObject* watched, QEvent* event) {
    // The minutes come from the list only; Enter and Escape still reach the dialog.
    if (watched == MinutesCombo && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys are swallowed by returning true, so an arrow or a digit cannot step the list,
        // while Tab still moves the focus on.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_Tab &&
            key != Qt::Key_Backtab)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TRTMessageForm::RadioButton1Click() {
    MessageCombo->setCurrentText(QString());
}

void TRTMessageForm::SendButtonClick() {
    try {
        // The minutes are read whichever choice is checked; the RadioButton3 state goes along as
        // its own argument. With 15 in the list and RadioButton3 checked, QueueMessage gets true
        // and 15.
        const int minutes = StrToIntSafe(ToCp1252(MinutesCombo->currentText()));
        if (!QueueMessage(Race.Header, ToCp1252(MessageCombo->currentText()), RadioButton3->isChecked(), minutes))
            return;
    } catch (const std::exception& e) {
        // Exceptions end here because Qt does not support one passing out of a slot.
        ShowError(e.what());
        return;
    }
    accept();
}
