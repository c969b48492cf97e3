/*
 * Lets the operator set up the timers from a dialog that keeps no settings of its own. The lists
 * and the check box write each change straight into the global SummitSRT1000, and Refresh copies
 * its state back into the lists and buttons. FormShow runs before Refresh when the window opens,
 * and Refresh runs again after initialization, so captions and enabled buttons match what that
 * object holds.
 */
#include "gui/timing/SummitSRT1000Form.h"

#include "core/files/ProgramIdentity.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TSummitSRT1000Form::TSummitSRT1000Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SummitSRT1000Form"));
    setWindowTitle(QStringLiteral("Summit Systems SRT1000"));
    auto* grid = new QGridLayout(this);
    NumberOfDevices = Named(new QComboBox(this), "NumberOfDevices");
    PortList = Named(new QComboBox(this), "PortList");
    // Both lists hold 1 to 9 in order, so the value is index + 1 and the index is value - 1 in the
    // code below.
    for (int n = 1; n <= 9; ++n) {
        NumberOfDevices->addItem(QString::number(n));
        PortList->addItem(QString::number(n));
    }
    NumberOfDevices->installEventFilter(this);
    PortList->installEventFilter(this);
    ResetTimers = Named(new QCheckBox(QStringLiteral("Reset Timers"), this), "ResetTimers");
    InitializeButton = Named(new QPushButton(QStringLiteral("Initialize SRT 1000 Timer(s)"), this), "InitializeButton");
    OKButton = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    NoTimerButton = Named(new QPushButton(QStringLiteral("No Timer or Different Timer"), this), "NoTimerButton");
    grid->addWidget(new QLabel(QStringLiteral("Number of Devices (Timers)"), this), 0, 0);
    grid->addWidget(NumberOfDevices, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Serial Port"), this), 1, 0);
    grid->addWidget(PortList, 1, 1);
    grid->addWidget(ResetTimers, 2, 0, 1, 2);
    grid->addWidget(InitializeButton, 3, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("'Reset Timers' will clear the timer(s) and sync them to 0. Use the option "
                                           "on the 'Setup and Test' screen to sync to any other time."),
                            this);
    note->setWordWrap(true);
    grid->addWidget(note, 4, 0, 1, 2);
    grid->addWidget(OKButton, 5, 0);
    grid->addWidget(NoTimerButton, 5, 1);

    // Connected after the lists are filled: the first item added to an empty list becomes current
    // and signals, which would store 1 over the present count and port.
    connect(NumberOfDevices, &QComboBox::currentIndexChanged, this,
            [](int index) { SummitSRT1000.NumberOfDevices = index + 1; });
    connect(PortList, &QComboBox::currentIndexChanged, this, [](int index) { SummitSRT1000.PortChange(index + 1); });
    connect(ResetTimers, &QCheckBox::toggled, this, [](bool on) { SummitSRT1000.ResetTimers = on; });
    connect(InitializeButton, &QPushButton::clicked, this, [this] {
        // The click handler has not returned to the event loop yet, so processEvents is what gets
        // each step's caption painted. Refresh then sets the final caption and button states.
        SummitSRT1000.InitializeClick([this](const std::string& caption) {
            InitializeButton->setText(FromCp1252(caption));
            QApplication::processEvents();
        });
        Refresh();
    });
    connect(NoTimerButton, &QPushButton::clicked, this, [this] {
        SummitSRT1000.NoTimerClick();
        accept();
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool TSummitSRT1000Form::eventFilter(QObject* watched, QEvent* event) {
    // Keys sent to either list stop here, so arrows and typed digits cannot change the count or
    // the port.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) return true;
    return QDialog::eventFilter(watched, event);
}

void TSummitSRT1000Form::showEvent(QShowEvent* event) {
    setWindowTitle(QStringLiteral("Velmora, ") + FromCp1252(VersionLine));
    SummitSRT1000.FormShow();
    Refresh();
    QDialog::showEvent(event);
}

void TSummitSRT1000Form::Refresh() {
    // Without the blockers, setCurrentIndex would signal and call PortChange merely because the
    // window is being brought up to date. Port 3 selects index 2; a value of 0 gives -1, which
    // shows no choice.
    QSignalBlocker blockPort(PortList), blockCount(NumberOfDevices);
    PortList->setCurrentIndex(SummitSRT1000.Port - 1);
    NumberOfDevices->setCurrentIndex(SummitSRT1000.NumberOfDevices - 1);
    InitializeButton->setText(FromCp1252(SummitSRT1000.InitializeCaption));
    OKButton->setEnabled(SummitSRT1000.OKEnabled);
    NoTimerButton->setEnabled(SummitSRT1000.NoTimerEnabled);
}
