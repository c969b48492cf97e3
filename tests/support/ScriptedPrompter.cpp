/*
 * Each request is recorded before its answer is looked up, so even cancelled or unscripted ones
 * appear in the log. Messages take from Answers, text input from Inputs, and saves with a type
 * from TypedFiles. Open, plain save and folder requests share the one Files queue, so a test must
 * script those in the order the code asks.
 */
#include "support/ScriptedPrompter.h"

MsgAnswer ScriptedPrompter::Message(MsgKind kind, const std::string& text, MsgButtons buttons) {
    Messages.push_back({kind, text, buttons});
    if (!Answers.empty()) {
        MsgAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    return NegativeAnswer(buttons);
}

static bool TakeScripted(std::deque<std::string>& queue, std::string& value) {
    if (queue.empty()) return false;
    std::string v = queue.front();
    queue.pop_front();
    // A cancel entry is used up like any other but leaves the caller's value untouched, just as an
    // empty queue does.
    if (v == ScriptedPrompter::Cancelled) return false;
    value = v;
    return true;
}

bool ScriptedPrompter::InputLine(const std::string& caption, const std::string& prompt, std::string& value) {
    InputPrompts.push_back(caption + "|" + prompt);
    return TakeScripted(Inputs, value);
}

bool ScriptedPrompter::OpenFileName(const FileChoice& choice, std::string& path) {
    InputPrompts.push_back("open|" + choice.Title);
    return TakeScripted(Files, path);
}

bool ScriptedPrompter::SaveFileName(const FileChoice& choice, std::string& path) {
    InputPrompts.push_back("save|" + choice.Title);
    return TakeScripted(Files, path);
}

bool ScriptedPrompter::SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) {
    InputPrompts.push_back("save|" + choice.Title);
    if (TypedFiles.empty()) return false;
    // The pair is copied out, so both parts stay valid after pop_front.
    auto [scripted, index] = TypedFiles.front();
    TypedFiles.pop_front();
    if (scripted == Cancelled) return false;
    path = scripted;
    filterIndex = index;
    return true;
}

bool ScriptedPrompter::ChooseFolder(const std::string& title, std::string& path) {
    InputPrompts.push_back("folder|" + title);
    return TakeScripted(Files, path);
}

std::vector<std::string> ScriptedPrompter::Texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : Messages)
        texts.push_back(s.Text);
    return texts;
}

void ScriptedPrompter::Clear() {
    // Both the recordings and any unused script go, so leftover answers cannot reach a later step.
    Messages.clear();
    InputPrompts.clear();
    Answers.clear();
    Inputs.clear();
    Files.clear();
    TypedFiles.clear();
    Beeps = 0;
}
