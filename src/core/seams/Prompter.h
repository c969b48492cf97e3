#pragma once
// The message boxes, questions, input boxes and file choices of the program. Core passes the exact texts the
// operator reads; the window layer shows them as plain text, tests answer them from a script.

#include "core/seams/Installed.h"

#include <string>
#include <vector>

enum class MsgKind { Warning, Error, Information, Confirm };
enum class MsgButtons { OK, YesNo, OKCancel, RetryCancel };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry };

struct FileChoice {
    std::string Title;
    std::string Folder;
    std::string FileName;
    std::string Filter; // "Race files (*.race)|*.race|All files (*.*)|*.*"
    std::string DefaultExt;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer Message(MsgKind kind, const std::string& text, MsgButtons buttons) = 0;
    // An input line: false when cancelled; Value holds the default on entry and the answer on return.
    virtual bool InputLine(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // File and folder choices: false when cancelled; Path holds the chosen full path.
    virtual bool OpenFileName(const FileChoice& choice, std::string& path) = 0;
    virtual bool SaveFileName(const FileChoice& choice, std::string& path) = 0;
    // A save choice that also says which file type of the filter was chosen: FilterIndex 1 for the first.
    virtual bool SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) = 0;
    virtual bool ChooseFolder(const std::string& title, std::string& path) = 0;
    virtual void Beep() {}
};
template <> Prompter& NullSeam<Prompter>();

// The prompter in force: the message-box prompter in the program, a scripted one in tests. Without one, every
// question gets its negative answer and the text goes to standard error.
inline Prompter& Prompt() {
    return Installed<Prompter>::Get();
}

// The answer of a box closed without a choice: OK, No or Cancel.
MsgAnswer NegativeAnswer(MsgButtons buttons);

// Shorthands for the common boxes.
void ShowError(const std::string& text);
void ShowWarning(const std::string& text);
void ShowInformation(const std::string& text);
bool ConfirmYesNo(const std::string& text);
bool ConfirmOKCancel(const std::string& text);

// A modal input box; true and Value replaced (at most MaxLength characters) when the operator presses OK.
bool InputQueryEx(const std::string& Caption, const std::string& Prompt, std::string& Value, int MaxLength);
