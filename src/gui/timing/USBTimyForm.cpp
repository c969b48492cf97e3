/*
 * Shows the state of the shared USBTimy object in a dialog and passes button clicks back to it;
 * the widgets hold no device logic of their own. A click first copies the inputs its handler needs
 * into USBTimy, then runs the handler, then calls Refresh, which writes lists, captions, enabled
 * flags and logs back to the widgets. Text crosses this boundary as Cp1252 on the USBTimy side and
 * QString on the Qt side. Nothing here polls, so a change made outside a click appears only at the
 * next Refresh or when the window is shown again.
 */
#include "gui/timing/USBTimyForm.h"

#include "core/seams/Prompter.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Joins without a trailing newline, so "a" and "b" give "a\nb" and an empty vector gives an empty
// string.
QString Lines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts << FromCp1252(line);
    return texts.join(QLatin1Char('\n'));
}

void ShowLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    const QString text = Lines(lines);
    // Setting the text resets the cursor, selection and scroll position, so an unchanged log is
    // left alone and the user can keep reading or copying from it.
    if (memo->toPlainText() != text) memo->setPlainText(text);
}

} // namespace

TUSBTimyForm::TUSBTimyForm(UsbTimerControl* control, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("USBTimyForm"));
    setWindowTitle(QStringLiteral("USB Timy Control - courtesy of ALGE"));
    auto* grid = new QGridLayout(this);
    // The dialog is the parent of each widget and deletes it, so the raw member pointers need no
    // cleanup.
    auto button = [this](const char* name, const char* caption) {
        return Named(new QPushButton(FromCp1252(caption), this), name);
    };
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    Open = button("Open", "Open");
    Close = button("Close", "Close");
    Search = button("Search", "Search");
    SendCommand = button("SendCommand", "Send Command");
    Flash = button("Flash", "Flash");
    FlashState = button("FlashState", "Flash State");
    ConnectionState = button("ConnectionState", "Connection State");
    TimyLog = button("TimyLog", "Timy Log ON");
    TimyLog->setToolTip(QStringLiteral("Toggles Timy Logfile"));
    WithCR = Named(new QCheckBox(QStringLiteral("With CR"), this), "WithCR");
    WithCR->setToolTip(QStringLiteral("Send Command with Carrage Return"));
    // Refresh never writes to this edit or to the file edit below, so what the user types survives
    // every update.
    CommandEdit = Named(new QLineEdit(QStringLiteral("NSF?"), this), "CommandEdit");
    FlashFileEdit = Named(new QLineEdit(QStringLiteral("Timy.bin"), this), "FlashFileEdit");
    auto memo = [this](const char* name) {
        auto* m = Named(new QPlainTextEdit(this), name);
        m->setReadOnly(true);
        return m;
    };
    Messages = memo("Messages");
    RawChunk = memo("RawChunk");
    USBInput = memo("USBInput");
    ErrorMemo = memo("ErrorMemo");
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->hide();

    grid->addWidget(new QLabel(QStringLiteral("If this isn't working, and you haven't already, you have to install the "
                                              "driver from ALGE:"),
                               this),
                    0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("click here for Timy USB driver"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(bottom left link on ALGE web page)"), this), 1, 2, 1, 2);
    grid->addWidget(ComboBox1, 2, 0);
    grid->addWidget(Open, 2, 1);
    grid->addWidget(Close, 2, 2);
    grid->addWidget(ConnectionState, 2, 3);
    grid->addWidget(CommandEdit, 3, 0);
    grid->addWidget(WithCR, 3, 1);
    grid->addWidget(SendCommand, 3, 2);
    grid->addWidget(TimyLog, 3, 3);
    grid->addWidget(FlashFileEdit, 4, 0);
    grid->addWidget(Search, 4, 1);
    grid->addWidget(Flash, 4, 2);
    grid->addWidget(FlashState, 4, 3);
    grid->addWidget(ProgressBar1, 5, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Messages:"), this), 6, 0);
    grid->addWidget(new QLabel(QStringLiteral("Errors:"), this), 6, 2);
    grid->addWidget(Messages, 7, 0, 1, 2);
    grid->addWidget(ErrorMemo, 7, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Raw Chunk:"), this), 8, 0);
    grid->addWidget(new QLabel(QStringLiteral("30 most recent lines"), this), 8, 1);
    grid->addWidget(new QLabel(QStringLiteral("OnUSBInput:"), this), 8, 2);
    grid->addWidget(new QLabel(QStringLiteral("30 most recent lines"), this), 8, 3);
    grid->addWidget(RawChunk, 9, 0, 1, 2);
    grid->addWidget(USBInput, 9, 2, 1, 2);

    // The inner lambda keeps its own copy of the member pointer, so the connection stays valid
    // after the constructor and this local helper are gone.
    auto act = [this](QPushButton* b, void (UsbTimy::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            // The handlers take no arguments, so the inputs must be in USBTimy before the call.
            USBTimy.CommandEdit = ToCp1252(CommandEdit->text());
            USBTimy.FlashFileEdit = ToCp1252(FlashFileEdit->text());
            USBTimy.WithCR = WithCR->isChecked();
            (USBTimy.*handler)();
            Refresh();
        });
    };
    connect(Open, &QPushButton::clicked, this, [this] {
        // Open needs only the chosen device; the index is -1 when the list is empty.
        USBTimy.Selected = ComboBox1->currentIndex();
        USBTimy.OpenClick();
        Refresh();
    });
    act(Close, &UsbTimy::CloseClick);
    act(SendCommand, &UsbTimy::SendCommandClick);
    act(Flash, &UsbTimy::FlashClick);
    act(FlashState, &UsbTimy::FlashStateClick);
    act(ConnectionState, &UsbTimy::ConnectionStateClick);
    act(TimyLog, &UsbTimy::TimyLogClick);
    // Changes only the edit, and only when a file was chosen. USBTimy gets the path at the next
    // click of a button wired through act.
    connect(Search, &QPushButton::clicked, this, [this] {
        FileChoice choice;
        choice.Title = "Flash File";
        choice.Filter = "Flash files (*.bin)|*.bin";
        choice.FileName = ToCp1252(FlashFileEdit->text());
        std::string path;
        if (Prompt().OpenFileName(choice, path)) FlashFileEdit->setText(FromCp1252(path));
    });

    // Must come after all widgets exist, because Refresh dereferences nearly all of them.
    USBTimy.FormCreate(control);
    Refresh();
}

void TUSBTimyForm::showEvent(QShowEvent* event) {
    Refresh();
    QDialog::showEvent(event);
}

void TUSBTimyForm::Refresh() {
    QStringList items;
    for (const std::string& item : USBTimy.DeviceItems)
        items << FromCp1252(item);
    QStringList shown;
    for (int i = 0; i < ComboBox1->count(); ++i)
        shown << ComboBox1->itemText(i);
    // Clearing drops the current choice, so the list is rebuilt only when its texts or their order
    // differ. With the same two devices listed, a user's pick of index 1 stays.
    if (shown != items) {
        ComboBox1->clear();
        ComboBox1->addItems(items);
    }
    if (USBTimy.Selected >= 0 && USBTimy.Selected < ComboBox1->count() && ComboBox1->currentIndex() < 0)
        ComboBox1->setCurrentIndex(USBTimy.Selected);
    // Search, Flash State and Connection State have no flag here and stay enabled.
    Open->setEnabled(USBTimy.OpenEnabled);
    Close->setEnabled(USBTimy.CloseEnabled);
    SendCommand->setEnabled(USBTimy.SendCommandEnabled);
    Flash->setEnabled(USBTimy.FlashEnabled);
    TimyLog->setText(FromCp1252(USBTimy.TimyLogCaption));
    ProgressBar1->setVisible(USBTimy.ProgressVisible);
    // The bar keeps Qt's default range of 0 to 100, and setValue ignores a position outside it.
    ProgressBar1->setValue(USBTimy.ProgressPosition);
    ShowLines(Messages, USBTimy.Messages);
    ShowLines(RawChunk, USBTimy.RawChunk);
    ShowLines(USBInput, USBTimy.USBInput);
    ShowLines(ErrorMemo, USBTimy.ErrorMemo);
}
