/*
 * A modal list of flat buttons that returns one action code. Choose sets up the entries for one
 * racer and blocks in exec; a click stores the button's code in puAction and closes the window,
 * and Choose hands that code back. The same window can be used again and again, since each call
 * sets its captions, enabled entries and default result.
 */
#include "gui/timing/TimingPopUpForm.h"

#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TTimingPopUpForm::TTimingPopUpForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TimingPopUpForm"));
    resize(140, 233);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // Entry adds each button to the window's layout, so the layout must exist by now and the order
    // of these calls is the order on the screen.
    DNFLabel = Entry("DNFLabel", QStringLiteral("DN&F"), PopUpDNF);
    DSQLabel = Entry("DSQLabel", QStringLiteral("DS&Q"), PopUpDSQ);
    EditLabel = Entry("EditLabel", QStringLiteral("&Edit"), PopUpEdit);
    PassedBibLabel = Entry("PassedBibLabel", QStringLiteral("&Passed bib . . ."), PopUpPassedBib);
    PassedByLabel = Entry("PassedByLabel", QStringLiteral("&Was passed by . . ."), PopUpWasPassedBy);
    SwapWithStartLabel = Entry("SwapWithStartLabel", QStringLiteral("Swap with &Start"), PopUpSwapWithStart);
    SwapWithFinisherLabel =
        Entry("SwapWithFinisherLabel", QStringLiteral("Swap with F&inisher"), PopUpSwapWithFinisher);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    CancelLabel = Entry("CancelLabel", QStringLiteral("&Cancel"), PopUpCancel);
}

QPushButton* TTimingPopUpForm::Entry(const char* name, const QString& caption, int code) {
    auto* button = Named(new QPushButton(caption, this), name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px;"));
    layout()->addWidget(button);
    // The code is captured by value, one per button, and stored before accept ends the exec in
    // Choose.
    connect(button, &QPushButton::clicked, this, [this, code] {
        puAction = code;
        accept();
    });
    return button;
}

int TTimingPopUpForm::Choose(const PopUpEntries& e, const QPoint& topLeft) {
    setWindowTitle(FromCp1252(e.Caption));
    DNFLabel->setEnabled(e.DNF);
    DSQLabel->setEnabled(e.DSQ);
    DSQLabel->setText(FromCp1252(e.DSQCaption));
    EditLabel->setEnabled(e.Edit);
    PassedBibLabel->setEnabled(e.PassedBib);
    PassedBibLabel->setText(FromCp1252(e.PassedBibCaption));
    PassedByLabel->setEnabled(e.PassedBy);
    PassedByLabel->setText(FromCp1252(e.PassedByCaption));
    SwapWithStartLabel->setEnabled(e.SwapWithStart);
    SwapWithFinisherLabel->setEnabled(e.SwapWithFinisher);
    move(topLeft);
    // Reset before each showing. Without it, closing the window with Esc after an earlier DNF
    // would return DNF again for the next racer.
    puAction = PopUpCancel;
    exec();
    return puAction;
}
