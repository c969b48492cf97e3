#pragma once
// The program's prompter: modal message boxes (plain text only, so server and file text can never become
// markup), input boxes and the standard file dialogs.

#include "core/seams/Prompter.h"

class QString;
class QWidget;

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer Message(MsgKind kind, const std::string& text, MsgButtons buttons) override;
    bool InputLine(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileName(const FileChoice& choice, std::string& path) override;
    bool SaveFileName(const FileChoice& choice, std::string& path) override;
    bool SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) override;
    bool ChooseFolder(const std::string& title, std::string& path) override;
    void Beep() override;

private:
    QWidget* parent_;
};

// A message of the program as a window shows it: the carriage returns it writes for line breaks become the
// window's line breaks.
QString BoxText(const std::string& text);

// "Race files (*.race)|*.race|All files|*.*" to the dialog's "Race files (*.race);;All files (*.*)".
std::string QtFileFilter(const std::string& filter);
