/*
 * Turns the sent-races list into a choice of what to send, then starts the exchange with that
 * choice. Showing the window lists the races whose status is 0; OK writes the unticked ones back
 * to the shared SentRaces before anything is sent. The exchange goes on after the dialog has
 * closed and reports to ExchangeEnded, so this form and its progress window have to outlive it. An
 * upgrade found on the way passes through the shared CheckedUpgrade to the program's exit.
 */
#include "gui/exchange/ConnectToVelmoraForm.h"

#include "core/exchange/ResultsServerNames.h"
#include "core/files/SentRaces.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace {

QLabel* Text(QWidget* parent, const std::string& text) {
    auto* label = new QLabel(FromCp1252(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The progress form is kept as a plain pointer and used without a null test once OK is pressed;
// this form neither shows nor changes it before then.
TConnectToVelmoraForm::TConnectToVelmoraForm(QWidget* parent, TConnectionProgressForm* progress)
    : QDialog(parent), progress_(progress) {
    setObjectName(QStringLiteral("ConnectToVelmoraForm"));
    setWindowTitle(QStringLiteral("Connect to ") + FromCp1252(ResultsSiteName));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    for (const std::string& line :
         {std::string("This will do everything needed:"), "- Send all unsent races to " + std::string(ResultsSiteName),
          std::string("- Download any Database Updates"), std::string("- Download new Teams Names"),
          std::string("You should connect the morning before a race and ASAP after each race!"),
          std::string("Once sent they will be visible within 60 seconds! ")})
        left->addWidget(Text(this, line));
    CompleteUpdateCheckBox = Named(new QCheckBox(QStringLiteral("Complete Update"), this), "CompleteUpdateCheckBox");
    left->addWidget(CompleteUpdateCheckBox);
    left->addWidget(
        Text(this, "Checking this box will get a complete update rather than your usual incremental update."));
    left->addWidget(Text(this, "Note: This file will be large and may take a VERY long time to process!"));
    auto* method =
        new QGroupBox(QStringLiteral("Connection method (if unable to cennect using method 1 try method 2)"), this);
    auto* methods = new QVBoxLayout(method);
    PassiveRadio = Named(new QRadioButton(QStringLiteral("Method 1  (default)"), method), "PassiveRadio");
    ActiveRadio = Named(new QRadioButton(QStringLiteral("Method 2"), method), "ActiveRadio");
    // Radio buttons with the same parent exclude each other, so PassiveRadio alone decides the
    // method: checked means method 1, unchecked means method 2.
    PassiveRadio->setChecked(true);
    methods->addWidget(PassiveRadio);
    methods->addWidget(ActiveRadio);
    left->addWidget(method);
    left->addStretch();
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Text(this, "Send the following Races:"));
    right->addWidget(Text(this, "uncheck any you don't want to send"));
    ToSendListBox = Named(new QListWidget(this), "ToSendListBox");
    right->addWidget(ToSendListBox, 1);
    ViewButton = Named(new QPushButton(QStringLiteral("View All Races"), this), "ViewButton");
    connect(ViewButton, &QPushButton::clicked, this, [this] {
        if (ShowFilesSent) ShowFilesSent();
    });
    right->addWidget(ViewButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // OK goes to OKButtonClick and not straight to accept, because the unticked races must be
    // recorded before the window closes.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKButtonClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addWidget(buttons);
    layout->addLayout(right, 1);
    resize(760, 420);
}

// The list is built anew at each show, so it follows status changes made in between, and ticks
// taken off earlier are forgotten unless OK stored them.
void TConnectToVelmoraForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With no FilesSentShowing callback installed the button stays visible; its click handler
    // tests ShowFilesSent in the same way.
    ViewButton->setVisible(!(FilesSentShowing && FilesSentShowing()));
    ToSendListBox->clear();
    // Row 0 is passed over here and in OKButtonClick; races are counted from row 1.
    for (int r = 1; r < SentRaces.RowCount(); ++r) {
        if (StatusForRow(r) != 0) continue;
        auto* item = new QListWidgetItem(FromCp1252(SentRaces.Row(r).File), ToSendListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    ToSendListBox->setCurrentRow(0);
    ToSendListBox->setFocus();
}

// Records the unticked races, closes the dialog, then opens the progress window and starts the
// exchange. The statuses come first so that the exchange starts with the final selection.
void TConnectToVelmoraForm::OKButtonClick() {
    try {
        for (int i = 0; i < ToSendListBox->count(); ++i) {
            QListWidgetItem* item = ToSendListBox->item(i);
            if (item->checkState() == Qt::Checked) continue;
            const std::string file = ToCp1252(item->text());
            // Items are matched by file name because list positions differ from row numbers: if
            // row 1 is already sent and rows 2 and 3 have status 0, item 0 is row 2. The status is
            // tested again so that a row of the same file with another status keeps it.
            for (int r = 1; r < SentRaces.RowCount(); ++r)
                if (SentRaces.Row(r).File == file && StatusForRow(r) == 0) SentRaces.Row(r).Status = "don't send";
        }
        // Accepting only hides the form, so its check box and radio button can still be read for
        // the options below.
        accept();
        progress_->Clear();
        progress_->SetWorking(true);
        progress_->AddLine(QStringLiteral("Connecting . . ."));
        progress_->show();
        progress_->raise();
        ExchangeOptions options;
        options.CompleteUpdate = CompleteUpdateCheckBox->isChecked();
        options.Passive = PassiveRadio->isChecked();
        exchange_.Start(options, [this](const ExchangeOutcome& outcome) { ExchangeEnded(outcome); });
    } catch (const std::exception& e) {
        // An exception can come after SetWorking(true); without this the progress window would
        // stay in its working state.
        progress_->SetWorking(false);
        ShowError(e.what());
    }
}

// Called with the outcome of the exchange. The working state ends whatever the outcome, but a
// restart is offered only when the exchange finished and an update is needed.
void TConnectToVelmoraForm::ExchangeEnded(const ExchangeOutcome& outcome) {
    progress_->SetWorking(false);
    if (!outcome.Finished || !CheckedUpgrade.UpdateNeeded) return;
    if (!ConfirmOKCancel("The update will take effect next time the software is started\r\rRestart the software now ?"))
        return;
    // Set before ExitProgram is called, so that the exit it starts already finds the request.
    CheckedUpgrade.RestartSoftware = true;
    if (ExitProgram) ExitProgram();
}

// An unknown program folder is passed on as an empty text, since joining it would give
// "/UpgradeVelmora" in the root folder.
void TConnectToVelmoraForm::StartUpgradeProgram() {
    StartCheckedUpgrade(ProgramFolder.empty() ? std::string() : ProgramFolder + "/UpgradeVelmora");
}
