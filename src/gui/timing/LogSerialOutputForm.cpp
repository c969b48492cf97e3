/*
 * Offers a choice of serial port for a copy of the timing log and passes log bytes to the link
 * given to the constructor. Each time the dialog shows, it rebuilds the port list and selects the
 * port in use. A pick goes to ChooseLogPort at once, and the list is then set again from
 * LogPortText, so the box follows the stored setting rather than the click. OK therefore has
 * nothing left to apply and only closes the dialog.
 */
#include "gui/timing/LogSerialOutputForm.h"
#include "gui/program/CommandGuard.h"

#include "core/timing/ComPortLists.h"
#include "core/timing/LogSerialOutput.h"
#include "platform/Cp1252.h"
#include "platform/SerialByteLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

const char* const NoteLines[] = {
    "If a serial port is selected here the data going to ",
    "the timing log will also be sent out via the serial ",
    "port.",
    "If a port in the range 1..9 is not listed here it is ",
    "already selected for a timer, Scoreboard or ",
    "Remote Registration.",
};

// The port is only picked from the opened list: the keys that open it, leave the control or close the window
// pass, every other key is dropped.
bool PassesPortList(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    // Alt+Down opens the list. Plain Down would step the closed box to its next entry and so
    // choose another port.
    case Qt::Key_Down:
        return (key->modifiers() & Qt::AltModifier) != 0;
    default:
        return false;
    }
}

} // namespace

TLogSerialOutputForm::TLogSerialOutputForm(SerialByteLink& link, QWidget* parent)
    : QDialog(parent, Qt::Tool), link_(link) {
    setObjectName(QStringLiteral("LogSerialOutputForm"));
    setWindowTitle(QStringLiteral("Timing Log to Serial Port"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Serial Port"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->installEventFilter(this);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Data will be sent at 9600 N81"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    QStringList note;
    for (const char* line : NoteLines)
        note << FromCp1252(line);
    Memo1->setPlainText(note.join(QLatin1Char('\n')));
    Memo1->setMinimumWidth(Memo1->fontMetrics().horizontalAdvance(QString(58, QLatin1Char('n'))));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(ComboBox1, 0, 1);
    layout->addWidget(Label2, 0, 2);
    layout->addWidget(Memo1, 1, 0, 1, 3);
    layout->addWidget(BitBtn1, 2, 2, Qt::AlignRight);
    resize(480, 240);

    // The activated signal comes from user picks only, so selecting an entry in code never chooses
    // a port.
    connect(ComboBox1, &QComboBox::activated, this, Guarded([this] { ComboBox1Change(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { accept(); }));
}

void TLogSerialOutputForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    ComboBox1->setFocus();
}

bool TLogSerialOutputForm::eventFilter(QObject* watched, QEvent* event) {
    // The type test must come before the cast, since only then is the event known to be a
    // QKeyEvent. Returning true keeps the key from the combo box.
    if (watched == ComboBox1 && event->type() == QEvent::KeyPress && !PassesPortList(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TLogSerialOutputForm::FormShow() {
    // Nesting with the blocker in ShowPort is harmless: each one restores the state it found.
    QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    for (const std::string& item : ComPortChoices())
        ComboBox1->addItem(FromCp1252(item));
    ShowPort();
}

void TLogSerialOutputForm::ShowPort() {
    QSignalBlocker quiet(ComboBox1);
    const QString current = FromCp1252(LogPortText());
    // The list keeps showing the port in use even when the ports found at start-up no longer name it.
    if (ComboBox1->findText(current) < 0) ComboBox1->addItem(current);
    // The text is certain to be found here. With two entries, a missing port is appended as index
    // 2 and selected.
    ComboBox1->setCurrentIndex(ComboBox1->findText(current));
}

void TLogSerialOutputForm::ComboBox1Change() {
    ChooseLogPort(ToCp1252(ComboBox1->currentText()), link_);
    // A refused port, or one that did not open, shows as "none" again.
    ShowPort();
}

bool TLogSerialOutputForm::OpenLogPort(int Port) {
    // The leading :: is needed because this method's name hides the free function.
    return ::OpenLogPort(Port, link_);
}

int TLogSerialOutputForm::FreeOutputSpace() {
    // Clamped before the cast, so a large count cannot wrap: 3000000000 gives 2147483647, and -1
    // gives 0.
    return static_cast<int>(std::clamp<int64_t>(link_.OutputFree(), 0, std::numeric_limits<int>::max()));
}

void TLogSerialOutputForm::Write(const std::string& bytes) {
    link_.Write(bytes);
}
