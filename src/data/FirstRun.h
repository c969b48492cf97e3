#pragma once
// The windows of the very first start, when no settings file exists: the welcome window and then the
// ski-area window. The window layer installs the real ones; the default answers from a script.

#include "app/SkiArea.h"

class FirstRunWindows {
public:
    enum class WelcomeAnswer { Next, Exit };
    virtual ~FirstRunWindows() = default;
    // The welcome window, modally.
    virtual WelcomeAnswer RunWelcome() = 0;
    // The ski-area window, modally; it sets SkiArea.
    virtual void RunSkiAreaDialog() = 0;
};

FirstRunWindows& FirstRun();
// nullptr puts the default back.
void SetFirstRun(FirstRunWindows* windows);

// Answers the welcome window with Welcome and makes Chosen the identity in the ski-area window.
class ScriptedFirstRun : public FirstRunWindows {
public:
    WelcomeAnswer RunWelcome() override {
        ++WelcomeShown;
        return Welcome;
    }
    void RunSkiAreaDialog() override {
        ++SkiAreaShown;
        SkiArea = Chosen;
    }

    WelcomeAnswer Welcome = WelcomeAnswer::Next;
    SkiAreaType Chosen;
    int WelcomeShown = 0;
    int SkiAreaShown = 0;
};
