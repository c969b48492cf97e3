#pragma once

#include "core/race/Race.h"
#include "core/seams/Installed.h"

// The competitor editor, which the window layer installs. Without one every edit answers Cancel.
class CompEditorSeam {
public:
    static constexpr int EditOK = 1;
    static constexpr int EditCancel = 2;
    static constexpr int EditNewComp = 12;

    virtual ~CompEditorSeam() = default;
    // Shows the editor, cleared, with the focus on its second field and loaded with Comp, modally. On OK
    // and New Comp the editor's fields have been stored back into Comp; on Cancel Comp is unchanged.
    virtual int EditNewCompetitor(CompType& Comp) = 0;
    // After New Comp: the main window's new-competitor command.
    virtual void NewCompCommand() {}
    // The main window's 100 ms clock tick.
    virtual void MainTimerTick() {}
};
template <> CompEditorSeam& NullSeam<CompEditorSeam>();
inline CompEditorSeam& CompEditor() {
    return Installed<CompEditorSeam>::Get();
}
