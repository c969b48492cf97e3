#pragma once
// A competitor editor for tests: each time it is shown it records what it was loaded with, runs what the test
// wants to happen while it is open (a remote station adding racers, a sort), and answers from a script.
// Without a scripted answer it answers Cancel.

#include "core/race/CompEditorSeam.h"
#include "core/race/RunPool.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedCompEditor : public CompEditorSeam {
public:
    using Answer = std::function<int(CompType&)>;

    int EditNewCompetitor(CompType& comp) override {
        Opened.push_back(comp);
        if (WhileOpen) WhileOpen();
        if (Answers.empty()) return EditCancel;
        Answer answer = std::move(Answers.front());
        Answers.pop_front();
        return answer(comp);
    }

    // The operator types a bib and a last name and leaves with Result.
    static Answer Enter(const std::string& bib, const std::string& lastName, int result = EditOK) {
        return [bib, lastName, result](CompType& comp) {
            comp.Bib = bib;
            comp.LastName = lastName;
            return result;
        };
    }

    std::deque<Answer> Answers;
    std::vector<CompType> Opened;
    std::function<void()> WhileOpen;
};

class ScopedCompEditor {
public:
    ScopedCompEditor() : install_(editor_) {}
    ScriptedCompEditor* operator->() { return &editor_; }

private:
    ScriptedCompEditor editor_;
    ScopedInstall<CompEditorSeam> install_;
};
