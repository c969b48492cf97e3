/*
 * Without an installed exit, EndProgram only reports the lack and returns to its caller.
 */
#include "core/seams/ProgramExit.h"

namespace {

class NoProgramExit : public ProgramExit {
public:
    void EndProgram(int) override { ReportMissingSeam("program exit", "end"); }
};

} // namespace

template <> ProgramExit& NullSeam<ProgramExit>() {
    static NoProgramExit none;
    return none;
}
