/*
 * Holds the prompter used when none is installed and the shorthands that core calls for its common
 * boxes. Each shorthand goes through Prompt(), so an installed prompter answers it; otherwise
 * NullPrompter reports the text and gives the negative answer or a cancel.
 */
#include "core/seams/Prompter.h"

#include <algorithm>

#include <cstdio>

MsgAnswer NegativeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return MsgAnswer::OK;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OKCancel:
    case MsgButtons::RetryCancel:
        return MsgAnswer::Cancel;
    }
    // Reached only by a value outside the enumerators; it keeps every path returning an answer.
    return MsgAnswer::Cancel;
}

namespace {

class NullPrompter : public Prompter {
public:
    MsgAnswer Message(MsgKind, const std::string& text, MsgButtons buttons) override {
        ReportMissingSeam("prompter", text.c_str());
        return NegativeAnswer(buttons);
    }
    bool InputLine(const std::string&, const std::string& prompt, std::string&) override {
        ReportMissingSeam("prompter", prompt.c_str());
        return false;
    }
    bool OpenFileName(const FileChoice& choice, std::string&) override {
        ReportMissingSeam("prompter", choice.Title.c_str());
        return false;
    }
    bool SaveFileName(const FileChoice& choice, std::string&) override {
        ReportMissingSeam("prompter", choice.Title.c_str());
        return false;
    }
    bool SaveFileNameAndType(const FileChoice& choice, std::string&, int&) override {
        ReportMissingSeam("prompter", choice.Title.c_str());
        return false;
    }
    bool ChooseFolder(const std::string& title, std::string&) override {
        ReportMissingSeam("prompter", title.c_str());
        return false;
    }
};

} // namespace

template <> Prompter& NullSeam<Prompter>() {
    static NullPrompter none;
    return none;
}

void ShowError(const std::string& text) {
    Prompt().Message(MsgKind::Error, text, MsgButtons::OK);
}
void ShowWarning(const std::string& text) {
    Prompt().Message(MsgKind::Warning, text, MsgButtons::OK);
}
void ShowInformation(const std::string& text) {
    Prompt().Message(MsgKind::Information, text, MsgButtons::OK);
}

bool ConfirmYesNo(const std::string& text) {
    // Anything but Yes counts as a refusal, including the No that NullPrompter gives.
    return Prompt().Message(MsgKind::Confirm, text, MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool ConfirmOKCancel(const std::string& text) {
    return Prompt().Message(MsgKind::Confirm, text, MsgButtons::OKCancel) == MsgAnswer::OK;
}

bool InputQueryEx(const std::string& Caption, const std::string& Prompt, std::string& Value, int MaxLength) {
    // The prompter edits a copy, so a cancelled box leaves Value as it was.
    std::string answer = Value;
    // The parameter Prompt hides the function of that name here, hence the leading "::".
    if (!::Prompt().InputLine(Caption, Prompt, answer)) return false;
    // A negative MaxLength is raised to 0 first, since the cast would turn it into a huge length
    // and cut nothing. With "Slalom", 3 stores "Sla" and -1 stores "".
    Value = answer.substr(0, static_cast<std::size_t>(std::max(MaxLength, 0)));
    return true;
}
