#pragma once
#include "core/files/SkiArea.h"
#include "core/seams/FirstRun.h"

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
