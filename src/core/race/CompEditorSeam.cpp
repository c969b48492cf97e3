/*
 * Provides the fallback competitor editor: it reports the missing seam and answers Cancel, leaving
 * the competitor untouched.
 */
#include "core/race/CompEditorSeam.h"

namespace {

class NoCompEditor : public CompEditorSeam {
public:
    int EditNewCompetitor(CompType&) override {
        ReportMissingSeam("competitor editor", "new competitor");
        return EditCancel;
    }
};

} // namespace

template <> CompEditorSeam& NullSeam<CompEditorSeam>() {
    static NoCompEditor none;
    return none;
}
