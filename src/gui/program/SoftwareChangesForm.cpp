/*
 * Shows a fixed text of release notes in a read-only field with an OK button. The text is compiled
 * in and placed once, in the constructor, so the window can be opened again without any
 * preparation.
 */
#include "gui/program/SoftwareChangesForm.h"

#include "platform/Cp1252.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The pieces join into one string, so each line needs its own \n. The text goes through
// FromCp1252, so a character beyond ASCII must be written as its Windows-1252 byte.
const char* const ReleaseNotes = "Version 1.01 rev 1 (2015/16 season)\n"
                                 "\n"
                                 "- The race is saved automatically every minute and when the program ends.\n"
                                 "- Par times follow every change of a pacesetter or a pace time.\n"
                                 "- The competitor list refreshes itself continuously, also while timing when "
                                 "'Update Times on Competitors Screen while Timing' is ticked.\n"
                                 "- A second start of the program is refused while it is running.\n"
                                 "- Files of past seasons are moved into a backup folder once per season.\n";
} // namespace

TSoftwareChangesForm::TSoftwareChangesForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SoftwareChangesForm"));
    setWindowTitle(QStringLiteral("Software Changes"));
    auto* layout = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(FromCp1252(ReleaseNotes), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    // Read-only still lets the operator select and copy the notes.
    memo->setReadOnly(true);
    layout->addWidget(memo);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(520, 320);
}
