#pragma once
// A prompter that records every text it is shown and answers from a script, for tests. Without a scripted answer a
// question gets its negative answer (No, Cancel).

#include "core/seams/Prompter.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        MsgKind Kind;
        std::string Text;
        MsgButtons Buttons;
    };

    MsgAnswer Message(MsgKind kind, const std::string& text, MsgButtons buttons) override;
    bool InputLine(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileName(const FileChoice& choice, std::string& path) override;
    bool SaveFileName(const FileChoice& choice, std::string& path) override;
    bool SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) override;
    bool ChooseFolder(const std::string& title, std::string& path) override;
    void Beep() override { ++Beeps; }

    // Script: answers are taken in order; an input or file answer of std::nullopt-like "\x01" "cancel" cancels.
    void Answer(MsgAnswer a) { Answers.push_back(a); }
    void Input(const std::string& value) { Inputs.push_back(value); }
    void File(const std::string& path) { Files.push_back(path); }
    void FileOfType(const std::string& path, int filterIndex) { TypedFiles.emplace_back(path, filterIndex); }

    std::vector<Shown> Messages;
    std::vector<std::string> InputPrompts;
    std::deque<MsgAnswer> Answers;
    std::deque<std::string> Inputs;
    std::deque<std::string> Files;
    std::deque<std::pair<std::string, int>> TypedFiles;
    int Beeps = 0;

    static inline const std::string Cancelled = "\x01"
                                                "cancel";

    std::vector<std::string> Texts() const;
    void Clear();
};

// Installs a scripted prompter for the life of a scope and puts the previous one back.
class ScopedPrompter {
public:
    ScopedPrompter() : install_(scripted_) {}
    ScriptedPrompter* operator->() { return &scripted_; }
    ScriptedPrompter& operator*() { return scripted_; }

private:
    ScriptedPrompter scripted_;
    ScopedInstall<Prompter> install_;
};
