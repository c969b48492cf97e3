/*
 * Offers buttons and two text fields whose contents go straight to the shared DeviceSetup object.
 * The fields start at the system clock's hour and minute, read once during construction. Clear
 * Memory and Send leave the dialog open, so they can be pressed again; OK only closes it and sends
 * nothing.
 */
#include "gui/timing/PTBOptionsForm.h"

#include "core/seams/Clock.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TPTBOptionsForm::TPTBOptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PTBOptionsForm"));
    setWindowTitle(QStringLiteral("PTB605 / CP705"));
    auto* grid = new QGridLayout(this);
    auto* clear = Named(new QPushButton(QStringLiteral("&Clear Memory"), this), "ClearMemoryButton");
    grid->addWidget(clear, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Set Time to Synchronize"), this), 1, 0, 1, 2);
    const int32_t now = SystemClock().TimeOfDayMs();
    // Makes one named field with a starting value. The validator lets in digits only, and it also
    // accepts an empty field. It has the field as parent, so it is deleted with it.
    auto edit = [this](const char* name, int value) {
        auto* e = Named(new QLineEdit(QString::number(value), this), name);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    // The clock gives milliseconds since midnight. For 13:45:30 that is 49530000: dividing by
    // 3600000 gives hour 13, and dividing by 60000 gives 825 whole minutes, which modulo 60 leaves
    // 45.
    HourEdit = edit("HourEdit", now / 3600000);
    MinuteEdit = edit("MinuteEdit", now / 60000 % 60);
    grid->addWidget(new QLabel(QStringLiteral("Hour"), this), 2, 0);
    grid->addWidget(HourEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minute"), this), 3, 0);
    grid->addWidget(MinuteEdit, 3, 1);
    auto* send = Named(new QPushButton(QStringLiteral("&Send"), this), "SendButton");
    grid->addWidget(send, 4, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("Send the time you want to synchronize to, then when an input is received "
                                           "the timer will start from that time."),
                            this);
    note->setWordWrap(true);
    grid->addWidget(note, 5, 0, 1, 2);
    auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    grid->addWidget(ok, 6, 1);
    connect(clear, &QPushButton::clicked, this, [] { DeviceSetup.ClearMemoryClick(); });
    // The fields are read at the click, so the device layer gets what they hold then, as text and
    // not as numbers.
    connect(send, &QPushButton::clicked, this,
            [this] { DeviceSetup.SendTimeClick(ToCp1252(HourEdit->text()), ToCp1252(MinuteEdit->text())); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
