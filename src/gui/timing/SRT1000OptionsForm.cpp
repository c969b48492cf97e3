/*
 * Lets the user send a chosen hour and minute, or the computer's own time, to the shared
 * SummitSRT1000 object. The two spin boxes are set from the system clock each time the dialog is
 * shown, not in the constructor. Send and Sync leave the dialog open, and OK just closes it.
 */
#include "gui/timing/SRT1000OptionsForm.h"

#include "core/seams/Clock.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TSRT1000OptionsForm::TSRT1000OptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SRT1000OptionsForm"));
    setWindowTitle(QStringLiteral("SRT 1000 Options"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Set Time to Synchronize"), this), 0, 0, 1, 2);
    HourEdit = Named(new QSpinBox(this), "HourEdit");
    // The ranges keep the pair within a real time of day, 0:00 to 23:59, however the value is
    // entered.
    HourEdit->setRange(0, 23);
    MinuteEdit = Named(new QSpinBox(this), "MinuteEdit");
    MinuteEdit->setRange(0, 59);
    grid->addWidget(new QLabel(QStringLiteral("Hour"), this), 1, 0);
    grid->addWidget(HourEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minute"), this), 2, 0);
    grid->addWidget(MinuteEdit, 2, 1);
    auto* send = Named(new QPushButton(QStringLiteral("&Send"), this), "SendButton");
    auto* sync = Named(new QPushButton(QStringLiteral("Sync to Computer Time"), this), "SyncButton");
    auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    grid->addWidget(send, 3, 0);
    grid->addWidget(sync, 3, 1);
    grid->addWidget(ok, 4, 1);
    // The text of a spin box is the plain number without a leading zero, so seven o'clock is sent
    // as 7.
    connect(send, &QPushButton::clicked, this,
            [this] { SummitSRT1000.SendClick(ToCp1252(HourEdit->text()), ToCp1252(MinuteEdit->text())); });
    // This path does not read the spin boxes, nor does it change them.
    connect(sync, &QPushButton::clicked, this, [] { SummitSRT1000.SyncToComputerClick(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The values are set before the base class handles the event. At 23:59:59 the clock gives 86399000
// ms, which makes hour 23 and, from 1439 whole minutes, minute 59.
void TSRT1000OptionsForm::showEvent(QShowEvent* event) {
    const int32_t now = SystemClock().TimeOfDayMs();
    HourEdit->setValue(now / 3600000);
    MinuteEdit->setValue(now / 60000 % 60);
    QDialog::showEvent(event);
}
