/*
 * Puts the program's questions and notices on screen as modal Qt dialogs and turns the outcome
 * into the program's own types. Text goes in through FromCp1252 and comes back through ToCp1252,
 * since callers work in std::string while Qt works in QString. Message and prompt text also passes
 * through BoxText for its line breaks, and the open and save dialogs take their filters through
 * QtFileFilter. The methods that ask for a value return false when the user backs out, and then
 * leave the caller's output arguments untouched.
 */
#include "gui/program/MessageBoxPrompter.h"

#include "platform/Cp1252.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>

namespace {

QString Caption(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Warning");
    case MsgKind::Error:
        return QStringLiteral("Error");
    case MsgKind::Information:
        return QStringLiteral("Information");
    case MsgKind::Confirm:
        return QStringLiteral("Confirm");
    }
    return {};
}

QMessageBox::Icon Icon(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirm:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The pair is replaced before the lone carriage return; the other way round, "A\r\nB" would become
// "A\n\nB" and gain an empty line. A doubled return is kept as a blank line: "Move\r\rThe race"
// becomes "Move\n\nThe race".
QString BoxText(const std::string& text) {
    QString s = FromCp1252(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

MsgAnswer MessageBoxPrompter::Message(MsgKind kind, const std::string& text, MsgButtons buttons) {
    QMessageBox box(Icon(kind), Caption(kind), BoxText(text), QMessageBox::NoButton, parent_);
    // Left at its default, the box would inspect the text and might choose rich text by itself.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    // A box dismissed through its Cancel button or the Escape key that stands for it ends in the
    // default branch.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::OK;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    default:
        return MsgAnswer::Cancel;
    }
}

// The value is both the text first offered and the result. The ok flag, not the text, tells
// whether the user confirmed, so an emptied line that is confirmed returns true with an empty
// value.
bool MessageBoxPrompter::InputLine(const std::string& caption, const std::string& prompt, std::string& value) {
    bool ok = false;
    QString answer =
        QInputDialog::getText(parent_, FromCp1252(caption), BoxText(prompt), QLineEdit::Normal, FromCp1252(value), &ok);
    if (ok) value = ToCp1252(answer);
    return ok;
}

// Walks the filter as name|mask pairs. "Images|*.bmp;*.jpg" gives name "Images" and mask
// "*.bmp;*.jpg", whose semicolons become spaces, so the result is "Images (*.bmp *.jpg)". A last
// name without a bar after it is dropped, and an empty filter gives an empty string.
std::string QtFileFilter(const std::string& filter) {
    std::string out;
    std::size_t pos = 0;
    while (pos < filter.size()) {
        std::size_t bar = filter.find('|', pos);
        if (bar == std::string::npos) break;
        std::size_t end = filter.find('|', bar + 1);
        std::string name = filter.substr(pos, bar - pos);
        // The last mask has no closing bar, so it runs to the end of the string.
        std::string mask = filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
        for (char& c : mask)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        // A name that already holds a parenthesis is taken as it stands and its mask is dropped,
        // because Qt reads the patterns from the parentheses.
        out += name.find('(') == std::string::npos ? name + " (" + mask + ")" : name;
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return out;
}

// With no folder, the bare file name is the starting point, since joining would put a slash in
// front of it and point at the root.
bool MessageBoxPrompter::OpenFileName(const FileChoice& choice, std::string& path) {
    QString start = FromCp1252(choice.Folder.empty() ? choice.FileName : choice.Folder + "/" + choice.FileName);
    QString name =
        QFileDialog::getOpenFileName(parent_, FromCp1252(choice.Title), start, FromCp1252(QtFileFilter(choice.Filter)));
    if (name.isEmpty()) return false;
    path = ToCp1252(name);
    return true;
}

bool MessageBoxPrompter::SaveFileName(const FileChoice& choice, std::string& path) {
    QString start = FromCp1252(choice.Folder.empty() ? choice.FileName : choice.Folder + "/" + choice.FileName);
    // A dialog object is used instead of the static call because the default suffix has to be set
    // on it.
    QFileDialog dialog(parent_, FromCp1252(choice.Title), start, FromCp1252(QtFileFilter(choice.Filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!choice.DefaultExt.empty()) dialog.setDefaultSuffix(FromCp1252(choice.DefaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = ToCp1252(dialog.selectedFiles().first());
    return true;
}

bool MessageBoxPrompter::SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) {
    QFileDialog dialog(parent_, FromCp1252(choice.Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The split list is kept so that the chosen filter can be found again by position after the
    // dialog closes.
    const QStringList filters = FromCp1252(QtFileFilter(choice.Filter)).split(";;");
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = ToCp1252(dialog.selectedFiles().first());
    // The index counts from 1: the second filter is found at 1 and reported as 2. A filter not in
    // the list gives -1 + 1 = 0, which is raised to 1.
    filterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return true;
}

// The path that comes in is the folder where the dialog starts.
bool MessageBoxPrompter::ChooseFolder(const std::string& title, std::string& path) {
    QString name = QFileDialog::getExistingDirectory(parent_, FromCp1252(title), FromCp1252(path));
    if (name.isEmpty()) return false;
    path = ToCp1252(name);
    return true;
}

void MessageBoxPrompter::Beep() {
    QApplication::beep();
}
