#pragma once
// The windows of the very first start, when no settings file exists: the welcome window and then the
// ski-area window. The window layer installs them.

#include "core/seams/Installed.h"

class FirstRunWindows {
public:
    enum class WelcomeAnswer { Next, Exit };
    virtual ~FirstRunWindows() = default;
    // The welcome window, modally.
    virtual WelcomeAnswer RunWelcome() = 0;
    // The ski-area window, modally; it sets SkiArea.
    virtual void RunSkiAreaDialog() = 0;
};
template <> FirstRunWindows& NullSeam<FirstRunWindows>();

// Without installed windows the first start ends at the welcome window, as Exit there does.
inline FirstRunWindows& FirstRun() {
    return Installed<FirstRunWindows>::Get();
}
