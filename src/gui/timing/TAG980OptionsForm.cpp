/*
 * Offers two drop-down lists and writes the chosen position into DeviceLayer.TimingData when a
 * list changes. The constructor loads the stored positions first and connects the lists
 * afterwards. OK just closes the dialog, and leaving with Escape keeps the changes as well.
 */
#include "gui/timing/TAG980OptionsForm.h"

#include "core/timing/DeviceLayer.h"
#include "gui/program/NamedWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TTAG980OptionsForm::TTAG980OptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAG980OptionsForm"));
    setWindowTitle(QStringLiteral("TAG HL 980 Options"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    OutputCombo = Named(new QComboBox(this), "OutputCombo");
    OutputCombo->addItem(QStringLiteral("One Display - Times only"));
    IntensityCombo = Named(new QComboBox(this), "IntensityCombo");
    // The stored number is the position, not the digit in the text: 0 is "3 Brightest" and 2 is "1
    // Low". A new order here would change what stored settings mean.
    IntensityCombo->addItems({QStringLiteral("3 Brightest"), QStringLiteral("2 Medium"), QStringLiteral("1 Low")});
    form->addRow(QStringLiteral("Output"), OutputCombo);
    form->addRow(QStringLiteral("Intensity"), IntensityCombo);
    layout->addLayout(form);
    auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);

    TimingDataType& td = DeviceLayer.TimingData;
    // Clamping keeps a stored value inside its list: for intensity, 5 becomes 2 and -1 becomes 0.
    // Nothing is connected yet, so the clamped value is not written back.
    OutputCombo->setCurrentIndex(std::clamp(td.TAG980output, 0, OutputCombo->count() - 1));
    IntensityCombo->setCurrentIndex(std::clamp(td.TAG980intensity, 0, IntensityCombo->count() - 1));
    for (QComboBox* list : {OutputCombo, IntensityCombo})
        list->installEventFilter(this);
    connect(OutputCombo, &QComboBox::currentIndexChanged, this, [](int index) {
        // Qt passes -1 when nothing is selected; that is not stored.
        if (index >= 0) DeviceLayer.TimingData.TAG980output = index;
    });
    connect(IntensityCombo, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index >= 0) DeviceLayer.TimingData.TAG980intensity = index;
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    IntensityCombo->setFocus();
}

bool TTAG980OptionsForm::eventFilter(QObject* watched, QEvent* event) {
    // Fixed choices: typed letters do not pick an item; the arrow keys and Enter still work.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space, Home, End and the page keys are stopped along with letters, while Tab still moves
        // on and Escape still closes.
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter &&
            key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
