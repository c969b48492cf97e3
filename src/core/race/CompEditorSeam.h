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
    // The main window's two ways in, with the focus on the bib: an empty editor for a new competitor, and a
    // competitor of the race. The results and what Comp holds afterwards are those above.
    virtual int NewCompetitor(CompType& Comp) { return EditNewCompetitor(Comp); }
    virtual int EditCompetitor(CompType& Comp) { return EditNewCompetitor(Comp); }
    // After New Comp: the main window's new-competitor command.
    virtual void NewCompCommand() {}
    // The main window's 100 ms clock tick.
    virtual void MainTimerTick() {}
};
template <> CompEditorSeam& NullSeam<CompEditorSeam>();
inline CompEditorSeam& CompEditor() {
    return Installed<CompEditorSeam>::Get();
}
